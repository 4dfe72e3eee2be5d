// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>
#include <QString>

class QPainter;

// The small app-icon-like tile drawn where an item's source application has no icon: a violet
// rounded square with a white symbol ("iphone" for items from another device, else
// "questionmark"). Everything scales with its side.
namespace SourceAppPlaceholderIcon {

struct Metrics {
  double cornerRadius;
  double borderWidth;
  double symbolSize;
  double shadowRadius;
  double shadowOffsetY;
};
Metrics metrics(double size);
// Paints the tile of side `size` centred in `rect`.
void paint(QPainter& painter, const QRectF& rect, double size, const QString& systemName);

}  // namespace SourceAppPlaceholderIcon
