// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// Key presses anywhere on the desktop, whichever window has the keyboard. It only observes: the
// key still reaches its window, and nothing is grabbed. Main thread.
class KeyPressWatcher : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  ~KeyPressWatcher() override = default;

  // Starts watching (starting again changes nothing). False when the system reports no key
  // presses; then nothing is watched.
  virtual bool start() = 0;
  virtual void stop() = 0;
  virtual bool isWatching() const = 0;

 signals:
  // One per key-down, auto-repeats included.
  void keyPressed();
  // The key that went down was Escape (after keyPressed).
  void escapePressed();
};
