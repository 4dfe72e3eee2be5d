// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

#include "Base/Settings.h"

class QWidget;

// A window's frame kept in a text setting of its own, as "x,y,width,height" of its client area,
// so that the window reopens where the user left it. Main thread.
namespace SavedWindowFrame {

std::optional<QRect> parse(const QString& text);
QString text(const QRect& frame);

// `frame` made to fit `screen`: no larger than it, and moved inside it.
QRect fitInto(QRect frame, const QRect& screen);

// Where a window goes: the remembered frame on the screen it overlaps most, made to fit that
// screen; a frame on no screen keeps its size on the first screen; without one, `size` centred
// on the first screen. `screens` are available areas, the primary one first.
QRect placed(const std::optional<QRect>& remembered, const QList<QRect>& screens, QSize size);

// Gives `window` the frame stored in `frame` (or `size`, centred) on the screens there are.
void restore(QWidget& window, const Settings::Setting<QString>& frame, QSize size);
void save(const QWidget& window, const Settings::Setting<QString>& frame);

}  // namespace SavedWindowFrame
