// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include "Support/TestEnvironment.h"
#include "Ui/Kit/Motion.h"

using Motion::Curve;

// The curves: where they start and rest, how far a spring overshoots and how long each runs.
TEST(Motion, CurvesStartAtZeroAndComeToRestAtOne) {
  struct Case {
    const char* name;
    Curve curve;
    int ms;               // how long it runs
    double overshootMax;  // the highest it may go on its way
  };
  const Case cases[] = {
      {"footer spring", Curve::spring(0.25, 0.8), 344, 1.02},
      {"boards spring", Curve::spring(0.22, 0.85), 285, 1.01},
      {"critically damped", Curve::spring(0.3, 1.0), 441, 1.0},
      {"tokens", Curve::easeInOut(0.15), 150, 1.0},
      {"submenus", Curve::easeInOut(0.2), 200, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(Motion::durationMs(c.curve), c.ms, 2);
    EXPECT_EQ(Motion::progress(c.curve, 0), 0);
    EXPECT_NEAR(Motion::progress(c.curve, Motion::durationMs(c.curve) / 1000.0), 1, 0.002);
    double highest = 0;
    for (int ms = 0; ms <= Motion::durationMs(c.curve); ++ms)
      highest = std::max(highest, Motion::progress(c.curve, ms / 1000.0));
    EXPECT_LE(highest, c.overshootMax + 1e-9);
    EXPECT_GT(Motion::progress(c.curve, 0.05), 0);
  }
  // An eased curve is symmetric about its middle and stays at 1 after its end.
  EXPECT_NEAR(Motion::progress(Curve::easeInOut(0.2), 0.1), 0.5, 0.01);
  EXPECT_EQ(Motion::progress(Curve::easeInOut(0.2), 5), 1);
  // A curve of no length is at its end at once.
  EXPECT_EQ(Motion::durationMs(Curve::easeInOut(0)), 0);
  EXPECT_EQ(Motion::progress(Curve::easeInOut(0), 0.01), 1);
}

// A run ends on its end value exactly and says so once; a new run under the same key replaces
// the one going, which then neither steps nor finishes.
TEST(Motion, RunsEndExactlyAndANewRunReplacesTheOldOne) {
  QObject owner;
  QList<double> first;
  int firstFinished = 0;
  Motion::run(
      &owner, "height", 0, 100, Curve::spring(0.25, 0.8), [&](double v) { first << v; },
      [&] { ++firstFinished; });
  EXPECT_TRUE(Motion::isRunning(&owner, "height"));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return first.size() > 1; }));
  QList<double> second;
  int secondFinished = 0;
  Motion::run(
      &owner, "height", first.last(), 0, Curve::easeInOut(0.1), [&](double v) { second << v; },
      [&] { ++secondFinished; });
  const qsizetype firstSteps = first.size();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return secondFinished == 1; }));
  EXPECT_EQ(first.size(), firstSteps);
  EXPECT_EQ(firstFinished, 0);
  EXPECT_EQ(second.last(), 0);
  EXPECT_FALSE(Motion::isRunning(&owner, "height"));
  // Another key runs beside it; stopping one leaves the other.
  int opacityFinished = 0;
  Motion::run(&owner, "opacity", 0, 1, Curve::easeInOut(0.1), {}, [&] { ++opacityFinished; });
  Motion::run(&owner, "width", 0, 1, Curve::easeInOut(0.1), {});
  Motion::stop(&owner, "width");
  EXPECT_FALSE(Motion::isRunning(&owner, "width"));
  EXPECT_TRUE(Motion::isRunning(&owner, "opacity"));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return opacityFinished == 1; }));
}

// A revealed widget grows from nothing to its own height and ends with no limit and no effect
// left on it; a leaving widget can go at once while its picture fades where it stood.
TEST(Motion, RevealGrowsToTheWidgetsOwnSizeAndLeaveOutlivesTheWidget) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* section = new QLabel(QStringLiteral("Boards\nWork\nHome"), &window);
  layout->addWidget(section);
  window.show();
  Motion::revealHeight(section, Curve::spring(0.22, 0.85));
  EXPECT_EQ(section->maximumHeight(), 0);
  EXPECT_NE(section->graphicsEffect(), nullptr);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !Motion::isRunning(section, "height"); }));
  EXPECT_EQ(section->maximumHeight(), QWIDGETSIZE_MAX);
  EXPECT_EQ(section->graphicsEffect(), nullptr);

  // Collapsing shrinks it away and hides it; a reveal halfway through takes over.
  Motion::collapseHeight(section, Curve::easeInOut(0.2));
  EXPECT_TRUE(section->isVisible());
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return section->isHidden(); }));
  EXPECT_EQ(section->maximumHeight(), QWIDGETSIZE_MAX);
  section->show();
  Motion::collapseHeight(section, Curve::easeInOut(0.2));
  Motion::revealHeight(section, Curve::easeInOut(0.2));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !Motion::isRunning(section, "height"); }));
  EXPECT_TRUE(section->isVisible());
  EXPECT_EQ(section->graphicsEffect(), nullptr);

  Motion::revealWidth(section, Curve::easeInOut(0.15));
  EXPECT_EQ(section->maximumWidth(), 0);
  ASSERT_TRUE(
      TestEnvironment::waitUntil([&] { return section->maximumWidth() == QWIDGETSIZE_MAX; }));

  const int childrenBefore = int(window.children().size());
  Motion::leave(section, Curve::easeInOut(0.15));
  delete section;
  EXPECT_EQ(window.children().size(), childrenBefore) << "the picture took the widget's place";
  ASSERT_TRUE(
      TestEnvironment::waitUntil([&] { return window.children().size() == childrenBefore - 1; }));
  // A widget that is not on screen leaves nothing behind.
  auto* hidden = new QLabel(QStringLiteral("x"), &window);
  const qsizetype before = window.children().size();
  Motion::leave(hidden, Curve::easeInOut(0.15));
  EXPECT_EQ(window.children().size(), before);
}
