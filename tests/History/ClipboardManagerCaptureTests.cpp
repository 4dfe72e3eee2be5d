// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QFont>
#include <QPainter>

#include "Base/SqliteDatabase.h"
#include "Base/UserDefaults.h"
#include "History/CopySound.h"
#include "History/HistoryCategories.h"
#include "History/HistoryEditing.h"
#include "History/HistoryPaste.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "History/HistorySavePipeline.h"

namespace {

QImage renderText(const QString& text) {
  QImage image(900, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(64);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(40, 120, text);
  return image;
}

ClipboardItemPtr textAged(const QString& content, qint64 secondsAgo = 0, bool pinned = false) {
  ClipboardItem::Basics basics;
  basics.date = Clock::shared().now().addSecs(-secondsAgo);
  basics.isPinned = pinned;
  return ClipboardItem::initWithText(basics, content);
}

class CaptureAddTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    ClipboardItem::setLocalHostNameOverride(QStringLiteral("test-host"));
  }
  void TearDown() override {
    ClipboardItem::setLocalHostNameOverride(std::nullopt);
    HistoryTest::TearDown();
  }

  // A manager whose link-preview hook records the items it is asked for.
  ClipboardManager& makeRecordingManager() {
    if (!stack) {
      EXPECT_TRUE(loadStack());
    }
    ClipboardManager::Services services;
    services.fetchLinkPreview = [this](const ClipboardItemPtr& item) { previewed.append(item); };
    services.recognizeImageText = findsNoText();
    manager = std::make_unique<ClipboardManager>(nullptr, services);
    manager->setMaxItems(ClipboardManager::kUnlimited);
    return *manager;
  }

  static ClipboardItemPtr concealedText(const QString& content) {
    ClipboardItem::Basics basics;
    basics.isConcealed = true;
    return ClipboardItem::initWithText(basics, content);
  }

  ClipboardItemList previewed;
};

}  // namespace

// ---- placing new and repeated items ------------------------------------------------------------

TEST_F(CaptureAddTest, NewItemGoesBehindThePinnedItemsAndIsStoredWithThisComputer) {
  ClipboardManager& history = makeRecordingManager();
  // A pinned item lying behind unpinned ones still counts.
  history.setClipboardItems({text("pinned a", 10, true), text("pinned b", 20, true),
                             text("older", 30), text("pinned c", 40, true)});
  ClipboardItemPtr added = text("new");
  history.addClipboardItem(added);
  ASSERT_EQ(history.clipboardItems().size(), 5);
  EXPECT_EQ(history.clipboardItems().at(3), added);
  EXPECT_EQ(added->sourceDevice(), QStringLiteral("test-host"));

  ClipboardItem::Basics remote;
  remote.sourceAppBundleIdentifier = ClipboardItem::kUniversalClipboardBundleIdentifier;
  ClipboardItemPtr fromPhone = ClipboardItem::initWithText(remote, QStringLiteral("from phone"));
  history.addClipboardItem(fromPhone);
  EXPECT_FALSE(fromPhone->sourceDevice().has_value());

  // A pinned item handed in is placed like an unpinned one.
  ClipboardItemPtr pinnedNew = text("pinned new", 0, true);
  history.addClipboardItem(pinnedNew);
  EXPECT_EQ(history.indexOfItem(pinnedNew->id()), 3);
  settle();
  ASSERT_TRUE(storedRow(added->id()));
  EXPECT_EQ(storedRow(added->id())->sourceDevice, QStringLiteral("test-host"));
  EXPECT_TRUE(storedRow(fromPhone->id()));
}

TEST_F(CaptureAddTest, EveryItemPinnedPutsTheNewItemLast) {
  ClipboardManager& history = makeRecordingManager();
  history.setClipboardItems({text("p1", 10, true), text("p2", 20, true)});
  history.addClipboardItem(text("new"));
  EXPECT_EQ(contents(history.clipboardItems()), QStringList({"p1", "p2", "new"}));
}

struct RepeatCase {
  const char* name;
  // Builds the history; returns the index of the item the repeat should find.
  std::function<int(ClipboardItemList&)> history;
  // The repeated copy, given the item it repeats.
  std::function<ClipboardItemPtr(const ClipboardItemPtr&)> repeat;
  int expectedIndex;
  bool dateRefreshed;
};

// A 4 by 4 image of one colour, `secondsAgo` old, from `source` when given.
static ClipboardItemPtr imageAged(Qt::GlobalColor color, qint64 secondsAgo,
                                  const std::optional<QString>& source = std::nullopt) {
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(color);
  ClipboardItem::Basics basics;
  basics.date = Clock::shared().now().addSecs(-secondsAgo);
  std::optional<QUrl> url;
  if (source) url = QUrl(*source);
  return ClipboardItem::initWithImage(basics, image, url);
}

class CaptureRepeat : public CaptureAddTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(CaptureRepeat, MovesTheExistingItemAndDropsTheCopy) {
  const RepeatCase& c = GetParam();
  ClipboardManager& history = makeRecordingManager();
  ClipboardItemList items;
  const int index = c.history(items);
  history.setClipboardItems(items);
  history.saves().saveItemsInBackground(items);
  settle();
  const ClipboardItemPtr existing = items.at(index);
  const QDateTime before = existing->date();
  const bool wasPinned = existing->isPinned();
  clock.advance(60000);

  history.addClipboardItem(c.repeat(existing));
  ASSERT_EQ(history.clipboardItems().size(), items.size()) << "nothing is inserted";
  EXPECT_EQ(history.indexOfItem(existing->id()), c.expectedIndex);
  EXPECT_EQ(existing->isPinned(), wasPinned);
  EXPECT_EQ(existing->date(), c.dateRefreshed ? clock.now() : before);
  settle();
  EXPECT_EQ(storedRows().size(), size_t(items.size()));
  EXPECT_EQ(storedRow(existing->id())->date, existing->date());
  EXPECT_TRUE(previewed.isEmpty()) << "repeats start no follow-up work";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaptureRepeat,
    ::testing::Values(
        RepeatCase{"SameTextUnpinned",
                   [](ClipboardItemList& items) {
                     for (int i = 0; i < 8; ++i)
                       items.append(textAged(QStringLiteral("item %1").arg(i), i + 1));
                     return 5;
                   },
                   [](const ClipboardItemPtr& e) { return textAged(*e->content()); }, 0, true},
        RepeatCase{"SameTextOfAPinnedItem",
                   [](ClipboardItemList& items) {
                     for (int i = 0; i < 3; ++i)
                       items.append(textAged(QStringLiteral("pin %1").arg(i), i + 1, true));
                     items.append(textAged("loose", 10));
                     return 2;
                   },
                   [](const ClipboardItemPtr& e) { return textAged(*e->content()); }, 0, true},
        RepeatCase{"UnpinnedRepeatBehindPinnedItems",
                   [](ClipboardItemList& items) {
                     items.append(textAged("pin", 1, true));
                     items.append(textAged("a", 2));
                     items.append(textAged("b", 3));
                     return 2;
                   },
                   [](const ClipboardItemPtr& e) { return textAged(*e->content()); }, 1, true},
        // Too long for the content test; the equality test finds it and leaves its time.
        RepeatCase{"HugeTextFoundByEquality",
                   [](ClipboardItemList& items) {
                     items.append(textAged("newest", 1));
                     items.append(textAged(QString(60000, QLatin1Char('x')), 5));
                     return 1;
                   },
                   [](const ClipboardItemPtr& e) { return textAged(*e->content()); }, 0, false},
        // An image of the same source address is a repeat by equality, but the same bytes
        // further down are found by the content test, which decides first.
        RepeatCase{"ContentTestWinsOverAnEarlierEqualItem",
                   [](ClipboardItemList& items) {
                     items.append(
                         imageAged(Qt::red, 1, QStringLiteral("https://example.org/a.png")));
                     items.append(imageAged(Qt::blue, 2));
                     return 1;
                   },
                   [](const ClipboardItemPtr&) {
                     return imageAged(Qt::blue, 0, QStringLiteral("https://example.org/a.png"));
                   },
                   0, true},
        // The same item handed in again is never listed twice.
        RepeatCase{"SameIdentifier",
                   [](ClipboardItemList& items) {
                     items.append(textAged("newest", 1));
                     items.append(textAged("other", 5));
                     return 1;
                   },
                   [](const ClipboardItemPtr& e) {
                     ClipboardItem::Basics basics;
                     basics.id = e->id();
                     return ClipboardItem::initWithText(basics, QStringLiteral("changed"));
                   },
                   0, false}),
    [](const ::testing::TestParamInfo<RepeatCase>& info) { return std::string(info.param.name); });

// What a look at every item finds for `copy`: the first item with the same content, else the
// first equal one (or the same item), else none.
static ClipboardItemPtr earlierCopyByPlainScan(const ClipboardItemList& items,
                                               const ClipboardItemPtr& copy) {
  for (const ClipboardItemPtr& item : items)
    if (item && copy->hasSameContent(*item)) return item;
  for (const ClipboardItemPtr& item : items)
    if (item == copy || item->id() == copy->id() || copy->matches(*item)) return item;
  return nullptr;
}

// The look for an earlier copy goes through an index of the history that follows the history's
// changes: after edits, deletes, trims, pins and reloads it finds what a look at every item finds.
TEST_F(CaptureAddTest, RepeatsAreFoundAfterEditsDeletesTrimsAndReloads) {
  ClipboardManager& history = makeRecordingManager();
  for (int i = 0; i < 10; ++i)
    history.addClipboardItem(textAged(QStringLiteral("text %1").arg(i), 100 - i));
  // Composed and decomposed forms of one text are the same content.
  history.addClipboardItem(textAged(QStringLiteral("caf\u00e9"), 50));
  settle();

  int repeats = 0;
  auto copyAndCheck = [&](const QString& content) {
    SCOPED_TRACE(content.toStdString());
    clock.advance(1000);
    const ClipboardItemList before = history.clipboardItems();
    const ClipboardItemPtr copy = textAged(content);
    const ClipboardItemPtr earlier = earlierCopyByPlainScan(before, copy);
    history.addClipboardItem(copy);
    const ClipboardItemList& after = history.clipboardItems();
    int pinned = 0;
    for (const ClipboardItemPtr& item : after) pinned += item->isPinned() ? 1 : 0;
    if (earlier) {
      ++repeats;
      EXPECT_EQ(history.indexOfItem(copy->id()), -1) << "a repeat adds nothing";
      EXPECT_EQ(after.size(), before.size());
      EXPECT_EQ(history.indexOfItem(earlier->id()), earlier->isPinned() ? 0 : pinned)
          << "the earlier copy comes first";
    } else {
      EXPECT_EQ(history.indexOfItem(copy->id()), pinned) << "a new copy comes first";
    }
  };

  copyAndCheck(QStringLiteral("text 3"));
  copyAndCheck(QStringLiteral("cafe\u0301"));
  copyAndCheck(QStringLiteral("new one"));
  copyAndCheck(QStringLiteral("new one"));

  // An edit replaces the text: the new one is found, the old one is not.
  history.editing().editClipboardItem(history.clipboardItems().at(4), QStringLiteral("edited"), std::nullopt);
  settle();
  copyAndCheck(QStringLiteral("edited"));
  copyAndCheck(QStringLiteral("text 5"));

  // A deleted item is not found any more.
  const ClipboardItemPtr gone = history.clipboardItems().at(2);
  history.editing().deleteItem(gone->id());
  copyAndCheck(*gone->content());

  // Pinned and moved items are found where they are, and new items keep going behind the pinned.
  history.setPinned(history.clipboardItems().at(6)->id(), true);
  history.editing().moveItem(7, 2);
  copyAndCheck(QStringLiteral("text 1"));
  copyAndCheck(QStringLiteral("another"));

  // Items the trim took are not found; those it kept are.
  const ClipboardItemPtr last = history.clipboardItems().last();
  history.setMaxItems(6);
  copyAndCheck(*last->content());
  copyAndCheck(*history.clipboardItems().at(4)->content());
  for (int i = 0; i < 4; ++i) copyAndCheck(QStringLiteral("after the trim %1").arg(i));
  EXPECT_EQ(history.clipboardItems().size(), 6);

  // A reload brings in new item objects from the store.
  settle();
  history.loader().loadClipboardItems(true);
  settle();
  ASSERT_EQ(history.clipboardItems().size(), 6);
  for (const ClipboardItemPtr& item : ClipboardItemList(history.clipboardItems()))
    copyAndCheck(*item->content());
  copyAndCheck(QStringLiteral("after the reload"));
  EXPECT_GE(repeats, 10);
}

// Adds trim the history as the whole-history trim does, whatever order pins, moves and dates
// left it in.
TEST_F(CaptureAddTest, AddsTrimAsTheFullTrimDoes) {
  struct Shape {
    const char* name;
    std::function<void(ClipboardManager&)> arrange;
  };
  const std::vector<Shape> shapes = {
      {"newest first", [](ClipboardManager&) {}},
      {"a pinned item further down",
       [](ClipboardManager& m) { m.setPinned(m.clipboardItems().at(5)->id(), true); }},
      {"moved out of date order", [](ClipboardManager& m) { m.editing().moveItem(6, 1); }},
      {"an old copy added last",
       [](ClipboardManager& m) { m.addClipboardItem(textAged(QStringLiteral("old"), 5000)); }},
  };
  ClipboardManager& history = makeRecordingManager();
  history.setHistoryTimePeriod(ClipboardManager::HistoryTimePeriod::day);
  for (const Shape& shape : shapes) {
    for (const bool timeLimit : {false, true}) {
      SCOPED_TRACE(std::string(shape.name) + (timeLimit ? ", time limit" : ", count limit"));
      history.setUseTimeLimitInsteadOfCount(timeLimit);
      history.setMaxItems(ClipboardManager::kUnlimited);
      ClipboardItemList items;
      for (int i = 0; i < 10; ++i)
        items.append(textAged(QStringLiteral("item %1").arg(i), i * 3600 + 60));
      history.setClipboardItems(items);
      if (!timeLimit) history.setMaxItems(10);
      shape.arrange(history);
      history.addClipboardItem(textAged(QStringLiteral("warm-up")));
      // Half of the items grow older than a day.
      clock.advance(qint64(20) * 3600 * 1000);

      // What the whole-history trim leaves of the list with the next copy where adds put it.
      const ClipboardItemList original = history.clipboardItems();
      const ClipboardItemPtr copy = textAged(QStringLiteral("copy"));
      ClipboardItemList withCopy = original;
      int pinned = 0;
      for (const ClipboardItemPtr& item : original) pinned += item->isPinned() ? 1 : 0;
      withCopy.insert(pinned, copy);
      history.setClipboardItems(withCopy);
      history.trimHistory();
      const QStringList expected = contents(history.clipboardItems());

      history.setClipboardItems(original);
      history.addClipboardItem(copy);
      EXPECT_EQ(contents(history.clipboardItems()), expected);
    }
  }
  settle();
}

TEST_F(CaptureAddTest, ActiveBoardAndPasteStackFollowNewAndRepeatedItems) {
  ClipboardManager& history = makeRecordingManager();
  const std::optional<ClipboardBoard> board = history.categories().createClipboardBoard(QStringLiteral("Work"));
  ASSERT_TRUE(board);
  history.categories().setActiveClipboardBoard(board->id);
  history.paste().activatePasteStack();

  ClipboardItemPtr first = text("first");
  history.addClipboardItem(first);
  history.addClipboardItem(text("second"));
  history.addClipboardItem(text("first"));  // a repeat

  const auto boardItems = [&] {
    for (const ClipboardBoard& b : history.clipboardBoards())
      if (b.id == board->id) return b.itemIDs;
    return QList<QUuid>();
  };
  ASSERT_EQ(boardItems().size(), 2);
  EXPECT_EQ(boardItems().first(), first->id()) << "the repeat is first, once";
  ASSERT_EQ(history.paste().pasteStack().size(), 3) << "repeats are pushed too";
  EXPECT_EQ(history.paste().pasteStack().items().first(), first);
  EXPECT_EQ(history.paste().pasteStack().items().last(), first);
}

TEST_F(CaptureAddTest, NewItemsAreTrimmedToTheLimit) {
  ClipboardManager& history = makeRecordingManager();
  history.setMaxItems(5);
  for (int i = 0; i < 7; ++i) history.addClipboardItem(text(QStringLiteral("n%1").arg(i), 10 - i));
  EXPECT_EQ(history.clipboardItems().size(), 5);
  EXPECT_EQ(history.clipboardItems().first()->content(), QStringLiteral("n6"));
  settle();
  EXPECT_EQ(storedRows().size(), 5u);
}

// A new copy's row is on its way to the store while the views still take the list's change (a
// long history's views take a while); a copy the trim takes at once never gets a row.
TEST_F(CaptureAddTest, NewCopyIsWrittenWhileTheViewsTakeTheChange) {
  ClipboardManager& history = makeRecordingManager();
  settle();
  const QString path = *stack->currentStoreURL();
  const auto rowsWith = [&](const QString& content) {
    SqliteDatabase db;
    if (!db.open(path, false)) return qint64(-1);
    return db
        .scalar(QStringLiteral("SELECT count(*) FROM ClipboardItem WHERE content = ?"), {content})
        .toLongLong();
  };
  bool writtenMeanwhile = false;
  const QMetaObject::Connection slowView =
      QObject::connect(&history, &ClipboardManager::clipboardItemsChanged, [&] {
        QElapsedTimer waited;
        waited.start();
        while (!writtenMeanwhile && waited.elapsed() < 5000) {
          writtenMeanwhile = rowsWith(QStringLiteral("fresh copy")) == 1;
          if (!writtenMeanwhile) QThread::msleep(5);
        }
      });
  history.addClipboardItem(text("fresh copy"));
  QObject::disconnect(slowView);
  EXPECT_TRUE(writtenMeanwhile);

  // A pinned item fills a limit of one: the next copy is trimmed as it arrives.
  history.addClipboardItem(text("pinned", 60, true));
  history.setMaxItems(1);
  history.addClipboardItem(text("trimmed at once"));
  settle();
  ASSERT_EQ(history.clipboardItems().size(), 1);
  EXPECT_EQ(history.clipboardItems().first()->content(), QStringLiteral("pinned"));
  EXPECT_EQ(rowsWith(QStringLiteral("trimmed at once")), 0);
  EXPECT_EQ(rowsWith(QStringLiteral("pinned")), 1);
}

// ---- link previews and concealed content --------------------------------------------------------

TEST_F(CaptureAddTest, LinkPreviewsStartAfterTheSaveForPlainLinksOnly) {
  ClipboardManager& history = makeRecordingManager();
  captureDebugLog();
  ClipboardItemPtr link = text("https://example.org/page");
  history.addClipboardItem(link);
  EXPECT_TRUE(previewed.isEmpty()) << "only once the save has finished";
  history.addClipboardItem(text("see https://example.org/other for more"));
  history.addClipboardItem(concealedText("https://hunter2.example/secret-token"));
  history.addClipboardItem(concealedText("correct horse battery"));
  settle();
  ASSERT_EQ(previewed.size(), 1);
  EXPECT_EQ(previewed.first(), link);

  // The concealed texts reach no log line.
  for (const DebugLogEntry& entry : DebugLogCapture::shared().entries()) {
    EXPECT_FALSE(entry.message.contains(QStringLiteral("hunter2"))) << entry.message.toStdString();
    EXPECT_FALSE(entry.message.contains(QStringLiteral("horse"))) << entry.message.toStdString();
  }
  EXPECT_TRUE(debugLogContains(QStringLiteral("➕ [ADD] Added new item at position 0")));
}

TEST_F(CaptureAddTest, ResultForARowThatIsGoneChangesNothing) {
  ClipboardManager& history = makeRecordingManager();
  ClipboardItemPtr item = ClipboardItem::initWithImage({}, renderText(QStringLiteral("x")));
  item->setOcrProcessingStatus(QStringLiteral("processing"));
  history.setClipboardItems({item});
  history.storeExtractedText(item->id(), QStringLiteral("late"));
  EXPECT_EQ(item->ocrProcessingStatus(), QStringLiteral("processing"));
  EXPECT_FALSE(item->extractedTextCache());
}
