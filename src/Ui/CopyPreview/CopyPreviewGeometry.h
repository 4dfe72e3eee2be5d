// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>
#include <QString>
#include <optional>

// The copy preview's geometry, in the screens' coordinates (y up, a rectangle's origin its
// bottom-left corner; ScreenProvider). Pure functions, so each rule can be checked with numbers.
namespace CopyPreviewGeometry {

// The screen as the copy preview measures it: its frame, its visible frame, and the widths of the
// areas left and right of a camera housing (none on this desktop's screens).
struct ScreenMetrics {
  QRectF frame;
  QRectF visibleFrame;
  std::optional<double> auxiliaryTopLeftWidth;
  std::optional<double> auxiliaryTopRightWidth;
};

struct Measurement {
  double menuBarHeight = 74;        // M
  double physicalCutoutWidth = 185;  // the closed copy preview's width
  bool calculatedFromAuxiliaryAreas = false;
};
// Without a screen: M 74 and a cut-out of 185.
Measurement measure(const std::optional<ScreenMetrics>& screen);

struct SizingInput {
  double menuBarHeight = 0;  // M
  double stackSize = 100;    // S, "dynamicIslandStackSize"
  int textItemCount = 0;
  bool usesTextLayout = false;
  bool usesTextSizing = false;
  bool singleLine = false;  // Settings::copyPreviewTextSingleLine (read only for text layouts)
  double firstLineTextWidth = 0;    // width of the first text line in the 13-point medium font
};

struct Sizing {
  double cutoutWidth = 240;  // N
  double contentWidth = 0;
  double contentHeight = 0;
  double finalWidth = 0;
  double finalHeight = 0;
  double topPadding = 50;
  std::optional<double> singleLineCardWidth;  // set for a single-line text layout
  bool singleLineLayout = false;
  double pinnedWidth() const { return finalWidth * 1.25; }
  double pinnedHeight() const { return finalHeight * 1.25; }
};
Sizing size(const SizingInput& input);

struct Placement {
  QRectF window;     // the pinned envelope: the window is always as large as the pinned copy preview
  QRectF peekFrame;  // the copy preview at its peek size, with its shadow band
};
// `screenFrame` none: the 800 x 600 rectangle at the origin.
Placement place(const Sizing& sizing, const std::optional<QRectF>& screenFrame);

// The window of a base frame of width W and height H (shadow band included): 1.25 W wide,
// 1.25 (H - 30) + 30 high, centred on the screen and touching its top edge.
QRectF pinnedEnvelope(double baseWidth, double baseHeight, const QRectF& screenFrame);

// The file layout a pinned text preview switches to.
struct FileLayout {
  double baseWidth = 0;
  double baseHeight = 0;  // with the shadow band
  double contentSize = 0;
  QRectF baseFrame;
  QRectF window;
};
FileLayout textToFileLayout(double stackSize, double contentPadding, double contentTopPadding,
                            const QRectF& screenFrame, const QRectF& visibleFrame);

// Rounds halves away from zero.
double rounded(double value);

// The first line of a text as the single-line card shows it: trimmed, up to the first line feed.
QString firstLine(const QString& text);

}  // namespace CopyPreviewGeometry
