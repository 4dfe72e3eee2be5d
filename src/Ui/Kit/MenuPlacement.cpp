// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/MenuPlacement.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <algorithm>

namespace MenuPlacement {

namespace {

// One axis: after the pointer, else before it, then inside [low, high) less the margin.
int place(int pointer, int length, int low, int high, int margin) {
  // With 0 to 1000 and margin 8, a length of 200 at 900 would pass 992, so it flips to 700; at 998
  // the flip gives 798 and the next step pulls it to 792.
  int start = pointer;
  if (start + length > high - margin) start = pointer - length;
  start = std::min(start, high - margin - length);
  // Applied last, so the low edge wins when the length does not fit.
  return std::max(start, low + margin);
}

}  // namespace

QPoint origin(QPoint pointer, QSize size, const QRect& available, int margin) {
  if (available.isEmpty()) return pointer;
  return {place(pointer.x(), size.width(), available.left(), available.left() + available.width(), margin),
          place(pointer.y(), size.height(), available.top(), available.top() + available.height(), margin)};
}

void popup(QMenu* menu, QPoint pointer) {
  if (!menu) return;
  QScreen* screen = QGuiApplication::screenAt(pointer);
  if (!screen) screen = QGuiApplication::primaryScreen();
  // Polishing applies the style first, so the size hint is that of the menu as shown.
  menu->ensurePolished();
  const QSize size = menu->sizeHint();
  menu->popup(screen ? origin(pointer, size, screen->availableGeometry()) : pointer);
}

}  // namespace MenuPlacement
