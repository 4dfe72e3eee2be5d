// SPDX-License-Identifier: GPL-3.0-or-later
#include "Items/CardTitleBarStyle.h"

#include "Base/LocalizedStrings.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"

// Maps the title bar styles to their raw texts and label keys, and reads or stores the chosen
// style in the user defaults. currentSetting() picks one of two settings by the layout switch, and
// both current() and setCurrent() go through it, so a style is read back from the place it was
// written to as long as the layout stays the same.
std::optional<CardTitleBarStyle> CardTitleBarStyle::fromRawValue(const QString& raw) {
  for (CardTitleBarStyle style : allCases()) {
    if (style.rawValue() == raw) return style;
  }
  return std::nullopt;
}

const QList<CardTitleBarStyle>& CardTitleBarStyle::allCases() {
  static const QList<CardTitleBarStyle> cases{minimal, polished, appTint};
  return cases;
}

QString CardTitleBarStyle::rawValue() const {
  switch (m_value) {
    case minimal:
      return QStringLiteral("minimal");
    case polished:
      return QStringLiteral("polished");
    case appTint:
      return QStringLiteral("appTint");
  }
  // Reached only when m_value holds a number outside the enumeration.
  return QStringLiteral("minimal");
}

QString CardTitleBarStyle::labelKey() const {
  // The raw text is part of the key: appTint gives "settings.preview.titlebar.style.appTint".
  return QStringLiteral("settings.preview.titlebar.style.") + rawValue();
}

QString CardTitleBarStyle::displayName() const { return LocalizedStrings::localized(labelKey()); }

namespace {
// The style setting of the layout in use: the cards' own, or the list's.
const Settings::Setting<QString>& currentSetting(const UserDefaults& defaults) {
  return Settings::useCardBasedLayout.get(defaults) ? Settings::cardTitleBarStyleForCardLayout
                                                     : Settings::cardTitleBarStyle;
}
}  // namespace

CardTitleBarStyle CardTitleBarStyle::current(const UserDefaults& defaults) {
  const QString raw = currentSetting(defaults).get(defaults);
  if (raw == QLatin1String("polished")) return polished;
  if (raw == QLatin1String("appTint")) return appTint;
  return minimal;
}

void CardTitleBarStyle::setCurrent(UserDefaults& defaults, CardTitleBarStyle style) {
  currentSetting(defaults).set(style.rawValue(), defaults);
}
