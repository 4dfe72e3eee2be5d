// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "History/ClipboardItemList.h"

// The displayed list of the history (the history list through the last search) as the other
// parts of the history use it. HistorySearch is the one at work; a part built on its own gets a
// stand-in. Main thread.
class HistoryDisplay {
 public:
  virtual ~HistoryDisplay() = default;

  virtual const ClipboardItemList& displayItems() const = 0;
  // Runs the last search again over the history list.
  virtual void redisplayLastSearch() = 0;
  // The same, not while the history loads.
  virtual void refreshDisplayItems() = 0;
};
