// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/WindowFront.h"

#include <QWidget>

namespace WindowFront {

bool isOnScreen(const QWidget& window) { return window.isVisible() && !window.isMinimized(); }

void bringForward(QWidget& window) {
  // Shown again alone, a minimized window stays an icon: its state is given back first (on X11
  // that maps it again).
  if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace WindowFront
