#include "Ui/Kit/AppIcon.h"

#include <QApplication>

static void initAppIconResources() { Q_INIT_RESOURCE(AppIcon); }

namespace AppIcon {

QIcon icon() {
  static const bool loaded = (initAppIconResources(), true);
  (void)loaded;
  return QIcon::fromTheme(QStringLiteral("zelkora"), QIcon(QStringLiteral(":/appicon/zelkora.svg")));
}

void install() { QApplication::setWindowIcon(icon()); }

}  // namespace AppIcon
