// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QImage>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "Support/TestEnvironment.h"
#include "Ui/Kit/ChipScrollRow.h"

// The arrows step two chips at a time between 0 and the limit and do nothing at an end; an
// index left above the limit (folders were deleted) only steps down.
TEST(ChipScrollRow, ArrowsStepTwoChipsAndStopAtTheEnds) {
  ChipScrollRow row(ChipScrollArrow::Face::gradient, QSize(20, 28));
  row.setScrollLimit(5);
  QList<int> seen;
  QObject::connect(&row, &ChipScrollRow::scrollIndexChanged, [&](int index) { seen << index; });
  for (int i = 0; i < 4; ++i) row.forwardArrow()->click();
  EXPECT_EQ(seen, (QList<int>{2, 4, 5}));
  seen.clear();
  for (int i = 0; i < 4; ++i) row.backArrow()->click();
  EXPECT_EQ(seen, (QList<int>{3, 1, 0}));

  EXPECT_EQ(ChipScrollRow::stepForward(7, 3), std::nullopt);
  EXPECT_EQ(ChipScrollRow::stepBack(7), 5);
  EXPECT_EQ(ChipScrollRow::stepBack(0), std::nullopt);
  EXPECT_EQ(ChipScrollRow::stepForward(0, 0), std::nullopt);
}

// The arrows show only when asked, at the size given; the arrow index brings its chip to the
// middle of the row, and an id no chip carries leaves the row where it is.
TEST(ChipScrollRow, TheChosenChipScrollsToTheMiddle) {
  ChipScrollRow row(ChipScrollArrow::Face::gradient, QSize(20, 28));
  EXPECT_FALSE(row.arrowsShown());
  for (int id = 0; id <= 8; ++id) {
    auto* chip = new QPushButton(QStringLiteral("Folder %1").arg(id));
    chip->setFixedWidth(90);
    row.addChip(chip, id);
  }
  row.setScrollLimit(8);
  row.setArrowsShown(true);
  row.resize(300, 28);
  row.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));
  EXPECT_TRUE(row.arrowsShown());
  EXPECT_EQ(row.backArrow()->size(), QSize(20, 28));
  EXPECT_EQ(row.forwardArrow()->size(), QSize(20, 28));
  EXPECT_EQ(qobject_cast<QPushButton*>(row.chipWithId(3))->text(), QStringLiteral("Folder 3"));
  EXPECT_EQ(row.chipWithId(9), nullptr);

  auto* scroller = row.findChild<QScrollArea*>();
  ASSERT_NE(scroller, nullptr);
  QScrollBar* bar = scroller->horizontalScrollBar();
  row.forwardArrow()->click();
  row.forwardArrow()->click();
  QWidget* chip = row.chipWithId(4);
  const int viewport = scroller->viewport()->width();
  const int expected = ChipScrollRow::centredScrollValue(chip->x(), chip->width(), viewport,
                                                         bar->maximum());
  EXPECT_GT(expected, 0);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return bar->value() == expected; }));
  // The chip's middle sits in the viewport's middle.
  EXPECT_NEAR(chip->x() + chip->width() / 2 - bar->value(), viewport / 2, 1);

  // Scrolled by hand, then chips removed: the index stays, and the next arrow press continues
  // from it.
  bar->setValue(0);
  row.setScrollLimit(3);
  row.clearChips();
  EXPECT_EQ(row.chipWithId(0), nullptr);
  row.backArrow()->click();
  EXPECT_EQ(row.scrollIndex(), 2);
  EXPECT_EQ(bar->value(), 0);
}

TEST(ChipScrollRow, CentringClampsToTheScrollRange) {
  EXPECT_EQ(ChipScrollRow::centredScrollValue(0, 50, 200, 400), 0);
  EXPECT_EQ(ChipScrollRow::centredScrollValue(300, 50, 200, 400), 225);
  EXPECT_EQ(ChipScrollRow::centredScrollValue(580, 50, 200, 400), 400);
  EXPECT_EQ(ChipScrollRow::centredScrollValue(100, 50, 200, 0), 0);
}

// The gradient face is densest at the row's outer edge; the circle face fills a circle.
TEST(ChipScrollRow, ArrowFaces) {
  const auto render = [](ChipScrollArrow& arrow) {
    QImage image(arrow.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    arrow.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
  };
  ChipScrollArrow back(ChipScrollArrow::Direction::back, ChipScrollArrow::Face::gradient,
                       QSize(20, 28));
  back.setColors(Qt::black, Qt::white);
  const QImage left = render(back);
  EXPECT_GT(qAlpha(left.pixel(0, 2)), qAlpha(left.pixel(19, 2)));
  EXPECT_NEAR(qAlpha(left.pixel(0, 2)), 0.9 * 255, 8);
  ChipScrollArrow forward(ChipScrollArrow::Direction::forward, ChipScrollArrow::Face::gradient,
                          QSize(20, 28));
  forward.setColors(Qt::black, Qt::white);
  const QImage right = render(forward);
  EXPECT_LT(qAlpha(right.pixel(0, 2)), qAlpha(right.pixel(19, 2)));
  EXPECT_NEAR(qAlpha(right.pixel(0, 2)), 0.3 * 255, 8);

  ChipScrollArrow circle(ChipScrollArrow::Direction::back, ChipScrollArrow::Face::circle,
                         QSize(22, 22));
  circle.setColors(Qt::black, QColor(128, 128, 128, 38));
  const QImage round = render(circle);
  EXPECT_EQ(qAlpha(round.pixel(0, 0)), 0);
  EXPECT_GT(qAlpha(round.pixel(2, 11)), 0);
  EXPECT_EQ(back.accessibleName(), QStringLiteral("Scroll Left"));
  EXPECT_EQ(forward.accessibleName(), QStringLiteral("Scroll Right"));
}
