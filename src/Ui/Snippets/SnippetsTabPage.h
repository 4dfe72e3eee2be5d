// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <optional>

#include "Actions/SnippetLibrary.h"

class QLabel;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;
class ThemeManager;
class SnippetTabRow;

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
  static constexpr const char* kTipDismissedKey = "snippetDragDropHintDismissed";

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
  QList<SnippetTabRow*> rows() const { return m_rows; }
  SnippetTabRow* row(const QUuid& snippetId) const;

 signals:
  // A snippet was used or copied from the page.
  void snippetUsed(const QUuid& snippetId);

 private:
  void rebuild();
  void rebuildChips();
  void rebuildRows();
  void showFeedback(const QUuid& id);
  void openRowMenu(const Snippet& snippet, const QPoint& globalPos);

  QPointer<SnippetLibrary> m_library;
  QPointer<ThemeManager> m_themeManager;
  Actions m_actions;
  QString m_searchText;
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
  QScrollArea* m_scroll = nullptr;
  QVBoxLayout* m_rowsLayout = nullptr;
  QList<SnippetTabRow*> m_rows;
  QList<QToolButton*> m_chipButtons;
};

// A folder chip ("All" without a folder id): a snippet or a folder may be dropped on it, and a
// folder's chip can be dragged onto another.
class SnippetFolderChip : public QToolButton {
  Q_OBJECT
 public:
  explicit SnippetFolderChip(QWidget* parent = nullptr);
  std::optional<QUuid> folderId;
  std::function<bool(const QString& payloadText)> onDrop;

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  std::optional<QPoint> m_pressAt;
};

// One row of the Snippets tab: kind or folder icon, title, preview, up to three tags and the
// keyword badge. A click uses it; a drag carries it for reordering; a snippet dropped on it
// takes its place.
class SnippetTabRow : public QWidget {
  Q_OBJECT
 public:
  SnippetTabRow(const Snippet& snippet, const std::optional<SnippetFolder>& folder,
                ThemeManager* themeManager, QWidget* parent = nullptr);

  const Snippet& snippet() const { return m_snippet; }
  void setHighlighted(bool highlighted);
  bool isHighlighted() const { return m_highlighted; }
  void setRecentlyCopied(bool copied);
  bool isRecentlyCopied() const { return m_recentlyCopied; }
  QString previewText() const;
  QLabel* iconLabel() const { return m_icon; }

  std::function<void()> onUse;
  std::function<void(const QPoint& globalPos)> onMenu;
  std::function<bool(const QString& payloadText)> onDrop;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  Snippet m_snippet;
  QPointer<ThemeManager> m_themeManager;
  QLabel* m_icon = nullptr;
  QLabel* m_preview = nullptr;
  bool m_highlighted = false;
  bool m_recentlyCopied = false;
  std::optional<QPoint> m_pressAt;
};
