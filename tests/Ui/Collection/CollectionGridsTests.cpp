// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLineF>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <map>

#include "Base/UserDefaults.h"
#include "Categories/CategoryManager.h"
#include "History/HistoryEditing.h"
#include "History/HistorySearch.h"
#include "History/HistoryWarmup.h"
#include "Platform/PasteboardType.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/CopiedFileReads.h"
#include "Support/Fakes/InMemorySnippetLibrary.h"
#include "Support/Fakes/MemoryAppDirectory.h"
#include "Support/Fakes/MemoryPasswordPrompt.h"
#include "Support/Fakes/MemoryPasswordVerifier.h"
#include "Support/Fakes/MemoryPasteboard.h"
#include "Support/Fakes/MemoryRevealGate.h"
#include "Support/ItemDragScope.h"
#include "Support/SharedSeams.h"
#include "Text/RtfReader.h"
#include "Ui/Dialogs/EditTextWindow.h"
#include "Ui/HistoryList/ItemDragData.h"
#include "Ui/Kit/OwnDrags.h"
#include "Ui/Kit/TitleBarItemId.h"
#include "Ui/Collection/CollectionContentView.h"
#include "Ui/Collection/CollectionGridList.h"
#include "Ui/Collection/CollectionGridView.h"
#include "Ui/Collection/CollectionItemSnippets.h"
#include "Ui/Collection/CollectionSidebarView.h"
#include "Ui/Collection/CollectionSnippetGridView.h"
#include "Ui/Collection/CollectionTrashGridView.h"
#include "Ui/Collection/CollectionWindowController.h"
#include "Ui/Snippets/SnippetContentEditor.h"
#include "Ui/Snippets/SnippetDrag.h"
#include "Vault/HistoryGate.h"
#include "Vault/PasswordAuthenticationManager.h"

namespace {

using Kind = CollectionSidebarView::RowKind;

class CollectionGridsTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    appsScope = installShared(&AppDirectory::setShared, static_cast<const AppDirectory*>(&apps));
    Pasteboard::setGeneral(&pasteboard);
    SnippetLibrary::setShared(&library);
    makeManager().setMaxItems(ClipboardManager::kUnlimited);
    // No user categories left from another test.
    QList<Category> builtIn;
    for (const Category& category : manager->categoryManager().categories())
      if (category.type != CategoryType::userCreated) builtIn.append(category);
    manager->categoryManager().setCategories(builtIn);
    UserDefaults::standard().set(QStringLiteral("omniscientListStyle"), QStringLiteral("minimal"));
  }
  void TearDown() override {
    controller.reset();
    RevealGate::setShared(nullptr);
    SnippetLibrary::setShared(nullptr);
    Pasteboard::setGeneral(nullptr);
    appsScope.run();
    HistoryTest::TearDown();
  }
  CollectionContentView& open(const ClipboardItemList& items) {
    manager->setClipboardItems(items);
    controller = std::make_unique<CollectionWindowController>(*manager, nullptr,
                                                              manager->categoryManager());
    controller->showWindow();
    QApplication::processEvents();
    return *controller->view();
  }
  // A key as the window delivers it: to the focused control, routed to the grid shown.
  void key(CollectionContentView& view, int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    view.itemList()->setFocus();
    QTest::keyClick(view.itemList(), Qt::Key(k), modifiers);
  }
  void click(QListView* list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, rect.center());
  }
  QString copied() { return pasteboard.stringForType(PasteboardType::string).value_or(QString()); }
  // A drag of this program carrying item ids as the history list writes them.
  static std::unique_ptr<QMimeData> ownDrag(const QString& ids) {
    auto data = std::make_unique<QMimeData>();
    data->setData(ItemDragData::itemIdType(), ids.toUtf8());
    OwnDrags::mark(data.get());
    return data;
  }

  MemoryAppDirectory apps;
  ScopedRestore appsScope;
  MemoryPasteboard pasteboard;
  InMemorySnippetLibrary library;
  std::unique_ptr<CollectionWindowController> controller;
};

QSet<QUuid> idsOf(const ClipboardItemList& items) {
  QSet<QUuid> ids;
  for (const ClipboardItemPtr& item : items) ids.insert(item->id());
  return ids;
}

}  // namespace

// ---- the item grid ----

TEST_F(CollectionGridsTest, TheItemGridsKeysMoveCopyAndDeleteAsOneUndoStep) {
  const ClipboardItemPtr a = text("alpha"), b = text("beta", 1), c = text("gamma", 2), d = text("delta", 3);
  CollectionContentView& view = open({a, b, c, d});
  EXPECT_EQ(view.keyboardSelectedItemId(), a->id());
  key(view, Qt::Key_Down);
  key(view, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(view.keyboardSelectedItemId(), c->id());
  EXPECT_EQ(view.selectedItemIds(), (QSet<QUuid>{b->id(), c->id()}));
  // Typing still goes to the search; the list keys never did.
  EXPECT_TRUE(view.searchText().isEmpty());
  // Return copies the cursor's item and flashes it.
  key(view, Qt::Key_Return);
  EXPECT_EQ(copied(), QStringLiteral("gamma"));
  EXPECT_EQ(view.itemGrid()->recentlyCopiedItemId(), c->id());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !view.itemGrid()->recentlyCopiedItemId(); }, 5000));
  // Delete: both selected items in one batch, the next item takes the selection.
  key(view, Qt::Key_Delete);
  EXPECT_EQ(contents(manager->clipboardItems()), (QStringList{"alpha", "delta"}));
  ASSERT_EQ(manager->editing().undoStack().batches().size(), 1);
  EXPECT_EQ(manager->editing().undoStack().batches().first().size(), 2);
  EXPECT_EQ(view.keyboardSelectedItemId(), d->id());
  EXPECT_EQ(view.selectedItemIds(), QSet<QUuid>{d->id()});
  // Ctrl+A selects every shown item, the cursor stays.
  key(view, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(view.selectedItemIds(), (QSet<QUuid>{a->id(), d->id()}));
  EXPECT_EQ(view.keyboardSelectedItemId(), d->id());
}

// The keys act on what the grid shows after each search change, narrower and wider again.
TEST_F(CollectionGridsTest, TheKeysFollowTheShownItemsAcrossSearchChanges) {
  const ClipboardItemPtr a = text("alpha"), b = text("beta", 1), c = text("alphabet", 2),
                         d = text("delta", 3);
  CollectionContentView& view = open({a, b, c, d});
  key(view, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(view.selectedItemIds(), idsOf({a, b, c, d}));
  view.setSearchText(QStringLiteral("ALPHA"));
  key(view, Qt::Key_Down);
  key(view, Qt::Key_Down);
  EXPECT_EQ(view.keyboardSelectedItemId(), c->id());
  key(view, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(view.selectedItemIds(), idsOf({a, c}));
  // Wider again: the cursor's item keeps its place among all four, the next one is b's.
  view.setSearchText(QString());
  key(view, Qt::Key_Up);
  EXPECT_EQ(view.keyboardSelectedItemId(), b->id());
  key(view, Qt::Key_Return);
  EXPECT_EQ(copied(), QStringLiteral("beta"));
  key(view, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(view.selectedItemIds(), idsOf({a, b, c, d}));
}

// A history loaded from the store keeps its longer texts there. The Text filter tells the texts
// by the items' own fields, without reading a single one back (a read for each of 100,000 items
// held the window for seconds); the search inside the filter and each BackSpace show exactly the
// items that pass both.
TEST_F(CollectionGridsTest, TheTextFilterOverStoredTextsShowsTheTextsAndSearchesWithin) {
  const QString alpha = QStringLiteral("alpha: a text long enough to be kept in the store");
  const QString alphabet = QStringLiteral("the alphabet, another text long enough to stay stored");
  const QString beta = QStringLiteral("beta, a third long text that holds neither search");
  const QString link = QStringLiteral("https://example.org/alpha/a-link-long-enough-to-be-stored");
  // Read once, a text past the bound of the cache of read texts makes it let go of all of them,
  // as a history of 100,000 does.
  const QString large(int(ClipboardItem::kStoredContentCacheBytes), u'z');
  std::vector<StoredClipboardItem> rows{row(alpha, 10), row(link, 20), row(alphabet, 30),
                                        row(QStringLiteral("alp"), 40), row(beta, 50),
                                        row(large, 60)};
  insertRows(rows);
  makeManager();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !manager->isLoadingFromStorage(); }));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !manager->warmup().isRunning(); }));
  ASSERT_EQ(manager->clipboardItems().size(), 6);
  for (const ClipboardItemPtr& item : manager->clipboardItems())
    ASSERT_EQ(item->isContentInStore(), item->contentLength() >= ClipboardItem::kContentInStoreFrom);
  controller = std::make_unique<CollectionWindowController>(*manager, nullptr,
                                                            manager->categoryManager());
  controller->showWindow();
  QApplication::processEvents();
  CollectionContentView& view = *controller->view();
  // The rows painted read their texts: the cache lets go of them again.
  ASSERT_TRUE(manager->clipboardItems().last()->readContent());
  QApplication::processEvents();
  ASSERT_EQ(ClipboardItem::cachedStoredContentBytes(), 0);
  const auto shown = [&view, &large] {
    QStringList texts;
    for (const ClipboardItemPtr& item : view.cachedFilteredItems()) {
      if (item->contentLength() == large.size()) {
        texts.append(QStringLiteral("large"));
        continue;
      }
      EXPECT_TRUE(item->readContent());
      texts.append(item->content().value_or(QString()));
    }
    return texts;
  };

  const quint64 reads = ClipboardItem::storedContentReads();
  view.sidebar()->toggleContentType(SmartCategoryID::text);
  EXPECT_EQ(ClipboardItem::storedContentReads(), reads);
  const QStringList texts{alpha, alphabet, QStringLiteral("alp"), beta, QStringLiteral("large")};
  EXPECT_EQ(shown(), texts);
  // Typed into the window, then into its search; BackSpace widens again.
  QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  view.handleKey(&a);
  EXPECT_EQ(view.searchText(), QStringLiteral("a"));
  EXPECT_EQ(shown(), (QStringList{alpha, alphabet, QStringLiteral("alp"), beta}));
  view.setSearchText(QStringLiteral("alpha"));
  EXPECT_EQ(shown(), (QStringList{alpha, alphabet}));
  view.setSearchText(QStringLiteral("alph"));
  EXPECT_EQ(shown(), (QStringList{alpha, alphabet}));
  view.setSearchText(QStringLiteral("al"));
  EXPECT_EQ(shown(), (QStringList{alpha, alphabet, QStringLiteral("alp")}));
  view.setSearchText(QString());
  EXPECT_EQ(shown(), texts);
  // The links instead: the one link, and the search inside it.
  view.sidebar()->toggleContentType(SmartCategoryID::text);
  view.sidebar()->toggleContentType(SmartCategoryID::urls);
  EXPECT_EQ(shown(), QStringList{link});
  view.setSearchText(QStringLiteral("beta"));
  EXPECT_TRUE(shown().isEmpty());
  view.sidebar()->toggleContentType(SmartCategoryID::urls);
  EXPECT_EQ(shown(), QStringList{beta});
}

// The search, the tokens and the filters run as one pass over the search index's facts of the
// items: over a history loaded from the store (its longer texts kept there) every combination of
// a table shows what the plain rules of each item keep (the index's search, then
// CollectionSearch::filteredItems), and none of them reads a text back from the store, the Code
// type and the category tokens included (each read one back per stored text).
TEST_F(CollectionGridsTest, TheSearchTokensAndFiltersShowWhatThePlainRulesKeepWithoutReadingStoredTexts) {
  const QString filler(ClipboardItem::kContentInStoreFrom, u'x');
  Category work;
  work.id = QUuid::createUuid();
  work.name = QStringLiteral("Work");
  std::vector<StoredClipboardItem> rows{
      row(QStringLiteral("func run() {\n") + filler + QStringLiteral("\n}"), 10),  // stored code
      row(QStringLiteral("Class Notes ") + filler + QStringLiteral(" import x"), 20),  // one marker
      row(QStringLiteral("let total = 1 // short code"), 30),
      row(QStringLiteral("Var y {"), 40),  // one marker, capitals do not count
      row(QStringLiteral("https://example.org/alpha"), 50),
      row(QStringLiteral("#ff8800"), 60),
      row(QStringLiteral("a pinned note"), 70, true),
      row(QStringLiteral("from the editor, with trailing spaces   "), 80),
      row(QStringLiteral("filed away at work {}"), 90),
      row(QStringLiteral("report"), 100),
      row(QStringLiteral("another stored text, plain words ") + filler, 110)};
  rows[7].sourceApp = QStringLiteral("org.example.Editor");
  rows[8].categoryId = work.id;
  rows[9].fileURLStrings = QStringList{QStringLiteral("file:///tmp/report.txt")};
  // Read once, a text past the bound of the cache of read texts makes it let go of all of them.
  rows.push_back(row(QString(int(ClipboardItem::kStoredContentCacheBytes), u'z'), 120));
  insertRows(rows);
  makeManager();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !manager->isLoadingFromStorage(); }));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !manager->warmup().isRunning(); }));
  ASSERT_EQ(manager->clipboardItems().size(), qsizetype(rows.size()));
  ASSERT_GE(std::count_if(manager->clipboardItems().begin(), manager->clipboardItems().end(),
                          [](const ClipboardItemPtr& item) { return item->isContentInStore(); }),
            5);
  controller = std::make_unique<CollectionWindowController>(*manager, nullptr,
                                                            manager->categoryManager());
  controller->showWindow();
  QApplication::processEvents();
  CollectionContentView& view = *controller->view();
  const ClipboardItemPtr large = manager->clipboardItems().last();
  auto emptyTextCache = [&] {
    ASSERT_TRUE(large->readContent());
    QApplication::processEvents();
    ASSERT_EQ(ClipboardItem::cachedStoredContentBytes(), 0);
  };
  auto smart = [](SmartCategoryID id) {
    return SearchToken::forCategory(Category::builtInSmartCategory(id));
  };
  auto types = [](std::initializer_list<SmartCategoryID> ids) {
    CollectionFilters filters;
    for (SmartCategoryID id : ids) filters.contentTypes.insert(id);
    return filters;
  };
  CollectionFilters pinnedOnly;
  pinnedOnly.showOnlyPinned = true;
  CollectionFilters editor;
  editor.sourceApps = {QStringLiteral("org.example.Editor")};
  CollectionFilters filed;
  filed.userCategories = {work.id};
  CollectionFilters today;
  today.dateFilter = CollectionDateFilter::today;
  const std::vector<CollectionFilters> filterCases{
      {},
      types({SmartCategoryID::code}),
      types({SmartCategoryID::text}),
      types({SmartCategoryID::code, SmartCategoryID::urls}),
      types({SmartCategoryID::colors, SmartCategoryID::files, SmartCategoryID::pinned}),
      types({SmartCategoryID::images, SmartCategoryID::passwords}),
      pinnedOnly,
      editor,
      filed,
      today};
  const std::vector<QList<SearchToken>> tokenCases{
      {},
      {SearchToken::text()},
      {SearchToken::link()},
      {SearchToken::file(), SearchToken::pinned()},
      {smart(SmartCategoryID::code)},
      {smart(SmartCategoryID::text), SearchToken::forApp({QStringLiteral("org.example.Editor"),
                                                          QStringLiteral("Editor")})},
      {SearchToken::forCategory(work)}};
  const QStringList searches{QString(), QStringLiteral("a"), QStringLiteral("FUNC"),
                             QStringLiteral("spaces "), QStringLiteral("   "),
                             QStringLiteral("{"), QStringLiteral("absent")};
  struct Case {
    const CollectionFilters* filters;
    const QList<SearchToken>* tokens;
    QString search;
    ClipboardItemList expected;
  };
  std::vector<Case> cases;
  for (const CollectionFilters& filters : filterCases) {
    for (const QList<SearchToken>& tokens : tokenCases) {
      for (const QString& search : searches) {
        // (The field looks for its text without the spaces around it.)
        ClipboardItemList holding;
        for (const ClipboardItemPtr& item : manager->clipboardItems())
          if (manager->search().itemMatchesSearchText(item, search.trimmed())) holding.append(item);
        cases.push_back({&filters, &tokens, search,
                         CollectionSearch::filteredItems(holding, tokens, QString(), filters,
                                                         &manager->categoryManager())});
      }
    }
  }
  // What the plain rules read stays in the cache of read texts until it lets go of it.
  emptyTextCache();
  const quint64 reads = ClipboardItem::storedContentReads();
  bool keptSome = false, keptNone = false;
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    view.setFilters(*c.filters);
    view.setSearchTokens(*c.tokens);
    view.setSearchText(c.search);
    EXPECT_EQ(view.cachedFilteredItems(), c.expected) << i << " \"" << c.search.toStdString() << "\"";
    keptSome |= !c.expected.isEmpty() && c.expected.size() < manager->clipboardItems().size();
    keptNone |= c.expected.isEmpty();
  }
  EXPECT_EQ(ClipboardItem::storedContentReads(), reads);
  EXPECT_TRUE(keptSome && keptNone);
  view.setFilters(types({SmartCategoryID::code}));
  view.setSearchTokens({});
  view.setSearchText(QString());
  EXPECT_EQ(view.cachedFilteredItems().size(), 3);  // the stored code, the short one, the braces
}

// The grid shows no row while the history is locked, and its rows again once it is unlocked.
TEST_F(CollectionGridsTest, ALockedHistoryEmptiesTheGridUntilItIsUnlocked) {
  UserDefaults::standard().set(QStringLiteral("requireAuthOnOpen"), true);
  MemoryPasswordPrompt prompt;
  PasswordAuthenticationManager authentication(std::make_shared<MemoryPasswordVerifier>(), prompt,
                                               UserDefaults::standard());
  ScopedRestore authScope = installShared(
      &AuthenticationManager::setShared, static_cast<AuthenticationManager*>(&authentication));
  HistoryGate::shared().refresh();
  const auto unlock = [&] {
    AuthenticationManager::requestHistory([](bool) {});
    prompt.type(QStringLiteral("right"));
    return QTest::qWaitFor([&prompt] { return !prompt.checking; }, 5000) &&
           HistoryGate::shared().isOpen();
  };
  ASSERT_TRUE(unlock());
  CollectionContentView& view = open({text("alpha"), text("beta", 1)});
  EXPECT_EQ(view.itemsModel()->rowCount(), 2);
  authentication.lockHistory();
  EXPECT_EQ(view.itemsModel()->rowCount(), 0);
  ASSERT_TRUE(unlock());
  EXPECT_EQ(view.itemsModel()->rowCount(), 2);
  UserDefaults::standard().set(QStringLiteral("requireAuthOnOpen"), false);
  authScope.run();
  HistoryGate::shared().refresh();
}

// The shortcuts the item's menu shows work on the item under the cursor: Ctrl+C copies it,
// Ctrl+P pins it, Ctrl+E opens its text in the editor, Ctrl+Shift+S saves it as a snippet.
TEST_F(CollectionGridsTest, TheMenusShortcutsActOnTheCursorsItem) {
  const ClipboardItemPtr a = text("alpha"), b = text("beta", 1), c = text("gamma", 2);
  CollectionContentView& view = open({a, b, c});
  key(view, Qt::Key_Down);
  ASSERT_EQ(view.keyboardSelectedItemId(), b->id());
  key(view, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(copied(), QStringLiteral("beta"));
  EXPECT_EQ(view.itemGrid()->recentlyCopiedItemId(), b->id());
  key(view, Qt::Key_P, Qt::ControlModifier);
  EXPECT_TRUE(b->isPinned());
  EXPECT_EQ(view.keyboardSelectedItemId(), b->id());
  const qsizetype before = library.snippets().size();
  key(view, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  TestEnvironment::waitUntil([&] { return library.snippets().size() > before; }, 2000);
  ASSERT_EQ(library.snippets().size(), before + 1);
  EXPECT_EQ(library.snippets().last().content.value_or(QString()), QStringLiteral("beta"));
  EditTextWindowController* editor = view.itemGrid()->editTextWindowController();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->window(), nullptr);
  key(view, Qt::Key_E, Qt::ControlModifier);
  ASSERT_NE(editor->window(), nullptr);
  EXPECT_TRUE(editor->window()->isVisible());
  ASSERT_NE(editor->dialog(), nullptr);
  EXPECT_EQ(editor->dialog()->editor()->toPlainText(), QStringLiteral("beta"));
  editor->window()->close();
  // Nothing is typed into the search by the shortcuts.
  EXPECT_TRUE(view.searchText().isEmpty());
}

// A card of the selection drags the selection through the program's drag coordinator: Copy only,
// the texts joined in the grid's order, every id.
TEST_F(CollectionGridsTest, DraggingACardOfTheSelectionDragsTheSelection) {
  const ClipboardItemPtr a = text("alpha"), b = text("beta", 1), c = text("gamma", 2);
  CollectionContentView& view = open({a, b, c});
  key(view, Qt::Key_Down);
  key(view, Qt::Key_Down, Qt::ShiftModifier);
  ASSERT_EQ(view.selectedItemIds(), (QSet<QUuid>{b->id(), c->id()}));
  ItemDragScope drags;
  QListView* list = view.itemList();
  const QPoint from = list->visualRect(list->model()->index(2, 0)).center();
  // Sideways: up or down, the rows of the minimal style reorder.
  const QPoint to = from + QPoint(60, 0);
  QMouseEvent press(QEvent::MouseButtonPress, from, list->viewport()->mapToGlobal(from),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list->viewport(), &press);
  QMouseEvent move(QEvent::MouseMove, to, list->viewport()->mapToGlobal(to), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list->viewport(), &move);
  ASSERT_EQ(drags.runs.size(), 1);
  EXPECT_EQ(drags.runs.first().offered, Qt::DropActions(Qt::CopyAction));
  EXPECT_EQ(drags.runs.first().textAtEnd, QStringLiteral("beta\n\ngamma"));
  EXPECT_EQ(drags.runs.first().idsAtEnd,
            (ItemDragData::idText(b->id()) + "," + ItemDragData::idText(c->id())).toUtf8());
  EXPECT_FALSE(drags.runs.first().pixmap.isEmpty());
}

namespace {

// A press on `from` moved through `path` and let go at its end, as the mouse sends it.
void panOnList(QListView* list, QPoint from, const QList<QPoint>& path) {
  QWidget* viewport = list->viewport();
  QMouseEvent press(QEvent::MouseButtonPress, from, viewport->mapToGlobal(from), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &press);
  for (const QPoint& p : path) {
    QMouseEvent move(QEvent::MouseMove, p, viewport->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
  }
  const QPoint end = path.isEmpty() ? from : path.last();
  QMouseEvent release(QEvent::MouseButtonRelease, end, viewport->mapToGlobal(end), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &release);
}

// Steps of 3 points from `from` towards `to`, ending on it.
QList<QPoint> stepsTo(QPoint from, QPoint to) {
  QList<QPoint> path;
  const int n = std::max(1, int(QLineF(from, to).length() / 3));
  for (int i = 1; i <= n; ++i) path << from + (to - from) * i / n;
  return path;
}

QStringList contentsOf(const ClipboardItemList& items) {
  QStringList texts;
  for (const ClipboardItemPtr& item : items) texts << item->content().value_or(QString());
  return texts;
}

}  // namespace

// A pan on the item grid: in the one-column styles, mostly up or down moves the row in the
// history (within the pinned items or the others) and drags nothing out; mostly sideways drags
// it out once. Cards in columns always drag out.
TEST_F(CollectionGridsTest, APanOnTheGridReordersTheRowsOrDragsTheItemOut) {
  struct Case {
    const char* name;
    const char* style;
    int row;
    int towardsRow;  // -1: sideways
    QStringList order;
    int dragsOut;
  };
  const QStringList start{"pinned one", "pinned two", "alpha", "beta", "gamma", "delta"};
  const QList<Case> cases{
      {"down two rows", "minimal", 2, 4, {"pinned one", "pinned two", "beta", "gamma", "alpha", "delta"}, 0},
      {"up one row", "normal", 5, 4, {"pinned one", "pinned two", "alpha", "beta", "delta", "gamma"}, 0},
      {"onto its own row", "minimal", 3, 3, start, 0},
      {"into the pinned rows", "minimal", 3, 0, start, 0},
      {"sideways", "minimal", 3, -1, start, 1},
      {"down in cards", "card", 2, 4, start, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserDefaults::standard().set(QStringLiteral("omniscientListStyle"), QString::fromLatin1(c.style));
    controller.reset();
    CollectionContentView& view =
        open({text("pinned one", 0, true), text("pinned two", 1, true), text("alpha", 2),
              text("beta", 3), text("gamma", 4), text("delta", 5)});
    TestEnvironment::processEvents();
    ItemDragScope drags;
    QListView* list = view.itemList();
    const QPoint from = list->visualRect(list->model()->index(c.row, 0)).center();
    QPoint to = c.towardsRow < 0 ? from + QPoint(80, 4)
                                 : list->visualRect(list->model()->index(c.towardsRow, 0)).center();
    if (c.towardsRow == c.row) to = from + QPoint(0, 9);
    panOnList(list, from, stepsTo(from, to));
    EXPECT_EQ(contentsOf(manager->clipboardItems()), c.order);
    EXPECT_EQ(drags.runs.size(), c.dragsOut);
    if (c.dragsOut) {
      EXPECT_EQ(drags.runs.first().textAtEnd,
                c.towardsRow < 0 ? QStringLiteral("beta") : QStringLiteral("alpha"));
    }
  }
}

// While a row is dragged along the list, a line shows where it will go.
TEST_F(CollectionGridsTest, AReorderShowsWhereTheRowWillGoAndLeavesNothingAfterIt) {
  CollectionContentView& view = open({text("alpha"), text("beta", 1), text("gamma", 2)});
  TestEnvironment::processEvents();
  QListView* list = view.itemList();
  QWidget* viewport = list->viewport();
  const QPoint from = list->visualRect(list->model()->index(0, 0)).center();
  const QPoint to = list->visualRect(list->model()->index(2, 0)).center();
  QMouseEvent press(QEvent::MouseButtonPress, from, viewport->mapToGlobal(from), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &press);
  for (const QPoint& p : stepsTo(from, to)) {
    QMouseEvent move(QEvent::MouseMove, p, viewport->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
  }
  const QImage during = viewport->grab().toImage();
  const int lineY = list->visualRect(list->model()->index(2, 0)).bottom() + 1;
  const QColor highlight = list->palette().color(QPalette::Highlight);
  const auto lineShown = [&](const QImage& image) {
    for (int dy = -1; dy <= 1; ++dy) {
      const QColor seen = image.pixelColor(viewport->width() / 2, lineY + dy);
      if (std::abs(seen.red() - highlight.red()) + std::abs(seen.green() - highlight.green()) +
              std::abs(seen.blue() - highlight.blue()) < 60)
        return true;
    }
    return false;
  };
  EXPECT_TRUE(lineShown(during));
  QMouseEvent release(QEvent::MouseButtonRelease, to, viewport->mapToGlobal(to), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &release);
  EXPECT_EQ(contentsOf(manager->clipboardItems()), (QStringList{"beta", "gamma", "alpha"}));
  QApplication::processEvents();
  // The line goes with the drag, and the release copied nothing.
  EXPECT_FALSE(lineShown(viewport->grab().toImage()));
  EXPECT_TRUE(copied().isEmpty());
}

TEST_F(CollectionGridsTest, CardColumnsFollowTheWidthAndTheArrowsCrossThem) {
  UserDefaults::standard().set(QStringLiteral("omniscientListStyle"), QStringLiteral("card"));
  ClipboardItemList items;
  for (int i = 0; i < 12; ++i) items.append(text(QStringLiteral("item %1").arg(i), i));
  CollectionContentView& view = open(items);
  view.setCardMinWidth(150);
  view.setCardSpacing(8);
  TestEnvironment::processEvents();
  CollectionGridList* list = view.itemGrid()->list();
  const int columns = list->columnCount();
  EXPECT_EQ(columns, GridSelection::columnCount(list->viewport()->width() + 8, 150, 8));
  ASSERT_GT(columns, 1);
  // The view shows as many cards in the first row as the arrows count.
  EXPECT_EQ(list->visualRect(list->model()->index(columns - 1, 0)).top(),
            list->visualRect(list->model()->index(0, 0)).top());
  EXPECT_GT(list->visualRect(list->model()->index(columns, 0)).top(),
            list->visualRect(list->model()->index(0, 0)).top());
  key(view, Qt::Key_Down);
  EXPECT_EQ(view.keyboardSelectedItemId(), items.at(columns)->id());
  key(view, Qt::Key_Left);
  EXPECT_EQ(view.keyboardSelectedItemId(), items.at(columns - 1)->id());
}

TEST_F(CollectionGridsTest, AClickSelectsAndCopiesByTheSingleClickSetting) {
  const ClipboardItemPtr a = text("alpha"), b = text("beta", 1), c = text("gamma", 2);
  CollectionContentView& view = open({a, b, c});
  QListView* list = view.itemList();
  click(list, 1);
  EXPECT_EQ(copied(), QStringLiteral("beta"));
  EXPECT_EQ(view.selectedItemIds(), QSet<QUuid>{b->id()});
  // Shift extends from the clicked item; Ctrl toggles; neither copies.
  pasteboard.setExternalString(QStringLiteral("other"));
  click(list, 2, Qt::ShiftModifier);
  EXPECT_EQ(view.selectedItemIds(), (QSet<QUuid>{b->id(), c->id()}));
  click(list, 1, Qt::ControlModifier);
  EXPECT_EQ(view.selectedItemIds(), QSet<QUuid>{c->id()});
  EXPECT_EQ(view.keyboardSelectedItemId(), b->id());
  EXPECT_EQ(copied(), QStringLiteral("other"));
  UserDefaults::standard().set(QStringLiteral("singleClickAction"), QStringLiteral("select"));
  click(list, 0);
  EXPECT_EQ(view.selectedItemIds(), QSet<QUuid>{a->id()});
  EXPECT_EQ(copied(), QStringLiteral("other"));
}

TEST_F(CollectionGridsTest, TheItemMenusDeletesAreOneBatchForTheSelectionAndOneItemForTheCard) {
  const ClipboardItemPtr a = text("alpha"), b = text("beta", 1), c = text("gamma", 2);
  CollectionContentView& view = open({a, b, c});
  CollectionGridView& grid = *view.itemGrid();
  view.itemSelection().setSelected({a->id(), b->id()});
  UnifiedContextMenu::Actions actions = grid.menuActions();
  // The card's own delete: that item alone; the selection stays.
  actions.onDelete(c);
  EXPECT_EQ(contents(manager->clipboardItems()), (QStringList{"alpha", "beta"}));
  EXPECT_EQ(view.selectedItemIds(), (QSet<QUuid>{a->id(), b->id()}));
  // "Delete selected" is one undo step.
  actions.onDeleteSelected();
  EXPECT_TRUE(manager->clipboardItems().isEmpty());
  EXPECT_EQ(manager->editing().undoStack().batches().size(), 2);
  manager->editing().undoLastDeletion();
  EXPECT_EQ(contents(manager->clipboardItems()), (QStringList{"alpha", "beta"}));
  EXPECT_TRUE(view.selectedItemIds().isEmpty());
  EXPECT_FALSE(view.keyboardSelectedItemId());
  // Without the program's translation the menu offers none; copy-selected copies one item.
  EXPECT_FALSE(actions.onTranslate);
  view.itemSelection().setSelected({a->id()});
  grid.menuActions().onCopySelected();
  EXPECT_EQ(copied(), QStringLiteral("alpha"));
  EXPECT_EQ(grid.recentlyCopiedItemId(), a->id());
}

TEST_F(CollectionGridsTest, SnippetTitlesFromItems) {
  ClipboardItem::Basics basics;
  const QString tenth = QStringLiteral("123456789\n") + QString(35, QLatin1Char('x'));
  struct Case {
    ClipboardItemPtr item;
    QString title;
  };
  ClipboardItem::Basics concealed;
  concealed.isConcealed = true;
  const QList<Case> cases = {
      {ClipboardItem::initWithText(basics, tenth), QStringLiteral("123456789 ") + QString(20, QLatin1Char('x')) + "..."},
      {ClipboardItem::initWithText(basics, QString(30, QLatin1Char('a'))), QString(30, QLatin1Char('a'))},
      {ClipboardItem::initWithText(basics, QString(31, QLatin1Char('a'))), QString(30, QLatin1Char('a')) + "..."},
      {ClipboardItem::initWithText(concealed, QStringLiteral("hunter2")), QStringLiteral("Text Snippet")},
      {ClipboardItem::initWithFile(basics, QUrl::fromLocalFile(QStringLiteral("/tmp/report.pdf"))),
       QStringLiteral("report.pdf")},
  };
  for (const Case& c : cases) EXPECT_EQ(CollectionItemSnippets::title(*c.item), c.title);
  EXPECT_TRUE(CollectionItemSnippets::title(*ClipboardItem::initWithText(basics, QString()))
                  .startsWith(QStringLiteral("Snippet ")));
}

TEST_F(CollectionGridsTest, ASnippetOfAConcealedItemIsPrivateAndWaitsForTheGate) {
  ClipboardItem::Basics basics;
  basics.isConcealed = true;
  const ClipboardItemPtr secret = ClipboardItem::initWithText(basics, QStringLiteral("hunter2"));
  CollectionContentView& view = open({secret, text("plain", 1)});
  // No gate: nothing is made.
  view.itemGrid()->createSnippetFromItem(secret);
  EXPECT_TRUE(library.snippets().isEmpty());
  MemoryRevealGate gate;
  gate.grants = false;
  RevealGate::setShared(&gate);
  view.itemGrid()->createSnippetFromItem(secret);
  EXPECT_TRUE(library.snippets().isEmpty());
  gate.grants = true;
  view.itemGrid()->createSnippetFromItem(secret);
  ASSERT_EQ(library.snippets().size(), 1);
  EXPECT_TRUE(library.snippets().first().isPrivate);
  EXPECT_EQ(library.snippets().first().title, QStringLiteral("Text Snippet"));
  // A snippet the library refused is not shown.
  library.setRefusal(QStringLiteral("disk full"));
  view.itemGrid()->createSnippetFromItem(manager->clipboardItems().at(1));
  EXPECT_EQ(library.snippets().size(), 1);
}

// An image file as the history holds it after its save (the file, no bytes): its snippet is
// made once the file is read and encoded on the picture worker, never on the GUI thread.
TEST_F(CollectionGridsTest, ASnippetOfAnImageFileReadsItOffTheGuiThread) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("photo.png"));
  QImage picture(12, 9, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  ASSERT_TRUE(picture.save(path));
  const ClipboardItemPtr file = ClipboardItem::initWithFile({}, QUrl::fromLocalFile(path), std::nullopt);
  CollectionContentView& view = open({file, text("plain", 1)});
  CopiedFileReads reads;
  view.itemGrid()->createSnippetFromItem(file);
  QTRY_COMPARE(library.snippets().size(), 1);
  const Snippet made = library.snippets().first();
  EXPECT_EQ(made.title, QStringLiteral("photo.png"));
  EXPECT_EQ(made.fileURLs, QList<QUrl>{QUrl::fromLocalFile(path)});
  ASSERT_TRUE(made.imageData.has_value());
  EXPECT_EQ(QImage::fromData(*made.imageData).size(), picture.size());
  EXPECT_EQ(reads.onMainThread(), QStringList());
  EXPECT_EQ(reads.elsewhere(), QStringList{path});
  EXPECT_TRUE(file->_cachedImage.isNull());
}

// ---- the sidebar ----

TEST_F(CollectionGridsTest, TheSidebarSwitchesModesAndTogglesFilters) {
  ClipboardItem::Basics fromTerminal;
  fromTerminal.sourceAppBundleIdentifier = QStringLiteral("org.gnome.Terminal");
  const ClipboardItemPtr shell = ClipboardItem::initWithText(fromTerminal, QStringLiteral("ls -la"));
  const ClipboardItemPtr link = text("https://example.org", 1);
  CollectionContentView& view = open({shell, link, text("words", 2)});
  CollectionSidebarView& sidebar = *view.sidebar();
  sidebar.refresh();
  // Eight content types, always.
  int types = 0;
  for (QTreeWidgetItemIterator it(&sidebar); *it; ++it)
    types += (*it)->data(0, CollectionSidebarView::KindRole).toInt() == int(Kind::contentType);
  EXPECT_EQ(types, 8);
  // No user category: no category group.
  EXPECT_FALSE(sidebar.rowOf(Kind::categoriesGroup));
  sidebar.activate(sidebar.rowOf(Kind::contentType, QString::number(int(SmartCategoryID::urls))));
  EXPECT_EQ(contents(view.cachedFilteredItems()), QStringList{"https://example.org"});
  sidebar.toggleContentType(SmartCategoryID::urls);
  EXPECT_EQ(view.cachedFilteredItems().size(), 3);
  // Applications are one at a time; the chosen one again clears the filter.
  sidebar.toggleSourceApp(QStringLiteral("org.gnome.Terminal"));
  sidebar.toggleSourceApp(QStringLiteral("org.gnome.TextEditor"));
  EXPECT_EQ(view.filters().sourceApps, QSet<QString>{QStringLiteral("org.gnome.TextEditor")});
  sidebar.toggleSourceApp(QStringLiteral("org.gnome.TextEditor"));
  EXPECT_TRUE(view.filters().sourceApps.isEmpty());
  // Modes; a mode never changes a filter.
  sidebar.toggleContentType(SmartCategoryID::text);
  sidebar.activate(sidebar.rowOf(Kind::trash));
  EXPECT_EQ(view.viewMode(), CollectionViewMode::trash);
  EXPECT_EQ(view.filters().contentTypes, QSet<SmartCategoryID>{SmartCategoryID::text});
  sidebar.refresh();
  sidebar.activate(sidebar.rowOf(Kind::allSnippets));
  EXPECT_EQ(view.viewMode(), CollectionViewMode::snippets);
  EXPECT_FALSE(view.selectedSnippetFolderId());
}

TEST_F(CollectionGridsTest, TheTrashRowCountsAndItsMenuRestoresOrEmpties) {
  const ClipboardItemPtr a = text("alpha"), b = text("beta", 1), c = text("gamma", 2);
  CollectionContentView& view = open({a, b, c});
  CollectionSidebarView& sidebar = *view.sidebar();
  sidebar.refresh();
  EXPECT_FALSE(sidebar.rowOf(Kind::trash)->data(0, CollectionSidebarView::CountRole).isValid());
  EXPECT_EQ(sidebar.contextMenuFor(sidebar.rowOf(Kind::trash), &sidebar), nullptr);
  manager->editing().deleteItem(a->id());
  manager->editing().deleteItems({b->id(), c->id()});
  sidebar.refresh();
  EXPECT_EQ(sidebar.rowOf(Kind::trash)->data(0, CollectionSidebarView::CountRole).toInt(), 3);
  std::unique_ptr<QMenu> menu(sidebar.contextMenuFor(sidebar.rowOf(Kind::trash), nullptr));
  ASSERT_TRUE(menu);
  ASSERT_EQ(menu->actions().size(), 2);
  view.setViewMode(CollectionViewMode::trash);
  menu->actions().at(0)->trigger();  // Restore All
  EXPECT_EQ(contents(manager->clipboardItems()), (QStringList{"alpha", "beta", "gamma"}));
  EXPECT_TRUE(manager->editing().trashItems().isEmpty());
  EXPECT_EQ(view.viewMode(), CollectionViewMode::history);
  manager->editing().deleteItem(a->id());
  view.setViewMode(CollectionViewMode::trash);
  sidebar.emptyTrash();
  EXPECT_FALSE(manager->editing().canUndo());
  EXPECT_TRUE(manager->editing().trashItems().isEmpty());
  EXPECT_EQ(view.viewMode(), CollectionViewMode::trash);
}

TEST_F(CollectionGridsTest, FoldersAndCategoriesAreDeletedFromTheirMenusAndLeaveTheSelection) {
  SnippetFolder work{QUuid::createUuid(), QStringLiteral("Work"), QStringLiteral("#FF0000"), QStringLiteral("🚀")};
  work.sortOrder = 2;
  SnippetFolder home{QUuid::createUuid(), QStringLiteral("Home"), QStringLiteral("nope"), QStringLiteral("folder")};
  home.sortOrder = 1;
  library.createFolder(work);
  library.createFolder(home);
  CategoryManager& categories = manager->categoryManager();
  Category mine{QUuid::createUuid(), QStringLiteral("Mine"), QStringLiteral("#00FF00"), QStringLiteral("tag")};
  Category hidden{QUuid::createUuid(), QStringLiteral("Hidden"), QStringLiteral("#0000FF"), QStringLiteral("tag")};
  hidden.isVisible = false;
  QList<Category> all = categories.categories();
  all << mine << hidden;
  categories.setCategories(all);
  CollectionContentView& view = open({text("alpha")});
  CollectionSidebarView& sidebar = *view.sidebar();
  sidebar.refresh();
  // Folders by their sort order; only visible user categories.
  QStringList folders;
  for (QTreeWidgetItemIterator it(&sidebar); *it; ++it)
    if ((*it)->data(0, CollectionSidebarView::KindRole).toInt() == int(Kind::folder)) folders << (*it)->text(0);
  EXPECT_EQ(folders, (QStringList{"Home", "Work"}));
  EXPECT_EQ(sidebar.visibleUserCategories().size(), 1);
  sidebar.activate(sidebar.rowOf(Kind::folder, work.id.toString(QUuid::WithoutBraces)));
  EXPECT_EQ(view.selectedSnippetFolderId(), work.id);
  sidebar.toggleCategory(mine.id);
  sidebar.handleDeleteFolder(home.id);
  EXPECT_EQ(view.selectedSnippetFolderId(), work.id);
  sidebar.handleDeleteFolder(work.id);
  EXPECT_FALSE(view.selectedSnippetFolderId());
  EXPECT_EQ(view.viewMode(), CollectionViewMode::snippets);
  sidebar.handleDeleteCategory(mine);
  EXPECT_TRUE(view.filters().userCategories.isEmpty());
  EXPECT_FALSE(categories.findCategory(mine.id));
}

TEST_F(CollectionGridsTest, DropsOnTheSidebarTable) {
  SnippetFolder folder{QUuid::createUuid(), QStringLiteral("Work"), QStringLiteral("#FF0000"), QStringLiteral("folder")};
  library.createFolder(folder);
  CategoryManager& categories = manager->categoryManager();
  Category mine{QUuid::createUuid(), QStringLiteral("Mine"), QStringLiteral("#00FF00"), QStringLiteral("tag")};
  QList<Category> all = categories.categories();
  all << mine;
  categories.setCategories(all);
  const ClipboardItemPtr a = text("alpha"), b = text("beta", 1), c = text("gamma", 2);
  CollectionContentView& view = open({a, b, c});
  CollectionSidebarView& sidebar = *view.sidebar();
  const QString A = ItemDragData::idText(a->id()), B = ItemDragData::idText(b->id());
  // Ids in order, spaces trimmed, pieces that are no id skipped, duplicates kept.
  EXPECT_EQ(sidebar.droppedItemIDs(ownDrag(B + " , nonsense, " + A + "," + A).get()),
            (QList<QUuid>{b->id(), a->id(), a->id()}));
  // Resolved once each, in history order.
  EXPECT_EQ(contents(sidebar.droppedItems(ownDrag(B + "," + A + "," + A).get())), (QStringList{"alpha", "beta"}));
  // Snippets in the folder, in history order.
  EXPECT_TRUE(sidebar.createSnippetsFromDroppedItems(ownDrag(B + "," + A).get(), folder.id));
  ASSERT_EQ(library.snippets().size(), 2);
  EXPECT_EQ(library.snippets().at(0).title, QStringLiteral("alpha"));
  EXPECT_EQ(library.snippets().at(1).folderId, folder.id);
  // All Snippets: no folder.
  sidebar.refresh();
  EXPECT_TRUE(sidebar.dropOnRow(sidebar.rowOf(Kind::allSnippets), ownDrag(A).get()));
  EXPECT_FALSE(library.snippets().at(2).folderId);
  // A category for every dropped item.
  EXPECT_TRUE(sidebar.assignDroppedItems(ownDrag(A + "," + B).get(), mine.id));
  EXPECT_EQ(manager->clipboardItems().at(0)->categoryId(), mine.id);
  EXPECT_EQ(manager->clipboardItems().at(1)->categoryId(), mine.id);
  // The trash: one batch, an id named twice deleted once.
  EXPECT_TRUE(sidebar.trashDroppedItems(ownDrag(A + "," + A + "," + B).get()));
  ASSERT_EQ(manager->editing().undoStack().batches().size(), 1);
  EXPECT_EQ(manager->editing().undoStack().batches().first().size(), 2);
  // Ids of items no longer in the history: snippet and category drops refuse, the trash takes it.
  EXPECT_FALSE(sidebar.createSnippetsFromDroppedItems(ownDrag(A).get(), std::nullopt));
  EXPECT_FALSE(sidebar.assignDroppedItems(ownDrag(A).get(), mine.id));
  EXPECT_TRUE(sidebar.trashDroppedItems(ownDrag(A).get()));
  EXPECT_EQ(library.snippets().size(), 3);
}

TEST_F(CollectionGridsTest, ADropWithoutOwnIdsTakesOnlyTheShownSelectionAndASnippetCardNothing) {
  const ClipboardItemPtr a = text("alpha"), b = text("beta", 1), c = text("gamma", 2);
  CollectionContentView& view = open({a, b, c});
  CollectionSidebarView& sidebar = *view.sidebar();
  view.itemSelection().setSelected({a->id(), c->id()});
  // Another program's drag naming items is not believed: the selection stands in.
  QMimeData foreign;
  foreign.setData(ItemDragData::itemIdType(), ItemDragData::idText(b->id()).toUtf8());
  foreign.setText(QStringLiteral("/home/user/file.txt"));
  EXPECT_EQ(idsOf(sidebar.droppedItems(&foreign)), (QSet<QUuid>{a->id(), c->id()}));
  // A selected item the search hides is not acted on.
  view.setSearchText(QStringLiteral("gam"));
  EXPECT_EQ(idsOf(sidebar.droppedItems(&foreign)), QSet<QUuid>{c->id()});
  // A snippet card dropped on the trash deletes nothing.
  std::unique_ptr<QMimeData> card(SnippetDrag::makeMimeData(SnippetDrag::Kind::snippetReorder, QUuid::createUuid()));
  EXPECT_FALSE(sidebar.trashDroppedItems(card.get()));
  EXPECT_EQ(manager->clipboardItems().size(), 3);
  // With no selection a foreign drop is refused.
  view.itemSelection().setSelected({});
  EXPECT_FALSE(sidebar.trashDroppedItems(&foreign));
}

// ---- the trash grid ----

TEST_F(CollectionGridsTest, TheTrashGridRestoresAndDeletesForGood) {
  const ClipboardItemPtr a = text("alpha"), b = text("beta", 1), c = text("gamma", 2), keep = text("kept", 3);
  CollectionContentView& view = open({a, b, c, keep});
  manager->editing().deleteItems({a->id(), b->id(), c->id()});
  view.setViewMode(CollectionViewMode::trash);
  CollectionTrashGridView& trash = *view.findChild<CollectionTrashGridView*>();
  QLabel* count = trash.findChild<QLabel*>(QStringLiteral("omniscientTrashCount"));
  auto* restoreAll = trash.findChild<QToolButton*>(QStringLiteral("omniscientTrashRestoreAll"));
  QLabel* emptyState = trash.findChild<QLabel*>(QStringLiteral("omniscientTrashEmpty"));
  ASSERT_TRUE(count && restoreAll && emptyState);
  EXPECT_EQ(count->text(), QStringLiteral("(3)"));
  EXPECT_TRUE(restoreAll->isVisibleTo(&trash));
  EXPECT_FALSE(emptyState->isVisibleTo(&trash));
  // Coming on screen: the first item is the selection and the cursor.
  const QUuid first = manager->editing().trashItems().first()->id();
  EXPECT_EQ(view.trashSelection().cursor(), first);
  // Delete: the neighbour takes the selection, the item goes for good.
  key(view, Qt::Key_Delete);
  EXPECT_EQ(manager->editing().trashItems().size(), 2);
  EXPECT_EQ(view.trashSelection().selected(), QSet<QUuid>{*view.trashSelection().cursor()});
  // Return restores the cursor's item.
  const QUuid cursor = *view.trashSelection().cursor();
  key(view, Qt::Key_Return);
  EXPECT_EQ(manager->editing().trashItems().size(), 1);
  EXPECT_TRUE(idsOf(manager->clipboardItems()).contains(cursor));
  // The menu: Restore, Copy, Delete Permanently (its text is the real one, also for a mask).
  std::unique_ptr<QMenu> menu(trash.contextMenu(manager->editing().trashItems().first(), nullptr));
  QStringList titles;
  for (QAction* action : menu->actions())
    if (!action->isSeparator()) titles << action->text();
  EXPECT_EQ(titles, (QStringList{"Restore", "Copy", "Delete Permanently"}));
  menu->actions().at(1)->trigger();
  EXPECT_FALSE(copied().isEmpty());
  menu->actions().at(3)->trigger();
  EXPECT_TRUE(manager->editing().trashItems().isEmpty());
  EXPECT_TRUE(emptyState->isVisibleTo(&trash));
  EXPECT_FALSE(restoreAll->isVisibleTo(&trash));
  EXPECT_EQ(count->text(), QStringLiteral("(0)"));
}

TEST_F(CollectionGridsTest, TrashCellsShowMasksKindsAndFileNames) {
  ClipboardItem::Basics concealed;
  concealed.isConcealed = true;
  const ClipboardItemPtr secret = ClipboardItem::initWithText(concealed, QStringLiteral("hunter2"));
  EXPECT_EQ(CollectionTrashDelegate::shownSummary(*secret), secret->displayContent());
  EXPECT_FALSE(CollectionTrashDelegate::shownPreview(*secret).contains(QStringLiteral("hunter")));
  struct Case {
    ClipboardItemPtr item;
    QString symbol;
  };
  const QList<Case> cases = {{text("https://example.org"), QStringLiteral("link")},
                             {text("#FF8800"), QStringLiteral("paintpalette")},
                             {text("words"), QStringLiteral("doc.text")}};
  for (const Case& c : cases) EXPECT_EQ(CollectionTrashDelegate::rowSymbol(*c.item), c.symbol);
  // Icon data that does not decode shows no icon; the identifier is not tried then.
  ClipboardItem::Basics badIcon;
  badIcon.sourceAppBundleIdentifier = QStringLiteral("org.gnome.Terminal");
  EXPECT_TRUE(CollectionTrashDelegate::sourceIcon(
                  *ClipboardItem::initWithText(badIcon, QStringLiteral("x"), std::nullopt, std::nullopt,
                                               std::nullopt, QByteArray("not an image")))
                  .isNull());
}

// ---- the snippet grid ----

TEST_F(CollectionGridsTest, TheSnippetGridCopiesOnClickAndDeletesOnlyTheCursor) {
  for (const char* title : {"one", "two", "three"}) {
    Snippet s;
    s.id = QUuid::createUuid();
    s.title = QString::fromLatin1(title);
    s.content = QStringLiteral("content of ") + s.title;
    library.createSnippet(s);
  }
  CollectionContentView& view = open({});
  view.setViewMode(CollectionViewMode::snippets);
  QApplication::processEvents();
  CollectionSnippetGridView& grid = *view.snippetGrid();
  ASSERT_EQ(grid.shownIds().size(), 3);
  click(grid.list(), 1);
  EXPECT_EQ(copied(), QStringLiteral("content of two"));
  EXPECT_EQ(grid.recentlyCopiedSnippetId(), grid.shownIds().at(1));
  click(grid.list(), 2, Qt::ShiftModifier);
  EXPECT_EQ(view.snippetSelection().selected().size(), 2);
  key(view, Qt::Key_Delete);
  ASSERT_EQ(library.snippets().size(), 2);
  EXPECT_EQ(view.snippetSelection().selected(), QSet<QUuid>{library.snippets().at(1).id});
  // The search narrows by title and content; a private snippet's content is not searched.
  Snippet secret = library.snippets().at(0);
  secret.isPrivate = true;
  library.updateSnippet(secret);
  view.setSearchText(QStringLiteral("content of one"));
  EXPECT_TRUE(view.filteredSnippets().isEmpty());
  view.setSearchText(QStringLiteral("TWO"));
  EXPECT_EQ(view.filteredSnippets().size(), 1);
}

TEST_F(CollectionGridsTest, TheEditSheetChangesFourFieldsAndStaysOpenWhenTheLibraryRefuses) {
  SnippetFolder folder{QUuid::createUuid(), QStringLiteral("Work"), QStringLiteral("#FF0000"), QStringLiteral("folder")};
  library.createFolder(folder);
  Snippet s;
  s.id = QUuid::createUuid();
  s.title = QStringLiteral("greeting");
  s.content = QStringLiteral("hello");
  s.rtfData = QByteArray("{\\rtf1 hello}");
  s.tags = {QStringLiteral("kept")};
  s.folderId = QUuid::createUuid();  // a folder that is not listed
  library.createSnippet(s);
  CollectionContentView& view = open({});
  view.setViewMode(CollectionViewMode::snippets);
  CollectionSnippetGridView& grid = *view.snippetGrid();
  grid.editSnippet(s);
  SnippetEditSheet* sheet = grid.editSheet();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
  EXPECT_EQ(sheet->parentWidget(), view.window());
  // The unlisted folder stays unless another is chosen.
  EXPECT_EQ(sheet->editedSnippet().folderId, s.folderId);
  sheet->titleField()->setText(QStringLiteral("greeting 2"));
  sheet->contentField()->editor()->setPlainText(QString());
  sheet->findChild<QCheckBox*>(QStringLiteral("snippetEditPrivate"))->setChecked(true);
  sheet->folderField()->setCurrentIndex(1);
  library.setRefusal(QStringLiteral("the disk is full"));
  EXPECT_FALSE(sheet->save());
  EXPECT_TRUE(sheet->errorLabel()->text().contains(QStringLiteral("the disk is full")));
  EXPECT_EQ(library.snippets().first().title, QStringLiteral("greeting"));
  library.setRefusal({});
  EXPECT_TRUE(sheet->save());
  const Snippet saved = library.snippets().first();
  EXPECT_EQ(saved.title, QStringLiteral("greeting 2"));
  EXPECT_FALSE(saved.content);  // cleared: no content, not an empty text
  EXPECT_TRUE(saved.isPrivate);
  EXPECT_EQ(saved.folderId, folder.id);
  // No content, and no rich text left behind of the content that was.
  EXPECT_FALSE(saved.rtfData);
  EXPECT_EQ(saved.tags, s.tags);
  // Keys typed in the sheet never reach the grid.
  grid.editSnippet(saved);
  QTest::keyClick(grid.editSheet()->titleField(), Qt::Key_Delete);
  EXPECT_EQ(library.snippets().size(), 1);
  grid.editSheet()->close();
}

TEST_F(CollectionGridsTest, EditingAFormattedSnippetsTextKeepsTheRichTextInStepWithIt) {
  Snippet s;
  s.id = QUuid::createUuid();
  s.title = QStringLiteral("sign-off");
  s.content = QStringLiteral("Best regards");
  s.rtfData = QByteArray("{\\rtf1\\ansi {\\b Best} regards}");
  library.createSnippet(s);
  CollectionContentView& view = open({});
  view.setViewMode(CollectionViewMode::snippets);
  CollectionSnippetGridView& grid = *view.snippetGrid();
  grid.editSnippet(s);
  SnippetEditSheet* sheet = grid.editSheet();
  ASSERT_TRUE(sheet);
  // The sheet starts from the formatted text.
  QTextCursor cursor(sheet->contentField()->editor()->document());
  cursor.setPosition(1);
  EXPECT_GE(cursor.charFormat().fontWeight(), QFont::Bold);
  // Untouched, the stored rich text stays byte for byte.
  EXPECT_EQ(sheet->editedSnippet().rtfData, s.rtfData);
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(QStringLiteral(", Ana"));
  ASSERT_TRUE(sheet->save());
  const Snippet saved = *library.snippetWithId(s.id);
  EXPECT_EQ(saved.content, QStringLiteral("Best regards, Ana"));
  ASSERT_TRUE(saved.rtfData);
  EXPECT_EQ(RtfReader::toPlainText(*saved.rtfData).text, QStringLiteral("Best regards, Ana"));
  EXPECT_TRUE(saved.rtfData->contains("\\b"));
}

TEST_F(CollectionGridsTest, ACardsTitleBarButtonsActInsteadOfTheClick) {
  UserDefaults::standard().set(QStringLiteral("omniscientListStyle"), QStringLiteral("card"));
  const ClipboardItemPtr a = text("alpha"), b = text("beta", 1);
  CollectionContentView& view = open({a, b});
  TestEnvironment::processEvents();
  CollectionGridList* list = view.itemGrid()->list();
  const QModelIndex second = list->model()->index(1, 0);
  const QRect cell = list->visualRect(second);
  // Where the pin button of the second card is drawn.
  QPoint sum;
  int hits = 0;
  for (int y = cell.top(); y < cell.top() + 50; ++y)
    for (int x = cell.left(); x < cell.right(); ++x)
      if (view.itemGrid()->delegate()->cardButtonAt(second, cell, QPointF(x, y)) == TitleBarItemId::pin) {
        sum += QPoint(x, y);
        ++hits;
      }
  ASSERT_GT(hits, 0);
  const std::optional<QPoint> pin = sum / hits;
  pasteboard.setExternalString(QStringLiteral("other"));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, *pin);
  ASSERT_GE(manager->indexOfItem(b->id()), 0);
  EXPECT_TRUE(manager->clipboardItems().at(manager->indexOfItem(b->id()))->isPinned());
  EXPECT_EQ(copied(), QStringLiteral("other"));
  // The rest of the card is the card's click: it copies.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                    list->visualRect(list->model()->index(manager->indexOfItem(a->id()), 0)).center());
  EXPECT_EQ(copied(), QStringLiteral("alpha"));
}

// A theme change while the window is open: no symbol of the window is left in the old text
// colour (the program's palette is what the theme sets), and the search typed stays; the grids
// keep the program's commands.
TEST_F(CollectionGridsTest, AThemeChangeDrawsTheOpenWindowInTheNewColours) {
  const QPalette original = QApplication::palette();
  open({text("alpha"), text("beta", 1)});
  int setups = 0;
  controller->setViewSetup([&setups](CollectionContentView&) { ++setups; });
  EXPECT_EQ(setups, 1);
  controller->view()->setSearchText(QStringLiteral("al"));
  const auto symbolsIn = [&](const QColor& colour) {
    int found = 0;
    const auto look = [&](const QPixmap& pixmap) {
      const QImage image = pixmap.toImage();
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          if (image.pixelColor(x, y).alpha() == 255 && image.pixelColor(x, y).rgb() == colour.rgb())
            return ++found, void();
    };
    for (QToolButton* button : controller->view()->findChildren<QToolButton*>())
      if (!button->icon().isNull()) look(button->icon().pixmap(button->iconSize()));
    for (QLabel* label : controller->view()->findChildren<QLabel*>())
      if (!label->pixmap().isNull()) look(label->pixmap());
    return found;
  };
  QColor previous = original.color(QPalette::WindowText);
  for (const auto& [textColour, window] :
       {std::pair{QColor(0x10, 0x10, 0x10), QColor(0xfa, 0xfa, 0xfa)},
        std::pair{QColor(0xf2, 0xf2, 0xf2), QColor(0x20, 0x20, 0x20)},
        std::pair{QColor(0x10, 0x10, 0x10), QColor(0xfa, 0xfa, 0xfa)}}) {
    QPalette palette = original;
    palette.setColor(QPalette::WindowText, textColour);
    palette.setColor(QPalette::ButtonText, textColour);
    palette.setColor(QPalette::Text, textColour);
    palette.setColor(QPalette::Window, window);
    QApplication::setPalette(palette);
    controller->applyAppearance();
    TestEnvironment::processEvents();
    EXPECT_EQ(symbolsIn(previous), 0) << previous.name().toStdString();
    EXPECT_EQ(controller->view()->searchText(), QStringLiteral("al"));
    EXPECT_EQ(contents(controller->view()->cachedFilteredItems()), QStringList{"alpha"});
    previous = textColour;
  }
  EXPECT_EQ(setups, 4) << "each new view gets the program's commands";
  QApplication::setPalette(original);
  controller->applyAppearance();
  TestEnvironment::processEvents();
}

// A disabled snippet's card in the collection window is dimmed and says so to a screen reader.
TEST_F(CollectionGridsTest, ADisabledSnippetsCardIsDimmedAndSaysSo) {
  for (const bool enabled : {true, false}) {
    Snippet s;
    s.id = QUuid::createUuid();
    s.title = QStringLiteral("same");
    s.content = QStringLiteral("same text");
    s.isEnabled = enabled;
    s.createdAt = s.lastUsedAt = QDateTime::currentDateTimeUtc().addSecs(enabled ? 0 : -60);
    ASSERT_TRUE(library.createSnippet(s).ok);
  }
  CollectionContentView& view = open({});
  view.setViewMode(CollectionViewMode::snippets);
  QApplication::processEvents();
  CollectionSnippetGridView& grid = *view.snippetGrid();
  ASSERT_EQ(grid.shownIds().size(), 2);
  QAbstractItemModel* model = grid.list()->model();
  QListView* list = grid.list();
  const QImage image = list->viewport()->grab().toImage();
  std::map<bool, double> colour;
  for (int row = 0; row < 2; ++row) {
    const QModelIndex index = model->index(row, 0);
    const std::optional<Snippet> shown = library.snippetWithId(grid.shownIds().at(row));
    ASSERT_TRUE(shown.has_value());
    const QRect rect = list->visualRect(index).intersected(image.rect());
    double saturation = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left(); x <= rect.right(); ++x)
        saturation += QColor(image.pixel(x, y)).hsvSaturationF();
    colour[shown->isEnabled] = saturation;
    EXPECT_EQ(index.data(Qt::AccessibleDescriptionRole).toString().startsWith(QStringLiteral("Disabled.")),
              !shown->isEnabled);
  }
  ASSERT_GT(colour[true], 0);
  EXPECT_LT(colour[false], colour[true] * 0.75) << colour[true] << " " << colour[false];
}

// A folder whose symbol this program has no glyph for (a library made elsewhere) still shows a
// symbol in the sidebar: the folder's, in the folder's colour.
TEST_F(CollectionGridsTest, AFolderWithASymbolThisProgramLacksShowsTheFolderSymbol) {
  SnippetFolder odd{QUuid::createUuid(), QStringLiteral("Odd"), QStringLiteral("#FF0000"),
                    QStringLiteral("sparkles.rectangle.stack.unknown")};
  SnippetFolder plain{QUuid::createUuid(), QStringLiteral("Plain"), QStringLiteral("#FF0000"),
                      QStringLiteral("folder")};
  library.createFolder(odd);
  library.createFolder(plain);
  CollectionContentView& view = open({text("alpha")});
  CollectionSidebarView& sidebar = *view.sidebar();
  sidebar.refresh();
  const auto iconOf = [&sidebar](const SnippetFolder& folder) {
    QTreeWidgetItem* row =
        sidebar.rowOf(Kind::folder, folder.id.toString(QUuid::WithoutBraces));
    return row ? row->icon(0).pixmap(16).toImage() : QImage();
  };
  const QImage shown = iconOf(odd);
  ASSERT_FALSE(shown.isNull());
  EXPECT_EQ(shown, iconOf(plain));
}
