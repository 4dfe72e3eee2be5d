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
// The symbol a folder's row, chip or card draws for `icon` (not an emoji): the icon itself when
// the program has a glyph for it, else the plain folder symbol, so that no folder is shown
// without one (a folder made elsewhere may name a symbol this program lacks).
QString shownSymbol(const QString& icon);

}  // namespace FolderIcon
