#pragma once

#include "Actions/RevealGate.h"

// The reveal gate of the program: answers at once when "requireAuthToRevealPasswords" is off.
// When it is on, the user must authenticate, and until the program can authenticate the gate
// stays closed.
class SettingsRevealGate : public RevealGate {
 public:
  void requestReveal(const ClipboardItemPtr& item, const QString& purpose,
                     Completion completion) override;
};

// The open gate ("requireAuthOnOpen") of every path that shows or hands out the history: open
// when the setting is off; closed when it is on, until the program can authenticate.
namespace OpenGate {
bool isOpen();
}
