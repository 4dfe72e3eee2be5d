// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/AccessibilityIdentifiers.h"

#include <optional>

#include "Base/Settings.h"
#include "Base/UserDefaults.h"

namespace AccessibilityIdentifiers {

namespace {
// Empty means not read yet, which differs from a stored false.
std::optional<bool>& value() {
  static std::optional<bool> enabled;
  return enabled;
}
}  // namespace

bool enabled(const UserDefaults& defaults) {
  // Once a value is held, `defaults` is ignored, even when another object is passed.
  if (!value()) value() = Settings::EnableAccessibilityIdentifiers.get(defaults);
  return *value();
}

// The next enabled() reads from the `defaults` it is given.
void forget() { value().reset(); }

}  // namespace AccessibilityIdentifiers
