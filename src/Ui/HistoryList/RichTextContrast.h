// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QColor>
#include <optional>

#include "Text/AttributedString.h"
#include "Ui/Kit/ThemeColors.h"

// Rich text keeps the colours of the document it came from. Before a row shows it, runs whose
// text colour is too close to their own highlight are repaired, and the share of text that the
// theme's page would still make hard to read decides a light or dark backing behind it.
namespace RichTextContrast {

enum class BackgroundStyle { none, light, dark };

// The brightness (0..1) of the theme's content text; over 0.5 means a dark theme.
double themeTextBrightness(const ThemeColors& colors);
// White or black, whichever contrasts more with `background` (white on a tie).
QColor readableTextColor(const QColor& background);

// The document's text and runs; none when the bytes are not readable RTF. Any thread.
std::optional<AttributedString> parseRtf(const QByteArray& rtf);
// Repairs the runs of `text` that have a highlight their text colour does not stand out from.
void repair(AttributedString& text, double brightness);
// The backing the text needs on the theme's page.
BackgroundStyle measure(const AttributedString& text, double brightness);

// The backing's fill: white at 0.12 or black at 0.18, nothing for none.
QColor backdropColour(BackgroundStyle style);

}  // namespace RichTextContrast
