#pragma once

#include <QString>

#include "Utilities/DebugConfig.h"

// The two loggers of the persistence and sync code.
// Files `message` in the debug log (category cloudKit) only while capture is enabled and running.
void cloudKitDebugLog(const QString& message);
// Writes "[CLOUDKIT-CONSOLE] " + message to the console (standard error, as a system log line)
// and offers the same text to the debug log capture under `category`.
void cloudKitConsoleLog(const QString& message,
                        DebugConfig::LogType category = DebugConfig::LogType::cloudKit);
// A debug line of category coreData, written only while capture is enabled and running.
void coreDataDebugLog(const QString& message);
// One line on standard output.
void consoleLine(const QString& message);
