// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include "Base/Settings.h"

// The keys under which the history keeps its settings (UserDefaults).
namespace HistorySettingKeys {
inline const QString maxItems = Settings::maxClipboardItems.key();
inline const QString appEnabled = QStringLiteral("appEnabled");
inline const QString pasteMode = Settings::pasteMode.key();
inline const QString useTimeLimit = Settings::useTimeLimitInsteadOfCount.key();
inline const QString historyTimePeriod = Settings::historyTimePeriod.key();
inline const QString pinnedItemsToTop = Settings::pinnedItemsToTop.key();
inline const QString pollingInterval = Settings::clipboardPollingInterval.key();
inline const QString sequentialNewestFirst = Settings::sequentialPasteNewestFirst.key();
inline const QString pasteStackNewestFirst = Settings::pasteStackNewestFirst.key();
inline const QString boards = QStringLiteral("clipboardHistoryBoards.v1");
inline const QString activeBoard = QStringLiteral("clipboardHistoryActiveBoardID.v1");
// Where an unreadable stored board list is kept before the next save overwrites it.
inline const QString unreadableBoards = QStringLiteral("clipboardHistoryBoards.v1.unreadable");
}  // namespace HistorySettingKeys
