// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

// Watches the keyboard for the paste key (Ctrl+V, also with Shift or other modifiers) typed in
// the windows of other applications. It only observes: the key still reaches its window.
// Main thread.
class PasteKeyMonitor : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  ~PasteKeyMonitor() override = default;

  // Installs the watcher (installing it again changes nothing). False when the system provides
  // none; then nothing is installed.
  virtual bool install() = 0;
  virtual void remove() = 0;
  virtual bool isInstalled() const = 0;

  // The key test: the command modifier (Ctrl) is held, whatever else is, and the characters the
  // key produces without modifiers, lower-cased, are exactly "v".
  static bool isPasteKey(bool commandHeld, const QString& charactersIgnoringModifiers) {
    return commandHeld && !charactersIgnoringModifiers.isEmpty() &&
           charactersIgnoringModifiers.toLower() == QLatin1String("v");
  }

 signals:
  // One per key-down of the paste key, auto-repeats included.
  void pasteKeyPressed();
};
