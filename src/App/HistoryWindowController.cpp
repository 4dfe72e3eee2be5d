// SPDX-License-Identifier: GPL-3.0-or-later
#include "App/HistoryWindowController.h"

#include <QWidget>

#include "Ui/Kit/WindowFront.h"
#include "Vault/HistoryGate.h"

bool HistoryWindowController::isWindowVisible() {
  QWidget* w = window();
  // A minimized window is not on screen: a toggle shows it again.
  return w && WindowFront::isOnScreen(*w);
}

void HistoryWindowController::showWindowOnScreen(
    const std::optional<ScreenProvider::Screen>& screen) {
  Q_UNUSED(screen);
  showWindow();
}

void HistoryWindowController::bringToFront() {
  QWidget* w = window();
  // Only a window already let through the gate is brought forward.
  if (!w || !HistoryGate::shared().isOpen()) return;
  WindowFront::bringForward(*w);
}

void HistoryWindowController::closeWindow() {
  if (QWidget* w = window()) w->close();
}
