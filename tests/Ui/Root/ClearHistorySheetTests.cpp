// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "RootViewTestSupport.h"
#include "Ui/Dialogs/ClearHistorySheet.h"
#include "Ui/Root/RootItemDialogs.h"

namespace {

// The window's controls as the user finds them: the one check box, the Keep menu's button and
// the button titled Erase.
QCheckBox* pinnedBox(QWidget* dialog) { return dialog->findChild<QCheckBox*>(); }
QToolButton* keepPeriodButton(QWidget* dialog) {
  return dialog->findChild<QToolButton*>(QStringLiteral("keepPeriodButton"));
}
QPushButton* eraseButton(QWidget* dialog) {
  for (QPushButton* button : dialog->findChildren<QPushButton*>())
    if (button->text() == QStringLiteral("Erase")) return button;
  return nullptr;
}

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
  // Waits for the window to go (it goes once the store has the erase).
  static bool closes(const QPointer<ClearHistoryDialog>& dialog) {
    return TestEnvironment::waitUntil([&] { return !dialog || !dialog->isVisible(); });
  }
  static QString status(ClearHistoryDialog* dialog) {
    auto* label = dialog->findChild<QLabel*>(QStringLiteral("clearHistoryStatus"));
    return label ? label->text() : QStringLiteral("?");
  }
  // The history's items written to the store, so that the erase has rows to take.
  void storeAll() {
    manager->saves().saveItemsInBackground(manager->clipboardItems());
    settle();
    ASSERT_EQ(storedRows().size(), 4u);
  }
  QStringList storedTexts() {
    QStringList texts;
    for (const StoredClipboardItem& row : storedRows()) texts << row.content.value_or(QString());
    texts.sort();
    return texts;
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
  EXPECT_TRUE(closes(dialog));
}

TEST_F(ClearHistorySheetTest, TheChoicesDecideWhatGoes) {
  ClipboardRootView& root = history();
  // Pinned too, keeping today: the old ones go, pinned or not.
  ClearHistoryDialog* dialog = ask(root);
  ASSERT_TRUE(dialog);
  pinnedBox(dialog)->setChecked(true);
  QAction* today = keepPeriodButton(dialog)->menu()->actions().at(0);
  ASSERT_EQ(today->text(), QStringLiteral("Today"));
  today->trigger();
  EXPECT_EQ(dialog->keepPeriod(), Period::today);
  eraseButton(dialog)->click();
  EXPECT_EQ(remaining(), QStringList({"now", "this morning"}));
  ASSERT_TRUE(closes(dialog));

  // Pinned too, keeping nothing: everything goes.
  dialog = ask(root);
  ASSERT_TRUE(dialog);
  EXPECT_FALSE(dialog->includePinnedItems());  // each opening starts afresh
  pinnedBox(dialog)->setChecked(true);
  eraseButton(dialog)->click();
  EXPECT_TRUE(remaining().isEmpty());
  EXPECT_TRUE(closes(dialog));
}

// The window stays, busy, while the erase is on its way to disk: nothing in it can be pressed,
// Escape and a new request leave it, and it goes only once the store file has lost the rows.
TEST_F(ClearHistorySheetTest, TheWindowWaitsBusyUntilTheStoreHasTheErase) {
  ClipboardRootView& root = history();
  storeAll();
  QPointer<ClearHistoryDialog> dialog = ask(root);
  ASSERT_TRUE(dialog);
  std::optional<QStringList> storedWhenClosed;
  QObject::connect(dialog, &QDialog::accepted, [&] { storedWhenClosed = storedTexts(); });
  {
    HeldSaveQueue held(*manager);
    eraseButton(dialog)->click();
    TestEnvironment::processEvents();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(status(dialog), QStringLiteral("Clearing…"));
    for (QWidget* control : {static_cast<QWidget*>(eraseButton(dialog)),
                             static_cast<QWidget*>(dialog->cancelButton()),
                             static_cast<QWidget*>(pinnedBox(dialog)),
                             static_cast<QWidget*>(keepPeriodButton(dialog))})
      EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTest::keyClick(dialog, Qt::Key_Return);
    EXPECT_EQ(ask(root), dialog.data());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(storedWhenClosed);
  }
  ASSERT_TRUE(closes(dialog));
  ASSERT_TRUE(storedWhenClosed);
  EXPECT_EQ(*storedWhenClosed, QStringList{"old pinned"});
}

// An erase the store refuses keeps the window open with the reason, and the items are back in
// the history; its controls work again.
TEST_F(ClearHistorySheetTest, AnEraseTheStoreRefusesKeepsTheWindowOpenWithTheReason) {
  ClipboardRootView& root = history();
  storeAll();
  ASSERT_TRUE(execOnStore(QStringLiteral(
      "CREATE TRIGGER refuse_delete BEFORE DELETE ON ClipboardItem BEGIN SELECT "
      "RAISE(ABORT, 'the disk refused it'); END;")));
  QPointer<ClearHistoryDialog> dialog = ask(root);
  ASSERT_TRUE(dialog);
  bool accepted = false;
  QObject::connect(dialog, &QDialog::accepted, [&] { accepted = true; });
  eraseButton(dialog)->click();
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return !dialog || status(dialog).startsWith(QStringLiteral("Not cleared: ")); }));
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(accepted);
  EXPECT_TRUE(eraseButton(dialog)->isEnabled());
  EXPECT_TRUE(dialog->cancelButton()->isEnabled());
  EXPECT_EQ(status(dialog),
            QStringLiteral("Not cleared: the store could not take the erase; the items are back "
                           "in the history"));
  EXPECT_EQ(storedTexts().size(), 4);
  EXPECT_EQ(remaining(), QStringList({"now", "old", "old pinned", "this morning"}));
  dialog->cancelButton()->click();
  EXPECT_TRUE(closes(dialog));
}

TEST_F(ClearHistorySheetTest, CancelAndEscapeLeaveTheHistoryAndANewRequestReplacesTheWindow) {
  ClipboardRootView& root = history();
  ClearHistoryDialog* first = ask(root);
  ASSERT_TRUE(first);
  pinnedBox(first)->setChecked(true);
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

namespace {

// WCAG's contrast ratio of two colours.
double contrast(const QColor& a, const QColor& b) {
  const auto luminance = [](const QColor& c) {
    const auto channel = [](double v) {
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast any painted pixel of `area` of `image` has against `background`.
double strongestContrast(const QImage& image, const QRect& area, const QColor& background) {
  double best = 1;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      best = std::max(best, contrast(image.pixelColor(x, y), background));
  return best;
}

}  // namespace

// The pinned items' check box is a square that reads on the dialog, in light and in dark (the
// 3:1 that WCAG asks of a control's outline), checked or not.
TEST_F(ClearHistorySheetTest, ThePinnedCheckBoxReadsOnTheDialogInLightAndDark) {
  ClipboardRootView& root = history();
  const QPalette original = QApplication::palette();
  struct Look {
    const char* name;
    QColor window, text, base;
  };
  const Look looks[] = {
      {"light", QColor(0xf6, 0xf6, 0xf6), QColor(0x1d, 0x1d, 0x1f), QColor(Qt::white)},
      {"dark", QColor(0x2b, 0x2b, 0x2b), QColor(0xf2, 0xf2, 0xf2), QColor(0x1e, 0x1e, 0x1e)},
  };
  for (const Look& look : looks) {
    SCOPED_TRACE(look.name);
    QPalette palette = original;
    palette.setColor(QPalette::Window, look.window);
    palette.setColor(QPalette::WindowText, look.text);
    palette.setColor(QPalette::Base, look.base);
    QApplication::setPalette(palette);
    ClearHistoryDialog* dialog = ask(root);
    ASSERT_TRUE(dialog);
    QCheckBox* box = pinnedBox(dialog);
    for (const bool checked : {false, true}) {
      box->setChecked(checked);
      QStyleOptionButton option;
      option.initFrom(box);
      const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
      const QImage painted = dialog->grab().toImage();
      const QRect inDialog(box->mapTo(dialog, indicator.topLeft()), indicator.size());
      EXPECT_GE(strongestContrast(painted, inDialog, look.window), 3.0) << "checked " << checked;
    }
    dialog->cancelButton()->click();
  }
  QApplication::setPalette(original);
}
