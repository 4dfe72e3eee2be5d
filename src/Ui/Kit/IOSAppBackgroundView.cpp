// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/IOSAppBackgroundView.h"

#include <QLinearGradient>
#include <QPainter>
#include <cstdlib>

#include "Ui/Kit/SwingAnimation.h"

namespace {

// Gives OrbBackgroundView the figures of the iOS App theme: place, size and periods for each orb,
// its tint, and the gradient behind. The overridden methods answer by orb index or by time.
// Indexes wrap around, so the rows and tints repeat when there are more orbs than entries.
struct Row {
  double x, y, diameter, offsetPeriod, scalePeriod;
};
constexpr Row kRows[12] = {
    {-150, -200, 150, 10, 7},  {200, -180, 180, 12, 8},  {-180, 100, 140, 11, 6.5},
    {180, 120, 160, 13, 7.5},  {50, -150, 170, 9, 8.5},  {-100, 150, 145, 14, 9},
    {150, -50, 155, 11.5, 7},  {-50, 180, 165, 12.5, 8}, {0, -100, 175, 10.5, 7.5},
    {-120, 0, 150, 11, 8},     {120, 50, 160, 12, 6.5},  {80, -120, 170, 13, 7.5},
};

// The desktop's purple and blue.
const QColor kPurple = QColor::fromRgbF(0.69f, 0.32f, 0.87f);
const QColor kBlue = QColor::fromRgbF(0.0f, 0.48f, 1.0f);

}  // namespace

IOSAppBackgroundView::IOSAppBackgroundView(QWidget* parent, int orbCount)
    : OrbBackgroundView(orbCount, parent) {
  setObjectName(QStringLiteral("IOSAppBackgroundView"));
}

const OrbBackgroundView::Table& IOSAppBackgroundView::table(int index) const {
  static const QList<Table> tables = [] {
    QList<Table> result;
    for (const Row& row : kRows)
      result << Table{QPointF(row.x, row.y), row.diameter, row.offsetPeriod, row.scalePeriod};
    return result;
  }();
  // Index 12 takes row 0 again, and abs() turns -1 into row 1, so at() stays in range. The 12 has
  // to match the length of kRows.
  return tables.at(std::abs(index) % 12);
}

double IOSAppBackgroundView::gradientIntensity(double seconds) const {
  return hasAppeared() ? SwingAnimation::value(1.0, 0.7, seconds, 8) : 1.0;
}

QColor IOSAppBackgroundView::orbColour(int index, double) const {
  static const double opacities[6] = {0.4, 0.3, 0.35, 0.4, 0.3, 0.35};
  const int i = std::abs(index) % 6;
  // Index 7 wraps to 1, a blue orb at 0.3. Since 6 is even, wrapping does not disturb the
  // alternation of purple and blue.
  QColor colour = i % 2 == 0 ? kPurple : kBlue;
  colour.setAlphaF(float(opacities[i]));
  return colour;
}

void IOSAppBackgroundView::paintGradients(QPainter& painter, double seconds) {
  const double g = gradientIntensity(seconds);
  QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
  // The factor leaves the blue part alone in all three stops: at 0.7 the red here drops from 0.5
  // to 0.35 while blue stays 0.7, so the gradient turns bluer as it dims.
  gradient.setColorAt(0, QColor::fromRgbF(0.5 * g, 0, 0.7));
  gradient.setColorAt(0.5, QColor::fromRgbF(0.1 * g, 0.3 * g, 0.6));
  gradient.setColorAt(1, QColor::fromRgbF(0.918 * g, 0.235 * g, 0.404));
  painter.fillRect(rect(), gradient);
}
