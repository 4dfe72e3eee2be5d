// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>

#include "Diagnostics/DebugConfig.h"

// One line of the in-memory debug log.
struct DebugLogEntry {
  QUuid id;
  QDateTime timestamp;  // when DebugLogCapture::log was called
  DebugConfig::LogType category = DebugConfig::LogType::general;
  QString message;  // the caller's text, unchanged
};
