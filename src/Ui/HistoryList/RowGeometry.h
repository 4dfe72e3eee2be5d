// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>

#include "Ui/HistoryList/RenderingConfiguration.h"
#include "Ui/Kit/AppTheme.h"
#include "Ui/Kit/EnhancedClipboardCardSettings.h"

// The sizes of the normal-style content of a row: pure functions of the configuration, the
// card settings and the image's size.
namespace RowGeometry {

// The width of a text preview: the available width less 16, never negative.
double textWidth(const RenderingConfiguration& config);

// The size of an image (or video thumbnail) preview of `imageSize` in `width` points: fitted
// to the layout's base height, scaled by "imagePreviewSize" and fitted into the room the row
// leaves. Empty for an image without area.
QSizeF sizedImagePreview(const QSizeF& imageSize, double width,
                         const RenderingConfiguration& config,
                         const EnhancedClipboardCardSettings& settings);

// The fill card of images and videos.
double fillCardWidth(const RenderingConfiguration& config);
double fillCardHeight(const RenderingConfiguration& config,
                      const EnhancedClipboardCardSettings& settings);
double mediaCardCornerRadius(AppTheme theme);
// The height of the dark gradient under a fill card's caption.
double overlayGradientHeight(double cardHeight);

// The fanned stack of several images: its side, and each drawn layer's rotation and offset.
double multiImageSide(const RenderingConfiguration& config,
                      const EnhancedClipboardCardSettings& settings);
struct StackLayer {
  int position = 0;  // in the item's list of images; the first is drawn on top
  double rotationDegrees = 0;
  QPointF offset;
  bool operator==(const StackLayer&) const = default;
};
// The layers of up to three images, bottom first.
QList<StackLayer> stackLayers(int imageCount);
// `size` fitted into a square of `side` by its own aspect ratio.
QSizeF fitInSquare(const QSizeF& size, double side);

// The size of a link card (image card, text card or placeholder).
QSizeF linkPreviewCardSize(const RenderingConfiguration& config,
                           const EnhancedClipboardCardSettings& settings);

}  // namespace RowGeometry
