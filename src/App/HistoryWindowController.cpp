#include "App/HistoryWindowController.h"

#include <QWidget>

bool HistoryWindowController::isWindowVisible() {
  QWidget* w = window();
  return w && w->isVisible();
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
