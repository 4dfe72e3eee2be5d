#pragma once

#include <memory>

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

 private:
  struct Connection;
  std::unique_ptr<Connection> d;
};
