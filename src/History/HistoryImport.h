// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QSet>
#include <QUuid>
#include <memory>
#include <vector>

#include "Items/ClipboardItem.h"

class HistoryItemList;
class StoreConnection;

// History items built from stored rows, in the history's order, with their identifiers and
// dates.
struct StoredHistoryItems {
  QList<ClipboardItemPtr> items;
  QSet<QUuid> ids;
  std::vector<qint64> times;  // the items' dates (milliseconds since 1970)
};

// Rows an import wrote into the store, taken into the history without reading the store again.
namespace HistoryImport {
// The history items of the stored rows of `ids`, built as a load builds them (long texts and
// large bytes left in the store), ready for adopt (their reads of what stays in the store need
// its reader installed: ClipboardManager::installStoredContentReader). Off the main thread,
// through `context` (any thread; a context of the calling thread). Rows deleted or missing are
// left out.
std::shared_ptr<StoredHistoryItems> buildStoredItems(const QList<QUuid>& ids,
                                                     StoreConnection& context);
// Takes them into the history list (main thread): each replaces the item of its identifier,
// the others join in the history's order; one publication of the list, no reload.
void adopt(HistoryItemList& history, const std::shared_ptr<StoredHistoryItems>& items);
}  // namespace HistoryImport
