// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <memory>
#include <optional>

#include "Platform/Linux/WaylandChordSender.h"

// Key presses into the Wayland program in front, through the compositor's virtual-keyboard
// protocol (zwp_virtual_keyboard_v1; wlroots compositors such as sway offer it). The keyboard
// lives on a Wayland connection of its own, made on first use and kept (a keyboard that came
// and went with each chord would, on a seat with no other keyboard, vanish before the program
// in front had bound it): a compositor that refuses the protocol ends that connection only,
// never the session's clipboard connection. The keyboard carries a small keymap of its own
// (Ctrl, Shift, V, X), so the keys mean the same whatever layout the user's keyboard has.
// One thread at a time.
class WaylandVirtualKeyboard : public WaylandChordSender {
 public:
  // A new keyboard is given this long before its first keys, for the programs to bind it.
  static constexpr int kSettleMs = 200;

  WaylandVirtualKeyboard();
  ~WaylandVirtualKeyboard() override;

  // Whether the compositor of WAYLAND_DISPLAY offers the protocol (asked once, then kept).
  bool isOffered() override;
  // Presses and releases Ctrl (with Shift) and the letter, 'v' or 'x'. False when the
  // compositor does not offer the protocol or the connection failed.
  bool sendControlChord(char letter, bool withShift) override;

 private:
  // Makes the connection and its keyboard when there is none; false when that failed.
  bool ensureKeyboard();

  struct Keyboard;
  std::unique_ptr<Keyboard> d;
  std::optional<bool> m_offered;
  QElapsedTimer m_made;
};
