// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <optional>

// The stored virtual key codes (positions of the US layout) as X11 key symbols, and the stored
// event-modifier mask as X11 modifier bits: Command is Control, Option is Alt (Mod1), Control
// is Super (Mod4), Shift is Shift. A stored code is never an X11 keycode: 9 is V here and
// Escape there.
namespace X11KeyTable {

// The key symbol of a virtual key code; 0 (NoSymbol) for a code without one.
quint32 keysym(int virtualKeyCode);
// The place in the number row of an X11 keycode: 0 for the key that has 1 on a US keyboard,
// ..., 8 for 9's, 9 for 0's; nothing for any other key. By the key's place, whatever the
// layout prints on it (the evdev and xfree86 keycodes agree on the number row).
std::optional<int> numberRowIndex(quint32 keycode);
// The X11 modifier bits of a stored mask (bits other than the four modifiers are dropped).
quint16 modifiers(qint64 modifierMask, quint16 altMask = 0x08, quint16 superMask = 0x40);

}  // namespace X11KeyTable
