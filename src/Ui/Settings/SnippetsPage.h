// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QHash>
#include <QPointer>
#include <optional>

#include "Actions/SnippetLibrary.h"
#include "Ui/Settings/SettingsPage.h"

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class SnippetSheets;
class HistoryFeed;
class QLabel;
class SnippetListModel;
class SnippetListView;

// The Snippets page of the Settings window: the whole library, filtered by a folder chip and a
// search over titles, text, tags and file names (a private snippet's text is not searched),
// ordered by the library's sort order (its menu is here). It creates snippets and folders,
// edits and deletes them, duplicates, enables and disables snippets, and carries the switch of
// the history window's Snippets tab. A snippet dropped on a chip moves into that folder, a
// folder dropped on another chip is placed before it, a snippet dropped on a row takes its
// place. Main thread.
class SnippetsPage : public SettingsPage {
  Q_OBJECT
 public:
  // `history` plays the copy sound of a use (may be null).
  SnippetsPage(SnippetLibrary* library, HistoryFeed* history, QWidget* parent = nullptr);

  QLineEdit* searchField() const { return m_search; }
  QCheckBox* historyTabsToggle() const { return m_historyTabs; }
  QToolButton* sortButton() const { return m_sort; }
  QWidget* emptyState() const { return m_empty; }
  QLabel* quickPasteTip() const { return m_tip; }
  SnippetListView* list() const { return m_rowsView; }
  QToolButton* chip(const std::optional<QUuid>& folderId) const;
  SnippetSheets* sheets() const { return m_sheets; }

  // The rows' snippets in display order.
  QList<Snippet> filteredSnippets() const;
  void setSelectedFolderId(const std::optional<QUuid>& id);
  // The row menu's actions.
  void duplicateSnippet(const Snippet& snippet);
  void toggleEnabled(const Snippet& snippet);
  void editFolder(const SnippetFolder& folder);
  // A drop of a drag text on a chip (nullopt: "All") or on a row.
  bool dropOnChip(const QString& payloadText, const std::optional<QUuid>& folderId);
  bool dropOnRow(const QString& payloadText, const QUuid& rowSnippetId);
  // The tip with the Quick Paste hotkey as it is set.
  static QString quickPasteTipText();
  // The empty state's tip, with the same hotkey.
  static QString emptyTipText();

 private:
  static QString withQuickPasteHotkey(QString tip);
  void rebuild();
  void rebuildChips();
  // Uses the snippet; the row, the sound and the status item show a use that happened.
  void handleSnippetUse(const QUuid& snippetId);
  void changeEvent(QEvent* event) override;
  void openRowMenu(const Snippet& snippet, const QPoint& globalPos);

  QPointer<SnippetLibrary> m_library;
  SnippetSheets* m_sheets = nullptr;
  std::optional<QUuid> m_selectedFolderId;
  QLineEdit* m_search = nullptr;
  QCheckBox* m_historyTabs = nullptr;
  QToolButton* m_sort = nullptr;
  QLabel* m_tip = nullptr;
  QStackedWidget* m_body = nullptr;
  QWidget* m_empty = nullptr;
  QWidget* m_list = nullptr;
  QHBoxLayout* m_chips = nullptr;
  QWidget* m_chipsHolder = nullptr;
  QToolButton* m_create = nullptr;
  QToolButton* m_createFolder = nullptr;
  QLabel* m_emptyTip = nullptr;
  QPointer<HistoryFeed> m_history;
  SnippetListModel* m_model = nullptr;
  SnippetListView* m_rowsView = nullptr;
  QList<QToolButton*> m_chipButtons;
  // What the chips were last built from.
  QList<SnippetFolder> m_chipsFolders;
  QHash<QUuid, int> m_chipsCounts;
  int m_chipsTotal = -1;
  std::optional<QUuid> m_chipsSelection;
  QColor m_chipsText;
};
