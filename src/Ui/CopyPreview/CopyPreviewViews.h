// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class CopyStackWindowController;
class PointerWatcher;
class PreviewHoverMonitor;

// The preview hover of the copy preview controller's copy preview: hovering the top centre of a screen
// (or its cut-out) opens the copy preview for the newest history item, except over a full-screen window
// of the application in front.
namespace CopyPreviewViews {
// The preview hover of `controller`, following `pointer`; owned by the controller.
PreviewHoverMonitor* installPreviewHover(CopyStackWindowController& controller, PointerWatcher* pointer);
}  // namespace CopyPreviewViews
