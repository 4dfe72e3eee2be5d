// SPDX-License-Identifier: GPL-3.0-or-later
// Says where the program's icon comes from, as the program looks it up (AppIcon): "theme
// zelkora" when the icon theme has it (an installed icon on XDG_DATA_DIRS), else "shipped".
// Also prints the sizes the theme offers. Runs on the X server, as the program does (the
// headless platform searches no icon theme).
#include <QGuiApplication>
#include <cstdio>

#include "Ui/Kit/AppIcon.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QIcon icon = AppIcon::icon();
  if (icon.name().isEmpty()) {
    std::printf("shipped (theme \"%s\", searched %s)\n", qPrintable(QIcon::themeName()),
                qPrintable(QIcon::themeSearchPaths().join(QLatin1Char(' '))));
    return 1;
  }
  QStringList sizes;
  for (const QSize& size : icon.availableSizes()) sizes << QString::number(size.width());
  std::printf("theme %s sizes %s\n", qPrintable(icon.name()), qPrintable(sizes.join(QLatin1Char(' '))));
  return icon.pixmap(48).isNull() ? 1 : 0;
}
