// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The three transparency percentages of one theme: list rows and cards, the background of the
// popover and history window, and the history window itself.
struct ThemeTransparency {
  double cell = 0;
  double background = 0;
  double window = 0;

  bool operator==(const ThemeTransparency&) const = default;
};
