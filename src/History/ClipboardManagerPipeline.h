// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

#include "History/ClipboardManager.h"
#include "Search/HistorySearchIndex.h"
#include "Store/StoreConnection.h"

namespace ClipboardManagerStore {
// Every row, newest first, with the fetch error (rows marked deleted included).
std::vector<StoredClipboardItem> fetchAllRows(StoreConnection& context, QString* error);
}  // namespace ClipboardManagerStore


