// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// A stored combination (a virtual key code and an event-modifier mask, see GlobalHotkeys) in the
// forms the desktops' shortcut services take. Command is Control, Option is Alt, Control is
// Super, Shift is Shift, as the X11 grabs have it; the key is the one of the US layout's
// position.
namespace DesktopShortcutKeys {

// The combinations KDE's global shortcuts service takes for it, as Qt key combinations (a
// Qt::Key with Qt::KeyboardModifier bits): the combination itself and, where Shift changes what
// the key types (Shift+1 types "!"), the shifted symbol without Shift as well, which is what KWin
// looks for on such a key. Empty for a key code without a key.
QList<int> qtCombinations(int keyCode, qint64 modifierMask);

// The stored combination (key code, modifier mask) of a Qt key combination as KDE's service
// reports it, a shifted symbol ("@" with Ctrl) read as its key with Shift; nothing for a key
// that has no key code here, or a combination without a key.
std::optional<QPair<int, qint64>> fromQtCombination(int combination);

// The combination as a trigger of the freedesktop shortcuts format ("CTRL+ALT+z"), which the
// global shortcuts portal takes as the preferred one; nothing for a key code without a key.
std::optional<QString> trigger(int keyCode, qint64 modifierMask);

// The combination as a GTK accelerator ("<Control><Alt>z"), as GNOME's keyboard settings store
// it; nothing for a key code without a key.
std::optional<QString> accelerator(int keyCode, qint64 modifierMask);

}  // namespace DesktopShortcutKeys
