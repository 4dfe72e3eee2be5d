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
// `text` as it shows on the opaque `background`, taken away from the background (towards white
// when it is the lighter of the two, else towards black) just as far as its contrast with the
// background needs to reach `ratio`; black or white where that side has not room enough. An
// opaque colour: `text` itself over the background when it reaches the ratio already.
QColor withContrast(const QColor& text, const QColor& background, double ratio);
// "#RRGGBB" (or "#RRGGBBAA" when not opaque) of `colour`.
QString hexString(const QColor& colour);
// The colour of "#RGB", "#RRGGBB" or "#RRGGBBAA" (with or without "#"); nothing otherwise.
std::optional<QColor> fromHex(const QString& text);

}  // namespace ColorMath
