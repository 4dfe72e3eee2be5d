// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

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
    // The desktop has the combination but has not said yet whether it may be used (a portal
    // that asks the user).
    pending = -8,
    // The desktop (or the user, asked by it) refused the combination.
    refused = -9,
  };

  // How the combinations are bound, for the settings to say.
  enum class Binding {
    // Key grabs of the X11 display: every window has them in an X11 session.
    x11Grabs,
    // Key grabs of Xwayland in a Wayland session: they fire only while an X11 window is in
    // front.
    x11GrabsInWaylandSession,
    // KDE's global shortcuts service: every window, whichever protocol it speaks.
    kdeGlobalShortcuts,
    // The desktop portal's global shortcuts: every window, once the desktop accepted them.
    portalGlobalShortcuts,
  };

  // The modifier bits of a combination, as the settings store them (the values stay, so stored
  // and exported hotkeys keep their keys).
  static constexpr qint64 kShift = 0x20000;
  static constexpr qint64 kSuper = 0x40000;
  static constexpr qint64 kAlt = 0x80000;
  static constexpr qint64 kCtrl = 0x100000;
  static constexpr qint64 kModifierBits = kShift | kSuper | kAlt | kCtrl;

  using QObject::QObject;
  ~GlobalHotkeys() override = default;

  // Whether combinations can be grabbed at all.
  virtual bool isAvailable() = 0;
  // Grabs the combination under `identifier`; a Status.
  virtual int grab(quint32 identifier, int keyCode, qint64 modifierMask) = 0;
  // Releases the identifier's combination; a Status.
  virtual int release(quint32 identifier) = 0;
  // The lasting name of the identifier's hotkey ("popup", "paste.3") and its title, given before
  // it is grabbed: desktops that list each program's shortcuts show them. X11 has no list.
  virtual void describe(quint32 identifier, const QString& name, const QString& title) {
    Q_UNUSED(identifier) Q_UNUSED(name) Q_UNUSED(title)
  }
  virtual Binding binding() const { return Binding::x11Grabs; }

  // True for a key code and mask in the stored range: a key code of 0 ... 0xFFFF and a
  // non-negative mask.
  static bool isValidCombination(int keyCode, qint64 modifierMask) {
    return keyCode >= 0 && keyCode <= 0xFFFF && modifierMask >= 0;
  }

 signals:
  // One per press of a grabbed combination, when its key is let go; a held combination's
  // auto-repeat presses are not reported.
  void pressed(quint32 identifier);
  // The desktop answered later than grab() did: the identifier's combination is now usable
  // (ok) or not (a failure Status).
  void grabStatusChanged(quint32 identifier, int status);
  // The user changed the identifier's combination in the desktop's own shortcut settings: it
  // fires with this one now (a key code and mask in the stored form).
  void combinationChanged(quint32 identifier, int keyCode, qint64 modifierMask);
  // The desktop describes the identifier's trigger in its own words ("Ctrl+Alt+Z"), after the
  // user changed it in the desktop's settings; the desktop gives no combination to store.
  void triggerDescribed(quint32 identifier, const QString& description);
};
