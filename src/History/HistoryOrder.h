// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "History/ClipboardItemList.h"

// The order of the history list: newest first, the pinned items ahead of the others while the
// "pinnedItemsToTop" setting is on. Any thread.
namespace HistoryOrder {

// Whether pinned items lead the history ("pinnedItemsToTop").
bool pinnedItemsToTop();
// Puts `items` in the history's order, a stable sort (a list in order already is left as it is).
void sort(ClipboardItemList& items);

}  // namespace HistoryOrder
