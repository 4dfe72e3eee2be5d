// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "Diagnostics/DebugLog.h"

// The log lines of the persistence and sync code, with their categories.
// Files `message` in the debug log (category sync) while it records.
inline void syncDebugLog(const QString& message) {
  DebugLog::debug(DebugConfig::LogType::sync, message);
}
// Writes "[SYNC-CONSOLE] " + message as a debug line of `category` on the console (off unless
// debug logging is on) and offers the same text to the debug log under `category`.
inline void syncConsoleLog(const QString& message,
                               DebugConfig::LogType category = DebugConfig::LogType::sync) {
  DebugLog::syncConsole(message, category);
}
// A debug line of category store, written while the debug log records.
inline void storeDebugLog(const QString& message) {
  DebugLog::debug(DebugConfig::LogType::store, message);
}
// One debug line on the console (off unless debug logging is on).
inline void consoleLine(const QString& message) { DebugLog::console(message); }
