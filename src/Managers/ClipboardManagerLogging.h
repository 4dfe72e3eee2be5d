#pragma once

#include <QString>
#include <QUuid>

#include "Utilities/DebugConfig.h"
#include "Utilities/DebugLogCapture.h"

// Log helpers of the history store. Debug lines are composed only while the debug log capture
// is enabled and capturing.
namespace ClipboardManagerLog {

template <class Compose>
void debug(DebugConfig::LogType category, Compose&& compose) {
  DebugLogCapture& capture = DebugLogCapture::shared();
  if (capture.isEnabled() && capture.isCapturing()) capture.log(category, compose());
}

// A line of the system log (the journal).
void system(const QString& message);
// A line on standard output.
void console(const QString& message);
// "[CLOUDKIT-CONSOLE] " + message to the system log and the same text to the debug log.
void cloudKitConsole(const QString& message, DebugConfig::LogType category);

// The upper-case UUID text, and its first eight characters.
QString idText(const QUuid& id);
QString shortId(const QUuid& id);
QString boolText(bool value);

}  // namespace ClipboardManagerLog
