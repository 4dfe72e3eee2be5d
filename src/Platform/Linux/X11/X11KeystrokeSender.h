// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>

#include "Platform/KeystrokeSender.h"

// Key presses through the XTest extension on a connection of our own. The events go where the
// X server sends keyboard input: the window that has the focus.
class X11KeystrokeSender : public KeystrokeSender {
 public:
  X11KeystrokeSender();
  ~X11KeystrokeSender() override;

  bool isAvailable() override;
  int releaseHeldModifiers() override;
  bool sendPaste(PasteChord chord) override;
  bool sendCut() override;

 protected:
  // The X key code that types the letter ('v' or 'x') in the current keyboard mapping; none
  // without a connection or such a key. In a Wayland session Xwayland's mapping is the
  // compositor's.
  std::optional<unsigned> letterKeycode(char letter);

 private:
  // Ctrl (and Shift) with the key of a letter's symbol.
  bool sendControlChord(quint32 letterKeysym, bool withShift);

  struct Connection;
  std::unique_ptr<Connection> d;
};
