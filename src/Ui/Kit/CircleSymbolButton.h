// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>

// An icon-only button: a symbol of `symbolSize` pixels centred in a circle of `diameter`
// (no circle when its colour is transparent). Its accessible name and tooltip are its help text.
class CircleSymbolButton : public QAbstractButton {
  Q_OBJECT
 public:
  CircleSymbolButton(int diameter, int symbolSize, QWidget* parent = nullptr);

  void setSymbol(const QString& symbol);
  QString symbol() const { return m_symbol; }
  void setColors(const QColor& symbolColor, const QColor& circleColor);
  // Sets the accessible name and the tooltip together.
  void setHelp(const QString& help);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int m_diameter;
  int m_symbolSize;
  QString m_symbol;
  QColor m_symbolColor = Qt::white;
  QColor m_circleColor = Qt::transparent;
};
