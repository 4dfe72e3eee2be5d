// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QUuid>
#include <functional>
#include <optional>

#include "Actions/SnippetLibrary.h"
#include "Base/ColorScheme.h"
#include "Ui/Kit/AppTheme.h"
#include "Ui/Kit/ThemeColors.h"

class QMenu;
class QVariantAnimation;

// One snippet as a card of a grid or strip: a header strip in the folder's colour with the
// folder's icon and name (and a lock for a private snippet), then the title and the start of
// the content. What the container decides (selection, the copy feedback, the card size) comes in
// with the card; what a click, an edit or a delete means goes back through the view's callbacks.
struct SnippetCardData {
  Snippet snippet;
  std::optional<SnippetFolder> folder;  // none: no folder, or the folder is gone
  bool isSelected = false;
  bool isRecentlyCopied = false;
};

// What a card looks like, from its data and state alone (painted by SnippetCardDelegate).
namespace SnippetCardStyle {

inline constexpr qreal kRadius = 12;
inline constexpr qreal kBodyPadding = 10;

struct State {
  bool isSelected = false;
  bool isScrolling = false;
  bool isRecentlyCopied = false;
  bool isHovered = false;
  bool isDropTarget = false;
};

// Purple without a folder; the folder's hex colour, else blue when it does not parse.
QColor folderColour(const std::optional<SnippetFolder>& folder);

struct Header {
  bool emojiIcon = false;  // `icon` is drawn as text
  QString icon;            // an emoji, or a symbol name
  QString label;           // the folder name in capitals, or "SNIPPET"
  bool showsLock = false;
  // A disabled snippet: the card is dimmed and its header shows the pause mark.
  bool showsDisabled = false;
};
// How much of its colour a disabled snippet's card keeps.
inline constexpr qreal kDisabledOpacity = 0.5;
// What a screen reader hears of a card beyond its title: "Disabled." first for a disabled one.
QString accessibleDescription(const Snippet& snippet);
Header header(const Snippet& snippet, const std::optional<SnippetFolder>& folder);

// The body's second line: the content, nothing for a snippet without text, and for a private
// snippet "Private snippet" instead of its content.
QString bodyText(const Snippet& snippet);

// The card's fill by theme: the window colour at 0.85 for the translucent themes, white for
// light, grey 0.15 for dark, either for system by the scheme in effect, else the theme's card
// colour. `window` is the desktop's window colour.
QColor background(AppTheme theme, ColorScheme scheme, const ThemeColors& colors,
                  const QColor& window);

struct Frame {
  QColor border;
  qreal borderWidth = 1;
  qreal shadowOpacity = 0;
  qreal shadowRadius = 0;
  qreal shadowOffsetY = 0;
  qreal scale = 1;
};
Frame frame(const State& state, const QColor& folderColour, const QColor& accent,
            const QColor& divider);

}  // namespace SnippetCardStyle

// The cards of a view, one row per snippet; the delegate reads the row's SnippetCardData.
class SnippetCardModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role { CardRole = Qt::UserRole + 40, IdRole };
  using QAbstractListModel::QAbstractListModel;

  void setCards(const QList<SnippetCardData>& cards);
  const QList<SnippetCardData>& cards() const { return m_cards; }
  int rowOf(const QUuid& snippetId) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  QList<SnippetCardData> m_cards;
};

class SnippetCardView;

// Paints one card (never a widget per card); every card has the view's card size.
class SnippetCardDelegate : public QStyledItemDelegate {
 public:
  explicit SnippetCardDelegate(SnippetCardView* view);
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  SnippetCardView* m_view;
};

// A strip or grid of snippet cards over the library. A click calls `onTap`; the right-click
// menu uses, copies, edits (`onEdit`), makes private or public, and deletes (`onDelete`); a card
// dragged onto another calls `onReorder` with the dragged id and the target's. Drags carry the
// reorder payload under the program's own type and act only within this program.
class SnippetCardView : public QListView {
  Q_OBJECT
 public:
  explicit SnippetCardView(SnippetLibrary* library, QWidget* parent = nullptr);

  void setCards(const QList<SnippetCardData>& cards);
  void setCardSize(const QSize& size);
  QSize cardSize() const { return m_cardSize; }
  // While the container scrolls: no hover, no shadow, no scale, no animation.
  void setScrolling(bool scrolling);
  bool isScrolling() const { return m_scrolling; }

  std::function<void(const Snippet&)> onTap;
  std::function<void(const Snippet&)> onEdit;
  std::function<void(const Snippet&)> onDelete;
  std::function<void(const QUuid& draggedId, const QUuid& targetId)> onReorder;

  // The card menu of the snippet (null for one that is gone): Use Snippet, Copy Content, Edit
  // Snippet, Make Private or Make Public, Delete Snippet.
  QMenu* buildMenu(const QUuid& snippetId);

  // A drop of a reorder payload on the card of `targetId`; whether the drop is taken (a drop
  // that changes nothing can still be taken, as the rules say).
  bool dropOnCard(const QMimeData* data, bool fromThisProcess, const QUuid& targetId);

  // The snippet whose card began the latest drag in this program, until a drop on a card uses
  // it or that drag ends.
  static std::optional<QUuid> currentlyDraggedSnippetId();
  static void setCurrentlyDraggedSnippetId(const std::optional<QUuid>& id);

  // Paint-time state the delegate reads.
  std::optional<QUuid> hoveredId() const { return m_hovered; }
  std::optional<QUuid> dropTargetId() const { return m_dropTarget; }
  // The turn of the folder icon of the card just copied, 0 to 360 degrees.
  qreal iconTurn(const QUuid& snippetId) const;

 protected:
  void startDrag(Qt::DropActions supportedActions) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  std::optional<QUuid> idAt(const QPoint& viewportPoint) const;
  void setHovered(const std::optional<QUuid>& id);
  void setDropTarget(const std::optional<QUuid>& id);

  QPointer<SnippetLibrary> m_library;
  SnippetCardModel* m_model;
  QSize m_cardSize{180, 120};
  bool m_scrolling = false;
  std::optional<QUuid> m_hovered;
  std::optional<QUuid> m_dropTarget;
  std::optional<QUuid> m_turning;
  QVariantAnimation* m_turn = nullptr;
};

Q_DECLARE_METATYPE(SnippetCardData)
