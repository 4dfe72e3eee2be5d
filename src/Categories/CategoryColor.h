// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>
#include <optional>

// The colour helpers every view uses for colours kept as hex strings ("#FF9500").
struct CategoryColor {
  // The sRGB colour of a hex string, opaque; nothing when the string holds no hex number.
  // Surrounding white space and every "#" are ignored, three digits are doubled ("F0A" is
  // "FF00AA"), an optional 0x prefix is accepted, and only the low 24 bits count.
  static std::optional<QColor> initHex(const QString& hex);
  // A near-black or near-white text colour that reads well on `background`.
  static QColor contrastingTextColor(const QColor& background);
};
