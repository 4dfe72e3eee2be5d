// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPointF>
#include <QRect>
#include <optional>

class QScreen;

// The screens, in the Parts' coordinates: origin at the bottom-left corner of the primary
// screen, y growing upwards, a rectangle's origin its bottom-left corner. Window frame rules
// are written in these coordinates and flipped once, at the Qt boundary (ScreenGeometry).
class ScreenProvider {
 public:
  struct Screen {
    QRectF frame;         // the whole screen
    QRectF visibleFrame;  // without panels and docks
  };

  virtual ~ScreenProvider() = default;
  // Every screen, the primary first.
  virtual QList<Screen> screens() const = 0;
  // The height of the primary screen, which the flip between the coordinate systems uses.
  double primaryHeight() const;
  // Where the pointer is.
  virtual QPointF pointerPosition() const;
  // The screen with the pointer, else the primary; none without screens. Windows that open on
  // "the screen the user works on" open here.
  std::optional<Screen> pointerScreen() const;

  // The screens of the running program (QGuiApplication's), unless a test installed others.
  static ScreenProvider& shared();
  static void setShared(ScreenProvider* provider);
};

// The screens QGuiApplication knows.
class QtScreenProvider : public ScreenProvider {
 public:
  QList<Screen> screens() const override;
};

// A screen's available geometry in Qt's coordinates, without the room the desktop's panels keep
// (their struts), which a window manager may leave out of the work area it publishes.
QRectF visibleScreenGeometry(const QScreen& screen);
