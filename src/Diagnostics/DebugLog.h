// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUuid>
#include <type_traits>
#include <utility>

#include "Diagnostics/DebugConfig.h"
#include "Diagnostics/DebugLogCapture.h"

// How every part of the program writes to the debug log (DebugLogCapture) and to the console.
// A debug line is composed only while the debug log records, so a costly message is handed over
// as a function returning the text. No line may carry the text of concealed content.
namespace DebugLog {

// True while the debug log records lines: capture is enabled (the user setting) and running
// (the debug-log window is open).
inline bool isRecording() {
  const DebugLogCapture& capture = DebugLogCapture::shared();
  return capture.isEnabled() && capture.isCapturing();
}

// Records one line of `category` while the log records. `message` is a text, or a function
// returning the text, called only then.
template <class Message>
void debug(DebugConfig::LogType category, Message&& message) {
  if (!isRecording()) return;
  if constexpr (std::is_invocable_v<Message&>)
    DebugLogCapture::shared().log(category, message());
  else
    DebugLogCapture::shared().log(category, QString(std::forward<Message>(message)));
}

// One line on standard output.
void console(const QString& message);
// One line of the system log (the journal), category General, level info.
void system(const QString& message);
// "[SYNC-CONSOLE] " + message on standard error, and the same text offered to the debug log
// under `category`.
void syncConsole(const QString& message,
                     DebugConfig::LogType category = DebugConfig::LogType::sync);

// From now on, the messages of Qt and of qDebug()/qWarning() reach standard error (or the
// handler installed before) with their addresses scrubbed as every other log line. Main thread,
// at the start; once is enough.
void filterQtMessages();

// "true" or "false".
QString boolText(bool value);
// The upper-case UUID text without braces, and its first eight characters.
QString idText(const QUuid& id);
QString shortId(const QUuid& id);

}  // namespace DebugLog
