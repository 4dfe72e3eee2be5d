// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <optional>

#include "Actions/SnippetLibrary.h"
#include "Ui/Kit/AppTheme.h"

class QLabel;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;
class ThemeManager;
class SnippetListModel;
class SnippetListView;

// The Snippets tab of the history window: a header with the create buttons, the folder chips
// ("All" and one per folder; a snippet dropped on one moves into it, a folder dropped on
// another is placed before it), a one-time drag tip, and one row per snippet of the chosen
// folder that matches the search (a private snippet is found by its title only). A click on a
// row uses the snippet; its menu copies, edits, makes private or public and deletes it. The
// keyboard moves a highlight over the rows; the window's Return uses the highlighted snippet.
// An empty library shows its empty state. Main thread.
class SnippetsTabPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kFeedbackMs = 400;

  struct Actions {
    // The copy sound, when the program plays one (may be empty).
    std::function<void()> playCopySound;
    // Opens the create windows (the chosen folder preselected) and the edit window.
    std::function<void()> createSnippet;
    std::function<void()> createFolder;
    std::function<void(const Snippet&)> editSnippet;
    // Asks before a folder is deleted; true: delete it. Without it a message box asks.
    std::function<bool(const SnippetFolder&)> confirmFolderDeletion;
  };

  SnippetsTabPage(SnippetLibrary* library, ThemeManager* themeManager, Actions actions,
                  QWidget* parent = nullptr);

  void setSearchText(const QString& text);
  std::optional<QUuid> selectedSnippetFolderId() const { return m_selectedFolderId; }
  void setSelectedSnippetFolderId(const std::optional<QUuid>& id);

  // The rows' snippets in display order.
  QList<Snippet> filteredSnippets() const;
  // Uses the snippet (with sound, status-item animation and row feedback while the library is
  // on); returns whether its content went to the clipboard.
  bool handleSnippetUse(const Snippet& snippet);
  bool handleSnippetCopy(const Snippet& snippet);
  void toggleSnippetPrivacy(const Snippet& snippet);
  // Asks, then deletes the folder; its snippets stay, in no folder.
  void requestFolderDeletion(const SnippetFolder& folder);
  // What a drop of `payload` does on a chip (nullopt: "All") or on a snippet row.
  bool dropOnChip(const QString& payloadText, const std::optional<QUuid>& folderId);
  bool dropOnRow(const QString& payloadText, const QUuid& rowSnippetId);

  // The keyboard highlight: Down from none takes the first row.
  void moveHighlight(int step);
  // Uses the highlighted snippet; false when there is none or nothing was written.
  bool useHighlighted();
  std::optional<QUuid> recentlyCopiedSnippetId() const { return m_recentlyCopiedId; }

  QWidget* emptyState() const { return m_empty; }
  QWidget* chipsRow() const { return m_chipsRow; }
  QWidget* dragTip() const { return m_tip; }
  QToolButton* chip(const std::optional<QUuid>& folderId) const;
  // The rows: one painted row per shown snippet.
  SnippetListView* list() const { return m_list; }

 signals:
  // A snippet was used or copied from the page.
  void snippetUsed(const QUuid& snippetId);

 private:
  void rebuild();
  void rebuildChips();
  void rebuildTip();
  void keepHighlight();
  void showFeedback(const QUuid& id);
  void openRowMenu(const Snippet& snippet, const QPoint& globalPos);

  QPointer<SnippetLibrary> m_library;
  QPointer<ThemeManager> m_themeManager;
  Actions m_actions;
  std::optional<QUuid> m_selectedFolderId;
  std::optional<QUuid> m_highlightedId;
  std::optional<QUuid> m_recentlyCopiedId;

  QLabel* m_title = nullptr;
  QToolButton* m_create = nullptr;
  QToolButton* m_createFolder = nullptr;
  QStackedWidget* m_body = nullptr;
  QWidget* m_empty = nullptr;
  QWidget* m_content = nullptr;
  QWidget* m_chipsRow = nullptr;
  QHBoxLayout* m_chips = nullptr;
  QToolButton* m_chipsLeft = nullptr;
  QToolButton* m_chipsRight = nullptr;
  QScrollArea* m_chipsScroll = nullptr;
  QWidget* m_tip = nullptr;
  QWidget* m_tipHolder = nullptr;
  QVBoxLayout* m_tipLayout = nullptr;
  SnippetListModel* m_model = nullptr;
  SnippetListView* m_list = nullptr;
  QList<QToolButton*> m_chipButtons;
  // What the chips and the tip were last built from.
  QList<SnippetFolder> m_chipsFolders;
  std::optional<QUuid> m_chipsSelection;
  AppTheme m_chipsTheme = AppTheme::system;
  AppTheme m_tipTheme = AppTheme::system;
};

// A folder chip ("All" without a folder id): a snippet or a folder may be dropped on it, and a
// folder's chip can be dragged onto another.
class SnippetFolderChip : public QToolButton {
  Q_OBJECT
 public:
  // A chip drawn by itself: the icon (an emoji as text, else the symbol in the chip colour or
  // white when selected), the name, and the count on a small badge when it is 1 or more; a
  // solid pill in the chip colour when selected, outlined in it otherwise.
  struct Look {
    QString name;
    QString icon;
    QColor colour;
    QColor text;
    QColor secondaryText;
    int count = 0;
    bool selected = false;
  };

  explicit SnippetFolderChip(QWidget* parent = nullptr);
  std::optional<QUuid> folderId;
  std::function<bool(const QString& payloadText)> onDrop;
  void setLook(const Look& look);
  const std::optional<Look>& look() const { return m_look; }
  QSize sizeHint() const override;

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<QPoint> m_pressAt;
  std::optional<Look> m_look;
};

// A folder's colour: its hex colour, blue when that does not parse.
QColor snippetFolderColour(const SnippetFolder& folder);
// Asks before a folder is deleted (its name shown as plain text); true: delete it.
bool confirmSnippetFolderDeletion(const SnippetFolder& folder, QWidget* parent);
