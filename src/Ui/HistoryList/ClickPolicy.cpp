// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/ClickPolicy.h"

#include <QAbstractItemView>

#include "Base/Settings.h"
#include "Base/UserDefaults.h"

// Converts the stored names of list styles and click actions into enums, and turns clicks on a
// view's rows into the owner's callbacks. A policy is translated into router settings, the click
// router on the view's viewport decides what counts as a single or double click, and its signals
// come back here to be matched to a row and an action. The policy is therefore used twice, by the
// router for timing and by the handlers for choosing the callback, so a policy change has to reach
// both.
const QList<ListDisplayStyle>& ListDisplayStyles::allCases() {
  static const QList<ListDisplayStyle> cases{ListDisplayStyle::minimal, ListDisplayStyle::normal,
                                             ListDisplayStyle::card};
  return cases;
}

QString ListDisplayStyles::rawValue(ListDisplayStyle style) {
  switch (style) {
    case ListDisplayStyle::minimal: return QStringLiteral("minimal");
    case ListDisplayStyle::normal: return QStringLiteral("normal");
    case ListDisplayStyle::card: return QStringLiteral("card");
  }
  return {};
}

// Searches by way of rawValue, so both directions share one set of names and a new style needs
// adding only there and in allCases. "card" gives the card style, while "Card" matches nothing and
// gives nullopt.
std::optional<ListDisplayStyle> ListDisplayStyles::fromRawValue(const QString& raw) {
  for (ListDisplayStyle style : allCases())
    if (rawValue(style) == raw) return style;
  return std::nullopt;
}

ListItemInteractionPolicy ListItemInteractionPolicy::fromStrings(const QString& singleClick,
                                                                 const QString& doubleClick) {
  // Starts from the struct's defaults, copy and disabled, which is why "copy" for the single click
  // and "disabled" for the double click need no branch. fromStrings("paste", "x") yields paste and
  // disabled.
  ListItemInteractionPolicy policy;
  if (singleClick == QLatin1String("select"))
    policy.singleClickAction = SingleClickAction::select;
  else if (singleClick == QLatin1String("paste"))
    policy.singleClickAction = SingleClickAction::paste;
  if (doubleClick == QLatin1String("copy"))
    policy.doubleClickAction = DoubleClickAction::copy;
  else if (doubleClick == QLatin1String("paste"))
    policy.doubleClickAction = DoubleClickAction::paste;
  return policy;
}

ListItemInteractionPolicy ListItemInteractionPolicy::read(const UserDefaults& defaults) {
  return fromStrings(Settings::singleClickAction.get(defaults),
                     Settings::doubleClickAction.get(defaults));
}

RowGestureModifier::RowGestureModifier(QAbstractItemView* view, ListItemInteractionPolicy policy,
                                       Actions actions, int doubleClickIntervalMs)
    : QObject(view),
      m_view(view),
      m_policy(policy),
      m_actions(std::move(actions)),
      m_doubleClickIntervalMs(doubleClickIntervalMs) {
  // Listens on the viewport because indexAt expects viewport coordinates. routerSettings() reads
  // m_policy and the interval, so both must be set before this line.
  m_router = new ClickRouter(view->viewport(), routerSettings(), this);
  connect(m_router, &ClickRouter::singleClicked, this, &RowGestureModifier::single);
  connect(m_router, &ClickRouter::doubleClicked, this,
          [this](const QPoint& position, Qt::KeyboardModifiers) { doubled(position); });
}

void RowGestureModifier::setPolicy(const ListItemInteractionPolicy& policy) {
  m_policy = policy;
  // The router holds settings derived from the old policy; without this it would go on timing
  // clicks by them.
  m_router->setSettings(routerSettings());
}

ClickRouter::Settings RowGestureModifier::routerSettings() const {
  ClickRouter::Settings settings;
  settings.doubleClickEnabled = m_policy.doubleClickAction != DoubleClickAction::disabled;
  settings.doubleClickIntervalMs = m_doubleClickIntervalMs;
  // Only select together with an active double click lets the single click through at once. Select
  // with paste gives false here, copy with paste gives true, so a double click does not also copy.
  settings.singleWaitsForDouble = !m_policy.usesSimultaneousDoubleClick();
  return settings;
}

bool RowGestureModifier::routesToSelectTap(const ListItemInteractionPolicy& policy,
                                           Qt::KeyboardModifiers modifiers) {
  return policy.singleClickAction == SingleClickAction::select &&
         !(modifiers & (Qt::ControlModifier | Qt::ShiftModifier));
}

void RowGestureModifier::single(const QPoint& position, Qt::KeyboardModifiers modifiers) {
  // The checks run when the click is delivered, which can be a double-click interval after the
  // press; gestures may have been turned off or the view destroyed by then. The row is also looked
  // up at that moment.
  if (!m_shouldBuild || !m_view) return;
  const QModelIndex index = m_view->indexAt(position);
  if (!index.isValid()) return;
  if (routesToSelectTap(m_policy, modifiers)) {
    // An empty onSelectTap ends the click here; it does not fall back to onSingleTap.
    if (m_actions.onSelectTap) m_actions.onSelectTap(index);
  } else if (m_actions.onSingleTap) {
    m_actions.onSingleTap(index, modifiers);
  }
}

void RowGestureModifier::doubled(const QPoint& position) {
  if (!m_shouldBuild || !m_view || m_policy.doubleClickAction == DoubleClickAction::disabled)
    return;
  const QModelIndex index = m_view->indexAt(position);
  if (index.isValid() && m_actions.onDoubleTapAction) m_actions.onDoubleTapAction(index);
}
