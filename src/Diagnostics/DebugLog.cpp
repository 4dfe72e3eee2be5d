// SPDX-License-Identifier: GPL-3.0-or-later
#include "Diagnostics/DebugLog.h"

#include <cstdio>

#include "Diagnostics/DebugLogger.h"
#include "Diagnostics/LogText.h"

namespace DebugLog {

void console(const QString& message) {
  const QByteArray utf8 = LogText::scrubbed(message).toUtf8();
  std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void system(const QString& message) {
  DebugLogger::logGeneral(message, DebugLogger::LogLevel::info);
}

void syncConsole(const QString& message, DebugConfig::LogType category) {
  const QString line = QStringLiteral("[SYNC-CONSOLE] ") + LogText::scrubbed(message);
  const QByteArray utf8 = line.toUtf8();
  std::fprintf(stderr, "%s\n", utf8.constData());
  std::fflush(stderr);
  DebugLogCapture::shared().log(category, line);
}

void filterQtMessages() {
  static QtMessageHandler next = nullptr;
  static bool installed = false;
  if (installed) return;
  installed = true;
  next = qInstallMessageHandler(
      [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        const QString line = LogText::scrubbed(message);
        if (next) next(type, context, line);
      });
}

QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

QString idText(const QUuid& id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

QString shortId(const QUuid& id) { return idText(id).left(8); }

}  // namespace DebugLog
