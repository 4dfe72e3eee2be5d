// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/IconThemeProbe.h"

#include <QIcon>
#include <QStringList>
#include <memory>

#include "Base/IconThemeLookup.h"

namespace IconThemeProbe {
namespace {

// The names the loader tries for `name`: "a-b-c", "a-b", "a".
QStringList dashFallbacks(const QString& name) {
  QStringList names{name};
  QString current = name;
  for (qsizetype dash = current.lastIndexOf(u'-'); dash > 0; dash = current.lastIndexOf(u'-')) {
    current.truncate(dash);
    names << current;
  }
  return names;
}

// A desktop's own platform theme may look icons up its own way (Plasma's does): then only the
// theme loader can tell.
bool platformThemeMayLookUpIcons() {
  const QByteArray requested = qgetenv("QT_QPA_PLATFORMTHEME").trimmed().toLower();
  if (!requested.isEmpty()) {
    for (const char* qtOwn : {"gtk3", "gnome", "generic", "xdgdesktopportal", "flatpak", "snap"})
      if (requested == qtOwn) return false;
    return true;
  }
  const QByteArray desktop = qgetenv("XDG_CURRENT_DESKTOP").toUpper();
  return desktop.contains("KDE") || desktop.contains("LXQT") || desktop.contains("DEEPIN");
}

QString settingKey() {
  return QIcon::themeName() + u'\n' + QIcon::fallbackThemeName() + u'\n' +
         QIcon::themeSearchPaths().join(u'\n') + u'\n' + QIcon::fallbackSearchPaths().join(u'\n') +
         u'\n' + QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORMTHEME")) + u'\n' +
         QString::fromLocal8Bit(qgetenv("XDG_CURRENT_DESKTOP"));
}

// What the loader would search for the current theme setting, looked at once.
struct SearchedThemes {
  QString key;
  bool unknown = false;  // the platform theme looks icons up: ask the loader
  bool noTheme = false;  // no theme name: the loader looks nothing up
  std::unique_ptr<IconThemeLookup> lookup;
};

std::unique_ptr<SearchedThemes>& current() {
  static std::unique_ptr<SearchedThemes> searched;
  return searched;
}

const SearchedThemes& searchedThemes() {
  std::unique_ptr<SearchedThemes>& searched = current();
  const QString key = settingKey();
  if (searched && searched->key == key) return *searched;
  searched = std::make_unique<SearchedThemes>();
  searched->key = key;
  if (QIcon::themeName().isEmpty()) {
    searched->noTheme = true;
    return *searched;
  }
  if (platformThemeMayLookUpIcons()) {
    searched->unknown = true;
    return *searched;
  }
  searched->lookup = std::make_unique<IconThemeLookup>(
      IconThemeLookup::Search{QIcon::themeName(), QIcon::fallbackThemeName(),
                              QIcon::themeSearchPaths(), QIcon::fallbackSearchPaths()});
  return *searched;
}

}  // namespace

bool mayHave(const QString& name, Fallbacks fallbacks) {
  const SearchedThemes& searched = searchedThemes();
  if (searched.noTheme) return false;
  if (searched.unknown) return true;
  const QStringList names =
      fallbacks == Fallbacks::atDashes ? dashFallbacks(name) : QStringList{name};
  for (const QString& each : names)
    if (searched.lookup->has(each)) return true;
  return false;
}

void clear() { current().reset(); }

}  // namespace IconThemeProbe
