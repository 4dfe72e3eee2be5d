// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// The icon files of the freedesktop icon themes, found by reading the theme folders themselves.
//
// The themes are searched in this order: the theme, the themes it inherits (depth first), the
// fallback theme and the themes it inherits, then "hicolor"; each theme once. A theme's folders
// of icons are the ones its index.theme lists (Directories, ScaledDirectories); a theme folder
// whose GTK icon cache (icon-theme.cache) is at least as new as the folder and as every folder the
// cache lists is answered from the cache, as GTK and Qt's theme loader answer it, else from the
// names of its files, listed once. Outside the themes come the folders of unthemed icons
// ("pixmaps").
//
// Nothing here goes through QIcon, whose theme cache belongs to the main thread: a lookup is
// safe on any thread, one thread at a time. It reads the themes' indexes when made and each
// folder's files when first asked for; a later change on disk is seen by a new lookup.
class IconThemeLookup {
 public:
  struct Search {
    QString theme;                // the user's theme; empty: the fallback theme and hicolor
    QString fallbackTheme;        // searched after the theme and the themes it inherits
    QStringList themeFolders;     // the folders that hold themes (~/.icons, $XDG_DATA_DIRS/icons)
    QStringList unthemedFolders;  // icons of no theme (the "pixmaps" folders)
  };

  explicit IconThemeLookup(const Search& search);
  ~IconThemeLookup();
  IconThemeLookup(const IconThemeLookup&) = delete;
  IconThemeLookup& operator=(const IconThemeLookup&) = delete;

  // The file of the icon `name` (without extension: a PNG, SVG or XPM file) to draw at
  // size x size pixels: from the first theme that has it at any size, the file of a folder made
  // for that size, else of the folder closest to it; then an unthemed file. Absent when no file
  // has the name, or the name reads as a path.
  std::optional<QString> findFile(const QString& name, int size) const;

  // Whether a searched folder holds a file of the icon: findFile(name, ...) gives one at some
  // size, or (rarely) the index gives no size for that folder. Cheaper than findFile, which
  // reads the sizes of the folders. True as well when the themes inherit more deeply than a
  // lookup follows.
  bool has(const QString& name) const;

 private:
  struct Themes;
  std::unique_ptr<Themes> m_themes;
};
