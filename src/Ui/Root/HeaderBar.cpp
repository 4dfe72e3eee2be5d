// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Root/HeaderBar.h"

#include "Base/Settings.h"
#include "Ui/HistoryList/TabSelectorView.h"

#include <QApplication>

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QStackedLayout>
#include <QToolButton>
#include <QTransform>

#include "Base/Dispatch.h"
#include "Base/LocalizedStrings.h"
#include "Base/NotificationCenter.h"
#include "Base/UserDefaults.h"
#include "Categories/CategoryManager.h"
#include "Items/DockPosition.h"
#include "Ui/Kit/FastTooltip.h"
#include "Ui/Kit/KeyboardNavigableTextField.h"
#include "Ui/Kit/Motion.h"
#include "Ui/Kit/PopoverHost.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Kit/TokenizedSearchField.h"
#include "Ui/Kit/WindowPin.h"
#include "Ui/Root/ChromeLayout.h"
#include "Ui/Root/HeaderOverflowPopover.h"
#include <QPainter>
#include "Ui/Kit/LiquidGlassButtonGroupModifier.h"
#include "Ui/Root/WindowGlue.h"

namespace {

// Without a theme manager the bar draws with the light default palette, so callers need no null
// check.
ThemeColors coloursOf(const ThemeManager* themeManager) {
  return themeManager ? themeManager->colors() : ThemeColors::defaultPalette(ColorScheme::light);
}

QToolButton* barButton(QWidget* parent, const QString& accessibleName) {
  auto* button = new QToolButton(parent);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::TabFocus);
  button->setAccessibleName(accessibleName);
  button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
  return button;
}

// The rotation yields a new pixmap, which is given the device pixel ratio again so that it is
// drawn at the same logical size as an unrotated symbol. A null pixmap is returned as it is.
QPixmap symbol(const QString& name, int size, const QColor& colour, qreal dpr, int rotation = 0) {
  QPixmap pixmap = SymbolIcon::pixmap(name, size, colour, dpr);
  if (rotation == 0 || pixmap.isNull()) return pixmap;
  QPixmap rotated = pixmap.transformed(QTransform().rotate(rotation));
  rotated.setDevicePixelRatio(dpr);
  return rotated;
}

}  // namespace

// The selector must not be null; it becomes a child of the button page and stands left of the
// magnifier. One that is not a TabSelectorView is still shown, but m_tabSelector is then null and
// its size does not follow the width. While the width is still 0 no variant is chosen here;
// setListContentWidth() does that later.
void HeaderBar::setTabSelector(QWidget* selector) {
  selector->setParent(m_buttonPage);
  m_buttonRow->insertWidget(0, selector);
  m_tabSelector = qobject_cast<TabSelectorView*>(selector);
  if (m_tabSelector && m_width > 0)
    m_tabSelector->setVariant(TabSelectorView::Variant::forListWidth(m_width));
}

// Builds both pages and the drag handle first, because rebuild() touches all of them, and connects
// the change signals only after that first rebuild(). `defaults` is kept by reference and read at
// each rebuild, so it must outlive the bar; `themeManager` may be null.
HeaderBar::HeaderBar(UserDefaults& defaults, ThemeManager* themeManager, Suggestions suggestions,
                     QWidget* parent)
    : QWidget(parent),
      m_defaults(defaults),
      m_themeManager(themeManager),
      m_suggestions(std::move(suggestions)) {
  setAccessibleName(tr("Header"));
  m_stack = new QStackedLayout(this);

  // Search mode.
  m_searchPage = new QWidget(this);
  auto* searchRow = new QHBoxLayout(m_searchPage);
  searchRow->setContentsMargins(8, 4, 8, 4);
  searchRow->setSpacing(6);
  // The search field itself is made when the search is first shown or asked for (searchField).
  m_hideSearch = barButton(m_searchPage, tr("Hide search"));
  m_hideSearch->setFixedSize(18, 18);
  FastTooltip::set(m_hideSearch, tr("Hide search"));
  connect(m_hideSearch, &QToolButton::clicked, this, [this] { hideHeaderSearch(); });
  searchRow->addWidget(m_hideSearch);
  m_stack->addWidget(m_searchPage);

  // Button mode.
  m_buttonPage = new QWidget(this);
  m_buttonRow = new QHBoxLayout(m_buttonPage);
  m_buttonRow->setContentsMargins(8, 4, 8, 4);
  m_magnifier = barButton(m_buttonPage, tr("Search"));
  connect(m_magnifier, &QToolButton::clicked, this, [this] { showHeaderSearch(); });
  m_buttonRow->addWidget(m_magnifier);
  m_buttonRow->addStretch(1);
  // An inner row of its own, so that syncButtons() can empty and refill it while the tab selector,
  // the magnifier and the stretch stay where they are.
  m_itemsRow = new QHBoxLayout;
  m_itemsRow->setContentsMargins(0, 0, 0, 0);
  m_buttonRow->addLayout(m_itemsRow);
  // This button and the four made after it get no place in a layout here; syncButtons() puts them
  // into m_itemsRow according to the settings and the width.
  m_listStyle = barButton(m_buttonPage, tr("List style"));
  m_listStyle->setFixedSize(24, 24);
  connect(m_listStyle, &QToolButton::clicked, this, [this] { cycleListStyle(); });
  m_overflow = barButton(m_buttonPage, tr("More options"));
  FastTooltip::set(m_overflow, tr("More options"));
  connect(m_overflow, &QToolButton::clicked, this,
          [this] { setOverflowShowing(!m_overflowShowing); });
  m_pin = barButton(m_buttonPage, tr("Pin window"));
  connect(m_pin, &QToolButton::clicked, this, [this] { toggleWindowPin(); });
  m_lock = barButton(m_buttonPage, tr("Auto-hide"));
  connect(m_lock, &QToolButton::clicked, this, [this] { toggleDockedWindowAutoHide(); });
  m_settings = barButton(m_buttonPage, LocalizedStrings::settings());
  FastTooltip::set(m_settings, LocalizedStrings::settings());
  connect(m_settings, &QToolButton::clicked, this, [this] {
    if (showSettings) showSettings();
  });
  m_stack->addWidget(m_buttonPage);

  // Under the controls: the empty area of the floating window's header moves the window.
  m_dragHandle = new DraggableWindowHandle({}, {}, this);
  m_dragHandle->setGeometry(rect());
  m_dragHandle->lower();
  m_dragHandle->hide();

  // A null host tells rebuild() to make the first one, whatever the arrow edge.
  m_overflowHost = nullptr;
  rebuild();

  // Code that writes one of these settings, such as cycleListStyle(), need not refresh the bar
  // itself: the change comes back through this signal. A new setting that rebuild() or
  // syncButtons() reads has to be listed here, or the bar keeps its old look until something else
  // rebuilds it.
  connect(&m_defaults, &UserDefaults::valueChanged, this, [this](const QString& key) {
    static const QStringList watched = {
        Settings::useMinimalListStyle.key(),      Settings::useCardBasedLayout.key(),
        Settings::showHeaderListStyleToggle.key(), Settings::showOverflowMenuInHeader.key(),
        Settings::unifiedPinButton.key(),         Settings::dockedWindowAlwaysOnTop.key(),
        Settings::dockedWindowAutoHide.key(),     Settings::enableSmartSearchFilters.key(),
        Settings::copyHistoryDockPosition.key(),  Settings::headerIconOrder.key()};
    if (watched.contains(key)) rebuild();
  });
  NotificationCenter::defaultCenter().addObserver(HeaderItems::changeNotification(), this,
                                                  [this](const Notification&) { rebuild(); });
  if (m_themeManager)
    connect(m_themeManager, &ThemeManager::themeChanged, this, [this] { rebuild(); });
  // The focus moving on to the list (or anything else of this window) with nothing typed ends
  // the search mode; the field's own popovers are other windows and keep it.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    // `now` is null when the whole application loses the focus, so switching to another program
    // keeps the search open.
    if (!m_searchFocused || !m_field || !now || !old) return;
    // Only a focus that leaves the field or one of its children counts.
    if (!(old == m_field || m_field->isAncestorOf(old))) return;
    // Moving to another control of this bar, or to another window, does not end the search.
    if (now == this || isAncestorOf(now) || now->window() != window()) return;
    if (!m_field->queryText().isEmpty() || !m_field->tokens().isEmpty()) return;
    setSearchFocused(false);
  });
  // The suggestions offer the applications, devices and categories there are now: the field
  // reads its sources again after the history (see the constructor's comment) or the categories
  // change.
  if (m_suggestions.categories)
    connect(m_suggestions.categories, &CategoryManager::categoriesChanged, this,
            [this] { configureField(); });
}

// The observer registered in the constructor captures this object, so it must be gone before the
// object is.
HeaderBar::~HeaderBar() { NotificationCenter::defaultCenter().removeObservers(this); }

// One background lies behind all the buttons: their rectangles, mapped to the bar, are united, so
// it also spans the stretch between the magnifier and the items. The margin is 8 at the sides and
// 4 above and below: a group at (100, 6) of 60 x 24 is painted at (92, 2) as 76 x 32. In search
// mode nothing is painted, as the buttons are on the other page.
void HeaderBar::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (!m_themeManager || isSearchMode()) return;
  QRect group;
  for (QToolButton* button : visibleButtons())
    group |= QRect(button->mapTo(this, QPoint(0, 0)), button->size());
  if (group.isEmpty()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  LiquidGlassButtonGroupModifier::paint(painter, QRectF(group.adjusted(-8, -4, 8, 4)),
                                        *m_themeManager, true);
}

// The handle is in no layout, so its size has to follow the bar by hand.
void HeaderBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  m_dragHandle->setGeometry(rect());
}

// The pages and their layouts take no presses of their own: what reaches the bar fell on its
// empty area, where the handle lies.
void HeaderBar::mousePressEvent(QMouseEvent* event) {
  // The handle is shown only when the window floats (see rebuild()). It covers exactly the bar's
  // rectangle, so the event's local position is valid for it unchanged. Accepting the press makes
  // Qt send the moves and the release of this drag here too, where the next two handlers pass them
  // on.
  if (m_dragHandle->isVisible()) {
    m_dragHandle->mousePressEvent(event);
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void HeaderBar::mouseMoveEvent(QMouseEvent* event) {
  if (m_dragHandle->isVisible()) {
    m_dragHandle->mouseMoveEvent(event);
    event->accept();
    return;
  }
  QWidget::mouseMoveEvent(event);
}

void HeaderBar::mouseReleaseEvent(QMouseEvent* event) {
  if (m_dragHandle->isVisible()) {
    m_dragHandle->mouseReleaseEvent(event);
    event->accept();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

// Makes the field on the first call and returns the same one afterwards. Until then m_field is
// null, and the other methods have to allow for that.
TokenizedSearchField* HeaderBar::searchField() {
  if (m_field) return m_field;
  m_field = new TokenizedSearchField(m_themeManager, m_searchPage);
  m_field->setObjectName(QStringLiteral("mainSearchField"));
  m_field->setPlaceholder(LocalizedStrings::searchPlaceholder());
  m_field->setUsePopoverForSuggestions(false);
  m_field->onClear = [this] { emit searchChanged(); };
  m_field->onMoveDown = [this] {
    // With the smart filters on, the down key is not passed to the list here. The setting is read
    // at each press, so a change applies to a field that already exists.
    if (!Settings::enableSmartSearchFilters.get(m_defaults) && moveDown) moveDown();
  };
  m_field->onMoveUp = [this] {
    if (!Settings::enableSmartSearchFilters.get(m_defaults) && moveUp) moveUp();
  };
  m_field->onCancel = [this] { hideHeaderSearch(); };
  m_field->onInsertNewline = [this] {
    if (handleSearchReturn) handleSearchReturn();
  };
  // Tokens alone can switch the mode (see isSearchMode()), so the page is brought up to date
  // before listeners hear of the change. Query text does not count for the mode, which is why the
  // next connection only emits.
  connect(m_field, &TokenizedSearchField::tokensChanged, this, [this] {
    updateMode();
    emit searchChanged();
  });
  connect(m_field, &TokenizedSearchField::queryTextChanged, this, [this] { emit searchChanged(); });
  static_cast<QHBoxLayout*>(m_searchPage->layout())->insertWidget(0, m_field, 1);
  // Must come after m_field is assigned, since configureField() returns at once while it is null.
  configureField();
  return m_field;
}

// Reading the tokens does not create the field. Before it exists, a static empty list stands in,
// so the returned reference stays valid.
const QList<SearchToken>& HeaderBar::searchTokens() const {
  static const QList<SearchToken> none;
  return m_field ? m_field->tokens() : none;
}

const QString& HeaderBar::searchText() const {
  static const QString none;
  return m_field ? m_field->queryText() : none;
}

// m_searchFocused is the requested state, not Qt's own keyboard focus. A token left in the field
// keeps the search page up even when the flag is false; query text alone does not.
bool HeaderBar::isSearchMode() const { return m_searchFocused || !searchTokens().isEmpty(); }

void HeaderBar::setListContentWidth(double width) {
  if (width == m_width) return;
  m_width = width;
  // The tabs' sizes follow the list's width (icons only, then compact, in narrow lists).
  if (m_tabSelector) m_tabSelector->setVariant(TabSelectorView::Variant::forListWidth(width));
  syncButtons();
}

// The mode is updated first, because the field has to exist and its page has to be the current one
// before it can take the focus. An unchanged value does nothing at all, not even a new focus
// request.
void HeaderBar::setSearchFocused(bool focused) {
  if (focused == m_searchFocused) return;
  m_searchFocused = focused;
  updateMode();
  if (focused) searchField()->requestFocus();
}

void HeaderBar::suggestionNavDown() {
  if (m_field) m_field->externalNavDown();
}

void HeaderBar::suggestionNavUp() {
  if (m_field) m_field->externalNavUp();
}

void HeaderBar::showHeaderSearch() {
  setSearchFocused(true);
  // The caret goes after the query.
  searchField()->requestFocus();
}

// The tokens are cleared before the flag: one left over would keep isSearchMode() true and the
// search page in front. The field's cancel and the hide button both end here.
void HeaderBar::hideHeaderSearch() {
  if (m_field) {
    m_field->setQueryText(QString());
    m_field->setTokens({});
  }
  if (clearSelection) clearSelection();
  setSearchFocused(false);
}

// Both new values are worked out before the first is written, since a write can set off rebuild()
// at once and the second value must not depend on the half-changed pair. The icon and tooltip
// follow through valueChanged.
void HeaderBar::cycleListStyle() {
  const auto next = HeaderLayout::cycledListStyle(Settings::useMinimalListStyle.get(m_defaults),
                                                  Settings::useCardBasedLayout.get(m_defaults));
  Settings::useCardBasedLayout.set(next.useCardBasedLayout, m_defaults);
  Settings::useMinimalListStyle.set(next.useMinimalListStyle, m_defaults);
}

void HeaderBar::toggleWindowPin() {
  WindowPin::toggle(m_defaults);
  WindowGlue::updateWindowLevel(m_defaults);
  // Once more when the window manager has taken the first change.
  Dispatch::mainAsyncAfter(50, this, [this] { WindowGlue::updateWindowLevel(m_defaults); });
}

void HeaderBar::toggleDockedWindowAutoHide() {
  Settings::dockedWindowAutoHide.set(!Settings::dockedWindowAutoHide.get(m_defaults), m_defaults);
  // Posted after the write, so an observer that reads the setting gets the new value.
  NotificationCenter::defaultCenter().post(QStringLiteral("dockedWindowAutoHideChanged"));
}

// The flag changes before the host does. If closing the popover reports presentedChanged(false),
// the handler made in rebuild() then finds the flag already cleared and does nothing.
void HeaderBar::setOverflowShowing(bool showing) {
  if (showing == m_overflowShowing) return;
  m_overflowShowing = showing;
  m_overflowHost->setPresented(showing);
  syncButtons();
}

// Lists the buttons from left to right for paintEvent(). isHidden() asks whether the button itself
// was hidden, so the answer is the same while the bar or its window is not on screen.
QList<QToolButton*> HeaderBar::visibleButtons() const {
  QList<QToolButton*> result;
  if (!m_magnifier->isHidden()) result.append(m_magnifier);
  for (int i = 0; i < m_itemsRow->count(); ++i)
    if (auto* button = qobject_cast<QToolButton*>(m_itemsRow->itemAt(i)->widget()))
      if (!button->isHidden()) result.append(button);
  return result;
}

// Shows the page that fits the state and emits searchModeChanged() only when the mode really
// differs from the last one. It can therefore be called after any change, as rebuild() does each
// time.
void HeaderBar::updateMode() {
  const bool search = isSearchMode();
  if (search) searchField();
  m_stack->setCurrentWidget(search ? m_searchPage : m_buttonPage);
  if (search != m_lastSearchMode) {
    // Stored before the signal goes out, so a listener that leads back here does not cause a
    // second one.
    m_lastSearchMode = search;
    if (!search && m_overflowShowing) setOverflowShowing(false);
    emit searchModeChanged(search);
  }
}

// Settings that change before the field exists are not lost: searchField() calls this right after
// making it, and it reads the current values.
void HeaderBar::configureField() {
  if (!m_field) return;
  const QString dock = Settings::copyHistoryDockPosition.getUnchecked(m_defaults);
  m_field->setFilterDropdownArrowEdge(HeaderLayout::popoverArrowEdge(dock));
  m_field->setEnableSmartFilters(Settings::enableSmartSearchFilters.get(m_defaults));
  if (m_suggestions.categories)
    m_field->setAvailableCategories(m_suggestions.categories->visibleCategories());
  // Read when the search first needs them: finding them walks the whole history.
  if (m_suggestions.sourceApps && m_suggestions.sourceDevices)
    m_field->setAvailableSources(m_suggestions.sourceApps, m_suggestions.sourceDevices);
}

// Brings everything in line with the settings, the theme and the item order. The order of steps
// matters: syncButtons() may close the overflow popover and so needs m_overflowHost to exist,
// which the first run ensures just above that call.
void HeaderBar::rebuild() {
  const QString dock = Settings::copyHistoryDockPosition.getUnchecked(m_defaults);
  m_dragHandle->setVisible(DockPosition(dock) == DockPosition::floating);
  m_dragHandle->lower();
  const PopoverPlacement::ArrowEdge edge = HeaderLayout::popoverArrowEdge(dock);
  configureField();
  // The overflow popover's arrow edge follows the dock position; an open popover is drawn
  // again from the new state.
  if (!m_overflowHost || edge != m_overflowEdge) {
    // Remembered before the host is replaced, so that an open popover opens again on the new one.
    const bool presented = m_overflowHost && m_overflowHost->isPresented();
    // A row of the old popover may be running its click handler (its choice of position got
    // here through the setting): the old host and its popover go once that is over.
    if (PopoverHost* old = m_overflowHost) {
      // The old host lives on until the event loop gets to it. Cut off from the bar, it can no
      // longer clear m_overflowShowing, which by then speaks for the new host.
      old->disconnect(this);
      old->deleteLater();
    }
    m_overflowEdge = edge;
    m_overflowHost = new PopoverHost(
        m_overflow, edge,
        [this]() -> QWidget* {
          // Width and expanded state are read when the content is made, not when the host is. The
          // expanded state is kept in the bar because each popover is a new object; a popover
          // drawn again would otherwise forget it.
          return new HeaderOverflowPopover(
              m_defaults, m_themeManager, m_width, m_windowPositionExpanded,
              [this] { setOverflowShowing(false); },
              [this](bool expanded) { m_windowPositionExpanded = expanded; });
        },
        m_themeManager, Popover::Flavour::menu);
    m_overflowHost->setParent(this);
    connect(m_overflowHost, &PopoverHost::presentedChanged, this, [this](bool shown) {
      // Catches a popover that closed without setOverflowShowing(), so that the flag and the
      // filled icon do not stay on.
      if (!shown && m_overflowShowing) {
        m_overflowShowing = false;
        syncButtons();
      }
    });
    if (presented) m_overflowHost->setPresented(true);
  } else if (m_overflowHost->isPresented()) {
    m_overflowHost->setPresented(true);
  }
  syncButtons();
  updateMode();
}

// Derives icons, tooltips and the item row afresh from the settings, the width and
// m_overflowShowing, so it may be called after any of them changes. It is also the only place that
// fills m_itemsRow.
void HeaderBar::syncButtons() {
  const ThemeColors colours = coloursOf(m_themeManager);
  const qreal dpr = devicePixelRatioF();
  const HeaderLayout::ButtonRow row =
      HeaderLayout::buttonRow(HeaderItems::loadOrder(m_defaults), m_width,
                              Settings::showHeaderListStyleToggle.get(m_defaults),
                              Settings::showOverflowMenuInHeader.get(m_defaults),
                              Settings::unifiedPinButton.get(m_defaults));
  m_buttonRow->setSpacing(row.outerSpacing);
  m_itemsRow->setSpacing(row.itemSpacing);

  m_hideSearch->setIcon(symbol("chevron.down", 14, colours.secondaryText, dpr));
  m_hideSearch->setIconSize(QSize(14, 14));
  m_magnifier->setIcon(symbol("magnifyingglass", 14, colours.secondaryText, dpr));
  m_magnifier->setIconSize(QSize(14, 14));

  const HeaderLayout::ListStyle style = HeaderLayout::listStyle(
      Settings::useMinimalListStyle.get(m_defaults), Settings::useCardBasedLayout.get(m_defaults));
  m_listStyle->setIcon(symbol(HeaderLayout::listStyleSymbol(style), row.smallIconSize,
                              colours.secondaryText, dpr,
                              HeaderLayout::listStyleSymbolRotation(style)));
  m_listStyle->setIconSize(QSize(row.smallIconSize, row.smallIconSize));
  FastTooltip::set(m_listStyle, HeaderLayout::listStyleToolTip(style));
  // The accessible name stays "List style"; the description tells a screen reader which style is
  // on.
  m_listStyle->setAccessibleDescription(HeaderLayout::listStyleToolTip(style));

  m_overflow->setIcon(symbol(m_overflowShowing ? "ellipsis.circle.fill" : "ellipsis.circle", 14,
                             m_overflowShowing ? colours.accent : colours.secondaryText, dpr));
  m_overflow->setIconSize(QSize(14, 14));

  const bool pinned = Settings::dockedWindowAlwaysOnTop.get(m_defaults);
  m_pin->setIcon(symbol(pinned ? "pin.fill" : "pin", row.smallIconSize,
                        pinned ? colours.accent : colours.secondaryText, dpr));
  m_pin->setIconSize(QSize(row.smallIconSize, row.smallIconSize));
  m_pin->setCheckable(true);
  // A click on a checkable button flips its checked state by itself, so the state is set again
  // from the stored setting.
  m_pin->setChecked(pinned);
  FastTooltip::set(m_pin, pinned ? LocalizedStrings::pinnedWindow()
                                 : LocalizedStrings::unpinnedWindow());

  // The closed lock in the accent colour stands for auto-hide being off; with auto-hide on, the
  // lock is open and muted.
  const bool autoHide = Settings::dockedWindowAutoHide.get(m_defaults);
  m_lock->setIcon(symbol(autoHide ? "lock.open" : "lock.fill", 14,
                         autoHide ? colours.secondaryText : colours.accent, dpr));
  m_lock->setIconSize(QSize(14, 14));
  FastTooltip::set(m_lock, autoHide ? tr("Auto-hide enabled") : tr("Auto-hide disabled"));

  m_settings->setIcon(symbol("gear", 14, colours.iconColor("settings-gear",
                                                           m_themeManager
                                                               ? m_themeManager->currentTheme()
                                                               : AppTheme::system),
                             dpr));
  m_settings->setIconSize(QSize(14, 14));

  // The row: list-style toggle and "More options" in stored order, then pin, lock, gear. When
  // the width crosses 290 the items that come or go spring in and out, scaled and faded.
  const bool narrow = m_width < 290;
  // The first run has no earlier state and so does not animate. A width of 290 still counts as
  // wide: going from 300 to 280 springs, from 280 to 200 does not.
  const bool spring = m_wasNarrow.has_value() && *m_wasNarrow != narrow && isVisible();
  m_wasNarrow = narrow;
  const Motion::Curve motion = Motion::Curve::spring(0.25, 0.8);
  // Taken before the row is emptied and buttons are hidden, to tell afterwards which ones are new
  // and which ones leave.
  QList<QToolButton*> shownBefore;
  for (QToolButton* button : {m_listStyle, m_overflow, m_lock})
    if (!button->isHidden()) shownBefore.append(button);
  while (m_itemsRow->count() > 0) delete m_itemsRow->takeAt(0);
  // Emptying the row deleted only its layout items; the buttons remain children of the page and
  // are placed again below.
  QList<QToolButton*> shown;
  for (HeaderItemId item : row.orderedItems)
    shown.append(item == HeaderItemId::listStyleToggle ? m_listStyle : m_overflow);
  if (row.showAutoHideLock) shown.append(m_lock);
  for (QToolButton* button : {m_listStyle, m_overflow, m_lock}) {
    if (shown.contains(button)) continue;
    // Started while the button is still shown; hide() follows at once, whether or not there is an
    // animation.
    if (spring && shownBefore.contains(button)) Motion::leave(button, motion, 0.8);
    button->hide();
  }
  for (QToolButton* button : shown) {
    // The pin has to stand directly before the lock; without a lock it is added after the loop, so
    // it enters the row exactly once. With "More options" stored first, the row is overflow, list
    // style, pin, lock, gear, or the same without the lock.
    if (button == m_lock) m_itemsRow->addWidget(m_pin);
    m_itemsRow->addWidget(button);
    button->show();
    if (spring && !shownBefore.contains(button)) Motion::revealWidth(button, motion);
  }
  if (!row.showAutoHideLock) m_itemsRow->addWidget(m_pin);
  m_itemsRow->addWidget(m_settings);
  // An open popover must not outlast the button it is anchored to, which a change of width or
  // settings can take away. The flag is cleared first here too, so that the host's signal does not
  // start syncButtons() again.
  if (m_overflow->isHidden() && m_overflowShowing) {
    m_overflowShowing = false;
    m_overflowHost->setPresented(false);
  }
}
