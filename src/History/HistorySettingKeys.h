// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The keys under which the history keeps its settings (UserDefaults).
namespace HistorySettingKeys {
inline const QString maxItems = QStringLiteral("maxClipboardItems");
inline const QString appEnabled = QStringLiteral("appEnabled");
inline const QString pasteMode = QStringLiteral("pasteMode");
inline const QString useTimeLimit = QStringLiteral("useTimeLimitInsteadOfCount");
inline const QString historyTimePeriod = QStringLiteral("historyTimePeriod");
inline const QString pinnedItemsToTop = QStringLiteral("pinnedItemsToTop");
inline const QString pollingInterval = QStringLiteral("clipboardPollingInterval");
inline const QString sequentialNewestFirst = QStringLiteral("sequentialPasteNewestFirst");
inline const QString pasteStackNewestFirst = QStringLiteral("pasteStackNewestFirst");
inline const QString boards = QStringLiteral("clipboardHistoryBoards.v1");
inline const QString activeBoard = QStringLiteral("clipboardHistoryActiveBoardID.v1");
// Where an unreadable stored board list is kept before the next save overwrites it.
inline const QString unreadableBoards = QStringLiteral("clipboardHistoryBoards.v1.unreadable");
}  // namespace HistorySettingKeys
