// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/ThemeBackground.h"

#include "Ui/Kit/CrayonBoxBackgroundView.h"
#include "Ui/Kit/FrostedGlassBackground.h"
#include "Ui/Kit/IOSAppBackgroundView.h"
#include "Ui/Kit/LavaLampBackgroundView.h"

namespace ThemeBackground {

// Tells which themes have a background widget and builds it. Both functions list the same four
// themes by hand, so a theme added to one belongs in the other too, or hasBackground would no
// longer match a non-null result of create.
bool hasBackground(AppTheme theme) {
  return theme == AppTheme::lavaLamp || theme == AppTheme::iosApp ||
         theme == AppTheme::crayonBox || theme == AppTheme::frostedGlass;
}

QWidget* create(AppTheme theme, QWidget* parent) {
  switch (theme) {
    case AppTheme::lavaLamp: return new LavaLampBackgroundView(parent);
    case AppTheme::iosApp: return new IOSAppBackgroundView(parent);
    case AppTheme::crayonBox: return new CrayonBoxBackgroundView(parent);
    case AppTheme::frostedGlass: return new FrostedGlassBackground(parent);
    default: return nullptr;
  }
}

}  // namespace ThemeBackground
