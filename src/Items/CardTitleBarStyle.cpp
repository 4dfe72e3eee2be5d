#include "Items/CardTitleBarStyle.h"

#include "Base/LocalizedStrings.h"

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
  return QStringLiteral("minimal");
}

QString CardTitleBarStyle::labelKey() const {
  return QStringLiteral("settings.preview.titlebar.style.") + rawValue();
}

QString CardTitleBarStyle::displayName() const { return LocalizedStrings::localized(labelKey()); }
