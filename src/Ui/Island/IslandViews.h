// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class CopyStackWindowController;
class PointerWatcher;
class NotchHoverMonitor;

// The notch hover of the copy preview controller's island: hovering the top centre of a screen
// (or its notch) opens the island for the newest history item, except over a full-screen window
// of the application in front.
namespace IslandViews {
// The notch hover of `controller`, following `pointer`; owned by the controller.
NotchHoverMonitor* installNotchHover(CopyStackWindowController& controller, PointerWatcher* pointer);
}  // namespace IslandViews
