// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Root/HeaderOverflowPopover.h"

#include <QTimer>

#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "Base/LocalizedStrings.h"
#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Items/AppNotifications.h"
#include "Items/DockPosition.h"
#include "Ui/Kit/ColorMath.h"
#include "Ui/Kit/Motion.h"
#include "Ui/Kit/OverflowMenuRow.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Root/ChromeItemOrder.h"

namespace {

// Without a theme manager the light default palette is used, so a popover built with a null
// manager still gets its colours.
ThemeColors coloursOf(const ThemeManager* themeManager) {
  return themeManager ? themeManager->colors() : ThemeColors::defaultPalette(ColorScheme::light);
}

struct PositionOption {
  DockPosition position;
  const char* label;
  const char* icon;
};

// The order here is the order of the submenu's rows. The labels are only marked for translation
// under the class's context; the constructor's `tr(option.label)` does the lookup, so that context
// must stay the class name.
const PositionOption kPositions[] = {
    {DockPosition::floating, QT_TRANSLATE_NOOP("HeaderOverflowPopover", "Floating Window"),
     "macwindow.badge.plus"},
    {DockPosition::left, QT_TRANSLATE_NOOP("HeaderOverflowPopover", "Left Edge"), "sidebar.left"},
    {DockPosition::right, QT_TRANSLATE_NOOP("HeaderOverflowPopover", "Right Edge"),
     "sidebar.right"},
    {DockPosition::top, QT_TRANSLATE_NOOP("HeaderOverflowPopover", "Top Edge"),
     "rectangle.topthird.inset.filled"},
    {DockPosition::bottom, QT_TRANSLATE_NOOP("HeaderOverflowPopover", "Bottom Edge"),
     "rectangle.bottomthird.inset.filled"},
};

// The subtitle of the window-position row and the checkmark in its submenu both start from this
// one string, so they describe the same stored value.
QString storedDock(const UserDefaults& defaults) {
  return Settings::copyHistoryDockPosition.getUnchecked(defaults);
}

}  // namespace

// The limits are inclusive and must stay equal to those in the constructor, which tests them again
// when it adds the items. With the list-style toggle in the order and switched on, 260 gives true;
// at 261 the toggle fits, and the result is false as long as the width is above 0 and 200.
bool HeaderOverflowPopover::hasHiddenItems(const UserDefaults& defaults, double width) {
  for (HeaderItemId item : HeaderItems::loadOrder(defaults)) {
    if (item == HeaderItemId::listStyleToggle &&
        Settings::showHeaderListStyleToggle.get(defaults) && width <= 260)
      return true;
    if (item == HeaderItemId::overflowMenu && Settings::showOverflowMenuInHeader.get(defaults) &&
        width <= 0)
      return true;
  }
  // The lock has no entry in the header order, so it is tested apart from the loop. With the
  // unified pin button on, it never counts as hidden.
  return !Settings::unifiedPinButton.get(defaults) && width <= 200;
}

QString HeaderOverflowPopover::windowPositionLabel(const QString& stored) {
  // Floating and every value without a case of its own share the default, so the subtitle is never
  // empty.
  switch (DockPosition(stored).value()) {
    case DockPosition::left:
      return tr("Left Edge");
    case DockPosition::right:
      return tr("Right Edge");
    case DockPosition::top:
      return tr("Top Edge");
    case DockPosition::bottom:
      return tr("Bottom Edge");
    default:
      return tr("Floating Window");
  }
}

// Settings are read once, while the rows are built; the rows do not follow later changes. The
// layout has to be installed before the first `addDivider`, which fetches it back through
// `layout()`.
HeaderOverflowPopover::HeaderOverflowPopover(UserDefaults& defaults, ThemeManager* themeManager,
                                             double width, bool windowPositionExpanded,
                                             std::function<void()> close,
                                             std::function<void(bool)> setWindowPositionExpanded,
                                             QWidget* parent)
    : QWidget(parent), m_defaults(defaults), m_themeManager(themeManager), m_close(close) {
  setAccessibleName(tr("More options"));
  const ThemeColors colours = coloursOf(themeManager);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 8, 6, 8);
  layout->setSpacing(2);

  // View modes.
  const QString mode = Settings::activeViewMode.get(defaults);
  struct Mode {
    const char* raw;
    const char* icon;
    const char* title;
    // A pointer to the function that returns the notification's name; it is called only when the
    // row is clicked.
    const QString& (*notification)();
  };
  const Mode modes[] = {
      {"list", "list.bullet.rectangle", "statusbar.menu.listview", &AppNotifications::switchToListView},
      {"studio", "sidebar.leading", "statusbar.menu.studioview",
       &AppNotifications::switchToStudioView},
      {"collections", "square.grid.3x3", "statusbar.menu.collectionview",
       &AppNotifications::switchToCollectionsView},
  };
  for (const Mode& m : modes) {
    // A stored mode that matches none of the three leaves all of these rows without accent and
    // checkmark.
    const bool current = mode == QLatin1String(m.raw);
    OverflowMenuRow::Entry entry;
    entry.icon = m.icon;
    if (current) entry.iconColor = colours.accent;
    entry.title = LocalizedStrings::localized(m.title);
    entry.showCheckmark = current;
    const auto notification = m.notification;
    // The row writes no setting: it closes the popover and posts the mode's notification. Here and
    // in the rows below, handlers go on after `m_close`, using their captures or `m_defaults`, so
    // the close callback must not destroy this widget before the handler returns.
    layout->addWidget(new OverflowMenuRow(entry, themeManager, [this, notification] {
      if (m_close) m_close();
      NotificationCenter::defaultCenter().post(notification());
    }, this));
  }

  if (hasHiddenItems(defaults, width)) addDivider(8, 2);
  for (HeaderItemId item : HeaderItems::loadOrder(defaults)) {
    // The null check keeps the picker single even if the stored order names the toggle twice. The
    // assignment inside the call is also what `showsListStylePicker` reports.
    if (item == HeaderItemId::listStyleToggle && !m_listStylePicker &&
        Settings::showHeaderListStyleToggle.get(defaults) && width <= 260)
      layout->addWidget(m_listStylePicker = makeListStylePicker());
  }
  // Added in every case, so `dividerCount()` is 1 when nothing is hidden and 2 otherwise.
  addDivider(0, 4);

  // Window position.
  OverflowMenuRow::Entry submenu;
  submenu.icon = "macwindow";
  submenu.title = LocalizedStrings::localized("statusbar.menu.windowposition");
  submenu.subtitle = windowPositionLabel(storedDock(defaults));
  m_windowPosition = new OverflowSubmenuRow(submenu, themeManager, windowPositionExpanded, this);
  layout->addWidget(m_windowPosition);
  m_positions = new QWidget(this);
  auto* positions = new QVBoxLayout(m_positions);
  positions->setContentsMargins(16, 0, 0, 0);
  positions->setSpacing(2);
  for (const PositionOption& option : kPositions) {
    const bool current = option.position.matchesStoredValue(storedDock(defaults));
    OverflowMenuRow::Entry entry;
    entry.icon = option.icon;
    if (current) entry.iconColor = colours.accent;
    entry.title = tr(option.label);
    entry.showCheckmark = current;
    const QString raw = option.position.rawValue();
    positions->addWidget(new OverflowMenuRow(
        entry, themeManager,
        [this, raw, setWindowPositionExpanded] {
          // The new position is stored before the notification goes out, so an observer that reads
          // the setting already finds it. The submenu's remembered state is reset as well, so
          // after a choice the popover is next built with the positions folded.
          Settings::copyHistoryDockPosition.set(raw, m_defaults);
          if (setWindowPositionExpanded) setWindowPositionExpanded(false);
          if (m_close) m_close();
          NotificationCenter::defaultCenter().post(
              QStringLiteral("ChangeDockPosition"), nullptr,
              {{QStringLiteral("position"), raw},
               {QStringLiteral("source"), "headerOverflowMenu"}});
        },
        m_positions));
  }
  // The remembered state is applied directly, before the signal is connected, so a popover that
  // opens with the submenu unfolded shows it without the slide.
  m_positions->setVisible(windowPositionExpanded);
  layout->addWidget(m_positions);
  connect(m_windowPosition, &OverflowSubmenuRow::expandedChanged, this,
          [this, setWindowPositionExpanded](bool expanded) {
            // The positions slide open under the header and fade in (and back); the popover
            // follows the height.
            const Motion::Curve motion = Motion::Curve::easeInOut(0.2);
            // The container may still be hidden from the start, so it is shown before its height
            // is animated.
            if (expanded) {
              m_positions->show();
              Motion::revealHeight(m_positions, motion);
            } else {
              Motion::collapseHeight(m_positions, motion);
            }
            // Remembered as soon as the row toggles, without waiting for the motion to finish.
            if (setWindowPositionExpanded) setWindowPositionExpanded(expanded);
          });

  // Auto-hide, when the bar hides its lock.
  if (!Settings::unifiedPinButton.get(defaults) && width <= 200) {
    const bool autoHide = Settings::dockedWindowAutoHide.get(defaults);
    OverflowMenuRow::Entry entry;
    entry.icon = autoHide ? "lock.open" : "lock.fill";
    if (!autoHide) entry.iconColor = colours.accent;
    entry.title = autoHide ? tr("Auto-hide enabled") : tr("Auto-hide disabled");
    layout->addWidget(new OverflowMenuRow(entry, themeManager, [this] {
      if (m_close) m_close();
      // The setting is read again at the click, so the switch inverts what is stored then, not
      // what the label said when the row was built. It is written before the post, so observers
      // see the new value.
      Settings::dockedWindowAutoHide.set(!Settings::dockedWindowAutoHide.get(m_defaults),
                                         m_defaults);
      NotificationCenter::defaultCenter().post(QStringLiteral("dockedWindowAutoHideChanged"));
    }, this));
  }
}

void HeaderOverflowPopover::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Focus waits for the next pass of the event loop, when the show has been handled. With `this`
  // as the context, the call is dropped if the popover is destroyed first. The visibility test
  // skips the position rows while they are folded.
  QTimer::singleShot(0, this, [this] {
    for (OverflowMenuRow* row : findChildren<OverflowMenuRow*>())
      if (row->isVisible() && row->isEnabled()) {
        row->setFocus(Qt::PopupFocusReason);
        return;
      }
  });
}

// The search is recursive, so the position rows count even while folded; the submenu's own row is
// left out. At a width of 300 that gives 3 modes and 5 positions, 8 rows; at 200 with separate pin
// and lock buttons the auto-hide row makes 9.
QList<OverflowMenuRow*> HeaderOverflowPopover::rows() const {
  QList<OverflowMenuRow*> result;
  for (OverflowMenuRow* row : findChildren<OverflowMenuRow*>())
    if (!qobject_cast<OverflowSubmenuRow*>(row)) result.append(row);
  return result;
}

// The insets apply on both sides of a line one pixel high: (8, 2) takes 2 + 1 + 2 = 5 pixels of
// height, (0, 4) takes 9. The cast relies on the constructor's layout being a QVBoxLayout.
void HeaderOverflowPopover::addDivider(int horizontalInset, int verticalInset) {
  auto* holder = new QWidget(this);
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(horizontalInset, verticalInset, horizontalInset, verticalInset);
  auto* line = new QFrame(holder);
  line->setFrameShape(QFrame::HLine);
  line->setFixedHeight(1);
  QPalette palette = line->palette();
  // A plain QFrame line is drawn in the WindowText colour, so the divider's colour goes there.
  palette.setColor(QPalette::WindowText, coloursOf(m_themeManager).divider);
  line->setPalette(palette);
  layout->addWidget(line);
  static_cast<QVBoxLayout*>(this->layout())->addWidget(holder);
  ++m_dividers;
}

// Two Booleans encode three styles, and the card flag wins: with both stored as true, Card is
// highlighted and Minimal is not.
QWidget* HeaderOverflowPopover::makeListStylePicker() {
  auto* picker = new QWidget(this);
  picker->setAccessibleName(tr("List style"));
  auto* row = new QHBoxLayout(picker);
  row->setContentsMargins(10, 6, 10, 6);
  row->setSpacing(8);
  const bool cards = Settings::useCardBasedLayout.get(m_defaults);
  const bool minimal = Settings::useMinimalListStyle.get(m_defaults);
  struct Segment {
    const char* icon;
    const char* caption;
    bool selected;
    bool card;
    bool minimal;
  };
  const Segment segments[] = {
      {"list.bullet.rectangle", QT_TR_NOOP("Minimal"), !cards && minimal, false, true},
      {"list.bullet", QT_TR_NOOP("Normal"), !cards && !minimal, false, false},
      {"square.grid.2x2", QT_TR_NOOP("Card"), cards, true, false}};
  const ThemeColors colours = coloursOf(m_themeManager);
  for (const Segment& segment : segments) {
    auto* button = new QToolButton(picker);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setText(tr(segment.caption));
    button->setAccessibleName(button->text());
    button->setCheckable(true);
    button->setChecked(segment.selected);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const QColor colour = segment.selected ? colours.accent : colours.secondaryText;
    button->setIcon(SymbolIcon::pixmap(segment.icon, 16, colour, devicePixelRatioF()));
    button->setIconSize(QSize(16, 16));
    QFont font = button->font();
    font.setPixelSize(9);
    font.setWeight(QFont::Medium);
    button->setFont(font);
    // `HexArgb` keeps the opacity of the fill and border; the default `name()` would drop the
    // alpha and paint solid accent.
    button->setStyleSheet(
        segment.selected
            ? QStringLiteral("QToolButton { color: %1; background: %2; border: 1px solid %3; "
                             "border-radius: 6px; padding: 6px 0; }")
                  .arg(colour.name(), ColorMath::withOpacity(colours.accent, 0.15).name(QColor::HexArgb),
                       ColorMath::withOpacity(colours.accent, 0.5).name(QColor::HexArgb))
            : QStringLiteral("QToolButton { color: %1; background: transparent; border: none; "
                             "padding: 6px 0; }")
                  .arg(colour.name()));
    const bool card = segment.card, min = segment.minimal;
    connect(button, &QToolButton::clicked, this, [this, card, min, button] {
      // A click on a checkable button flips it, so clicking the selected segment would uncheck it;
      // this puts the check back.
      button->setChecked(true);
      // Both flags must match to skip the write. With both stored as true, a click on Card still
      // goes on and clears the minimal flag.
      if (Settings::useCardBasedLayout.get(m_defaults) == card &&
          Settings::useMinimalListStyle.get(m_defaults) == min)
        return;
      Settings::useCardBasedLayout.set(card, m_defaults);
      Settings::useMinimalListStyle.set(min, m_defaults);
    });
    row->addWidget(button);
  }
  return picker;
}

// The width is fixed, while the height comes from the layout and so follows the rows present.
QSize HeaderOverflowPopover::sizeHint() const {
  return {kWidth, QWidget::sizeHint().height()};
}
