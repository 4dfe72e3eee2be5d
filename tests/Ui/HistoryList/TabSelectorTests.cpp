// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>

#include "Ui/HistoryList/TabSelectorView.h"

// Checks the tab selector from plain numbers up to a real click. The size and colour tests call
// static functions and need no widget, while the two between them build their own selector, so no
// state passes from test to test. Buttons exist only while setShowTabsInHistoryView is on, so it
// comes before any use of button(). A variant made from the list width sets the button sizes and
// the size hint; a click then changes the selected tab, the signal count, the checked states and
// the sliding circle.
TEST(TabSelectorView, SizesFollowTheListWidth) {
  struct Row {
    double width;
    bool compact, iconOnly;
    double spacing, horizontal, vertical;
    int icon, button, inner;
  };
  // The widths sit around the steps: 159.9 and 160 part compact from normal, 250 and 310 lie on
  // either side of the icon-only limit, and from 310 to 320 only spacing and paddings grow.
  for (const Row& row : {Row{150, true, true, 0, 0, 2, 11, 18, 2},
                         Row{159.9, true, true, 0, 0, 2, 11, 18, 2},
                         Row{160, false, true, 0, 0, 2, 14, 28, 3},
                         Row{180, false, true, 0, 2, 4, 14, 28, 3},
                         Row{250, false, true, 0, 2, 4, 14, 28, 3},
                         Row{310, false, false, 0, 2, 4, 14, 24, 3},
                         Row{320, false, false, 4, 4, 6, 14, 24, 3},
                         Row{400, false, false, 4, 4, 6, 14, 24, 3}}) {
    const auto v = TabSelectorView::Variant::forListWidth(row.width);
    EXPECT_EQ(v.isCompact, row.compact) << row.width;
    EXPECT_EQ(v.isIconOnly, row.iconOnly) << row.width;
    EXPECT_EQ(v.spacing, row.spacing) << row.width;
    EXPECT_EQ(v.horizontalPadding, row.horizontal) << row.width;
    EXPECT_EQ(v.verticalPadding, row.vertical) << row.width;
    EXPECT_EQ(v.iconSize(), row.icon) << row.width;
    EXPECT_EQ(v.buttonSize(), row.button) << row.width;
    EXPECT_EQ(v.innerPadding(), row.inner) << row.width;
  }
}

TEST(TabSelectorView, ShowsNothingWithoutTheSnippetsTab) {
  TabSelectorView selector;
  selector.selectTab(MenuTab::snippets);
  selector.show();
  EXPECT_EQ(selector.availableTabs(), QList<MenuTab>{MenuTab::history});
  // An empty hint means a layout reserves no room for the selector, even though it is shown.
  EXPECT_EQ(selector.sizeHint(), QSize(0, 0));
  EXPECT_EQ(selector.findChildren<QAbstractButton*>().size(), 0);

  selector.setShowTabsInHistoryView(true);
  EXPECT_EQ(selector.findChildren<QAbstractButton*>().size(), 2);
  selector.setShowTabsInHistoryView(false);
  // Counted without running the event loop, so the buttons must leave the selector at once; ones
  // merely waiting on deleteLater would still be found.
  EXPECT_EQ(selector.findChildren<QAbstractButton*>().size(), 0);
}

TEST(TabSelectorView, ButtonsAreNamedAndSelectingSlidesTheCircleOver) {
  TabSelectorView selector;
  selector.setShowTabsInHistoryView(true);
  for (double width : {150.0, 250.0, 400.0}) {
    selector.setVariant(TabSelectorView::Variant::forListWidth(width));
    const auto v = selector.variant();
    // Fetched anew after each setVariant, so the test holds whether or not a new variant rebuilds
    // the buttons.
    QAbstractButton* history = selector.button(MenuTab::history);
    QAbstractButton* snippets = selector.button(MenuTab::snippets);
    ASSERT_TRUE(history && snippets);
    EXPECT_EQ(history->objectName(), "tab-History");
    EXPECT_EQ(snippets->objectName(), "tab-Snippets");
    EXPECT_EQ(history->accessibleName(), "History");
    EXPECT_EQ(snippets->accessibleName(), "Snippets");
    EXPECT_EQ(history->size(), QSize(v.buttonSize(), v.buttonSize()));
    // Two buttons 2 px apart inside the inner padding, inside the outer paddings.
    EXPECT_EQ(selector.sizeHint(),
              QSize(2 * v.buttonSize() + 2 + 2 * v.innerPadding() + 2 * int(v.horizontalPadding),
                    v.buttonSize() + 2 * v.innerPadding() + 2 * int(v.verticalPadding)));
  }

  selector.resize(selector.sizeHint());
  selector.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&selector));
  // Set up after the preparation, so it counts only changes caused by the clicks below.
  QSignalSpy changed(&selector, &TabSelectorView::selectedTabChanged);
  QAbstractButton* history = selector.button(MenuTab::history);
  QAbstractButton* snippets = selector.button(MenuTab::snippets);
  EXPECT_TRUE(history->isChecked());
  QTest::mouseClick(snippets, Qt::LeftButton);
  EXPECT_EQ(selector.selectedTab(), MenuTab::snippets);
  ASSERT_EQ(changed.count(), 1);
  EXPECT_TRUE(snippets->isChecked());
  EXPECT_FALSE(history->isChecked());
  // The circle ends behind the new tab.
  auto* slide = selector.findChild<QVariantAnimation*>();
  ASSERT_NE(slide, nullptr);
  // A picture grabbed mid-slide could catch the circle between the buttons.
  ASSERT_TRUE(QTest::qWaitFor([&] { return slide->state() == QAbstractAnimation::Stopped; }, 5000));
  const QImage shot = selector.grab().toImage();
  // Two pixels below the top edge lies above a centred 14 px icon in a 24 px button, so the
  // background is sampled.
  const QColor behindSnippets = shot.pixelColor(snippets->geometry().topLeft() + QPoint(snippets->width() / 2, 2));
  const QColor behindHistory = shot.pixelColor(history->geometry().topLeft() + QPoint(history->width() / 2, 2));
  EXPECT_NE(behindSnippets, behindHistory);

  // Choosing the selected tab again changes nothing and it stays checked.
  QTest::mouseClick(snippets, Qt::LeftButton);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_TRUE(snippets->isChecked());
}

TEST(TabSelectorView, ColoursByTheme) {
  // One light palette serves all the calls, so differences come from the theme argument alone.
  const ThemeColors colors = ThemeColors::forTheme(AppTheme::light, ColorScheme::light);
  EXPECT_EQ(TabSelectorView::tabForegroundColor(true, MenuTab::history, AppTheme::candyShop, colors),
            QColor(Qt::white));
  EXPECT_EQ(TabSelectorView::tabForegroundColor(true, MenuTab::snippets, AppTheme::glass, colors),
            QColor(Qt::white));
  EXPECT_EQ(TabSelectorView::tabForegroundColor(true, MenuTab::snippets, AppTheme::light, colors),
            colors.iconColor("tab-Snippets", AppTheme::light));
  EXPECT_EQ(TabSelectorView::tabForegroundColor(false, MenuTab::history, AppTheme::frostedGlass,
                                                colors),
            QColor::fromRgbF(1, 1, 1, 0.6f));
  EXPECT_EQ(TabSelectorView::tabForegroundColor(false, MenuTab::history, AppTheme::light, colors),
            colors.secondaryText);

  // The tolerance absorbs the rounding of colour components.
  EXPECT_NEAR(TabSelectorView::selectionColor(AppTheme::glass, colors).alphaF(),
              colors.accent.alphaF() * 0.6, 0.01);
  EXPECT_NEAR(TabSelectorView::selectionColor(AppTheme::dark, colors).alphaF(),
              colors.accent.alphaF() * 0.8, 0.01);
  EXPECT_EQ(TabSelectorView::containerColor(AppTheme::glass, colors), QColor::fromRgbF(0, 0, 0, 0.3f));
  const QColor capsule = TabSelectorView::containerColor(AppTheme::light, colors);
  // rgb() reports full opacity whatever the alpha, so this compares the colour channels and the
  // next line the halved alpha.
  EXPECT_EQ(capsule.rgb(), colors.secondaryBackground.rgb());
  EXPECT_NEAR(capsule.alphaF(), colors.secondaryBackground.alphaF() * 0.5, 0.01);
}
