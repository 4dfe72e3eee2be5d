// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/CardInteraction.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QMimeData>

#include "Base/Clock.h"
#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/ClickDebugLogger.h"
#include "History/HistoryFeed.h"
#include "Items/AppNotifications.h"
#include "Text/LinkDetector.h"
#include "Ui/HistoryList/CardListDelegate.h"
#include "Ui/HistoryList/HistoryListModel.h"
#include "Ui/HistoryList/DragLog.h"
#include "Ui/HistoryList/ItemDragCoordinator.h"
#include "Ui/HistoryList/ItemDragData.h"
#include "Ui/HistoryList/ItemRowDelegate.h"
#include "Ui/HistoryList/TagPopover.h"
#include "Ui/HistoryList/CardClicks.h"
#include "Ui/Kit/ClickRouter.h"
#include "Ui/Kit/MenuPlacement.h"
#include "Ui/Kit/Popover.h"
#include "Ui/Kit/ThemeManager.h"

namespace {

// A title-bar control of one row as the click router keys it: the row and the control.
constexpr int kTagCode = 8;
// A hit travels through the click router as one int, so the tag and the play button need codes
// that no TitleBarItemId value uses; hitTest writes a plain button's id into the same slot.
constexpr int kAudioPlayCode = 9;
// The code is row * 16 + control, so each control code has to stay below 16. The tag of row 3
// becomes 3 * 16 + 8 = 56, and button() reads back 56 / 16 = 3 and 56 % 16 = 8.
constexpr int kCodesPerRow = 16;

}  // namespace

// For a view whose clicks nobody else handles: it creates its own router, feeds it the click
// settings, and takes single clicks, double clicks, title-bar presses, drags and the context menu.
// m_ownsClicks keeps its default of true, which is what lets settingsChanged() reach the router.
CardInteraction::CardInteraction(QAbstractItemView* view, CardListDelegate* delegate,
                                 HistoryFeed* manager, RowActions actions,
                                 int doubleClickIntervalMs)
    : QObject(view),
      m_view(view),
      m_delegate(delegate),
      m_manager(manager),
      m_actions(std::move(actions)),
      m_doubleClickIntervalMs(doubleClickIntervalMs),
      m_opener(LinkOpener::desktop(view)) {
  // The router has to exist before settingsChanged(), which writes into it; it starts with empty
  // settings that the next line replaces.
  m_router = new ClickRouter(view->viewport(), {}, this);
  settingsChanged();
  setActions(m_actions);
  m_router->setButtonHitTest([this](const QPoint& position) { return hitTest(position); });
  connect(m_router, &ClickRouter::singleClicked, this, &CardInteraction::single);
  // The modifiers are dropped here: a double click is routed by the click setting alone.
  connect(m_router, &ClickRouter::doubleClicked, this,
          [this](const QPoint& position, Qt::KeyboardModifiers) { doubled(position); });
  connect(m_router, &ClickRouter::titleBarButtonClicked, this, &CardInteraction::button);
  // The press position is kept before startDrag() because that call may later replay it as a
  // click, when the pointer has long moved on.
  connect(m_router, &ClickRouter::dragStarted, this, [this](const QPoint& position) {
    if (!m_draggable || m_scrolling || !m_view) return;
    const QModelIndex index = m_view->indexAt(position);
    m_dragPress = position;
    if (index.isValid()) startDrag(index);
  });
  // This filter brings the context menu. The other constructor does not install it, so there
  // right-clicks stay with the owner.
  view->viewport()->installEventFilter(this);
  makeAccessible();
  // New looks or heights of the cards lay the list out again.
  QPointer<QAbstractItemView> target(view);
  // The relayout is queued, so it runs from the event loop after the emitting code has returned
  // and not in the middle of it. The view is held weakly because it may be destroyed between the
  // signal and the queued call.
  connect(delegate, &CardListDelegate::layoutChanged, this, [target] {
    if (!target) return;
    QMetaObject::invokeMethod(target, [target] {
      if (!target) return;
      target->doItemsLayout();
      target->viewport()->update();
    }, Qt::QueuedConnection);
  });
}

// For a view whose owner already handles clicks: only the button hit test, title-bar presses and
// drags are hooked into the given router. With m_ownsClicks false, settingsChanged() returns early
// and leaves the router's settings to the owner, so the interval of 400 is never passed on from
// here.
CardInteraction::CardInteraction(QAbstractItemView* view, CardListDelegate* delegate,
                                 HistoryFeed* manager, RowActions actions, ClickRouter* router)
    : QObject(view),
      m_view(view),
      m_delegate(delegate),
      m_manager(manager),
      m_actions(std::move(actions)),
      m_doubleClickIntervalMs(400),
      m_router(router),
      m_ownsClicks(false),
      m_opener(LinkOpener::desktop(view)) {
  setActions(m_actions);
  m_router->setButtonHitTest([this](const QPoint& position) { return hitTest(position); });
  connect(m_router, &ClickRouter::titleBarButtonClicked, this, &CardInteraction::button);
  connect(m_router, &ClickRouter::dragStarted, this, [this](const QPoint& position) {
    // Cards and list rows alike drag their item out.
    if (!m_draggable || m_scrolling || !m_view) return;
    // The position is in viewport coordinates. A drag that begins on empty space has no valid
    // index and starts nothing.
    const QModelIndex index = m_view->indexAt(position);
    m_dragPress = position;
    if (index.isValid()) startDrag(index);
  });
  makeAccessible();
}

// Gives assistive tools two callbacks: one lists the buttons now in view, the other presses one. A
// press ends in performButton() just as a mouse press does, so both act alike.
void CardInteraction::makeAccessible() {
  m_accessible = new TitleBarAccessibility(
      m_view, [this] { return visibleButtons(); },
      [this](const QUuid& id, const CardLayout::TitleBarHit& hit) {
        const auto* model = m_view ? qobject_cast<const HistoryListModel*>(m_view->model()) : nullptr;
        if (!model) return;
        // Buttons are known by item id, not by row, because rows can move between listing and
        // pressing. An item that has left the model gives a negative row and the press is dropped.
        const int row = model->rowOf(id);
        if (row >= 0) performButton(model->itemAt(row), hit);
      },
      this);
}

// Rebuilds the list on each call from the same geometry the hit test uses, in viewport
// coordinates. It is empty while the list scrolls or while the view draws with some other
// delegate. Besides accessibility, performButton() uses it to find where the tag's popover should
// point.
QList<TitleBarAccessibility::Button> CardInteraction::visibleButtons() const {
  QList<TitleBarAccessibility::Button> out;
  if (!m_view || !m_view->model() || m_scrolling) return out;
  const bool cards = m_view->itemDelegate() == m_delegate;
  const bool rows = m_rows && m_view->itemDelegate() == m_rows.data();
  if (!cards && !rows) return out;
  const QRect area = m_view->viewport()->rect();
  // The first row in view (down the middle, then across it: rows may stand apart), then every
  // following row that still reaches into it.
  QModelIndex first;
  // Probes every 6 pixels instead of each one, stopping at the first hit. Gaps between rows can
  // make single probes miss, which is why the loop goes on and a horizontal pass follows.
  for (int y = area.top() + 1; !first.isValid() && y < area.bottom(); y += 6)
    first = m_view->indexAt(QPoint(area.center().x(), y));
  for (int x = area.left() + 1; !first.isValid() && x < area.right(); x += 6)
    first = m_view->indexAt(QPoint(x, area.center().y()));
  if (!first.isValid()) return out;
  QAbstractItemModel* model = m_view->model();
  // The probe may land on a row below the topmost visible one, so the loop steps back while the
  // previous row still reaches into the viewport.
  int row = first.row();
  while (row > 0 && m_view->visualRect(model->index(row - 1, 0)).intersects(area)) --row;
  const EnhancedClipboardCardSettings& settings = m_delegate->settings();
  for (; row < model->rowCount(); ++row) {
    const QModelIndex index = model->index(row, 0);
    const QRect rect = m_view->visualRect(index);
    // Stopping at the first row outside the viewport keeps the cost to the visible rows, whatever
    // the length of the list. It relies on visible rows being consecutive in the model.
    if (!rect.intersects(area)) break;
    const ClipboardItemPtr item = index.data(HistoryListModel::ItemRole).value<ClipboardItemPtr>();
    if (!item) continue;
    // The bar stays empty when title bars are switched off or the row has none, and then only a
    // play button can be added below.
    CardLayout::TitleBarGeometry bar;
    bool speaking = false;
    const QString description = index.data(Qt::AccessibleTextRole).toString();
    // Cuts each button to the part inside the viewport and leaves out those scrolled fully away.
    // It captures `speaking` by reference, so the branches below must set that before the first
    // call.
    const auto add = [&](const CardLayout::TitleBarHit& hit, const QRectF& place) {
      const QRect shown = place.toAlignedRect() & area;
      if (shown.isEmpty()) return;
      out << TitleBarAccessibility::Button{
          item->id(), hit, shown,
          TitleBarAccessibility::buttonName(*item, hit, settings.showItemNumberInsteadOfCopyTime, speaking),
          description};
    };
    // An audio card's play button, in its content below the title bar.
    std::optional<QRectF> play;
    if (cards) {
      const CardPainter::Card card = m_delegate->cardFor(index, rect, false);
      CardPainter& painter = m_delegate->cardPainter();
      play = painter.audioButton(card, m_delegate->cardOrigin(rect));
      speaking = card.isSpeaking;
      if (settings.showListEntryTitleBar)
        bar = painter.titleBar(card, painter.geometry(card, m_delegate->cardOrigin(rect)));
    } else {
      // An audio row's play button, and the title bar's buttons when the row shows one.
      play = m_rows->audioButton(index, rect);
      const QRectF place = m_rows->titleBarRect(QRectF(rect));
      if (!place.isEmpty()) {
        const CardPainter::Card card = m_rows->titleBarCard(item, row, rect.width());
        speaking = card.isSpeaking;
        bar = m_rows->titleBars().listTitleBar(card, place);
      }
    }
    // The copyTime id given for the tag and the play button only fills the field; performButton()
    // looks at the kind first and never reaches the id for these two.
    if (bar.tag) add({CardLayout::TitleBarHit::Kind::tag, TitleBarItemId::copyTime}, *bar.tag);
    for (const auto& [id, place] : bar.buttons) add({CardLayout::TitleBarHit::Kind::button, id}, place);
    if (play) add({CardLayout::TitleBarHit::Kind::audioPlay, TitleBarItemId::copyTime}, *play);
  }
  return out;
}

// Stores the actions and hands both delegates one callback that marks each card with what the
// owner offers. The flags are taken now, so a later change of the actions needs another call here.
void CardInteraction::setActions(RowActions actions) {
  m_actions = std::move(actions);
  // A button whose action the owner does not offer is left out.
  const bool preview = bool(m_actions.onPreview), analyze = bool(m_actions.presentAnalysis);
  const bool speak = bool(m_actions.onSpeak), reveal = bool(m_actions.onRevealFile);
  // The function is copied into the callback, so the delegates do not depend on m_actions. Unlike
  // the four flags it is asked anew for each card built, because speech starts and stops while the
  // actions stay the same.
  const auto speaking = m_actions.isSpeakingItem;
  const auto options = [preview, analyze, speak, reveal, speaking](CardPainter::Card& card) {
    card.canPreview = preview;
    card.canAnalyze = analyze;
    card.canSpeak = speak;
    card.canRevealFiles = reveal;
    card.isSpeaking = speak && speaking && card.item && speaking(card.item->id());
  };
  m_delegate->setCardOptions(options);
  if (m_rows) m_rows->setTitleBarOptions(options);
}

// The actions are applied again because the new row delegate has not yet received the title-bar
// options. A null delegate is accepted and leaves only the cards' buttons active.
void CardInteraction::setRowDelegate(ItemRowDelegate* rows) {
  m_rows = rows;
  setActions(m_actions);
}

// Translates the delegate's current click settings for the router. Call it after the delegate has
// its new settings, since they are read from there. With a router that belongs to the owner it
// does nothing.
void CardInteraction::settingsChanged() {
  if (!m_ownsClicks) return;
  const EnhancedClipboardCardSettings& s = m_delegate->settings();
  m_router->setSettings(CardClicks::routerSettings(s.singleClickActionRaw, s.doubleClickActionRaw,
                                                   m_draggable, m_doubleClickIntervalMs));
}

// The flag has to be cleared before the refresh, because visibleButtons() returns nothing while it
// is set. No refresh is made when scrolling begins, only when it ends.
void CardInteraction::setScrolling(bool scrolling) {
  m_scrolling = scrolling;
  m_delegate->setScrolling(scrolling);
  if (!scrolling && m_accessible) m_accessible->refresh();
}

// Whether cards can be dragged is part of the router's settings, so they are rebuilt here too.
void CardInteraction::setDraggable(bool draggable) {
  m_draggable = draggable;
  settingsChanged();
}

// `indexOut` is written even when no item is found, so callers must check the returned item before
// they use the index.
ClipboardItemPtr CardInteraction::itemAt(const QPoint& position, QModelIndex* indexOut) const {
  if (!m_view) return nullptr;
  const QModelIndex index = m_view->indexAt(position);
  if (indexOut) *indexOut = index;
  if (!index.isValid()) return nullptr;
  return index.data(HistoryListModel::ItemRole).value<ClipboardItemPtr>();
}

// Tells the router which title-bar control lies under a point, as the combined code that button()
// takes apart. -1 means no control is there, so the press counts as one on the card itself.
int CardInteraction::hitTest(const QPoint& position) const {
  // Only while the view draws cards, or rows with title bars.
  if (!m_view) return -1;
  // The delegate the view uses at this moment decides the geometry: cards and list rows place
  // their buttons differently.
  const bool cards = m_view->itemDelegate() == m_delegate;
  const bool rows = m_rows && m_view->itemDelegate() == m_rows.data();
  if (!cards && !rows) return -1;
  QModelIndex index;
  const ClipboardItemPtr item = itemAt(position, &index);
  if (!item) return -1;
  const QRect rect = m_view->visualRect(index);
  std::optional<CardLayout::TitleBarHit> hit;
  if (rows) {
    // The play button is tested before the title bar and so wins wherever the two would overlap.
    if (const auto play = m_rows->audioButton(index, rect); play && play->contains(position))
      return index.row() * kCodesPerRow + kAudioPlayCode;
    hit = m_rows->titleBarHit(index, rect, position);
  } else {
    const CardPainter::Card card = m_delegate->cardFor(index, rect, false);
    CardPainter& painter = m_delegate->cardPainter();
    const QPointF origin = m_delegate->cardOrigin(rect);
    if (const auto play = painter.audioButton(card, origin); play && play->contains(position))
      return index.row() * kCodesPerRow + kAudioPlayCode;
    hit = painter.hitTest(card, origin, position);
  }
  if (!hit) return -1;
  // A trash hit in row 2 gives 2 * 16 + int(TitleBarItemId::trash), a tag hit there 2 * 16 + 8 =
  // 40.
  const int control = hit->kind == CardLayout::TitleBarHit::Kind::tag ? kTagCode : int(hit->id);
  return index.row() * kCodesPerRow + control;
}

// Clicks during scrolling are dropped only when dragging is off; with draggable cards they still
// count. The click setting and the modifiers together choose between plain selection and the full
// single-tap handling, which gets the modifiers as well.
void CardInteraction::single(const QPoint& position, Qt::KeyboardModifiers modifiers) {
  if (m_scrolling && !m_draggable) return;
  const ClipboardItemPtr item = itemAt(position);
  if (!item) return;
  const EnhancedClipboardCardSettings& s = m_delegate->settings();
  if (CardClicks::singleRoute(s.singleClickActionRaw, modifiers) == CardClicks::SingleRoute::select)
    RowActionRouting::selectTap(m_actions, item);
  else
    RowActionRouting::singleTap(m_actions, item, modifiers);
}

void CardInteraction::doubled(const QPoint& position) {
  if (m_scrolling && !m_draggable) return;
  const ClipboardItemPtr item = itemAt(position);
  if (!item) return;
  const QString raw = m_delegate->settings().doubleClickActionRaw;
  ClickDebugLogger& trace = ClickDebugLogger::shared();
  // The trace line is written before the route is chosen, so ignored double clicks show up in the
  // log too.
  trace.log(CardClicks::doubleClickTraceLine(Clock::shared().now(), item->id(), raw,
                                             CardClicks::tracePreview(*item)));
  switch (CardClicks::doubleRoute(raw)) {
    // The copy is made at once and the paste is only announced, kPasteAfterCopyMs later, by a
    // notification. The delayed callback captures just the first eight characters of the id for
    // its log line, neither `this` nor the item, so it does not matter if either is gone.
    case CardClicks::DoubleRoute::copyThenPaste: {
      trace.log(QString::fromLatin1(kDoubleCopyThenPaste));
      if (m_actions.copyItemToPasteboard) m_actions.copyItemToPasteboard(item);
      const QString head = ItemDragData::idText(item->id()).left(8);
      // Posted even when this view has gone by then.
      Clock::shared().callAfter(CardClicks::kPasteAfterCopyMs, QCoreApplication::instance(), [head] {
        ClickDebugLogger::shared().log(QStringLiteral("[%1] DOUBLE item=%2 posting triggerPasteAfterCopy")
                                           .arg(ClickDebugLogger::timestamp(Clock::shared().now()), head));
        NotificationCenter::defaultCenter().post(AppNotifications::triggerPasteAfterCopy());
      });
      break;
    }
    case CardClicks::DoubleRoute::copy:
      trace.log(QString::fromLatin1(kDoubleCopy));
      if (m_actions.copyItemToPasteboard) m_actions.copyItemToPasteboard(item);
      break;
    case CardClicks::DoubleRoute::ignored: trace.log(QString::fromLatin1(kDoubleIgnored)); break;
  }
}

// Takes a code from hitTest() apart again. The check for negative codes matters because C++
// division rounds toward zero: -1 / 16 is 0, so "no control" would otherwise address the first
// row.
void CardInteraction::button(int code) {
  if (!m_view || !m_view->model() || code < 0) return;
  const QModelIndex index = m_view->model()->index(code / kCodesPerRow, 0);
  const ClipboardItemPtr item = index.data(HistoryListModel::ItemRole).value<ClipboardItemPtr>();
  // A row that yields no item ends the press here.
  if (!item) return;
  const int control = code % kCodesPerRow;
  CardLayout::TitleBarHit hit;
  // For any other code the kind keeps its default and only the id is set, which leads
  // performButton() to its switch.
  if (control == kTagCode) hit.kind = CardLayout::TitleBarHit::Kind::tag;
  else if (control == kAudioPlayCode) hit.kind = CardLayout::TitleBarHit::Kind::audioPlay;
  else hit.id = TitleBarItemId(control);
  performButton(item, hit);
}

namespace {

// The tag's popover, pointing at the tag drawn on the item's card (else at the pointer).
void showTagPopover(QAbstractItemView* view, const ClipboardItemPtr& item, HistoryFeed* manager,
                    const RowActions& actions, const QList<TitleBarAccessibility::Button>& shown) {
  if (!view) return;
  // One pixel at the pointer is the fallback. It is used when the tag is not among the visible
  // buttons, for example while the list scrolls and visibleButtons() is empty.
  QRect at(view->viewport()->mapFromGlobal(QCursor::pos()), QSize(1, 1));
  for (const TitleBarAccessibility::Button& button : shown)
    if (button.itemId == item->id() && button.hit.kind == CardLayout::TitleBarHit::Kind::tag)
      at = button.rect;
  // The tag is painted, not a widget, so a helper widget of the same size gives the popover
  // something to point at. It lets mouse events through and so does not block the card below.
  auto* anchor = new QWidget(view->viewport());
  anchor->setAttribute(Qt::WA_TransparentForMouseEvents);
  anchor->setGeometry(at);
  anchor->show();
  auto* popover = new Popover(Popover::Flavour::menu, ThemeManager::shared());
  popover->setAttribute(Qt::WA_DeleteOnClose);
  const QPointer<Popover> open(popover);
  const QPointer<HistoryFeed> history(manager);
  // The weak pointer makes closing harmless when the popover has already deleted itself.
  const auto close = [open] {
    if (open) open->close();
  };
  popover->setContent(new TagPopoverView(
      item->customTag().value_or(QString()),
      [actions, item, close] {
        // The popover closes before the editor action runs. Item and actions are captured by
        // value, so the action does not depend on the popover or on CardInteraction.
        close();
        if (actions.onEditTag) actions.onEditTag(item);
      },
      [history, item, close] {
        close();
        // Passing nullopt removes the tag. The history is held weakly and nothing happens when it
        // is gone.
        if (history) RowActionRouting::updateTag(*history, item, std::nullopt);
      }));
  // The anchor goes with the popover, whether that closes normally or is destroyed. Both signals
  // may arrive, which is fine since deleteLater() may be called repeatedly.
  QObject::connect(popover, &Popover::closed, anchor, &QObject::deleteLater);
  QObject::connect(popover, &QObject::destroyed, anchor, &QObject::deleteLater);
  // A popover that was not shown will not close by itself, so both objects are deleted here.
  // Deleting the popover already schedules the anchor's deletion; Qt drops that pending event when
  // the anchor is deleted directly.
  if (!popover->showAt(anchor, PopoverPlacement::ArrowEdge::top)) {
    delete popover;
    delete anchor;
  }
}

}  // namespace

// Mouse presses, through button(), and accessible presses both end here. The kind is checked
// before the id, because the id carries no meaning for the tag and the play button.
void CardInteraction::performButton(const ClipboardItemPtr& item, const CardLayout::TitleBarHit& hit) {
  if (!item) return;
  if (hit.kind == CardLayout::TitleBarHit::Kind::tag) {
    showTagPopover(m_view, item, m_manager, m_actions, visibleButtons());
    return;
  }
  if (hit.kind == CardLayout::TitleBarHit::Kind::audioPlay) {
    if (item->fileURL()) AudioCard::togglePlayback(*item->fileURL());
    return;
  }
  switch (hit.id) {
    case TitleBarItemId::copyTime: {
      // A press on the time flips a stored setting, not a property of this item, so all cards that
      // read the setting change between copy time and item number.
      UserDefaults& defaults = UserDefaults::standard();
      Settings::showItemNumberInsteadOfCopyTime.set(
          !m_delegate->settings().showItemNumberInsteadOfCopyTime, defaults);
      break;
    }
    case TitleBarItemId::fileManager: {
      // The item's single file comes first, then the first of its file list; with neither, nothing
      // is revealed.
      std::optional<QUrl> url = item->fileURL();
      if (!url && item->fileURLs() && !item->fileURLs()->isEmpty()) url = item->fileURLs()->first();
      if (!url) break;
      if (!url->isLocalFile()) url = QUrl::fromLocalFile(url->path());
      if (m_actions.onRevealFile) m_actions.onRevealFile(*url);
      break;
    }
    case TitleBarItemId::analyze:
      RowActionRouting::analyze(m_delegate->settings(), item, m_actions);
      break;
    case TitleBarItemId::quickLook:
      if (m_actions.onPreview) m_actions.onPreview(item);
      break;
    case TitleBarItemId::link: openFirstLink(*item); break;
    case TitleBarItemId::tts:
      if (m_actions.onSpeak) m_actions.onSpeak(item);
      break;
    case TitleBarItemId::trash:
      // The owner's own delete action takes precedence. The history is changed directly only when
      // the owner offers none.
      if (m_actions.onDelete) m_actions.onDelete(item);
      else if (m_manager) RowActionRouting::deleteItem(*m_manager, *item);
      break;
    case TitleBarItemId::pin:
      // Pinning has no owner action and goes straight to the history; without one the press does
      // nothing.
      if (m_manager) RowActionRouting::togglePin(*m_manager, *item);
      break;
  }
}

void CardInteraction::openFirstLink(const ClipboardItem& item) {
  const std::optional<QString> text = item.content();
  if (!text) return;
  const QList<LinkDetector::Match> links = LinkDetector::shared()->detectLinks(*text);
  // Only the first match counts. If its URL is invalid, later links are not tried.
  if (links.isEmpty() || !links.first().url.isValid()) return;
  m_opener.open(links.first().url);
}

// Collects what the menu builder needs for one row. An invalid index, such as from a click on
// empty space, carries no item and gives no menu.
std::optional<CardContextMenu::Content> CardInteraction::menuContent(const QModelIndex& index) const {
  const ClipboardItemPtr item = index.data(HistoryListModel::ItemRole).value<ClipboardItemPtr>();
  if (!item) return std::nullopt;
  CardContextMenu::Inputs in;
  in.item = item;
  in.selectedItemIds = m_selectedIds;
  // Scrolling is not tested here; the builder receives the flag and decides whether there is a
  // menu.
  in.isScrolling = m_scrolling;
  in.offersAnalysis = RowActionRouting::offersAnalysis(m_delegate->settings(), *item);
  HistoryCopy* copyBack = m_manager ? &m_manager->copyBack() : nullptr;
  return CardContextMenu::build(in, m_actions, m_manager, copyBack, UserDefaults::standard(),
                                m_opener);
}

// Builds the drag from the card as drawn and runs it. If nothing takes a very short drag, the
// press is replayed as a click, so a slightly shaky click is not lost.
void CardInteraction::startDrag(const QModelIndex& index) {
  const ClipboardItemPtr item = index.data(HistoryListModel::ItemRole).value<ClipboardItemPtr>();
  if (!item || !m_view || m_scrolling) return;
  // An item that only offers its id gives nothing to a press that resizes the window.
  if (!ItemDragData::carriesRepresentations(*item)) {
    QWidget* window = m_view->window();
    // An application-wide override cursor hides the others and is therefore asked first. The
    // viewport's cursor counts only if it was set explicitly; otherwise the shape stays unknown.
    std::optional<Qt::CursorShape> cursor;
    if (const QCursor* shown = QGuiApplication::overrideCursor()) cursor = shown->shape();
    else if (m_view->viewport()->testAttribute(Qt::WA_SetCursor)) cursor = m_view->viewport()->cursor().shape();
    if (ItemDragData::isWindowResizeGesture(
            QCursor::pos(), window ? std::optional<QRect>(window->frameGeometry()) : std::nullopt, cursor))
      return;
  }
  const QRect rect = m_view->visualRect(index);
  const CardPainter::Card card = m_delegate->cardFor(index, rect, false);
  // Read once, so the drag options, the log line and a possible replayed click all see the same
  // keys.
  const Qt::KeyboardModifiers keys = QGuiApplication::keyboardModifiers();
  ItemDragCoordinator::Drag drag;
  drag.items = {item};
  drag.options = ItemDragData::optionsFor(keys);
  drag.preview = m_delegate->cardPainter().dragPreview(card, m_view->devicePixelRatioF());
  // The pointer holds the card where it pressed it.
  const QPoint pointer = m_view->viewport()->mapFromGlobal(QCursor::pos());
  // With the pointer at (60, 50) and the card's origin at (10, 40) in the viewport, the press lies
  // at (50, 10) within the card.
  drag.pressInItem = pointer - m_delegate->cardOrigin(rect).toPoint();
  // The pixmap's height is in device pixels: 240 at a ratio of 2 gives 120. The preview must be
  // assigned before this line, and a null one gives height 0.
  drag.pressedRectSize = QSizeF(card.cardWidth, drag.preview.isNull() ? 0.0 : drag.preview.height() /
                                                    std::max(1.0, drag.preview.devicePixelRatio()));
  drag.manager = m_manager;
  if (m_router) drag.startDistance = m_router->dragStartDistance();
  DragLog::debug([&] {
    return QStringLiteral("drag threshold passed distance=") +
           DragLog::fixedText(drag.startDistance.value_or(0), 1) +
           QStringLiteral(" mode=normal modifiers=") + DragLog::modifierFlagsDescription(keys);
  });
  // The drag is moved away here, so nothing below may read it. The view can be gone when the call
  // returns, hence the new check of m_view in the condition that follows.
  const ItemDragCoordinator::Outcome outcome =
      ItemDragCoordinator::shared().drag(m_view->viewport(), std::move(drag));
  // A drag that began within 14 points and that nothing took is the click it nearly was.
  if (outcome == ItemDragCoordinator::Outcome::notTaken && m_router &&
      m_router->dragStartDistance() <= ItemDragCoordinator::kShortDragDistance && m_view &&
      m_view->indexAt(m_dragPress).isValid()) {
    DragLog::debug([&] {
      return QStringLiteral("micro-drag rescue dispatching click startedDistance=") +
             DragLog::fixedText(m_router->dragStartDistance(), 1);
    });
    // The click goes to where the press was, not to where the pointer ended up.
    m_router->clickAfterShortDrag(m_dragPress, keys);
  }
}

// Each context menu request on the viewport is consumed, even when there is no menu to show, so
// the view does not handle it a second time. All other events pass on.
bool CardInteraction::eventFilter(QObject* watched, QEvent* event) {
  // The event's type first: the view is not looked at for others (it may be half destroyed).
  if (event->type() == QEvent::ContextMenu && m_view && watched == m_view->viewport()) {
    auto* request = static_cast<QContextMenuEvent*>(event);
    const QModelIndex index = m_view->indexAt(request->pos());
    const std::optional<CardContextMenu::Content> content = menuContent(index);
    if (!content) return true;
    QMenu* menu = CardContextMenu::makeMenu(*content, m_view);
    if (!menu) return true;
    // The menu deletes itself on closing; nobody here keeps a pointer to it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Emitted before the popup call, so listeners already hold the menu when it appears.
    emit menuShown(menu);
    MenuPlacement::popup(menu, request->globalPos());
    return true;
  }
  return QObject::eventFilter(watched, event);
}
