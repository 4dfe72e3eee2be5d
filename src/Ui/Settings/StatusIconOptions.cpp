// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Settings/StatusIconOptions.h"

namespace StatusIconOptions {

const QList<QPair<QString, QString>>& options() {
  static const QList<QPair<QString, QString>> list = {
      {QStringLiteral("menubar-icon"), QStringLiteral("Zelkora")},
      {QStringLiteral("doc.on.doc"), QStringLiteral("Documents")},
      {QStringLiteral("doc.on.clipboard"), QStringLiteral("Clipboard")},
      {QStringLiteral("doc.on.doc.fill"), QStringLiteral("Documents, Filled")},
      {QStringLiteral("star.fill"), QStringLiteral("Star")},
      {QStringLiteral("star.circle.fill"), QStringLiteral("Star in a Circle")},
      {QStringLiteral("tag.fill"), QStringLiteral("Tag")},
      {QStringLiteral("folder.fill"), QStringLiteral("Folder")},
      {QStringLiteral("link"), QStringLiteral("Link")},
      {QStringLiteral("scissors"), QStringLiteral("Scissors")},
  };
  return list;
}

}  // namespace StatusIconOptions
