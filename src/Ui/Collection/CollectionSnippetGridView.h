// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "Actions/SnippetLibrary.h"
#include "Ui/Collection/GridSelection.h"
#include "Ui/Snippets/SnippetSheets.h"

class HistoryFeed;
class CollectionGridList;
class QCheckBox;
class QKeyEvent;
class QPlainTextEdit;
class SnippetContentEditor;
class ThemeManager;

// The snippets as the snippet grid's cards see them; none while the history is locked.
class CollectionSnippetsModel : public QAbstractListModel {
  Q_OBJECT
 public:
  explicit CollectionSnippetsModel(QObject* parent = nullptr);
  void setSnippets(const QList<Snippet>& snippets);
  const QList<Snippet>& snippets() const { return m_snippets; }
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  QList<Snippet> m_snippets;
};

// The sheet that edits a snippet from the collection window: title, plain text, folder and the
// private flag, over the window (window-modal, so its keys never reach the grid). Save hands
// the snippet back with those four changed and everything else as it was; a snippet the library
// could not store keeps the sheet open with the reason.
class SnippetEditSheet : public SnippetSheetWindow {
  Q_OBJECT
 public:
  SnippetEditSheet(const Snippet& snippet, SnippetLibrary& library, QWidget* over);

  QLineEdit* titleField() const { return m_title; }
  // The same rich-text editor as the Edit Snippet window: the formatting follows the edit.
  SnippetContentEditor* contentField() const { return m_content; }
  QComboBox* folderField() const { return m_folder; }
  // The snippet Save would store now.
  Snippet editedSnippet() const;

 protected:
  SnippetLibrary::Result commit() override;
  QString failurePrefix() const override;

 private:
  Snippet m_snippet;
  QPointer<SnippetLibrary> m_library;
  QLineEdit* m_title = nullptr;
  SnippetContentEditor* m_content = nullptr;
  QComboBox* m_folder = nullptr;
  QCheckBox* m_private = nullptr;
};

// The collection window's snippet grid: the snippets as square cards, a keyboard cursor and a
// selection, copy on click or Return (with the copy sound and the tray icon's animation), the
// Delete keys delete the cursor's snippet, a card dropped on another reorders the library, and
// each card's menu uses, copies, edits (the sheet), makes private or public, or deletes.
class CollectionSnippetGridView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kCopyFlashMs = 400;
  static constexpr int kFocusDelayMs = 100;

  // `history` plays the copy sound (none: copies are silent).
  CollectionSnippetGridView(SnippetLibrary* library, HistoryFeed* history, ThemeManager* theme,
                            GridSelection& selection, QWidget* parent = nullptr);

  void setSnippets(const QList<Snippet>& snippets);
  void setCardLayout(double cardMinWidth, double cardSpacing);
  bool handleKey(QKeyEvent* event);
  void appear();

  void handleSnippetTap(const Snippet& snippet, Qt::KeyboardModifiers modifiers);
  void copySnippet(const Snippet& snippet);
  void editSnippet(const Snippet& snippet);
  void deleteSnippet(const Snippet& snippet);
  QMenu* contextMenu(const Snippet& snippet, QWidget* parent);

  QList<QUuid> shownIds() const { return m_ids; }
  const std::optional<QUuid>& recentlyCopiedSnippetId() const { return m_recentlyCopied; }
  SnippetEditSheet* editSheet() const { return m_sheet; }
  CollectionGridList* list() const { return m_list; }

 signals:
  void selectionChanged();

 private:
  std::optional<Snippet> snippetWithId(const QUuid& id) const;
  void syncSelection();
  void setRecentlyCopied(const std::optional<QUuid>& id);
  void startDrag(const QModelIndex& index);

  QPointer<SnippetLibrary> m_library;
  QPointer<HistoryFeed> m_history;
  ThemeManager* m_theme;
  GridSelection& m_selection;
  QList<Snippet> m_snippets;
  QList<QUuid> m_ids;
  CollectionGridList* m_list = nullptr;
  CollectionSnippetsModel* m_model = nullptr;
  std::optional<QUuid> m_recentlyCopied;
  bool m_arrowRepeating = false;
  QPointer<SnippetEditSheet> m_sheet;
};
