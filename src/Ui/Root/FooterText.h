// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "History/SyncState.h"

// The texts of the footer's sync control.
namespace FooterText {
// "Just now", "5m ago", "3h ago", else the short date and time.
QString relativeSyncTimeText(const QDateTime& date, const QDateTime& now);
// The sync button's tooltip: the state, the last sync and "Click to sync now".
QString cloudStatusText(bool isSyncing, const SyncResult& result,
                         const std::optional<QDateTime>& lastSyncDate, const QDateTime& now);
// A sync error as the user may see it: connection addresses and the values of credential and
// connection keys (password=..., user=...) are replaced by "•••".
QString sanitizedSyncError(const QString& message);
// A tooltip as a screen reader says it: without its pictures (a reader would name each emoji)
// and with its lines as sentences.
QString spokenText(const QString& tip);
}  // namespace FooterText
