// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QSet>
#include <QThreadPool>

#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLogger.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/SharedSeams.h"
#include "Support/TestEnvironment.h"
#include "Ui/Kit/AppIcon.h"
#include "Diagnostics/EnhancedReviewManager.h"
#include "Diagnostics/ReviewManager.h"
#include "Ui/Root/EnhancedReviewDialog.h"
#include "Ui/Root/ReviewPromptPresenter.h"

namespace {

// Puts the review request, the review prompt and its dialog through their conditions using stored
// settings and a clock that is moved by hand. Each test writes the event count, dates and answers
// under their setting keys, triggers an evaluation, then reads back the settings, the captured log
// lines and the recorded requests or links. The request and the prompt share the event count and
// the configuration but have separate limits: the request is tied to the program's version, the
// prompt to earlier answers, a count and a waiting time. Since the clock stands still unless a
// test moves it, dates can be compared exactly with noon.
const QDateTime kNoon(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);

// The review keys in the test's own settings, the clock at a fixed noon, the review lines of the
// system log captured, and the program's version, the review request and the link opener
// recorded; everything process-wide is put back at the end.
class ReviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clockScope = installShared(&Clock::setShared, static_cast<Clock*>(&clock));
    // Read before the fixture sets its own version and captured by value, so the restore step
    // still has the program's earlier version when it runs.
    const QString version = QCoreApplication::applicationVersion();
    restore = ScopedRestore([version] {
      QCoreApplication::setApplicationVersion(version);
      ReviewManager::configure({});
      ReviewManager::setReviewRequest({});
      ReviewManager::setOpenLink({});
      ReviewPromptPresenter::shared().closeAll();
      EnhancedReviewManager::shared().setPresentation(nullptr);
      ReviewSessionTracker::resetForTesting();
      TestEnvironment::processEvents();
    });
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2"));
    // The manager explains each decision in the log, so tests can tell which condition refused and
    // not just that nothing happened. Other categories are dropped so that lines.last() is a
    // review line.
    DebugLogger::setSink([this](const DebugLogger::Record& record) {
      if (record.category == QLatin1String("Review")) lines.append(record.text);
    });
    ReviewManager::setReviewRequest([this] { ++requests; });
    // Returning true reports the link as opened, while the address is merely recorded and no
    // browser starts.
    ReviewManager::setOpenLink([this](const QUrl& url) {
      opened.append(url);
      return true;
    });
    // The tracker's mark outlives a single test in the same process; left set by an earlier test,
    // it would suppress the check made at first appearance.
    ReviewSessionTracker::resetForTesting();
    ReviewPromptPresenter::install();
    // The prompt is refused without a usable page, so one is stored up front. Tests that call
    // removeAll() lose it and must store it again if they expect a prompt.
    defaults().set(ReviewManager::reviewPageSettingKey(), kPage);
  }

  void TearDown() override {
    // Runs before the clock is handed back, so closing the windows and handling their pending
    // events still happens under the fixed clock.
    restore.run();
    clockScope.run();
  }

  static constexpr const char* kPage = "https://zelkora.example/review";
  UserDefaults& defaults() { return UserDefaults::standard(); }
  // Looks through all captured lines and compares endings, so text in front of the message doesn't
  // matter. Use lines.last() instead where the order of messages counts.
  bool lineSays(const QString& text) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&text](const QString& line) { return line.endsWith(text); });
  }

  // Declared before clockScope because members are destroyed in reverse order: the clock outlives
  // the scope that installed it.
  MemoryClock clock{kNoon};
  ScopedRestore clockScope;
  ScopedRestore restore;
  QStringList lines;
  int requests = 0;
  QList<QUrl> opened;
};

}  // namespace

TEST_F(ReviewTest, TheRequestTestsVersionThenEventsThenDaysAndRecordsTheVersion) {
  struct Case {
    const char* name;
    QString version;  // the program's; empty: none
    QVariantMap stored;
    // Event threshold first, then days: {5, 3} asks for five events and three days. An empty one
    // leaves the defaults, which the expected "(0/5)" shows to be five events.
    ReviewConfiguration config;
    bool requested;
    QString lastLine;  // the end of the last review line
  };
  const QDateTime twoDaysAgo = kNoon.addDays(-2);
  // The rows follow the order of the checks. Nine events don't help without a version, and fifty
  // don't help once this version was asked. Versions are compared as written, so "1.2.0" counts as
  // different from "1.2". Two days since the first launch fail a threshold of 3 and pass one of 2.
  const QList<Case> cases = {
      {"no version", "", {{"significantEventCount", 9}}, {}, false,
       "Condition Check FAILED: Could not get current app version."},
      {"a first run", "1.2", {}, {}, false,
       "Condition Check FAILED: Not enough significant events (0/5). Skipping."},
      {"four launches", "1.2", {{"significantEventCount", 4}}, {}, false,
       "Condition Check FAILED: Not enough significant events (4/5). Skipping."},
      {"five launches", "1.2", {{"significantEventCount", 5}}, {}, true,
       "Updated last prompted version to 1.2."},
      {"asked on this version", "1.2",
       {{"significantEventCount", 50}, {"lastVersionPromptedForReview", "1.2"}}, {}, false,
       "Condition Check FAILED: Already prompted for review on version 1.2. Skipping."},
      {"asked on a version written otherwise", "1.2.0",
       {{"significantEventCount", 5}, {"lastVersionPromptedForReview", "1.2"}}, {}, true,
       "Updated last prompted version to 1.2.0."},
      {"too few days", "1.2", {{"significantEventCount", 5}, {"firstLaunchDate", twoDaysAgo}},
       {5, 3}, false,
       "Condition Check FAILED: Not enough days since first launch (2/3). Skipping."},
      {"enough days", "1.2", {{"significantEventCount", 5}, {"firstLaunchDate", twoDaysAgo}},
       {5, 2}, true, "Updated last prompted version to 1.2."},
      {"days switched off by a negative threshold", "1.2", {{"significantEventCount", 5}},
       {5, -4}, true, "Updated last prompted version to 1.2."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This also removes the page stored by the fixture. Rows that expect a request still get one,
    // so the request, unlike the prompt, doesn't depend on that page.
    defaults().removeAll();
    for (auto it = c.stored.cbegin(); it != c.stored.cend(); ++it) defaults().set(it.key(), *it);
    QCoreApplication::setApplicationVersion(c.version);
    ReviewManager::configure(c.config);
    // Must come after configure(), which logs a line of its own; otherwise that line could pass
    // for the outcome of the evaluation.
    lines.clear();
    requests = 0;

    ReviewManager::requestReviewIfNeeded();

    EXPECT_EQ(requests, c.requested ? 1 : 0);
    // Stops the test here if nothing was logged, as last() must not be called on an empty list.
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().endsWith(c.lastLine)) << lines.last().toStdString();
    // A refusal must leave the stored version as it was. If the row stored none, value() gives an
    // invalid QVariant, which stands for a missing key.
    const QVariant lastAsked =
        c.requested ? QVariant(c.version) : c.stored.value("lastVersionPromptedForReview");
    EXPECT_EQ(defaults().storedValue("lastVersionPromptedForReview"), lastAsked);
    // The first launch date is recorded once a version is known, before any condition.
    if (c.version.isEmpty())
      EXPECT_FALSE(defaults().hasStoredValue("firstLaunchDate"));
    else
      EXPECT_EQ(defaults().dateValue("firstLaunchDate"),
                c.stored.contains("firstLaunchDate") ? twoDaysAgo : kNoon);
    // Asking doesn't use up events: the count stays as stored, and a missing count is not created
    // as zero.
    EXPECT_EQ(defaults().integerValue("significantEventCount"),
              c.stored.contains("significantEventCount")
                  ? std::optional<qint64>(c.stored.value("significantEventCount").toLongLong())
                  : std::nullopt);
  }
}

TEST_F(ReviewTest, TheDayConditionCountsWholeCalendarDaysFromTheFirstEvaluation) {
  defaults().set("significantEventCount", 5);
  // Not a date: counts as none and is replaced by now.
  defaults().set("firstLaunchDate", "yesterday");
  ReviewManager::configure({5, 1});
  ReviewManager::requestReviewIfNeeded();
  EXPECT_TRUE(lineSays("(0/1). Skipping.")) << lines.join('\n').toStdString();
  EXPECT_EQ(defaults().dateValue("firstLaunchDate"), kNoon);
  EXPECT_TRUE(lineSays("LastVersion=None, FirstLaunch=2026-03-10 12:00:00 +0000, MinDays=1"));

  // 23 hours after noon is 11:00 on the next date. The date has changed but a full 24 hours have
  // not passed, so the count is still 0 of 1.
  clock.setNow(kNoon.addSecs(23 * 3600));
  ReviewManager::requestReviewIfNeeded();
  EXPECT_EQ(requests, 0);
  // Exactly 24 hours make one day, and reaching the threshold is enough: 1 of 1 passes.
  clock.setNow(kNoon.addDays(1));
  ReviewManager::requestReviewIfNeeded();
  EXPECT_EQ(requests, 1);
  EXPECT_TRUE(lineSays("Condition Check PASSED: Sufficient days since first launch (1/1)."));
  // Asked for this version: the next evaluation stops at once.
  ReviewManager::requestReviewIfNeeded();
  EXPECT_EQ(requests, 1);
  EXPECT_TRUE(lines.last().endsWith("Already prompted for review on version 1.2. Skipping."));

  struct Span {
    QDateTime from, to;
    qint64 days;
  };
  // Part days are cut towards zero in both directions: 86399 seconds, one short of a day, give 0,
  // and an hour backwards gives 0 rather than -1. Two full days backwards give -2.
  for (const Span& s : {Span{kNoon, kNoon.addSecs(86399), 0}, Span{kNoon, kNoon.addDays(30), 30},
                        Span{kNoon, kNoon.addSecs(-3600), 0}, Span{kNoon, kNoon.addDays(-2), -2}})
    EXPECT_EQ(ReviewManager::wholeDaysBetween(s.from, s.to), s.days)
        << s.to.toString(Qt::ISODate).toStdString();
}

TEST_F(ReviewTest, LaunchesCountUpAndANewConfigurationCountsAtOnce) {
  // Counting starts from a missing key, so five calls give exactly 5, the default threshold.
  for (int launch = 0; launch < 5; ++launch) ReviewManager::incrementSignificantEventCount();
  EXPECT_EQ(defaults().integerValue("significantEventCount"), 5);
  EXPECT_TRUE(lineSays("Incremented significant event count to 5"));
  EnhancedReviewManager& prompt = EnhancedReviewManager::shared();
  EXPECT_TRUE(prompt.shouldShowReviewDialog());
  // The same five events now fall short of six. The prompt manager was obtained before this call,
  // so it must read the current configuration at each question.
  ReviewManager::configure({6, 0});
  EXPECT_TRUE(lineSays("ReviewManager configured: Events=6, Days=0"));
  EXPECT_FALSE(prompt.shouldShowReviewDialog());

}

TEST_F(ReviewTest, APromptNeedsEnoughEventsNoAnswerFewerThanThreePromptsAndThirtyDays) {
  struct Case {
    const char* name;
    QVariantMap stored;
    bool allowed;
  };
  // Most rows start from five events, which are enough alone, and add one obstacle. Two earlier
  // prompts still allow another and three don't; 29 days are too few and 30 suffice. A last date
  // that can't be read as a date doesn't block. The last two rows show that an answer outweighs
  // even fifty events.
  const QList<Case> cases = {
      {"a first run", {}, false},
      {"four events", {{"significantEventCount", 4}}, false},
      {"five events", {{"significantEventCount", 5}}, true},
      {"two prompts so far", {{"significantEventCount", 5}, {"reviewPromptCount", 2}}, true},
      {"three prompts so far", {{"significantEventCount", 5}, {"reviewPromptCount", 3}}, false},
      {"29 days since the last",
       {{"significantEventCount", 5}, {"lastReviewPromptDate", kNoon.addDays(-29)}}, false},
      {"30 days since the last",
       {{"significantEventCount", 5}, {"lastReviewPromptDate", kNoon.addDays(-30)}}, true},
      {"a last prompt that is no date",
       {{"significantEventCount", 5}, {"lastReviewPromptDate", "last week"}}, true},
      {"declined", {{"significantEventCount", 50}, {"neverAskForReview", true}}, false},
      {"reviewed", {{"significantEventCount", 50}, {"hasReviewedApp", true}}, false},
  };
  for (const Case& c : cases) {
    defaults().removeAll();
    defaults().set(ReviewManager::reviewPageSettingKey(), kPage);
    for (auto it = c.stored.cbegin(); it != c.stored.cend(); ++it) defaults().set(it.key(), *it);
    EXPECT_EQ(EnhancedReviewManager::shared().shouldShowReviewDialog(), c.allowed) << c.name;
  }
  // Without a page to rate the program on, nobody is asked.
  for (const char* page : {"", "file:///etc/passwd", "not a link"}) {
    // Fifty events and no earlier prompt or answer leave the page as the one possible reason for
    // refusal.
    defaults().removeAll();
    defaults().set("significantEventCount", 50);
    if (*page) defaults().set(ReviewManager::reviewPageSettingKey(), page);
    EXPECT_FALSE(EnhancedReviewManager::shared().shouldShowReviewDialog()) << page;
  }
}

TEST_F(ReviewTest, WithoutAWindowThePromptOpensItsOwnFloatingWindowAndCountsItself) {
  EnhancedReviewManager& prompt = EnhancedReviewManager::shared();
  defaults().set("significantEventCount", 5);
  // Starting from 1 shows that the prompt adds to the stored count and doesn't just write 1.
  defaults().set("reviewPromptCount", 1);
  prompt.showReviewDialogIfNeeded(nullptr);
  // A QPointer becomes null when its widget is destroyed, which lets the test see the replaced
  // window go without touching freed memory.
  QPointer<QWidget> first = ReviewPromptPresenter::shared().reviewWindow();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->windowTitle(), "App Review");
  EXPECT_TRUE(first->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(defaults().integerValue("reviewPromptCount"), 2);
  EXPECT_EQ(defaults().dateValue("lastReviewPromptDate"), kNoon);

  // A second window replaces the first; closing a window forgets it.
  ReviewPromptPresenter::shared().showStandalone();
  // The replaced window may be deleted later through the event loop, so pending events run before
  // its pointer is checked.
  TestEnvironment::processEvents();
  EXPECT_FALSE(first);
  ASSERT_TRUE(ReviewPromptPresenter::shared().reviewWindow());
  ReviewPromptPresenter::shared().reviewWindow()->close();
  EXPECT_EQ(ReviewPromptPresenter::shared().reviewWindow(), nullptr);

  // Dated now: the next prompt waits 30 days.
  prompt.showReviewDialogIfNeeded(nullptr);
  EXPECT_EQ(ReviewPromptPresenter::shared().reviewWindow(), nullptr);
  EXPECT_EQ(defaults().integerValue("reviewPromptCount"), 2);
}

TEST_F(ReviewTest, GivenAShownWindowThePromptIsASheetOnItThatItsChoicesClose) {
  defaults().set("significantEventCount", 5);
  // Declared before the sheet is made and alive until the test ends, because the sheet is its
  // child and would be destroyed along with it.
  QWidget window;
  window.resize(500, 400);
  window.show();
  EnhancedReviewManager& prompt = EnhancedReviewManager::shared();
  prompt.showReviewDialogIfNeeded(&window);
  QPointer<QWidget> sheet = ReviewPromptPresenter::shared().reviewSheet();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->parentWidget(), &window);
  EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
  EXPECT_EQ(ReviewPromptPresenter::shared().reviewWindow(), nullptr);
  auto* dialog = sheet->findChild<EnhancedReviewDialog*>();
  ASSERT_TRUE(dialog);
  dialog->laterButton()->click();
  TestEnvironment::processEvents();
  EXPECT_FALSE(sheet);
  EXPECT_EQ(defaults().dateValue("lastReviewPromptDate"), kNoon);
}

TEST_F(ReviewTest, TheDialogStoresOnlyItsFirstClosingChoice) {
  defaults().set(ReviewManager::reviewPageSettingKey(), "https://zelkora.example/review");
  enum Button { no, yes, rate, later, noThanks };
  struct Case {
    const char* name;
    // Pressed in this order on one dialog, including presses after a choice has already closed it;
    // those must change neither the settings nor the number of dismissals.
    QList<Button> presses;
    QVariantMap stored;  // what the choices leave
    int dismissals;
  };
  const QList<Case> cases = {
      {"yes only moves on", {yes}, {}, 0},
      {"no", {no}, {{"neverAskForReview", true}}, 1},
      {"yes, no thanks", {yes, noThanks}, {{"neverAskForReview", true}}, 1},
      {"yes, later, then no thanks", {yes, later, noThanks}, {{"lastReviewPromptDate", kNoon}}, 1},
      {"yes, rate, then later",
       {yes, rate, later},
       {{"hasReviewedApp", true}, {"lastReviewPromptDate", kNoon}},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous row moved the clock on by a second in all. Without this reset, a date stored by
    // Later or Rate would no longer equal noon.
    clock.setNow(kNoon);
    defaults().removeAll();
    defaults().set(ReviewManager::reviewPageSettingKey(), "https://zelkora.example/review");
    int dismissals = 0;
    EnhancedReviewDialog dialog([&dismissals] { ++dismissals; }, "lastReviewPromptDate",
                                "neverAskForReview");
    dialog.show();
    EXPECT_EQ(dialog.currentStep(), EnhancedReviewDialog::ReviewStep::satisfaction);
    for (Button b : c.presses) {
      ReviewButton* button = b == no      ? dialog.noButton()
                             : b == yes   ? dialog.yesButton()
                             : b == rate  ? dialog.rateButton()
                             : b == later ? dialog.laterButton()
                                          : dialog.noThanksButton();
      button->click();
    }
    // A closing choice leaves the step where it was, so this holds for every row that begins with
    // yes, however many presses follow.
    if (c.presses.first() == yes) {
      EXPECT_EQ(dialog.currentStep(), EnhancedReviewDialog::ReviewStep::reviewRequest);
    }
    // The page address was put there by the test itself, so it is taken out before comparing. The
    // whole map is compared, which also catches any unexpected key.
    QVariantMap stored = defaults().storedValues();
    stored.remove(ReviewManager::reviewPageSettingKey());
    EXPECT_EQ(stored, c.stored);
    EXPECT_EQ(dismissals, c.dismissals);
    // The review page opens a second after Rate, though the dialog is gone.
    opened.clear();
    // Stops one millisecond short of the delay and then crosses it, pinning the opening to exactly
    // 1000 ms after the press.
    clock.advance(999);
    EXPECT_TRUE(opened.isEmpty());
    clock.advance(1);
    EXPECT_EQ(opened.size(), c.presses.contains(rate) ? 1 : 0);
  }
  // The last row pressed Rate and nothing cleared the list since, so its address is still here.
  // value(0) yields an empty URL if the list is empty, so a failure is reported without a crash.
  EXPECT_EQ(opened.value(0), QUrl("https://zelkora.example/review"));
}

TEST_F(ReviewTest, TheDialogShowsTheProgramsOwnIconThatShipsWithIt) {
  // No icon theme and no window icon set: the icon built into the program stands in the dialog,
  // not the plain square in the accent colour.
  ASSERT_TRUE(QApplication::windowIcon().isNull());
  EnhancedReviewDialog dialog([] {}, "lastReviewPromptDate", "neverAskForReview");
  EXPECT_FALSE(dialog.showsAppSymbol());
  const QImage icon = AppIcon::icon().pixmap(QSize(64, 64)).toImage();
  ASSERT_FALSE(icon.isNull());
  // Every second pixel in both directions is sampled, 1024 for a 64 by 64 image. A plain square
  // would give few distinct colours, a real icon more than eight.
  QSet<QRgb> colours;
  for (int y = 0; y < icon.height(); y += 2)
    for (int x = 0; x < icon.width(); x += 2) colours.insert(icon.pixel(x, y));
  EXPECT_GT(colours.size(), 8);
}

TEST_F(ReviewTest, OnlyAWebAddressIsOpenedAsTheReviewPage) {
  // Spaces around an address are tolerated and both http and https pass. Other schemes, an address
  // without a host and one without a scheme open nothing.
  const QList<std::pair<QString, bool>> addresses = {
      {"https://zelkora.example/review", true},
      {"  http://zelkora.example/r?x=1  ", true},
      {"", false},
      {"file:///usr/bin/xterm", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"zelkora.example/review", false},
  };
  for (const auto& [address, usable] : addresses) {
    defaults().set(ReviewManager::reviewPageSettingKey(), address);
    opened.clear();
    ReviewManager::openReviewPage();
    EXPECT_EQ(opened.size(), usable ? 1 : 0) << address.toStdString();
  }
}

TEST_F(ReviewTest, TheCheckAtFirstAppearanceRunsOncePerRunWhateverItsOutcome) {
  // Too early: the check is made and refuses.
  defaults().set("significantEventCount", 4);
  QObject view;
  EnhancedReviewManager::scheduleCheckAtFirstAppearance(&view);
  // Asking twice before the delay has run out is allowed; the session is marked as checked when
  // the check is made, not when it is scheduled.
  EnhancedReviewManager::scheduleCheckAtFirstAppearance(&view);
  clock.advance(999);
  EXPECT_FALSE(ReviewSessionTracker::hasCheckedThisSession());
  clock.advance(1);
  // Work given to the global pool is awaited first, then the events it may have posted are
  // handled. The other way round, a result could arrive after the expectations.
  QThreadPool::globalInstance()->waitForDone();
  TestEnvironment::processEvents();
  EXPECT_TRUE(ReviewSessionTracker::hasCheckedThisSession());
  // Later in the same run the prompt would be due, but no second check is made.
  defaults().set("significantEventCount", 5);
  EnhancedReviewManager::scheduleCheckAtFirstAppearance(&view);
  clock.advance(1000);
  QThreadPool::globalInstance()->waitForDone();
  TestEnvironment::processEvents();
  EXPECT_FALSE(defaults().hasStoredValue("reviewPromptCount"));

  // A new run: one prompt for two appearances close together.
  ReviewSessionTracker::resetForTesting();
  EnhancedReviewManager::scheduleCheckAtFirstAppearance(&view);
  clock.advance(500);
  EnhancedReviewManager::scheduleCheckAtFirstAppearance(&view);
  // The clock now stands 1500 ms after the first appearance and 1000 ms after the second, so both
  // delays are over and a second prompt would have shown up in the count.
  clock.advance(1000);
  QThreadPool::globalInstance()->waitForDone();
  TestEnvironment::processEvents();
  EXPECT_EQ(defaults().integerValue("reviewPromptCount"), 1);
  EXPECT_TRUE(ReviewPromptPresenter::shared().reviewWindow() ||
              ReviewPromptPresenter::shared().reviewSheet());
}
