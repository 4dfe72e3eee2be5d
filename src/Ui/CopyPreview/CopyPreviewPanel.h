// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class WindowSystem;

// The copy preview's window: frameless, transparent, above the other windows and the desktop's panels,
// on every desktop, and never taking the keyboard from the application in front (a click on it
// does not activate the program, so pasting into the previous application keeps working).
class CopyPreviewPanel : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "Zelkora Island";

  explicit CopyPreviewPanel(WindowSystem* windowSystem, QWidget* parent = nullptr);

  // Shows the panel without activating it and asks the window manager to keep it above
  // everything on every desktop. `frame` is in Qt's global coordinates.
  void orderFront(const QRect& frame);
  // Sets the frame without animation (Qt's global coordinates).
  void setFrameNow(const QRect& frame);

 signals:
  void closing();
  void becameActive();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  WindowSystem* m_windowSystem = nullptr;
};
