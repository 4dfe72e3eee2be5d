#pragma once

#include <QPoint>
#include <QWidget>

// The pane that follows a drag which will end as a sticky note: a translucent rounded square of
// 310 points above every window, behind the drag's picture, which never takes the pointer or the
// keyboard.
class StickyDragOverlay : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kEdge = 310;
  static constexpr int kCornerRadius = 20;

  StickyDragOverlay();

  // Shows it centred on `globalCentre`, or moves it there.
  void centreOn(QPoint globalCentre);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
