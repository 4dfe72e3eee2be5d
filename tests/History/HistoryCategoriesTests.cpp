// SPDX-License-Identifier: GPL-3.0-or-later
// The boards, tags and source lists built on their own: stand-ins for the history list, its
// published board state and displayed list, and a save queue that is not running.
#include <QSet>
#include <QStringList>
#include <memory>

#include "Categories/Category.h"
#include "History/HistoryCategories.h"
#include "Search/SearchToken.h"
#include "Support/Fakes/MemoryAppDirectory.h"
#include "Support/HistoryStandIns.h"
#include "Support/StoreTestSupport.h"

namespace {

class HistoryCategoriesTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    saves = std::make_unique<ClosedSaveQueue>(makeStack());
    categories = make(state);
    list.items = {item(QStringLiteral("first"), QStringLiteral("org.example.Zeta")),
                  item(QStringLiteral("second"), QStringLiteral("org.example.alpha")),
                  item(QStringLiteral("third"), QStringLiteral("org.example.Zeta"))};
  }

  std::unique_ptr<HistoryCategories> make(BoardStateStandIn& boardState) {
    return std::make_unique<HistoryCategories>(list, boardState, display, *saves, changes);
  }

  static ClipboardItemPtr item(const QString& text, const QString& source) {
    ClipboardItem::Basics basics;
    basics.sourceAppBundleIdentifier = source;
    return ClipboardItem::initWithText(basics, text);
  }

  QList<QUuid> ids(std::initializer_list<int> indexes) const {
    QList<QUuid> result;
    for (int index : indexes) result.append(list.items.at(index)->id());
    return result;
  }

  ItemListStandIn list;
  BoardStateStandIn state;
  DisplayStandIn display{list};
  ErasedItems changes;
  std::unique_ptr<ClosedSaveQueue> saves;
  std::unique_ptr<HistoryCategories> categories;
};

}  // namespace

// Boards get names of their own, hold only history items each once, filter the list in their
// own order, are stored with the active board and read back, and lose items taken from the
// history; deleting the active board shows the whole history again.
TEST_F(HistoryCategoriesTest, BoardsKeepTheirItemsAndAreReadBack) {
  EXPECT_FALSE(categories->createClipboardBoard(QStringLiteral("   ")).has_value());
  const std::optional<ClipboardBoard> work =
      categories->createClipboardBoard(QStringLiteral("Work"));
  ASSERT_TRUE(work.has_value());
  const std::optional<ClipboardBoard> again =
      categories->createClipboardBoard(QStringLiteral(" work "));
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->name, QStringLiteral("work 2"));
  EXPECT_EQ(state.active, again->id);
  categories->setActiveClipboardBoard(work->id);
  EXPECT_EQ(state.active, work->id);
  // A board that does not exist is no active board.
  categories->setActiveClipboardBoard(QUuid::createUuid());
  EXPECT_EQ(state.active, std::nullopt);
  categories->setActiveClipboardBoard(work->id);

  const int refreshesBefore = display.refreshes;
  categories->addItemsToClipboardBoard({ids({2}).first(), QUuid::createUuid(), ids({0}).first()},
                                       work->id);
  categories->addItemsToClipboardBoard(ids({0}), work->id);
  EXPECT_EQ(state.boards.first().itemIDs, ids({0, 2}));
  EXPECT_EQ(display.refreshes, refreshesBefore + 1);
  categories->addItemToActiveBoard(list.items.at(2)->id());
  EXPECT_EQ(state.boards.first().itemIDs, ids({2, 0}));
  const ClipboardItemList shown = categories->itemsInActiveBoard(list.items);
  EXPECT_EQ(shown, (ClipboardItemList{list.items.at(2), list.items.at(0)}));
  EXPECT_EQ(categories->clipboardBoardItemCount(state.boards.first()), 2);

  BoardStateStandIn reread;
  make(reread)->loadClipboardBoards();
  EXPECT_EQ(reread.boards, state.boards);
  EXPECT_EQ(reread.active, work->id);

  categories->removeItemsFromAllBoards({list.items.at(2)->id()});
  EXPECT_EQ(state.boards.first().itemIDs, ids({0}));
  categories->deleteClipboardBoard(work->id);
  EXPECT_EQ(state.active, std::nullopt);
  EXPECT_EQ(categories->itemsInActiveBoard(list.items), list.items);
  BoardStateStandIn afterDelete;
  make(afterDelete)->loadClipboardBoards();
  ASSERT_EQ(afterDelete.boards.size(), 1);
  EXPECT_EQ(afterDelete.boards.first().name, QStringLiteral("work 2"));
  EXPECT_EQ(afterDelete.active, std::nullopt);
}

// A tag or a category given to an item announces the change (a tag only when it is a new one)
// and, the row not being written in turn with the saves here, saves the item's group; the
// displayed list is searched again. An item the history does not hold is left alone.
TEST_F(HistoryCategoriesTest, TagsAndCategoriesSaveTheItemsGroup) {
  const ClipboardItemPtr item = list.items.at(1);
  categories->updateCustomTag(QStringLiteral("urgent"), item);
  EXPECT_EQ(item->customTag(), QStringLiteral("urgent"));
  EXPECT_EQ(changes.changes, 1);
  EXPECT_EQ(saves->rowWrites, 1);
  EXPECT_EQ(saves->unpinnedSaves, 1);
  EXPECT_EQ(display.redisplays, 1);
  categories->updateCustomTag(QStringLiteral("urgent"), item);
  EXPECT_EQ(changes.changes, 1);
  EXPECT_EQ(saves->rowWrites, 1);
  EXPECT_EQ(display.redisplays, 1);

  item->setIsPinned(true);
  const QUuid category = QUuid::createUuid();
  categories->assignCategory(category, item);
  EXPECT_EQ(item->categoryId(), category);
  EXPECT_EQ(saves->pinnedSaves, 1);
  EXPECT_EQ(display.redisplays, 2);

  const ClipboardItemPtr stranger = HistoryCategoriesTest::item(QStringLiteral("elsewhere"), {});
  categories->assignCategory(category, stranger);
  categories->updateCustomTag(QStringLiteral("x"), stranger);
  EXPECT_EQ(stranger->categoryId(), std::nullopt);
  EXPECT_EQ(stranger->customTag(), std::nullopt);
  EXPECT_EQ(display.redisplays, 2);

  categories->setCategoryFilter(category);
  EXPECT_EQ(state.filter, category);
  categories->clearCategoryFilter();
  EXPECT_EQ(state.filter, std::nullopt);
  EXPECT_EQ(display.redisplays, 4);
}

// The source applications come once each, in the order of their first item, and are worked out
// again after the list changed; names a walk over an older list found are not taken. Without an
// entry of the application directory an application is named by its identifier's last part.
TEST_F(HistoryCategoriesTest, SourceNamesFollowTheList) {
  MemoryAppDirectory applications;
  const ScopedRestore directoryScope = installShared(
      &AppDirectory::setShared, static_cast<const AppDirectory*>(&applications));
  EXPECT_EQ(categories->sourceAppIds(),
            (QStringList{QStringLiteral("org.example.Zeta"), QStringLiteral("org.example.alpha")}));
  QStringList names;
  for (const AppInfo& app : categories->availableSourceApps()) names.append(app.name);
  EXPECT_EQ(names, (QStringList{QStringLiteral("Alpha"), QStringLiteral("Zeta")}));

  const quint64 old = list.generation;
  list.setClipboardItems({item(QStringLiteral("new"), QStringLiteral("org.example.Beta"))},
                         QStringLiteral("test"));
  categories->adoptSourceNames(old, {QStringLiteral("stale")}, {});
  EXPECT_EQ(categories->sourceAppIds(), QStringList{QStringLiteral("org.example.Beta")});
}
