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
class QLabel;
class QModelIndex;
class CardTextEditor;
class CardView;
class QToolButton;

namespace StickyNotes {

// The edge of a sticky note torn off a list `listWidth` wide: the size of the History tab's
// square cards, an even number from 100 to 316 (100 for a width that is no number).
int noteEdge(double listWidth);

// "(120.0, 340.5)": a point or size as the drag log writes it.
QString pairText(double a, double b);

}  // namespace StickyNotes

// A floating sticky note: a small frameless window above the others that shows an item's card
// (a concealed one with its text, as the note is only opened through the reveal gate), whose
// pencil edits the text in place, and a close button. One note per item in the process: opening
// the note of an item that has one moves that one. A note closes by itself when its item leaves
// the history.
class StickyNoteWindow : public QWidget {
  Q_OBJECT
 public:
  // Opens the note of `item` (which must have text) with the top left corner at `at` (global,
  // kept on the screen). `manager` (may be null) is watched for the item going away.
  static StickyNoteWindow* open(const ClipboardItemPtr& item, QSize size, QPoint at,
                                ClipboardManager* manager);
  static StickyNoteWindow* forItem(const QUuid& itemId);
  static QList<StickyNoteWindow*> all();
  // Closes every note (a test's clean-up, the program's end).
  static void closeAll();

  QUuid itemId() const { return m_itemId; }
  QString text() const;
  QToolButton* closeButton() const { return m_close; }
  // The pencil / check mark that edits the note's text in place (hidden for items that cannot).
  QToolButton* editButton() const;
  CardTextEditor* editor() const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  StickyNoteWindow(const ClipboardItemPtr& item, ClipboardManager* manager);
  void closeIfItemGone();

  QUuid m_itemId;
  QPointer<ClipboardManager> m_manager;
  CardView* m_card = nullptr;
  QToolButton* m_close = nullptr;
  QPoint m_pressOffset;
};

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
  QPointer<ClipboardManager> m_manager;
  ItemAt m_itemAt;
  OnCommandDragEnd m_onEnd;
  ClipboardItemPtr m_pressedItem;
  QPoint m_pressPos;
  bool m_dragging = false;
};
