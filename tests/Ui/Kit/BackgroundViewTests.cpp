// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include "Ui/Kit/CrayonBoxBackgroundView.h"
#include "Ui/Kit/FrostedGlassBackground.h"
#include "Ui/Kit/IOSAppBackgroundView.h"
#include "Ui/Kit/LavaLampBackgroundView.h"
#include "Ui/Kit/SwingAnimation.h"
#include "Ui/Kit/ThemeBackground.h"

// Each way takes 4 s after the 1-second delay, so a full cycle is 8 s. The row at 13 s lands in
// the second cycle: 13 - 1 = 12 s is one cycle plus 4 s, which is the far end, 10, again.
TEST(SwingAnimation, SwingsBetweenTheTwoValuesForever) {
  struct Row {
    double seconds, expected;
  };
  // 0 -> 10 over 4 s each way, starting after 1 s.
  for (const Row& row : {Row{0, 0}, Row{1, 0}, Row{3, 5}, Row{5, 10}, Row{7, 5}, Row{9, 0},
                         Row{13, 10}})
    EXPECT_NEAR(SwingAnimation::value(0, 10, row.seconds, 4, 1), row.expected, 1e-9) << row.seconds;
  // QColor equality also compares the colour spec, so toRgb() is needed in case the rotation hands
  // back a hue-based colour.
  EXPECT_EQ(SwingAnimation::hueRotated(QColor::fromRgbF(1, 0, 0), 120).toRgb(),
            QColor::fromRgbF(0, 1, 0));
  // Grey has no hue to turn, so it must come back unchanged and already in the RGB spec.
  EXPECT_EQ(SwingAnimation::hueRotated(QColor::fromRgbF(0.5, 0.5, 0.5), 90),
            QColor::fromRgbF(0.5, 0.5, 0.5));
}

TEST(LavaLampBackgroundView, OrbsStartAtTheirPlacesAndDriftToRandomOnes) {
  LavaLampBackgroundView view;
  ASSERT_EQ(view.orbCount(), 15);
  // Before it appears, every orb is at its base offset, scale 1, at any time.
  const auto before = view.orbAt(0, 7.5);
  EXPECT_EQ(before.offset, QPointF(-180, -250));
  EXPECT_EQ(before.scale, 1);
  EXPECT_EQ(before.diameter, 220);
  EXPECT_EQ(view.hueRotation(3), 0);
  EXPECT_EQ(view.opacity1(3), 0.8);

  // The fixed seed makes a failure repeatable. The checks below are ranges, so they don't depend
  // on which numbers it yields.
  QRandomGenerator random(7);
  view.appear(random);
  // An assertion and not an expectation: the loop indexes these lists with at(), which must not
  // run past their end.
  ASSERT_EQ(view.animationOffsets().size(), 15);
  for (int i = 0; i < 15; ++i) {
    // At time 0 an orb still sits at its base even after appear(), so this reads the base offset
    // to measure the drift from.
    const QPointF base = view.orbAt(i, 0).offset;
    const QPointF target = view.animationOffsets().at(i);
    EXPECT_LE(std::abs(target.x() - base.x()), 100);
    EXPECT_LE(std::abs(target.y() - base.y()), 100);
    EXPECT_GE(view.animationScales().at(i), 0.7);
    EXPECT_LE(view.animationScales().at(i), 1.3);
  }
  // Orb 1 starts 0.4 s late and reaches its target after its 18-second period.
  EXPECT_EQ(view.orbAt(1, 0.4).offset, QPointF(220, -200));
  // 0.4 s of delay plus one 18 s swing ends at the target; one more swing, at 0.4 + 36 s, ends
  // back at the base x of 220.
  EXPECT_NEAR(view.orbAt(1, 18.4).offset.x(), view.animationOffsets().at(1).x(), 1e-9);
  EXPECT_NEAR(view.orbAt(1, 36.4).offset.x(), 220, 1e-9);
  EXPECT_NEAR(view.hueRotation(12), 360, 1e-9);
  EXPECT_NEAR(view.opacity1(5), 1.0, 1e-9);
  EXPECT_NEAR(view.opacity2(6), 0.4, 1e-9);

  // Index 15 and up reuse the tables (modulo 15) and the palette (modulo 5).
  LavaLampBackgroundView more(nullptr, 17);
  // 16 % 15 = 1, so orb 16 takes its diameter and place from orb 1.
  EXPECT_EQ(more.orbAt(16, 0).diameter, more.orbAt(1, 0).diameter);
  EXPECT_EQ(more.orbAt(16, 0).offset, QPointF(220, -200));
  // With no orbs, appear() must leave the lists empty and not touch a first entry.
  LavaLampBackgroundView none(nullptr, 0);
  none.appear(random);
  EXPECT_TRUE(none.animationOffsets().isEmpty());
}

TEST(IOSAppBackgroundView, BreathingGradientAndTwelveOrbs) {
  IOSAppBackgroundView view;
  EXPECT_EQ(view.orbCount(), 12);
  EXPECT_EQ(view.gradientIntensity(4), 1.0);
  QRandomGenerator random(3);
  view.appear(random);
  // The breath goes from 1.0 down to 0.7 in 8 s and is back at 1.0 after 16 s. Before appear() it
  // stays at 1.0 whatever the time.
  EXPECT_NEAR(view.gradientIntensity(8), 0.7, 1e-9);
  EXPECT_NEAR(view.gradientIntensity(16), 1.0, 1e-9);
  for (int i = 0; i < 12; ++i) {
    EXPECT_LE(std::abs(view.animationOffsets().at(i).x() - view.orbAt(i, 0).offset.x()), 60);
    EXPECT_GE(view.animationScales().at(i), 0.85);
    EXPECT_LE(view.animationScales().at(i), 1.15);
  }
  // Indexes 12 and 13 lie past this view's twelve orbs, so orbAt() must cope with an index that
  // has no orb of its own.
  EXPECT_EQ(view.orbAt(12, 0).diameter, 150);
  EXPECT_EQ(view.orbAt(13, 0).colour, view.orbAt(1, 0).colour);
}

TEST(ThemeBackgrounds, StillPicturesAndClicksPassingThrough) {
  for (AppTheme theme : AppThemes::allCases()) {
    // create() gives null for a theme without a background, and hasBackground() must agree. With
    // no parent passed, the unique_ptr is the owner.
    std::unique_ptr<QWidget> view(ThemeBackground::create(theme, nullptr));
    EXPECT_EQ(bool(view), ThemeBackground::hasBackground(theme));
    if (view) {
      EXPECT_TRUE(view->testAttribute(Qt::WA_TransparentForMouseEvents));
    }
  }
  // The crayon gradient is the same in any size: only its geometry scales.
  for (const QSize size : {QSize(70, 70), QSize(700, 700)}) {
    CrayonBoxBackgroundView view;
    view.resize(size);
    const QImage image = view.grab().toImage();
    const auto near = [](const QColor& a, const QColor& b) {
      return std::abs(a.red() - b.red()) <= 6 && std::abs(a.green() - b.green()) <= 6 &&
             std::abs(a.blue() - b.blue()) <= 6;
    };
    // Pixels are sampled slightly inside the corner, so each channel may be off by up to 6 from
    // the end stop.
    EXPECT_TRUE(near(image.pixelColor(0, 0), QColor(255, 0, 0)));
    EXPECT_TRUE(near(image.pixelColor(size.width() - 1, size.height() - 1), QColor(153, 0, 255)));
    // Half way along the diagonal: the fourth stop, green.
    const QColor middle = image.pixelColor(size.width() / 2 - 1, size.height() / 2 - 1);
    EXPECT_GT(middle.green(), 230);
    EXPECT_LT(middle.red() + middle.blue(), 40);
  }
  // The frosted-glass layer paints nothing of its own.
  QWidget window;
  window.resize(40, 40);
  window.setStyleSheet("background: rgb(10, 200, 30)");
  auto* frosted = new FrostedGlassBackground(&window);
  frosted->resize(40, 40);
  // The layer covers the whole window, so the middle pixel would show any tint it painted over the
  // style sheet's colour.
  EXPECT_EQ(window.grab().toImage().pixelColor(20, 20), QColor(10, 200, 30));

  // A frozen lava lamp renders the same picture twice.
  LavaLampBackgroundView lava;
  lava.resize(300, 200);
  QRandomGenerator random(11);
  lava.appear(random);
  // Pins the animation time; if it moved on between the two grabs, the orbs would shift and the
  // images differ.
  lava.setElapsed(4.2);
  EXPECT_EQ(lava.grab().toImage(), lava.grab().toImage());
}
