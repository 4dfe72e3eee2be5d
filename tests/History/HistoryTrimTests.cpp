// SPDX-License-Identifier: GPL-3.0-or-later
// The trim and the clear built on their own: a stand-in history list, limits and boards, and the
// real erase over a save queue that is not running, so that every erase is refused and what went
// comes back.
#include <QSet>
#include <QStringList>
#include <atomic>
#include <memory>
#include <optional>

#include "History/HistoryBoards.h"
#include "History/HistoryErase.h"
#include "History/HistoryTrim.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/HistoryStandIns.h"
#include "Support/StoreTestSupport.h"

namespace {

const QDateTime kNow(QDate(2026, 5, 4), QTime(12, 0), Qt::UTC);

class BoardsStandIn : public HistoryBoards {
 public:
  const QList<ClipboardBoard>& clipboardBoards() const override { return boards; }
  void removeItemsFromAllBoards(const QSet<QUuid>& ids) override {
    for (ClipboardBoard& board : boards)
      board.itemIDs.removeIf([&](const QUuid& id) { return ids.contains(id); });
  }
  void restoreClipboardBoards(const QList<ClipboardBoard>& list) override {
    boards = list;
    ++restores;
  }
  QList<ClipboardBoard> boards;
  int restores = 0;
};

class HistoryTrimTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    clockScope.emplace(installShared(&Clock::setShared, static_cast<Clock*>(&clock)));
    saves = std::make_unique<ClosedSaveQueue>(makeStack());
    erase = std::make_unique<HistoryErase>(*saves, changes, services, terminating);
    trim = std::make_unique<HistoryTrim>(list, limits, boards, *saves, *erase, changes,
                                         [this] { ++reloads; });
    // A pinned item and four copies, newest first: now, an hour, two days and ten days ago.
    pinned = item(QStringLiteral("pinned"), 20 * 86400, true);
    list.items = {pinned, item(QStringLiteral("now"), 0), item(QStringLiteral("hour"), 3600),
                  item(QStringLiteral("two days"), 2 * 86400),
                  item(QStringLiteral("ten days"), 10 * 86400)};
    original = list.items;
    ClipboardBoard board;
    board.name = QStringLiteral("Board");
    board.itemIDs = {list.items[3]->id(), list.items[1]->id()};
    boards.boards = {board};
  }
  void TearDown() override {
    trim.reset();
    clockScope.reset();
    StoreTest::TearDown();
  }

  static ClipboardItemPtr item(const QString& text, qint64 secondsAgo, bool isPinned = false) {
    ClipboardItem::Basics basics;
    basics.date = kNow.addSecs(-secondsAgo);
    ClipboardItemPtr made = ClipboardItem::initWithText(basics, text);
    made->setIsPinned(isPinned);
    return made;
  }

  QStringList erasedTexts() const {
    QStringList texts;
    for (const ClipboardItemPtr& entry : original)
      if (changes.erased.contains(entry.get())) texts.append(*entry->content());
    return texts;
  }

  MemoryClock clock{kNow};
  std::optional<ScopedRestore> clockScope;
  ItemListStandIn list;
  LimitsStandIn limits;
  BoardsStandIn boards;
  ErasedItems changes;
  HistoryServices services;
  std::atomic<bool> terminating{false};
  std::unique_ptr<ClosedSaveQueue> saves;
  std::unique_ptr<HistoryErase> erase;
  std::unique_ptr<HistoryTrim> trim;
  int reloads = 0;
  ClipboardItemPtr pinned;
  ClipboardItemList original;
};

}  // namespace

// What each limit takes (pinned items count against the count limit but never go); the store
// refuses the deletion, and every item is back in its place, on its board again.
TEST_F(HistoryTrimTest, TheLimitsPickWhatGoesAndARefusedEraseBringsItBack) {
  struct Case {
    const char* name;
    qint64 count;
    bool byTime;
    QStringList gone;
  };
  const std::vector<Case> cases = {
      {"count", 3, false, {QStringLiteral("two days"), QStringLiteral("ten days")}},
      {"no limit", HistoryLimits::kUnlimited, false, {}},
      {"a week", HistoryLimits::kUnlimited, true, {QStringLiteral("ten days")}},
      {"a week and a count",
       2,
       true,
       {QStringLiteral("hour"), QStringLiteral("two days"), QStringLiteral("ten days")}},
  };
  const QList<ClipboardBoard> boardsBefore = boards.boards;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    changes.erased.clear();
    trim->noteLimitsChanged();
    limits.count = c.count;
    limits.byTime = c.byTime;
    std::optional<HistoryErase::Result> answer;
    trim->trim([&](HistoryErase::Result result) { answer = result; });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, c.gone.isEmpty() ? HistoryErase::Result::stored
                                        : HistoryErase::Result::kept);
    EXPECT_EQ(erasedTexts(), c.gone);
    EXPECT_EQ(list.items, original);
    EXPECT_EQ(boards.boards, boardsBefore);
    EXPECT_EQ(trim->holdsTrimsOff(), !c.gone.isEmpty());
  }
  // The items came back as the store holds them: with the closed queue none was written yet, so
  // each is handed to the saves again.
  EXPECT_TRUE(saves->matchingStore.isEmpty());
  EXPECT_FALSE(saves->saved.isEmpty());
}

// After a refused trim, the trims nobody waits for (a copy's) leave the store alone until the
// limits change.
TEST_F(HistoryTrimTest, ARefusedTrimHoldsTheCopiesTrimsOffUntilTheLimitsChange) {
  limits.count = 3;
  trim->trim([](HistoryErase::Result) {});
  ASSERT_TRUE(trim->holdsTrimsOff());
  changes.erased.clear();
  trim->trim();
  EXPECT_TRUE(changes.erased.isEmpty());
  EXPECT_EQ(list.items, original);
  trim->noteLimitsChanged();
  trim->trim();
  EXPECT_EQ(erasedTexts(), (QStringList{QStringLiteral("two days"), QStringLiteral("ten days")}));
  EXPECT_EQ(list.items, original);
}

// A clear of the unpinned items older than an hour: the rest stays, the saves are asked to
// write the list, and reloads wait until the clear has settled; one asked for meanwhile runs
// then.
TEST_F(HistoryTrimTest, AClearKeepsThePinnedAndTheRecentItemsAndHoldsReloadsOff) {
  std::optional<HistoryErase::Result> answer;
  trim->clear(false, kNow.addSecs(-3600), [&](HistoryErase::Result result) { answer = result; });
  ASSERT_EQ(answer, HistoryErase::Result::kept);
  EXPECT_EQ(erasedTexts(), (QStringList{QStringLiteral("two days"), QStringLiteral("ten days")}));
  EXPECT_EQ(list.items, original);
  EXPECT_EQ(changes.changes, 1);
  EXPECT_EQ(saves->pinnedSaves, 0);
  EXPECT_EQ(saves->unpinnedSaves, 1);

  EXPECT_TRUE(trim->isClearing());
  trim->reloadOnceSettled();
  // Three seconds and a fifth of a second for each item that went.
  clock.advance(3000);
  EXPECT_TRUE(trim->isClearing());
  EXPECT_EQ(reloads, 0);
  clock.advance(1000);
  EXPECT_FALSE(trim->isClearing());
  EXPECT_EQ(reloads, 1);
}
