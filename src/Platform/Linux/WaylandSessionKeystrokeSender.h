// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "Platform/Linux/WaylandVirtualKeyboard.h"
#include "Platform/Linux/X11KeystrokeSender.h"

// Key presses in a Wayland session: XTest through Xwayland while an X11 window is in front;
// while a Wayland program's window is, the compositor's virtual keyboard where it offers one
// (wlroots). Otherwise (no virtual keyboard, or a window in front that cannot be known) nothing
// is sent: XTest keys would go to the last X11 window that had the keyboard.
class WaylandSessionKeystrokeSender : public X11KeystrokeSender {
 public:
  enum class Front { x11Window, waylandWindow, unknown };

  // `front` tells what kind of window is in front.
  explicit WaylandSessionKeystrokeSender(std::function<Front()> front)
      : m_front(std::move(front)) {}

  bool isAvailable() override {
    return X11KeystrokeSender::isAvailable() || m_virtualKeyboard.isOffered();
  }
  bool reachesFrontWindow() override {
    switch (front()) {
      case Front::x11Window: return true;
      case Front::waylandWindow: return m_virtualKeyboard.isOffered();
      case Front::unknown: return false;
    }
    return false;
  }
  bool sendPaste(PasteChord chord) override {
    switch (front()) {
      case Front::x11Window: return X11KeystrokeSender::sendPaste(chord);
      case Front::waylandWindow:
        return m_virtualKeyboard.sendControlChord('v', chord == PasteChord::ctrlShiftV);
      case Front::unknown: return false;
    }
    return false;
  }
  bool sendCut() override {
    switch (front()) {
      case Front::x11Window: return X11KeystrokeSender::sendCut();
      case Front::waylandWindow: return m_virtualKeyboard.sendControlChord('x', false);
      case Front::unknown: return false;
    }
    return false;
  }

 private:
  Front front() { return m_front ? m_front() : Front::unknown; }

  std::function<Front()> m_front;
  WaylandVirtualKeyboard m_virtualKeyboard;
};
