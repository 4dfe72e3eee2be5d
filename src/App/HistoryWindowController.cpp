#include "App/HistoryWindowController.h"

#include <QWidget>

bool HistoryWindowController::isWindowVisible() {
  QWidget* w = window();
  return w && w->isVisible();
}

void HistoryWindowController::showWindowOnScreen(
    const std::optional<ScreenProvider::Screen>& screen) {
  Q_UNUSED(screen);
  showWindow();
}

void HistoryWindowController::bringToFront() {
  QWidget* w = window();
  if (!w) return;
  w->show();
  w->raise();
  w->activateWindow();
}

void HistoryWindowController::closeWindow() {
  if (QWidget* w = window()) w->close();
}
