// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// The drag tip's card in front of the tray's snippet cards: a rounded card in the theme's card
// colour with a thin outline.
class SnippetTipCard : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
