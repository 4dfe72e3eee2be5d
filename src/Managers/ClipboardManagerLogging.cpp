#include "Managers/ClipboardManagerLogging.h"

#include <cstdio>

#include "Managers/SyncLogging.h"
#include "Utilities/DebugLogger.h"

namespace ClipboardManagerLog {

void system(const QString& message) {
  DebugLogger::logGeneral(message, DebugLogger::LogLevel::info);
}

void console(const QString& message) {
  const QByteArray bytes = message.toUtf8();
  std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void cloudKitConsole(const QString& message, DebugConfig::LogType category) {
  cloudKitConsoleLog(message, category);
}

QString idText(const QUuid& id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

QString shortId(const QUuid& id) { return idText(id).left(8); }

QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

}  // namespace ClipboardManagerLog
