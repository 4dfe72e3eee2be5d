// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QString>
#include <QStringList>

// QIcon's theme settings (theme names, search paths) and the platform-theme variables as the
// test found them, put back when the scope ends; the variables are unset meanwhile, so that the
// test's own themes are the ones searched.
struct IconThemeScope {
  const QString theme = QIcon::themeName();
  const QString fallback = QIcon::fallbackThemeName();
  const QStringList paths = QIcon::themeSearchPaths();
  const QStringList fallbackPaths = QIcon::fallbackSearchPaths();
  const QByteArray platformTheme = qgetenv("QT_QPA_PLATFORMTHEME");
  const QByteArray desktop = qgetenv("XDG_CURRENT_DESKTOP");

  IconThemeScope() {
    qunsetenv("QT_QPA_PLATFORMTHEME");
    qunsetenv("XDG_CURRENT_DESKTOP");
  }
  ~IconThemeScope() {
    QIcon::setThemeSearchPaths(paths);
    QIcon::setFallbackSearchPaths(fallbackPaths);
    QIcon::setThemeName(theme);
    QIcon::setFallbackThemeName(fallback);
    restore("QT_QPA_PLATFORMTHEME", platformTheme);
    restore("XDG_CURRENT_DESKTOP", desktop);
  }
  IconThemeScope(const IconThemeScope&) = delete;
  IconThemeScope& operator=(const IconThemeScope&) = delete;

 private:
  static void restore(const char* name, const QByteArray& value) {
    if (value.isNull())
      qunsetenv(name);
    else
      qputenv(name, value);
  }
};
