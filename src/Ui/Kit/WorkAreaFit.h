// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QTimer>

class QWidget;

// Keeps a top-level window whole on its screen: when it shows, and again once the window
// manager has put its frame around it, the window is made small enough for the work area (the
// screen less its panels, _NET_WORKAREA on X11) with its frame, and moved into it. A window of
// fixed size gets a smaller fixed size; its layout then shares out what is left. The frame may
// come late (a busy window manager), without moving the window, and the window manager's answers
// to earlier requests may still come after it: the window is fitted again, whenever it moves or
// the work area changes, until its frame has stood for a while. The window's minimum size follows
// its screen: never more than the work area leaves, and back to the window's own on a larger one.
class WorkAreaFit : public QObject {
 public:
  // Fits `window` from now on (owned by the window).
  static void install(QWidget* window);

  // A frame the window manager has not reported yet: a title bar and thin borders, as most
  // desktops draw them.
  static constexpr QMargins kAssumedFrame{4, 30, 4, 4};

  // The window's own rectangle (without the frame) for a window at `client` with the frame's
  // `margins` in `area`: its size at most what the area leaves for it, at least `minimum` (a
  // window smaller than that is not made), and its frame moved inside the area.
  static QRect fitted(const QRect& client, const QMargins& margins, const QRect& area,
                      const QSize& minimum);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // How the frame is looked for after the window shows: every 100 ms, until it has been there
  // for two seconds, and for ten seconds at most.
  static constexpr int kFrameWatchIntervalMs = 100;
  static constexpr int kFramedTicks = 20;
  static constexpr int kMostTicks = 100;

  explicit WorkAreaFit(QWidget* window);
  // The frame's margins as the window system has them now; none before it has framed the window.
  QMargins frameMargins() const;
  void fit();
  // Fits again, once the window has its frame, while it settles after showing.
  void fitFramed();
  // fitFramed() after the event in progress (once for many events).
  void fitFramedSoon();
  void stopWatching();

  QWidget* m_window;
  // The minimum size the window asked for, before a small screen lowered it.
  QSize m_ownMinimum;
  // The minimum last given here; another one was set by the window itself since.
  QSize m_givenMinimum;
  // From the window's showing until its frame has stood for a while.
  bool m_settling = false;
  bool m_fitQueued = false;
  QTimer m_frameWatch;
  int m_ticks = 0;
  int m_framedTicks = 0;
  QMetaObject::Connection m_workArea;
};
