// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace CollectionSymbols {
// The symbol to draw for `name`: itself when the program has a glyph for it (bundled or in the
// icon theme), else a near one that it has, so that no row of the collection window is left
// without its symbol.
QString shown(const QString& name);
}  // namespace CollectionSymbols
