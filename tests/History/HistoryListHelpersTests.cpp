// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "History/HistoryCopy.h"
#include "Items/ContentSignature.h"
#include "Support/ClipboardManagerTestSupport.h"

namespace {

// Builds unsaved text items whose date and pin are chosen by the test, since these two decide the
// history's order; the content serves only as a label to read the order back.
class HistoryHelpersTest : public HistoryTest {
 protected:
  ClipboardItemPtr at(const QString& content, const QDateTime& date, bool pinned = false) {
    ClipboardItem::Basics basics;
    basics.date = date;
    basics.isPinned = pinned;
    return ClipboardItem::initWithText(basics, content);
  }
};

}  // namespace

TEST_F(HistoryHelpersTest, HistoryOrdersAreStableAndPinnedFirstWhenAsked) {
  // The clock is read once and each date is derived from it, so the three ties share exactly the
  // same time.
  const QDateTime now = clock.now();
  const QDateTime same = now.addSecs(-60);
  const ClipboardItemList input = {at("old pinned", now.addSecs(-3600), true),
                                   at("tie 1", same),
                                   at("newest", now),
                                   at("tie 2", same),
                                   at("new pinned", now.addSecs(-30), true),
                                   at("tie 3", same)};

  // "pinnedItemsToTop" never stored: pinned items first, each group newest first.
  ClipboardItemList sorted = input;
  // Pinned items lead although "newest" is younger: 30 s and 3600 s old, then the unpinned ones at
  // 0 s and 60 s. The ties keep their input order, which an unstable sort would not guarantee.
  ClipboardManager::sortByHistoryOrder(sorted);
  EXPECT_EQ(contents(sorted),
            (QStringList{"new pinned", "old pinned", "newest", "tie 1", "tie 2", "tie 3"}));

  // Stored as false: newest first only, ties keep their order.
  defaults->set(QStringLiteral("pinnedItemsToTop"), false);
  // The sort works in place, so the second case starts again from the unsorted input.
  sorted = input;
  // By date alone the pin counts for nothing: "new pinned" at 30 s falls between "newest" at 0 s
  // and the ties at 60 s, and "old pinned" at 3600 s comes last.
  ClipboardManager::sortByHistoryOrder(sorted);
  EXPECT_EQ(contents(sorted),
            (QStringList{"newest", "new pinned", "tie 1", "tie 2", "tie 3", "old pinned"}));
}

// A raw number outside the known periods, just past the last one or negative, gives no period
// instead of a wrong one.
TEST_F(HistoryHelpersTest, HistoryTimePeriodRawValues) {
  const std::vector<std::pair<qint64, std::optional<ClipboardManager::HistoryTimePeriod>>> cases = {
      {0, ClipboardManager::HistoryTimePeriod::hour},
      {2, ClipboardManager::HistoryTimePeriod::week},
      {4, ClipboardManager::HistoryTimePeriod::year},
      {5, std::nullopt},
      {-1, std::nullopt},
  };
  for (const auto& [raw, period] : cases)
    EXPECT_EQ(HistoryModes::historyTimePeriodFromRawValue(raw), period) << raw;
}

// The delta is new minus old, so 10 to 7 is logged as -3; equal counts log nothing, whatever the
// reason given.
TEST_F(HistoryHelpersTest, MutationLogSkipsUnchangedCountsAndSignsTheDelta) {
  captureDebugLog();
  ClipboardManager& history = makeManager();
  history.recordMutation(10, 10, QStringLiteral("reorder"));
  EXPECT_FALSE(debugLogContains(QStringLiteral("reason=reorder")));
  history.recordMutation(10, 7, QStringLiteral("delete"));
  EXPECT_TRUE(debugLogContains(
      QStringLiteral("[SYNC-CONSOLE] ClipboardManager clipboardItems mutated reason=delete "
                     "oldCount=10 newCount=7 delta=-3")));
}

// A trailing newline does not make a new text, but a change of case does.
TEST_F(HistoryHelpersTest, TextSignaturesIgnoreSurroundingWhiteSpaceOnly) {
  EXPECT_EQ(ClipboardManager::textContentSignature(QStringLiteral("abc")),
            ClipboardManager::textContentSignature(QStringLiteral("abc\n")));
  EXPECT_NE(ClipboardManager::textContentSignature(QStringLiteral("abc")),
            ClipboardManager::textContentSignature(QStringLiteral("ABC")));
}

// The copy side and the capture side must make the same signature of one text, or our own
// writes are not recognised.
TEST_F(HistoryHelpersTest, SignaturesAreTheSha256DigestTheCaptureSideMakes) {
  EXPECT_EQ(ClipboardManager::textContentSignature(QStringLiteral(" abc\n")),
            ContentSignature::textContentSignature(QStringLiteral("abc")));
  EXPECT_EQ(ClipboardManager::imageContentSignature(QByteArray("PNG")),
            ContentSignature::imageContentSignature(QByteArray("PNG")));
  // A fixed digest is needed as well: the comparisons above would still hold if both sides changed
  // their algorithm or the "text:" prefix together.
  EXPECT_EQ(
      ClipboardManager::textContentSignature(QStringLiteral("abc")),
      QStringLiteral("text:ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
}
