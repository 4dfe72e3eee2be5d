// SPDX-License-Identifier: GPL-3.0-or-later
// Every key the shortcut recorder can store is a key the X11 grabs know: a recorded hotkey never
// ends up as a code without a key symbol.
#include <gtest/gtest.h>

#include "Platform/Linux/X11/X11KeyTable.h"
#include "Ui/Kit/KeyCodes.h"

TEST(RecordableKeys, EveryStoredKeyCodeOfTheRecorderHasAnX11KeySymbol) {
  int recordable = 0;
  for (int code = 0; code <= 0xFF; ++code) {
    if (!KeyCodes::qtKey(code)) continue;
    ++recordable;
    EXPECT_NE(X11KeyTable::keysym(code), 0u) << "key code " << code;
  }
  EXPECT_GT(recordable, 90);
}
