// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLinearGradient>
#include <QWidget>

// The background of the Crayon Box theme: one still rainbow gradient from the top-left to the
// bottom-right corner. Takes no clicks.
class CrayonBoxBackgroundView : public QWidget {
  Q_OBJECT
 public:
  explicit CrayonBoxBackgroundView(QWidget* parent = nullptr);
  // The gradient over `rect`: seven evenly spread stops.
  static QLinearGradient gradient(const QRectF& rect);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
