// SPDX-License-Identifier: GPL-3.0-or-later
#include "Diagnostics/DebugLog.h"

#include <cstdio>

#include "Diagnostics/DebugLogger.h"

namespace DebugLog {

void console(const QString& message) {
  const QByteArray utf8 = message.toUtf8();
  std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void system(const QString& message) {
  DebugLogger::logGeneral(message, DebugLogger::LogLevel::info);
}

void syncConsole(const QString& message, DebugConfig::LogType category) {
  const QString line = QStringLiteral("[SYNC-CONSOLE] ") + message;
  const QByteArray utf8 = line.toUtf8();
  std::fprintf(stderr, "%s\n", utf8.constData());
  std::fflush(stderr);
  DebugLogCapture::shared().log(category, line);
}

QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

QString idText(const QUuid& id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

QString shortId(const QUuid& id) { return idText(id).left(8); }

}  // namespace DebugLog
