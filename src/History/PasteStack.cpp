// SPDX-License-Identifier: GPL-3.0-or-later
#include "History/PasteStack.h"

#include <algorithm>

// Keeps the collected items in one list with the latest push at the front, so newest-first takes
// from the front and oldest-first from the back, and a rearranging by move() changes what comes
// next.
void PasteStack::activate() {
  m_items.clear();
  m_active = true;
}

void PasteStack::deactivate() {
  m_active = false;
  m_items.clear();
}

void PasteStack::push(const ClipboardItemPtr& item) {
  if (item) m_items.insert(0, item);
}

ClipboardItemPtr PasteStack::next(bool newestFirst) const {
  if (m_items.isEmpty()) return nullptr;
  return newestFirst ? m_items.first() : m_items.last();
}

ClipboardItemPtr PasteStack::takeNext(bool newestFirst) {
  if (m_items.isEmpty()) return nullptr;
  return newestFirst ? m_items.takeFirst() : m_items.takeLast();
}

void PasteStack::move(const QList<int>& sources, int destination) {
  QList<int> valid;
  for (int source : sources)
    if (source >= 0 && source < m_items.size() && !valid.contains(source)) valid.append(source);
  std::sort(valid.begin(), valid.end());
  destination = std::clamp(destination, 0, int(m_items.size()));
  QList<ClipboardItemPtr> moved;
  int before = 0;
  for (int source : valid) {
    moved.append(m_items.at(source));
    if (source < destination) ++before;
  }
  // Removed from the highest position down, so that the positions still to go are not shifted.
  for (auto it = valid.crbegin(); it != valid.crend(); ++it) m_items.removeAt(*it);
  // The destination counts the moved items that stood before it, now gone. With A B C D, sources 0
  // and 2 and destination 3, two are subtracted: A and C go in at 1, giving B A C D.
  int insertAt = destination - before;
  for (const ClipboardItemPtr& item : moved) m_items.insert(insertAt++, item);
}

ClipboardItemPtr PasteStack::takeAt(int position) {
  if (position < 0 || position >= m_items.size()) return nullptr;
  return m_items.takeAt(position);
}
