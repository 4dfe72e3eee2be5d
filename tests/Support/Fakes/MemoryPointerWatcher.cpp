// SPDX-License-Identifier: GPL-3.0-or-later
#include "Support/Fakes/MemoryPointerWatcher.h"

void MemoryPointerWatcher::moveTo(const QPointF& position) {
  m_position = position;
  if (isWatching()) emit moved(position);
}

void MemoryPointerWatcher::press(Button button, bool inOwnWindow) {
  if (isWatching() && !inOwnWindow) emit pressed(button, m_position);
}

void MemoryPointerWatcher::pressAt(const QPointF& position, Button button, bool inOwnWindow) {
  moveTo(position);
  press(button, inOwnWindow);
}

void MemoryPointerWatcher::release(Button button) {
  if (isWatching()) emit released(button, m_position);
}

void MemoryPointerWatcher::dragTo(const QPointF& position, int motions) {
  moveTo(position);
  if (isWatching()) emit leftDragged(motions);
}

bool MemoryPointerWatcher::beginWatching() {
  if (!eventsAvailable) return false;
  ++beginCount;
  return true;
}
