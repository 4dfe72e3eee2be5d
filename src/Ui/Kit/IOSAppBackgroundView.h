// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Ui/Kit/OrbBackgroundView.h"

// The background of the iOS App theme: a deep blue-violet gradient breathing in brightness under
// twelve soft purple and blue orbs that drift and swell.
class IOSAppBackgroundView : public OrbBackgroundView {
  Q_OBJECT
 public:
  explicit IOSAppBackgroundView(QWidget* parent = nullptr, int orbCount = 12);

  // The brightness factor of the gradient at `seconds` after appearing (1 before).
  double gradientIntensity(double seconds) const;

 protected:
  const Table& table(int index) const override;
  QColor orbColour(int index, double seconds) const override;
  double offsetRange() const override { return 60; }
  double scaleMin() const override { return 0.85; }
  double scaleMax() const override { return 1.15; }
  double offsetDelay(int index) const override { return 0.3 * index; }
  double scaleDelay(int index) const override { return 0.2 * index; }
  double blurRadius() const override { return 35; }
  double gradientInnerRadius() const override { return 0; }
  double gradientOuterRadius() const override { return 80; }
  void paintGradients(QPainter& painter, double seconds) override;
};
