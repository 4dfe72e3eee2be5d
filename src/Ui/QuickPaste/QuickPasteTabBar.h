// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QScrollArea>

class ChipScrollArrow;
class QHBoxLayout;

// One capsule of the Quick Paste panel's tab row or snippet-folder chip row: a symbol (or an
// emoji drawn as text) and a one-line title, filled with the colour's gradient when selected
// and faintly otherwise. Painted by itself; a button to the keyboard and to screen readers.
class QuickPasteTabButton : public QAbstractButton {
  Q_OBJECT
 public:
  enum class Style {
    tab,     // symbol 10, title 11 medium, padded 8 by 5
    chip,    // symbol 10 medium, title 12 medium, padded 10 by 5
    add,     // the symbol alone, on a bordered capsule
  };

  QuickPasteTabButton(const QString& symbol, const QString& title, Style style,
                      QWidget* parent = nullptr);

  void setSelected(bool selected);
  bool isSelected() const { return m_selected; }
  // The fill when selected, and the symbol's colour when not (chips); the accent by default.
  void setColour(const QColor& colour);
  QString symbol() const { return m_symbol; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QFont titleFont() const;
  int symbolSize() const { return 10; }
  QString m_symbol;
  Style m_style;
  bool m_selected = false;
  bool m_hovered = false;
  QColor m_colour;
};

// The tab row of the Quick Paste panel: capsules at their natural width, 4 apart, 8 in from
// both ends, in a row that scrolls sideways (the wheel in either direction, no scroll bar) and
// keeps the selected tab in view; an end that hides tabs fades out under a small arrow whose
// click brings the next hidden tab into view.
class QuickPasteTabBar : public QScrollArea {
  Q_OBJECT
 public:
  static constexpr int kVerticalPadding = 6;

  explicit QuickPasteTabBar(QWidget* parent = nullptr);

  void clear();
  QuickPasteTabButton* addTab(const QString& symbol, const QString& title, bool selected);
  QuickPasteTabButton* addButton(const QString& symbol);
  QuickPasteTabButton* addChip(const QString& icon, const QString& title, const QColor& colour,
                               bool selected);
  QList<QuickPasteTabButton*> buttons() const;
  // Scrolls so that the selected tab is wholly in view (after the row was laid out).
  void revealSelected();
  // The row's scroll position, 0 at the left end.
  int scrollPosition() const;
  // The colour the ends fade into (the panel's background).
  void setFadeColour(const QColor& colour);
  // The arrows at the ends, each shown while its end hides a tab.
  ChipScrollArrow* backArrow() const { return m_backArrow; }
  ChipScrollArrow* forwardArrow() const { return m_forwardArrow; }

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  void updateFades();
  // Scrolls the first tab cut by the end of `forward` wholly into view.
  void step(bool forward);
  QWidget* m_row = nullptr;
  QHBoxLayout* m_layout = nullptr;
  QWidget* m_leftFade = nullptr;
  QWidget* m_rightFade = nullptr;
  ChipScrollArrow* m_backArrow = nullptr;
  ChipScrollArrow* m_forwardArrow = nullptr;
  QColor m_fadeColour;
};
