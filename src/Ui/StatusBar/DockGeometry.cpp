// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/StatusBar/DockGeometry.h"

#include <algorithm>
#include <cmath>

#include "Base/Settings.h"
#include "Base/UserDefaults.h"

namespace DockGeometry {

namespace {

using EdgeFamily = Settings::SettingFamily<double>;

double remembered(const UserDefaults& settings, const EdgeFamily& family, const QString& edge) {
  return family.get(edge, settings);
}

bool within(double value, double low, double high) { return value >= low && value <= high; }

}  // namespace

bool isEdge(const QString& position) {
  return isHorizontalEdge(position) || isVerticalEdge(position);
}

bool isHorizontalEdge(const QString& position) { return position == kTop || position == kBottom; }

bool isVerticalEdge(const QString& position) { return position == kLeft || position == kRight; }

QString storedPosition(const UserDefaults& settings) {
  return Settings::copyHistoryDockPosition.getUnchecked(settings);
}

SizeLimits sizeLimitsForDock(const QString& position, bool cardLayout, bool detailPanelExpanded,
                             double detailPanelExtraSize) {
  if (isHorizontalEdge(position)) return {300, 165, kUnbounded, cardLayout ? 347.0 : 800.0};
  const double minHeight = isVerticalEdge(position) ? 300 : 100;
  if (!cardLayout) return {132, minHeight, 800, kUnbounded};
  if (detailPanelExpanded && detailPanelExtraSize > 0)
    return {486, minHeight, kUnbounded, kUnbounded};
  return {132, minHeight, 347, kUnbounded};
}

QSizeF clampSize(const QSizeF& size, const SizeLimits& limits) {
  return {std::max(limits.minWidth, std::min(limits.maxWidth, size.width())),
          std::max(limits.minHeight, std::min(limits.maxHeight, size.height()))};
}

double detailPanelExtraSizeOnLoad(const QString& position, bool expanded, double storedWidth) {
  if (!expanded || isHorizontalEdge(position)) return 0;
  return std::max(storedWidth > 0 ? storedWidth : 350.0, 350.0);
}

double computeDetailPanelExtraSize(const QString& position, double current, double storedWidth,
                                   double storedHeight) {
  if (isHorizontalEdge(position)) return storedHeight > 0 ? std::max(storedHeight, 150.0) : current;
  if (storedWidth > 0) return std::max(storedWidth, 350.0);
  return current <= 0 ? 350.0 : current;
}

QString dockedWindowHeightKey(const QString& edge) { return Settings::dockedWindowHeight.key(edge); }

void discardOutOfRangeDockSizes(UserDefaults& settings, const QRectF& visible) {
  struct Range {
    const EdgeFamily* family;
    QString edge;
    double low;
    double high;
  };
  const Range ranges[] = {
      {&Settings::dockedWindowHeight, kTop, 100, visible.height() * 0.5},
      {&Settings::dockedWindowHeight, kBottom, 100, visible.height() * 0.5},
      {&Settings::dockedWindowWidth, kTop, 300, visible.width()},
      {&Settings::dockedWindowWidth, kBottom, 300, visible.width()},
      {&Settings::dockedWindowWidth, kLeft, 40, visible.width() * 0.5},
      {&Settings::dockedWindowWidth, kRight, 40, visible.width() * 0.5},
      {&Settings::dockedWindowHeight, kLeft, 200, visible.height()},
      {&Settings::dockedWindowHeight, kRight, 200, visible.height()},
  };
  for (const Range& range : ranges) {
    const double value = remembered(settings, *range.family, range.edge);
    if (value > 0 && !within(value, range.low, range.high))
      range.family->reset(range.edge, settings);
  }
}

EdgeFrame edgeFrame(const QString& position, const QRectF& screen, const QRectF& visible,
                    const UserDefaults& settings, double extraSize) {
  const double offset = Settings::dockedWindowEdgeOffset.get(settings);
  const QRectF& v = visible;
  if (isHorizontalEdge(position)) {
    const double storedHeight = remembered(settings, Settings::dockedWindowHeight, position);
    const double h =
        storedHeight <= 0 ? 300.0 : std::clamp(storedHeight, 100.0, std::max(100.0, v.height() * 0.5));
    const QRectF reference =
        position == kBottom && Settings::allowCoverPanels.get(settings) ? screen : v;
    const double available = reference.width() - 2 * offset;
    const double storedWidth = remembered(settings, Settings::dockedWindowWidth, position);
    const double w = within(storedWidth, 300, available) ? storedWidth : available;
    const double storedX = remembered(settings, Settings::dockedWindowX, position);
    const double x = storedWidth >= 300 && storedX >= reference.left() &&
                             storedX + w <= reference.right()
                         ? storedX
                         : reference.left() + (reference.width() - w) * 0.5;
    const double y =
        position == kTop ? v.bottom() - (h + extraSize) - offset : reference.top() + offset;
    // QRectF's top() is the smaller y, which is the bottom edge in these coordinates.
    return {QRectF(x, y, w, h + extraSize), true};
  }
  if (isVerticalEdge(position)) {
    const double upper = std::min(v.width() * 0.5, 800.0);
    const double storedWidth = remembered(settings, Settings::dockedWindowWidth, position);
    const double w = within(storedWidth, 40, upper) ? storedWidth : std::min(upper, 350.0);
    const double available = v.height() - 2 * offset;
    const double storedHeight = remembered(settings, Settings::dockedWindowHeight, position);
    const double h = within(storedHeight, 200, available) ? storedHeight : available;
    const double storedY = remembered(settings, Settings::dockedWindowY, position);
    const double y = storedHeight >= 200 && storedY >= v.top() && storedY + h <= v.bottom()
                         ? storedY
                         : v.top() + (v.height() - h) * 0.5;
    const double x = position == kLeft ? v.left() + offset : v.right() - (w + extraSize) - offset;
    return {QRectF(x, y, w + extraSize, h), true};
  }
  return {QRectF(v.center().x() - 175, v.center().y() - 300, 350, 600), false};
}

QRectF applyTearOff(const QRectF& frame, std::optional<QPointF> location,
                    std::optional<QSizeF> size) {
  QRectF result = frame;
  if (!location) return result;
  result.moveTo(location->x() - frame.width() * 0.5, location->y() - frame.height() * 0.5);
  if (size) result.setSize(*size);
  return result;
}

QRectF ensureOnScreen(const QRectF& frame, const QRectF& visible) {
  double x = frame.x(), y = frame.y(), w = frame.width(), h = frame.height();
  if (w > visible.width()) w = visible.width();
  if (h > visible.height()) h = visible.height();
  if (x < visible.left()) x = visible.left();
  if (x + w > visible.right()) x = visible.right() - w;
  if (y < visible.top()) y = visible.top();
  if (y + h > visible.bottom()) y = visible.bottom() - h;
  return {x, y, w, h};
}

bool usesCoverDockLevel(const QString& position, bool allowCoverDock) {
  return allowCoverDock && (position == kBottom || position == kFloating);
}

LevelRule levelRule(const QString& position, bool allowCoverDock, bool alwaysOnTop) {
  if (usesCoverDockLevel(position, allowCoverDock)) return {Level::coverDock, true};
  if (alwaysOnTop) return {Level::floating, true};
  if (position == kFloating) return {Level::floating, false};
  return {Level::normal, false};
}

QSizeF windowWillResize(const QSizeF& proposed, const ResizeInput& in) {
  double w = proposed.width(), h = proposed.height();
  if (!in.positionStored) return proposed;
  const double extra = in.detailPanelExtraSize;
  if (isHorizontalEdge(in.position)) {
    if (!in.cardLayout && !in.visible) return proposed;
    const double high = (in.cardLayout ? 347.0 : in.visible->height() / 2) + extra;
    h = std::clamp(h, 165 + extra, std::max(165 + extra, high));
    return {w, h};
  }
  if (isVerticalEdge(in.position)) {
    if (in.visible) h = std::min(in.visible->height(), std::max(h, 200.0));
    if (in.detailPanelOpen)
      w = std::max(w, 336.0);
    else if (in.cardLayout)
      w = std::min(std::max(w, 132.0), 347.0);
    else
      w = std::min(std::max(w, 132.0),
                   in.visible ? std::min(in.visible->width() / 2, 800.0) : 800.0);
    return {w, h};
  }
  if (in.position == kFloating) {
    if (in.detailPanelOpen) {
      w = std::max(w, 336.0);
    } else {
      w = std::max(w, 132.0);
      if (in.cardLayout) w = std::min(w, 347.0);
    }
    return {w, h};
  }
  return proposed;
}

std::optional<double> detailPanelShare(const QString& position, bool cardLayout, double startSize,
                                       double currentSize, double startPanel) {
  if (std::abs(currentSize - startSize) <= 1) return std::nullopt;
  const bool horizontal = isHorizontalEdge(position);
  const double half = (currentSize - startSize) * 0.5;
  const double list = startSize - startPanel - 4 + half;
  double panel = startPanel + half;
  const double listMin = horizontal ? 165 : 132;
  if (list < listMin)
    panel += list - listMin;
  else if (cardLayout && !horizontal && list > 347)
    panel += list - 347;
  return std::max(panel, horizontal ? 150.0 : 350.0);
}

void storeDockedSizes(UserDefaults& settings, const QString& position, const QRectF& frame,
                      double extra, std::optional<QRectF> visible) {
  if (isVerticalEdge(position)) {
    const double w = frame.width() - extra;
    if (w >= 40) Settings::dockedWindowWidth.set(position, w, settings);
    const double h = frame.height();
    if (within(h, 200, visible ? visible->height() : 1000)) {
      Settings::dockedWindowHeight.set(position, h, settings);
      Settings::dockedWindowY.set(position, frame.y(), settings);
    }
  } else if (isHorizontalEdge(position)) {
    const double h = frame.height() - extra;
    if (within(h, 100, visible ? visible->height() / 2 : 500))
      Settings::dockedWindowHeight.set(position, h, settings);
    const double w = frame.width();
    if (within(w, 300, visible ? visible->width() : 2000)) {
      Settings::dockedWindowWidth.set(position, w, settings);
      Settings::dockedWindowX.set(position, frame.x(), settings);
    }
  }
}

}  // namespace DockGeometry
