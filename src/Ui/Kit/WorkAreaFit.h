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
// fixed size gets a smaller fixed size; its layout then shares out what is left.
class WorkAreaFit : public QObject {
 public:
  // Fits `window` from now on (owned by the window).
  static void install(QWidget* window);

  // The window's own rectangle (without the frame) for a window at `client` with the frame's
  // `margins` in `area`: its size at most what the area leaves for it, at least `minimum` (a
  // window smaller than that is not made), and its frame moved inside the area.
  static QRect fitted(const QRect& client, const QMargins& margins, const QRect& area,
                      const QSize& minimum);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // How long the frame is looked for after the window shows: every 100 ms for two seconds.
  static constexpr int kFrameWatchIntervalMs = 100;
  static constexpr int kFrameWatchTicks = 20;

  explicit WorkAreaFit(QWidget* window);
  void fit();
  // Fits once more, the first time the window's frame is known after it showed.
  void fitOnceFramed();

  QWidget* m_window;
  // Fitting once more after the frame came (its margins are known then).
  bool m_awaitingFrame = false;
  QTimer m_frameWatch;
  int m_frameWatchTicks = 0;
};
