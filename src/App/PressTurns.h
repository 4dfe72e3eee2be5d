// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <functional>

// The presses of one user control (a hotkey, a click on the tray icon) taken in turn: while the
// window action of a press runs and for a moment after it (the window still showing or hiding),
// a new press waits, and runs when that moment has passed. The presses of one window fold to
// the state they ask for: presses that cancel out wait as none (two more toggles leave the
// window as it is), and a press that asks for one state (an open) takes the place of every press
// waiting before it, so a burst of presses ends as soon as the window can follow it. Main
// thread.
class PressTurns : public QObject {
 public:
  // How a waiting press meets those waiting before it.
  enum class Meeting {
    // Both are toggles: together they change nothing.
    cancel,
    // Both ask for one state: one is enough.
    merge,
  };
  // Ends a press's action; `hold`: wait kHoldMs before the next press (the window action takes
  // effect meanwhile), else the next runs at once.
  using Finish = std::function<void(bool hold)>;
  using Action = std::function<void(Finish)>;

  // How long after an action the next press waits.
  static constexpr int kHoldMs = 500;

  explicit PressTurns(QObject* parent = nullptr);

  // A press of `kind` (the caller's own numbering: one open waiting takes the place of another
  // only of its kind): runs `action` now when nothing runs or waits, else when its turn comes
  // (or never, once folded away). The action calls Finish once, on every path.
  void press(int kind, Meeting meeting, Action action);

  // Whether an action runs or holds.
  bool isBusy() const { return m_busy; }

 private:
  struct Waiting {
    int kind = 0;
    Meeting meeting = Meeting::merge;
    Action action;
  };
  void start(Action action);
  void next();

  bool m_busy = false;
  // Counts the actions started: a Finish called a second time finds a later one and does
  // nothing.
  quint64 m_turn = 0;
  QList<Waiting> m_waiting;
  // The press whose action runs or holds (its action not kept).
  Waiting m_running;
};
