// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The texts of the item menu's keys ("contextmenu.copy"), translated; the key itself for a key
// without a text.
namespace ContextMenuStrings {

QString text(const QString& key);
// A text with one argument ("Paste to %1").
QString text(const QString& key, const QString& argument);

}  // namespace ContextMenuStrings
