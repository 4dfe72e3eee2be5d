// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

class CopyStackWindowController;
class CopyPreviewPanel;

// Ties the preview window's events back to the controller: becoming active restarts the
// auto-hide of a preview nobody touched yet, and closing runs the preview's clean-up.
class CopyStackWindowDelegate : public QObject {
  Q_OBJECT
 public:
  CopyStackWindowDelegate(CopyStackWindowController& controller, CopyPreviewPanel& window);

  // Stops listening to the window (it is being replaced).
  void detach();

  void windowDidBecomeKey();
  void windowWillClose();

 private:
  QPointer<CopyStackWindowController> m_controller;
  QPointer<CopyPreviewPanel> m_window;
};
