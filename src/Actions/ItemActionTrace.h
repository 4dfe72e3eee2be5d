// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUuid>
#include <optional>

#include "Capture/RunningApplication.h"
#include "Items/ClipboardItem.h"

// Click-trace and debug-log lines of the item actions (clicks, copies, pastes, commands).
//
// Trace lines read "[HH:mm:ss.SSS] TAG    text" with the tag padded to six characters plus a
// blank; they are composed only while the click trace is enabled. Debug lines go to the debug
// log with the status-bar category, composed only while capture is enabled and running.
// Concealed items appear by kind, length and id only, never by their text.
class ItemActionTrace {
 public:
  ItemActionTrace() = delete;

  static bool isTracing();
  // Writes "[<now>] <tag padded> <text()>" to the click trace when it is enabled.
  template <class Compose>
  static void trace(const char* tag, Compose&& text) {
    if (isTracing()) writeTrace(tag, text());
  }
  static void writeTrace(const char* tag, const QString& text);

  static bool isDebugLogging();
  template <class Compose>
  static void debug(Compose&& text) {
    if (isDebugLogging()) writeDebug(text());
  }
  static void writeDebug(const QString& text);

  // The first 8 characters of the id's upper-case text.
  static QString shortId(const QUuid& id);
  // The id's upper-case text.
  static QString idText(const QUuid& id);
  // The item for a trace line: its kind and length, never its content ("[text, 57
  // characters]"; a concealed one "[Concealed text, 12 characters]").
  static QString preview(const ClipboardItem& item);
  // Milliseconds on the shared clock's monotonic scale (the start of a click or copy).
  static qint64 startTime();
  // Whole milliseconds since `start`.
  static qint64 elapsedMs(qint64 start);
  // "Name [bundle.id] pid=123", or "none".
  static QString describe(const std::optional<RunningApplication>& app);
  static QString boolText(bool value);
};
