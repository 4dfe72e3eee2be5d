// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Categories/Category.h"
#include "Categories/CategoryManager.h"
#include "History/HistoryCategories.h"
#include "History/HistorySearch.h"
#include "Search/SearchToken.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/Fakes/MemoryAppDirectory.h"
#include "Support/SharedSeams.h"
#include "History/HistorySavePipeline.h"

namespace {

// Fixture for tests that need a display list next to the history list. Lists are compared through
// their texts, so two different item objects with the same text look equal here; a test that cares
// about the object has to compare pointers itself.
class CategoriesBoardsSearchTest : public HistoryTest {
 protected:
  // Sets the history, then runs an empty search so that the display list is computed before the
  // test begins. The call does not ask for a save: a test that reads rows or restarts the manager
  // saves and settles first.
  ClipboardManager& start(const ClipboardItemList& items) {
    ClipboardManager& m = makeManager();
    m.setClipboardItems(items);
    m.search().updateDisplayItems(QString(), false);
    return m;
  }

  static ClipboardItemPtr item(const QString& content, bool pinned = false) {
    return text(content, 0, pinned);
  }

  static QStringList shown(const ClipboardManager& m) { return contents(m.displayItems()); }
};

}  // namespace

// Each stage is given an item that only this stage can drop, so a skipped stage shows up as an
// extra text. "alpha { return x; }" is pinned, on the board and contains "alpha", so the category
// filter alone keeps it out; "delta words" is on the board and in the category, so the pinned
// token alone removes it.
TEST_F(CategoriesBoardsSearchTest, FilterChainRunsCategoryBoardTokensSwitchTextInOrder) {
  ClipboardItemPtr a = item(QStringLiteral("alpha words"), true);
  ClipboardItemPtr b = item(QStringLiteral("beta words"), true);
  ClipboardItemPtr c = item(QStringLiteral("gamma words"), true);
  ClipboardItemPtr d = item(QStringLiteral("delta words"));
  ClipboardItemPtr code = item(QStringLiteral("alpha { return x; }"), true);
  ClipboardManager& m = start({a, b, c, d, code});
  EXPECT_EQ(shown(m), contents({a, b, c, d, code}));

  // A new board becomes the active one at once, and as it holds no items yet, the display list
  // goes empty.
  std::optional<ClipboardBoard> board = m.categories().createClipboardBoard(QStringLiteral("Board"));
  ASSERT_TRUE(board);
  EXPECT_TRUE(m.displayItems().isEmpty());
  // The ids are handed over as c, a, d, code, b but land in history order: a, b, c, d, code.
  // Moving c to the front then gives c, a, b, d, code, and the display list follows this board
  // order rather than the history order.
  m.categories().addItemsToClipboardBoard({c->id(), a->id(), d->id(), code->id(), b->id()}, board->id);
  m.categories().addItemToActiveBoard(c->id());  // c to the front
  EXPECT_EQ(shown(m), contents({c, a, b, d, code}));

  m.categories().setCategoryFilter(Category::smartCategoryUuid(SmartCategoryID::text));
  EXPECT_EQ(shown(m), contents({c, a, b, d}));
  // The text is matched without regard to case: "A" is found in gamma, alpha and beta. The
  // unpinned delta also contains an "a" and is missing because of the token.
  m.search().updateDisplayItemsWithTokens({SearchToken::pinned()}, QStringLiteral("A"), false);
  EXPECT_EQ(shown(m), contents({c, a, b}));
  m.search().updateDisplayItemsWithTokens({SearchToken::pinned()}, QStringLiteral("ALPHA"), false);
  EXPECT_EQ(shown(m), contents({a}));
  EXPECT_TRUE(m.search().lastUsedTokenSearch());
  // A refresh repeats the last search with its tokens and text. Had it kept only the text or only
  // the tokens, the result would still have to be a alone, which the token flag checked above
  // helps to tell apart.
  m.search().refreshDisplayItems();
  EXPECT_EQ(shown(m), contents({a}));
  // A search without tokens drops the pinned token, so the unpinned d returns. Board order and
  // category filter are separate state and stay in force, which is why code is still absent.
  m.search().updateDisplayItems(QStringLiteral("words"), false);
  EXPECT_FALSE(m.search().lastUsedTokenSearch());
  EXPECT_TRUE(m.search().lastSearchTokens().isEmpty());
  EXPECT_EQ(shown(m), contents({c, a, b, d}));
}

// The chips of the search field stay applied whatever changes under them: a new copy, an item's
// category or tag, the category filter. (Only a search without tokens lets them go.)
TEST_F(CategoriesBoardsSearchTest, ATokenSearchOnScreenStaysAppliedWhenTheHistoryChanges) {
  // The category manager is shared, not owned by the history; the default categories have to be
  // created before a first user category can be taken from it.
  CategoryManager& categories = CategoryManager::shared();
  categories.createDefaultCategories();
  const Category work = categories.userCategories().first();
  ClipboardItemPtr pinnedWords = item(QStringLiteral("pinned words"), true);
  ClipboardItemPtr looseWords = item(QStringLiteral("loose words"));
  // Both items contain "words", so the pinned token is the only thing that hides the loose one. If
  // a change below let the token go, the loose item would appear at once.
  ClipboardManager& m = start({pinnedWords, looseWords});
  m.search().updateDisplayItemsWithTokens({SearchToken::pinned()}, QStringLiteral("words"), false);
  ASSERT_EQ(shown(m), contents({pinnedWords}));
  struct Change {
    const char* name;
    std::function<void()> make;
  };
  // The changes run one after another on the same manager and nothing is undone between them, so
  // the order matters: the filter is set in the fourth step and cleared in the fifth. The new copy
  // also contains "words" but is not pinned, so it too must stay hidden.
  const Change changes[] = {
      {"a new copy", [&] {
         m.editClipboardItems(
             [&](ClipboardItemList& items) { items.insert(0, item(QStringLiteral("new words"))); });
       }},
      {"an item's category", [&] { m.categories().assignCategory(work.id, looseWords); }},
      {"an item's tag", [&] { m.categories().updateCustomTag(QStringLiteral("tag"), looseWords); }},
      {"the category filter", [&] { m.categories().setCategoryFilter(Category::allCategoriesId()); }},
      {"the category filter cleared", [&] { m.categories().clearCategoryFilter(); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    change.make();
    EXPECT_EQ(shown(m), contents({pinnedWords}));
    EXPECT_TRUE(m.search().lastUsedTokenSearch());
  }
}

TEST_F(CategoriesBoardsSearchTest, PublishesOnlyWhenTheShownSequenceChanges) {
  ClipboardItemPtr a = item(QStringLiteral("one"));
  ClipboardItemPtr b = item(QStringLiteral("two"));
  ClipboardManager& m = start({a, b});
  // Connected after start(), so the signals of the first fill are not counted.
  SignalCounter published(&m, &ClipboardManager::displayItemsChanged);
  m.search().updateDisplayItems(QString(), false);
  m.search().refreshDisplayItems();
  EXPECT_EQ(published.count, 0);
  // Same id, date and text as a, but another object. Views hold item objects, so a comparison by
  // id or text would leave them showing the old one; the swap must count as a change of the
  // sequence.
  ClipboardItemPtr replacement = ClipboardItem::initWithText(
      ClipboardItem::Basics{a->id(), a->date(), false, std::nullopt, false}, QStringLiteral("one"));
  m.setClipboardItemsKeepingDisplay({replacement, b});
  m.search().updateDisplayItems(QString(), false);
  // One signal for the assignment and the search together, since the counter was still zero before
  // both.
  EXPECT_EQ(published.count, 1);
  EXPECT_EQ(m.displayItems().first().get(), replacement.get());
}

// Each query is matched as one run of characters, ignoring case, against more than the content:
// recognised text and the custom tag count as well.
TEST_F(CategoriesBoardsSearchTest, FreeTextMatching) {
  ClipboardItemPtr hello = item(QStringLiteral("say hello world"));
  ClipboardItemPtr cafe = item(QStringLiteral("caf\u00e9"));
  ClipboardItemPtr decomposed = item(QStringLiteral("Cafe\u0301 noir"));
  ClipboardItemPtr fooBar = item(QStringLiteral("a foo bar b"));
  ClipboardItemPtr barFoo = item(QStringLiteral("bar foo"));
  ClipboardItemPtr bundle = item(QStringLiteral("nothing"));
  ClipboardItemPtr ocr = ClipboardItem::initWithImage(ClipboardItem::Basics{},
                                                      QImage(4, 4, QImage::Format_RGB32));
  // The recognised text is put in place directly, so the test depends on no text recognition.
  ocr->setExtractedTextCache(QStringLiteral("Invoice 2024"));
  ClipboardItemPtr tagged = item(QStringLiteral("plain"));
  tagged->setCustomTag(QStringLiteral("Receipts"));
  ClipboardManager& m = start({hello, cafe, decomposed, fooBar, barFoo, bundle, ocr, tagged});
  struct Case {
    QString query;
    ClipboardItemList expected;
  };
  const Case cases[] = {
      {QStringLiteral("Hello"), {hello}},
      {QStringLiteral("cafe"), {}},
      {QStringLiteral("CAF\u00c9"), {cafe, decomposed}},
      {QStringLiteral("e\u0301 n"), {decomposed}},
      {QStringLiteral("foo bar"), {fooBar}},
      {QStringLiteral("invoice"), {ocr}},
      {QStringLiteral("receipt"), {tagged}},
      {QStringLiteral("TextEditor"), {hello, cafe, decomposed, fooBar, barFoo, bundle, tagged}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query.toStdString());
    m.search().updateDisplayItems(c.query, false);
    EXPECT_EQ(shown(m), contents(c.expected));
  }
  // A match never ends inside a character: "z" is not found in "z" + combining accent.
  ClipboardItemPtr accent = item(QStringLiteral("z\u0301"));
  m.setClipboardItems({accent});
  m.search().updateDisplayItems(QStringLiteral("z"), false);
  EXPECT_TRUE(m.displayItems().isEmpty());
}

// The text is a prefix of the secret, so a hit would tell a user what a hidden item contains. Only
// the text match is closed to it; the item itself stays in the history.
TEST_F(CategoriesBoardsSearchTest, ConcealedItemIsNotMatchedByFreeTextWhileConcealed) {
  ClipboardItemPtr secret = item(QStringLiteral("hunter2-password"));
  secret->setIsConcealed(true);
  ClipboardManager& m = start({secret});
  m.search().updateDisplayItems(QStringLiteral("hunter"), false);
  EXPECT_TRUE(m.displayItems().isEmpty());
  m.search().updateDisplayItemsWithTokens({SearchToken::password()}, QString(), false);
  EXPECT_EQ(m.displayItems().size(), 1);  // still reachable through the password token
  // Only the flag on the item changes, not the list. The next search has to read the flag again
  // instead of relying on an earlier result.
  secret->setIsConcealed(false);
  m.search().updateDisplayItems(QStringLiteral("hunter"), false);
  EXPECT_EQ(m.displayItems().size(), 1);
}

// The same category id can reach the display list as a filter or as a search token. Both ways must
// give the same items in the same order.
TEST_F(CategoriesBoardsSearchTest, SystemAndPinnedCategoryTokensMatchAsTheCategoryFilter) {
  ClipboardItemPtr plain = item(QStringLiteral("words"));
  ClipboardItemPtr pinned = item(QStringLiteral("kept"), true);
  // The id belongs to no category made here. This is the only pinned item, so the pinned category
  // has to find it by its pin although another category is assigned.
  pinned->setCategoryId(QUuid::createUuid());
  ClipboardItemPtr object = ClipboardItem::initWithRepresentations(
      ClipboardItem::Basics{}, PasteboardRepresentations{{QStringLiteral("com.example.private"),
                                                          QByteArray("x")}});
  ClipboardItemPtr password = item(QStringLiteral("pw"));
  // Nothing marks this item as concealed; the assigned id is what puts it among the passwords.
  password->setCategoryId(Category::smartCategoryUuid(SmartCategoryID::passwords));
  ClipboardManager& m = start({plain, pinned, object, password});
  const QUuid ids[] = {Category::allCategoriesId(), Category::uncategorizedId(),
                       Category::smartCategoryUuid(SmartCategoryID::pinned),
                       Category::smartCategoryUuid(SmartCategoryID::passwords)};
  for (const QUuid& id : ids) {
    SCOPED_TRACE(id.toString().toStdString());
    m.search().updateDisplayItems(QString(), false);  // the last round's token off
    m.categories().setCategoryFilter(id);
    // A copy, because the display list changes with the next two calls.
    const ClipboardItemList byFilter = m.displayItems();
    // The filter has to go before the token search. Left on, it would produce the expected list
    // even if the token did nothing.
    m.categories().setCategoryFilter(std::nullopt);
    SearchToken token = SearchToken::ofType(SearchTokenType::category);
    token.categoryId = id;
    m.search().updateDisplayItemsWithTokens({token}, QString(), false);
    EXPECT_EQ(m.displayItems(), byFilter);
    // Two empty lists would compare equal, so each id must also find something.
    EXPECT_FALSE(byFilter.isEmpty());
  }
}

// Names are trimmed and compared without regard to case, and a clash is settled by adding a
// number. "  work  " becomes "work", which clashes with "Work"; "work 2" clashes with "Work 2"; so
// it ends as "work 3". A blank name creates no board.
TEST_F(CategoriesBoardsSearchTest, BoardNamesAreUniqueAndBoardsSurviveARestart) {
  ClipboardItemPtr a = item(QStringLiteral("a"));
  ClipboardItemPtr b = item(QStringLiteral("b"));
  ClipboardManager& m = start({a, b});
  m.categories().createClipboardBoard(QStringLiteral("Work"));
  const auto work2 = m.categories().createClipboardBoard(QStringLiteral("Work 2"));
  const auto third = m.categories().createClipboardBoard(QStringLiteral("  work  "));
  ASSERT_TRUE(third);
  EXPECT_EQ(third->name, QStringLiteral("work 3"));
  EXPECT_EQ(m.activeClipboardBoardID(), third->id);
  EXPECT_FALSE(m.categories().createClipboardBoard(QStringLiteral("   ")));
  EXPECT_EQ(m.clipboardBoards().size(), 3);
  // A board does not clash with itself, so changing only the case of its name adds no number.
  m.categories().renameClipboardBoard(m.clipboardBoards()[0].id, QStringLiteral("WORK"));
  EXPECT_EQ(m.clipboardBoards()[0].name, QStringLiteral("WORK"));
  // "work" is taken by the first board, now "WORK". The next candidate, "work 2", differs only in
  // case from this board's own name and is therefore free.
  m.categories().renameClipboardBoard(work2->id, QStringLiteral("work"));
  EXPECT_EQ(m.clipboardBoards()[1].name, QStringLiteral("work 2"));

  // The random id belongs to no item and is dropped; the other two are stored in history order, a
  // before b. Adding b again below moves it to the front instead of listing it twice.
  m.categories().addItemsToClipboardBoard({b->id(), a->id(), QUuid::createUuid()}, third->id);
  EXPECT_EQ(m.clipboardBoards()[2].itemIDs, (QList<QUuid>{a->id(), b->id()}));
  m.categories().addItemToActiveBoard(b->id());
  EXPECT_EQ(m.clipboardBoards()[2].itemIDs, (QList<QUuid>{b->id(), a->id()}));
  EXPECT_EQ(shown(m), (QStringList{"b", "a"}));

  const QList<ClipboardBoard> before = m.clipboardBoards();
  // The items are saved and the save is settled before the manager goes away, so the next one
  // finds the history to which the ids on the boards refer.
  m.saves().saveUnpinnedItems();
  settle();
  manager.reset();
  ClipboardManager& restarted = makeManager();
  // The count is checked before the explicit load: a new manager already has its boards. Loading
  // again must replace them, not append a second set.
  EXPECT_EQ(restarted.clipboardBoards().size(), before.size());
  restarted.categories().loadClipboardBoards();
  EXPECT_EQ(restarted.clipboardBoards(), before);
  EXPECT_EQ(restarted.activeClipboardBoardID(), third->id);

  // Deleting the active board also ends its being active, and the stored key is removed rather
  // than left pointing at a board that no longer exists.
  restarted.categories().deleteClipboardBoard(third->id);
  EXPECT_FALSE(restarted.activeClipboardBoardID());
  EXPECT_FALSE(UserDefaults::standard().hasStoredValue(
      QStringLiteral("clipboardHistoryActiveBoardID.v1")));
}

TEST_F(CategoriesBoardsSearchTest, UnreadableBoardListIsKeptAside) {
  ClipboardManager& m = start({});
  // The entry has no "itemIDs", unlike the readable one further down, and so cannot be read as a
  // board. The exact bytes must be kept, since the next save of the boards replaces the main
  // value.
  const QByteArray bad = R"([{"id":"9F0B5C3E-1111-4222-8333-444455556666","name":"x"}])";
  UserDefaults::standard().set(QStringLiteral("clipboardHistoryBoards.v1"), bad);
  m.categories().loadClipboardBoards();
  EXPECT_TRUE(m.clipboardBoards().isEmpty());
  EXPECT_EQ(UserDefaults::standard().dataValue(QStringLiteral("clipboardHistoryBoards.v1.unreadable")),
            bad);
  // Creating a board writes a new list; the copy set aside must outlive that write.
  m.categories().createClipboardBoard(QStringLiteral("New"));
  EXPECT_EQ(UserDefaults::standard().dataValue(QStringLiteral("clipboardHistoryBoards.v1.unreadable")),
            bad);

  // Repeats collapse on load.
  const QString id = QStringLiteral("9F0B5C3E-1111-4222-8333-444455556666");
  // Hides the fixture's item() for the rest of this test. The id is listed twice in the stored
  // board and is kept once, although the history is empty: loading does not check ids against the
  // items.
  const QString item = QStringLiteral("1F0B5C3E-1111-4222-8333-444455556666");
  UserDefaults::standard().set(
      QStringLiteral("clipboardHistoryBoards.v1"),
      QStringLiteral(R"([{"id":"%1","name":"x","itemIDs":["%2","%2"]}])").arg(id, item).toUtf8());
  m.categories().loadClipboardBoards();
  ASSERT_EQ(m.clipboardBoards().size(), 1);
  EXPECT_EQ(m.clipboardBoards()[0].itemIDs.size(), 1);
}

TEST_F(CategoriesBoardsSearchTest, BoardsArePrunedOnlyAgainstAReadableHistory) {
  ClipboardItemPtr a = item(QStringLiteral("a"));
  ClipboardManager& m = start({a});
  const auto board = m.categories().createClipboardBoard(QStringLiteral("B"));
  const QUuid gone = QUuid::createUuid();
  QList<ClipboardBoard> boards = m.clipboardBoards();
  // The list is edited and set as a whole because adding through the board functions would drop
  // the unknown id. The count then sees only a, while the board still holds both ids.
  boards[0].itemIDs = {gone, a->id()};
  m.setClipboardBoards(boards);
  EXPECT_EQ(m.categories().clipboardBoardItemCount(m.clipboardBoards()[0]), 1);
  // With its table renamed, the history can no longer be read. A failed read must not pass for an
  // empty history, or pruning would strip boards of ids whose items still exist.
  ASSERT_TRUE(execOnStore(QStringLiteral("ALTER TABLE \"ClipboardItem\" RENAME TO Broken")));
  m.categories().pruneClipboardBoards();
  EXPECT_EQ(m.clipboardBoards()[0].itemIDs.size(), 2);
  (void)board;
}

TEST_F(CategoriesBoardsSearchTest, TagsAreNormalisedAndStored) {
  ClipboardItemPtr a = item(QStringLiteral("tagged"));
  ClipboardManager& m = start({a});
  // The row has to exist before the tag changes, because the test then looks for the tag in that
  // row.
  m.saves().saveUnpinnedItems();
  settle();
  ASSERT_TRUE(storedRow(a->id()));
  // Outer spaces go and the line break becomes a space. The row is read right after the call, with
  // no settle() between, so the tag must have reached the store by then.
  m.categories().updateCustomTag(QStringLiteral("  two\nlines  "), a);
  EXPECT_EQ(a->customTag(), QStringLiteral("two lines"));
  EXPECT_EQ(ClipboardItemRowMapping::readTags(*storedRow(a->id())), QStringLiteral("two lines"));
  SignalCounter changed(&m, &ClipboardManager::objectWillChange);
  // Normalises to the tag already set, so nothing is announced. The comparison has to be made
  // after normalising, not on the text as typed.
  m.categories().updateCustomTag(QStringLiteral("two lines\n"), a);
  EXPECT_EQ(changed.count, 0);
  // Nothing is left after trimming, which removes the tag from the item and from the row instead
  // of storing a blank one.
  m.categories().updateCustomTag(QStringLiteral(" \n "), a);
  EXPECT_FALSE(a->customTag());
  EXPECT_FALSE(ClipboardItemRowMapping::readTags(*storedRow(a->id())));
}

TEST_F(CategoriesBoardsSearchTest, SourceAppsAndDevicesAreDistinctAndSorted) {
  auto from = [](const QString& bundle, const QString& device) {
    ClipboardItem::Basics basics;
    basics.sourceAppBundleIdentifier = bundle;
    ClipboardItemPtr p = ClipboardItem::initWithText(basics, QStringLiteral("x"));
    p->setSourceDevice(device);
    return p;
  };
  // One application is installed: its name is the directory's; the others are named after the
  // last piece of their identifier.
  MemoryAppDirectory applications;
  AppDirectory::Application installed;
  installed.id = QStringLiteral("org.zelkora.Installed");
  installed.name = QStringLiteral("Installed");
  installed.localizedName = QStringLiteral("Installiert");
  applications.install(installed);
  // Declared after the directory it installs, so it is destroyed first and the shared pointer is
  // put back while that directory still exists.
  const ScopedRestore directory = installShared(&AppDirectory::setShared,
                                                static_cast<const AppDirectory*>(&applications));
  ClipboardManager& m = start({from(QStringLiteral("com.zeta.myApp"), QStringLiteral("laptop")),
                               from(QStringLiteral("com.alpha.Beta"), QStringLiteral("Laptop")),
                               from(QStringLiteral("com.zeta.myApp"), QStringLiteral("laptop")),
                               from(QStringLiteral("org.trailing."), QString())});
  const QList<AppInfo> apps = m.categories().availableSourceApps();
  // Four items, three applications: the repeated identifier counts once. "myApp" is shown as
  // "Myapp", and "org.trailing." has nothing after its last dot, so the whole identifier serves as
  // the name.
  ASSERT_EQ(apps.size(), 3);
  EXPECT_EQ(apps[0].name, QStringLiteral("Beta"));
  EXPECT_EQ(apps[1].name, QStringLiteral("Myapp"));
  EXPECT_EQ(apps[2].name, QStringLiteral("org.trailing."));
  // Device names differing only in case stay separate, and the item with a null device adds no
  // entry. Plain code point order would put "Laptop" first.
  EXPECT_EQ(m.categories().availableSourceDevices(), (QStringList{"laptop", "Laptop"}));
  EXPECT_EQ(HistoryCategories::applicationDisplayName(QStringLiteral("org.zelkora.Installed")),
            QStringLiteral("Installiert"));
  // Unlike the names above, the identifiers come in the order in which the history first shows
  // them.
  EXPECT_EQ(m.categories().sourceAppIds(),
            (QStringList{"com.zeta.myApp", "com.alpha.Beta", "org.trailing."}));

  // The names are kept between changes of the list and follow each change: a new application
  // and device at the top, the last item of another gone.
  ClipboardItemList items = m.clipboardItems();
  items.prepend(from(QStringLiteral("org.zelkora.Installed"), QStringLiteral("desk")));
  // After the prepend, index 2 is the com.alpha.Beta item, the only one from "Laptop". Its
  // application and device must both disappear, while com.zeta.myApp stays because another item
  // still has it.
  items.removeAt(2);
  m.setClipboardItems(items);
  EXPECT_EQ(m.categories().sourceAppIds(),
            (QStringList{"org.zelkora.Installed", "com.zeta.myApp", "org.trailing."}));
  EXPECT_EQ(m.categories().availableSourceDevices(), (QStringList{"desk", "laptop"}));
  EXPECT_EQ(m.categories().availableSourceApps().first().name, QStringLiteral("Installiert"));
}

// An assigned category replaces the one derived from the content: "text one" would otherwise count
// as text, as "text two" does, but is shown only under the category it was given.
TEST_F(CategoriesBoardsSearchTest, AssignedCategoryDecidesAloneAndCategoryForItemResolves) {
  CategoryManager& categories = CategoryManager::shared();
  categories.createDefaultCategories();
  const Category work = categories.userCategories().first();
  ClipboardItemPtr a = item(QStringLiteral("text one"));
  ClipboardItemPtr b = item(QStringLiteral("text two"));
  ClipboardManager& m = start({a, b});
  m.categories().assignCategory(work.id, a);
  EXPECT_EQ(m.categories().categoryForItem(a)->id, work.id);
  EXPECT_EQ(m.categories().categoryForItem(b)->id, Category::smartCategoryUuid(SmartCategoryID::text));
  m.categories().setCategoryFilter(Category::smartCategoryUuid(SmartCategoryID::text));
  EXPECT_EQ(shown(m), (QStringList{"text two"}));
  m.categories().setCategoryFilter(work.id);
  EXPECT_EQ(shown(m), (QStringList{"text one"}));
  categories.deleteCategory(work);
  // The item does not fall back to the text category. It keeps the id of the deleted one, and the
  // filter still holds the same id, so the refresh goes on showing it until the filter is cleared.
  EXPECT_FALSE(m.categories().categoryForItem(a));
  m.search().refreshDisplayItems();
  EXPECT_EQ(shown(m), (QStringList{"text one"}));
  m.categories().clearCategoryFilter();
  EXPECT_EQ(shown(m), (QStringList{"text one", "text two"}));
}

TEST_F(CategoriesBoardsSearchTest, InPlaceEditsPublishLikeAssignments) {
  ClipboardItemPtr a = item(QStringLiteral("one"));
  ClipboardItemPtr b = item(QStringLiteral("two"));
  ClipboardManager& m = start({a, b});
  SignalCounter published(&m, &ClipboardManager::displayItemsChanged);
  SignalCounter changed(&m, &ClipboardManager::clipboardItemsChanged);
  // Holds the list as it was before the edit. Editing in place must not write through to lists
  // that callers took earlier.
  const ClipboardItemList held = m.clipboardItems();
  ClipboardItemPtr c = item(QStringLiteral("three"));
  m.editClipboardItems([&](ClipboardItemList& items) { items.insert(0, c); });
  EXPECT_EQ(contents(held), contents({a, b}));  // a caller's copy stays as it was
  EXPECT_EQ(contents(m.clipboardItems()), contents({c, a, b}));
  EXPECT_EQ(shown(m), contents({c, a, b}));
  EXPECT_EQ(changed.count, 1);
  EXPECT_EQ(published.count, 1);

  // Filtered: the display list is not the history list and follows the edit all the same.
  m.search().updateDisplayItems(QStringLiteral("tw"), false);
  EXPECT_EQ(shown(m), contents({b}));
  ClipboardItemPtr d = item(QStringLiteral("twelve"));
  // "twelve" matches the active search "tw" and is inserted at the front of the history, so it
  // must also come first in the filtered list.
  m.editClipboardItems([&](ClipboardItemList& items) { items.insert(0, d); });
  EXPECT_EQ(shown(m), contents({d, b}));
  m.search().updateDisplayItems(QString(), false);
  // Read only now, because the searches and the edit above have published as well; the last check
  // is about the emptying alone.
  const int before = published.count;
  // Emptied: an empty display list is published too.
  m.editClipboardItems([](ClipboardItemList& items) { items.clear(); });
  EXPECT_TRUE(m.displayItems().isEmpty());
  EXPECT_EQ(published.count, before + 1);
}
