// SPDX-License-Identifier: GPL-3.0-or-later
// The displayed list's search built on its own: stand-ins for the history list, the published
// boards and filter, the loading and the announcements.
#include <QStringList>
#include <memory>

#include "History/HistoryLoading.h"
#include "History/HistorySearch.h"
#include "Support/HistoryStandIns.h"
#include "Support/StoreTestSupport.h"

namespace {

// Loading or not, as the test says; the preparations of the passes are counted.
class LoadingStandIn : public HistoryLoading {
 public:
  bool isLoadingFromStorage() const override { return loading; }
  void prepareItemsForPass(bool foldTexts, bool, bool) override {
    ++passes;
    foldedTexts = foldTexts;
  }
  bool loading = false;
  int passes = 0;
  bool foldedTexts = false;
};

class HistorySearchTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    ASSERT_TRUE(loadStack());
    for (const char* text : {"pear pie", "banana", "pear juice", "cherry"})
      list.items.append(ClipboardItem::initWithText({}, QString::fromUtf8(text)));
    search = std::make_unique<HistorySearch>(list, state, loading, changes);
  }
  void TearDown() override {
    search.reset();
    StoreTest::TearDown();
  }

  QStringList shown() const {
    QStringList texts;
    for (const ClipboardItemPtr& item : search->displayItems())
      texts.append(item->content().value_or(QString()));
    return texts;
  }

  ItemListStandIn list;
  BoardStateStandIn state;
  LoadingStandIn loading;
  ErasedItems changes;
  std::unique_ptr<HistorySearch> search;
};

}  // namespace

// A search shows the matching items in history order, its items prepared first; the displayed
// list is announced only when its sequence of items changes.
TEST_F(HistorySearchTest, ASearchShowsItsMatchesAndAnnouncesOnlyChanges) {
  search->updateDisplayItems(QStringLiteral("PEAR"), false);
  EXPECT_EQ(shown(), (QStringList{QStringLiteral("pear pie"), QStringLiteral("pear juice")}));
  EXPECT_EQ(changes.displayChanges, 1);
  EXPECT_EQ(loading.passes, 1);
  EXPECT_TRUE(loading.foldedTexts);
  EXPECT_EQ(search->lastSearchText(), QStringLiteral("PEAR"));

  search->updateDisplayItems(QStringLiteral("pear"), false);
  EXPECT_EQ(changes.displayChanges, 1);
  search->updateDisplayItems(QString(), false);
  EXPECT_EQ(shown().size(), 4);
  EXPECT_EQ(changes.displayChanges, 2);
  EXPECT_FALSE(loading.foldedTexts);
}

// With an active board the search runs over the board's items, in the board's order.
TEST_F(HistorySearchTest, TheActiveBoardShowsItsItemsInItsOrder) {
  ClipboardBoard board;
  board.name = QStringLiteral("Board");
  board.itemIDs = {list.items.at(2)->id(), list.items.at(1)->id(), QUuid::createUuid()};
  state.boards = {board};
  state.active = board.id;
  search->redisplayLastSearch();
  EXPECT_EQ(shown(), (QStringList{QStringLiteral("pear juice"), QStringLiteral("banana")}));
  search->updateDisplayItems(QStringLiteral("pear"), false);
  EXPECT_EQ(shown(), QStringList{QStringLiteral("pear juice")});
}

// While the history loads, a refresh leaves the displayed list as it is; the last search runs
// again over the list once it has loaded.
TEST_F(HistorySearchTest, ARefreshWaitsForTheLoad) {
  search->updateDisplayItems(QStringLiteral("cherry"), false);
  ASSERT_EQ(shown(), QStringList{QStringLiteral("cherry")});
  list.items.prepend(ClipboardItem::initWithText({}, QStringLiteral("cherry tart")));
  ++list.generation;
  loading.loading = true;
  search->refreshDisplayItems();
  EXPECT_EQ(shown(), QStringList{QStringLiteral("cherry")});
  loading.loading = false;
  search->refreshDisplayItems();
  EXPECT_EQ(shown(), (QStringList{QStringLiteral("cherry tart"), QStringLiteral("cherry")}));
}
