// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What a bug report says about the desktop the program runs on. Each asks the X server or the
// session bus afresh and returns an empty text when it cannot tell. Main thread.
namespace DesktopFacts {
// The running window manager's _NET_WM_NAME (through _NET_SUPPORTING_WM_CHECK).
QString windowManagerName();
// The tray hosts present: the StatusNotifierWatcher's bus owner and the XEmbed tray manager.
QString trayHost();
}  // namespace DesktopFacts
