// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDrag>
#include <QMimeData>
#include <QPixmap>
#include <QUrl>

#include "Support/Fakes/MemoryClock.h"
#include "Ui/HistoryList/ItemDragCoordinator.h"
#include "Ui/Kit/StickyDragOverlay.h"

// Runs the drags of the shared ItemDragCoordinator without the platform's drag loop, for as long
// as it lives: each drag goes through `path` (one pointer sample every `stepMs` of `clock`),
// ends at `drop` and is answered `result`. What each drag carried is kept in `runs`.
class ItemDragScope {
 public:
  struct Run {
    QStringList formatsAtStart;
    QStringList formatsAtEnd;
    QString textAtEnd;
    QByteArray idsAtEnd;
    QList<QUrl> urlsAtEnd;
    Qt::DropActions offered;
    QSize pixmap;
    QPoint hotSpot;
    bool paneShownAtEnd = false;
  };

  explicit ItemDragScope(MemoryClock* clock = nullptr, int stepMs = 50) {
    ItemDragCoordinator& drags = ItemDragCoordinator::shared();
    drags.setPointerSource([this] { return pointer; });
    drags.setRunner([this, clock, stepMs](QDrag* drag, Qt::DropActions offered) {
      Run run;
      run.formatsAtStart = drag->mimeData()->formats();
      run.offered = offered;
      run.pixmap = drag->pixmap().size();
      run.hotSpot = drag->hotSpot();
      for (const QPoint& p : path) {
        if (clock) clock->advance(stepMs);
        pointer = p;
        ItemDragCoordinator::shared().samplePointer();
      }
      pointer = drop;
      ItemDragCoordinator::shared().samplePointer();
      const QMimeData* data = drag->mimeData();
      run.formatsAtEnd = data->formats();
      run.textAtEnd = data->text();
      run.idsAtEnd = data->data(ItemDragData::itemIdType());
      run.urlsAtEnd = data->urls();
      run.paneShownAtEnd = ItemDragCoordinator::shared().overlay() &&
                           ItemDragCoordinator::shared().overlay()->isVisible();
      runs << run;
      return result;
    });
  }
  ~ItemDragScope() {
    ItemDragCoordinator::shared().setRunner({});
    ItemDragCoordinator::shared().setPointerSource({});
  }
  ItemDragScope(const ItemDragScope&) = delete;
  ItemDragScope& operator=(const ItemDragScope&) = delete;

  QList<QPoint> path;
  QPoint drop;
  QPoint pointer;
  Qt::DropAction result = Qt::CopyAction;
  QList<Run> runs;
};
