// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSizeF>
#include <optional>

// The size rules of the status item's popover, as pure functions of what the screen offers.
namespace PopoverSizing {

inline constexpr double kMinWidth = 280;
inline constexpr double kMinHeight = 300;
inline constexpr double kDefaultWidth = 350;
// What the root view is told while its popover is gone.
inline constexpr QSizeF kFallbackSize{280, 300};

struct Screen {
  // The visible (work-area) size of the main screen; none without a screen.
  std::optional<QSizeF> mainVisibleSize;
  // The height of the window that holds the status icon; none when it is not on screen.
  std::optional<double> buttonWindowHeight;
};

// The largest popover height.
double maxHeight(const Screen& screen);
// A requested size within the limits; the lower limits win on a screen too small for them.
QSizeF clamp(QSizeF requested, const Screen& screen);

// The size at creation from the stored "statusBarMenuWidth" and "popoverHeight" (0 when
// missing); a stored value that is not positive is replaced and must be written back.
struct Initial {
  QSizeF size;
  bool writeWidth = false;
  bool writeHeight = false;
};
Initial initial(double storedWidth, double storedHeight, const Screen& screen);

}  // namespace PopoverSizing
