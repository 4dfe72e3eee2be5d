// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// The text the user has selected (with the mouse or the keyboard) in whatever application, as
// the desktop offers it without a copy: on X11 the PRIMARY selection. Reading it sends no key
// press to the application. Main thread.
class PrimarySelection {
 public:
  using Done = std::function<void(std::optional<QString>)>;

  virtual ~PrimarySelection() = default;

  // Asks the owner of the selection for its text. `done` runs later on the main thread, at most
  // once and never after `context` is gone: with the text, or with nothing when no one holds a
  // selection, the owner offers no text or does not answer in time.
  virtual void readText(QObject* context, Done done) = 0;

  // Moves each time an application takes the selection, also when the one that holds it takes
  // it again for a new selection, and when the selection is dropped. Reading it takes in what
  // the desktop has reported so far; a read (readText) that answered has taken in every change
  // made before its answer.
  virtual quint64 changeCount() = 0;
};
