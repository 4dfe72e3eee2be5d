// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLayout>
#include <QList>

// Lays its items out left to right, wrapping to a new row when the next one would pass the
// width; `spacing` is both the gap between neighbours and between rows.
class DebugChipFlowLayout : public QLayout {
 public:
  explicit DebugChipFlowLayout(QWidget* parent = nullptr, int spacing = 6);
  ~DebugChipFlowLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(m_items.size()); }
  QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
  QSize sizeHint() const override { return minimumSize(); }
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

  // The items' indices grouped into rows for `width`.
  QList<QList<int>> computeRows(int width) const;

 private:
  int arrange(const QRect& rect, bool place) const;
  QList<QLayoutItem*> m_items;
  int m_gap;
};
