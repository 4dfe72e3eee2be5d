// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

// The size of a sticky note's window around its card, in one place for the note itself and for
// the views that place a new note (the item menu puts it beside the history window).
namespace StickyNoteMetrics {

// The window is the card plus two 12-pixel bezels and 8 pixels of padding on each side, and the
// 52-pixel chrome bar, a 12-pixel bezel and 8 pixels below.
inline constexpr int horizontalWindowPadding = 40;
inline constexpr int verticalWindowPadding = 72;
// A note opened without a size has a square card of this side.
inline constexpr int defaultCardSide = 280;

constexpr QSize windowSize(QSize cardSize) {
  return {cardSize.width() + horizontalWindowPadding, cardSize.height() + verticalWindowPadding};
}

constexpr QSize defaultCardSize() { return {defaultCardSide, defaultCardSide}; }

}  // namespace StickyNoteMetrics
