// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "Ui/Kit/ScreenProvider.h"
#include "Ui/StatusBar/DockGeometry.h"

class StatusBarFrameProvider;
class UserDefaults;

// Where the history window goes: the screen it is placed on (a hot corner's or hot edge's while
// one opened it, the status icon's screen for a floating window chosen from its menu, else the
// screen the pointer was on when the window opened), the frame of its dock position there (the saved floating frame, a torn-off list's
// place, the docked edge's frame), held to the size limits and kept on its screen. The window's
// controller owns it and applies the frames it gives. Main thread.
class HistoryWindowPlacement {
 public:
  using Screen = ScreenProvider::Screen;
  // Where the status icon menu's dock position change carries the icon's frame.
  static inline const QString kStatusBarButtonFrameKey = QStringLiteral("statusBarButtonFrame");

  struct Placement {
    QRectF frame;
    bool borderless = true;
  };

  static std::optional<Screen> mainScreen();
  // The first screen the frame touches, else the main screen.
  static std::optional<Screen> screenOf(const QRectF& frame);
  // The frame moved (and shrunk) onto the visible area of its screen; none when it is there
  // already or there is no screen.
  static std::optional<QRectF> keptOnScreen(const QRectF& frame);

  // The screen the next placement goes to.
  std::optional<Screen> targetScreen() const;
  // The screen of a hot edge or hot corner (or none) for the next placements.
  void resetTargetScreens(std::optional<Screen> screen);
  // The window hid: the next opening chooses its screen anew.
  void forgetEdgeTargets();
  // The window opens: it goes to the screen with the pointer and stays there while it is shown.
  void openOnPointerScreen();
  // A docked window turned floating: the next two floating placements stay on its screen.
  void keepScreenForFloating(std::optional<Screen> screen);
  // Where a list torn off the status icon's popover was dropped, and its size.
  void takeTearOff(const QVariantMap& userInfo);
  // A dock position chosen in the status icon's menu: a floating window opens on the screen of
  // the icon's button.
  void noteStatusBarMenuChoice(const QString& position, const QVariantMap& userInfo);

  // The frame for a dock position on the target screen (the detail panel's width added; the
  // caller holds it to the size limits). Uses up a torn-off place and one use of a pending
  // floating screen; a stored "popover" becomes "floating".
  Placement place(const QString& position, const Screen& target, UserDefaults& settings,
                  StatusBarFrameProvider* statusBarFrame, double detailPanelExtraSize);

  int pendingFloatingTargetUses() const { return m_pendingFloatingTargetUses; }
  std::optional<Screen> pendingFloatingTargetScreen() const { return m_pendingFloatingTargetScreen; }

 private:
  std::optional<Screen> m_hotEdgeTargetScreen;
  std::optional<Screen> m_hotCornerTargetScreen;
  std::optional<Screen> m_pendingFloatingTargetScreen;
  std::optional<Screen> m_openScreen;
  int m_pendingFloatingTargetUses = 0;
  std::optional<QPointF> m_tearOffLocation;
  std::optional<QSizeF> m_tearOffSize;
};
