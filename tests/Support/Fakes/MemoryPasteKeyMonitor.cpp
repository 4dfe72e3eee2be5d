// SPDX-License-Identifier: GPL-3.0-or-later
#include "Support/Fakes/MemoryPasteKeyMonitor.h"

bool MemoryPasteKeyMonitor::install() {
  if (m_installed) return true;
  if (!installAvailable) return false;
  ++installCount;
  m_installed = true;
  return true;
}

void MemoryPasteKeyMonitor::simulateKeyDown(bool commandHeld,
                                            const QString& charactersIgnoringModifiers,
                                            bool inOwnWindow) {
  if (!m_installed || inOwnWindow) return;
  if (isPasteKey(commandHeld, charactersIgnoringModifiers)) emit pasteKeyPressed();
}
