// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSet>

class ClipboardItem;

// What a part of the history announces to the rest of it (the manager passes it on to the parts
// and views that follow it). Main thread.
class HistoryChangeNotifier {
 public:
  virtual ~HistoryChangeNotifier() = default;

  // These items left the history for good: nothing derived from them (the search index's
  // folded copies of their texts) may outlive them.
  virtual void itemsErased(const QSet<const ClipboardItem*>& gone) = 0;
  // The deletions that can be undone, or the trash, changed.
  virtual void undoStackChanged() = 0;
  // The history's state changed as a whole: the views that follow it look at it again.
  virtual void historyChanged() = 0;
  // The displayed list shows another sequence of items.
  virtual void displayChanged() = 0;
};
