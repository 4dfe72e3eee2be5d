// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHashFunctions>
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

// The name shown in the debug-log window and in exported text ("Scroll", "A11y", ...).
QString displayName(LogType type);

inline size_t qHash(LogType type, size_t seed = 0) noexcept {
  return ::qHash(static_cast<int>(type), seed);
}

}  // namespace DebugConfig
