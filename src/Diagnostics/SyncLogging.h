// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "Diagnostics/DebugLog.h"

// The log lines of the persistence and sync code, with their categories.
// Files `message` in the debug log (category cloudKit) while it records.
inline void cloudKitDebugLog(const QString& message) {
  DebugLog::debug(DebugConfig::LogType::cloudKit, message);
}
// Writes "[SYNC-CONSOLE] " + message to standard error (as a system log line) and offers
// the same text to the debug log under `category`.
inline void cloudKitConsoleLog(const QString& message,
                               DebugConfig::LogType category = DebugConfig::LogType::cloudKit) {
  DebugLog::cloudKitConsole(message, category);
}
// A debug line of category coreData, written while the debug log records.
inline void coreDataDebugLog(const QString& message) {
  DebugLog::debug(DebugConfig::LogType::coreData, message);
}
// One line on standard output.
inline void consoleLine(const QString& message) { DebugLog::console(message); }
