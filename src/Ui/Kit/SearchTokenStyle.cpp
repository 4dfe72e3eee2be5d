// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/SearchTokenStyle.h"

#include <QPainter>

#include "Capture/AppIconCache.h"
#include "Ui/Kit/ColorMath.h"
#include "Ui/Kit/SymbolIcon.h"

namespace SearchTokenStyle {

QColor tokenColor(const SearchToken& token) {
  return ColorMath::fromHex(token.color()).value_or(QColor(142, 142, 147));
}

bool isLightColor(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  if (!rgb.isValid()) return false;
  return 0.299 * rgb.redF() + 0.587 * rgb.greenF() + 0.114 * rgb.blueF() > 0.5;
}

QColor capsuleTextColor(const SearchToken& token) {
  static const QStringList fixed = {"#5856d6", "#007aff", "#ff2d55", "#ff9500",
                                    "#34c759", "#af52de", "#30b0c7"};
  const QString hex = token.color().toLower();
  if (fixed.contains(hex)) return Qt::white;
  const std::optional<QColor> colour = ColorMath::fromHex(hex);
  if (!colour) return Qt::white;
  return isLightColor(*colour) ? Qt::black : Qt::white;
}

QPixmap icon(const SearchToken& token, int side, const QColor& symbolColour, qreal dpr) {
  if (token.type == SearchTokenType::app && token.appBundleId) {
    const QImage image = AppIconCache::shared().icon(token.appBundleId->trimmed());
    if (!image.isNull()) {
      const int pixels = qMax(1, qRound(side * dpr));
      QPixmap pixmap = QPixmap::fromImage(
          image.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation));
      pixmap.setDevicePixelRatio(dpr);
      return pixmap;
    }
  }
  return SymbolIcon::pixmap(token.iconName(), side, symbolColour, dpr);
}

}  // namespace SearchTokenStyle
