// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "RootViewTestSupport.h"
#include "Ui/Dialogs/ClearHistorySheet.h"
#include "Ui/Root/RootItemDialogs.h"

namespace {

using Period = ClearHistoryKeepPeriod;

QDateTime at(int year, int month, int day, int hour = 0, int minute = 0) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

TEST(ClearHistoryKeepPeriod, CutoffsFollowTheCalendar) {
  struct Case {
    Period period;
    QDateTime now;
    Qt::DayOfWeek firstDay;
    std::optional<QDateTime> cutoff;
  };
  const QDateTime sunday = at(2026, 5, 31, 15, 42);  // a Sunday, the last of May
  const Case cases[] = {
      {Period::today, sunday, Qt::Monday, at(2026, 5, 31)},
      // With Monday first, a Sunday's week began six days back; with Sunday first, today.
      {Period::thisWeek, sunday, Qt::Monday, at(2026, 5, 25)},
      {Period::thisWeek, sunday, Qt::Sunday, at(2026, 5, 31)},
      {Period::thisWeek, at(2026, 6, 1, 9), Qt::Monday, at(2026, 6, 1)},
      {Period::thisMonth, sunday, Qt::Monday, at(2026, 5, 1)},
      // Three months back clamps the day and keeps the time of day.
      {Period::last3Months, sunday, Qt::Monday, at(2026, 2, 28, 15, 42)},
      {Period::thisYear, sunday, Qt::Monday, at(2026, 1, 1)},
      {Period::nothing, sunday, Qt::Monday, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClearHistoryKeepPeriods::cutoffDate(c.period, c.now, c.firstDay), c.cutoff)
        << ClearHistoryKeepPeriods::title(c.period).toStdString() << " "
        << c.now.toString(Qt::ISODate).toStdString();
}

TEST(ClearHistoryKeepPeriod, RawValuesAreTheExactTitles) {
  QStringList titles;
  for (const Period period : ClearHistoryKeepPeriods::all()) {
    titles << ClearHistoryKeepPeriods::title(period);
    EXPECT_EQ(ClearHistoryKeepPeriods::fromRawValue(titles.last()), period);
  }
  EXPECT_EQ(titles, QStringList({"Today", "This Week", "This Month", "Last 3 Months", "This Year",
                                 "Nothing"}));
  EXPECT_FALSE(ClearHistoryKeepPeriods::fromRawValue(QStringLiteral("today")));
  EXPECT_FALSE(ClearHistoryKeepPeriods::fromRawValue(QString()));
}

class ClearHistorySheetTest : public RootViewTest {
 protected:
  void SetUp() override {
    RootViewTest::SetUp();
    clock.setNow(at(2026, 5, 31, 15, 42));
  }
  // Two old items (one pinned), two of today.
  ClipboardRootView& history() {
    return makeView({text(QStringLiteral("this morning"), 3600), text(QStringLiteral("now"), 0),
                     text(QStringLiteral("old pinned"), 40 * 86400, true),
                     text(QStringLiteral("old"), 40 * 86400)});
  }
  QStringList remaining() const {
    QStringList texts;
    for (const ClipboardItemPtr& item : manager->clipboardItems()) texts << label(item);
    texts.sort();
    return texts;
  }
  ClearHistoryDialog* ask(ClipboardRootView& root) {
    root.itemDialogs().requestClearHistory();
    ClearHistoryDialog* dialog = root.itemDialogs().clearHistoryWindow()->window();
    EXPECT_TRUE(dialog && dialog->isVisible());
    return dialog;
  }
};

TEST_F(ClearHistorySheetTest, EraseAtOnceKeepsOnlyThePinnedItems) {
  ClipboardRootView& root = history();
  QPointer<ClearHistoryDialog> dialog = ask(root);
  ASSERT_TRUE(dialog);
  EXPECT_FALSE(dialog->includePinnedItems());
  EXPECT_EQ(dialog->keepPeriod(), Period::nothing);
  QTest::keyClick(dialog, Qt::Key_Return);
  EXPECT_EQ(remaining(), QStringList{"old pinned"});
  EXPECT_TRUE(!dialog || !dialog->isVisible());
}

TEST_F(ClearHistorySheetTest, TheChoicesDecideWhatGoes) {
  ClipboardRootView& root = history();
  // Pinned too, keeping today: the old ones go, pinned or not.
  ClearHistoryDialog* dialog = ask(root);
  ASSERT_TRUE(dialog);
  dialog->pinnedCheckBox()->setChecked(true);
  QAction* today = dialog->keepMenu()->actions().at(0);
  ASSERT_EQ(today->text(), QStringLiteral("Today"));
  today->trigger();
  EXPECT_EQ(dialog->keepPeriod(), Period::today);
  dialog->eraseButton()->click();
  EXPECT_EQ(remaining(), QStringList({"now", "this morning"}));

  // Pinned too, keeping nothing: everything goes.
  dialog = ask(root);
  ASSERT_TRUE(dialog);
  EXPECT_FALSE(dialog->includePinnedItems());  // each opening starts afresh
  dialog->pinnedCheckBox()->setChecked(true);
  dialog->eraseButton()->click();
  EXPECT_TRUE(remaining().isEmpty());
}

TEST_F(ClearHistorySheetTest, CancelAndEscapeLeaveTheHistoryAndANewRequestReplacesTheWindow) {
  ClipboardRootView& root = history();
  ClearHistoryDialog* first = ask(root);
  ASSERT_TRUE(first);
  first->pinnedCheckBox()->setChecked(true);
  QPointer<ClearHistoryDialog> replaced(first);
  ClearHistoryDialog* second = ask(root);
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_TRUE(!replaced || !replaced->isVisible());
  EXPECT_FALSE(second->includePinnedItems());
  QPointer<ClearHistoryDialog> escaped(second);
  QTest::keyClick(second, Qt::Key_Escape);
  EXPECT_TRUE(!escaped || !escaped->isVisible());
  ClearHistoryDialog* third = ask(root);
  ASSERT_TRUE(third);
  third->cancelButton()->click();
  EXPECT_EQ(remaining().size(), 4);
}

}  // namespace
