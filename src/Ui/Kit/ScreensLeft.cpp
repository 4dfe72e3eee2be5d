// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/ScreensLeft.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "Ui/Kit/ScreenProvider.h"

namespace {

// Moves windows back onto the screens that remain. The rectangle form of onto() decides whether a
// frame stays or where it goes, and the one-argument form feeds it the current screens.
// bringOnto() applies the result to a widget, and watch() runs that for the program's shown
// windows after a screen is removed.
qint64 area(const QRect& rect) { return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height(); }

QRect fittedInto(QRect frame, const QRect& bounds) {
  // Shrinking comes first, so pulling one edge in can't push the opposite one out. In bounds 0 to
  // 1919, a frame 300 wide at 1800 has its right edge moved from 2099 to 1919 and starts at 1620.
  frame.setSize(frame.size().boundedTo(bounds.size()));
  if (frame.right() > bounds.right()) frame.moveRight(bounds.right());
  if (frame.bottom() > bounds.bottom()) frame.moveBottom(bounds.bottom());
  if (frame.left() < bounds.left()) frame.moveLeft(bounds.left());
  if (frame.top() < bounds.top()) frame.moveTop(bounds.top());
  return frame;
}

}  // namespace

namespace ScreensLeft {

QRect onto(const QRect& frame, const QList<QRect>& screens, const QList<QRect>& areas) {
  // Input that can't be judged, such as lists of unequal length or an empty frame, returns the
  // frame unchanged.
  if (screens.isEmpty() || screens.size() != areas.size() || frame.isEmpty()) return frame;
  qint64 covered = 0;
  int best = 0;
  qint64 bestOverlap = 0;
  for (int i = 0; i < screens.size(); ++i) {
    const qint64 overlap = area(screens[i].intersected(frame));
    covered += overlap;
    if (overlap > bestOverlap) {
      bestOverlap = overlap;
      best = i;
    }
  }
  // The parts on different screens add up: a 1000x500 frame with 600 columns on one screen and 400
  // on its neighbour gives 300000 + 200000, its full area, and stays. Whole screens count here, so
  // a frame lying under a panel stays as well.
  if (covered >= area(frame)) return frame;
  // `best` is still 0 when no screen overlaps, which picks the first one.
  return fittedInto(frame, areas[best]);
}

QRect onto(const QRect& frame) {
  QList<QScreen*> ordered = QGuiApplication::screens();
  if (QScreen* primary = QGuiApplication::primaryScreen()) {
    ordered.removeAll(primary);
    ordered.prepend(primary);
  }
  QList<QRect> screens, areas;
  for (QScreen* screen : ordered) {
    // Both lists are filled in the same loop because onto() pairs them by index.
    screens << screen->geometry();
    areas << visibleScreenGeometry(*screen).toRect();
  }
  return onto(frame, screens, areas);
}

bool bringOnto(QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QRect next = onto(frame);
  if (next == frame) return false;
  // The window's own rectangle is set, its frame's margins kept around it.
  const QRect client = window.geometry();
  // The frame includes the decoration, but setGeometry() takes the client area. With a 30-pixel
  // title bar, a frame moved to (0, 0) puts the client at (0, 30), its size unchanged if the
  // frame's is.
  const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                         frame.right() - client.right(), frame.bottom() - client.bottom());
  window.setGeometry(next.marginsRemoved(margins));
  return true;
}

void watch() {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  // The property marks the application as watched, so a second call doesn't connect again.
  if (!app || app->property("zelkoraScreensLeftWatched").toBool()) return;
  app->setProperty("zelkoraScreensLeftWatched", true);
  QObject::connect(app, &QGuiApplication::screenRemoved, app, [app] {
    // After Qt has moved the windows of the screen that went to another one.
    QTimer::singleShot(0, app, [] {
      for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || !window->isWindow()) continue;
        // Popups and tooltips are left where they are.
        if (window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip) continue;
        if (window->property("zelkoraPlacesItself").toBool()) continue;
        bringOnto(*window);
      }
    });
  });
}

}  // namespace ScreensLeft
