// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "Ui/Kit/ClickRouter.h"

class QAbstractItemView;
class UserDefaults;

// The three looks of a history list, as the settings page and the tray switch between them.
enum class ListDisplayStyle : quint8 { minimal, normal, card };

namespace ListDisplayStyles {
// minimal, normal, card.
const QList<ListDisplayStyle>& allCases();
QString rawValue(ListDisplayStyle style);
// The style whose raw value is exactly `raw` (case-sensitive).
std::optional<ListDisplayStyle> fromRawValue(const QString& raw);
}  // namespace ListDisplayStyles

// What a single click and a double click on an item do (Settings::singleClickAction,
// Settings::doubleClickAction).
enum class SingleClickAction : quint8 { select, copy, paste };
enum class DoubleClickAction : quint8 { disabled, copy, paste };

struct ListItemInteractionPolicy {
  SingleClickAction singleClickAction = SingleClickAction::copy;
  DoubleClickAction doubleClickAction = DoubleClickAction::disabled;

  // From the stored strings: an unknown single-click string counts as copy, an unknown or
  // empty double-click string as disabled.
  static ListItemInteractionPolicy fromStrings(const QString& singleClick,
                                               const QString& doubleClick);
  static ListItemInteractionPolicy read(const UserDefaults& defaults);

  // A click selects and a double click does something: both are reported, the single click
  // without waiting for the double click to fail.
  bool usesSimultaneousDoubleClick() const {
    return singleClickAction == SingleClickAction::select &&
           doubleClickAction != DoubleClickAction::disabled;
  }
  bool operator==(const ListItemInteractionPolicy&) const = default;
};

// The click gestures of the rows of one list view: turns clicks on the view's rows into the
// row's tap, select-only tap and double-click action by the policy.
//
// - Single click selects, double click off: a plain click selects; with Ctrl or Shift it taps.
// - Single click selects, double click on: the same, at once; a second click within the
//   double-click interval adds the double-click action.
// - Single click copies or pastes, double click off: every click taps, at once.
// - Single click copies or pastes, double click on: a click taps once the double-click interval
//   has passed without a second click; a double click runs only the double-click action.
//
// Ctrl stands for the Command key and Shift for Shift; Alt and Super do not matter. A click
// that became a drag, or that lands outside every row, reaches no action.
class RowGestureModifier : public QObject {
  Q_OBJECT
 public:
  using RowAction = std::function<void(const QModelIndex& index)>;
  // The tap, with the modifier keys of the click's own event (held when the button went up).
  using TapAction = std::function<void(const QModelIndex& index, Qt::KeyboardModifiers modifiers)>;
  struct Actions {
    TapAction onSingleTap;
    RowAction onSelectTap;  // may be empty: a select-only click then does nothing
    RowAction onDoubleTapAction;
  };

  RowGestureModifier(QAbstractItemView* view, ListItemInteractionPolicy policy, Actions actions,
                     int doubleClickIntervalMs = 400);

  const ListItemInteractionPolicy& policy() const { return m_policy; }
  void setPolicy(const ListItemInteractionPolicy& policy);
  void setActions(Actions actions) { m_actions = std::move(actions); }
  // With gestures off (the list scrolls) clicks reach no action.
  void setShouldBuild(bool shouldBuild) { m_shouldBuild = shouldBuild; }
  bool shouldBuild() const { return m_shouldBuild; }
  // Whether controls inside a row (the minimal row's time label) still take their own clicks.
  // While the row's click copies or pastes, or selects with the double click off, a click
  // anywhere on the row is the row's; with gestures off, or while the click selects and a
  // double click is set, the controls keep theirs.
  bool keepsControlClicks() const { return keepsControlClicks(m_policy, m_shouldBuild); }
  static bool keepsControlClicks(const ListItemInteractionPolicy& policy, bool shouldBuild) {
    return !shouldBuild || policy.usesSimultaneousDoubleClick();
  }
  // The view's click router, for title-bar buttons and drag starts.
  ClickRouter* clickRouter() const { return m_router; }

  // Which action a single click reaches: the select-only tap for a plain click while clicks
  // select, else the tap.
  static bool routesToSelectTap(const ListItemInteractionPolicy& policy,
                                Qt::KeyboardModifiers modifiers);

 private:
  ClickRouter::Settings routerSettings() const;
  void single(const QPoint& position, Qt::KeyboardModifiers modifiers);
  void doubled(const QPoint& position);

  QPointer<QAbstractItemView> m_view;
  ListItemInteractionPolicy m_policy;
  Actions m_actions;
  int m_doubleClickIntervalMs;
  bool m_shouldBuild = true;
  ClickRouter* m_router = nullptr;
};
