// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Ui/Tray/HorizontalClipboardView.h"

class ClipboardManager;
class ClipboardRootView;
class QWidget;

// The horizontal tray the history surface shows while the window is docked at the top or
// bottom, joined to the surface: its taps, previews, item menu, reveal gate, speech and sticky
// notes go through the surface, and the two share one selection.
class RootTrayLink {
 public:
  static HorizontalClipboardView* create(ClipboardRootView& root, ClipboardManager& manager,
                                         QWidget* parent);

 private:
  static HorizontalClipboardView::Callbacks callbacks(ClipboardRootView& root);
  // The tray mirrors the surface's selection, and its own changes (Escape, clicks, keys) come
  // back.
  static void shareSelection(ClipboardRootView& root, HorizontalClipboardView* tray);
};
