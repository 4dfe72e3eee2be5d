// SPDX-License-Identifier: GPL-3.0-or-later
#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "Categories/CategoryManager.h"
#include "Diagnostics/DebugLogCapture.h"
#include "History/HistoryCategories.h"
#include "History/HistoryDuplicateIndex.h"
#include "History/HistorySearch.h"
#include "History/HistoryWarmup.h"
#include "Store/PersistentHistoryPruner.h"
#include "Support/ClipboardManagerTestSupport.h"

namespace {

QImage smallImage(QRgb colour) {
  QImage image(4, 4, QImage::Format_ARGB32);
  image.fill(colour);
  return image;
}

QByteArray pngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

const QString kCode = QStringLiteral(
    "function add(a, b) {\n  const sum = a + b;\n  return sum;\n}\nexport default add;\n");

// One history of every kind; called twice, it makes equal items that share nothing.
ClipboardItemList mixedHistory() {
  auto basics = [](int i) {
    ClipboardItem::Basics b;
    b.date = Clock::shared().now().addSecs(-i);
    return b;
  };
  ClipboardItemList items;
  int i = 0;
  items.append(ClipboardItem::initWithText(basics(i++), QStringLiteral("plain words here")));
  items.append(ClipboardItem::initWithText(basics(i++), kCode));
  items.append(ClipboardItem::initWithText(basics(i++), QStringLiteral("#FF8800")));
  items.append(ClipboardItem::initWithText(basics(i++), QStringLiteral("https://example.org/a")));
  // Decomposed accents: the comparison form is the composed one.
  items.append(ClipboardItem::initWithText(basics(i++), QStringLiteral("cafe\u0301 del mar")));
  items.append(
      ClipboardItem::initWithText(basics(i++), QStringLiteral("👩‍👩‍👧 family")));
  items.append(ClipboardItem::initWithText(basics(i++), QString()));
  ClipboardItem::Basics concealed = basics(i++);
  concealed.isConcealed = true;
  items.append(ClipboardItem::initWithText(concealed, QStringLiteral("hunter2;const;{x}")));
  items.append(ClipboardItem::initWithImage(basics(i++), smallImage(qRgb(10, 200, 30))));
  items.append(ClipboardItem::initWithFile(basics(i++), QUrl::fromLocalFile("/tmp/notes.txt")));
  items.append(ClipboardItem::initWithFiles(
      basics(i++), {QUrl::fromLocalFile("/tmp/a.png"), QUrl::fromLocalFile("/tmp/b.png")}));
  // An object copy with a text beside its image bytes.
  items.append(ClipboardItem::initWithRepresentations(
      basics(i++), std::nullopt, QStringLiteral("caption { ; }"), std::nullopt,
      pngBytes(smallImage(qRgb(1, 2, 3))), QStringLiteral("png")));
  return items;
}

// The index of `items` built whole.
void buildWhole(HistoryDuplicateIndex& index, const ClipboardItemList& items, quint64 generation) {
  index.beginRebuild(items.size(), generation);
  while (!index.continueRebuild(items, items.size())) {
  }
}

class CacheWarmupTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    CategoryManager::shared().setEnableSmartCategories(true);
  }
  void TearDown() override {
    CategoryManager::shared().setEnableSmartCategories(true);
    HistoryTest::TearDown();
  }

  // Lets the warm-up run to its end.
  bool finishWarmup() {
    return TestEnvironment::waitUntil([&] { return !manager->warmup().isRunning(); });
  }
};

}  // namespace

TEST_F(CacheWarmupTest, ValuesEqualWhatEachItemWorksOutOnFirstUse) {
  for (bool smart : {true, false}) {
    SCOPED_TRACE(smart ? "smart categories on" : "smart categories off");
    CategoryManager::shared().setEnableSmartCategories(smart);
    ClipboardManager& history = manager ? *manager : makeManager();
    const ClipboardItemList warmed = mixedHistory();
    const ClipboardItemList lazy = mixedHistory();
    history.setClipboardItems(warmed);
    history.warmup().start();
    ASSERT_TRUE(finishWarmup());

    CategoryManager& categories = CategoryManager::shared();
    for (qsizetype i = 0; i < warmed.size(); ++i) {
      ClipboardItem& w = *warmed[i];
      ClipboardItem& l = *lazy[i];
      SCOPED_TRACE(w.content().value_or(QStringLiteral("(no text)")).toStdString());
      EXPECT_EQ(w.hasComparisonKey(), w.content().has_value());
      if (smart) {
        ASSERT_TRUE(w._cachedSmartCategorySummaryRaw.has_value());
      } else {
        EXPECT_FALSE(w._cachedSmartCategorySummaryRaw.has_value());
      }
      EXPECT_EQ(categories.smartCategoryIDForItem(w), categories.smartCategoryIDForItem(l));
      EXPECT_EQ(w._cachedSmartCategorySummaryRaw, l._cachedSmartCategorySummaryRaw);
      // The handed-over comparison form against the one the other copy works out itself.
      for (qsizetype j = 0; j < lazy.size(); ++j) {
        EXPECT_EQ(w.hasSameContent(*lazy[j]), lazy[i]->hasSameContent(*lazy[j])) << j;
        EXPECT_EQ(w.matches(*lazy[j]), lazy[i]->matches(*lazy[j])) << j;
      }
    }
    // The composed and decomposed forms of one text are one content.
    const ClipboardItemPtr composed =
        ClipboardItem::initWithText(ClipboardItem::Basics{}, QStringLiteral("caf\u00e9 del mar"));
    EXPECT_TRUE(warmed[4]->hasSameContent(*composed));
    history.setClipboardItems({});
  }
}

TEST_F(CacheWarmupTest, StartsByItselfOnceTheStoredHistoryHasLoaded) {
  ASSERT_TRUE(loadStack());
  insertRows({row(kCode, 30), row("just a sentence", 20), row("#00FF00", 10)});
  ClipboardManager& history = makeManager();
  ASSERT_FALSE(history.isLoadingFromStorage());
  ASSERT_TRUE(finishWarmup());
  const QMap<QString, SmartCategoryID> expected = {{kCode, SmartCategoryID::code},
                                                   {"just a sentence", SmartCategoryID::text},
                                                   {"#00FF00", SmartCategoryID::colors}};
  int seen = 0;
  for (const ClipboardItemPtr& item : history.clipboardItems()) {
    const QString content = item->content().value_or(QString());
    if (!expected.contains(content)) continue;
    ++seen;
    EXPECT_TRUE(item->hasComparisonKey()) << content.toStdString();
    EXPECT_EQ(item->_cachedSmartCategorySummaryRaw.value_or(QStringLiteral("(empty)")),
              Category::rawValue(expected.value(content)))
        << content.toStdString();
  }
  EXPECT_EQ(seen, 3);
}

TEST_F(CacheWarmupTest, TheStoresUpkeepAfterTheLoadComesAsTheWarmUpEndsNotLater) {
  ASSERT_TRUE(loadStack());
  // Written through a connection of their own, as another process would: the stack's watch
  // then reads after them.
  std::unique_ptr<StoreConnection> writer = stack->newBackgroundConnection(QStringLiteral("app"));
  writer->runAndWait([&] {
    for (const char* text : {"first", "second", "third"}) writer->upsert(row(text));
    QString error;
    EXPECT_TRUE(writer->save(&error)) << error.toStdString();
  });
  stack->checkForRemoteChanges();
  const qint64 newest = stack->currentHistoryToken();
  const auto prunedThrough = [&] {
    return stack->mainConnection()
        .database()
        ->scalar(QStringLiteral("SELECT value FROM meta WHERE key = ?"),
                 {QString::fromLatin1(PersistentHistoryPruner::kPrunedThroughKey)})
        .toString()
        .toLongLong();
  };
  ASSERT_LT(prunedThrough(), newest);
  makeManager();
  ASSERT_TRUE(finishWarmup());
  // The clock stands still: the pass is there without its later moment coming.
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return prunedThrough() == newest; }));
}

// The code tests of the texts are run once: the warm-up keeps them in the items' rows, and a
// later start reads them with the rows and runs none, with the same categories. A row whose text
// another writer changed meanwhile has its test run again.
TEST_F(CacheWarmupTest, CodeTestsAreKeptInTheRowsAndNotRunAgainByTheNextStart) {
  ASSERT_TRUE(loadStack());
  const QString longProse = QStringLiteral("A sentence about nothing in particular. ").repeated(8);
  const QString longCode = kCode.repeated(4);
  const std::vector<StoredClipboardItem> rows = {row(kCode, 50), row(longCode, 40),
                                                 row(longProse, 30), row("just a sentence", 20),
                                                 row("#00FF00", 10)};
  insertRows(rows);
  managerServices.loadInBackground = true;
  // One start to the warm-up's end: how many code tests it ran, and each item's category.
  const auto start = [&](QMap<QUuid, std::optional<SmartCategoryID>>& categories) -> qsizetype {
    manager.reset();
    DebugLogCapture& log = DebugLogCapture::shared();
    log.clearEntries();
    captureDebugLog();
    ClipboardManager& history = makeManager();
    QString ready;
    const bool done = TestEnvironment::waitUntil([&] {
      for (const DebugLogEntry& entry : log.entries())
        if (entry.message.startsWith(QStringLiteral("[WARMUP] Item caches ready")))
          ready = entry.message;
      return !ready.isEmpty() && !history.warmup().isRunning();
    });
    log.stopCapturing();
    log.clearEntries();
    EXPECT_TRUE(done);
    settle();
    categories.clear();
    for (const ClipboardItemPtr& item : history.clipboardItems())
      categories[item->id()] = CategoryManager::shared().smartCategoryIDForItem(*item);
    const QRegularExpressionMatch tests =
        QRegularExpression(QStringLiteral("([0-9]+) code tests")).match(ready);
    EXPECT_TRUE(tests.hasMatch()) << ready.toStdString();
    return tests.captured(1).toLongLong();
  };
  QMap<QUuid, std::optional<SmartCategoryID>> first, second, third;
  // (A colour is told by its form: no code test for it.)
  EXPECT_EQ(start(first), qsizetype(rows.size()) - 1);
  EXPECT_EQ(first.value(*rows[0].id), SmartCategoryID::code);
  EXPECT_EQ(first.value(*rows[1].id), SmartCategoryID::code);
  EXPECT_EQ(first.value(*rows[2].id), SmartCategoryID::text);
  EXPECT_EQ(first.value(*rows[4].id), SmartCategoryID::colors);
  for (size_t i = 0; i + 1 < rows.size(); ++i) EXPECT_TRUE(storedRow(*rows[i].id)->codeTests) << i;

  EXPECT_EQ(start(second), 0);
  EXPECT_EQ(second, first);
  // The long texts' folded forms still came: a search finds a word of the stored text.
  manager->search().updateDisplayItems(QStringLiteral("particular"), false);
  ASSERT_EQ(manager->displayItems().size(), 1);
  EXPECT_EQ(manager->displayItems().at(0)->id(), *rows[2].id);
  manager->search().updateDisplayItems(QString(), false);

  // Another writer (another build) turns the code into prose: that row alone is tested again.
  manager.reset();
  StoredClipboardItem changed = *storedRow(*rows[1].id);
  changed.content = longProse + QStringLiteral(" Changed.");
  stack->mainConnection().update(changed);
  ASSERT_TRUE(stack->mainConnection().save());
  EXPECT_FALSE(storedRow(*rows[1].id)->codeTests);
  EXPECT_EQ(start(third), 1);
  EXPECT_EQ(third.value(*rows[1].id), SmartCategoryID::text);
  third.remove(*rows[1].id);
  first.remove(*rows[1].id);
  EXPECT_EQ(third, first);
}

TEST_F(CacheWarmupTest, ItemsChangedOrWorkedOutMeanwhileKeepTheirOwnAnswer) {
  ClipboardManager& history = makeManager();
  const ClipboardItemList items = mixedHistory();
  history.setClipboardItems(items);
  ClipboardItem& becameImage = *items[1];  // the code text
  ClipboardItem& answeredItself = *items[0];
  history.warmup().start();
  // The warm-up's first pass (the comparison forms) has taken the records; now the items change
  // on the main thread before anything is handed over.
  becameImage.setOriginalImageData(pngBytes(smallImage(qRgb(9, 9, 9))));
  answeredItself._cachedSmartCategorySummaryRaw = Category::rawValue(SmartCategoryID::code);
  ASSERT_TRUE(finishWarmup());

  // Nothing worked out for the old record reached the item: what it holds answers for its new
  // record, which the second pass took (the old one, a code text, would have said code).
  if (becameImage._cachedSmartCategorySummaryRaw) {
    EXPECT_EQ(*becameImage._cachedSmartCategorySummaryRaw,
              Category::rawValue(SmartCategoryID::images));
  }
  EXPECT_EQ(CategoryManager::shared().smartCategoryIDForItem(becameImage), SmartCategoryID::images);
  const ClipboardItemPtr sameText = ClipboardItem::initWithText(ClipboardItem::Basics{}, kCode);
  EXPECT_TRUE(becameImage.hasSameContent(*sameText));
  // A value the item already held is not replaced.
  EXPECT_EQ(answeredItself._cachedSmartCategorySummaryRaw,
            Category::rawValue(SmartCategoryID::code));
  EXPECT_TRUE(answeredItself.hasComparisonKey());
}

TEST_F(CacheWarmupTest, StopsWithTheHistoryAndWithTheManager) {
  ClipboardItemList items;
  for (int i = 0; i < 20000; ++i) {
    ClipboardItem::Basics basics;
    basics.date = Clock::shared().now().addSecs(-i);
    items.append(ClipboardItem::initWithText(
        basics, kCode.repeated(1 + i % 5) + QString::number(i) + QStringLiteral(" e\u0301")));
  }
  ClipboardManager& history = makeManager();

  // Cleared: the run ends, and the items it had not reached stay untouched.
  history.setClipboardItems(items);
  history.warmup().start();
  EXPECT_TRUE(history.warmup().isRunning());
  history.setClipboardItems({});
  EXPECT_FALSE(history.warmup().isRunning());
  TestEnvironment::processEvents();
  EXPECT_FALSE(items.last()->_cachedSmartCategorySummaryRaw.has_value());

  // Destroyed mid-run, with results on their way: nothing is delivered to the dead manager.
  history.setClipboardItems(items);
  history.warmup().start();
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return items.first()->_cachedSmartCategorySummaryRaw.has_value(); }));
  ASSERT_TRUE(history.warmup().isRunning());
  manager.reset();
  for (int round = 0; round < 20; ++round) {
    // stays-unchanged: the worker's results find no manager and are dropped
    QThread::msleep(5);
    TestEnvironment::processEvents();
  }
  EXPECT_FALSE(items.last()->_cachedSmartCategorySummaryRaw.has_value());
}

// The searched fields of the items held in memory are folded behind the load as well, so that
// the first letter typed does not fold the whole history on the main thread. The warm-up says
// what the search index holds once it is done; a search then finds what each item holds.
TEST_F(CacheWarmupTest, FoldsTheSearchedTextsSoTheFirstSearchFindsThemReady) {
  ClipboardManager& history = makeManager();
  ClipboardItemList items;
  for (int i = 0; i < 600; ++i) {
    ClipboardItem::Basics basics;
    basics.date = Clock::shared().now().addSecs(-i);
    basics.isConcealed = i == 7;
    const QString marker = i % 50 == 7 ? QStringLiteral(" Needle ") : QStringLiteral(" hay ");
    items.append(ClipboardItem::initWithText(
        basics, QStringLiteral("item %1").arg(i) + marker + QString(200, QLatin1Char('x'))));
  }
  items.append(ClipboardItem::initWithFile(ClipboardItem::Basics{},
                                           QUrl::fromLocalFile(QStringLiteral("/tmp/needle.txt"))));
  DebugLogCapture& log = DebugLogCapture::shared();
  const bool wasEnabled = log.isEnabled();
  log.clearEntries();
  log.setEnabled(true);
  log.startCapturing();
  history.setClipboardItems(items);
  history.warmup().start();
  // Changed after the warm-up took its record: the search finds its new tag.
  items[57]->setCustomTag(QStringLiteral("Tagged Later"));
  ASSERT_TRUE(finishWarmup());
  QString ready;
  for (const DebugLogEntry& entry : log.entries())
    if (entry.message.startsWith(QStringLiteral("[WARMUP] Item caches ready"))) ready = entry.message;
  log.stopCapturing();
  log.clearEntries();
  log.setEnabled(wasEnabled);
  const QRegularExpressionMatch inMemory =
      QRegularExpression(QStringLiteral("folded search texts ([0-9.]+) MB in memory")).match(ready);
  ASSERT_TRUE(inMemory.hasMatch()) << ready.toStdString();
  // 600 texts of about 215 characters, one byte each.
  EXPECT_GE(inMemory.captured(1).toDouble(), 0.1) << ready.toStdString();

  history.search().updateDisplayItems(QStringLiteral("needle"), false);
  QStringList found;
  for (const ClipboardItemPtr& item : history.displayItems())
    found.append(item->fileURL() ? QStringLiteral("file") : item->content()->section(' ', 0, 1));
  // Item 7 is concealed; the file matches by its name.
  EXPECT_EQ(found, QStringList({"item 57", "item 107", "item 157", "item 207", "item 257", "item 307",
                                "item 357", "item 407", "item 457", "item 507", "item 557",
                                "file"}));
  history.search().updateDisplayItems(QStringLiteral("tagged later"), false);
  ASSERT_EQ(history.displayItems().size(), 1);
  EXPECT_EQ(history.displayItems().first().get(), items[57].get());
}

// A search typed while the warm-up is still working (some values handed over, some not yet)
// finds every match, in the history's order: the first search comes at once, after the first
// pass, and after more and more items had their smart category handed over, each over a history
// of new items, and the searches go on, one after each further hand-over, to its end.
TEST_F(CacheWarmupTest, ASearchWhileTheWarmUpRunsFindsEveryMatchInOrder) {
  ClipboardManager& history = makeManager();
  constexpr int kItems = 5000;
  auto makeItems = [] {
    ClipboardItemList items;
    for (int i = 0; i < kItems; ++i) {
      ClipboardItem::Basics basics;
      basics.date = Clock::shared().now().addSecs(-i);
      basics.isConcealed = i % 97 == 3;
      const QString marker =
          i % 13 == 3 ? QStringLiteral(" Nee\u0301dle ") : QStringLiteral(" hay ");
      items.append(ClipboardItem::initWithText(
          basics, QStringLiteral("item %1").arg(i) + marker + QString(i % 300, QLatin1Char('x'))));
    }
    return items;
  };
  auto shown = [&] {
    std::vector<const ClipboardItem*> list;
    for (const ClipboardItemPtr& item : history.displayItems()) list.push_back(item.get());
    return list;
  };
  // How far the warm-up's second pass got: the items whose smart category it handed over (a
  // search remembers none).
  auto categorised = [&](const ClipboardItemList& items) {
    return std::count_if(items.begin(), items.end(), [](const ClipboardItemPtr& item) {
      return item->_cachedSmartCategorySummaryRaw.has_value();
    });
  };
  // Where the first search comes: at once (-1), once the first pass is over (0), or once this
  // many items have their smart category.
  for (int first : {-1, 0, 1, 1024, 2048, 3072, 4096}) {
    const ClipboardItemList items = makeItems();
    // What each query must show: the items that hold it, concealed ones aside, newest first.
    auto expected = [&](auto&& holds) {
      std::vector<const ClipboardItem*> found;
      for (int i = 0; i < kItems; ++i)
        if (holds(i) && i % 97 != 3) found.push_back(items[i].get());
      return found;
    };
    const std::vector<const ClipboardItem*> needles = expected([](int i) { return i % 13 == 3; });
    const std::vector<const ClipboardItem*> withX = expected([](int i) { return i % 300 != 0; });
    history.setClipboardItems(items);
    HistoryWarmup& warmup = history.warmup();
    warmup.start();
    if (first < 0) {
      ASSERT_TRUE(warmup.isRunning());
    }
    ASSERT_TRUE(TestEnvironment::waitUntil([&] {
      return !warmup.isRunning() ||
             (first == 0 ? !warmup.isWorkingOutKeys() : categorised(items) >= first);
    }));
    for (int step = 0; step < 10000; ++step) {
      const bool running = warmup.isRunning();
      history.search().updateDisplayItems(QStringLiteral("NEE\u0301DLE"), false);
      ASSERT_EQ(shown(), needles) << "first search at " << first << ", step " << step;
      history.search().updateDisplayItems(QStringLiteral("x"), false);
      ASSERT_EQ(shown(), withX) << "first search at " << first << ", step " << step;
      if (!running) break;
      // The next search once the warm-up handed more over (or ended).
      const qsizetype before = categorised(items);
      ASSERT_TRUE(TestEnvironment::waitUntil(
          [&] { return !warmup.isRunning() || categorised(items) > before; }));
    }
    ASSERT_TRUE(finishWarmup());
  }
}

// The search field's suggestions name the history's source applications and devices, each
// once, whether the warm-up found them or the history changed under it (a copy from a new
// application meanwhile).
TEST_F(CacheWarmupTest, TheSourceApplicationsAndDevicesAreTheHistorysOwn) {
  ClipboardManager& history = makeManager();
  auto item = [](int i, const char* app, const char* device) {
    ClipboardItem::Basics basics;
    basics.date = Clock::shared().now().addSecs(-i);
    if (app) basics.sourceAppBundleIdentifier = QString::fromLatin1(app);
    ClipboardItemPtr made = ClipboardItem::initWithText(basics, QStringLiteral("text %1").arg(i));
    if (device) made->setSourceDevice(QString::fromLatin1(device));
    return made;
  };
  ClipboardItemList items;
  const char* apps[] = {"org.example.Writer", "org.example.Mail", nullptr, "org.example.Writer"};
  const char* devices[] = {nullptr, "laptop", "desk", "laptop", ""};
  for (int i = 0; i < 3000; ++i) items.append(item(i, apps[i % 4], devices[i % 5]));
  for (bool changedMeanwhile : {false, true}) {
    SCOPED_TRACE(changedMeanwhile ? "a copy during the warm-up" : "no change");
    history.setClipboardItems(items);
    history.warmup().start();
    QStringList expectedApps{"org.example.Writer", "org.example.Mail"};
    if (changedMeanwhile) {
      ClipboardItemList more = items;
      more.prepend(item(-1, "org.example.Paint", "tablet"));
      history.setClipboardItems(more);
      expectedApps.prepend(QStringLiteral("org.example.Paint"));
    }
    ASSERT_TRUE(finishWarmup());
    EXPECT_EQ(history.categories().sourceAppIds(), expectedApps);
    EXPECT_EQ(history.categories().availableSourceDevices(),
              changedMeanwhile ? QStringList({"desk", "laptop", "tablet"})
                               : QStringList({"desk", "laptop"}));
  }
}

TEST_F(CacheWarmupTest, AHeldWarmUpHandsNothingOverUntilReleased) {
  ClipboardManager& history = makeManager();
  const ClipboardItemList items = mixedHistory();
  history.setClipboardItems(items);
  history.warmup().hold(true);
  history.warmup().start();
  // The worker's results wait: the items still answer nothing from it.
  for (int round = 0; round < 20; ++round) {
    // stays-unchanged: the held results do not come in
    QThread::msleep(5);
    TestEnvironment::processEvents();
  }
  EXPECT_TRUE(history.warmup().isRunning());
  EXPECT_FALSE(items.first()->hasComparisonKey());
  EXPECT_FALSE(items.first()->_cachedSmartCategorySummaryRaw.has_value());

  history.warmup().hold(false);
  ASSERT_TRUE(finishWarmup());
  EXPECT_TRUE(items.first()->hasComparisonKey());
  EXPECT_TRUE(items.first()->_cachedSmartCategorySummaryRaw.has_value());

  // Held with nothing left to hand over, the run ends on release.
  history.warmup().hold(true);
  history.setClipboardItems({});
  history.warmup().start();
  EXPECT_TRUE(history.warmup().isRunning());
  history.warmup().hold(false);
  EXPECT_FALSE(history.warmup().isRunning());
}

// Built a few items at a time, the duplicate index answers what a whole build answers: the same
// candidates for every text, the same counts and the same verdict on the list's order; and a
// change told to it drops a rebuild in progress.
TEST(DuplicateIndexTest, ABuildInPartsEqualsAWholeBuild) {
  auto at = [](int minutesAgo) {
    ClipboardItem::Basics basics;
    basics.date = QDateTime::currentDateTimeUtc().addSecs(-60 * minutesAgo);
    return basics;
  };
  auto pinned = [&](int minutesAgo) {
    ClipboardItem::Basics basics = at(minutesAgo);
    basics.isPinned = true;
    return basics;
  };
  const std::vector<std::pair<const char*, ClipboardItemList>> lists = {
      {"simple",
       {ClipboardItem::initWithText(pinned(9), QStringLiteral("pinned")),
        ClipboardItem::initWithText(at(1), QStringLiteral("one")),
        ClipboardItem::initWithText(at(2), QStringLiteral("  one \n")),
        ClipboardItem::initWithText(at(3), QStringLiteral("two")),
        ClipboardItem::initWithFile(at(4), QUrl::fromLocalFile(QStringLiteral("/tmp/f.txt"))),
        ClipboardItem::initWithText(at(5), QStringLiteral("one"))}},
      {"out of date order",
       {ClipboardItem::initWithText(at(3), QStringLiteral("a")),
        ClipboardItem::initWithText(at(1), QStringLiteral("b")),
        ClipboardItem::initWithText(at(2), QStringLiteral("c"))}},
      {"pinned after unpinned",
       {ClipboardItem::initWithText(at(1), QStringLiteral("a")),
        ClipboardItem::initWithText(pinned(2), QStringLiteral("b"))}},
      {"empty", {}},
  };
  auto candidates = [](const HistoryDuplicateIndex& index, const ClipboardItem& item) {
    std::vector<const ClipboardItem*> found;
    index.candidatesFor(item, found);
    index.textsTrimmedTo(item.trimmedComparisonHash(), found);
    std::sort(found.begin(), found.end());
    return found;
  };
  for (const auto& [name, items] : lists) {
    HistoryDuplicateIndex whole, parts;
    buildWhole(whole, items, 7);
    parts.beginRebuild(items.size(), 7);
    int calls = 0;
    while (!parts.continueRebuild(items, 2)) {
      ++calls;
      ASSERT_FALSE(parts.isCurrent(7)) << name;
      ASSERT_TRUE(parts.isRebuilding(7)) << name;
      ASSERT_LT(calls, 100) << name;
    }
    ASSERT_TRUE(parts.isCurrent(7)) << name;
    EXPECT_FALSE(parts.isRebuilding(7)) << name;
    EXPECT_EQ(parts.pinnedCount(), whole.pinnedCount()) << name;
    EXPECT_EQ(parts.isInSimpleOrder(), whole.isInSimpleOrder()) << name;
    for (const ClipboardItemPtr& item : items)
      EXPECT_EQ(candidates(parts, *item), candidates(whole, *item)) << name;
  }

  // Invalidated halfway: it stays unbuilt, and going on does not make it current.
  const ClipboardItemList& items = lists.front().second;
  HistoryDuplicateIndex index;
  index.beginRebuild(items.size(), 3);
  for (int i = 0; i < 4; ++i) index.continueRebuild(items, 1);
  index.invalidate();
  EXPECT_FALSE(index.isRebuilding(3));
  EXPECT_FALSE(index.continueRebuild(items, items.size()));
  EXPECT_FALSE(index.isCurrent(3));
}

// Through the add path's own inserts and trims, the index keeps naming every item of the list by
// its identifier and its text, and no item that left (the removal moves entries back in the
// tables; a wrong move hides the entries behind it).
TEST(DuplicateIndexTest, InsertsAndTrimsKeepEveryItemFindable) {
  std::mt19937 random(17);
  int made = 0;
  auto newItem = [&] {
    ClipboardItem::Basics basics;
    basics.date = QDateTime::currentDateTimeUtc().addSecs(made++);
    const int text = int(random() % 400);
    // A quarter padded, so that the trimmed table has entries to move too.
    const QString padding = text % 4 == 0 ? QStringLiteral("  \n") : QString();
    return ClipboardItem::initWithText(basics, QStringLiteral("text %1").arg(text) + padding);
  };
  ClipboardItemList list;
  for (int i = 0; i < 3000; ++i) list.prepend(newItem());
  // Gone items are kept, so that no new item takes the address of one.
  ClipboardItemList gone;
  HistoryDuplicateIndex index;
  buildWhole(index, list, 1);
  auto check = [&](int step) {
    std::set<const ClipboardItem*> listed;
    for (const ClipboardItemPtr& item : list) listed.insert(item.get());
    std::map<size_t, std::set<const ClipboardItem*>> byTrimmed;
    for (const ClipboardItemPtr& item : list) byTrimmed[item->trimmedComparisonHash()].insert(item.get());
    for (const ClipboardItemPtr& item : list) {
      std::vector<const ClipboardItem*> found;
      index.candidatesFor(*item, found);
      ASSERT_TRUE(std::count(found.begin(), found.end(), item.get()) >= 1) << step;
      std::vector<const ClipboardItem*> trimmed;
      index.textsTrimmedTo(item->trimmedComparisonHash(), trimmed);
      for (const ClipboardItem* other : byTrimmed[item->trimmedComparisonHash()])
        ASSERT_TRUE(std::count(trimmed.begin(), trimmed.end(), other) == 1) << step;
      found.insert(found.end(), trimmed.begin(), trimmed.end());
      for (const ClipboardItem* candidate : found) ASSERT_TRUE(listed.count(candidate)) << step;
    }
  };
  check(0);
  for (int step = 1; step <= 3000; ++step) {
    if (random() % 2) {
      list.prepend(newItem());
      index.noteInserted(list, 0);
    } else if (!list.isEmpty()) {
      gone.append(list.takeLast());
      index.noteRemoved(*gone.last());
    }
    if (step % 500 == 0) check(step);
  }
  EXPECT_TRUE(index.isInSimpleOrder());
  EXPECT_EQ(index.pinnedCount(), 0);
}

// A rebuild in parts follows the add path's inserts and moves made between its parts (in front
// of what it has taken in, behind it, into it and out of it): once done it answers what a whole
// build of the list as it ends up answers.
TEST(DuplicateIndexTest, ARebuildFollowsInsertsAndMovesMadeMeanwhile) {
  std::mt19937 random(5);
  int made = 0;
  auto newItem = [&](bool pinned) {
    ClipboardItem::Basics basics;
    basics.date = QDateTime::currentDateTimeUtc().addSecs(made++);
    basics.isPinned = pinned;
    return ClipboardItem::initWithText(basics, QStringLiteral("text %1").arg(random() % 300));
  };
  auto candidates = [](const HistoryDuplicateIndex& index, const ClipboardItem& item) {
    std::vector<const ClipboardItem*> found;
    index.candidatesFor(item, found);
    index.textsTrimmedTo(item.trimmedComparisonHash(), found);
    std::sort(found.begin(), found.end());
    return found;
  };
  for (const int pinnedCount : {0, 3}) {
    ClipboardItemList list;
    for (int i = 0; i < 400; ++i) list.prepend(newItem(false));
    for (int i = 0; i < pinnedCount; ++i) list.prepend(newItem(true));
    HistoryDuplicateIndex index;
    quint64 generation = 1;
    index.beginRebuild(list.size(), generation);
    int step = 0;
    while (!index.continueRebuild(list, 7)) {
      ASSERT_LT(++step, 1000);
      ASSERT_TRUE(index.isRebuilding(generation));
      // As the add path places them: new and moved unpinned items behind the pinned ones, a
      // moved item re-dated; now and then a move backwards.
      const int front = pinnedCount;
      switch (random() % 4) {
        case 0:
          list.insert(front, newItem(false));
          index.noteInserted(list, front);
          break;
        case 1:
        case 2: {
          const int from = front + int(random() % (list.size() - front));
          const ClipboardItemPtr moved = list.takeAt(from);
          moved->setDate(QDateTime::currentDateTimeUtc().addSecs(made++));
          list.insert(front, moved);
          index.noteMoved(list, from, front);
          break;
        }
        default: {
          const int from = front + int(random() % 20);
          const int to = from + 1 + int(random() % 200);
          const ClipboardItemPtr moved = list.takeAt(from);
          list.insert(to, moved);
          index.noteMoved(list, from, to);
          break;
        }
      }
      index.advanceTo(++generation);
    }
    ASSERT_TRUE(index.isCurrent(generation)) << pinnedCount;
    HistoryDuplicateIndex whole;
    buildWhole(whole, list, generation);
    EXPECT_EQ(index.pinnedCount(), pinnedCount);
    EXPECT_EQ(index.pinnedCount(), whole.pinnedCount());
    // Moves backwards leave the list out of date order: neither build may call it simple.
    EXPECT_EQ(whole.isInSimpleOrder(), false);
    EXPECT_EQ(index.isInSimpleOrder(), whole.isInSimpleOrder());
    for (const ClipboardItemPtr& item : list)
      ASSERT_EQ(candidates(index, *item), candidates(whole, *item)) << pinnedCount;
  }
}

// After a change of a long list the index is built again between turns of the event loop; a copy
// that comes before it is done still finds its earlier copy, and the index then describes the
// list with the copy.
TEST_F(CacheWarmupTest, TheDuplicateIndexOfALongHistoryIsBuiltAgainInPartsBehindTheList) {
  ClipboardManager& m = makeManager();
  ClipboardItemList items;
  for (int i = 0; i < 30000; ++i) {
    ClipboardItem::Basics basics;
    basics.date = Clock::shared().now().addSecs(-i);
    items.append(ClipboardItem::initWithText(basics, QStringLiteral("text number %1").arg(i)));
  }
  m.setClipboardItems(items);
  EXPECT_EQ(m.duplicateIndexIfCurrent(), nullptr);
  m.addClipboardItem(ClipboardItem::initWithText({}, QStringLiteral("text number 25000")));
  EXPECT_EQ(m.clipboardItems().size(), 30000);
  EXPECT_EQ(m.clipboardItems().first()->content(), QStringLiteral("text number 25000"));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return m.duplicateIndexIfCurrent() != nullptr; }));
  const HistoryDuplicateIndex& index = *m.duplicateIndexIfCurrent();
  EXPECT_EQ(index.pinnedCount(), 0);
  std::vector<const ClipboardItem*> found;
  index.candidatesFor(*m.clipboardItems().at(1), found);
  EXPECT_NE(std::find(found.begin(), found.end(), m.clipboardItems().at(1).get()), found.end());

  // A copy of a text the list holds, once it is built: the same item moves up, as before.
  m.addClipboardItem(ClipboardItem::initWithText({}, QStringLiteral("text number 29999")));
  EXPECT_EQ(m.clipboardItems().size(), 30000);
  EXPECT_EQ(m.clipboardItems().first()->content(), QStringLiteral("text number 29999"));
}

// Copies that come while the index of a long history is being built look through the list and
// take one part of the rebuild each, never all of it: a re-copy of an old item (not yet taken in)
// or of a recent one moves that item forward with no second row, and the rebuild comes to its end.
TEST_F(CacheWarmupTest, CopiesDuringARebuildFindTheirEarlierCopiesAndLetItFinish) {
  ClipboardManager& m = makeManager();
  m.setMaxItems(100000);
  ClipboardItemList items;
  for (int i = 0; i < 40000; ++i) {
    ClipboardItem::Basics basics;
    basics.date = Clock::shared().now().addSecs(-i - 10);
    items.append(ClipboardItem::initWithText(basics, QStringLiteral("text number %1").arg(i)));
  }
  m.setClipboardItems(items);
  QCoreApplication::processEvents();
  ASSERT_EQ(m.duplicateIndexIfCurrent(), nullptr);
  const QStringList copies = {QStringLiteral("text number 39000"), QStringLiteral("a new text"),
                              QStringLiteral("text number 3"), QStringLiteral("another text"),
                              QStringLiteral("text number 20000"), QStringLiteral("a new text")};
  for (const QString& text : copies) {
    m.addClipboardItem(ClipboardItem::initWithText({}, text));
    EXPECT_EQ(m.clipboardItems().first()->content(), text);
    if (text == copies.first()) {
      EXPECT_EQ(m.duplicateIndexIfCurrent(), nullptr) << "built at once by a copy";
    }
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(m.clipboardItems().size(), 40002);
  EXPECT_EQ(m.clipboardItems().at(1), items.at(20000));
  EXPECT_EQ(m.clipboardItems().at(3), items.at(3));
  EXPECT_EQ(m.clipboardItems().at(4), items.at(39000));
  // One copy per turn of the event loop, each a change of the list: the rebuild still ends.
  int more = 0;
  while (!m.duplicateIndexIfCurrent() && more < 100) {
    m.addClipboardItem(ClipboardItem::initWithText({}, QStringLiteral("burst %1").arg(more++)));
    QCoreApplication::processEvents();
  }
  ASSERT_NE(m.duplicateIndexIfCurrent(), nullptr);
  EXPECT_EQ(m.clipboardItems().size(), 40002 + more);
  // Now looked up in it: every earlier copy is found, wherever it went meanwhile.
  for (const QString& text : {QStringLiteral("text number 39000"), QStringLiteral("another text"),
                              QStringLiteral("text number 39999"), QStringLiteral("a new text")}) {
    m.addClipboardItem(ClipboardItem::initWithText({}, text));
    EXPECT_EQ(m.clipboardItems().first()->content(), text);
    EXPECT_NE(m.duplicateIndexIfCurrent(), nullptr);
  }
  EXPECT_EQ(m.clipboardItems().size(), 40002 + more);
  QSet<QString> texts;
  for (const ClipboardItemPtr& item : m.clipboardItems()) texts.insert(item->content().value_or(QString()));
  EXPECT_EQ(texts.size(), m.clipboardItems().size());
}

// A burst of copies leaves the event loop few turns for the rebuild's parts; each copy takes one
// itself, so that the copies soon look their earlier copies up instead of each looking through the
// whole list, also while the warm-up still works the texts' comparison forms out (the copies then
// work out those of the texts taken in). What they find is what the look through the list finds.
TEST_F(CacheWarmupTest, ARunOfCopiesAloneBuildsTheIndexEvenBeforeTheComparisonFormsAreIn) {
  ClipboardManager& m = makeManager();
  m.setMaxItems(100000);
  ClipboardItemList items;
  for (int i = 0; i < 30000; ++i) {
    ClipboardItem::Basics basics;
    basics.date = Clock::shared().now().addSecs(-i - 10);
    // Some texts are not in their composed form: their comparison form differs from the text.
    const QString text = i % 7 == 0 ? QStringLiteral("cafe\u0301 %1").arg(i)
                                    : QStringLiteral("text number %1").arg(i);
    items.append(ClipboardItem::initWithText(basics, text));
  }
  m.setClipboardItems(items);
  m.warmup().start();
  ASSERT_TRUE(m.warmup().isWorkingOutKeys());
  ASSERT_EQ(m.duplicateIndexIfCurrent(), nullptr);
  // No turn of the event loop between the copies: only the copies move the rebuild on.
  int copies = 0;
  while (!m.duplicateIndexIfCurrent() && copies < 40) {
    const QString text = copies == 2   ? QStringLiteral("text number 29997")
                         : copies == 3 ? QStringLiteral("caf\u00e9 29995")
                                       : QStringLiteral("burst %1").arg(copies);
    m.addClipboardItem(ClipboardItem::initWithText({}, text));
    EXPECT_EQ(m.clipboardItems().first()->content()->normalized(QString::NormalizationForm_C),
              text)
        << copies;
    ++copies;
  }
  ASSERT_NE(m.duplicateIndexIfCurrent(), nullptr);
  EXPECT_TRUE(m.warmup().isWorkingOutKeys());
  EXPECT_LT(copies, 20);
  // The re-copies moved their items up ("café" composed found the decomposed text it equals).
  const auto itemWith = [&](const QString& text) {
    for (const ClipboardItemPtr& item : m.clipboardItems())
      if (item->content() == text) return item;
    return ClipboardItemPtr();
  };
  EXPECT_EQ(m.clipboardItems().size(), 30000 + copies - 2);
  EXPECT_EQ(m.clipboardItems().indexOf(items.at(29997)), copies - 3);
  EXPECT_EQ(m.clipboardItems().indexOf(items.at(29995)), copies - 4);

  // Looked up in the index now, before and after the warm-up's end: the earlier copies are
  // found, wherever they went, composed or not.
  const auto recopy = [&](const QString& text, const ClipboardItemPtr& expected) {
    const qsizetype before = m.clipboardItems().size();
    m.addClipboardItem(ClipboardItem::initWithText({}, text));
    SCOPED_TRACE(text.toStdString());
    EXPECT_NE(m.duplicateIndexIfCurrent(), nullptr);
    EXPECT_EQ(m.clipboardItems().size(), before);
    EXPECT_EQ(m.clipboardItems().first(), expected);
  };
  recopy(QStringLiteral("caf\u00e9 29988"), items.at(29988));
  recopy(QStringLiteral("burst 0"), itemWith(QStringLiteral("burst 0")));
  // The warm-up's comparison forms, come in since, leave the index as it was.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !m.warmup().isWorkingOutKeys(); }));
  m.warmup().hold(true);
  EXPECT_TRUE(items.at(5)->hasComparisonKey());
  EXPECT_TRUE(items.at(7)->hasComparisonKey());
  recopy(QStringLiteral("text number 5"), items.at(5));
  recopy(QStringLiteral("cafe\u0301 7"), items.at(7));
  QSet<QString> texts;
  for (const ClipboardItemPtr& item : m.clipboardItems())
    texts.insert(item->content().value_or(QString()).normalized(QString::NormalizationForm_C));
  EXPECT_EQ(texts.size(), m.clipboardItems().size());
  m.warmup().hold(false);
  m.warmup().cancel();
}

// The warm-up works the texts' comparison forms out first: from then on copies look up their
// earlier copies in the duplicate index (built in parts behind the first of them) while the rest of
// the warm-up goes on, instead of each looking through the whole list.
TEST_F(CacheWarmupTest, CopiesUseTheDuplicateIndexOnceTheComparisonFormsAreIn) {
  ClipboardManager& m = makeManager();
  m.setMaxItems(100000);
  ClipboardItemList items;
  for (int i = 0; i < 30000; ++i) {
    ClipboardItem::Basics basics;
    basics.date = Clock::shared().now().addSecs(-i);
    items.append(ClipboardItem::initWithText(basics, QStringLiteral("text number %1").arg(i)));
  }
  m.setClipboardItems(items);
  m.warmup().start();
  ASSERT_TRUE(m.warmup().isWorkingOutKeys());
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !m.warmup().isWorkingOutKeys(); }));
  // The rest of the warm-up waits meanwhile.
  m.warmup().hold(true);
  ASSERT_TRUE(m.warmup().isRunning());
  for (const ClipboardItemPtr& item : items) EXPECT_TRUE(item->hasComparisonKey());

  m.addClipboardItem(ClipboardItem::initWithText({}, QStringLiteral("text number 25000")));
  EXPECT_EQ(m.clipboardItems().size(), 30000);
  EXPECT_EQ(m.clipboardItems().first(), items.at(25000));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return m.duplicateIndexIfCurrent() != nullptr; }));
  m.addClipboardItem(ClipboardItem::initWithText({}, QStringLiteral("a new text")));
  EXPECT_EQ(m.clipboardItems().size(), 30001);
  EXPECT_NE(m.duplicateIndexIfCurrent(), nullptr);
  m.addClipboardItem(ClipboardItem::initWithText({}, QStringLiteral("text number 7")));
  EXPECT_EQ(m.clipboardItems().first(), items.at(7));
  EXPECT_EQ(m.clipboardItems().at(1)->content(), QStringLiteral("a new text"));

  m.warmup().hold(false);
  EXPECT_TRUE(finishWarmup());
}
