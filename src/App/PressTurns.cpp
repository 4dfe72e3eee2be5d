// SPDX-License-Identifier: GPL-3.0-or-later
#include "App/PressTurns.h"

#include <QPointer>

#include "Base/Clock.h"

PressTurns::PressTurns(QObject* parent) : QObject(parent) {}

void PressTurns::press(int kind, Meeting meeting, Action action) {
  if (!m_busy && m_waiting.isEmpty()) {
    m_running = {kind, meeting, {}};
    start(std::move(action));
    return;
  }
  // The waiting presses fold to the state they ask for, however fast they come: a press that
  // asks for one state makes every press waiting before it moot (whatever they did, the window
  // ends in that state), and two toggles in a row change nothing. So no more than one such
  // press and one toggle after it ever wait.
  if (meeting == Meeting::merge) {
    if (m_waiting.size() == 1 && m_waiting.last().meeting == Meeting::merge &&
        m_waiting.last().kind == kind)
      return;
    m_waiting.clear();
  } else if (!m_waiting.isEmpty() && m_waiting.last().meeting == Meeting::cancel) {
    m_waiting.removeLast();
    return;
  } else if (m_waiting.size() == 1 && m_running.meeting == Meeting::merge &&
             m_waiting.first().kind == m_running.kind) {
    // The press waiting asks again for the state the one running leaves: the toggle after it
    // turns that state over by itself.
    m_waiting.clear();
  }
  m_waiting.append({kind, meeting, std::move(action)});
}

void PressTurns::start(Action action) {
  m_busy = true;
  const quint64 turn = ++m_turn;
  QPointer<PressTurns> self(this);
  const Finish finish = [self, turn](bool hold) {
    if (!self || self->m_turn != turn || !self->m_busy) return;
    // Once only: a second call finds the turn already ended.
    ++self->m_turn;
    if (!hold) return self->next();
    const quint64 held = self->m_turn;
    Clock::shared().callAfter(kHoldMs, self, [self, held] {
      if (self && self->m_turn == held) self->next();
    });
  };
  action(finish);
}

void PressTurns::next() {
  m_busy = false;
  if (m_waiting.isEmpty()) return;
  Waiting first = m_waiting.takeFirst();
  m_running = {first.kind, first.meeting, {}};
  start(std::move(first.action));
}
