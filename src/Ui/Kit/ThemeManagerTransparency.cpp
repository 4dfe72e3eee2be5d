// SPDX-License-Identifier: GPL-3.0-or-later
// The per-theme transparency percentages: each theme keeps its own cell, background and window
// values; the global keys hold the current theme's.
#include <algorithm>

#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Ui/Kit/ThemeManager.h"

namespace {

// Moves transparency percentages between the global keys, which describe the theme in use, and a
// separate set of three keys for each theme. Saving copies the global or given values to a theme,
// loading copies a theme's values to the global keys, and migration picks one of the two on the
// first apply. Background and window values are held to 20 to 100 on these paths, so 5 becomes 20,
// while the cell value passes through as it is. All state lives in the UserDefaults passed in, so
// a theme's values must be saved before another theme is loaded.
double clampPercent(double value) { return std::clamp(value, 20.0, 100.0); }
bool isPresent(const UserDefaults& defaults, const QString& key) {
  // Tells a missing key from a stored 0, which a plain numeric read could not.
  return defaults.value(key).isValid();
}
}  // namespace

ThemeTransparency ThemeManager::defaultTransparency(AppTheme theme) {
  const QString name = AppThemes::rawValue(theme);
  const auto& family = Settings::themeTransparency;
  return {family.defaultValue(name, QStringLiteral("cell")),
          family.defaultValue(name, QStringLiteral("background")),
          family.defaultValue(name, QStringLiteral("window"))};
}

QString ThemeManager::transparencyKey(AppTheme theme, const QString& component) {
  return Settings::themeTransparency.key(AppThemes::rawValue(theme), component);
}


void ThemeManager::saveThemeTransparency(UserDefaults& defaults, AppTheme theme, double cell,
                                         double background, double window, bool fromGlobals) {
  const ThemeTransparency fallback = defaultTransparency(theme);
  // With `fromGlobals` the three numbers passed in are discarded, which is why callers can pass
  // zeros. A missing global falls back to the theme's default, except the window value, which
  // falls back to 100.
  if (fromGlobals) {
    cell = isPresent(defaults, Settings::cellTransparency.key())
               ? Settings::cellTransparency.getUnchecked(defaults)
               : fallback.cell;
    background = isPresent(defaults, Settings::backgroundTransparency.key())
                     ? clampPercent(Settings::backgroundTransparency.getUnchecked(defaults))
                     : fallback.background;
    window = isPresent(defaults, Settings::windowTransparency.key())
                 ? clampPercent(Settings::windowTransparency.getUnchecked(defaults))
                 : 100;
  }
  // Given 10 for all three values, this stores 10 for the cell and 20 for the background and
  // window.
  defaults.set(transparencyKey(theme, QStringLiteral("cell")), cell);
  defaults.set(transparencyKey(theme, QStringLiteral("background")), clampPercent(background));
  defaults.set(transparencyKey(theme, QStringLiteral("window")), clampPercent(window));
}

bool ThemeManager::hasStoredThemeTransparency(const UserDefaults& defaults, AppTheme theme) {
  for (const char* component : {"cell", "background", "window"})
    if (isPresent(defaults, transparencyKey(theme, QLatin1String(component)))) return true;
  return false;
}

std::optional<ThemeTransparency> ThemeManager::storedTransparency(const UserDefaults& defaults,
                                                                  AppTheme theme) {
  if (!hasStoredThemeTransparency(defaults, theme)) return std::nullopt;
  // Gaps are filled key by key. With only a background of 5 stored, the result is the default cell
  // value, a background of 20 and a window value of 100.
  const ThemeTransparency fallback = defaultTransparency(theme);
  const QString cellKey = transparencyKey(theme, QStringLiteral("cell"));
  const QString backgroundKey = transparencyKey(theme, QStringLiteral("background"));
  const QString windowKey = transparencyKey(theme, QStringLiteral("window"));
  ThemeTransparency result;
  result.cell = isPresent(defaults, cellKey) ? defaults.doubleForKey(cellKey) : fallback.cell;
  result.background = isPresent(defaults, backgroundKey)
                          ? clampPercent(defaults.doubleForKey(backgroundKey))
                          : fallback.background;
  result.window =
      isPresent(defaults, windowKey) ? clampPercent(defaults.doubleForKey(windowKey)) : 100;
  return result;
}

void ThemeManager::writeGlobalTransparency(UserDefaults& defaults, double cell,
                                           double background, double window) {
  const std::pair<QString, double> values[] = {
      {Settings::cellTransparency.key(), cell},
      {Settings::backgroundTransparency.key(), clampPercent(background)},
      {Settings::windowTransparency.key(), clampPercent(window)}};
  for (const auto& [key, value] : values)
    if (defaults.doubleForKey(key, 0) != value) defaults.set(key, value);
}

void ThemeManager::loadThemeTransparency(UserDefaults& defaults, AppTheme theme) {
  ThemeTransparency values;
  if (const std::optional<ThemeTransparency> stored = storedTransparency(defaults, theme)) {
    values = *stored;
  } else {
    values = defaultTransparency(theme);
    values.window = 100;
    // The defaults are stored on a theme's first use, so the next load finds them as the theme's
    // own values.
    saveThemeTransparency(defaults, theme, values.cell, values.background, values.window, false);
  }
  // The global keys are written last, from the same values the theme now has stored.
  writeGlobalTransparency(defaults, values.cell, values.background, values.window);
}

void ThemeManager::migrateThemeTransparency(UserDefaults& defaults, AppTheme theme) {
  // A theme with values of its own wins over whatever the global keys hold.
  if (hasStoredThemeTransparency(defaults, theme)) {
    loadThemeTransparency(defaults, theme);
    return;
  }
  if (isPresent(defaults, Settings::cellTransparency.key()) ||
      isPresent(defaults, Settings::backgroundTransparency.key()) ||
      isPresent(defaults, Settings::windowTransparency.key())) {
    // Global values set before the theme had its own keys become this theme's values; the global
    // keys themselves are not rewritten.
    saveThemeTransparency(defaults, theme, 0, 0, 0, true);
    return;
  }
  // With nothing stored in either place, the theme and the global keys both start from the
  // defaults, with the window value at 100.
  ThemeTransparency values = defaultTransparency(theme);
  values.window = 100;
  saveThemeTransparency(defaults, theme, values.cell, values.background, values.window, false);
  writeGlobalTransparency(defaults, values.cell, values.background, values.window);
}
