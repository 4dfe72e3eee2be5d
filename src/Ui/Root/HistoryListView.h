// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFocusEvent>
#include <QListView>
#include <QResizeEvent>

#include "Ui/Kit/AccessibleEvents.h"

#include <algorithm>

// QListView stretches a row to the width of its contents, which counts the spacing on both
// sides, and then puts it one spacing in: every row ran that far past the right edge. Rows end
// where they begin, one spacing inside the viewport (painting and hit tests both ask here).
// The list never has the keyboard without a current row while it holds rows, and a screen
// reader hears that row named as the list gains the focus.
class HistoryListView : public QListView {
 public:
  using QListView::QListView;
  // Lays the rows out again now when shown, else when the list is next shown (a hidden window's
  // list measures nothing).
  void relayout() {
    if (isVisible())
      doItemsLayout();
    else
      scheduleDelayedItemsLayout();
  }
  // Lays out every row held now, not batch by batch (a row just fetched has no place before).
  void layOutAllRows() {
    const LayoutMode mode = layoutMode();
    setLayoutMode(SinglePass);
    doItemsLayout();
    setLayoutMode(mode);
  }
  void setModel(QAbstractItemModel* model) override {
    QListView::setModel(model);
    // After the selection model's own reset, which clears the current row.
    if (model)
      connect(model, &QAbstractItemModel::modelReset, this, [this] { giveCurrentRow(); });
  }
  QRect visualRect(const QModelIndex& index) const override {
    QRect rect = QListView::visualRect(index);
    if (flow() != QListView::TopToBottom || isWrapping() || rect.isEmpty()) return rect;
    const int inset = std::max(0, rect.left() + horizontalOffset());
    rect.setRight(std::min(rect.right(), viewport()->width() - 1 - inset));
    return rect;
  }

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QListView::focusInEvent(event);  // makes the first row current, but not on a click
    giveCurrentRow();
    // After the list's own focus event, which names the list alone.
    QMetaObject::invokeMethod(
        this, [this] { AccessibleEvents::announceCurrentItem(this); }, Qt::QueuedConnection);
  }
  void rowsInserted(const QModelIndex& parent, int start, int end) override {
    QListView::rowsInserted(parent, start, end);
    giveCurrentRow();
  }
  // QListView lays its rows out again only when the list's height changes. A row's height
  // depends on the width (wrapped text, cards), and the list first gets its width when the
  // window shows: the rows measured at the hidden list's width must be measured again. (A
  // scroll bar that a layout shows resizes the list in the middle of that layout, in
  // ExpandingState; as in QListView, that one lays nothing out again.)
  void resizeEvent(QResizeEvent* event) override {
    QListView::resizeEvent(event);
    if (event->size().width() != event->oldSize().width() && state() == NoState &&
        flow() == TopToBottom && !isWrapping())
      scheduleDelayedItemsLayout();
  }

 private:
  // With the keyboard and rows but no current row: the first row shown becomes current.
  void giveCurrentRow() {
    if (!hasFocus() || !model() || !selectionModel() || currentIndex().isValid()) return;
    for (int row = 0; row < model()->rowCount(rootIndex()); ++row) {
      if (isRowHidden(row)) continue;
      selectionModel()->setCurrentIndex(model()->index(row, 0, rootIndex()),
                                        QItemSelectionModel::NoUpdate);
      return;
    }
  }
};
