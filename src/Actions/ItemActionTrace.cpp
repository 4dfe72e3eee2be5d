// SPDX-License-Identifier: GPL-3.0-or-later
#include "Actions/ItemActionTrace.h"

#include "Base/Clock.h"
#include "Diagnostics/ClickDebugLogger.h"
#include "Diagnostics/DebugConfig.h"
#include "Diagnostics/DebugLog.h"
#include "Diagnostics/LogText.h"

namespace {

QString kindOf(const ClipboardItem& item) {
  if (item.hasText()) return QStringLiteral("text");
  if (item.isImage()) return QStringLiteral("image");
  if (item.isFile()) return QStringLiteral("file");
  return QStringLiteral("item");
}

QString concealedDescription(const ClipboardItem& item, qsizetype length) {
  return QStringLiteral("[Concealed ") + kindOf(item) + QStringLiteral(", ") +
         QString::number(length) + QStringLiteral(" characters]");
}

}  // namespace

bool ItemActionTrace::isTracing() { return ClickDebugLogger::shared().isEnabled(); }

void ItemActionTrace::writeTrace(const char* tag, const QString& text) {
  QString line = QStringLiteral("[") + ClickDebugLogger::timestamp(Clock::shared().now()) +
                 QStringLiteral("] ") +
                 QString::fromLatin1(tag).leftJustified(6, QLatin1Char(' ')) + QLatin1Char(' ') +
                 text;
  ClickDebugLogger::shared().log(line);
}

bool ItemActionTrace::isDebugLogging() { return DebugLog::isRecording(); }

void ItemActionTrace::writeDebug(const QString& text) {
  DebugLogCapture::shared().log(DebugConfig::LogType::statusBar, text);
}

QString ItemActionTrace::idText(const QUuid& id) { return DebugLog::idText(id); }

QString ItemActionTrace::shortId(const QUuid& id) { return DebugLog::shortId(id); }

QString ItemActionTrace::preview(const ClipboardItem& item) {
  const qsizetype length = item.content() ? item.content()->size() : 0;
  if (item.isConcealed()) return concealedDescription(item, length);
  return LogText::summary(length, kindOf(item));
}

qint64 ItemActionTrace::startTime() { return Clock::shared().monotonicMs(); }

qint64 ItemActionTrace::elapsedMs(qint64 start) { return Clock::shared().monotonicMs() - start; }

QString ItemActionTrace::describe(const std::optional<RunningApplication>& app) {
  if (!app) return ClickDebugLogger::describeApp(std::nullopt);
  ClickDebugLogger::AppDescription description;
  description.localizedName = app->localizedName;
  description.bundleIdentifier = app->bundleIdentifier;
  description.processIdentifier = app->pid;
  return ClickDebugLogger::describeApp(description);
}

QString ItemActionTrace::boolText(bool value) { return DebugLog::boolText(value); }
