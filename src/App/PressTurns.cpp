// SPDX-License-Identifier: GPL-3.0-or-later
#include "App/PressTurns.h"

#include <QPointer>

#include "Base/Clock.h"

PressTurns::PressTurns(QObject* parent) : QObject(parent) {}

void PressTurns::press(int kind, Meeting meeting, Action action) {
  if (!m_busy && m_waiting.isEmpty()) {
    start(std::move(action));
    return;
  }
  if (!m_waiting.isEmpty() && m_waiting.last().kind == kind) {
    if (meeting == Meeting::cancel && m_waiting.last().meeting == Meeting::cancel) {
      m_waiting.removeLast();
      return;
    }
    if (meeting == Meeting::merge && m_waiting.last().meeting == Meeting::merge) return;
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
  start(m_waiting.takeFirst().action);
}
