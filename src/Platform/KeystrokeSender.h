// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "Base/ProcessWideInstance.h"

// Synthesized key presses for another application: the paste shortcut sent to the window that
// has the keyboard focus. Main thread.
// shared(): the process-wide one (not owned; set at start-up or by a test).
class KeystrokeSender : public ProcessWideInstance<KeystrokeSender> {
 public:
  // The paste shortcut: Ctrl+V for most programs, Ctrl+Shift+V for terminals.
  enum class PasteChord { ctrlV, ctrlShiftV };

  virtual ~KeystrokeSender() = default;

  // Whether key presses can be synthesized at all (on X11: the XTest extension is present).
  virtual bool isAvailable() = 0;
  // Releases the modifier keys (Ctrl, Shift, Alt, Super, ...) that are still held down, so
  // that they do not change the shortcut sent next. Returns how many keys were released.
  virtual int releaseHeldModifiers() = 0;
  // Presses and releases the chord. False when it could not be sent (no extension, no key
  // for a letter of the chord in the keyboard layout, a broken connection).
  virtual bool sendPaste(PasteChord chord) = 0;
  // Presses and releases Ctrl+X, the cut shortcut. False as for sendPaste.
  virtual bool sendCut() = 0;
  // Whether key presses sent now reach the window in front: false in a Wayland session while
  // that window is a Wayland program's or cannot be known (X11 key presses would go to the last
  // X11 window instead); sendPaste() and sendCut() then send nothing.
  virtual bool reachesFrontWindow() { return true; }
  // Whether the last sendPaste() or sendCut() sent nothing because the way in was granted only
  // by it (a desktop that asked the user for it then): keys sent then could not be known to
  // arrive, and the paste is the user's to press.
  virtual bool leftLastToUser() { return false; }
  // Whether the next sendPaste() would type nothing because the desktop has not granted the way
  // in yet: that paste asks for it (and is left to the user, leftLastToUser()), or the user is
  // still answering.
  virtual bool asksBeforeTyping() { return false; }

  // "Ctrl+V", "Ctrl+Shift+V".
  static QString chordText(PasteChord chord);
};
