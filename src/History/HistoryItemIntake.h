// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "History/ClipboardItemList.h"

// The way a new item joins the history as a copy does (the duplicate check, the ordering, the
// save, the limits), and the link preview a new item may start. The manager hands them to its
// add path; a part built on its own gets a stand-in. Main thread.
class HistoryItemIntake {
 public:
  virtual ~HistoryItemIntake() = default;

  virtual void addClipboardItem(const ClipboardItemPtr& item) = 0;
  // Starts the link preview of an item whose text is one link (never of a concealed one).
  virtual void fetchLinkPreviewIfNeeded(const ClipboardItemPtr& item) = 0;
};
