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
// as a function returning the text.
//
// The console is quiet while all is well: its debug lines go through the Qt logging categories
// of DebugConfig::category(), whose debug and info lines are off unless the user turns on debug
// logging in Settings or QT_LOGGING_RULES asks for them; warnings always come through. No line,
// at any level and in any sink, carries an item's text, a title, a file name or an address.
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

// One debug line of category general on the console, while that category's debug lines are on.
void console(const QString& message);
// A warning of `category` on the console, always written: for what the user would want to know
// went wrong.
void warning(DebugConfig::LogType category, const QString& message);
// One line of the system log (the journal), category General, level info.
void system(const QString& message);
// "[SYNC-CONSOLE] " + message as a debug line of `category` on the console, and the same text
// offered to the debug log under `category`.
void syncConsole(const QString& message,
                     DebugConfig::LogType category = DebugConfig::LogType::sync);

// From now on, the messages of Qt and of qDebug()/qWarning() reach standard error (or the
// handler installed before) without their addresses, paths and quoted texts (LogText::redacted);
// the program's own categories' lines are written as they are, addresses scrubbed, without the
// category's name. Main thread, at the start; once is enough.
void filterQtMessages();

// Main thread, once the settings can be read: the console's debug and info lines, and the
// journal's, are on while the user's debug logging setting is (DebugLogCapture::isEnabled), and
// follow it as it changes. QT_LOGGING_RULES still decides over it.
void followDebugSetting();

// "true" or "false".
QString boolText(bool value);
// The upper-case UUID text without braces, and its first eight characters.
QString idText(const QUuid& id);
QString shortId(const QUuid& id);

}  // namespace DebugLog
