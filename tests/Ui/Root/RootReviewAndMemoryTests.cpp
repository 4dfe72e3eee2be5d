// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QThreadPool>

#include "RootViewTestSupport.h"
#include "Support/TestEnvironment.h"
#include "Diagnostics/ReviewManager.h"
#include "Ui/Root/ReviewPromptPresenter.h"
#include "Diagnostics/EnhancedReviewManager.h"
#include "Ui/Kit/MemoryStatsOverlay.h"
#include "Ui/Root/FooterBar.h"
#include "Ui/Root/RootMemoryStats.h"

namespace {

// The review tracker and the prompt presenter are shared by the whole process, so they are reset
// before and after each test. Otherwise a check made in one test would count as already done in
// the next.
class RootPromptTest : public RootViewTest {
 protected:
  void SetUp() override {
    RootViewTest::SetUp();
    ReviewSessionTracker::resetForTesting();
    UserDefaults::standard().set(ReviewManager::reviewPageSettingKey(),
                                 "https://zelkora.example/review");
    reviewScope = ScopedRestore([] {
      ReviewPromptPresenter::shared().closeAll();
      ReviewSessionTracker::resetForTesting();
      TestEnvironment::processEvents();
    });
  }
  void TearDown() override {
    // The view goes first, then the prompts are closed and the tracker reset, and the base fixture
    // is taken down last, so the clean-up still runs in a working environment.
    view.reset();
    reviewScope.run();
    RootViewTest::TearDown();
  }

  // Lets the check that a second has passed reach the worker and come back.
  void advanceAndSettle(int ms) {
    // The order matters: the clock fires the timer that starts the work, waitForDone lets the
    // worker finish, and processing events delivers what it queued for this thread. Processing
    // events earlier could miss the answer.
    clock.advance(ms);
    QThreadPool::globalInstance()->waitForDone();
    TestEnvironment::processEvents();
  }
  static bool promptShown() {
    return ReviewPromptPresenter::shared().reviewWindow() ||
           ReviewPromptPresenter::shared().reviewSheet();
  }

  ScopedRestore reviewScope;
};

}  // namespace

TEST_F(RootPromptTest, TheViewAsksForAReviewOnceARunASecondAfterItFirstComesOnScreen) {
  // Five events are enough for the prompt, while the next test stores four and gets none.
  defaults->set(QStringLiteral("significantEventCount"), 5);
  ClipboardRootView& root = makeView({text("one", 1)});
  root.resize(400, 500);
  root.show();
  advanceAndSettle(999);
  EXPECT_FALSE(promptShown());
  advanceAndSettle(1);
  EXPECT_TRUE(promptShown());
  EXPECT_EQ(defaults->integerValue(QStringLiteral("reviewPromptCount")), 1);

  // Shown again in the same run, with the prompt due once more: no second check.
  ReviewPromptPresenter::shared().closeAll();
  // Without a last date the prompt would be due again, so the check already made in this run is
  // all that can hold it back. Two seconds are allowed, twice the time the first prompt needed.
  defaults->remove(QStringLiteral("lastReviewPromptDate"));
  root.hide();
  root.show();
  advanceAndSettle(2000);
  EXPECT_FALSE(promptShown());
  EXPECT_EQ(defaults->integerValue(QStringLiteral("reviewPromptCount")), 1);
}

// Hiding the view must not lose the pending check. The prompt's absence could also mean that no
// check took place, so the tracker is asked first; the count must then be missing altogether, not
// stored as zero.
TEST_F(RootPromptTest, AViewHiddenWithinTheSecondStillChecksOnceAndAnEarlyRunShowsNothing) {
  defaults->set(QStringLiteral("significantEventCount"), 4);
  ClipboardRootView& root = makeView({text("one", 1)});
  root.show();
  root.hide();
  root.show();
  advanceAndSettle(1000);
  EXPECT_TRUE(ReviewSessionTracker::hasCheckedThisSession());
  EXPECT_FALSE(promptShown());
  EXPECT_FALSE(defaults->hasStoredValue(QStringLiteral("reviewPromptCount")));
}

TEST_F(RootViewTest, TheMemoryBadgeSitsAboveTheFooterWhileItsSettingIsOn) {
  ClipboardRootView& root = makeView({text("one", 1)});
  root.resize(420, 560);
  root.show();
  EXPECT_EQ(root.memoryStats().overlay(), nullptr);

  defaults->set(QStringLiteral("showMemoryStatsOverlay"), true);
  TestEnvironment::processEvents();
  // A QPointer turns null when its object is destroyed, which lets the end of the test prove that
  // switching the setting off deletes the badge at once.
  QPointer<MemoryStatsOverlay> badge = root.memoryStats().overlay();
  ASSERT_TRUE(badge);
  EXPECT_TRUE(badge->isVisible());
  EXPECT_TRUE(badge->residentText().startsWith("rss:"));
  EXPECT_TRUE(badge->thumbnailsText().startsWith("thumbs:"));
  auto* footer = root.findChild<FooterBar*>();
  ASSERT_TRUE(footer);
  ASSERT_EQ(badge->parentWidget(), footer->parentWidget());
  // QRect::bottom() is the last row inside the rectangle, hence the + 1: a badge at y 500 with
  // height 20 has its bottom at 519, and the gap starts at 520. Both geometries can be compared
  // because the two widgets share a parent, as asserted above.
  EXPECT_EQ(badge->geometry().bottom() + 1 + RootMemoryStats::kBottomGap,
            footer->geometry().top());
  const QWidget* column = footer->parentWidget();
  EXPECT_GE(badge->geometry().left(), RootMemoryStats::kInset);
  // One pixel of difference is allowed because centres are rounded to whole pixels when widths are
  // odd or even.
  EXPECT_LE(std::abs(badge->geometry().center().x() - column->rect().center().x()), 1);

  // Refreshed every second by its own timer; the column's resizing keeps it in place.
  const QDateTime before = badge->tick();
  clock.advance(1000);
  EXPECT_EQ(badge->tick(), before.addMSecs(1000));
  root.resize(500, 700);
  TestEnvironment::processEvents();
  EXPECT_EQ(badge->geometry().bottom() + 1 + RootMemoryStats::kBottomGap,
            footer->geometry().top());

  defaults->set(QStringLiteral("showMemoryStatsOverlay"), false);
  EXPECT_FALSE(badge);
  EXPECT_EQ(root.memoryStats().overlay(), nullptr);
}

TEST_F(RootViewTest, OnlyAChangeOfListStyleLetsGoOfTheDecodedPictures) {
  const ClipboardItemPtr item = text("one", 1);
  makeView({item});
  const QImage picture(8, 8, QImage::Format_RGB32);
  struct Step {
    const char* key;
    QVariant value;
    bool released;
  };
  defaults->set(QStringLiteral("useMinimalListStyle"), false);
  defaults->set(QStringLiteral("useCardBasedLayout"), true);
  // The steps run in order on the same settings, each starting from the style the last one left.
  // While the minimal setting is on, the card setting has no effect, so the third step keeps the
  // pictures; it does decide that the fourth lands on the plain list.
  const Step steps[] = {
      {"cardStyleSpacing", 10.0, false},       // the same card style, spaced otherwise
      {"useMinimalListStyle", true, true},     // card to minimal
      {"useCardBasedLayout", false, false},    // still minimal
      {"useMinimalListStyle", false, true},    // minimal to the plain list
      {"useCardBasedLayout", true, true},      // list to card
  };
  for (const Step& step : steps) {
    // Put back before each step, so that a release in one step cannot pass for a release in the
    // next. The check follows directly after the setting is stored, so the release has to happen
    // within that call.
    item->_cachedImage = picture;
    defaults->set(QLatin1String(step.key), step.value);
    EXPECT_EQ(item->_cachedImage.isNull(), step.released) << step.key;
  }
}
