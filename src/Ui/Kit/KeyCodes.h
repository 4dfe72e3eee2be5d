// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeyCombination>
#include <QString>
#include <optional>

// The stored form of keys: virtual key codes and event-modifier masks as the settings keep them
// (so exported settings stay compatible), and their translation to and from Qt keys. The mask
// bits are the global hotkeys' (Platform/GlobalHotkeys.h): Shift, Super (Meta), Alt and Ctrl.
namespace KeyCodes {

constexpr quint64 kShift = 0x20000;
constexpr quint64 kSuper = 0x40000;
constexpr quint64 kAlt = 0x80000;
constexpr quint64 kCtrl = 0x100000;
constexpr quint64 kModifierBits = kShift | kSuper | kAlt | kCtrl;

// The stored mask of Qt modifiers (other bits ignored).
quint64 modifierMask(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers qtModifiers(quint64 mask);

// The virtual key code of a Qt key (letters, digits, punctuation of the US layout, function,
// navigation and editing keys); nothing for keys without one. `keypad` picks the keypad codes.
std::optional<int> keyCode(int qtKey, bool keypad = false);
// The Qt key of a virtual key code; nothing for an unknown code.
std::optional<int> qtKey(int keyCode);

// A stored combination as Qt's, and back.
std::optional<QKeyCombination> combination(int keyCode, quint64 mask);
// A readable form of a stored combination: "Ctrl+Shift+V".
QString displayText(int keyCode, quint64 mask);

}  // namespace KeyCodes
