// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

// Where an anchored popover goes. The arrow edge is the popover's side that carries the arrow,
// so it points at the anchor: an arrow on top puts the popover below the anchor, one at the
// leading side puts it to the anchor's right. A popover that does not fit on its side of the
// anchor flips to the other side; along the anchor's side it is kept inside the screen, and
// the arrow moves to keep pointing at the anchor's centre. Qt coordinates (y grows down).
struct PopoverPlacement {
  enum class ArrowEdge { top, leading, bottom, trailing };

  static constexpr int kArrowLength = 10;
  static constexpr int kArrowHalfWidth = 10;
  static constexpr int kCornerRadius = 10;

  // `frame` is the popover window including its arrow; `arrowOffset` is the arrow tip's
  // position along the arrow edge, from the frame's left (top/bottom) or top (leading/
  // trailing) edge.
  QRect frame;
  ArrowEdge edge = ArrowEdge::top;
  int arrowOffset = 0;

  // `contentSize` is the bubble without the arrow; `screen` the available screen area.
  static PopoverPlacement place(const QRect& anchor, const QSize& contentSize, ArrowEdge preferred,
                                const QRect& screen);
};
