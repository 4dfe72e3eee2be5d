// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/OwnDrags.h"

#include <QMimeData>
#include <QObject>
#include <QSet>

namespace {
// Marked contents are kept by address in one shared set; destruction removes the entry, so a later
// object at the same address does not count as marked.
QSet<const QMimeData*>& marked() {
  static QSet<const QMimeData*> set;
  return set;
}
}  // namespace

namespace OwnDrags {

void mark(QMimeData* data) {
  if (!data || marked().contains(data)) return;
  marked().insert(data);
  QObject::connect(data, &QObject::destroyed, [data] { marked().remove(data); });
}

bool isOwn(const QMimeData* data) { return data && marked().contains(data); }

}  // namespace OwnDrags
