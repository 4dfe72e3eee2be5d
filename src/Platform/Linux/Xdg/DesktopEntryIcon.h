// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

// Finds and loads the image of a desktop entry's Icon value: an absolute path as it is, or a
// name looked up through the freedesktop icon themes (the given theme, the themes it inherits,
// then "hicolor"), picking the file whose folder size is closest to the wanted size, and
// finally the "pixmaps" folders.
//
// The lookup reads the theme files itself instead of going through QIcon::fromTheme: QIcon's
// theme cache belongs to the main thread, and icons are resolved while rows are saved on the
// store's queue. Safe on any thread.
class DesktopEntryIcon {
 public:
  // ~/.icons, $XDG_DATA_HOME/icons, $XDG_DATA_DIRS/icons.
  static QStringList iconBaseFolders();

  static std::optional<QString> findIconFile(const QString& icon, int size,
                                             const QString& themeName = QString());

  // The icon's image, scaled down (never up) to fit size x size; SVG icons are rendered at that
  // size. Absent when no file is found or it cannot be decoded.
  static std::optional<QImage> loadIcon(const QString& icon, int size,
                                        const QString& themeName = QString());
};
