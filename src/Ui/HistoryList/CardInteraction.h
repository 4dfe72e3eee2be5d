// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <optional>

#include "Ui/HistoryList/CardContextMenu.h"
#include "Ui/HistoryList/RowActions.h"
#include "Ui/HistoryList/TitleBarAccessibility.h"
#include "Ui/Kit/CardLayout.h"
#include "Ui/Kit/LinkOpener.h"

class CardListDelegate;
class ItemRowDelegate;
class ClickRouter;
class HistoryFeed;
class QAbstractItemView;
class QMenu;
class UserDefaults;

// What a user does to the cards of one list view: clicks and double-clicks by the click
// settings, the title-bar buttons, the right-click menu and dragging a card out. The view has
// one click router of its own: a press on a title-bar button is that button's and never also a
// click on the card, and it leaves the next click on any card of any view alone.
class CardInteraction : public QObject {
  Q_OBJECT
 public:
  CardInteraction(QAbstractItemView* view, CardListDelegate* delegate, HistoryFeed* manager,
                  RowActions actions, int doubleClickIntervalMs = 400);
  // The title-bar buttons and the drags of the cards of a view whose clicks and menu its owner
  // already handles through `router` (that view's one click router): a press on a button is the
  // button's, and never reaches the owner as a click.
  CardInteraction(QAbstractItemView* view, CardListDelegate* delegate, HistoryFeed* manager,
                  RowActions actions, ClickRouter* router);

  // The owner's actions; a title-bar button without its action is not shown.
  void setActions(RowActions actions);
  // The list-style rows of the same view: their title bars' buttons act through this router
  // too, while the view draws them.
  void setRowDelegate(ItemRowDelegate* rows);
  void setScrolling(bool scrolling);
  // Cards are dragged out (and clicked through the drag rules); off, clicks follow the gesture
  // rules and nothing is dragged.
  void setDraggable(bool draggable);
  void setSelectedIds(const QSet<QUuid>& ids) { m_selectedIds = ids; }
  void setLinkOpener(LinkOpener opener) { m_opener = std::move(opener); }
  // The click settings changed (the delegate's snapshot).
  void settingsChanged();
  ClickRouter* clickRouter() const { return m_router; }
  // The accessible stand-ins of the title-bar buttons drawn in view.
  TitleBarAccessibility* accessibleButtons() const { return m_accessible; }
  QList<TitleBarAccessibility::Button> visibleButtons() const;

  // A title-bar control of a card was pressed.
  void performButton(const ClipboardItemPtr& item, const CardLayout::TitleBarHit& hit);
  // The right-click menu of a row's card (none while the list scrolls).
  std::optional<CardContextMenu::Content> menuContent(const QModelIndex& index) const;
  // The drag data and its pixmap for a row's card.
  void startDrag(const QModelIndex& index);
  // Opens the first link of a text (the title bar's link button).
  void openFirstLink(const ClipboardItem& item);

  // The trace lines of the double-click path go to the click trace.
  static constexpr const char* kDoubleCopyThenPaste =
      "  -> onCopy() then schedule triggerPasteAfterCopy in 50ms";
  static constexpr const char* kDoubleCopy = "  -> onCopy()";
  static constexpr const char* kDoubleIgnored = "  -> ignored because double-click is disabled";

 signals:
  // The owner's menu was shown (tests close it).
  void menuShown(QMenu* menu);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ClipboardItemPtr itemAt(const QPoint& position, QModelIndex* index = nullptr) const;
  int hitTest(const QPoint& position) const;
  void single(const QPoint& position, Qt::KeyboardModifiers modifiers);
  void doubled(const QPoint& position);
  void button(int code);
  void makeAccessible();

  QPointer<QAbstractItemView> m_view;
  CardListDelegate* m_delegate;
  QPointer<ItemRowDelegate> m_rows;
  TitleBarAccessibility* m_accessible = nullptr;
  QPointer<HistoryFeed> m_manager;
  RowActions m_actions;
  int m_doubleClickIntervalMs;
  ClickRouter* m_router = nullptr;
  bool m_ownsClicks = true;
  bool m_scrolling = false;
  bool m_draggable = true;
  QSet<QUuid> m_selectedIds;
  // Where the press of the running drag was.
  QPoint m_dragPress;
  LinkOpener m_opener;
};
