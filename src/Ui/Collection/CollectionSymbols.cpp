// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Collection/CollectionSymbols.h"

#include <QHash>
#include <QPixmap>

#include "Ui/Kit/SymbolIcon.h"

namespace CollectionSymbols {

// A name with a glyph of its own is returned as it is; the table is consulted only when the
// 16-pixel probe yields a null pixmap, as when lock.open becomes lock.fill. A name missing from
// both comes back unchanged, so its symbol can still be empty.
QString shown(const QString& name) {
  static const QHash<QString, QString> nearOnes = {
      {QStringLiteral("paintpalette"), QStringLiteral("circle")},
      {QStringLiteral("app"), QStringLiteral("app.badge.fill")},
      {QStringLiteral("arrow.uturn.backward"), QStringLiteral("arrow.counterclockwise")},
      {QStringLiteral("trash.slash"), QStringLiteral("trash")},
      {QStringLiteral("xmark.bin"), QStringLiteral("trash")},
      {QStringLiteral("lock.open"), QStringLiteral("lock.fill")},
      {QStringLiteral("lock"), QStringLiteral("lock.fill")},
  };
  if (!SymbolIcon::pixmap(name, 16, Qt::black).isNull()) return name;
  const auto near = nearOnes.constFind(name);
  return near != nearOnes.cend() ? *near : name;
}

}  // namespace CollectionSymbols
