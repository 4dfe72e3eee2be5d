// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QSemaphore>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Base/Dispatch.h"
#include "Base/TemporaryFileArea.h"
#include "Base/UserDefaults.h"
#include "Items/ClipboardItem.h"
#include "Items/ItemPicture.h"
#include "Platform/PasteboardType.h"
#include "Support/Fakes/MemoryPasteboard.h"
#include "Support/SharedSeams.h"
#include "Support/TestEnvironment.h"
#include "Ui/CopyPreview/CopyPreviewButtons.h"
#include "Ui/CopyPreview/CopyPreviewDrops.h"
#include "Ui/CopyPreview/CopyPreviewFileShelfView.h"
#include "Ui/CopyPreview/CopyPreviewImageShelf.h"
#include "Ui/CopyPreview/CopyPreviewCards.h"
#include "Ui/CopyPreview/CopyPreviewTestSupport.h"
#include "Ui/CopyPreview/CopyPreviewTextShelfView.h"
#include "Ui/CopyPreview/CopyPreviewViewHost.h"
#include "Ui/Shelves/FileShelf.h"

using Kind = CopyPreviewCards::CardKind;

namespace {
// One flat colour lets a test recognise the picture by a single pixel after it has been scaled or
// drawn. The default blue is the colour the card test looks for.
QImage picture(QSize size, QColor colour = Qt::blue) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(colour);
  return image;
}
ClipboardItemPtr text(const QString& t) { return ClipboardItem::initWithText({}, t); }
ClipboardItemPtr file(const QString& path) {
  return ClipboardItem::initWithFile({}, QUrl::fromLocalFile(path));
}
// A list of one address still makes a group item, which gives another card than file() does for
// the same path.
ClipboardItemPtr files(const QList<QUrl>& urls) { return ClipboardItem::initWithFiles({}, urls); }

// Creates the parent folders first, because opening a file for writing does not. The path is
// handed back so that the call can stand inside another expression.
QString touch(const QString& path, const QByteArray& data = "x") {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(data);
  return path;
}

// The controller's side of the views: a shelf, a cut-out state and what the views asked for.
struct FakeController {
  // Must stay declared before the host, whose initialiser takes the shelf's address.
  FileShelf shelf;
  CopyPreviewViewHost host{&shelf};
  // The callback reads this field at the time of asking. Setting it tells the views nothing, so a
  // test that sets it by hand also emits previewStateChanged when the view has to react.
  bool pinned = false;
  bool globalTargeted = false;
  int pins = 0;
  int removes = 0;
  int textPins = 0;
  std::optional<QRectF> xFrame;

  // The callbacks capture this, so a controller has to stay where it was built: a copy's callbacks
  // would still change the first one.
  FakeController() {
    host.isPinned = [this] { return pinned; };
    host.isGlobalDropTargeted = [this] { return globalTargeted; };
    host.pin = [this] {
      ++pins;
      // Set ahead of the signal, so that a view which asks isPinned while handling it already gets
      // true.
      pinned = true;
      emit host.previewStateChanged();
    };
    host.addConvertedTextFileToShelf = [this] {
      ++textPins;
      pinned = true;
      emit host.previewStateChanged();
    };
    // The end of the list is the top of the stack, hence the file removed. The count goes up for
    // an empty shelf too, but the list is checked first, since removeLast needs an element.
    host.removeTopShelfItem = [this] {
      ++removes;
      QList<QUrl> items = shelf.shelfItems();
      if (!items.isEmpty()) items.removeLast();
      shelf.setShelfItems(items);
    };
    host.setShelfOverlayXButtonFrame = [this](std::optional<QRectF> f) { xFrame = f; };
    // A content size of 0 stands for "not known" and makes the views fall back to the sizes they
    // were built with. The text shelf test relies on this.
    host.contentWidth = [] { return 0.0; };
    host.contentHeight = [] { return 0.0; };
    host.singleLineCardWidth = [] { return 180.0; };
    host.stackSizePreference = [] { return 120.0; };
  }
};

class CopyPreviewViewsTest : public ::testing::Test {
 protected:
  // Puts the memory pasteboard in the place of the general one, so that the copies made by the
  // views can be read back here. The returned scope undoes this when the fixture goes.
  void SetUp() override { pasteboardScope = installShared<Pasteboard>(&Pasteboard::setGeneral, &pasteboard); }
  // File addresses in pasteboard order. Items without one are passed over, so an empty result can
  // also mean a pasteboard that holds pictures.
  QList<QUrl> pasteboardFiles() {
    QList<QUrl> urls;
    for (const PasteboardItem& item : pasteboard.pasteboardItems())
      if (auto data = item.dataForType(PasteboardType::fileURL)) urls.append(QUrl(QString::fromUtf8(*data)));
    return urls;
  }
  int pasteboardPictures() {
    int count = 0;
    for (const PasteboardItem& item : pasteboard.pasteboardItems())
      count += item.hasType(PasteboardType::png);
    return count;
  }
  MemoryPasteboard pasteboard;
  // Declared after the pasteboard and so destroyed before it: the shared pointer is put back while
  // the object it pointed to still exists.
  ScopedRestore pasteboardScope;
};
}  // namespace

TEST(CopyPreviewCardsTest, OneCardPerItemByTheFirstRuleThatApplies) {
  QTemporaryDir dir;
  const QString report = touch(dir.path() + "/report.pdf");
  // The file holds the single byte "x" and is a picture by name alone. The card is still a file
  // card, as making it does not depend on the content.
  const QString photo = touch(dir.path() + "/photo.png");
  const QList<QUrl> one{QUrl::fromLocalFile(report)};
  struct Case {
    const char* name;
    ClipboardItemPtr item;
    Kind kind;
    QString text;
  };
  const Case cases[] = {
      {"text, trimmed", text("\n\n  hello there \n"), Kind::text, "hello there"},
      {"empty text", text(""), Kind::text, ""},
      {"two images: the first",
       ClipboardItem::initWithImages({}, {picture({4, 2}, Qt::red), picture({2, 2})}), Kind::image, ""},
      {"image file without a cached thumbnail", file(photo), Kind::file, "photo.png"},
      {"one file", file(report), Kind::file, "report.pdf"},
      {"a list of one file is a group", files(one), Kind::fileGroup, "1 file"},
      {"an empty file list", files({}), Kind::message, "Missing file URL"},
  };
  for (const Case& c : cases) {
    // One item goes in at a time, without a stack size and in single-line mode, so the row's item
    // alone decides the kind of card.
    const auto cards = CopyPreviewCards::cards({c.item}, std::nullopt, true);
    ASSERT_EQ(cards.size(), 1) << c.name;
    EXPECT_EQ(cards[0].kind, c.kind) << c.name;
    if (c.kind != Kind::image) {
      EXPECT_EQ(cards[0].text, c.text) << c.name;
    }
    EXPECT_EQ(cards[0].dragItem != nullptr, c.kind != Kind::text && c.kind != Kind::message)
        << c.name << ": picture and file cards drag, text cards do not";
  }
  // This and the group check below pick rows by their index: 2 is the pair of images and 5 the
  // list of one file. Rows added above them would shift both.
  const auto twoImages = CopyPreviewCards::cards({cases[2].item}, std::nullopt, true);
  // The two images differ in size, so 4 x 2 proves that the first was taken.
  EXPECT_EQ(twoImages[0].image.size(), QSize(4, 2));
  const auto group = CopyPreviewCards::cards({cases[5].item}, std::nullopt, true);
  EXPECT_EQ(group[0].detail, "report.pdf");
  EXPECT_EQ(group[0].dragItem->fileURLs(), std::optional(one)) << "the group drags as one item";

  // An empty list still yields one card, a message, so indexing the first element is valid here.
  EXPECT_EQ(CopyPreviewCards::cards({}, std::nullopt, true)[0].text, "No content to display");
  const QList<ClipboardItemPtr> five{text("1"), text("2"), text("3"), text("4"), text("5")};
  const auto three = CopyPreviewCards::cards(five, std::nullopt, true);
  ASSERT_EQ(three.size(), 3);
  EXPECT_EQ(three[2].text, "3");
}

// A file card of a picture file shows the picture (as the settings' test preview shows the
// program's icon), read on the picture worker whatever its size: while the worker is busy the
// card keeps its file symbol and the GUI thread goes on; a file that is no picture keeps its
// symbol.
TEST(CopyPreviewCardsTest, APictureFilesCardShowsThePictureReadOffTheGuiThread) {
  QTemporaryDir dir;
  const QString icon = dir.path() + "/AppIcon.png";
  ASSERT_TRUE(picture({64, 64}, Qt::blue).save(icon, "PNG"));
  const QString report = touch(dir.path() + "/report.pdf");
  EXPECT_TRUE(CopyPreviewCards::cards({file(icon)}, std::nullopt, true)[0].image.isNull())
      << "making the cards reads no file";

  // The worker held by a slow read of someone else's until the card has been made and drawn.
  QSemaphore started, release;
  ItemPicture::queue().async([&] {
    started.release();
    release.acquire();
  });
  // Wait until the worker is really held. Without this the card's own read might run first and the
  // check for "not yet decoded" would depend on luck.
  started.acquire();
  CopyPreviewCards view;
  view.setItems({file(icon), file(report)});
  view.resize(view.sizeHint());
  // The middle of a card's symbol square.
  const auto symbol = [&](int card) {
    const QRectF frame = view.cardFrames().at(card);
    return view.grab().toImage().pixelColor(
        QPointF(frame.left() + 8 + 16, frame.top() + 8 + 16).toPoint());
  };
  // The worker is still blocked here, so blue at this point could come only from a decode on this
  // very thread.
  EXPECT_NE(symbol(0), QColor(Qt::blue)) << "not decoded on the GUI thread";
  release.release();

  // Drawn once it arrives: the card's symbol square holds the picture's blue.
  const auto arrived = [&] { return symbol(0) == QColor(Qt::blue); };
  // The decoded picture has to come back to the GUI thread, so the loop runs events instead of
  // sleeping. The 10 second deadline turns a picture that fails to arrive into a test failure, not
  // a hang.
  for (QDeadlineTimer deadline(10000); !arrived() && !deadline.hasExpired();)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_TRUE(arrived());
  // The second card may still be in the queue when the first turns blue. Emptying the queue and
  // then running the events it posted makes sure the PDF has been tried before its symbol is
  // checked.
  ItemPicture::queue().waitUntilIdle();
  QCoreApplication::processEvents();
  EXPECT_NE(symbol(1), QColor(Qt::blue)) << "a file that is no picture keeps its symbol";

  // Shown again (the same picture file set anew) without another read.
  ItemPicture::queue().async([&] {
    started.release();
    release.acquire();
  });
  started.acquire();
  view.setItems({file(icon)});
  EXPECT_EQ(symbol(0), QColor(Qt::blue));
  release.release();
  // The blocking job refers to the two local semaphores, so it has to be finished before this
  // function returns and destroys them.
  ItemPicture::queue().waitUntilIdle();
}

TEST(CopyPreviewCardsTest, CardSizesFollowTheStackSizeAndTheLineMode) {
  struct Case {
    std::optional<double> stack;
    bool singleLine;
    QSizeF textSize;
    int lines;
  };
  // Several lines make the height 0.65 of the stack size, up to 80: 65 for the default width of
  // 100, but 80 for 200, where 0.65 x 200 = 130. A single line is 22 high for either width.
  const Case cases[] = {
      {std::nullopt, true, {100, 22}, 1},
      {std::nullopt, false, {100, 65}, 8},
      {200, false, {200, 80}, 8},  // 130 capped at 80
      {200, true, {200, 22}, 1},
  };
  for (const Case& c : cases) {
    const auto card = CopyPreviewCards::cards({text("a")}, c.stack, c.singleLine)[0];
    EXPECT_EQ(card.size, c.textSize);
    EXPECT_EQ(card.maxLines, c.lines);
  }
  const auto image = CopyPreviewCards::cards({ClipboardItem::initWithImages({}, {picture({8, 8})})}, 140, true)[0];
  EXPECT_EQ(image.size, QSizeF(140, 140));

  // File cards: no maximum width without a stack size, at most the stack size with one.
  CopyPreviewCards view;
  view.setItems({file("/tmp/" + QString(60, 'n') + ".txt")});
  // The width the 64-character name takes without a limit. Checking that it is above 200 first
  // gives the later 150 its meaning: the override cut the card, it was not narrow already.
  const double free = view.cardFrames()[0].width();
  EXPECT_GT(free, 200);
  view.setStackSizeOverride(150);
  EXPECT_EQ(view.cardFrames()[0].width(), 150);
}

TEST_F(CopyPreviewViewsTest, FileShelfStackPlacementAndWhatItShows) {
  using V = CopyPreviewFileShelfView;
  struct Case {
    int count;
    QList<V::Placement> placements;
  };
  // Index 0 is the lowest card and the last index the top one. The top has dy 0 and each card
  // beneath it sits 6 further off: -12, -6, 0 for three.
  const Case cases[] = {
      {1, {{0, 0, 0}}},
      {2, {{-5, -1.8, -6}, {0, 0, 0}}},
      {3, {{-5, -1.8, -12}, {2.5, 0, -6}, {-0, 1.8, 0}}},
  };
  for (const Case& c : cases)
    for (int i = 0; i < c.count; ++i) {
      const auto p = V::stackPlacement(i, c.count);
      EXPECT_DOUBLE_EQ(p.tiltDegrees, c.placements[i].tiltDegrees) << c.count << "/" << i;
      // The sideways offsets are compared with a tolerance because values such as 1.8 are not
      // exact in binary. The -0 of the last row needs no such care, as it compares equal to 0.
      EXPECT_NEAR(p.dx, c.placements[i].dx, 1e-9) << c.count << "/" << i;
      EXPECT_DOUBLE_EQ(p.dy, c.placements[i].dy) << c.count << "/" << i;
    }
  QList<QUrl> five;
  for (int i = 1; i <= 5; ++i) five.append(QUrl::fromLocalFile(QString("/f/%1").arg(i)));
  // From five files the last three, 3, 4 and 5, are shown, so a newly added file is in sight and
  // the oldest ones drop out.
  EXPECT_EQ(V::visibleFiles(five), five.mid(2));

  FakeController c;
  V view({}, 120, 80, &c.host);
  EXPECT_TRUE(view.displayedFiles().isEmpty());
  EXPECT_FALSE(view.showsDropFrame());
  EXPECT_FALSE(view.showsXButton());
  c.pinned = true;
  emit c.host.previewStateChanged();
  EXPECT_TRUE(view.showsDropFrame());
  EXPECT_FALSE(view.showsXButton()) << "a pinned shelf with nothing on it has no X";
  // An image alone makes the shelf non-empty for the X button; no file address is needed.
  c.shelf.setShelfImages({picture({2, 2})});
  EXPECT_TRUE(view.showsXButton());
  c.pinned = false;
  // No signal follows here, so the highlight must be worked out from the callback when asked, not
  // kept from the last state change.
  c.globalTargeted = true;
  EXPECT_TRUE(view.isHighlighted());
  EXPECT_TRUE(view.showsDropFrame());
}

TEST_F(CopyPreviewViewsTest, TappingAFilePeekPinsAndCopiesThePreviewThenTheShelf) {
  QTemporaryDir dir;
  const QUrl a = QUrl::fromLocalFile(touch(dir.path() + "/a.txt"));
  const QUrl b = QUrl::fromLocalFile(touch(dir.path() + "/b.txt"));
  const QUrl other = QUrl::fromLocalFile(touch(dir.path() + "/other.txt"));
  FakeController c;
  CopyPreviewFileShelfView view({a, b}, 120, 80, &c.host);
  // The tap on a peek does three things: it pins, puts the previewed files on the shelf and copies
  // them. The count of pins then shows that later taps do not pin again.
  view.handleShelfTap();
  EXPECT_EQ(c.pins, 1);
  EXPECT_EQ(c.shelf.shelfItems(), (QList<QUrl>{a, b}));
  EXPECT_EQ(pasteboardFiles(), (QList<QUrl>{a, b}));

  c.shelf.setShelfItems({a, b, other});
  // Once pinned, the shelf and not the view's own two files is what gets copied, so the third file
  // reaches the clipboard as well.
  view.handleShelfTap();
  EXPECT_EQ(c.pins, 1);
  EXPECT_EQ(pasteboardFiles(), (QList<QUrl>{a, b, other}));

  // A pinned shelf that is empty clears the clipboard.
  c.shelf.setShelfItems({});
  view.handleShelfTap();
  EXPECT_TRUE(pasteboard.pasteboardItems().isEmpty());

  // The X button removes the top file through the controller and reports where it is.
  c.shelf.setShelfItems({a, b});
  view.resize(160, 120);
  view.show();
  ASSERT_TRUE(view.showsXButton());
  // The frame is reported through the host some time after the view is shown, hence a wait for the
  // optional to be filled instead of a direct check.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return c.xFrame.has_value(); }, 2000));
  EXPECT_EQ(c.xFrame->size(), QSizeF(22, 22));
  view.xButton()->click();
  EXPECT_EQ(c.removes, 1);
  // The view asks the controller to remove and leaves the list alone itself. The fake drops the
  // last address, so a stays and b goes.
  EXPECT_EQ(c.shelf.shelfItems(), QList<QUrl>{a});
}

TEST_F(CopyPreviewViewsTest, DropsPinThePeekAndAddFilesOnceAndPicturesAsDroppedImageFiles) {
  QTemporaryDir dir;
  // Set up before the view writes anything, since the dropped picture is to land directly in this
  // test's own runtime folder, which is checked below.
  TemporaryFolderScope temp;
  const QUrl shown = QUrl::fromLocalFile(touch(dir.path() + "/shown.txt"));
  const QUrl dropped = QUrl::fromLocalFile(touch(dir.path() + "/dropped.txt"));
  FakeController c;
  CopyPreviewFileShelfView view({shown}, 120, 80, &c.host);

  QMimeData twice;
  // The same file twice and a web address in one drop: the first tests the removal of duplicates,
  // the second that addresses other than files are left out.
  twice.setUrls({dropped, dropped, QUrl("https://example.org/page")});
  view.handleDrop(&twice);
  EXPECT_EQ(c.pins, 1);
  EXPECT_EQ(pasteboardFiles(), QList<QUrl>{shown}) << "the peek's files go to the clipboard";
  // Pinning and copying are done when handleDrop returns, but the shelf is checked after the
  // pending events have run.
  TestEnvironment::processEvents();
  EXPECT_EQ(c.shelf.shelfItems(), (QList<QUrl>{shown, dropped})) << "once, and no web link";
  EXPECT_EQ(c.shelf.shelfImages().size(), 1) << "a thumbnail for the dropped file";

  QMimeData png;
  png.setImageData(picture({5, 4}, Qt::green));
  view.handleDrop(&png);
  TestEnvironment::processEvents();
  EXPECT_EQ(c.shelf.shelfImages().size(), 2) << "the picture joins the images at once";
  // The image is on the shelf already, but its file is written later and its address follows when
  // that is done. That makes the third item something to wait for.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return c.shelf.shelfItems().size() == 3; }));
  const QUrl written = c.shelf.shelfItems().last();
  EXPECT_TRUE(written.fileName().startsWith("dropped_image_"));
  EXPECT_EQ(QFileInfo(written.toLocalFile()).path(), temp.path());
  EXPECT_EQ(QImage(written.toLocalFile()).size(), QSize(5, 4));

  // Text and links bring nothing.
  QMimeData words;
  words.setText("hello");
  // The refusal is tested twice: by the question asked ahead of a drop, and by handleDrop itself,
  // which must do nothing when such data reaches it all the same.
  EXPECT_FALSE(CopyPreviewDrops::acceptsDrop(&words));
  view.handleDrop(&words);
  TestEnvironment::processEvents();
  EXPECT_EQ(c.shelf.shelfItems().size(), 3);
}

TEST_F(CopyPreviewViewsTest, ImageShelfLooksPinsCopiesAndStacks) {
  using V = CopyPreviewImageShelf;
  // Placement goes by the distance from the top card, index 2 of 3 here. One step down shifts by
  // -3 and -6 and tilts by -5 degrees, two steps shift by -6 and -12 and tilt by 10 the other way.
  const V::Placement top = V::stackPlacement(2, 3), mid = V::stackPlacement(1, 3),
                     low = V::stackPlacement(0, 3);
  EXPECT_EQ(std::tuple(top.tiltDegrees, top.dx, top.dy), std::tuple(0.0, 0.0, 0.0));
  EXPECT_EQ(std::tuple(mid.tiltDegrees, mid.dx, mid.dy), std::tuple(-5.0, -3.0, -6.0));
  EXPECT_EQ(std::tuple(low.tiltDegrees, low.dx, low.dy), std::tuple(10.0, -6.0, -12.0));

  QTemporaryDir dir;
  TemporaryFolderScope temp;
  FakeController c;
  const QImage copied = picture({6, 6}, Qt::red);
  V view(copied, 100, 100, &c.host);
  EXPECT_EQ(view.content(), V::Content::singleImage);
  EXPECT_EQ(view.displayedImage(), copied);

  const QUuid item = QUuid::createUuid();
  view.setPictureItem(item);
  // The copy preview puts a view of its own in place when it pins: that one sees the state change.
  V replacement(copied, 100, 100, &c.host);
  replacement.setPictureItem(item);
  view.handleShelfTap();
  EXPECT_EQ(c.pins, 1);
  EXPECT_EQ(pasteboard.pasteboardItems().size(), 0)
      << "the picture stays the clipboard's as its program copied it";
  EXPECT_EQ(c.shelf.shelfImages().size(), 1);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return c.shelf.shelfItems().size() == 1; }));
  // Lets a second write, if the state change had caused one, reach the shelf before the count is
  // checked again.
  TestEnvironment::processEvents();
  EXPECT_EQ(c.shelf.shelfItems().size(), 1) << "seeded once, not again by the state change";
  EXPECT_TRUE(c.shelf.shelfItems()[0].fileName().startsWith("clipboard_image_"));
  // One file, in the private area under the item, which the item's erase takes.
  const QString area = TemporaryFileArea::folderPath(TemporaryFileArea::Purpose::copyPreviewText);
  const QStringList written =
      QDir(area).entryList({QStringLiteral("clipboard_image_*")}, QDir::Files);
  EXPECT_EQ(written.size(), 1);
  // entries() lists the files lying directly in the runtime folder. None there means that the
  // picture went to the private subfolder alone.
  EXPECT_EQ(temp.entries().size(), 0);
  EXPECT_EQ(QFileInfo(c.shelf.shelfItems()[0].toLocalFile()).absolutePath(),
            QFileInfo(area).absoluteFilePath());
  // Takes the item's id and deletes what was written for it. The shelf still keeps the address,
  // which is why the tap that follows has something to copy although the file is gone.
  TemporaryFileArea::removeFilesOf({item});
  EXPECT_FALSE(QFileInfo::exists(c.shelf.shelfItems()[0].toLocalFile()));

  // Pinned with a file: a click copies the files only.
  view.handleShelfTap();
  EXPECT_EQ(pasteboardFiles(), c.shelf.shelfItems());
  // The shelf holds an image at this point too. With files present they take precedence, so the
  // picture is not copied a second time as PNG data.
  EXPECT_EQ(pasteboardPictures(), 0);

  // Images only: all of them are copied.
  c.shelf.setShelfItems({});
  c.shelf.setShelfImages({copied, picture({2, 2})});
  view.handleShelfTap();
  EXPECT_EQ(pasteboardPictures(), 2);

  // The file list was emptied further up, so now both lists are empty. That is what brings up the
  // placeholder and hides the X button.
  c.shelf.setShelfImages({});
  EXPECT_EQ(view.content(), V::Content::placeholder);
  EXPECT_FALSE(view.showsXButton());
  c.shelf.setShelfItems({QUrl::fromLocalFile(touch(dir.path() + "/1.png")),
                         QUrl::fromLocalFile(touch(dir.path() + "/2.png"))});
  EXPECT_EQ(view.content(), V::Content::stack);
  EXPECT_TRUE(view.showsXButton());
}

TEST_F(CopyPreviewViewsTest, StacksBounceOnlyWhenTheShelfOutgrowsItsCards) {
  FakeController c;
  CopyPreviewFileShelfView view({}, 120, 80, &c.host);
  view.show();
  QList<QUrl> urls;
  QList<double> peaks;
  for (int i = 1; i <= 5; ++i) {
    urls.append(QUrl::fromLocalFile(QString("/f/%1").arg(i)));
    c.shelf.setShelfItems(urls);
    double peak = 1.0;
    // The condition returns false on purpose: the wait runs its full 120 ms and serves as a
    // sampling loop that records the highest scale seen.
    TestEnvironment::waitUntil([&] { peak = std::max(peak, view.stackScale()); return false; }, 120);
    peaks.append(peak);
    // The stack must be back at rest before the next file is added, or the tail of one bounce
    // would be counted as the peak of the next step.
    TestEnvironment::waitUntil([&] { return view.stackScale() == 1.0; }, 1000);
  }
  EXPECT_EQ(peaks[0], 1.0);
  EXPECT_EQ(peaks[1], 1.0);
  EXPECT_EQ(peaks[2], 1.0);
  // Three cards fit in the stack, so the fourth file is the first that the shelf cannot show as
  // one more card. The bounce tells that something was added.
  EXPECT_GT(peaks[3], 1.0);
  EXPECT_GT(peaks[4], 1.0);
  // Four files are still more than the three cards, so the count alone would allow a bounce. The
  // direction of the change must be what prevents it.
  c.shelf.setShelfItems(urls.mid(0, 4));
  double peak = 1.0;
  TestEnvironment::waitUntil([&] { peak = std::max(peak, view.stackScale()); return false; }, 120);
  EXPECT_EQ(peak, 1.0) << "a shrinking shelf does not bounce";
}

TEST_F(CopyPreviewViewsTest, TextShelfShowsCardsUntilPinnedThenTheFileShelf) {
  FakeController c;
  UserDefaults::standard().set("dynamicIslandTextSingleLine", false);
  CopyPreviewTextShelfView view(text("note"), {text("note")}, 100, 60, &c.host);
  EXPECT_EQ(view.cardWidth(), 180) << "the stack size 120 is raised to 180";
  EXPECT_EQ(view.previewWidth(), 200);
  // The line mode is changed after the view was made, and the new width is expected at once, so
  // cardWidth reads the setting and the host's callback on each call.
  UserDefaults::standard().set("dynamicIslandTextSingleLine", true);
  c.host.singleLineCardWidth = [] { return 240.0; };
  EXPECT_EQ(view.cardWidth(), 240);
  ASSERT_NE(view.preview(), nullptr);
  EXPECT_EQ(view.fileShelf(), nullptr);

  view.activateShelfMode();
  EXPECT_EQ(c.textPins, 1);
  // The cards and the file shelf replace one another: before pinning the shelf pointer is null,
  // after it the preview pointer is. A caller has to test for null on either side.
  EXPECT_EQ(view.preview(), nullptr);
  ASSERT_NE(view.fileShelf(), nullptr);
  // The controller's content size is 0: the view's own sizes are used.
  EXPECT_EQ(view.fileShelf()->sizeHint(), QSize(132, 92));
  // The shelf, lowered a little, stays whole inside the view (its count badge at its lower edge).
  view.show();
  // Two heights are tried, the view's own hint and the plain shelf's hint, because the lowered
  // shelf would stick out at the bottom if the offset were not taken from the height available.
  for (const QSize size : {view.sizeHint(), view.fileShelf()->sizeHint()}) {
    view.resize(size);
    EXPECT_TRUE(view.rect().contains(view.fileShelf()->geometry()))
        << size.height() << ": " << view.fileShelf()->geometry().bottom();
  }
}

TEST(CopyPreviewButtonsTest, LooksTooltipAndXFrameHitTest) {
  CopyPreviewRoundButton tearOff(CopyPreviewRoundButton::Kind::tearOff);
  EXPECT_EQ(tearOff.toolTip(), "Detach shelf");
  CopyPreviewRoundButton close(CopyPreviewRoundButton::Kind::close);
  EXPECT_EQ(close.look().circle, QColor::fromRgbF(1, 1, 1, 0.1f));
  // 1 is the end of the hover fade. Setting it directly checks the final colours without waiting
  // for an animation.
  close.setHoverProgress(1);
  EXPECT_EQ(close.look().circle, QColor::fromRgbF(1, 0.23f, 0.19f, 0.8f));
  EXPECT_EQ(close.look().glyph, QColor::fromRgbF(1, 1, 1, 1));
  CopyPreviewRoundButton pin(CopyPreviewRoundButton::Kind::pin);
  const auto before = pin.look();
  // The event is built by hand and sent straight to the button, so the hover look is tested
  // without a real pointer or a visible window.
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(&pin, &enter);
  EXPECT_EQ(pin.look().opacity, 0.85);
  EXPECT_EQ(pin.look().circle, before.circle) << "no other change of colour";

  const QRectF frame(30, 10, 16, 16);
  // The frame's y counts down from the top, the pointer's y up from the bottom of a 200-point
  // height. The frame spans 10 to 26, which turns into 174 to 190, and both ends count as inside.
  EXPECT_TRUE(shelfXButtonContains(frame, 200, {31, 174}));
  EXPECT_TRUE(shelfXButtonContains(frame, 200, {46, 190}));
  EXPECT_FALSE(shelfXButtonContains(frame, 200, {31, 173}));
  // 15 lies within 10 to 26, so this point would be a hit if the y axis were not turned over.
  EXPECT_FALSE(shelfXButtonContains(frame, 200, {31, 15}));
  EXPECT_FALSE(shelfXButtonContains(std::nullopt, 200, {31, 180}));
}
