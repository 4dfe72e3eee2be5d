// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QListView>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QUuid>
#include <functional>
#include <optional>

#include "Actions/SnippetLibrary.h"

class QVariantAnimation;
class ThemeManager;

// The snippets a list shows: the library in its sort order (or one folder's snippets), narrowed
// by a search. Filtering happens here, and a change of the library changes the rows in place
// when the shown snippets keep their order, so a library of hundreds never rebuilds anything
// but the rows that changed. Main thread.
class SnippetListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  // How a search matches. tab: the title, or the text of a text snippet that is not private;
  // the source of a chosen folder is its snippets in stored order. page: the snippet's
  // searchable text (title, text, tags, file names); a chosen folder filters the sorted list.
  enum class Matching { tab, page };
  enum Role { SnippetRole = Qt::UserRole + 60, IdRole };

  SnippetListModel(SnippetLibrary* library, Matching matching, QObject* parent = nullptr);

  void setSearchText(const QString& text);
  QString searchText() const { return m_search; }
  void setFolderId(const std::optional<QUuid>& folderId);
  std::optional<QUuid> folderId() const { return m_folderId; }
  // Reads the library again.
  void refresh();

  const QList<Snippet>& snippets() const { return m_shown; }
  int rowOf(const QUuid& snippetId) const { return m_rowOf.value(snippetId, -1); }
  std::optional<SnippetFolder> folderOf(const Snippet& snippet) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  QList<Snippet> compute() const;
  bool matches(const Snippet& snippet, const QString& query) const;

  QPointer<SnippetLibrary> m_library;
  Matching m_matching;
  QString m_search;
  std::optional<QUuid> m_folderId;
  QList<Snippet> m_shown;
  QHash<QUuid, int> m_rowOf;
  QHash<QUuid, SnippetFolder> m_folders;
};

class SnippetListView;

// Paints one snippet row (never a widget per row). The tab's rows: icon, title, up to two
// elided lines of preview, tags and the keyword badge on the theme's row background. The
// page's rows: the round kind icon (dimmed with a pause mark for a disabled snippet), title,
// one elided line of preview with the folder badge and the age of the last use, the tags, and
// while hovered the privacy, edit and delete buttons.
class SnippetRowDelegate : public QStyledItemDelegate {
 public:
  explicit SnippetRowDelegate(SnippetListView* view);
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  void paintTabRow(QPainter* p, const QRect& rect, const Snippet& snippet,
                   const std::optional<SnippetFolder>& folder) const;
  void paintPageRow(QPainter* p, const QRect& rect, const Snippet& snippet,
                    const std::optional<SnippetFolder>& folder) const;
  // The width of a preview's one line in the rows' preview font.
  int previewAdvance(const QString& preview) const;

  static constexpr qsizetype kMeasuredPreviews = 4096;
  SnippetListView* m_view;
  mutable QHash<QString, int> m_previewAdvances;
};

// The list of snippet rows of the Snippets tab (Style::tab) or the Snippets settings page
// (Style::page). A click uses the row's snippet, the right button opens its menu (one menu: the
// press does not reach the window behind), a drag carries it for reordering and a snippet
// dropped on a row takes that row's place.
class SnippetListView : public QListView {
  Q_OBJECT
 public:
  enum class Style { tab, page };
  enum class HoverButton { privacy, edit, remove };

  SnippetListView(SnippetListModel* model, Style style, ThemeManager* themeManager,
                  QWidget* parent = nullptr);

  SnippetListModel* snippetModel() const { return m_model; }
  Style style() const { return m_style; }
  ThemeManager* themeManager() const;

  std::function<void(const Snippet&)> onUse;
  std::function<void(const Snippet&, const QPoint& globalPos)> onMenu;
  std::function<void(const Snippet&, HoverButton)> onHoverButton;
  std::function<bool(const QString& payloadText, const QUuid& rowSnippetId)> onDrop;

  // Paint-time state.
  void setHighlightedId(const std::optional<QUuid>& id);
  std::optional<QUuid> highlightedId() const { return m_highlighted; }
  void setRecentlyCopiedId(const std::optional<QUuid>& id);
  std::optional<QUuid> recentlyCopiedId() const { return m_recentlyCopied; }
  std::optional<QUuid> hoveredId() const { return m_hovered; }
  // The turn of the icon of the row just used, 0 to 360 degrees.
  qreal iconTurn(const QUuid& snippetId) const;
  // The hover button at a point of a row's rect (page rows only).
  static QRect hoverButtonRect(const QRect& row, HoverButton button);
  void scrollToSnippet(const QUuid& snippetId);
  QRect rowRect(const QUuid& snippetId) const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::optional<Snippet> snippetAt(const QPoint& viewportPoint, QModelIndex* index = nullptr) const;
  void updateRow(const std::optional<QUuid>& id);

  static constexpr int kLayoutBatch = 40;

  SnippetListModel* m_model;
  Style m_style;
  QPointer<ThemeManager> m_themeManager;
  std::optional<QUuid> m_highlighted;
  std::optional<QUuid> m_recentlyCopied;
  std::optional<QUuid> m_hovered;
  std::optional<QUuid> m_turning;
  std::optional<QPoint> m_pressAt;
  QVariantAnimation* m_turn = nullptr;
};
