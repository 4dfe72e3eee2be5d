// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListView>
#include <QResizeEvent>

#include <algorithm>

// QListView stretches a row to the width of its contents, which counts the spacing on both
// sides, and then puts it one spacing in: every row ran that far past the right edge. Rows end
// where they begin, one spacing inside the viewport (painting and hit tests both ask here).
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
  QRect visualRect(const QModelIndex& index) const override {
    QRect rect = QListView::visualRect(index);
    if (flow() != QListView::TopToBottom || isWrapping() || rect.isEmpty()) return rect;
    const int inset = std::max(0, rect.left() + horizontalOffset());
    rect.setRight(std::min(rect.right(), viewport()->width() - 1 - inset));
    return rect;
  }

 protected:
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
};
