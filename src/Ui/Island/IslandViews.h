#pragma once

class CopyStackWindowController;
class PointerWatcher;
class NotchHoverMonitor;

// Puts the island's content views (text, image and file shelf views) into the copy preview
// controller's island, and starts the notch hover for it: hovering the top centre of a screen
// (or its notch) opens the island for the newest history item.
namespace IslandViews {
// Also gives the pinned island its round close, tear-off and pin buttons.
void installContentViews();
// The notch hover of `controller`, following `pointer`; owned by the controller.
NotchHoverMonitor* installNotchHover(CopyStackWindowController& controller, PointerWatcher* pointer);
}  // namespace IslandViews
