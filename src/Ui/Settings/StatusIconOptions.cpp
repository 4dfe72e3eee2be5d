#include "Ui/Settings/StatusIconOptions.h"

namespace StatusIconOptions {

const QList<QPair<QString, QString>>& options() {
  static const QList<QPair<QString, QString>> list = {
      {QStringLiteral("menubar-icon"), QStringLiteral("Zelkora")},
      {QStringLiteral("doc.on.doc"), QStringLiteral("Documents")},
      {QStringLiteral("doc.on.clipboard"), QStringLiteral("Clipboard")},
      {QStringLiteral("paperclip"), QStringLiteral("Paper Clip")},
      {QStringLiteral("star.fill"), QStringLiteral("Star")},
      {QStringLiteral("heart.fill"), QStringLiteral("Heart")},
      {QStringLiteral("bolt.fill"), QStringLiteral("Bolt")},
      {QStringLiteral("link"), QStringLiteral("Link")},
      {QStringLiteral("tray.full"), QStringLiteral("Tray")},
      {QStringLiteral("scissors"), QStringLiteral("Scissors")},
  };
  return list;
}

}  // namespace StatusIconOptions
