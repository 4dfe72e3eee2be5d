// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QWidget>
#include <optional>

class QHBoxLayout;
class QScrollArea;

// One of the two arrows beside a row of chips too long for its frame. Two faces: a gradient
// strip of the backdrop colour, densest at the row's outer edge, under a small chevron (the
// arrows of the tray's and the root view's folder chips), or a chevron on a small circle (Quick
// Paste's). The arrow is never disabled: at an end its press simply does nothing.
class ChipScrollArrow : public QAbstractButton {
  Q_OBJECT
 public:
  enum class Direction { back, forward };
  enum class Face { gradient, circle };

  ChipScrollArrow(Direction direction, Face face, QSize size, QWidget* parent = nullptr);

  Direction direction() const { return m_direction; }
  Face face() const { return m_face; }
  // `backdrop`: the gradient's colour (its opacity is the arrow's own) or the circle's fill.
  void setColors(const QColor& chevron, const QColor& backdrop);
  void setChevronSize(int pixels);

  QSize sizeHint() const override { return m_size; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Direction m_direction;
  Face m_face;
  QSize m_size;
  QColor m_chevron = Qt::gray;
  QColor m_backdrop = Qt::white;
  int m_chevronSize = 10;
};

// A horizontally scrolling row of chips (no scroll bars), with a back and a forward arrow at its
// ends once `setArrowsShown(true)`. The arrows step a scroll index by two chips, between 0 and
// the limit, and bring the chip whose id (`chipId` property, as `setChipId` gives it) equals the
// new index to the row's centre, eased over 0.3 s. Wheel or touchpad scrolling leaves the index
// where it is, so the next press continues from the chip the arrows last chose. Main thread.
class ChipScrollRow : public QWidget {
  Q_OBJECT
 public:
  ChipScrollRow(ChipScrollArrow::Face face, QSize arrowSize, QWidget* parent = nullptr);

  // The layout the chips go in (spacing 6, 4 px at either end by default) and the widget to
  // parent them to.
  QHBoxLayout* chipLayout() const { return m_chipLayout; }
  QWidget* chipContainer() const { return m_chips; }
  // Removes (and deletes) every chip.
  void clearChips();
  void addChip(QWidget* chip, int id);
  static void setChipId(QWidget* chip, int id);
  // The chip carrying `id`, or null.
  QWidget* chipWithId(int id) const;

  // A rounded rectangle filled behind the whole row (transparent: none).
  void setRowBackground(const QColor& fill, qreal radius);
  QColor rowBackground() const { return m_background; }

  void setArrowsShown(bool shown);
  bool arrowsShown() const;
  ChipScrollArrow* backArrow() const { return m_back; }
  ChipScrollArrow* forwardArrow() const { return m_forward; }

  // The index the arrows last chose and its upper end (usually the number of folder chips,
  // the leading "All" chip being 0). Neither is clamped when the other changes.
  int scrollIndex() const { return m_index; }
  void setScrollIndex(int index);
  void setScrollLimit(int limit) { m_limit = limit; }
  void scrollBack();
  void scrollForward();

  // The arrow steps: back from `index` (≥ 1) to max(index − 2, 0); forward from `index`
  // (< limit) to min(index + 2, limit); none at an end.
  static std::optional<int> stepBack(int index);
  static std::optional<int> stepForward(int index, int limit);
  // The scroll value that puts a chip spanning [left, left + width) of the content in the middle
  // of a viewport `viewport` wide, within [0, maximum].
  static int centredScrollValue(int left, int width, int viewport, int maximum);

 signals:
  void scrollIndexChanged(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void scrollToChip(int id);

  ChipScrollArrow* m_back;
  ChipScrollArrow* m_forward;
  QScrollArea* m_scroller;
  QWidget* m_chips;
  QHBoxLayout* m_chipLayout;
  int m_index = 0;
  int m_limit = 0;
  QColor m_background = Qt::transparent;
  qreal m_radius = 0;
};
