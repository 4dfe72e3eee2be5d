#include "Utilities/AppColorRegistry.h"

#include <QCryptographicHash>

AppColorRegistry& AppColorRegistry::shared() {
  static AppColorRegistry registry;
  return registry;
}

QColor AppColorRegistry::neutralGrey(ColorScheme scheme) {
  if (scheme == ColorScheme::dark) return QColor::fromRgbF(0.373f, 0.4f, 0.451f, 1.0f);
  return QColor::fromRgbF(0.42f, 0.447f, 0.502f, 1.0f);
}

AppColorRegistry::Pair AppColorRegistry::derivedColors(const QString& bundleIdentifier) {
  // A stable hue from the identifier's bytes, so an application keeps its colour across runs.
  const QByteArray digest =
      QCryptographicHash::hash(bundleIdentifier.toUtf8(), QCryptographicHash::Sha256);
  const quint32 value = (quint32(quint8(digest[0])) << 8) | quint32(quint8(digest[1]));
  const float hue = float(value % 360) / 360.0f;
  return Pair{QColor::fromHslF(hue, 0.55f, 0.45f), QColor::fromHslF(hue, 0.55f, 0.62f)};
}

QColor AppColorRegistry::color(const std::optional<QString>& bundleIdentifier, ColorScheme scheme) {
  if (!bundleIdentifier) return neutralGrey(scheme);
  auto it = m_cache.constFind(*bundleIdentifier);
  if (it == m_cache.constEnd())
    it = m_cache.insert(*bundleIdentifier, derivedColors(*bundleIdentifier));
  return scheme == ColorScheme::dark ? it->dark : it->light;
}
