#include "Ui/Kit/ScreenProvider.h"

#include <QGuiApplication>
#include <QScreen>

#include "Ui/Kit/ScreenGeometry.h"

namespace {
ScreenProvider* installed = nullptr;
}

double ScreenProvider::primaryHeight() const {
  const QList<Screen> all = screens();
  return all.isEmpty() ? 0 : all.first().frame.height();
}

ScreenProvider& ScreenProvider::shared() {
  static QtScreenProvider qtScreens;
  return installed ? *installed : qtScreens;
}

void ScreenProvider::setShared(ScreenProvider* provider) { installed = provider; }

QList<ScreenProvider::Screen> QtScreenProvider::screens() const {
  QList<Screen> result;
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (!primary) return result;
  const double height = primary->geometry().height();
  QList<QScreen*> ordered = QGuiApplication::screens();
  ordered.removeAll(const_cast<QScreen*>(primary));
  ordered.prepend(const_cast<QScreen*>(primary));
  for (const QScreen* screen : ordered)
    result << Screen{ScreenGeometry::fromQt(QRectF(screen->geometry()), height),
                     ScreenGeometry::fromQt(QRectF(screen->availableGeometry()), height)};
  return result;
}
