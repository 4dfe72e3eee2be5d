// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QThreadPool>

#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Items/ClipboardItem.h"
#include "Support/SharedSeams.h"
#include "Ui/Preview/DetailPreparation.h"

namespace {

// Checks how text is made ready for the detail panel. Short text is ready as soon as start()
// returns; long text is counted on the thread pool, and its result comes back through the event
// loop. Each start() gets a new request number, and only the result of the newest run is kept. The
// tests follow this through the prepared id, the counts and the log lines, which carry the request
// number.
ClipboardItemPtr textItem(const QString& text, bool concealed = false) {
  ClipboardItem::Basics basics;
  basics.isConcealed = concealed;
  return ClipboardItem::initWithText(basics, text);
}

// Collects the panel's log lines for one test.
class LogCapture {
 public:
  LogCapture() {
    // The sink is shared by the whole process and holds `this`. Tests create the capture before
    // the preparation, so it is destroyed after it and still receives late lines.
    DetailPanelLog::setSink([this](const QString& line) { lines.append(line); });
  }
  // Removed before `lines` is destroyed, so that a later log line does not reach a dead object.
  ~LogCapture() { DetailPanelLog::setSink({}); }
  QStringList matching(const QString& part) const { return lines.filter(part); }
  QStringList lines;
};

// Runs the event loop until the preparation has no computation running.
void waitForPreparation(const DetailPreparation& preparation) {
  // Gives up after ten seconds without reporting it; the checks after the call then fail.
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 10000) {
    // The order matters: first the worker may finish, then its result is delivered on this thread,
    // and only then is the state asked.
    QThreadPool::globalInstance()->waitForDone(50);
    QCoreApplication::processEvents();
    if (!preparation.isRunning()) return;
  }
}

TEST(DetailCounting, WordsAndLinesFollowTheCountingRules) {
  struct Case {
    const char* name;
    QString text;
    int words;
    int lines;
  };
  // Several code points joined into one visible character; the joiners must not split it into
  // words.
  const QString family = QString::fromUtf8("👨‍👩‍👧");
  // The line count is the number of separators plus one, with CR and LF counted singly. " \t\n
  // \r\n\t" has three separators and so 4 lines, and empty text has 1. For words, CR LF is just a
  // gap between "a" and "b".
  const Case cases[] = {
      {"empty", QString(), 0, 1},
      {"trailing line feed", QStringLiteral("a\n"), 1, 2},
      {"CR LF is one separator but two line pieces", QStringLiteral("a\r\nb"), 2, 3},
      {"spaces tabs and breaks only", QStringLiteral(" \t\n \r\n\t"), 0, 4},
      {"9000 spaces", QString(9000, QLatin1Char(' ')), 0, 1},
      {"no-break space separates", QStringLiteral("a\u00A0b"), 2, 1},
      {"line and paragraph separators", QStringLiteral("a\u2028b\u2029c"), 3, 3},
      {"emoji sequence is one word", family + QStringLiteral(" ") + family, 2, 1},
      {"next line U+0085", QStringLiteral("a\u0085b"), 2, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DetailText::wordCount(c.text), c.words) << c.name;
    EXPECT_EQ(DetailText::lineCount(c.text), c.lines) << c.name;
  }
}

TEST(DetailPreparationTest, ThresholdIsNineThousandCharactersCountedAsGraphemes) {
  LogCapture log;
  DetailPreparation preparation;
  // 8999 user-perceived characters, each four UTF-16 units: prepared at once, no counts.
  QString emoji;
  // This makes 8999 characters but 35996 UTF-16 units, so a threshold measured in QString::size()
  // would wrongly start a background run.
  for (int i = 0; i < 8999; ++i) emoji += QString::fromUtf8("👍🏽");
  const ClipboardItemPtr shortItem = textItem(emoji);
  preparation.start(shortItem, TextDisplayMode::plain);
  EXPECT_FALSE(preparation.isRunning());
  EXPECT_EQ(preparation.preparedItemId(), shortItem->id());
  // Text prepared at once gets no counts here, so an empty count does not mean that work is still
  // going on.
  EXPECT_FALSE(preparation.preparedWordCount());
  ASSERT_EQ(log.matching(QStringLiteral("prep sync req=1 item=")).size(), 1);
  EXPECT_TRUE(log.lines.last().endsWith(QStringLiteral(" chars=8999")));
  // Short text is not pending even when no item has been prepared yet.
  EXPECT_FALSE(DetailText::isPreparationPending(*shortItem, emoji, std::nullopt));

  // 9001 units but 9000 characters: the threshold itself already counts as long, while 8999 above
  // did not.
  const QString longText = QString(8999, QLatin1Char('x')) + QStringLiteral("\r\n");
  const ClipboardItemPtr longItem = textItem(longText);
  ASSERT_EQ(longText.size(), 9001);  // CR LF is one character: 9000
  preparation.start(longItem, TextDisplayMode::markdown);
  EXPECT_TRUE(preparation.isRunning());
  // Starting a long text clears the id of the item before it, so the old preparation cannot pass
  // for the new one.
  EXPECT_FALSE(preparation.preparedItemId());
  EXPECT_TRUE(DetailText::isPreparationPending(*longItem, longText, std::nullopt));
  EXPECT_EQ(log.matching(QStringLiteral("prep async-start req=2 item=")).size(), 1);
  EXPECT_TRUE(log.lines.last().endsWith(QStringLiteral(" chars=9000 mode=markdown")));
  waitForPreparation(preparation);
  EXPECT_EQ(preparation.preparedItemId(), longItem->id());
  EXPECT_EQ(preparation.preparedWordCount(), 1);
  // CR and LF separate one by one: the x's, an empty piece between them and an empty piece at the
  // end make 3.
  EXPECT_EQ(preparation.preparedLineCount(), 3);
  ASSERT_EQ(log.matching(QStringLiteral("prep async-done req=2")).size(), 1);
  EXPECT_TRUE(log.matching(QStringLiteral("prep async-done"))
                  .first()
                  .contains(QStringLiteral(" words=1 lines=3 async=")));
  EXPECT_FALSE(
      DetailText::isPreparationPending(*longItem, longText, preparation.preparedItemId()));
}

TEST(DetailPreparationTest, AResultOfAnOlderRunIsLoggedAsStaleAndNotStored) {
  LogCapture log;
  DetailPreparation preparation;
  const ClipboardItemPtr first = textItem(QString(20000, QLatin1Char('a')));
  // 4 + 9000 characters, just over the threshold, and three words: "b", "c" and the run of d's.
  const ClipboardItemPtr second = textItem(QStringLiteral("b c ") + QString(9000, QLatin1Char('d')));
  preparation.start(first, TextDisplayMode::plain);
  // No events run between the two starts, so the first result can arrive only when run 2 is
  // already current.
  preparation.start(second, TextDisplayMode::plain);
  waitForPreparation(preparation);
  // Both results arrive; only the second run's is admitted.
  QElapsedTimer timer;
  timer.start();
  // The newer run may finish first. The wait above can then end before the older result has come
  // in, so the stale line needs a wait of its own.
  while (log.matching(QStringLiteral("prep async-stale")).isEmpty() && timer.elapsed() < 5000) {
    QThreadPool::globalInstance()->waitForDone(50);
    QCoreApplication::processEvents();
  }
  const QStringList stale = log.matching(QStringLiteral("prep async-stale"));
  ASSERT_EQ(stale.size(), 1);
  EXPECT_TRUE(stale.first().endsWith(QStringLiteral("prep async-stale req=1 (current=2)")));
  EXPECT_EQ(preparation.preparedItemId(), second->id());
  EXPECT_EQ(preparation.preparedWordCount(), 3);
}

TEST(DetailPreparationTest, ItemsWithoutTextAreSkippedAndTheLatencySettingSilencesOnlyLatency) {
  LogCapture log;
  DetailPreparation preparation;
  const ClipboardItemPtr image =
      ClipboardItem::initWithImage({}, QImage(4, 3, QImage::Format_ARGB32));
  preparation.start(image, TextDisplayMode::plain);
  // An item without text counts as prepared immediately, since there is nothing to compute.
  EXPECT_EQ(preparation.preparedItemId(), image->id());
  ASSERT_FALSE(log.lines.isEmpty());
  EXPECT_TRUE(log.lines.last().endsWith(QStringLiteral("prep skip req=1 item=none-or-not-text")));
  EXPECT_TRUE(log.lines.last().startsWith(QStringLiteral("⏱️ [DETAIL LATENCY] t=")));
  // A null item is allowed and leaves no prepared id behind.
  preparation.start(nullptr, TextDisplayMode::plain);
  EXPECT_FALSE(preparation.preparedItemId());

  Settings::debugStudioSelectionLatency.set(false);
  // The same call logged a skip line above; with the setting off it must add none.
  const qsizetype before = log.lines.size();
  preparation.start(image, TextDisplayMode::plain);
  EXPECT_EQ(log.lines.size(), before);
}

TEST(DetailPreparationTest, APendingTextShowsItsFirstFiveThousandCharactersUnlessConcealed) {
  // 10000 characters are over the threshold. The first 5000 are all "a", so a single "b" in the
  // shown text would reveal a wrong cut.
  const QString text = QString(8000, QLatin1Char('a')) + QString(2000, QLatin1Char('b'));
  const ClipboardItemPtr item = textItem(text);
  ASSERT_TRUE(DetailText::isPreparationPending(*item, text, std::nullopt));
  const QString shown = DetailText::shownText(text, true);
  EXPECT_EQ(shown, QString(5000, QLatin1Char('a')) + QStringLiteral("\n..."));
  // Once the text is no longer pending, the cap does not apply.
  EXPECT_EQ(DetailText::shownText(text, false), text);
  // Exactly the cap: shown whole even while pending.
  EXPECT_EQ(DetailText::shownText(QString(5000, QLatin1Char('z')), true).size(), 5000);
  // Concealed text is not pending even at 10000 characters, so its beginning is not shown as a
  // preview.
  const ClipboardItemPtr concealed = textItem(text, true);
  EXPECT_FALSE(DetailText::isPreparationPending(*concealed, text, std::nullopt));
  // Another prepared item does not count.
  EXPECT_TRUE(DetailText::isPreparationPending(*item, text, QUuid::createUuid()));
}

}  // namespace
