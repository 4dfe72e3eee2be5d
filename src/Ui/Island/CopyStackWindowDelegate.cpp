// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Island/CopyStackWindowDelegate.h"

#include "Ui/Island/CopyStackWindowController.h"
#include "Ui/Island/DynamicIslandPanel.h"

CopyStackWindowDelegate::CopyStackWindowDelegate(CopyStackWindowController& controller,
                                                 DynamicIslandPanel& window)
    : m_controller(&controller), m_window(&window) {
  connect(&window, &DynamicIslandPanel::closing, this, &CopyStackWindowDelegate::windowWillClose);
  connect(&window, &DynamicIslandPanel::becameActive, this,
          &CopyStackWindowDelegate::windowDidBecomeKey);
}

void CopyStackWindowDelegate::detach() {
  if (m_window) disconnect(m_window, nullptr, this, nullptr);
  m_window = nullptr;
}

void CopyStackWindowDelegate::windowDidBecomeKey() {
  if (m_controller && !m_controller->hasBeenInteractedWith()) m_controller->resetAutoHideTimer();
}

void CopyStackWindowDelegate::windowWillClose() {
  if (m_controller) m_controller->cleanup();
}
