#pragma once

#include <QString>
#include <cstdio>

#include "Utilities/DebugConfig.h"
#include "Utilities/DebugLogCapture.h"

// Log lines of the capture path. Debug lines are composed only while the debug log capture is
// both enabled and capturing. No line may carry the text of concealed content.
namespace PasteboardCaptureLog {

template <class Compose>
void debug(Compose&& compose) {
  DebugLogCapture& capture = DebugLogCapture::shared();
  if (capture.isEnabled() && capture.isCapturing())
    capture.log(DebugConfig::LogType::clipboard, compose());
}

// A diagnostic line on standard output.
inline void console(const QString& message) {
  std::fputs(message.toUtf8().constData(), stdout);
  std::fputc('\n', stdout);
}

inline QString boolText(bool value) {
  return value ? QStringLiteral("true") : QStringLiteral("false");
}

}  // namespace PasteboardCaptureLog
