#pragma once

#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QUuid>
#include <QWidget>
#include <functional>

#include "Items/ClipboardItem.h"

class ClipboardManager;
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
            ClipboardManager* history);

}  // namespace StickyNotes

// Watches a list for a drag that starts on a row with Ctrl held and reports where it ended (in
// global coordinates) when that is outside the list's window: the tear-off of a sticky note.
// While such a drag runs the history manager says an item is being dragged.
class StickyNoteDrags : public QObject {
  Q_OBJECT
 public:
  using ItemAt = std::function<ClipboardItemPtr(const QModelIndex&)>;
  using OnCommandDragEnd = std::function<void(const ClipboardItemPtr&, QPoint globalDrop)>;

  StickyNoteDrags(QAbstractItemView* view, ClipboardManager* manager, ItemAt itemAt,
                  OnCommandDragEnd onCommandDragEnd);

  bool isDragging() const { return m_dragging; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void finish();

  QPointer<QAbstractItemView> m_view;
  QPointer<QWidget> m_viewport;
  QPointer<ClipboardManager> m_manager;
  ItemAt m_itemAt;
  OnCommandDragEnd m_onEnd;
  ClipboardItemPtr m_pressedItem;
  QPoint m_pressPos;
  bool m_dragging = false;
};
