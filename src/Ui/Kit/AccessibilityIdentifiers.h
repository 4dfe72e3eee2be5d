// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class UserDefaults;

// Whether views label themselves with accessibility identifiers for UI tests: the
// Settings::EnableAccessibilityIdentifiers setting as it was at first use (absent: off), kept for the
// rest of the run.
namespace AccessibilityIdentifiers {

bool enabled(const UserDefaults& defaults);
// Forgets the value read (a test's clean start).
void forget();

}  // namespace AccessibilityIdentifiers
