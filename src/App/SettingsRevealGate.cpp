#include "App/SettingsRevealGate.h"

#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"

using LogType = DebugConfig::LogType;
namespace Log = DebugLog;

void SettingsRevealGate::requestReveal(const ClipboardItemPtr&, const QString& purpose,
                                       Completion completion) {
  const bool required =
      UserDefaults::standard().boolForKey(QStringLiteral("requireAuthToRevealPasswords"));
  if (required)
    Log::debug(LogType::appDelegate, [purpose] {
      return QStringLiteral("[RevealGate] %1 refused: authentication is required").arg(purpose);
    });
  if (completion) completion(!required);
}

namespace OpenGate {
bool isOpen() {
  return !UserDefaults::standard().boolForKey(QStringLiteral("requireAuthOnOpen"));
}
}  // namespace OpenGate
