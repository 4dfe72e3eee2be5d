// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The icons of snippet folders: a symbol name from the built-in list (or any name with a dot),
// or an emoji drawn as text.
namespace FolderIcon {

// The 53 symbol names offered for folders, in the order the pickers show them.
const QStringList& builtInIconNames();
// Drawn as text: not empty, not a built-in symbol name, and without a dot.
bool isEmojiIcon(const QString& icon);

}  // namespace FolderIcon
