// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "Platform/Linux/Kde/KWinFakeInput.h"
#include "Platform/Linux/Portal/RemoteDesktopPortal.h"
#include "Platform/Linux/Wayland/WaylandVirtualKeyboard.h"
#include "Platform/Linux/X11/X11KeystrokeSender.h"

// Key presses in a Wayland session: XTest through Xwayland while an X11 window is in front;
// while a Wayland program's window is, the first way the desktop offers: the compositor's
// virtual keyboard (wlroots), KWin's fake input (KDE), the desktop portal's remote desktop
// (GNOME). While the window in front cannot be known (a Wayland one on GNOME), only the portal,
// whose keys go where the compositor sends them: XTest keys would go to the last X11 window
// that had the keyboard. Without any of these nothing is sent.
class WaylandSessionKeystrokeSender : public X11KeystrokeSender {
 public:
  enum class Front { x11Window, waylandWindow, unknown };

  // `front` tells what kind of window is in front.
  explicit WaylandSessionKeystrokeSender(std::function<Front()> front)
      : m_front(std::move(front)), m_fakeInput([this](char letter) -> std::optional<unsigned> {
          // X key codes are the kernel's plus 8.
          const std::optional<unsigned> code = letterKeycode(letter);
          if (!code || *code < 8) return std::nullopt;
          return *code - 8;
        }) {}

  bool isAvailable() override {
    return X11KeystrokeSender::isAvailable() || waylandSender() || m_portal.isOffered();
  }
  bool reachesFrontWindow() override {
    switch (front()) {
      case Front::x11Window: return true;
      case Front::waylandWindow: return waylandSender() != nullptr;
      case Front::unknown: return m_portal.isOffered();
    }
    return false;
  }
  bool sendPaste(PasteChord chord) override {
    return sendChord('v', chord == PasteChord::ctrlShiftV);
  }
  bool sendCut() override { return sendChord('x', false); }
  bool leftLastToUser() override { return m_leftToUser; }
  bool asksBeforeTyping() override {
    switch (front()) {
      case Front::x11Window: return false;
      case Front::waylandWindow: return waylandSender() == &m_portal && !m_portal.isGranted();
      case Front::unknown: return m_portal.isOffered() && !m_portal.isGranted();
    }
    return false;
  }

 private:
  Front front() { return m_front ? m_front() : Front::unknown; }

  // The way into a Wayland program's window; null when the desktop offers none.
  WaylandChordSender* waylandSender() {
    for (WaylandChordSender* sender :
         {static_cast<WaylandChordSender*>(&m_virtualKeyboard),
          static_cast<WaylandChordSender*>(&m_fakeInput),
          static_cast<WaylandChordSender*>(&m_portal)})
      if (sender->isOffered()) return sender;
    return nullptr;
  }

  bool sendChord(char letter, bool withShift) {
    m_leftToUser = false;
    switch (front()) {
      case Front::x11Window:
        return letter == 'v' ? X11KeystrokeSender::sendPaste(withShift ? PasteChord::ctrlShiftV
                                                                       : PasteChord::ctrlV)
                             : X11KeystrokeSender::sendCut();
      case Front::waylandWindow:
        if (WaylandChordSender* sender = waylandSender())
          return sendThrough(*sender, letter, withShift);
        return false;
      case Front::unknown:
        return m_portal.isOffered() && sendThrough(m_portal, letter, withShift);
    }
    return false;
  }

  bool sendThrough(WaylandChordSender& sender, char letter, bool withShift) {
    const bool sent = sender.sendControlChord(letter, withShift);
    m_leftToUser = &sender == &m_portal && m_portal.leftLastToUser();
    return sent;
  }

  std::function<Front()> m_front;
  bool m_leftToUser = false;
  WaylandVirtualKeyboard m_virtualKeyboard;
  KWinFakeInput m_fakeInput;
  RemoteDesktopPortal m_portal;
};
