// SPDX-License-Identifier: GPL-3.0-or-later
// Rows an import wrote into the store, taken into the history without reading the store again:
// the items are built on the import's worker as the load builds them, and the history list is
// published once with them in place.

#include "History/HistoryImport.h"

#include <QHash>

#include "Diagnostics/DebugLog.h"
#include "History/HistoryItemList.h"
#include "History/HistoryLoader.h"
#include "History/HistoryOrder.h"
#include "Store/ClipboardItemRowMapping.h"
#include "Store/StoreConnection.h"
#include "Store/StoredValueCoding.h"

namespace Log = DebugLog;

std::shared_ptr<StoredHistoryItems> HistoryImport::buildStoredItems(const QList<QUuid>& ids,
                                                                    StoreConnection& context) {
  auto built = std::make_shared<StoredHistoryItems>();
  built->items.reserve(ids.size());
  // Each row holds its own copy of its application's icon; the items share one per icon.
  QHash<QString, QList<QByteArray>> iconsByApp;
  const auto shareIcon = [&](StoredClipboardItem& row) {
    if (!row.sourceAppIconData || !row.sourceApp) return;
    QList<QByteArray>& icons = iconsByApp[*row.sourceApp];
    for (const QByteArray& seen : icons)
      if (seen.constData() == row.sourceAppIconData->constData() || seen == *row.sourceAppIconData) {
        row.sourceAppIconData = seen;
        return;
      }
    if (icons.size() < 4) icons.append(*row.sourceAppIconData);
  };
  // A few hundred rows at a time: never all of them, with every text whole, at once.
  constexpr qsizetype kTurn = 900;
  for (qsizetype start = 0; start < ids.size(); start += kTurn) {
    QVariantList arguments;
    QString marks;
    for (qsizetype i = start; i < std::min(ids.size(), start + kTurn); ++i) {
      if (!arguments.isEmpty()) marks += QLatin1Char(',');
      marks += QLatin1Char('?');
      arguments.append(StoredValueCoding::fromUuid(ids.at(i)));
    }
    // By the identifiers alone: with a condition on the deletion mark beside them, SQLite
    // chose that mark's index and walked every row of the table for each turn (an import of
    // 100,000 items spent 12 s here). Rows marked deleted are left out below.
    const StoreQuery request =
        StoreQuery::where(QStringLiteral("id IN (") + marks + QLatin1Char(')'), arguments);
    QString error;
    context.runAndWait([&] {
      context.fetchClipboardItemRowsInTurns(
          request, size_t(kTurn),
          [&](std::vector<StoredClipboardItem>& rows) {
            std::erase_if(rows, [](const StoredClipboardItem& row) { return row.isLocallyDeleted; });
            for (StoredClipboardItem& row : rows) shareIcon(row);
            std::vector<ClipboardItemPtr> items =
                ClipboardItemRowMapping::toClipboardItems(rows, &context);
            rows.clear();
            // As the start-up load does: the texts' code tests and folded forms follow later
            // (the warm-up, or the first search that needs them).
            HistoryLoader::keepLongTextsInStoreForLater(items);
            for (ClipboardItemPtr& item : items) built->items.append(std::move(item));
            return true;
          },
          &error);
    });
    if (!error.isEmpty())
      Log::system(QStringLiteral("❌ [IMPORT] Imported rows could not be read back: ") + error);
  }
  HistoryOrder::sort(built->items);
  built->ids.reserve(built->items.size());
  built->times.reserve(size_t(built->items.size()));
  for (const ClipboardItemPtr& item : built->items) {
    built->ids.insert(item->id());
    built->times.push_back(item->date().toMSecsSinceEpoch());
  }
  return built;
}

void HistoryImport::adopt(HistoryItemList& history,
                          const std::shared_ptr<StoredHistoryItems>& built) {
  if (!built || built->items.isEmpty()) return;
  // Both lists are in the history's order: one pass merges them (the arriving item first
  // among equals, as the newest copy).
  const bool pinnedFirst = HistoryOrder::pinnedItemsToTop();
  const ClipboardItemList& arriving = built->items;
  const auto comesFirst = [&](const ClipboardItem& held, qsizetype next) {
    const bool heldPinned = pinnedFirst && held.isPinned();
    const bool nextPinned = pinnedFirst && arriving.at(next)->isPinned();
    if (heldPinned != nextPinned) return heldPinned;
    return held.date().toMSecsSinceEpoch() > built->times[size_t(next)];
  };
  ClipboardItemList merged;
  const ClipboardItemList& held = history.clipboardItems();
  merged.reserve(held.size() + arriving.size());
  qsizetype next = 0;
  for (const ClipboardItemPtr& item : held) {
    if (built->ids.contains(item->id())) continue;  // replaced by the stored one
    while (next < arriving.size() && !comesFirst(*item, next)) merged.append(arriving.at(next++));
    merged.append(item);
  }
  while (next < arriving.size()) merged.append(arriving.at(next++));
  Log::system(QStringLiteral("📥 [IMPORT] %1 stored items taken into the history")
                  .arg(built->items.size()));
  history.setClipboardItems(merged, QStringLiteral("import"));
}
