// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHashFunctions>
#include <QLoggingCategory>
#include <QString>
#include <array>

// Categories of the in-memory debug log.
namespace DebugConfig {

enum class LogType {
  startup,
  appDelegate,
  general,
  popup,
  hotkey,
  statusBar,
  scrollPerformance,
  clipboard,
  sync,
  analytics,
  dragDrop,
  settings,
  window,
  store,
  pasteboard,
  ui,
  hover,
  accessibility,
  importExport,
  transformation,
  linkDetection,
  autoHide,
};

inline constexpr std::size_t kLogTypeCount = 22;

// Every category, in declaration order.
const std::array<LogType, kLogTypeCount>& allCases();

// The logging category of the console lines of `type`: "zelkora.startup", "zelkora.sync", ...
// Only warnings and errors are on by default; debug and info lines come through when the user
// turns on debug logging (DebugLog::followDebugSetting) or when QT_LOGGING_RULES asks for them.
const QLoggingCategory& category(LogType type);

// The name shown in the debug-log window and in exported text ("Scroll", "A11y", ...).
QString displayName(LogType type);

inline size_t qHash(LogType type, size_t seed = 0) noexcept {
  return ::qHash(static_cast<int>(type), seed);
}

}  // namespace DebugConfig
