// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "Base/ColorScheme.h"

// The visual themes. The raw value is what Settings::selectedTheme and the per-theme transparency
// keys store; the order is the order of every per-theme table and key list.
enum class AppTheme : quint8 {
  clear,
  light,
  dark,
  system,
  candyShop,
  glass,
  frostedGlass,
  blueberry,
  strawberry,
  aqua,
  iosApp,
  lavaLamp,
  crayonBox,
  campfire,
};

namespace AppThemes {

// The fourteen themes in declaration order.
const QList<AppTheme>& allCases();
// What the theme picker offers: every theme but glass, frostedGlass and campfire (which are
// still honoured when stored).
QList<AppTheme> selectableCases();

// "Clear", "Candy Shop", "iOS App", ... (capitals and spaces as stored).
QString rawValue(AppTheme theme);
// The theme whose raw value is exactly `raw` (case-sensitive, untrimmed).
std::optional<AppTheme> fromRawValue(const QString& raw);
// "theme.clear", "theme.candy_shop", ...
QString localizationKey(AppTheme theme);
// The label of the picker: the localized text, or the key when the table has none.
QString displayName(AppTheme theme);

// What Settings::settingsAppearanceMode becomes when the theme is chosen: "system" for System,
// "light" for the light themes (Light, Candy Shop and the two glass themes), else "dark".
QString settingsAppearanceMode(AppTheme theme);

// The two glass themes, whose windows carry the translucent effect view.
bool isGlass(AppTheme theme);
// The look a theme has in a view of colour scheme `scheme`: System looks like Light or Dark,
// every other theme like itself.
AppTheme lookIn(AppTheme theme, ColorScheme scheme);

}  // namespace AppThemes

size_t qHash(AppTheme theme, size_t seed = 0);
