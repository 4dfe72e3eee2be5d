// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "History/HistoryModes.h"

// The paste state the history publishes (the manager holds it, with its change signals), as
// sequential paste and the paste stack read and set it. Main thread.
class HistoryPasteState {
 public:
  virtual ~HistoryPasteState() = default;

  virtual HistoryModes::PasteMode pasteMode() const = 0;
  virtual void setPasteModeValue(HistoryModes::PasteMode mode) = 0;
  // The position in the history list of the item sequential paste puts out next.
  virtual int sequentialPasteIndex() const = 0;
  virtual void setSequentialPasteIndex(int index) = 0;
  // A paste key was typed in another application (announced before sequential paste runs).
  virtual void notePasteKeyPressed() = 0;
  // The paste stack's items or its active state changed.
  virtual void notePasteStackChanged() = 0;
};
