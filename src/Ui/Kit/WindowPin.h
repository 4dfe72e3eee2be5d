// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Base/UserDefaults.h"

// Pinning the history window keeps it above the other windows ("dockedWindowAlwaysOnTop"). The
// header's pin, the tray's, the settings window's and the Always on Top switch all pin through
// here, and so does Cover Panels when it is turned on, so that the settings that go with the pin follow it alike: unpinning turns Cover Panels
// off (a window over the panels is above the other windows too), and with the one pin button
// ("unifiedPinButton") the pin drives auto-hide as well: pinning turns it off, unpinning turns
// it on again. The caller tells the windows (their level, the settings window's level).
namespace WindowPin {

// Stores `pinned` and the settings that follow from it (for a switch that has already stored
// its new state, the same).
void setPinned(bool pinned, UserDefaults& defaults = UserDefaults::standard());

// Pins an unpinned window and unpins a pinned one; answers whether it is pinned now.
bool toggle(UserDefaults& defaults = UserDefaults::standard());

// Cover Panels turned on (stored already by its switch, or here): a window over the panels is
// above the other windows too, so an unpinned window is pinned, as by its pin. Answers whether
// the pin changed (the caller then tells the windows).
bool coverPanels(UserDefaults& defaults = UserDefaults::standard());

}  // namespace WindowPin
