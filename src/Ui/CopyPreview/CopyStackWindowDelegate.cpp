// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/CopyPreview/CopyStackWindowDelegate.h"

#include "Ui/CopyPreview/CopyStackWindowController.h"
#include "Ui/CopyPreview/CopyPreviewPanel.h"

// Relays the panel's closing and activation signals to the controller, for cleanup and the
// auto-hide timer, until detach() ends the relay.
CopyStackWindowDelegate::CopyStackWindowDelegate(CopyStackWindowController& controller,
                                                 CopyPreviewPanel& window)
    : m_controller(&controller), m_window(&window) {
  connect(&window, &CopyPreviewPanel::closing, this, &CopyStackWindowDelegate::windowWillClose);
  connect(&window, &CopyPreviewPanel::becameActive, this,
          &CopyStackWindowDelegate::windowDidBecomeKey);
}

void CopyStackWindowDelegate::detach() {
  // Without these connections, a panel that closes after detach() no longer triggers cleanup(); a
  // second call finds null and does nothing.
  if (m_window) disconnect(m_window, nullptr, this, nullptr);
  m_window = nullptr;
}

void CopyStackWindowDelegate::windowDidBecomeKey() {
  // Once the preview has been interacted with, activation leaves the timer as it is.
  if (m_controller && !m_controller->hasBeenInteractedWith()) m_controller->resetAutoHideTimer();
}

void CopyStackWindowDelegate::windowWillClose() {
  if (m_controller) m_controller->cleanup();
}
