// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The texts of the status menu and the keyboard symbols menu, by dotted key ("statusbar.menu.quit",
// "keyboard.super"). A key the table does not hold falls back to the program's shared table,
// and then reads as the key itself.
namespace StatusBarStrings {

QString text(const QString& key);
bool hasText(const QString& key);

}  // namespace StatusBarStrings
