// SPDX-License-Identifier: GPL-3.0-or-later
// The user's edits of the history built on their own: a history list of the test's own, a closed
// save queue that answers when the test says, the erase over a real store; no history manager.
#include <QSet>

#include "History/HistoryEditing.h"
#include "Support/HistoryPartTestSupport.h"

namespace {

class HistoryEditingTest : public HistoryPartTest {
 protected:
  void SetUp() override {
    HistoryPartTest::SetUp();
    HistoryEditing::Neighbours neighbours;
    neighbours.removeFromBoards = [this](const QSet<QUuid>& ids) { leftBoards.unite(ids); };
    neighbours.redisplay = [this] { ++redisplays; };
    neighbours.trim = [this] { ++trims; };
    editing = std::make_unique<HistoryEditing>(history, *saves, *erase, changes,
                                               std::move(neighbours), context);
  }

  void TearDown() override {
    editing.reset();
    HistoryPartTest::TearDown();
  }

  // The history "one" .. "four", newest first.
  void fillHistory() {
    history.items = {text(QStringLiteral("one")), text(QStringLiteral("two")),
                     text(QStringLiteral("three")), text(QStringLiteral("four"))};
  }

  QSet<QUuid> leftBoards;
  int redisplays = 0;
  int trims = 0;
  std::unique_ptr<HistoryEditing> editing;
};

}  // namespace

// A deletion takes the items out of the list and the boards, erases them and is one undo step;
// the undo puts them back at their places and hands them to the saves again. Each change of
// the undo stack is announced.
TEST_F(HistoryEditingTest, DeletedItemsComeBackAtTheirPlacesWithUndo) {
  fillHistory();
  const ClipboardItemPtr two = history.items.at(1);
  const ClipboardItemPtr four = history.items.at(3);
  // An identifier given twice, and one the history does not hold, are passed over.
  editing->deleteItems({two->id(), four->id(), two->id(), QUuid::createUuid()});
  EXPECT_EQ(historyTexts(), (QStringList{QStringLiteral("one"), QStringLiteral("three")}));
  EXPECT_TRUE(leftBoards.contains(two->id()));
  EXPECT_TRUE(leftBoards.contains(four->id()));
  EXPECT_EQ(changes.erased, (QSet<const ClipboardItem*>{two.get(), four.get()}));
  EXPECT_TRUE(editing->canUndo());
  EXPECT_TRUE(editing->isDeletingItems());
  EXPECT_EQ(changes.undoChanges, 1);
  EXPECT_EQ(saves->unpinnedSaves, 1);

  const QList<QUuid> restored = editing->undoLastDeletion();
  EXPECT_EQ(QSet<QUuid>(restored.cbegin(), restored.cend()),
            (QSet<QUuid>{two->id(), four->id()}));
  EXPECT_EQ(historyTexts(), (QStringList{QStringLiteral("one"), QStringLiteral("two"),
                                         QStringLiteral("three"), QStringLiteral("four")}));
  QSet<QUuid> saved;
  for (const ClipboardItemPtr& item : saves->saved) saved.insert(item->id());
  EXPECT_EQ(saved, (QSet<QUuid>{two->id(), four->id()}));
  EXPECT_FALSE(editing->canUndo());
  EXPECT_EQ(changes.undoChanges, 2);
  EXPECT_TRUE(editing->undoLastDeletion().isEmpty());
}

// An edit keeps the item's identity and shows the new text at once; its answer waits for the
// store. A text that cannot be taken is refused before anything changes.
TEST_F(HistoryEditingTest, AnEditShowsAtOnceAndIsAnsweredByTheStore) {
  fillHistory();
  const ClipboardItemPtr two = history.items.at(1);
  std::optional<std::pair<bool, QString>> answer;
  const auto record = [&](bool stored, const QString& reason) { answer = {stored, reason}; };

  editing->editClipboardItem(two, QStringLiteral("   "), std::nullopt, record);
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->first);
  EXPECT_FALSE(answer->second.isEmpty());
  EXPECT_TRUE(history.reasons.isEmpty());
  EXPECT_TRUE(saves->confirmed.empty());

  answer.reset();
  editing->editClipboardItem(two, QStringLiteral("two, edited"), std::nullopt, record);
  EXPECT_EQ(history.items.at(1)->id(), two->id());
  EXPECT_EQ(history.items.at(1)->content(), QStringLiteral("two, edited"));
  EXPECT_EQ(redisplays, 1);
  EXPECT_FALSE(answer);
  ASSERT_EQ(saves->confirmed.size(), size_t(1));
  EXPECT_EQ(saves->confirmed.front().items.first(), history.items.at(1));
  saves->answerNext({true, QString()});
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->first);
}

// A replaced text is written first and shown only once the store holds it: a refused write, or
// an item changed meanwhile, leaves the old text in the list.
TEST_F(HistoryEditingTest, AReplacedTextIsShownOnlyOnceStored) {
  struct Case {
    const char* name;
    HistorySaveQueue::SaveResult result;
    bool changeMeanwhile;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"stored", {true, QString()}, false, true},
      {"refused", {false, QStringLiteral("disk full")}, false, false},
      {"changed meanwhile", {true, QString()}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fillHistory();
    saves->saved.clear();
    redisplays = 0;
    const ClipboardItemPtr three = history.items.at(2);
    std::optional<bool> stored;
    editing->replaceText(three, QStringLiteral("THREE"),
                         [&](bool ok, const QString&) { stored = ok; });
    EXPECT_EQ(history.items.at(2), three) << "nothing shown before the store answers";
    if (c.changeMeanwhile) {
      ClipboardItem::Basics basics;
      basics.id = three->id();
      basics.isPinned = true;
      history.items[2] = ClipboardItem::initWithText(basics, QStringLiteral("three"));
    }
    ASSERT_EQ(saves->confirmed.size(), size_t(1));
    saves->answerNext(c.result);
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, c.shown);
    EXPECT_EQ(history.items.at(2)->content() == QStringLiteral("THREE"), c.shown);
    EXPECT_EQ(redisplays, c.shown ? 1 : 0);
    // The store follows the list when the item changed meanwhile.
    EXPECT_EQ(saves->saved.size(), c.changeMeanwhile ? 1 : 0);
  }
}

// A split puts its pieces in the item's place, first piece first, has the limits applied and
// writes the pieces with the original's deletion; a merge puts the merged item in front of the
// rest and writes it with its sources' deletion.
TEST_F(HistoryEditingTest, SplitsAndMergesReplaceTheirItemsInOneWrite) {
  fillHistory();
  history.items[1] = text(QStringLiteral("a, b,,c"));
  const ClipboardItemPtr original = history.items.at(1);
  editing->splitItem(original, QStringLiteral(","), true, true, false, false);
  EXPECT_EQ(historyTexts(),
            (QStringList{QStringLiteral("one"), QStringLiteral("a"), QStringLiteral("b"),
                         QStringLiteral("c"), QStringLiteral("three"), QStringLiteral("four")}));
  EXPECT_EQ(trims, 1);
  ASSERT_EQ(saves->splits.size(), size_t(1));
  EXPECT_EQ(saves->splits.front().first, history.items.mid(1, 3));
  EXPECT_EQ(saves->splits.front().second, original);

  const ClipboardItemList sources = {history.items.at(4), history.items.at(5)};
  const ClipboardItemPtr merged = HistoryEditing::makeMergedItem(sources);
  ASSERT_TRUE(merged);
  EXPECT_EQ(merged->content(), QStringLiteral("three\nfour"));
  editing->mergeItems(merged, {sources.at(0)->id(), sources.at(1)->id()});
  EXPECT_EQ(historyTexts(),
            (QStringList{QStringLiteral("three\nfour"), QStringLiteral("one"), QStringLiteral("a"),
                         QStringLiteral("b"), QStringLiteral("c")}));
  ASSERT_EQ(saves->merges.size(), size_t(1));
  EXPECT_EQ(saves->merges.front().first, merged);
  EXPECT_EQ(saves->merges.front().second, sources);
}
