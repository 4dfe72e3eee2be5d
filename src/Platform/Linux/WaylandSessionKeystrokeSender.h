// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "Platform/Linux/X11KeystrokeSender.h"

// Key presses in a Wayland session: XTest through Xwayland, which reach X11 windows only. While
// the window in front is not an X11 window (a Wayland program's, or one that cannot be known),
// nothing is sent: the keys would go to the last X11 window that had the keyboard.
class WaylandSessionKeystrokeSender : public X11KeystrokeSender {
 public:
  // `frontIsX11Window` tells whether the window in front is an X11 window.
  explicit WaylandSessionKeystrokeSender(std::function<bool()> frontIsX11Window)
      : m_frontIsX11Window(std::move(frontIsX11Window)) {}

  bool reachesFrontWindow() override { return m_frontIsX11Window && m_frontIsX11Window(); }
  bool sendPaste(PasteChord chord) override {
    return reachesFrontWindow() && X11KeystrokeSender::sendPaste(chord);
  }
  bool sendCut() override { return reachesFrontWindow() && X11KeystrokeSender::sendCut(); }

 private:
  std::function<bool()> m_frontIsX11Window;
};
