// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>
#include <atomic>

#include "Items/ClipboardItemPreviewText.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/TestEnvironment.h"
#include "Text/LinkDetector.h"

namespace {

// Exercises the styled preview text of clipboard items from outside, by asking for it and
// inspecting what arrives and what the item's caches hold afterwards. Each request passes a
// delivery callback that writes into a shared record; the tests read its count straight after the
// call to tell an immediate answer from one a background detection brings later. The fixture swaps
// the process-wide clock and link detector for its own and puts them back only once the detection
// queue is idle. Detectors that count, block or sleep stand in where a test has to observe or hold
// up the background work.
ClipboardItemPtr textItem(const QString& content) {
  return ClipboardItem::initWithText(ClipboardItem::Basics{}, content);
}

// The real detector, counting how often it is asked.
class CountingDetector : public LinkDetector {
 public:
  QList<Match> detectLinks(const QString& text) const override {
    ++calls;
    return LinkDetector::detectLinks(text);
  }
  // Mutable because detectLinks is const, and atomic because detection runs on a background thread
  // while the test reads the count on its own.
  mutable std::atomic<int> calls{0};
};

// Blocks every detection until opened, and records how many run at once.
class BlockingDetector : public LinkDetector {
 public:
  QList<Match> detectLinks(const QString&) const override {
    // The wait below gives this mutex up while it sleeps, so further detections can enter and be
    // counted while earlier ones are still blocked.
    QMutexLocker locker(&mutex);
    ++running;
    ++entered;
    // Taken under the same lock as the increment, so no peak is missed: three detections blocked
    // together leave 3 here, even after running has dropped back to 0.
    maxRunning = std::max(maxRunning, running);
    while (!open) opened.wait(&mutex);
    --running;
    // An empty match list means that text passing through this detector gets no links; tests using
    // it can check only the text, the counts and the timing.
    return {};
  }
  // Opens for good: open stays true, so detections that enter later pass straight through. A test
  // must call it before the fixture's TearDown, which waits for the detection queue to finish.
  void release() {
    QMutexLocker locker(&mutex);
    open = true;
    // Several detections may be waiting on the one condition, so all of them have to be woken.
    opened.wakeAll();
  }
  // Counts detections that have ever started and does not fall when they end, unlike running.
  int enteredCount() const {
    QMutexLocker locker(&mutex);
    return entered;
  }
  int maxRunningCount() const {
    QMutexLocker locker(&mutex);
    return maxRunning;
  }

 private:
  mutable QMutex mutex;
  mutable QWaitCondition opened;
  mutable int running = 0;
  mutable int entered = 0;
  mutable int maxRunning = 0;
  bool open = false;
};

// What one request's callback has seen. A count of 0 means not delivered yet, and a count above 1
// would reveal a repeated delivery.
struct Delivered {
  int count = 0;
  AttributedString text;
  bool onMainThread = true;
};

// The callback shares ownership of the record, so a delivery that comes after the test body has
// left, for instance through a failed assertion, still writes to live memory.
ClipboardItemPreviewText::Delivery recordInto(std::shared_ptr<Delivered> delivered) {
  return [delivered](const AttributedString& text) {
    ++delivered->count;
    delivered->text = text;
    // Accumulates with a logical and: a single delivery on another thread makes it false, and
    // later correct ones cannot hide that.
    delivered->onMainThread = delivered->onMainThread &&
                              QThread::currentThread() == QCoreApplication::instance()->thread();
  };
}

// A run counts as a link when its format carries a target address; colour and underline are not
// consulted, so tests can check those separately.
QList<QTextLayout::FormatRange> linkRuns(const AttributedString& text) {
  QList<QTextLayout::FormatRange> runs;
  for (const auto& run : text.runs)
    if (!run.format.anchorHref().isEmpty()) runs.append(run);
  return runs;
}

class PreviewTextTest : public ::testing::Test {
 protected:
  // Time stands still on the manual clock, so a busy machine never runs out of the styling
  // budget of a detection.
  void SetUp() override {
    Clock::setShared(&clock);
    font.setPointSizeF(13);
    LinkDetector::setShared(detector);
  }
  void TearDown() override {
    // The order matters: first the workers finish, then the deliveries they queued for this thread
    // are run, and only then are the detector and clock they may use taken away.
    ClipboardItemPreviewText::linkDetectionQueue().waitForDone();
    TestEnvironment::processEvents();
    LinkDetector::setShared(nullptr);
    Clock::setShared(nullptr);
  }

  MemoryClock clock;
  std::shared_ptr<CountingDetector> detector = std::make_shared<CountingDetector>();
  QFont font;
  QColor black{Qt::black};
};

TEST_F(PreviewTextTest, EmptyContentIsDeliveredAtOnceAsEmptyText) {
  auto item = textItem(QString());
  // Both settings must take the same short way out: asking for links on an empty text must not
  // lead to a background detection.
  for (bool detectLinks : {false, true}) {
    auto delivered = std::make_shared<Delivered>();
    ClipboardItemPreviewText::cachedAttributedString(item, font, black, detectLinks, false,
                                                     recordInto(delivered));
    EXPECT_EQ(delivered->count, 1);
    EXPECT_TRUE(delivered->text.isEmpty());
    EXPECT_TRUE(delivered->text.runs.isEmpty());
  }
  // Empty text leaves no cache entry behind, whichever way it was requested.
  EXPECT_FALSE(item->caches()._cachedAttributedString.has_value());
}

TEST_F(PreviewTextTest, SingleAddressIsLinkedInTheBackgroundAndThenServedFromTheCache) {
  // The two spaces on each side let the test tell the address from its surroundings: the item
  // still counts as a single address, but the link run must cover the trimmed part only.
  auto item = textItem(QStringLiteral("  https://example.com/a?b=1  "));
  ASSERT_TRUE(item->cachedIsSingleURL());
  auto first = std::make_shared<Delivered>();
  ClipboardItemPreviewText::cachedAttributedString(item, font, black, true, false,
                                                   recordInto(first));
  EXPECT_EQ(first->count, 0) << "detection delivers later, on the main thread";
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return first->count == 1; }));
  EXPECT_TRUE(first->onMainThread);

  const auto links = linkRuns(first->text);
  ASSERT_EQ(links.size(), 1);
  EXPECT_EQ(first->text.text.mid(links[0].start, links[0].length),
            QStringLiteral("https://example.com/a?b=1"));
  EXPECT_EQ(links[0].format.anchorHref(), QStringLiteral("https://example.com/a?b=1"));
  EXPECT_EQ(links[0].format.foreground().color(), ClipboardItemPreviewText::linkColor());
  EXPECT_EQ(links[0].format.underlineStyle(), QTextCharFormat::SingleUnderline);
  EXPECT_EQ(item->caches()._hasLinks, std::optional<bool>(true));
  EXPECT_EQ(item->caches()._linkCount, 1);
  EXPECT_TRUE(item->caches()._linkAnalyzedAt.has_value());
  // The expected key is the id in upper case without braces, the point size with one decimal, and
  // a suffix for the kind of styling, here "-13.0-links". Colour is no part of it, which is why
  // the caches hold the text colour separately.
  const QString linkKey =
      item->id().toString(QUuid::WithoutBraces).toUpper() + QStringLiteral("-13.0-links");
  EXPECT_EQ(item->caches()._cacheKey, std::optional<QString>(linkKey));
  EXPECT_EQ(detector->calls.load(), 1);

  // Same font and colour: the cached text, at once.
  auto second = std::make_shared<Delivered>();
  ClipboardItemPreviewText::cachedAttributedString(item, font, black, true, false,
                                                   recordInto(second));
  EXPECT_EQ(second->count, 1);
  EXPECT_EQ(second->text.text, first->text.text);

  // Another colour: re-coloured at once, links keep their style; no new detection.
  auto recoloured = std::make_shared<Delivered>();
  ClipboardItemPreviewText::cachedAttributedString(item, font, QColor(Qt::red), true, false,
                                                   recordInto(recoloured));
  ASSERT_EQ(recoloured->count, 1);
  // The first run covers the two leading spaces, not the link, so it has to show the requested
  // text colour.
  EXPECT_EQ(recoloured->text.runs.first().format.foreground().color(), QColor(Qt::red));
  const auto recolouredLinks = linkRuns(recoloured->text);
  ASSERT_EQ(recolouredLinks.size(), 1);
  EXPECT_EQ(recolouredLinks[0].format.foreground().color(), ClipboardItemPreviewText::linkColor());
  EXPECT_EQ(recolouredLinks[0].format.underlineStyle(), QTextCharFormat::SingleUnderline);
  EXPECT_EQ(item->caches()._cachedTextColor, std::optional<QColor>(QColor(Qt::red)));
  // Recolouring replaces the cached colour but keeps the entry under its old key.
  EXPECT_EQ(item->caches()._cacheKey, std::optional<QString>(linkKey));

  // Without link styling the link-key text still wins; preferCache takes it as it is.
  auto plainRequest = std::make_shared<Delivered>();
  ClipboardItemPreviewText::cachedAttributedString(item, font, QColor(Qt::red), false, false,
                                                   recordInto(plainRequest));
  ASSERT_EQ(plainRequest->count, 1);
  // The request asked for no links, yet the one link run is still there, since the text cached
  // with links is reused.
  EXPECT_EQ(linkRuns(plainRequest->text).size(), 1);
  auto preferred = std::make_shared<Delivered>();
  ClipboardItemPreviewText::cachedAttributedString(item, font, QColor(Qt::green), true, true,
                                                   recordInto(preferred));
  ASSERT_EQ(preferred->count, 1);
  // Green was asked for, but red from the previous request comes back and stays the cached colour:
  // preferring the cache skips recolouring.
  EXPECT_EQ(preferred->text.runs.first().format.foreground().color(), QColor(Qt::red));
  EXPECT_EQ(item->caches()._cachedTextColor, std::optional<QColor>(QColor(Qt::red)));

  // Another point size is another key: a new detection.
  QFont larger = font;
  larger.setPointSizeF(15.5);
  auto resized = std::make_shared<Delivered>();
  ClipboardItemPreviewText::cachedAttributedString(item, larger, black, true, false,
                                                   recordInto(resized));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return resized->count == 1; }));
  // The count goes from 1 to 2 although the caches already say that the item has links; knowing
  // that does not give the styled text for the new size.
  EXPECT_EQ(detector->calls.load(), 2);
  EXPECT_TRUE(item->caches()._cacheKey->endsWith(QStringLiteral("-15.5-links")));
}

TEST_F(PreviewTextTest, TextsThatAreNotOneAddressAreCachedPlainWithoutDetection) {
  // The first text does contain an address but has words around it, and the second is an address
  // of another scheme; neither qualifies as a single address to link.
  for (const QString& content :
       {QStringLiteral("see https://example.com for more"), QStringLiteral("ftp://example.com"),
        QStringLiteral("plain words")}) {
    auto item = textItem(content);
    auto delivered = std::make_shared<Delivered>();
    ClipboardItemPreviewText::cachedAttributedString(item, font, black, true, false,
                                                     recordInto(delivered));
    ASSERT_EQ(delivered->count, 1) << content.toStdString();
    EXPECT_EQ(delivered->text.text, content);
    EXPECT_TRUE(linkRuns(delivered->text).isEmpty());
    EXPECT_TRUE(item->caches()._cacheKey->endsWith(QStringLiteral("-13.0-plain")));
    // No detection ran, so whether the text has links stays unknown rather than being recorded as
    // false.
    EXPECT_FALSE(item->caches()._hasLinks.has_value());
  }
  EXPECT_EQ(detector->calls.load(), 0);
}

TEST_F(PreviewTextTest, KnownLinklessAddressIsStyledPlainUnderTheLinkKey) {
  auto item = textItem(QStringLiteral("https://example.com"));
  // Set by hand to stand for the result of an earlier detection. An unset value would send this
  // address to the background instead.
  item->caches()._hasLinks = false;
  auto delivered = std::make_shared<Delivered>();
  ClipboardItemPreviewText::cachedAttributedString(item, font, black, true, false,
                                                   recordInto(delivered));
  ASSERT_EQ(delivered->count, 1);
  EXPECT_TRUE(linkRuns(delivered->text).isEmpty());
  // The text is plain, but it is filed under the key for requests with links, because that is the
  // kind of request it answers.
  EXPECT_TRUE(item->caches()._cacheKey->endsWith(QStringLiteral("-links")));
  EXPECT_EQ(detector->calls.load(), 0);
}

TEST_F(PreviewTextTest, LongPlainTextIsCutAfter8000CodeUnits) {
  auto item = textItem(QString(9000, QLatin1Char('a')));
  auto delivered = std::make_shared<Delivered>();
  ClipboardItemPreviewText::cachedAttributedString(item, font, black, false, false,
                                                   recordInto(delivered));
  ASSERT_EQ(delivered->count, 1);
  EXPECT_EQ(delivered->text.text, QString(8000, QLatin1Char('a')) + QChar(0x2026));
  ASSERT_EQ(delivered->text.runs.size(), 1);
  // One run spans the 8000 letters and the ellipsis, so the added character is styled like the
  // rest.
  EXPECT_EQ(delivered->text.runs[0].length, 8001);

  // A surrogate pair at the cut is left out whole instead of being split.
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
  // The emoji takes up code units 8000 and 8001, counting from one. A cut after 8000 would keep
  // only its first half, so the result stops at 7999 letters plus the ellipsis.
  const QString wide = QString(7999, QLatin1Char('b')) + emoji + QString(100, QLatin1Char('b'));
  const AttributedString cut = ClipboardItemPreviewText::plainAttributedString(wide, font, black);
  EXPECT_EQ(cut.text, QString(7999, QLatin1Char('b')) + QChar(0x2026));
}

TEST_F(PreviewTextTest, CacheKeysCarryUpperCaseIdAndPointSizeWithFraction) {
  // The id is written in lower case and with braces, so the expected keys show both being changed.
  // A whole size keeps its fraction, 13 giving "13.0".
  const QUuid id = QUuid::fromString(QStringLiteral("{0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}"));
  QFont f;
  f.setPointSizeF(13);
  EXPECT_EQ(ClipboardItemPreviewText::baseCacheKey(id, f),
            QStringLiteral("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9-13.0"));
  f.setPointSizeF(12.5);
  EXPECT_EQ(ClipboardItemPreviewText::baseCacheKey(id, f),
            QStringLiteral("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9-12.5"));
}

TEST_F(PreviewTextTest, RestylingKeepsCharactersAndLinks) {
  const AttributedString linked = ClipboardItemPreviewText::linkifiedAttributedString(
      QStringLiteral("go to www.example.org now"), font, black);
  ASSERT_EQ(ClipboardItemPreviewText::linkRunCount(linked), 1);
  QFont bold = font;
  bold.setBold(true);
  const AttributedString restyled =
      ClipboardItemPreviewText::restyledAttributedString(linked, bold, QColor(Qt::blue));
  EXPECT_EQ(restyled.text, linked.text);
  const auto links = linkRuns(restyled);
  ASSERT_EQ(links.size(), 1);
  EXPECT_EQ(restyled.text.mid(links[0].start, links[0].length), QStringLiteral("www.example.org"));
  EXPECT_EQ(links[0].format.anchorHref(), QStringLiteral("http://www.example.org"));
  for (const auto& run : restyled.runs) EXPECT_TRUE(run.format.font().bold());
}

TEST_F(PreviewTextTest, SlowDetectionStopsMarkingLinks) {
  // A detector that takes longer than the styling budget: its matches are not marked.
  class SlowDetector : public LinkDetector {
   public:
    QList<Match> detectLinks(const QString& text) const override {
      // dwell: longer than the styling budget the preview measures
      QThread::msleep(ClipboardItemPreviewText::kLinkStylingBudgetMs + 20);
      return LinkDetector::detectLinks(text);
    }
  };
  // Time has to pass for the budget to run out, so this test drops the fixture's standing clock
  // before it makes its request.
  Clock::setShared(nullptr);
  LinkDetector::setShared(std::make_shared<SlowDetector>());
  auto item = textItem(QStringLiteral("https://example.com"));
  auto delivered = std::make_shared<Delivered>();
  ClipboardItemPreviewText::cachedAttributedString(item, font, black, true, false,
                                                   recordInto(delivered));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return delivered->count == 1; }));
  EXPECT_TRUE(linkRuns(delivered->text).isEmpty());
  // Running out of time is recorded as having no links, not as unknown, and that is what settles
  // the later request below.
  EXPECT_EQ(item->caches()._hasLinks, std::optional<bool>(false));
  EXPECT_EQ(item->caches()._linkCount, 0);

  // The item is now known to have no links: later requests style it plainly at once.
  auto again = std::make_shared<Delivered>();
  ClipboardItemPreviewText::cachedAttributedString(item, font, QColor(Qt::red), true, false,
                                                   recordInto(again));
  // Checked without waiting: a second slow detection could not have delivered yet.
  EXPECT_EQ(again->count, 1);
}

TEST_F(PreviewTextTest, AtMostThreeDetectionsRunAtOnce) {
  auto blocking = std::make_shared<BlockingDetector>();
  LinkDetector::setShared(blocking);
  std::vector<ClipboardItemPtr> items;
  std::vector<std::shared_ptr<Delivered>> deliveries;
  // Seven requests against a limit of three leave four waiting, enough to fill the freed places
  // again after the release.
  for (int i = 0; i < 7; ++i) {
    items.push_back(textItem(QStringLiteral("https://example.com/%1").arg(i)));
    deliveries.push_back(std::make_shared<Delivered>());
    ClipboardItemPreviewText::cachedAttributedString(items.back(), font, black, true, false,
                                                     recordInto(deliveries.back()));
  }
  // Waits for the limit to be reached first; otherwise the check after the pause could pass merely
  // because the workers were slow to start.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return blocking->enteredCount() == 3; }));
  // stays-unchanged: no fourth detection starts meanwhile
  QThread::msleep(150);
  EXPECT_EQ(blocking->enteredCount(), 3) << "a fourth detection started while three ran";
  blocking->release();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] {
    for (const auto& d : deliveries)
      if (d->count != 1) return false;
    return true;
  }));
  EXPECT_EQ(blocking->enteredCount(), 7);
  // The peak covers the whole test, including the moment when the last four detections move up
  // after the release.
  EXPECT_EQ(blocking->maxRunningCount(), 3);
  // All three places are free again, so no detection kept its place after delivering.
  EXPECT_EQ(ClipboardItemPreviewText::linkDetectionGate().available(), 3);
}

TEST_F(PreviewTextTest, ItemReleasedWhileWaitingAtTheGateGetsTheUnstyledFallback) {
  auto blocking = std::make_shared<BlockingDetector>();
  LinkDetector::setShared(blocking);
  // Keeps these three items alive, so that their detections really run and occupy all the places
  // at the gate.
  std::vector<ClipboardItemPtr> holders;
  for (int i = 0; i < 3; ++i) {
    holders.push_back(textItem(QStringLiteral("https://example.com/%1").arg(i)));
    ClipboardItemPreviewText::cachedAttributedString(holders.back(), font, black, true, false, {});
  }
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return blocking->enteredCount() == 3; }));

  auto item = textItem(QStringLiteral("https://example.com/released"));
  std::weak_ptr<ClipboardItem> weak = item;
  auto delivered = std::make_shared<Delivered>();
  ClipboardItemPreviewText::cachedAttributedString(item, font, black, true, false,
                                                   recordInto(delivered));
  // Drops the only strong reference the test holds; if the weak pointer has then expired, the
  // waiting request holds none either.
  item.reset();
  EXPECT_TRUE(weak.expired()) << "a waiting detection must not keep the item alive";
  blocking->release();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return delivered->count == 1; }));
  // The item is gone by now, so the text must come from what the request took with it. The empty
  // run list tells this fallback from plainly styled text, which has a run.
  EXPECT_EQ(delivered->text.text, QStringLiteral("https://example.com/released"));
  EXPECT_TRUE(delivered->text.runs.isEmpty());
  EXPECT_EQ(blocking->enteredCount(), 3) << "no detection for a released item";
}

TEST_F(PreviewTextTest, ItemReleasedDuringDetectionIsNotTouchedButStillDelivered) {
  auto blocking = std::make_shared<BlockingDetector>();
  LinkDetector::setShared(blocking);
  auto item = textItem(QStringLiteral("https://example.com"));
  auto delivered = std::make_shared<Delivered>();
  ClipboardItemPreviewText::cachedAttributedString(item, font, black, true, false,
                                                   recordInto(delivered));
  // Releasing the item before this point could take the other path, where it is gone before its
  // detection begins.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return blocking->enteredCount() == 1; }));
  item.reset();
  blocking->release();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return delivered->count == 1; }));
  EXPECT_EQ(delivered->text.text, QStringLiteral("https://example.com"));
}

}  // namespace
