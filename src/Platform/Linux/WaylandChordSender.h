// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A way of pressing the paste and cut chords in the Wayland program in front, through what the
// desktop offers for it (a compositor's protocol, a desktop portal). One thread at a time.
class WaylandChordSender {
 public:
  virtual ~WaylandChordSender() = default;

  // Whether this desktop offers the way at all (asked once, then kept).
  virtual bool isOffered() = 0;
  // Presses and releases Ctrl (with Shift) and the letter, 'v' or 'x'. False when the way is
  // not offered, was refused or the connection failed.
  virtual bool sendControlChord(char letter, bool withShift) = 0;
};
