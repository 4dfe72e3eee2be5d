// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QUuid>
#include <QWidget>
#include <functional>

#include "Items/ClipboardItem.h"
#include "Ui/Kit/PreDragShake.h"

class HistoryFeed;
class QAbstractItemView;
class QModelIndex;

namespace StickyNotes {

// The edge of a sticky note torn off a list `listWidth` wide: the size of the History tab's
// square cards, an even number from 100 to 316 (100 for a width that is no number).
int noteEdge(double listWidth);

// "(120.0, 340.5)": a point or size as the drag log writes it.
QString pairText(double a, double b);

// Opens the note of `item` (through the one DetachedCardWindowManager, configured with `history`
// when nothing configured it yet) with a card of `cardSize` and its window's top-left corner at
// `topLeft` (global).
void openAt(const ClipboardItemPtr& item, QSize cardSize, QPoint topLeft,
            HistoryFeed* history);

}  // namespace StickyNotes

// Watches a list for the tear-off of a sticky note and reports where it ended (in global
// coordinates): a drag that starts on a row with Ctrl held, or a shake of the pointer left and
// right right after a press on a row, or a shake during the row's ordinary drag. Each runs as a
// sticky drag of the shared ItemDragCoordinator and ends as a note wherever it is let go. While a
// shake may still come (0.7 s, less than 60 points from the press) the row's ordinary drag
// waits.
class StickyNoteDrags : public QObject {
  Q_OBJECT
 public:
  using ItemAt = std::function<ClipboardItemPtr(const QModelIndex&)>;
  using OnCommandDragEnd = std::function<void(const ClipboardItemPtr&, QPoint globalDrop)>;

  StickyNoteDrags(QAbstractItemView* view, HistoryFeed* manager, ItemAt itemAt,
                  OnCommandDragEnd onCommandDragEnd);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void finish();
  void tearOff(const ClipboardItemPtr& item, bool fromShake);

  QPointer<QAbstractItemView> m_view;
  QPointer<QWidget> m_viewport;
  QPointer<HistoryFeed> m_manager;
  ItemAt m_itemAt;
  OnCommandDragEnd m_onEnd;
  ClipboardItemPtr m_pressedItem;
  QPoint m_pressPos;
  // The press is watched for a shake (no Ctrl, no Shift).
  ClipboardItemPtr m_shakeItem;
  PreDragShake m_shake;
};
