// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPixmap>

#include "Search/SearchToken.h"

// How a search token is drawn wherever it appears (capsules, suggestion rows, filter rows).
namespace SearchTokenStyle {

// The token's colour, or gray when its hex text does not parse.
QColor tokenColor(const SearchToken& token);
// Light by the weighted sum 0.299 r + 0.587 g + 0.114 b > 0.5 of the sRGB components.
bool isLightColor(const QColor& colour);
// White on the seven fixed type colours; otherwise black on a light colour, white on a dark one
// and white when the colour does not parse.
QColor capsuleTextColor(const SearchToken& token);
// The application's own icon for an application token whose application is known, else the
// token's symbol in `symbolColour`; `side` logical pixels square.
QPixmap icon(const SearchToken& token, int side, const QColor& symbolColour, qreal dpr);

}  // namespace SearchTokenStyle
