// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QRect>

class QWidget;

// Windows and the screens that are left: a window that no longer lies wholly on the screens (its
// monitor was unplugged, or it was left on one that is gone at the next start) is brought wholly
// onto the screen it overlaps most, else onto the primary one. A window that spans two screens
// that are both there stays where it is.
namespace ScreensLeft {

// `frame` (a window's frame, Qt's coordinates) as it stays, when the `screens` (their whole
// rectangles) cover it; else moved, and shrunk where it is larger, into the `areas` entry (the
// same screen's usable rectangle) of the screen it overlaps most, or of the first screen when it
// overlaps none. Without screens it stays.
QRect onto(const QRect& frame, const QList<QRect>& screens, const QList<QRect>& areas);

// The same for the screens QGuiApplication knows, the primary first.
QRect onto(const QRect& frame);

// Brings `window` (a shown top-level window) onto the screens as above; whether it moved.
bool bringOnto(QWidget& window);

// From now on, whenever a screen goes away, every shown top-level window of the program that is
// not wholly on the screens left is brought onto them. A window that places itself on screen
// changes (the history window) sets the property "zelkoraPlacesItself".
void watch();

}  // namespace ScreensLeft
