// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/DebugTools/DebugChipFlowLayout.h"

#include <QWidget>
#include <algorithm>

// Places chips in wrapping rows using their size hints. computeRows alone decides the breaks, and
// arrange walks its rows both to measure (heightForWidth) and to place (setGeometry), so the two
// agree. The layout owns its items until takeAt hands them out.
DebugChipFlowLayout::DebugChipFlowLayout(QWidget* parent, int spacing)
    : QLayout(parent), m_gap(spacing) {
  setContentsMargins(0, 0, 0, 0);
}

DebugChipFlowLayout::~DebugChipFlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void DebugChipFlowLayout::addItem(QLayoutItem* item) { m_items.append(item); }

QLayoutItem* DebugChipFlowLayout::takeAt(int index) {
  if (index < 0 || index >= m_items.size()) return nullptr;
  return m_items.takeAt(index);
}

// The largest single item, not a whole row, so the layout can shrink until each row holds one
// chip.
QSize DebugChipFlowLayout::minimumSize() const {
  QSize size;
  for (const QLayoutItem* item : m_items) size = size.expandedTo(item->minimumSize());
  return size;
}

// With a gap of 6 and a width of 100, chips of 40, 50 and 30 give [0, 1] and [2]: 40 + 6 + 50 = 96
// fits, 96 + 6 + 30 = 132 does not.
QList<QList<int>> DebugChipFlowLayout::computeRows(int width) const {
  QList<QList<int>> rows;
  int x = 0;
  for (int i = 0; i < m_items.size(); ++i) {
    const int w = m_items[i]->sizeHint().width();
    // A chip wider than the whole width still gets a row of its own.
    if (rows.isEmpty() || (x > 0 && x + m_gap + w > width)) {
      rows.append(QList<int>{});
      x = 0;
    } else if (x > 0) {
      x += m_gap;
    }
    rows.last().append(i);
    x += w;
  }
  return rows;
}

int DebugChipFlowLayout::arrange(const QRect& rect, bool place) const {
  int y = rect.y();
  const QList<QList<int>> rows = computeRows(rect.width());
  for (const QList<int>& row : rows) {
    int x = rect.x();
    int height = 0;
    for (int index : row) {
      const QSize hint = m_items[index]->sizeHint();
      if (place) m_items[index]->setGeometry(QRect(QPoint(x, y), hint));
      x += hint.width() + m_gap;
      height = std::max(height, hint.height());
    }
    y += height + m_gap;
  }
  // Drops the gap added after the last row.
  return rows.isEmpty() ? 0 : y - rect.y() - m_gap;
}

void DebugChipFlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}
