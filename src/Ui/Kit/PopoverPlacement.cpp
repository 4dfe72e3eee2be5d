// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/PopoverPlacement.h"

#include <algorithm>

namespace {

using ArrowEdge = PopoverPlacement::ArrowEdge;

// Computes the popover's window rectangle, its arrow edge and the arrow's offset from plain
// rectangles, with no widget involved. The preferred side is tried first, then the opposite one;
// after that the frame is slid along the anchor's side into the screen. The arrow offset comes
// last because it depends on the final frame.
ArrowEdge opposite(ArrowEdge edge) {
  switch (edge) {
    case ArrowEdge::top: return ArrowEdge::bottom;
    case ArrowEdge::bottom: return ArrowEdge::top;
    case ArrowEdge::leading: return ArrowEdge::trailing;
    case ArrowEdge::trailing: break;
  }
  return ArrowEdge::leading;
}

bool vertical(ArrowEdge edge) { return edge == ArrowEdge::top || edge == ArrowEdge::bottom; }

// The frame on `edge`'s side of the anchor, centred on it, before any clamping.
QRect frameFor(const QRect& anchor, const QSize& content, ArrowEdge edge) {
  const int a = PopoverPlacement::kArrowLength;
  // The arrow takes its length from the axis that leads away from the anchor, so the bubble keeps
  // the full content size.
  const QSize size = vertical(edge) ? QSize(content.width(), content.height() + a)
                                    : QSize(content.width() + a, content.height());
  // QRect::center() rounds down, hence the + 1 below: an anchor at x 100, 20 wide, has centre 109,
  // and 110 is its true middle. Content 200 wide then starts at 10.
  const QPoint centre = anchor.center();
  switch (edge) {
    case ArrowEdge::top:  // below the anchor
      return QRect(QPoint(centre.x() + 1 - size.width() / 2, anchor.bottom() + 1), size);
    case ArrowEdge::bottom:  // above
      return QRect(QPoint(centre.x() + 1 - size.width() / 2, anchor.top() - size.height()), size);
    case ArrowEdge::leading:  // right of the anchor
      return QRect(QPoint(anchor.right() + 1, centre.y() + 1 - size.height() / 2), size);
    case ArrowEdge::trailing: break;  // left
  }
  return QRect(QPoint(anchor.left() - size.width(), centre.y() + 1 - size.height() / 2), size);
}

// Tests just the axis on which flipping helps; an overflow on the other axis is left to the
// clamping in place().
bool fitsAcross(const QRect& frame, const QRect& screen, ArrowEdge edge) {
  return vertical(edge) ? frame.top() >= screen.top() && frame.bottom() <= screen.bottom()
                        : frame.left() >= screen.left() && frame.right() <= screen.right();
}

}  // namespace

// Example on a 1920x1080 screen: anchor (10, 1040, 40x20), content 200x100, arrow on top. The
// frame would span y 1060 to 1169, so it flips to 930 to 1039 with the arrow at the bottom. Its
// left edge, 30 - 100 = -70, is clamped to 0, and the arrow offset becomes 30.
PopoverPlacement PopoverPlacement::place(const QRect& anchor, const QSize& contentSize,
                                         ArrowEdge preferred, const QRect& screen) {
  ArrowEdge edge = preferred;
  QRect frame = frameFor(anchor, contentSize, edge);
  if (!fitsAcross(frame, screen, edge)) {
    const QRect flipped = frameFor(anchor, contentSize, opposite(edge));
    // When neither side has room, the preferred edge and its frame are kept.
    if (fitsAcross(flipped, screen, opposite(edge))) {
      edge = opposite(edge);
      frame = flipped;
    }
  }
  // Along the anchor's side: inside the screen where the screen is large enough.
  if (vertical(edge)) {
    // std::clamp needs its upper bound to be no less than the lower. For a frame wider than the
    // screen, std::max makes the two equal, so the frame starts at the screen's left edge.
    frame.moveLeft(std::clamp(frame.left(), screen.left(),
                              std::max(screen.left(), screen.right() + 1 - frame.width())));
  } else {
    frame.moveTop(std::clamp(frame.top(), screen.top(),
                             std::max(screen.top(), screen.bottom() + 1 - frame.height())));
  }
  PopoverPlacement placement;
  placement.frame = frame;
  placement.edge = edge;
  // The arrow points at the anchor's centre but keeps clear of the rounded corners.
  const int margin = kCornerRadius + kArrowHalfWidth;
  if (vertical(edge)) {
    // With a margin of 20, a span of 200 allows offsets 20 to 180. A span of 30 can't hold both
    // margins; the span / 2 terms then turn both bounds into 15, the middle.
    const int span = frame.width();
    placement.arrowOffset = std::clamp(anchor.center().x() + 1 - frame.left(),
                                       std::min(margin, span / 2), std::max(span - margin, span / 2));
  } else {
    const int span = frame.height();
    placement.arrowOffset = std::clamp(anchor.center().y() + 1 - frame.top(),
                                       std::min(margin, span / 2), std::max(span - margin, span / 2));
  }
  return placement;
}
