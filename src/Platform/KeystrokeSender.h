#pragma once

#include <QString>

// Synthesized key presses for another application: the paste shortcut sent to the window that
// has the keyboard focus. Main thread.
class KeystrokeSender {
 public:
  // The paste shortcut: Ctrl+V for most programs, Ctrl+Shift+V for terminals.
  enum class PasteChord { ctrlV, ctrlShiftV };

  virtual ~KeystrokeSender() = default;

  // The process-wide sender (not owned; set at start-up or by a test).
  static KeystrokeSender& shared();
  static void setShared(KeystrokeSender* sender);
  static bool hasShared();

  // Whether key presses can be synthesized at all (on X11: the XTest extension is present).
  virtual bool isAvailable() = 0;
  // Releases the modifier keys (Ctrl, Shift, Alt, Super, ...) that are still held down, so
  // that they do not change the shortcut sent next. Returns how many keys were released.
  virtual int releaseHeldModifiers() = 0;
  // Presses and releases the chord. False when it could not be sent (no extension, no key
  // for a letter of the chord in the keyboard layout, a broken connection).
  virtual bool sendPaste(PasteChord chord) = 0;

  // "Ctrl+V", "Ctrl+Shift+V".
  static QString chordText(PasteChord chord);
};
