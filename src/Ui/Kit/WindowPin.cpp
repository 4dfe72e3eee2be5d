// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/WindowPin.h"

#include "Base/Settings.h"

namespace WindowPin {

void setPinned(bool pinned, UserDefaults& defaults) {
  Settings::dockedWindowAlwaysOnTop.set(pinned, defaults);
  if (Settings::unifiedPinButton.get(defaults)) Settings::dockedWindowAutoHide.set(!pinned, defaults);
  // Pinning leaves Cover Panels as it is. coverPanels() relies on that: it stores the switch as on
  // first, and its setPinned(true) must not undo it.
  if (!pinned) Settings::allowCoverPanels.set(false, defaults);
}

bool toggle(UserDefaults& defaults) {
  // The stored value is read negated, so a pinned window gives false.
  const bool pinned = !Settings::dockedWindowAlwaysOnTop.get(defaults);
  setPinned(pinned, defaults);
  return pinned;
}

bool coverPanels(UserDefaults& defaults) {
  Settings::allowCoverPanels.set(true, defaults);
  if (Settings::dockedWindowAlwaysOnTop.get(defaults)) return false;
  setPinned(true, defaults);
  return true;
}

}  // namespace WindowPin
