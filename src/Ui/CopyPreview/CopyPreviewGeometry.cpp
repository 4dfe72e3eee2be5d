// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/CopyPreview/CopyPreviewGeometry.h"

#include <algorithm>
#include <cmath>

namespace CopyPreviewGeometry {

namespace {
// Height of the shadow band. Pinning scales the body by 1.25 but not this band, which is added
// once afterwards.
constexpr double kShadow = 30;
constexpr double kPinned = 1.25;
constexpr double kDefaultCutout = 185;
}  // namespace

double rounded(double value) { return std::round(value); }

QString firstLine(const QString& text) {
  // Trimming comes first so that leading blank lines don't give an empty result: "\n\nabc\ndef"
  // yields "abc".
  const QString trimmed = text.trimmed();
  const qsizetype newline = trimmed.indexOf(QLatin1Char('\n'));
  return newline < 0 ? trimmed : trimmed.left(newline);
}

Measurement measure(const std::optional<ScreenMetrics>& screen) {
  Measurement result;
  if (!screen) return result;
  // With y pointing up, top() is a rectangle's lower edge and top() + height() its upper one. The
  // difference of the two upper edges is the strip the system keeps at the top of the screen.
  result.menuBarHeight = screen->frame.top() + screen->frame.height() -
                         (screen->visibleFrame.top() + screen->visibleFrame.height());
  const double left = screen->auxiliaryTopLeftWidth.value_or(0);
  if (!screen->auxiliaryTopRightWidth) return result;
  const double right = *screen->auxiliaryTopRightWidth;
  // Both side areas must be known and positive; otherwise the default width stays. A 1500 wide
  // frame with 650 on each side gives 200.
  if (left > 0 && right > 0) {
    result.physicalCutoutWidth = screen->frame.width() - left - right;
    result.calculatedFromAuxiliaryAreas = true;
  }
  return result;
}

Sizing size(const SizingInput& input) {
  Sizing s;
  const double m = input.menuBarHeight;
  if (input.usesTextSizing) {
    s.cutoutWidth = 360;
    const int n = std::clamp(input.textItemCount, 1, 3);
    // Three items need 36 * 3 + 6 * 2 = 120. One item would need 36 and gets the minimum of 60; a
    // count of 0 is treated as 1.
    s.contentHeight = std::max(60.0, 36.0 * n + 6.0 * (n - 1));
    s.contentWidth = 360;
    s.finalWidth = 360 + 64 + 8;
    s.finalHeight = std::max(100.0, rounded(m + s.contentHeight + 50 + 4));
    return s;
  }
  const double stack = input.stackSize;
  s.cutoutWidth = 240;
  s.contentWidth = s.contentHeight = rounded(stack);
  s.finalWidth = rounded(std::max(s.cutoutWidth + 64, stack + 64 + 8));
  s.finalHeight = std::max(100.0, rounded(m + stack + 50 + 4));
  if (!input.usesTextLayout) return s;
  if (input.singleLine) {
    s.singleLineLayout = true;
    s.topPadding = 47;
    // A 300 wide line gives w = 360, a final width of 432 and a card of 340. A 200 wide line is
    // raised to 310.
    const double w = std::clamp(input.firstLineTextWidth + 60, 310.0, 440.0);
    s.contentWidth = rounded(w);
    s.finalWidth = rounded(w + 64 + 8);
    s.singleLineCardWidth = std::max(160.0, w - 20);
    s.contentHeight = 24;
    s.finalHeight = std::max(100.0, rounded(m + 24 + 47 + 4));
  } else {
    // Other text cards are flatter than the square stack. A stack of 100 gives min(65, 80) + 25 =
    // 90, so the final height also drops by 10.
    const double t = std::min(0.65 * s.contentWidth, 80.0) + 20 + 5;
    const double oldHeight = s.contentHeight;
    s.contentHeight = rounded(std::min(t, oldHeight));
    s.finalHeight = std::max(100.0, rounded(s.finalHeight - (oldHeight - s.contentHeight)));
  }
  return s;
}

Placement place(const Sizing& sizing, const std::optional<QRectF>& screenFrame) {
  const QRectF f = screenFrame.value_or(QRectF(0, 0, 800, 600));
  const double midX = f.center().x();
  const double maxY = f.top() + f.height();
  const double pinnedWidth = sizing.pinnedWidth();
  const double pinnedHeight = sizing.pinnedHeight();
  Placement p;
  // For a final size of 304 x 228 on the default 800 x 600 screen, the window is 380 x 315 at
  // (210, 285).
  p.window = QRectF(rounded(midX - pinnedWidth / 2), rounded(maxY - (pinnedHeight + kShadow)),
                    pinnedWidth, pinnedHeight + kShadow);
  p.peekFrame = QRectF(midX - sizing.finalWidth / 2, maxY - sizing.finalHeight - kShadow,
                       sizing.finalWidth, sizing.finalHeight + kShadow);
  return p;
}

QRectF pinnedEnvelope(double baseWidth, double baseHeight, const QRectF& screenFrame) {
  const double width = kPinned * baseWidth;
  // The band is taken off before scaling: a base height of 258 gives 228 * 1.25 + 30 = 315.
  const double height = std::max(baseHeight - kShadow, 0.0) * kPinned + kShadow;
  const double maxY = screenFrame.top() + screenFrame.height();
  return QRectF(screenFrame.center().x() - width / 2, maxY - height, width, height);
}

FileLayout textToFileLayout(double stackSize, double contentPadding, double contentTopPadding,
                            const QRectF& screenFrame, const QRectF& visibleFrame) {
  const double maxY = screenFrame.top() + screenFrame.height();
  const double band =
      std::max(37.0, maxY - (visibleFrame.top() + visibleFrame.height()));
  const double content = contentPadding + contentTopPadding + stackSize + band;
  FileLayout l;
  l.baseWidth = std::max(304.0, stackSize + 64 + 2 * contentPadding);
  l.baseHeight = content + kShadow;
  l.contentSize = stackSize;
  const double midX = screenFrame.center().x();
  l.baseFrame = QRectF(midX - l.baseWidth / 2, maxY - content - kShadow, l.baseWidth,
                       content + kShadow);
  const double windowWidth = kPinned * l.baseWidth;
  // Must match pinnedEnvelope() for this base size; content excludes the band.
  const double windowHeight = kPinned * content + kShadow;
  l.window = QRectF(midX - windowWidth / 2, maxY - windowHeight, windowWidth, windowHeight);
  return l;
}

}  // namespace CopyPreviewGeometry
