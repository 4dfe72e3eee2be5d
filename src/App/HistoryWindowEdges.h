// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "Ui/StatusBar/HistoryWindowHost.h"

class HistoryWindowController;
class HotEdgeController;
class PointerWatcher;
class QWidget;
class UserDefaults;

// Hot edges, hot corners and the hot-edge indicator over the application's history window: it
// answers what they ask of the window through the shell's controller, and reports the window's
// shows, hides, moves and activations, the screens' changes and the program's state to them.
// Main thread.
class HistoryWindowEdges : public QObject, public HistoryWindowHost {
  Q_OBJECT
 public:
  // `current` gives the controller of the moment (null while there is none), `ensure` makes it
  // when needed.
  HistoryWindowEdges(PointerWatcher& watcher, UserDefaults& defaults,
                     std::function<HistoryWindowController*()> current,
                     std::function<HistoryWindowController*()> ensure, QObject* parent = nullptr);
  ~HistoryWindowEdges() override;

  // Follows the current controller's window (call after a controller was made; each question
  // about the window looks again).
  void attach() const;
  HotEdgeController& controller() { return *m_controller; }

  bool isWindowVisible() const override;
  std::optional<QRectF> windowFrame() const override;
  void showWindow(const std::optional<ScreenProvider::Screen>& screen) override;
  void animatedHide(std::function<void()> completion) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void runHideCompletion();

  std::function<HistoryWindowController*()> m_current;
  std::function<HistoryWindowController*()> m_ensure;
  // The window followed (the controller may make a new one, for a change of window style).
  mutable QPointer<QWidget> m_window;
  std::function<void()> m_hideCompletion;
  std::unique_ptr<HotEdgeController> m_controller;
};
