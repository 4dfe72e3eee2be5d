// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

// The pane that follows a drag which will end as a sticky note: a translucent rounded square of
// 310 points above every window, which never takes the pointer or the keyboard. It carries the
// dragged item's picture in its middle, where the drag's own picture is (which it covers).
class StickyDragOverlay : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kEdge = 310;
  static constexpr int kCornerRadius = 20;

  explicit StickyDragOverlay(QImage preview = {});

  // Shows it centred on `globalCentre`, or moves it there.
  void centreOn(QPoint globalCentre);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage m_preview;
};
