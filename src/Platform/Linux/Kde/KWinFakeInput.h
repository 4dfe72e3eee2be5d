// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "Platform/Linux/WaylandChordSender.h"

// Key presses into the Wayland program in front on KDE Plasma, through KWin's fake-input
// protocol (org_kde_kwin_fake_input, version 4 for keys). KWin offers it, without asking the
// user, only to a program whose installed desktop entry names it in X-KDE-Wayland-Interfaces
// and whose Exec is the program's absolute path (KWin matches the entry by the executable of
// the connecting process); to others the global is not shown. The keys are the keyboard's, in
// the layout KWin has: the letter's key is looked up by its symbol (`letterKey`), so that V is
// the key that types v. The chord reaches the window by itself: the modifier keys the user still
// holds are released first. On a connection of its own, made on first use and kept. One thread at
// a time.
class KWinFakeInput : public WaylandChordSender {
 public:
  // `letterKey`: the kernel key code that types the letter in the compositor's layout, if known
  // (else the key at the letter's place on a US keyboard is used).
  explicit KWinFakeInput(std::function<std::optional<unsigned>(char)> letterKey = {});
  ~KWinFakeInput() override;

  bool isOffered() override;
  bool sendControlChord(char letter, bool withShift) override;

 private:
  bool ensureConnection();

  struct Connection;
  std::unique_ptr<Connection> d;
  std::optional<bool> m_offered;
  std::function<std::optional<unsigned>(char)> m_letterKey;
};
