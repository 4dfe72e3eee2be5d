#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <optional>

// Light or dark appearance.
enum class ColorScheme { light, dark };

// The colour that stands for a source application, per colour scheme. Main thread only.
class AppColorRegistry {
 public:
  static AppColorRegistry& shared();

  // The colour of the application with `bundleIdentifier` in `scheme`: a neutral grey when the
  // identifier is absent, else a colour worked out from the identifier once and then cached.
  QColor color(const std::optional<QString>& bundleIdentifier, ColorScheme scheme);

  static QColor neutralGrey(ColorScheme scheme);

 private:
  struct Pair {
    QColor light;
    QColor dark;
  };
  static Pair derivedColors(const QString& bundleIdentifier);
  QHash<QString, Pair> m_cache;
};
