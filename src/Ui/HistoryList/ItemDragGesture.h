// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <functional>

#include "Items/ClipboardItem.h"
#include "Ui/HistoryList/ItemDragCoordinator.h"
#include "Ui/Kit/PreDragShake.h"

class QWidget;

// Makes the items shown in a widget drag sources, through the shared ItemDragCoordinator: a press
// on an item that moves more than 5 points drags it out; with Ctrl held the drag ends as a sticky
// note (unless `ctrlTearsOff` is off); a shake left and right within 0.7 s of the press (no Shift, no Ctrl) tears it off as a
// sticky note, and until the shake can no longer come (0.7 s, or 60 points from the press) the
// ordinary drag waits. A drag that began within 14 points and that nothing took is a click again
// (when the widget's owner gives `onClick`). Presses that do not become drags reach the widget as
// they are.
//
// Install it on the widget that gets the mouse events (a view's viewport):
//   new ItemDragGesture(view->viewport(), {
//       .itemsAt = [view](QPoint p) { return QList<ClipboardItemPtr>{itemUnder(view, p)}; },
//       .itemRectAt = [view](QPoint p) { return view->visualRect(view->indexAt(p)); },
//       .manager = history});
class ItemDragGesture : public QObject {
  Q_OBJECT
 public:
  static constexpr double kDragThreshold = 5.0;

  struct Source {
    // The items a press at a point (the widget's coordinates) drags; none: the press is not ours.
    std::function<QList<ClipboardItemPtr>(QPoint)> itemsAt;
    // The pressed item's rectangle (none: the widget's): its picture is the drag's preview.
    std::function<QRect(QPoint)> itemRectAt;
    // The preview of the item at a point (none: the widget's pixels in its rectangle).
    std::function<QImage(QPoint)> previewAt;
    QPointer<HistoryFeed> manager;
    // Where a sticky note opens (none: the program's default opener).
    ItemDragCoordinator::OnStickyEnd onStickyEnd;
    // A short drag that nothing took, as a click at the press point.
    std::function<void(QPoint)> onClick;
    // Whether Ctrl held makes the drag a sticky note (else it is an ordinary drag).
    bool ctrlTearsOff = true;
  };

  ItemDragGesture(QWidget* widget, Source source);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void reset();
  ItemDragCoordinator::Drag request(QPoint pressPoint) const;

  QPointer<QWidget> m_widget;
  Source m_source;
  bool m_pressed = false;
  bool m_ctrl = false;
  QPoint m_pressPos;
  QPoint m_pressGlobal;
  PreDragShake m_shake;
};
