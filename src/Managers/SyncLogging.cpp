/*
 * Sends messages to the console, the debug log capture or both. The two debug loggers check that
 * capture is enabled and running before they pass a message on.
 */
#include "Managers/SyncLogging.h"

#include <cstdio>

#include "Utilities/DebugLogCapture.h"

void cloudKitDebugLog(const QString& message) {
  DebugLogCapture& capture = DebugLogCapture::shared();
  if (capture.isEnabled() && capture.isCapturing())
    capture.log(DebugConfig::LogType::cloudKit, message);
}

void cloudKitConsoleLog(const QString& message, DebugConfig::LogType category) {
  const QString line = QStringLiteral("[CLOUDKIT-CONSOLE] ") + message;
  const QByteArray utf8 = line.toUtf8();
  std::fprintf(stderr, "%s\n", utf8.constData());
  std::fflush(stderr);
  // Passed on without the capture checks used by the debug loggers, and with the prefix included.
  DebugLogCapture::shared().log(category, line);
}

void coreDataDebugLog(const QString& message) {
  DebugLogCapture& capture = DebugLogCapture::shared();
  if (capture.isEnabled() && capture.isCapturing())
    capture.log(DebugConfig::LogType::coreData, message);
}

void consoleLine(const QString& message) {
  const QByteArray utf8 = message.toUtf8();
  std::fprintf(stdout, "%s\n", utf8.constData());
  // Flushed per line so the text appears promptly even when output is redirected.
  std::fflush(stdout);
}
