// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Platform/PasteKeyMonitor.h"

// A paste-key watcher for tests: key-downs are simulated.
class MemoryPasteKeyMonitor : public PasteKeyMonitor {
  Q_OBJECT
 public:
  using PasteKeyMonitor::PasteKeyMonitor;

  bool install() override;
  void remove() override { m_installed = false; }
  bool isInstalled() const override { return m_installed; }

  // One key-down with the command modifier held or not, and the characters the key produces
  // without modifiers; `inOwnWindow` when one of this program's windows has the focus.
  void simulateKeyDown(bool commandHeld, const QString& charactersIgnoringModifiers,
                       bool inOwnWindow = false);

  // False makes install() fail, as on a system without a watcher.
  bool installAvailable = true;
  int installCount = 0;

 private:
  bool m_installed = false;
};
