// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/StatusBar/PopoverSizing.h"

#include <algorithm>

namespace PopoverSizing {

double maxHeight(const Screen& screen) {
  if (!screen.mainVisibleSize) return 720;
  if (screen.buttonWindowHeight)
    return screen.mainVisibleSize->height() - *screen.buttonWindowHeight - 20;
  return 0.9 * screen.mainVisibleSize->height();
}

QSizeF clamp(QSizeF requested, const Screen& screen) {
  const double widthLimit =
      screen.mainVisibleSize ? screen.mainVisibleSize->width() - 40 : 960;
  const double width = std::max(std::min(requested.width(), widthLimit), kMinWidth);
  const double height = std::max(std::min(requested.height(), maxHeight(screen)), kMinHeight);
  return {width, height};
}

Initial initial(double storedWidth, double storedHeight, const Screen& screen) {
  const double defaultHeight = std::max(
      screen.mainVisibleSize ? 0.75 * screen.mainVisibleSize->height() : 400.0, kMinHeight);
  Initial result;
  result.writeWidth = !(storedWidth > 0);
  result.writeHeight = !(storedHeight > 0);
  result.size = QSizeF(result.writeWidth ? kDefaultWidth : storedWidth,
                       result.writeHeight ? defaultHeight : storedHeight);
  return result;
}

}  // namespace PopoverSizing
