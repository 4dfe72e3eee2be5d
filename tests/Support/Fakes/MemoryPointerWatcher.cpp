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

bool MemoryPointerWatcher::beginWatching() {
  if (!eventsAvailable) return false;
  ++beginCount;
  return true;
}
