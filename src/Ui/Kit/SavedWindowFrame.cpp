// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/SavedWindowFrame.h"

#include <QGuiApplication>
#include <QList>
#include <QScreen>
#include <QStringList>
#include <QWidget>

namespace SavedWindowFrame {

// Turns a window's stored frame text into a rectangle that fits the present screens, and writes it
// back. restore() lists the screens with the primary first, parses the setting and lets placed()
// choose the position; save() stores the geometry in the form parse() reads. The parsing and
// placing steps work on plain values and touch no window.
QRect fitInto(QRect frame, const QRect& screen) {
  frame.setWidth(qMin(frame.width(), screen.width()));
  frame.setHeight(qMin(frame.height(), screen.height()));
  // The size is cut down first, so the lower bound can't exceed the upper one. On a 1920x1080
  // screen, 2000x900 at (1500, 300) becomes 1920x900 at (0, 180).
  frame.moveLeft(qBound(screen.left(), frame.left(), screen.right() - frame.width() + 1));
  frame.moveTop(qBound(screen.top(), frame.top(), screen.bottom() - frame.height() + 1));
  return frame;
}

std::optional<QRect> parse(const QString& text) {
  const QStringList parts = text.split(QLatin1Char(','));
  if (parts.size() != 4) return std::nullopt;
  int numbers[4];
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    numbers[i] = parts[i].trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
  }
  // A frame without a positive size is refused, while a negative x or y is valid: a screen may lie
  // left of or above the primary.
  if (numbers[2] <= 0 || numbers[3] <= 0) return std::nullopt;
  return QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
}

QString text(const QRect& frame) {
  return QStringLiteral("%1,%2,%3,%4")
      .arg(frame.x())
      .arg(frame.y())
      .arg(frame.width())
      .arg(frame.height());
}

QRect placed(const std::optional<QRect>& remembered, const QList<QRect>& screens, QSize size) {
  if (screens.isEmpty()) return remembered ? *remembered : QRect(QPoint(0, 0), size);
  if (remembered) {
    const QRect* best = nullptr;
    qint64 bestArea = 0;
    for (const QRect& screen : screens) {
      const QRect overlap = screen.intersected(*remembered);
      // Widened before multiplying, so the product is not computed in int.
      const qint64 area = qint64(overlap.width()) * overlap.height();
      // The strict comparison gives a tie to the earlier screen, and thus to the primary when it
      // is among the tied ones.
      if (!overlap.isEmpty() && area > bestArea) {
        best = &screen;
        bestArea = area;
      }
    }
    if (best) return fitInto(*remembered, *best);
    // The frame touches no screen: its position is dropped, but its size replaces the default for
    // the centring below.
    size = remembered->size();
  }
  const QRect& screen = screens.first();
  QRect centred(QPoint(0, 0), size.boundedTo(screen.size()));
  centred.moveCenter(screen.center());
  return fitInto(centred, screen);
}

void restore(QWidget& window, const Settings::Setting<QString>& frame, QSize size) {
  QList<QRect> screens;
  // The primary goes first because placed() falls back to the first entry; the loop then skips it
  // so that it isn't listed twice.
  if (QScreen* primary = QGuiApplication::primaryScreen())
    screens.append(primary->availableGeometry());
  for (QScreen* screen : QGuiApplication::screens())
    if (screen != QGuiApplication::primaryScreen()) screens.append(screen->availableGeometry());
  // Text that doesn't parse counts as no remembered frame, so the window is centred with `size`.
  window.setGeometry(placed(parse(frame.get()), screens, size));
}

void save(const QWidget& window, const Settings::Setting<QString>& frame) {
  // geometry() leaves out the window decoration, as setGeometry() in restore() does, so the two
  // use the same rectangle.
  frame.set(text(window.geometry()));
}

}  // namespace SavedWindowFrame
