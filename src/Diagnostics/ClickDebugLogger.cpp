// SPDX-License-Identifier: GPL-3.0-or-later
#include "Diagnostics/ClickDebugLogger.h"

#include <QCoreApplication>

#include "Base/Clock.h"
#include "Base/DateFormatting.h"
#include "Base/Dispatch.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/LogText.h"

// Gathers click-trace lines into one growing text held in memory and signals each change. A line
// passes the enabled check in log(), is scrubbed on the calling thread, and then reaches
// appendLine() directly on the main thread or through a queued task from any other. Text and count
// belong to the main thread and so carry no lock, while the enabled flag is atomic because log()
// reads it from whichever thread calls.
ClickDebugLogger& ClickDebugLogger::shared() {
  // Never destroyed: writers may still log while static objects are torn down at exit.
  static ClickDebugLogger* const logger = [] {
    auto* created = new ClickDebugLogger();
    // The first caller may be a background thread. An object can only be pushed to another thread
    // from the one it lives in, so the move happens here, right after creation.
    if (auto* app = QCoreApplication::instance(); app && created->thread() != app->thread())
      created->moveToThread(app->thread());
    return created;
  }();
  return *logger;
}

ClickDebugLogger::ClickDebugLogger(QObject* parent) : QObject(parent) {}

void ClickDebugLogger::log(const QString& text) {
  if (!isEnabled()) return;
  const QString line = LogText::scrubbed(text);
  if (Dispatch::isMainThread()) {
    appendLine(line);
    return;
  }
  // Checked again on the main thread: a line from a background thread that arrives after the
  // logger was switched off is dropped.
  Dispatch::mainAsync(this, [this, line] {
    if (isEnabled()) appendLine(line);
  });
}

void ClickDebugLogger::setEnabled(bool enabled) {
  if (Dispatch::isMainThread())
    setEnabledNow(enabled);
  else
    Dispatch::mainAsync(this, [this, enabled] { setEnabledNow(enabled); });
}

void ClickDebugLogger::setEnabledNow(bool enabled) {
  // exchange() hands back the former value, so setting the same state twice emits one signal, not
  // two.
  if (enabled_.exchange(enabled, std::memory_order_acq_rel) != enabled)
    emit isEnabledChanged(enabled);
}

void ClickDebugLogger::clear() {
  if (Dispatch::isMainThread())
    clearNow();
  else
    Dispatch::mainAsync(this, [this] { clearNow(); });
}

void ClickDebugLogger::clearNow() {
  // Both fields are reset before either signal goes out, so a slot that reads the other one
  // already sees it cleared.
  logText_.clear();
  lineCount_ = 0;
  emit logTextChanged(logText_);
  emit lineCountChanged(lineCount_);
}

void ClickDebugLogger::appendLine(const QString& line) {
  if (!logText_.isEmpty()) logText_ += QLatin1Char('\n');
  logText_ += line;
  ++lineCount_;
  emit logTextChanged(logText_);
  emit lineCountChanged(lineCount_);
}

// Every line goes through log(), so the logger must already be enabled; otherwise the whole header
// is dropped.
void ClickDebugLogger::writeSessionHeader() {
  const QString singleClick = Settings::singleClickAction.get();
  const QString doubleClick = Settings::doubleClickAction.get();
  const QString heavyRule(42, QChar(0x2550));  // ═
  const QString lightRule(42, QChar(0x2500));  // ─

  log(heavyRule);
  log(QStringLiteral("  Debug Session \u2014 ") +
      DateFormatting::mediumDateTime(Clock::shared().now()));
  log(lightRule);
  log(QStringLiteral("  Single-click action : ") + singleClick);
  log(QStringLiteral("  Double-click action : ") + doubleClick);
  log(heavyRule);
  log(QString());
  log(QStringLiteral("Tap items in the vertical history list to see events below."));
  log(QString());
}

QString ClickDebugLogger::timestamp(const QDateTime& moment) {
  return moment.toLocalTime().toString(QStringLiteral("HH:mm:ss.zzz"));
}

QString ClickDebugLogger::describeApp(const std::optional<AppDescription>& app) {
  if (!app) return QStringLiteral("none");
  QString text = QStringLiteral("pid=") + QString::number(app->processIdentifier);
  if (!app->localizedName) text += QStringLiteral(" unnamed");
  if (!app->bundleIdentifier) text += QStringLiteral(" without an id");
  return text;
}
