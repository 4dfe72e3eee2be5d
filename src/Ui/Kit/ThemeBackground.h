// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Ui/Kit/AppTheme.h"

class QWidget;

// The decorative background a theme puts behind the root view and the tray: the lava lamp, the
// phone-app orbs, the crayon gradient or the (empty) frosted-glass layer; none for other themes.
namespace ThemeBackground {

// A new background widget for `theme`, a child of `parent` (null when the theme has none).
QWidget* create(AppTheme theme, QWidget* parent);
bool hasBackground(AppTheme theme);

}  // namespace ThemeBackground
