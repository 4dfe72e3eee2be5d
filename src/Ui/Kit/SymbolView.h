// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// A symbol (SymbolIcon) of `size` pixels, centred in a column of fixed width.
class SymbolView : public QWidget {
  Q_OBJECT
 public:
  SymbolView(int size, int width, QWidget* parent = nullptr);
  void set(const QString& symbol, const QColor& colour);
  QString symbol() const { return m_symbol; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int m_size;
  QString m_symbol;
  QColor m_colour;
};
