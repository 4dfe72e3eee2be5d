// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

#include "Base/ColorScheme.h"

// The accent colour of a source application, one for each colour scheme: a fixed pair for
// well-known applications, else the most vivid colour of the application's icon (worked out
// once per run), else a neutral grey. Any thread.
class AppColorRegistry {
 public:
  // Where application icons come from: whether a text has the form of a bundle identifier, and
  // the icon of the application with that identifier (a null image when none is installed).
  struct IconSource {
    std::function<bool(const QString&)> isValidBundleIdentifier;
    std::function<QImage(const QString&)> icon;
  };

  static AppColorRegistry& shared();

  // The program installs its icon source at start; without one, identifiers that are not in
  // the built-in table get the neutral grey. Also forgets the colours derived so far.
  static void setIconSource(std::optional<IconSource> source);

  QColor color(const std::optional<QString>& bundleIdentifier, ColorScheme scheme);

  static QColor neutralGrey(ColorScheme scheme);
  // The most vivid, mostly opaque colour of a grid of samples over the centred square of
  // `image`; nothing for an image of greys, faint colours or transparent pixels.
  static std::optional<QColor> dominantColor(const QImage& image);
  // The dark-scheme companion of `colour`: saturation × 1.1 (at most 1), brightness × 0.85
  // (at least 0.3).
  static QColor darkVariant(const QColor& colour);
  // "RRGGBB" or "RGB" (surrounding non-alphanumerics ignored); mid grey for other lengths.
  static QColor colorFromHex(const QString& text);

 private:
  struct Pair {
    QColor light;
    QColor dark;
  };
  QColor iconColor(const QString& bundleIdentifier, ColorScheme scheme);
  void reset(std::optional<IconSource> source);

  QMutex m_mutex;
  std::optional<IconSource> m_iconSource;
  QHash<QString, Pair> m_iconColors;
  QSet<QString> m_iconFailures;
};
