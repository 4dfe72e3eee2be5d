// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <limits>
#include <optional>

class UserDefaults;

// The frame rules of the history window, as pure functions in screen coordinates with the
// origin at the bottom-left of the primary screen and y growing upwards (ScreenProvider's).
// Nothing here touches a window; the controller flips the results once, at the Qt boundary.
namespace DockGeometry {

inline constexpr double kUnbounded = std::numeric_limits<double>::infinity();

// The dock positions as stored under Settings::copyHistoryDockPosition.
inline const QString kLeft = QStringLiteral("left");
inline const QString kRight = QStringLiteral("right");
inline const QString kTop = QStringLiteral("top");
inline const QString kBottom = QStringLiteral("bottom");
inline const QString kFloating = QStringLiteral("none");
inline const QString kPopover = QStringLiteral("popover");

bool isEdge(const QString& position);
bool isHorizontalEdge(const QString& position);  // "top" or "bottom"
bool isVerticalEdge(const QString& position);    // "left" or "right"

// The stored position; "right" when nothing (or no string) is stored.
QString storedPosition(const UserDefaults& settings);

struct SizeLimits {
  double minWidth = 0;
  double minHeight = 0;
  double maxWidth = kUnbounded;
  double maxHeight = kUnbounded;
  bool operator==(const SizeLimits&) const = default;
};

// The window's size limits for a position and layout; the open detail panel widens a card
// layout (expanded with an extra size above 0).
SizeLimits sizeLimitsForDock(const QString& position, bool cardLayout, bool detailPanelExpanded,
                             double detailPanelExtraSize);
QSizeF clampSize(const QSizeF& size, const SizeLimits& limits);

// The detail panel's share of the window when the window is set up or shown.
double detailPanelExtraSizeOnLoad(const QString& position, bool expanded, double storedWidth);
// The recomputed share while the panel is open (unchanged when the stored size says nothing).
double computeDetailPanelExtraSize(const QString& position, double current, double storedWidth,
                                   double storedHeight);

// The key of the docked window's remembered height at `edge` ("top", "left", ...).
QString dockedWindowHeightKey(const QString& edge);

// Removes every remembered per-edge size that lies outside its range on a screen whose visible
// frame is `visible`; values of 0 or less mean "nothing remembered" and stay.
void discardOutOfRangeDockSizes(UserDefaults& settings, const QRectF& visible);

struct EdgeFrame {
  QRectF frame;
  bool borderless = true;
};

// The frame of a docked window at `position` (an edge, or an unknown string for the titled
// fallback) on a screen with the full frame `screen` and the visible frame `visible`, from the
// remembered sizes in `settings`, the edge offset and the detail panel's extra size. The size
// limits are not applied yet.
EdgeFrame edgeFrame(const QString& position, const QRectF& screen, const QRectF& visible,
                    const UserDefaults& settings, double extraSize);

// The floating frame moved to centre on a tear-off point, and sized to a tear-off size.
QRectF applyTearOff(const QRectF& frame, std::optional<QPointF> location,
                    std::optional<QSizeF> size);

// The frame pulled into `visible`: shrunk to fit, then moved inside. Same frame when it fits.
QRectF ensureOnScreen(const QRectF& frame, const QRectF& visible);

// Window levels of the history window, and the rule that picks one.
enum class Level { normal, floating, coverDock };
struct LevelRule {
  Level level = Level::normal;
  bool allDesktops = false;  // sticky on every desktop (otherwise follows the active one)
  bool operator==(const LevelRule&) const = default;
};
bool usesCoverDockLevel(const QString& position, bool allowCoverDock);
LevelRule levelRule(const QString& position, bool allowCoverDock, bool alwaysOnTop);

// The size a user's resize ends with, for a proposed size. `visible` is the visible frame of
// the window's screen, none without screens; `positionStored` false when no position is stored.
struct ResizeInput {
  QString position;
  bool positionStored = true;
  bool cardLayout = false;
  bool detailPanelOpen = false;  // expanded with an extra size above 0
  double detailPanelExtraSize = 0;
  std::optional<QRectF> visible;
};
QSizeF windowWillResize(const QSizeF& proposed, const ResizeInput& input);

// The detail panel's new size after a live resize from `startSize` to `currentSize` along the
// position's axis with the panel at `startPanel`; none when the size did not change.
std::optional<double> detailPanelShare(const QString& position, bool cardLayout, double startSize,
                                       double currentSize, double startPanel);

// Stores the remembered sizes of a docked window at the end of a user's resize (values out of
// range are not stored); the visible frame is none without screens.
void storeDockedSizes(UserDefaults& settings, const QString& position, const QRectF& frame,
                      double detailPanelExtraSize, std::optional<QRectF> visible);

}  // namespace DockGeometry
