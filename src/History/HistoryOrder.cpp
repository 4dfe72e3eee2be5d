// SPDX-License-Identifier: GPL-3.0-or-later
#include "History/HistoryOrder.h"

#include <algorithm>
#include <vector>

#include "Base/Settings.h"

bool HistoryOrder::pinnedItemsToTop() { return Settings::pinnedItemsToTop.get(); }

void HistoryOrder::sort(ClipboardItemList& items) {
  // Sort keys are worked out once per item: comparing dates directly converts time zones on
  // every comparison.
  struct Key {
    bool pinned;
    qint64 time;
    int index;
  };
  const bool pinnedFirst = pinnedItemsToTop();
  std::vector<Key> keys;
  keys.reserve(size_t(items.size()));
  for (int i = 0; i < items.size(); ++i)
    keys.push_back({pinnedFirst && items.at(i)->isPinned(),
                    items.at(i)->date().toMSecsSinceEpoch(), i});
  const auto before = [](const Key& a, const Key& b) {
    if (a.pinned != b.pinned) return a.pinned;
    return a.time > b.time;
  };
  // (A history in order already, as the load hands it over, stays as it is: no copy.)
  if (std::is_sorted(keys.begin(), keys.end(), before)) return;
  std::stable_sort(keys.begin(), keys.end(), before);
  ClipboardItemList sorted;
  sorted.reserve(items.size());
  for (const Key& key : keys) sorted.append(items.at(key.index));
  items = std::move(sorted);
}
