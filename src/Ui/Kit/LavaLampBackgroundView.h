// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Ui/Kit/OrbBackgroundView.h"

// The background of the Lava Lamp theme: two warm gradients shifting in hue and opacity under
// fifteen glowing orbs that drift, swell and change hue.
class LavaLampBackgroundView : public OrbBackgroundView {
  Q_OBJECT
 public:
  explicit LavaLampBackgroundView(QWidget* parent = nullptr, int orbCount = 15);

  // The hue shift and the two layers' opacities at `seconds` after appearing.
  double hueRotation(double seconds) const;
  double opacity1(double seconds) const;
  double opacity2(double seconds) const;

 protected:
  const Table& table(int index) const override;
  QColor orbColour(int index, double seconds) const override;
  double offsetRange() const override { return 100; }
  double scaleMin() const override { return 0.7; }
  double scaleMax() const override { return 1.3; }
  double offsetDelay(int index) const override { return 0.4 * index; }
  double scaleDelay(int index) const override { return 0.3 * index; }
  double blurRadius() const override { return 50; }
  double gradientInnerRadius() const override { return 10; }
  double gradientOuterRadius() const override { return 120; }
  void paintGradients(QPainter& painter, double seconds) override;
};
