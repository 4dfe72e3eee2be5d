// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/ScreenProvider.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include "Platform/WindowSystem.h"
#include "Ui/Kit/ScreenGeometry.h"

namespace {
// Supplies the screens in y-up coordinates, primary first, and answers where the pointer is.
// QtScreenProvider::screens() reads Qt's screens, has visibleScreenGeometry() take the panels out
// of the usable area, and flips both rectangles by the primary's height. The base class builds its
// pointer and height queries on screens(), so another provider need only implement that. shared()
// returns the provider installed here, which is not owned and must outlive its use, or else the Qt
// one.
ScreenProvider* installed = nullptr;

}  // namespace

// Panels along the screen's edges that keep no room at all are left out as well.
QRectF visibleScreenGeometry(const QScreen& screen) {
  const QRect available = screen.availableGeometry();
  if (!WindowSystem::hasShared()) return available;
  WindowSystem& windows = WindowSystem::shared();
  const QList<WindowSystem::PanelStrut> struts = windows.panelStruts();
  const QList<QRect> panels = windows.panelsWithoutStruts();
  if (struts.isEmpty() && panels.isEmpty()) return available;
  // Struts and panels are in the root window's pixels, Qt's geometry in device-independent ones.
  const double ratio = screen.devicePixelRatio() > 0 ? screen.devicePixelRatio() : 1.0;
  const QRect geometry = screen.geometry();
  const QRect native(QPoint(int(geometry.x() * ratio), int(geometry.y() * ratio)),
                     QSize(int(geometry.width() * ratio), int(geometry.height() * ratio)));
  const QRect free = WindowSystem::withoutPanels(
      WindowSystem::withoutStruts(native, windows.rootSize(), struts), panels);
  // Back to device-independent units, in floating point to keep fractions. At ratio 2, a free area
  // of 3840x2096 from y 64 becomes 1920x1048 from y 32.
  const QRectF scaled(free.x() / ratio, free.y() / ratio, free.width() / ratio,
                      free.height() / ratio);
  // Intersecting keeps out whatever Qt had already excluded; the result can shrink the available
  // area but not extend it.
  const QRectF visible = scaled.intersected(QRectF(available));
  // If nothing is left after the panels, Qt's area is used, so that windows still have somewhere
  // to go.
  return visible.isEmpty() ? QRectF(available) : visible;
}

// Relies on screens() listing the primary first; 0 without screens.
double ScreenProvider::primaryHeight() const {
  const QList<Screen> all = screens();
  return all.isEmpty() ? 0 : all.first().frame.height();
}

QPointF ScreenProvider::pointerPosition() const {
  return ScreenGeometry::fromQt(QPointF(QCursor::pos()), primaryHeight());
}

std::optional<ScreenProvider::Screen> ScreenProvider::pointerScreen() const {
  const QList<Screen> all = screens();
  if (all.isEmpty()) return std::nullopt;
  // A pointer on no screen's frame falls through to the primary. The empty list was handled above,
  // so first() is valid.
  if (std::optional<Screen> under = ScreenGeometry::screenContaining(*this, pointerPosition()))
    return under;
  return all.first();
}

ScreenProvider& ScreenProvider::shared() {
  static QtScreenProvider qtScreens;
  return installed ? *installed : qtScreens;
}

// Null brings the Qt screens back.
void ScreenProvider::setShared(ScreenProvider* provider) { installed = provider; }

QList<ScreenProvider::Screen> QtScreenProvider::screens() const {
  QList<Screen> result;
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (!primary) return result;
  // Every screen is flipped by the primary's height, not its own. With a 1080-high primary at Qt's
  // (0, 0), a 1280x1024 screen at (1920, 0) gets y 1080 - 0 - 1024 = 56.
  const double height = primary->geometry().height();
  QList<QScreen*> ordered = QGuiApplication::screens();
  // Removed and prepended, so the primary comes first and appears once.
  ordered.removeAll(const_cast<QScreen*>(primary));
  ordered.prepend(const_cast<QScreen*>(primary));
  for (const QScreen* screen : ordered)
    result << Screen{ScreenGeometry::fromQt(QRectF(screen->geometry()), height),
                     ScreenGeometry::fromQt(visibleScreenGeometry(*screen), height)};
  return result;
}
