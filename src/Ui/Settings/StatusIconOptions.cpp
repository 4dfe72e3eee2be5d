// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Settings/StatusIconOptions.h"

#include <QCoreApplication>

namespace StatusIconOptions {

QList<QPair<QString, QString>> options() {
  return {
      {QStringLiteral("menubar-icon"), QStringLiteral("Zelkora")},
      {QStringLiteral("doc.on.doc"), QCoreApplication::translate("StatusIconOptions", "Documents")},
      {QStringLiteral("doc.on.clipboard"),
       QCoreApplication::translate("StatusIconOptions", "Clipboard")},
      {QStringLiteral("doc.on.doc.fill"),
       QCoreApplication::translate("StatusIconOptions", "Documents, Filled")},
      {QStringLiteral("star.fill"), QCoreApplication::translate("StatusIconOptions", "Star")},
      {QStringLiteral("star.circle.fill"),
       QCoreApplication::translate("StatusIconOptions", "Star in a Circle")},
      {QStringLiteral("tag.fill"), QCoreApplication::translate("StatusIconOptions", "Tag")},
      {QStringLiteral("folder.fill"), QCoreApplication::translate("StatusIconOptions", "Folder")},
      {QStringLiteral("link"), QCoreApplication::translate("StatusIconOptions", "Link")},
      {QStringLiteral("scissors"), QCoreApplication::translate("StatusIconOptions", "Scissors")},
  };
}

}  // namespace StatusIconOptions
