// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/RowGeometry.h"

#include <algorithm>
#include <cmath>

#include "Ui/HistoryList/RowChrome.h"

namespace RowGeometry {
namespace {

bool horizontal(const RenderingConfiguration& config) {
  return config.layoutType == RenderingConfiguration::LayoutType::horizontal;
}

// The height an image preview starts from in a strip cell.
double stripBase(const RenderingConfiguration& config) {
  if (!config.availableHeight) return 92;
  return std::max(*config.availableHeight - 80, 32.0);
}

double finiteOr(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

// The fixed card height where the settings ask for one and the owner does not size the card.
std::optional<double> fixedHeight(const RenderingConfiguration& config,
                                  const EnhancedClipboardCardSettings& settings) {
  if (config.cardSizedByOwner) return std::nullopt;
  return RowFrame::fixedRowHeight(settings);
}

}  // namespace

double textWidth(const RenderingConfiguration& config) {
  return std::max(0.0, config.availableWidth - 16);
}

QSizeF sizedImagePreview(const QSizeF& imageSize, double width,
                         const RenderingConfiguration& config,
                         const EnhancedClipboardCardSettings& settings) {
  const double base = horizontal(config) ? std::min(stripBase(config), 400.0) : 180.0;
  const double w = imageSize.width(), h = imageSize.height();
  if (!(w > 0) || !(h > 0)) return {};
  const double aspect = w / h;
  const double room = width - 8;
  double pw, ph;
  if (aspect < 1) {
    pw = std::min(room, base * aspect);
    ph = base;
  } else {
    pw = room;
    ph = std::min(base, room / aspect);
  }
  const double s = settings.imagePreviewSize;
  pw = std::clamp(finiteOr(pw * s, pw), 1.0, 10000.0);
  ph = std::clamp(finiteOr(ph * s, ph), 1.0, 10000.0);
  const double reserve = (!horizontal(config) && settings.showListEntryTitleBar &&
                          !config.isMinimalListStyle)
                             ? 60
                             : 20;
  const double heightRoom =
      config.availableHeight
          ? std::min(std::max(*config.availableHeight - reserve, 80.0), 200 - reserve)
          : 200 - reserve;
  if (!fixedHeight(config, settings)) {
    const double k = std::min({width / pw, heightRoom / ph, 1.0});
    pw = std::max(pw * k, 1.0);
    ph = std::max(ph * k, 1.0);
  }
  return {pw, ph};
}

double fillCardWidth(const RenderingConfiguration& config) {
  return std::max(config.availableWidth - 16, 120.0);
}

double fillCardHeight(const RenderingConfiguration& config,
                      const EnhancedClipboardCardSettings& settings) {
  const double s = std::clamp(settings.imagePreviewSize, 0.3, 2.0);
  const double floor = std::max(180 * s, 48.0);
  const double titleBar = settings.showListEntryTitleBar ? settings.sourceAppIconSize + 32 : 8;
  std::optional<double> cap;
  // A fixed-height card leaves the picture what its title bar (or the bare inset) does not take.
  if (const std::optional<double> fixed = fixedHeight(config, settings))
    cap = std::max(*fixed - titleBar, 48.0);
  double h;
  if (!config.availableHeight) {
    const double m = std::max(floor, std::max(config.availableWidth, 220.0) * 0.55);
    const double limit = horizontal(config) ? 240 : 420;
    h = std::min(std::max(s * m, floor), limit);
  } else {
    const double base = std::max(*config.availableHeight - titleBar, floor);
    h = std::min(base, std::max(s * base, floor));
  }
  if (!std::isfinite(h) || h <= 0) return floor;
  return cap ? std::min(*cap, h) : h;
}

double mediaCardCornerRadius(AppTheme theme) { return theme == AppTheme::frostedGlass ? 16 : 8; }

double overlayGradientHeight(double cardHeight) {
  return std::max(std::min(cardHeight * 0.18, 70.0), 35.0);
}

double multiImageSide(const RenderingConfiguration& config,
                      const EnhancedClipboardCardSettings& settings) {
  const double side = horizontal(config) ? std::min(stripBase(config), 100.0) : 100.0;
  return std::clamp(finiteOr(side * settings.imagePreviewSize, side), 32.0, 500.0);
}

QList<StackLayer> stackLayers(int imageCount) {
  const int n = std::clamp(imageCount, 0, 3);
  QList<StackLayer> layers;
  if (n == 1) layers = {{0, 0, {0, 0}}};
  if (n == 2) layers = {{0, 5, {3, -2}}, {1, -5, {-3, 2}}};
  if (n == 3) layers = {{0, 6, {5, -3}}, {1, -2, {-1, 2}}, {2, -8, {-5, 4}}};
  std::reverse(layers.begin(), layers.end());
  return layers;
}

QSizeF fitInSquare(const QSizeF& size, double side) {
  if (!(size.width() > 0) || !(size.height() > 0)) return {};
  const double aspect = size.width() / size.height();
  if (aspect < 1) return {side * aspect, side};
  return {side, side / aspect};
}

QSizeF linkPreviewCardSize(const RenderingConfiguration& config,
                           const EnhancedClipboardCardSettings& settings) {
  if (!horizontal(config)) return {config.availableWidth, 200 * settings.linkPreviewSize};
  double h = config.availableHeight.value_or(228);
  const double titleBar = settings.sourceAppIconSize * 1.2 + 36;
  const double a = h - 44;
  if (a >= 0) h -= std::min(a, std::max(titleBar, 60.0));
  const double base = h < 68 ? 68 : std::min(h, 320.0);
  return {std::min(std::max(config.availableWidth - 10, 140.0), 260.0),
          base * settings.linkPreviewSize};
}

}  // namespace RowGeometry
