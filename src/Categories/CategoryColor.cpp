// SPDX-License-Identifier: GPL-3.0-or-later
#include "Categories/CategoryColor.h"

#include <limits>

// Turns hex strings into opaque colours and picks a dark or light grey for text on a given
// background; neither function keeps state. Parsing reads hex digits up to the first other
// character, so "12G4" gives 0x12, a very dark blue, and a string with no digit to start from
// gives nothing.
std::optional<QColor> CategoryColor::initHex(const QString& hex) {
  QString text = hex.trimmed();
  text.remove(u'#');
  if (text.size() == 3) {
    QString doubled;
    for (QChar c : text) doubled.append(c).append(c);
    text = doubled;
  }
  qsizetype i = 0;
  if (text.size() >= 2 && text.at(0) == u'0' && (text.at(1) == u'x' || text.at(1) == u'X')) i = 2;
  quint64 value = 0;
  bool any = false, saturated = false;
  for (; i < text.size(); ++i) {
    const char16_t c = text.at(i).unicode();
    int digit;
    if (c >= u'0' && c <= u'9')
      digit = c - u'0';
    else if (c >= u'a' && c <= u'f')
      digit = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
      digit = c - u'A' + 10;
    else
      break;
    any = true;
    // The next shift would push the top four bits out, so a number longer than 64 bits is pinned
    // to the maximum, which comes out as white.
    if (value > (std::numeric_limits<quint64>::max() >> 4)) saturated = true;
    value = (value << 4) | quint64(digit);
  }
  if (!any) return std::nullopt;
  if (saturated) value = std::numeric_limits<quint64>::max();
  const double r = double((value >> 16) & 0xFF) / 255.0;
  const double g = double((value >> 8) & 0xFF) / 255.0;
  const double b = double(value & 0xFF) / 255.0;
  return QColor::fromRgbF(float(r), float(g), float(b), 1.0f);
}

QColor CategoryColor::contrastingTextColor(const QColor& background) {
  // A colour without three colour components (an invalid one) gets plain white.
  if (!background.isValid()) return QColor::fromRgbF(1, 1, 1, 1);
  // QColor hands out RGB components for every colour model, converting where needed.
  const double luminance =
      0.299 * background.redF() + 0.587 * background.greenF() + 0.114 * background.blueF();
  // For "#FF9500" the weighted sum is about 0.64, so the text becomes the dark 0.1 grey.
  const float level = luminance > 0.5 ? 0.1f : 0.95f;
  return QColor::fromRgbF(level, level, level, 1.0f);
}
