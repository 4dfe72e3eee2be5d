// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/AppTheme.h"

#include <QHash>

#include "Base/LocalizedStrings.h"

namespace AppThemes {
namespace {

// Turns each theme into its stored name, its translation key and its place in the picker, all read
// from one table. Lookups by theme index that table directly and lookups by stored name search it,
// so a stored name read back through fromRawValue gives the same theme. The look and
// appearance-mode functions need no table and decide by switch or comparison.
struct Row {
  AppTheme theme;
  const char* raw;
  const char* key;
  bool selectable;
};

// The rows must stand in the order of the enum, one for each theme, because row() uses the enum's
// value as the index: candyShop is 4 and finds the fifth row.
constexpr Row kRows[] = {
    {AppTheme::clear, "Clear", "theme.clear", true},
    {AppTheme::light, "Light", "theme.light", true},
    {AppTheme::dark, "Dark", "theme.dark", true},
    {AppTheme::system, "System", "theme.system", true},
    {AppTheme::candyShop, "Candy Shop", "theme.candy_shop", true},
    {AppTheme::glass, "Glass", "theme.glass", false},
    {AppTheme::frostedGlass, "Frosted Glass", "theme.frosted_glass", false},
    {AppTheme::blueberry, "Blueberry", "theme.blueberry", true},
    {AppTheme::strawberry, "Strawberry", "theme.strawberry", true},
    {AppTheme::aqua, "Aqua", "theme.aqua", true},
    {AppTheme::iosApp, "iOS App", "theme.ios_app", true},
    {AppTheme::lavaLamp, "Lava Lamp", "theme.lava_lamp", true},
    {AppTheme::crayonBox, "Crayon Box", "theme.crayon_box", true},
    {AppTheme::campfire, "Campfire", "theme.campfire", false},
};

const Row& row(AppTheme theme) { return kRows[static_cast<int>(theme)]; }

}  // namespace

const QList<AppTheme>& allCases() {
  // Built at the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const QList<AppTheme> cases = [] {
    QList<AppTheme> result;
    for (const Row& r : kRows) result.append(r.theme);
    return result;
  }();
  return cases;
}

QList<AppTheme> selectableCases() {
  QList<AppTheme> result;
  for (const Row& r : kRows)
    if (r.selectable) result.append(r.theme);
  return result;
}

QString rawValue(AppTheme theme) { return QString::fromLatin1(row(theme).raw); }

std::optional<AppTheme> fromRawValue(const QString& raw) {
  for (const Row& r : kRows)
    if (raw == QLatin1String(r.raw)) return r.theme;
  // An unknown or differently written name, such as "candy shop", gives no theme; the choice of a
  // fallback is left to the caller.
  return std::nullopt;
}

QString localizationKey(AppTheme theme) { return QString::fromLatin1(row(theme).key); }

QString displayName(AppTheme theme) {
  return LocalizedStrings::localized(localizationKey(theme));
}

bool isGlass(AppTheme theme) {
  return theme == AppTheme::glass || theme == AppTheme::frostedGlass;
}

AppTheme lookIn(AppTheme theme, ColorScheme scheme) {
  if (theme != AppTheme::system) return theme;
  return scheme == ColorScheme::dark ? AppTheme::dark : AppTheme::light;
}

QString settingsAppearanceMode(AppTheme theme) {
  switch (theme) {
    case AppTheme::system: return QStringLiteral("system");
    case AppTheme::light:
    case AppTheme::candyShop:
    case AppTheme::glass:
    case AppTheme::frostedGlass: return QStringLiteral("light");
    // Clear lands here with the dark themes. A new theme does too unless it is listed above.
    default: return QStringLiteral("dark");
  }
}

}  // namespace AppThemes

size_t qHash(AppTheme theme, size_t seed) { return qHash(AppThemes::rawValue(theme), seed); }
