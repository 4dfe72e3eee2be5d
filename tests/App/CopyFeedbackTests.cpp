// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "App/CopyFeedback.h"
#include "History/HistoryWarmup.h"
#include "Support/CopyTestSupport.h"

namespace {

// Builds small histories in memory and checks which of their items CopyFeedback picks for a copied
// text, list of files or image. Cases are tables of expected positions; a lookup's result is
// turned back into positions in the history, so order matters as well as content. Texts and images
// are looked up twice, by a plain walk and through a HistoryDuplicateIndex, and both must agree.
// The last test runs on a loaded store and also counts how many stored texts the indexed lookup
// reads.
ClipboardItemPtr text(const QString& content) {
  return ClipboardItem::initWithText(ClipboardItem::Basics{}, content);
}
ClipboardItemPtr file(const QString& path) {
  return ClipboardItem::initWithFile(ClipboardItem::Basics{}, QUrl::fromLocalFile(path));
}
ClipboardItemPtr files(const QStringList& paths) {
  QList<QUrl> urls;
  for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
  return ClipboardItem::initWithFiles(ClipboardItem::Basics{}, urls);
}
ClipboardItemPtr image() {
  QImage picture(4, 4, QImage::Format_ARGB32);
  picture.fill(Qt::blue);
  return ClipboardItem::initWithImage(ClipboardItem::Basics{}, picture);
}

// Positions of `found` in `items`.
QList<int> positions(const QList<ClipboardItemPtr>& items, const QList<ClipboardItemPtr>& found) {
  // The order of `found` is kept, so a case also checks the order of the matches. An item outside
  // the list would give -1, which no case expects.
  QList<int> result;
  for (const ClipboardItemPtr& item : found) result << int(items.indexOf(item));
  return result;
}

// Changes the item it is given and hands the same one back, so it can be nested inside a list of
// items.
ClipboardItemPtr pinned(ClipboardItemPtr item) {
  item->setIsPinned(true);
  return item;
}

// The index of `items` as the history keeps it for its list.
std::unique_ptr<HistoryDuplicateIndex> indexOf(const QList<ClipboardItemPtr>& items) {
  // The rebuild goes in steps, and the loop repeats until continueRebuild reports the end. Callers
  // pass only the raw pointer on, so they must hold the returned index for as long as the lookup
  // runs.
  auto index = std::make_unique<HistoryDuplicateIndex>();
  index->beginRebuild(items.size(), 1);
  while (!index->continueRebuild(items, items.size())) {
  }
  return index;
}

}  // namespace

// Each case is looked up by a walk through the list and through the history's index: both
// find the same items.
TEST(CopyFeedback, TextCopiesFindUpToThreeEqualItemsElseOneByPrefix) {
  struct Case {
    const char* name;
    QStringList history;
    QString copied;  // already trimmed, as the delegate hands it on
    QList<int> expected;
    int pinnedItems = 0;  // the first ones
  };
  // Position 0 is the padded line, 1 to 200 are the numbered lines, and 201 to 203 are the three
  // equal ones added last. The first case expects 0, 201 and 202: 203 is equal too but comes
  // fourth, and the numbered lines only begin with the copy.
  QStringList longHistory = {"copied line\n"};
  for (int i = 0; i < 200; ++i) longHistory << QStringLiteral("copied line %1").arg(i);
  longHistory << "\tcopied line" << "copied line" << "  copied line  ";
  // Where only prefixes fit, position decides and not length: for "hello world again" the item
  // "hello" at 1 is expected, although "hello world" at 2 shares more of the text.
  const Case cases[] = {
      {"the copy's own item, then older ones that differ only in white space at the ends",
       longHistory, "copied line", {0, 201, 202}},
      {"a pinned one first", {"note\n", "note", "other"}, "note", {0, 1}, 1},
      {"a differently composed text is not the copied one", {"caf\u00e9", "cafe\u0301"},
       "caf\u00e9", {0}},
      {"white space inside counts", {"a  b", "a b"}, "a b", {1}},
      {"five equal items: the first three", {"x", "same", "same ", "\nsame", "same", "same"},
       "same", {1, 2, 3}},
      {"blank items never match", {"   ", "\n", "a"}, "a", {2}},
      {"no equal item: the first that begins the copy", {"other", "hello", "hello world"},
       "hello world again", {1}},
      {"or that the copy begins", {"other", "hello world"}, "hello", {1}},
      {"an equal item wins over an earlier prefix", {"hel", "hello"}, "hello", {1}},
      {"nothing fits", {"alpha", "beta"}, "gamma", {}},
      {"an empty copy finds nothing", {"", "a"}, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QList<ClipboardItemPtr> items;
    // The size before adding is the position of the new item. With pinnedItems 1 the first item is
    // pinned (0 < 1) and the second is not (1 < 1 fails).
    for (const QString& content : c.history)
      items << (items.size() < c.pinnedItems ? pinned(text(content)) : text(content));
    // An item without text must be passed over by both lookups. It goes last so that the expected
    // positions stay those of `history`.
    items << image();
    EXPECT_EQ(positions(items, CopyFeedback::itemsForCopiedText(items, c.copied)), c.expected);
    // Built only once the list is complete, since the index describes exactly these items in this
    // order.
    const auto index = indexOf(items);
    EXPECT_EQ(positions(items, CopyFeedback::itemsForCopiedText(items, c.copied, index.get())),
              c.expected);
  }
}

TEST(CopyFeedback, FileCopiesMatchByFileThenByNameAndListsOnlyInTheirOrder) {
  const QList<ClipboardItemPtr> items = {
      text("/home/u/a.txt"),                          // 0: a text, never a file match
      file("/elsewhere/a.txt"),                       // 1: same name, other folder
      file("/home/u/a.txt"),                          // 2: the same file
      files({"/home/u/b.png", "/home/u/c.png"}),      // 3: two files
      files({"/home/u/c.png", "/home/u/b.png"}),      // 4: the same two, other order
  };
  const auto url = [](const char* path) { return QUrl::fromLocalFile(QString::fromUtf8(path)); };
  struct Case {
    const char* name;
    QList<QUrl> copied;
    int expected;  // -1: none
  };
  // Among equal matches the first wins: c.png is in both lists and gives 3, and /tmp/a.txt matches
  // two items by name and gives 1. Several files need a list holding just that order, so b.png
  // with a.txt gives -1 although the history has both.
  const Case cases[] = {
      {"one file: the item holding it, though one of the same name stands first",
       {url("/home/u/a.txt")}, 2},
      {"a file of the same name in another folder", {url("/tmp/a.txt")}, 1},
      {"one file inside a list", {url("/home/u/c.png")}, 3},
      {"a name found nowhere", {url("/home/u/z.txt")}, -1},
      {"two files in the list's order", {url("/home/u/c.png"), url("/home/u/b.png")}, 4},
      {"two files that no list holds in that order",
       {url("/home/u/b.png"), url("/home/u/a.txt")}, -1},
      {"no files", {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ClipboardItemPtr found = CopyFeedback::itemForCopiedFiles(items, c.copied);
    EXPECT_EQ(found ? int(items.indexOf(found)) : -1, c.expected);
  }
}

TEST(CopyFeedback, ImageCopiesTakeTheNewestItemThatShowsAPicture) {
  // A larger number means an older item. Items not passed through here keep the date they were
  // made with, which the case of the newer pinned picture needs to be later than one second ago.
  const auto dated = [](ClipboardItemPtr item, qint64 secondsAgo) {
    item->setDate(QDateTime::currentDateTimeUtc().addSecs(-secondsAgo));
    return item;
  };
  struct Case {
    const char* name;
    QList<ClipboardItemPtr> items;
    int expected;
  };
  // In the case with four items the text is the newest (2 seconds) but shows no picture, and the
  // pinned picture is 600 seconds old, so the one of 3 seconds at position 2 beats the one of 4.
  const Case cases[] = {
      {"image bytes", {text("a"), image()}, 1},
      {"a picture file, its extension in any case", {file("/t/notes.txt"), file("/t/Shot.PNG")}, 1},
      {"a list of two files", {text("a"), files({"/t/a.txt", "/t/b.txt"})}, 1},
      {"an older pinned picture standing first is not the copy",
       {dated(image(), 600), text("a"), dated(image(), 1)}, 2},
      {"a pinned picture newer than the copy", {pinned(image()), dated(image(), 1)}, 0},
      {"an older pinned picture before the unpinned ones, newest first",
       {pinned(dated(image(), 600)), dated(text("a"), 2), dated(image(), 3), dated(image(), 4)},
       2},
      {"one file in a list is not a picture", {files({"/t/a.txt"}), file("/t/a.doc")}, -1},
      {"none", {text("a")}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ClipboardItemPtr found = CopyFeedback::itemForCopiedImage(c.items);
    EXPECT_EQ(found ? int(c.items.indexOf(found)) : -1, c.expected);
    const auto index = indexOf(c.items);
    const ClipboardItemPtr indexed = CopyFeedback::itemForCopiedImage(c.items, index.get());
    EXPECT_EQ(indexed ? int(c.items.indexOf(indexed)) : -1, c.expected);
  }
}

namespace {

using CopyFeedbackStoreTest = CopyTest;

}  // namespace

// A long text loaded from the store is kept there with what the look needs of its trimmed form:
// the copy finds it through the history's index and reads that one text back to compare it, not
// every stored text of a near length.
TEST_F(CopyFeedbackStoreTest, ALongTextKeptInTheStoreIsFoundByItsTrimmedFormReadingOnlyIt) {
  ASSERT_TRUE(loadStack());
  const QString body(900, u'q');
  // The padding adds 3 characters before and 2 after, 905 in all, against 904 for the other text.
  // The lengths are close, so a lookup going by rough length would have to read both.
  const StoredClipboardItem padded = row(QStringLiteral("\n  ") + body + QStringLiteral(" \n"), 30);
  const StoredClipboardItem sameLength = row(QString(904, u'r'), 20);
  insertRows({padded, sameLength, row(QStringLiteral("short text"), 10)});
  ClipboardManager& history = makeLoadedManager();
  // Without a current index the lookup below would get null and fall back to the walk, and the
  // count of reads would then measure something else.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] {
    return !history.warmup().isRunning() && history.duplicateIndexIfCurrent();
  }));
  // The count of reads means something only if the long texts really were left in the store; the
  // short one is not checked.
  for (const ClipboardItemPtr& item : history.clipboardItems())
    if (item->contentLength() > 500) {
      ASSERT_TRUE(item->isContentInStore());
    }

  // The counter is shared by all items, so only its growth is compared. It is taken after loading
  // and warming up, whose own reads must not count.
  const quint64 reads = ClipboardItem::storedContentReads();
  const QList<ClipboardItemPtr> found = CopyFeedback::itemsForCopiedText(
      history.clipboardItems(), body, history.duplicateIndexIfCurrent());
  ASSERT_EQ(found.size(), 1);
  EXPECT_EQ(found.first()->id(), *padded.id);
  EXPECT_EQ(ClipboardItem::storedContentReads(), reads + 1);
  // The walk comes after the reads were checked, because it may read more stored texts than the
  // indexed lookup.
  const QList<ClipboardItemPtr> walked =
      CopyFeedback::itemsForCopiedText(history.clipboardItems(), body);
  EXPECT_EQ(walked, found);
}
