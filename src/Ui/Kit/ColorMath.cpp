// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/ColorMath.h"

#include <algorithm>
#include <cmath>

namespace ColorMath {
namespace {
// Measures, mixes and adjusts colours for drawing, and turns them into hex text and back. Contrast
// rests on luminance, which first undoes the sRGB curve of each channel with this helper, because
// the weights hold only for linear light. withContrast builds on the others: it flattens the text
// onto the background, then searches for the smallest shift that reaches the wanted ratio. The
// functions share no state, so they can be called in any order.
double linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}
}  // namespace

// Opacity plays no part, so a translucent colour has to be composited first. Pure red gives
// 0.2126.
double relativeLuminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
         0.0722 * linear(rgb.blueF());
}

// The order of the two colours does not matter. The 0.05 keeps the divisor above zero: white
// against black is 1.05 / 0.05 = 21.
double contrastRatio(const QColor& a, const QColor& b) {
  const double la = relativeLuminance(a), lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor withOpacity(const QColor& colour, double factor) {
  QColor result = colour;
  result.setAlphaF(float(std::clamp(colour.alphaF() * factor, 0.0, 1.0)));
  return result;
}

QColor composite(const QColor& top, const QColor& bottom) {
  const QColor t = top.toRgb(), b = bottom.toRgb();
  const double ta = t.alphaF(), ba = b.alphaF();
  // The bottom adds only what the top lets through: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
  const double a = ta + ba * (1 - ta);
  // Two fully transparent colours would make the mix below divide by zero.
  if (a <= 0) return QColor::fromRgbF(0, 0, 0, 0);
  const auto mix = [&](double tc, double bc) { return (tc * ta + bc * ba * (1 - ta)) / a; };
  return QColor::fromRgbF(float(mix(t.redF(), b.redF())), float(mix(t.greenF(), b.greenF())),
                          float(mix(t.blueF(), b.blueF())), float(a));
}

QColor withContrast(const QColor& text, const QColor& background, double ratio) {
  QColor under = background.toRgb();
  under.setAlphaF(1);
  QColor shown = composite(text, under);
  shown.setAlphaF(1);
  if (contrastRatio(shown, under) >= ratio) return shown;
  // Away from the background on the side the text is on; where that side has not room enough
  // (a light text on a mid colour), the far end of the other side.
  const bool lighter = relativeLuminance(shown) >= relativeLuminance(under);
  const QColor end = lighter ? QColor(Qt::white) : QColor(Qt::black);
  // On a background of luminance 0.5, white reaches only 1.05 / 0.55, about 1.9, while black
  // reaches 0.55 / 0.05 = 11. For ratios up to about 4.58, at least one of the two ends is enough
  // on any background.
  if (contrastRatio(end, under) < ratio) return lighter ? QColor(Qt::black) : QColor(Qt::white);
  const auto mixed = [&](double t) {
    return QColor::fromRgbF(float(shown.redF() + (end.redF() - shown.redF()) * t),
                            float(shown.greenF() + (end.greenF() - shown.greenF()) * t),
                            float(shown.blueF() + (end.blueF() - shown.blueF()) * t));
  };
  // The contrast grows with the share of the end colour: the least share that reaches it.
  double low = 0, high = 1;
  // high is at all times a share that reaches the ratio (the end colour was checked above), so it
  // is the one returned. Sixteen halvings bring it within 1/65536 of the least share.
  for (int i = 0; i < 16; ++i) {
    const double middle = (low + high) / 2;
    (contrastRatio(mixed(middle), under) >= ratio ? high : low) = middle;
  }
  return mixed(high);
}

QString hexString(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  QString text = QStringLiteral("#%1%2%3")
                     .arg(rgb.red(), 2, 16, QLatin1Char('0'))
                     .arg(rgb.green(), 2, 16, QLatin1Char('0'))
                     .arg(rgb.blue(), 2, 16, QLatin1Char('0'));
  if (rgb.alpha() != 255) text += QStringLiteral("%1").arg(rgb.alpha(), 2, 16, QLatin1Char('0'));
  return text.toUpper();
}

std::optional<QColor> fromHex(const QString& text) {
  QString digits = text.trimmed();
  if (digits.startsWith(QLatin1Char('#'))) digits.remove(0, 1);
  bool ok = false;
  const quint64 value = digits.toULongLong(&ok, 16);
  if (!ok) return std::nullopt;
  switch (digits.size()) {
    // Times 17 doubles a hex digit: A is 10, and 170 is AA.
    case 3:
      return QColor(int((value >> 8) & 0xF) * 17, int((value >> 4) & 0xF) * 17,
                    int(value & 0xF) * 17);
    case 6: return QColor(int(value >> 16) & 0xFF, int(value >> 8) & 0xFF, int(value) & 0xFF);
    case 8:
      // Alpha comes last here, whereas Qt's own eight-digit colour names put it first, so QColor's
      // text parser cannot stand in for this.
      return QColor(int(value >> 24) & 0xFF, int(value >> 16) & 0xFF, int(value >> 8) & 0xFF,
                    int(value) & 0xFF);
    default: return std::nullopt;
  }
}

}  // namespace ColorMath
