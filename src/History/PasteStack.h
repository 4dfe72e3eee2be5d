// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

#include "Items/ClipboardItem.h"

// The items collected for the paste stack while it is active: every new copy is pushed on top,
// and each paste keystroke takes the next one, newest or oldest first as the setting says.
class PasteStack {
 public:
  bool isActive() const { return m_active; }
  // Starts collecting with an empty stack (also when it was active already).
  void activate();
  // Stops collecting and drops what was collected.
  void deactivate();

  const QList<ClipboardItemPtr>& items() const { return m_items; }
  bool isEmpty() const { return m_items.isEmpty(); }
  qsizetype size() const { return m_items.size(); }

  // Puts `item` on top (the front of items()); a null item is ignored.
  void push(const ClipboardItemPtr& item);
  // The item the next paste takes; null when the stack is empty.
  ClipboardItemPtr next(bool newestFirst) const;
  // Removes and returns the item the next paste takes; null when the stack is empty.
  ClipboardItemPtr takeNext(bool newestFirst);
  // A list view's move of the items at `sources` to `destination` (a position counted before
  // the move); positions out of range or given twice are passed over.
  void move(const QList<int>& sources, int destination);
  // Removes and returns the item at `position`; null when there is none.
  ClipboardItemPtr takeAt(int position);

 private:
  QList<ClipboardItemPtr> m_items;
  bool m_active = false;
};
