// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "Actions/RevealGate.h"
#include "Platform/PasteboardOutlet.h"

// The reveal gate of the program: answers at once when Settings::requireAuthToRevealPasswords is
// off; when it is on, the user types their password into the program's prompt first (refused while
// the program has no authentication manager).
class SettingsRevealGate : public RevealGate {
 public:
  void requestReveal(const ClipboardItemPtr& item, const QString& purpose,
                     Completion completion) override;
};

// The open gate (Settings::requireAuthOnOpen) of the paths that hand out history items without a
// window (the actions, the numbered slots, the transformation paste): the windows ask HistoryGate
// themselves. Open when the setting is off or the history was unlocked with the password.
namespace OpenGate {
bool isOpen();
// Calls `completion` with true at once when open, else after the prompt (false when refused
// or cancelled).
void request(std::function<void(bool open)> completion);
// The gates of the one way out to the clipboard: this open gate and `reveal`.
PasteboardOutlet::Gates outletGates(RevealGate& reveal);
}  // namespace OpenGate
