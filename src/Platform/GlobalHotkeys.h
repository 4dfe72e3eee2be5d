// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// System-wide key combinations that reach this program whichever window has the keyboard.
// Combinations come in their stored form: a virtual key code and an event-modifier mask
// (Command 0x100000, Option 0x80000, Control 0x40000, Shift 0x20000; other bits are ignored).
// The implementation translates them to its own keys. Main thread.
class GlobalHotkeys : public QObject {
  Q_OBJECT
 public:
  // Results of grab and release: 0 is success, every failure is negative.
  enum Status : int {
    ok = 0,
    // No connection to the window system.
    unavailable = -1,
    // The key code has no key here (not in the key table, or not on this keyboard).
    unknownKey = -2,
    // Another client already holds the combination.
    conflict = -3,
    // A key code or mask outside the stored range (negative, or wider than the stored form).
    invalidCombination = -4,
    // The identifier holds a grab already (grab), or holds none (release).
    identifierInUse = -5,
    notGrabbed = -6,
    // Any other refusal of the window system.
    failed = -7,
  };

  static constexpr qint64 kShift = 0x20000;
  static constexpr qint64 kControl = 0x40000;
  static constexpr qint64 kOption = 0x80000;
  static constexpr qint64 kCommand = 0x100000;
  static constexpr qint64 kModifierBits = kShift | kControl | kOption | kCommand;

  using QObject::QObject;
  ~GlobalHotkeys() override = default;

  // Whether combinations can be grabbed at all.
  virtual bool isAvailable() = 0;
  // Grabs the combination under `identifier`; a Status.
  virtual int grab(quint32 identifier, int keyCode, qint64 modifierMask) = 0;
  // Releases the identifier's combination; a Status.
  virtual int release(quint32 identifier) = 0;

  // True for a key code and mask in the stored range: a key code of 0 ... 0xFFFF and a
  // non-negative mask.
  static bool isValidCombination(int keyCode, qint64 modifierMask) {
    return keyCode >= 0 && keyCode <= 0xFFFF && modifierMask >= 0;
  }

 signals:
  // One per press of a grabbed combination, when its key is let go; a held combination's
  // auto-repeat presses are not reported.
  void pressed(quint32 identifier);
};
