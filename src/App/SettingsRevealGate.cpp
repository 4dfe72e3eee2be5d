// SPDX-License-Identifier: GPL-3.0-or-later
#include "App/SettingsRevealGate.h"

#include "Diagnostics/DebugLog.h"
#include "Vault/AuthenticationManager.h"
#include "Vault/HistoryGate.h"

using LogType = DebugConfig::LogType;
namespace Log = DebugLog;

// Passes requests to reveal or hand out items to the authentication manager and returns its answer
// through a callback. The clipboard outlet gets both checks bundled: openness is read from the
// shared history gate at each call, and reveals go through the given RevealGate.
void SettingsRevealGate::requestReveal(const ClipboardItemPtr&, const QString& purpose,
                                       Completion completion) {
  AuthenticationManager::requestReveal([purpose, completion](bool granted) {
    if (!granted)
      Log::debug(LogType::appDelegate, [purpose] {
        return QStringLiteral("[RevealGate] %1 refused: not authenticated").arg(purpose);
      });
    if (completion) completion(granted);
  });
}

namespace OpenGate {
bool isOpen() { return HistoryGate::shared().isOpen(); }

void request(std::function<void(bool open)> completion) {
  if (isOpen()) return completion(true);
  AuthenticationManager::requestHistory([completion = std::move(completion)](bool open) {
    // A granted prompt counts only if the gate is open when the answer arrives.
    completion(open && isOpen());
  });
}

PasteboardOutlet::Gates outletGates(RevealGate& reveal) {
  PasteboardOutlet::Gates gates;
  gates.isOpen = [] { return isOpen(); };
  // Captured by reference: `reveal` must outlive the returned gates and accept a null item.
  gates.reveal = [&reveal](const QString& purpose, std::function<void(bool)> granted) {
    reveal.requestReveal(nullptr, purpose, std::move(granted));
  };
  return gates;
}
}  // namespace OpenGate
