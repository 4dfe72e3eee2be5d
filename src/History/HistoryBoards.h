// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QSet>
#include <QUuid>

#include "Items/ClipboardBoard.h"

// The history's boards as the parts that take items out of the history use them. Each change is
// published, stored, and shows the active board's items again. HistoryCategories is the one at
// work; a part built on its own gets a stand-in. Main thread.
class HistoryBoards {
 public:
  virtual ~HistoryBoards() = default;

  virtual const QList<ClipboardBoard>& clipboardBoards() const = 0;
  // Takes these items off every board.
  virtual void removeItemsFromAllBoards(const QSet<QUuid>& ids) = 0;
  // Makes these the boards again (the boards as they were, with items back that had left them).
  virtual void restoreClipboardBoards(const QList<ClipboardBoard>& boards) = 0;
};
