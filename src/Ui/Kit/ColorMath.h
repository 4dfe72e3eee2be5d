// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>
#include <optional>

// Colour arithmetic in one place. Hex texts and the contrasting text colour of a background
// are CategoryColor's (the stored category colours use them); these add what drawing needs.
namespace ColorMath {

// Relative luminance of an sRGB colour (0 black ... 1 white), as accessibility contrast rules
// define it.
double relativeLuminance(const QColor& colour);
// Contrast ratio between two colours (1 ... 21).
double contrastRatio(const QColor& a, const QColor& b);
// `colour` with its opacity multiplied by `factor`.
QColor withOpacity(const QColor& colour, double factor);
// `top` painted over `bottom` (source-over), the result as opaque as the two together.
QColor composite(const QColor& top, const QColor& bottom);
// "#RRGGBB" (or "#RRGGBBAA" when not opaque) of `colour`.
QString hexString(const QColor& colour);
// The colour of "#RGB", "#RRGGBB" or "#RRGGBBAA" (with or without "#"); nothing otherwise.
std::optional<QColor> fromHex(const QString& text);

}  // namespace ColorMath
