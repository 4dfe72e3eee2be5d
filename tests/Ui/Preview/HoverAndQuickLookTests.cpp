// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QKeyEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include "Support/Fakes/MemoryClock.h"
#include "Support/Fakes/MemoryPointerWatcher.h"
#include "Support/CopiedFileReads.h"
#include "Support/Fakes/MemoryRevealGate.h"
#include "Support/SharedSeams.h"
#include "Ui/Preview/HoverPreviewContent.h"
#include "Ui/Preview/PreviewImageView.h"
#include "Ui/Preview/QuickLookPreview.h"
#include "Ui/Preview/TextPreviewPopoverManager.h"

namespace {

using Edge = TextPreviewPopoverManager::Edge;

// Members are built in declaration order, so the fake clock is installed before the manager exists
// and is still installed when the manager is destroyed. Putting the manager above clockScope would
// break that. Time moves in these tests when clock.advance() is called, so none of the delays is
// really waited for.
class HoverPreviewTest : public ::testing::Test {
 protected:
  // The manager asks about the desktop through these callbacks. They read the fixture's fields at
  // the moment of the call, so a test can change pointerOverApp or pointer halfway through and the
  // next check sees the new value.
  void SetUp() override {
    anchor.resize(300, 300);
    anchor.move(100, 100);
    anchor.show();
    manager.isPointOverAppWindow = [this](const QPoint&) { return pointerOverApp; };
    manager.pointerPosition = [this] { return pointer; };
    manager.onMouseEnterCallback = [this] { ++enters; };
  }
  void show() {
    // The content widget has no parent and no test deletes it, as the manager takes it over and
    // puts it inside its window. The size passed here is the one the preview window gets.
    manager.showPreview(new QWidget, &anchor, Edge::maxX, QRect(0, 0, 10, 10), QSize(200, 100));
  }
  // Needs a preview that is showing. The point is worked out from the window's present frame, so
  // it stays inside wherever the placement put the window.
  QPoint insidePreview() const { return manager.window()->frameGeometry().center(); }

  MemoryClock clock;
  // The setter takes a pointer to the interface, hence the cast. The clock is declared first so
  // that it outlives the scope that installs it.
  ScopedRestore clockScope = installShared(&Clock::setShared, static_cast<Clock*>(&clock));
  QWidget anchor;
  TextPreviewPopoverManager manager;
  // This default answers "yes" for whatever point is asked about, including points far outside the
  // anchor. A test that wants the pointer over another program has to set it to false.
  bool pointerOverApp = true;
  QPoint pointer{0, 0};
  int enters = 0;
};

// The dismissal runs from the moment the pointer leaves. The first leave is undone after 400 ms
// and the second is left to run its full 500 ms.
TEST_F(HoverPreviewTest, LeavingThePreviewDismissesItHalfASecondLaterUnlessThePointerReturns) {
  show();
  ASSERT_TRUE(manager.isShown());
  manager.pointerMoved(insidePreview(), true);
  EXPECT_TRUE(manager.isMouseOver());
  EXPECT_EQ(enters, 1);
  // Over the preview, a requested dismissal schedules nothing.
  manager.scheduleDismiss(300);
  EXPECT_FALSE(manager.isDismissPending());
  manager.pointerMoved(QPoint(5000, 5000), true);
  EXPECT_TRUE(manager.isDismissPending());
  clock.advance(400);
  manager.pointerMoved(insidePreview(), true);  // back in time
  // This brings the total since the first leave to 400 + 200 = 600 ms, past the 500 ms deadline.
  // The preview is still up only because coming back cancelled the pending dismissal.
  clock.advance(200);
  EXPECT_TRUE(manager.isShown());
  EXPECT_EQ(enters, 2);
  manager.pointerMoved(QPoint(5000, 5000), true);
  // 499 ms and then 1 ms pin the limit from both sides: still shown just before 500 ms, gone
  // exactly at it.
  clock.advance(499);
  EXPECT_TRUE(manager.isShown());
  clock.advance(1);
  EXPECT_FALSE(manager.isShown());
}

TEST_F(HoverPreviewTest, PointerElsewhereOnTheDesktopAndTheStaleCheckCloseIt) {
  show();
  pointerOverApp = false;
  // The pointer has not been over the preview in this test, so what schedules the dismissal is the
  // pointer being away from the application's windows, not a leave.
  manager.pointerMoved(QPoint(5000, 5000), false);
  EXPECT_TRUE(manager.isDismissPending());
  // With the short dismissal cancelled, the periodic check is the one thing left that can close
  // the preview, so the rest of the test measures that check alone.
  manager.cancelDismiss();
  // The 2-second check closes a preview left behind.
  pointerOverApp = true;
  // The first check finds the pointer over the application and leaves the preview alone. The
  // second, 2000 ms later, finds it neither there nor over the preview and closes it, so the check
  // has to repeat for as long as the preview shows.
  clock.advance(2000);
  EXPECT_TRUE(manager.isShown());
  pointerOverApp = false;
  pointer = QPoint(5000, 5000);
  clock.advance(2000);
  EXPECT_FALSE(manager.isShown());
}

// In Qt an event filter that returns true stops the event there, and false lets it travel on to
// its receiver. Space must therefore return false while nothing is shown, or the anchor would lose
// the key, and a key such as A passes even while the preview is up.
TEST_F(HoverPreviewTest, SpaceAndEscapeCloseThePreviewAndAreSwallowed) {
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  EXPECT_FALSE(manager.eventFilter(&anchor, &space));  // nothing shown: passed on
  show();
  QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  EXPECT_FALSE(manager.eventFilter(&anchor, &other));
  EXPECT_TRUE(manager.eventFilter(&anchor, &space));
  EXPECT_FALSE(manager.isShown());
  show();
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  EXPECT_TRUE(manager.eventFilter(&anchor, &escape));
  EXPECT_FALSE(manager.isShown());
}

TEST_F(HoverPreviewTest, ASecondShowReplacesTheContentWithoutReopening) {
  show();
  QWidget* window = manager.window();
  auto* second = new QWidget;
  second->setObjectName(QStringLiteral("second"));
  // No anchor rectangle is given this time, which is allowed. The window pointer has to stay the
  // same while its size follows the new content, here from 200 by 100 to 300 by 150.
  manager.showPreview(second, &anchor, Edge::maxX, std::nullopt, QSize(300, 150));
  EXPECT_EQ(manager.window(), window);
  EXPECT_EQ(window->size(), QSize(300, 150));
  EXPECT_NE(window->findChild<QWidget*>(QStringLiteral("second")), nullptr);
}

TEST_F(HoverPreviewTest, ThePointerWatcherFollowsThePointerAcrossTheDesktopWhileThePreviewShows) {
  MemoryPointerWatcher watcher;
  // The watcher is replaced after the fixture has built its manager, so the manager has to look
  // the watcher up when it shows a preview and not keep one from its construction. The scope is
  // declared after the watcher, so it ends before the watcher is destroyed.
  ScopedRestore watcherScope = installShared(&TextPreviewPopoverManager::setPointerWatcher,
                                             static_cast<PointerWatcher*>(&watcher));
  EXPECT_FALSE(watcher.isWatching());
  show();
  EXPECT_TRUE(watcher.isWatchingFor(&manager));
  watcher.moveTo(insidePreview());
  EXPECT_TRUE(manager.isMouseOver());
  EXPECT_EQ(enters, 1);
  // Out over another program's window: the preview goes half a second later.
  pointerOverApp = false;
  watcher.moveTo(QPoint(5000, 5000));
  EXPECT_FALSE(manager.isMouseOver());
  EXPECT_TRUE(manager.isDismissPending());
  // Uses the manager's own constant, so this test follows a change of the delay. The literal 499 +
  // 1 ms in the first test is what fixes its value at half a second.
  clock.advance(TextPreviewPopoverManager::kLeaveDismissMs);
  EXPECT_FALSE(manager.isShown());
  EXPECT_FALSE(watcher.isWatching());

  // A click in another program while the pointer never entered the preview does the same; over
  // one of our own windows nothing is scheduled.
  show();
  pointerOverApp = true;
  // Same point as above, but the pointer has not been inside this second preview and counts as
  // being over our own window, so there is nothing to dismiss for. Leaving the preview itself does
  // schedule a dismissal even over our own window, as the first test shows.
  watcher.moveTo(QPoint(5000, 5000));
  EXPECT_FALSE(manager.isDismissPending());
  pointerOverApp = false;
  watcher.press();
  EXPECT_TRUE(manager.isDismissPending());
  // Hiding directly ends the watching at once, even though a dismissal is still pending.
  manager.hidePreview();
  EXPECT_FALSE(watcher.isWatching());
}

// Both functions are static and take the screens as plain rectangles, so no real display matters
// here. A window docked on one side gets its preview on the opposite side of the anchor: docked
// left, the preview opens to the right at maxX.
TEST(HoverPreviewPlacement, EdgesFollowTheDockPosition) {
  const QList<QRect> screens{QRect(0, 0, 1000, 800), QRect(1000, 0, 1000, 800)};
  EXPECT_EQ(TextPreviewPopoverManager::preferredEdge(DockPosition::left, std::nullopt, screens),
            Edge::maxX);
  EXPECT_EQ(TextPreviewPopoverManager::preferredEdge(DockPosition::right, std::nullopt, screens),
            Edge::minX);
  EXPECT_EQ(TextPreviewPopoverManager::preferredEdge(DockPosition::top, std::nullopt, screens),
            Edge::maxY);
  EXPECT_EQ(TextPreviewPopoverManager::preferredEdge(DockPosition::bottom, std::nullopt, screens),
            Edge::minY);
  EXPECT_EQ(TextPreviewPopoverManager::preferredEdge(DockPosition::floating, std::nullopt, screens),
            Edge::minX);
  // Automatic: towards the middle of the anchor's screen.
  EXPECT_EQ(TextPreviewPopoverManager::preferredEdge(DockPosition::popover,
                                                     QRect(1100, 10, 20, 20), screens),
            Edge::maxX);
  EXPECT_EQ(TextPreviewPopoverManager::preferredEdge(DockPosition::popover,
                                                     QRect(1900, 10, 20, 20), screens),
            Edge::minX);
  // Kept on screen.
  EXPECT_EQ(TextPreviewPopoverManager::placement(QRect(950, 10, 20, 20), QSize(200, 100),
                                                 Edge::maxX, QRect(0, 0, 1000, 800)),
            QPoint(800, 0));
}

TEST(HoverPreviewContentTest, ImageSizesFitAndEmptyImagesDoNotDivideByZero) {
  // These sizes agree with fitting the picture into 600 by 500 and adding 40 across and 60 down.
  // 1000 by 1000 becomes 500 by 500, so 540 by 560; 1200 by 600 becomes 600 by 300, so 640 by 360.
  // 100 by 50 already fits and is not enlarged, which gives 140 by 110.
  EXPECT_EQ(HoverPreview::imageContentSize(QSize(1000, 1000)), QSize(540, 560));
  EXPECT_EQ(HoverPreview::imageContentSize(QSize(1200, 600)), QSize(640, 360));
  EXPECT_EQ(HoverPreview::imageContentSize(QSize(100, 50)), QSize(140, 110));
  // A picture without height has no aspect ratio to scale by, so the preview falls back to the
  // size used for text.
  EXPECT_EQ(HoverPreview::imageContentSize(QSize(100, 0)), HoverPreview::kTextContentSize);
  EXPECT_EQ(HoverPreview::imageContentSize(QSize(0, 0)), HoverPreview::kTextContentSize);
  EXPECT_TRUE(PreviewImageView::fittedRect(QSizeF(100, 0), QRectF(0, 0, 50, 50)).isEmpty());
  // The width limits the scale: 50 / 100 = 0.5 gives 50 by 25, and the 25 points left over are
  // split evenly, so the top is at 12.5.
  EXPECT_EQ(PreviewImageView::fittedRect(QSizeF(100, 50), QRectF(0, 0, 50, 50)),
            QRectF(0, 12.5, 50, 25));
  PreviewImageView view;
  view.resize(50, 50);
  view.setImage(QImage(10, 0, QImage::Format_ARGB32));
  (void)view.grab();  // paints without dividing by zero
}

TEST(HoverPreviewContentTest, ConcealedTextIsMaskedAndLinksAreFoundInTheFirstTenThousandUnits) {
  ClipboardItem::Basics basics;
  basics.isConcealed = true;
  const auto secret = ClipboardItem::initWithText(basics, QStringLiteral("hunter2"));
  // The second argument says whether the item is revealed. Without it the masked text must not
  // contain the secret anywhere, and with it the text comes back unchanged.
  EXPECT_FALSE(HoverPreview::previewText(*secret, false).contains(QStringLiteral("hunter2")));
  EXPECT_EQ(HoverPreview::previewText(*secret, true), QStringLiteral("hunter2"));

  auto anchors = [](const AttributedString& s) {
    int n = 0;
    for (const auto& run : s.runs) n += run.format.isAnchor() ? 1 : 0;
    return n;
  };
  const QString early = QStringLiteral("see https://example.org ");
  // The first link starts at unit 4. The padding pushes the second to unit 10,025, beyond the part
  // that is searched, so one anchor is found.
  EXPECT_EQ(anchors(SelectableText::linkedText(early + QString(10000, QLatin1Char('x')) +
                                               QStringLiteral(" https://late.example.org"))),
            1);
  // Here even the early link is left plain. At 10,049 units a text still gets its links and at
  // 50,024 it gets none, so besides the searched part there is a limit on the total length.
  EXPECT_EQ(anchors(SelectableText::linkedText(early + QString(50000, QLatin1Char('x')))), 0);
  EXPECT_TRUE(SelectableText::keepsOwnColour(QColor(128, 128, 128)));
  EXPECT_FALSE(SelectableText::keepsOwnColour(QColor(250, 250, 250)));
  EXPECT_FALSE(SelectableText::keepsOwnColour(QColor(5, 5, 5)));

  SelectableText text;
  // The result tells whether anything changed. Setting the same text again is no change, but the
  // same plain text with rich data added is one, so both parts have to be compared.
  EXPECT_TRUE(text.setContent(QStringLiteral("same"), std::nullopt));
  EXPECT_FALSE(text.setContent(QStringLiteral("same"), std::nullopt));
  EXPECT_TRUE(text.setContent(QStringLiteral("same"), QByteArray("{\\rtf1 same}")));
  EXPECT_EQ(text.focusPolicy(), Qt::NoFocus);
}

// ---- Quick Look --------------------------------------------------------------------------

class QuickLookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Links go to the browser here; the web preview panel has tests of its own.
    helper.setUsesWebPanel(false);
    // Returning true reports the link as opened, so the helper takes the same path as after a
    // successful hand-over to the browser.
    helper.openLink = [this](const QUrl& url) {
      links.append(url);
      return true;
    };
  }
  MemoryRevealGate gate;
  ScopedRestore gateScope = installShared(&RevealGate::setShared, static_cast<RevealGate*>(&gate));
  // The text view of the Quick Look window shown, or null.
  static QTextBrowser* shownText() {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->isVisible())
        if (auto* text = widget->findChild<QTextBrowser*>(QStringLiteral("quickLookText")))
          return text;
    return nullptr;
  }

  QuickLookHelper helper;
  QList<QUrl> links;
};

TEST_F(QuickLookTest, ArrowKeysWrapAroundTheListAndOtherKeysPassOn) {
  QList<ClipboardItemPtr> items;
  for (const char* text : {"one", "two", "three"}) items.append(ClipboardItem::initWithText({}, text));
  QList<int> visited;
  // The callback is how the list outside would follow the selection. It receives the new index
  // after a move, so the recorded 2, 0, 1 is the path of Left from 0, Down from 2 and Right from
  // 0; the ignored A adds nothing.
  helper.showPreview(items[0], items, 0, [&](const ClipboardItemPtr&, int i) { visited.append(i); });
  ASSERT_TRUE(helper.isVisible());
  EXPECT_TRUE(helper.handleArrowKey(Qt::Key_Left));
  EXPECT_EQ(helper.currentIndex(), 2);
  EXPECT_EQ(helper.content().text, QStringLiteral("three"));
  EXPECT_TRUE(helper.handleArrowKey(Qt::Key_Down));
  EXPECT_EQ(helper.currentIndex(), 0);
  EXPECT_TRUE(helper.handleArrowKey(Qt::Key_Right));
  EXPECT_FALSE(helper.handleArrowKey(Qt::Key_A));
  EXPECT_EQ(visited, (QList<int>{2, 0, 1}));

  QuickLookHelper single;
  // Shown without a list, the item still swallows the arrow keys, so they do not reach whatever
  // lies behind the preview.
  single.showPreview(items[0]);
  EXPECT_TRUE(single.handleArrowKey(Qt::Key_Up));  // consumed, nothing moves
  EXPECT_EQ(single.currentIndex(), 0);
}

TEST_F(QuickLookTest, SpaceTogglesAndTheListLeavesConcealedItemsOut) {
  ClipboardItem::Basics basics;
  basics.isConcealed = true;
  const QList<ClipboardItemPtr> shown{ClipboardItem::initWithText({}, "a"),
                                      ClipboardItem::initWithText(basics, "secret"),
                                      ClipboardItem::initWithText({}, "b")};
  // The result is the new state: true when the call opened the preview, false when it closed it.
  // The empty callback is allowed, and moving with the arrow keys must cope with it.
  EXPECT_TRUE(helper.toggle(shown[2], shown, {}));
  EXPECT_EQ(helper.currentIndex(), 1);  // "b" is second once the concealed item is left out
  // The list in use is a, b. Right from index 1 wraps to a and does not stop at the concealed
  // item.
  EXPECT_TRUE(helper.handleArrowKey(Qt::Key_Right));
  EXPECT_EQ(helper.content().text, QStringLiteral("a"));
  EXPECT_FALSE(helper.toggle(shown[0], shown, {}));
  EXPECT_FALSE(helper.isVisible());
  // An item the list does not show starts at index 0.
  EXPECT_TRUE(helper.toggle(ClipboardItem::initWithText({}, "elsewhere"), shown, {}));
  EXPECT_EQ(helper.currentIndex(), 0);
}

TEST_F(QuickLookTest, ShowsImagesPdfPagesTextFilesAndFileDetails) {
  QTemporaryDir dir;
  const QString pdfPath = dir.filePath("doc.pdf");
  {
    // The inner block matters: the painter is destroyed before the writer, and the PDF is complete
    // on disk only once both are gone. Reading it inside the block would find an unfinished file.
    QPdfWriter writer(pdfPath);
    QPainter painter(&writer);
    painter.drawText(100, 100, QStringLiteral("page"));
  }
  // The content object settles the kind and where to read from. The page itself is read by the
  // separate readPicture() call, which is what lets the window do that part on a worker.
  QuickLookContent pdf =
      QuickLookContent::of(*ClipboardItem::initWithFile({}, QUrl::fromLocalFile(pdfPath)), false);
  EXPECT_EQ(pdf.kind, QuickLookContent::Kind::pdf);
#if ZELKORA_WITH_POPPLER
  EXPECT_EQ(QuickLookContent::readPicture(pdf.pictureSource).width(),
            QuickLookContent::kPdfPageWidth);
#else
  // Without the PDF library the preview says which package a build needs, not that the file
  // cannot be read.
  QString problem;
  EXPECT_TRUE(QuickLookContent::readPicture(pdf.pictureSource, &problem).isNull());
  EXPECT_TRUE(problem.contains(QStringLiteral("libpoppler-qt6-dev"))) << problem.toStdString();
#endif

  const QString textPath = dir.filePath("notes.txt");
  QFile textFile(textPath);
  ASSERT_TRUE(textFile.open(QIODevice::WriteOnly));
  textFile.write("hello\r\nfile");
  textFile.close();
  QuickLookContent text =
      QuickLookContent::of(*ClipboardItem::initWithFile({}, QUrl::fromLocalFile(textPath)), false);
  EXPECT_EQ(text.kind, QuickLookContent::Kind::text);
  EXPECT_EQ(QuickLookContent::readText(text.textPath), QStringLiteral("hello\r\nfile"));
  EXPECT_EQ(text.title, QStringLiteral("notes.txt"));
  // In the window, the text comes from a worker's read.
  helper.showPreview(ClipboardItem::initWithFile({}, QUrl::fromLocalFile(textPath)));
  // Right after the call the worker's text cannot be in yet. It is put in by the event loop, which
  // QTRY_COMPARE keeps running while it waits.
  EXPECT_TRUE(helper.content().text.isEmpty());
  QTRY_COMPARE(helper.content().text, QStringLiteral("hello\r\nfile"));
  helper.close();

  QuickLookContent gone = QuickLookContent::of(
      *ClipboardItem::initWithFile({}, QUrl::fromLocalFile(dir.filePath("gone.bin"))), false);
  // A file that does not exist still gives content to show: the plain file kind with a problem
  // text, not the none kind.
  EXPECT_EQ(gone.kind, QuickLookContent::Kind::file);
  EXPECT_FALSE(gone.problem.isEmpty());

  QImage image(30, 20, QImage::Format_RGB32);
  image.fill(Qt::green);
  QuickLookContent shown = QuickLookContent::of(*ClipboardItem::initWithImage({}, image), false);
  EXPECT_EQ(shown.kind, QuickLookContent::Kind::image);
  EXPECT_EQ(QuickLookContent::readPicture(shown.pictureSource).size(), QSize(30, 20));
}

// Null means either no window or a window without a picture view. Ask again after waiting and do
// not keep the pointer, because the view may have been replaced when the content changed.
PreviewImageView* shownPicture(QuickLookHelper& helper) {
  return helper.window() ? helper.window()->findChild<PreviewImageView*>(QStringLiteral("quickLookImage"))
                         : nullptr;
}

TEST_F(QuickLookTest, APictureIsReadOffTheGuiThreadAndPutInWhenItArrives) {
  QTemporaryDir dir;
  const QString path = dir.filePath("photo.png");
  QImage picture(400, 300, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  ASSERT_TRUE(picture.save(path));
  // An image file as the history holds it after its save: no bytes in memory, only the file.
  const ClipboardItemPtr file = ClipboardItem::initWithFile({}, QUrl::fromLocalFile(path), std::nullopt);
  QImage small(30, 20, QImage::Format_RGB32);
  small.fill(Qt::red);
  const ClipboardItemPtr stored = ClipboardItem::initWithImage({}, small);

  const QString pdfPath = dir.filePath("doc.pdf");
  {
    QPdfWriter writer(pdfPath);
    QPainter painter(&writer);
    painter.drawText(100, 100, QStringLiteral("page"));
  }
  const ClipboardItemPtr pdf = ClipboardItem::initWithFile({}, QUrl::fromLocalFile(pdfPath));

  // The three sources a picture can come from: a file on disk, an image the item holds, and a page
  // of a PDF. The widths all differ, so a picture left over from the case before cannot pass for
  // the new one.
  const struct {
    ClipboardItemPtr item;
    QuickLookContent::Kind kind;
    int width;
  } cases[] = {{file, QuickLookContent::Kind::image, picture.width()},
               {stored, QuickLookContent::Kind::image, small.width()},
               {pdf, QuickLookContent::Kind::pdf, QuickLookContent::kPdfPageWidth}};
  for (const auto& c : cases) {
    helper.showPreview(c.item);
    ASSERT_TRUE(helper.isVisible());
    // The window is up with an empty picture area: nothing was read or decoded on this thread.
    EXPECT_EQ(helper.content().kind, c.kind);
    EXPECT_TRUE(helper.content().image.isNull());
    ASSERT_NE(shownPicture(helper), nullptr);
    EXPECT_TRUE(shownPicture(helper)->image().isNull());
    QTRY_COMPARE(helper.content().image.width(), c.width);
    ASSERT_NE(shownPicture(helper), nullptr);
    EXPECT_EQ(shownPicture(helper)->image().size(), helper.content().image.size());
    // The decoded picture belongs to the preview alone. Leaving it in the item's cache would keep
    // its memory for as long as the history holds the item.
    EXPECT_TRUE(c.item->_cachedImage.isNull());
  }

  // A picture that arrives after another item took the window is dropped.
  helper.showPreview(file);
  helper.showPreview(ClipboardItem::initWithText({}, QStringLiteral("later")));
  // stays-unchanged: the late picture must not come in
  QTest::qWait(300);
  EXPECT_EQ(helper.content().kind, QuickLookContent::Kind::text);
  EXPECT_EQ(shownPicture(helper), nullptr);

  // A file named as an image that does not read as one shows as a file.
  const QString junk = dir.filePath("junk.png");
  QFile junkFile(junk);
  ASSERT_TRUE(junkFile.open(QIODevice::WriteOnly));
  junkFile.write("not a picture");
  junkFile.close();
  helper.showPreview(ClipboardItem::initWithFile({}, QUrl::fromLocalFile(junk), std::nullopt));
  // The kind is first taken from the name, so this starts as an image and turns into a file once
  // the read fails. The title stays and the picture view has to go.
  QTRY_COMPARE(helper.content().kind, QuickLookContent::Kind::file);
  EXPECT_EQ(helper.content().title, QStringLiteral("junk.png"));
  EXPECT_EQ(shownPicture(helper), nullptr);
  // Bytes that are no picture, and nothing else to show: the window closes.
  const ClipboardItemPtr broken = ClipboardItem::initWithRepresentations(
      {}, std::nullopt, std::nullopt, std::nullopt, QByteArray("\x89PNG junk"), QStringLiteral("png"));
  helper.showPreview(broken);
  // The window opens first because the bytes are decoded later. There is no file to fall back on,
  // so the failed decoding closes it.
  EXPECT_TRUE(helper.isVisible());
  QTRY_VERIFY(!helper.isVisible());
}

TEST_F(QuickLookTest, OneLongLineIsLaidOutOnlyAsFarAsItIsShown) {
  // A 10 MB copy of one line is stored cut at 200,001 characters; laying all of it out took
  // Quick Look's window 22 seconds on the GUI thread.
  const QString line(200001, QLatin1Char('a'));
  helper.showPreview(ClipboardItem::initWithText({}, line));
  ASSERT_TRUE(helper.isVisible());
  QTextBrowser* text = shownText();
  ASSERT_NE(text, nullptr);
  const QString laidOut = text->document()->toPlainText();
  // The 100 extra characters leave room for the note after the shown part. The count in the note
  // fits a limit of 20,000: 200,001 - 20,000 = 180,001. The two spellings below allow for locales
  // with and without a thousands separator.
  EXPECT_LE(laidOut.size(), SelectableText::kShownLimit + 100);
  EXPECT_TRUE(laidOut.startsWith(QString(SelectableText::kShownLimit, QLatin1Char('a'))));
  EXPECT_TRUE(laidOut.contains(QStringLiteral("180,001 more characters not shown")) ||
              laidOut.contains(QStringLiteral("180001 more characters not shown")))
      << laidOut.right(80).toStdString();
  // Its lines end where the width does: a search for a word boundary through the rest of the
  // run for every line made even the shown part take a quarter of a second.
  EXPECT_EQ(text->wordWrapMode(), QTextOption::WrapAnywhere);
  // A short text is shown whole, without the note, its lines ending between words.
  helper.close();
  helper.showPreview(ClipboardItem::initWithText({}, QStringLiteral("short")));
  text = shownText();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->document()->toPlainText(), QStringLiteral("short"));
  EXPECT_EQ(text->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

// One letter under a mountain of combining marks is one grapheme cluster, shaped whole: its
// laying out held Quick Look's window most of a second. A long cluster shows its start only,
// and the note counts the rest; clusters of ordinary length (accents, flags, families) stay.
TEST_F(QuickLookTest, AHugeGraphemeClusterShowsOnlyItsStart) {
  const QString marks = QStringLiteral("a") + QString(300000, QChar(0x0301));
  helper.showPreview(ClipboardItem::initWithText({}, marks));
  ASSERT_TRUE(helper.isVisible());
  QTextBrowser* text = shownText();
  ASSERT_NE(text, nullptr);
  const QString laidOut = text->document()->toPlainText();
  // The expected count comes from the text the helper holds and not from marks, since an item may
  // store less than it was given. Without that the numbers would differ by whatever was cut off.
  const QString held = helper.content().text;
  EXPECT_TRUE(laidOut.startsWith(held.left(SelectableText::kLongCluster) + QStringLiteral("\n\n")))
      << laidOut.left(40).toStdString();
  EXPECT_TRUE(laidOut.contains(QLocale().toString(held.size() - SelectableText::kLongCluster) +
                               QStringLiteral(" more characters not shown")))
      << laidOut.right(80).toStdString();
  // An accent, a flag made of two code points and a family joined by zero-width joiners are each
  // several units but one cluster. They must come back untouched.
  const QString ordinary = QStringLiteral("e\u0301 🇩🇪 👨‍👩‍👧 ok");
  EXPECT_EQ(SelectableText::withShortClusters(ordinary), ordinary);
}

// The window's title tells previews apart by the kind and what the item's card names it by, cut
// to 60 characters; a concealed item's (a password manager's copy) gives its kind alone, also
// once it is revealed and shown.
TEST_F(QuickLookTest, TheWindowIsTitledByTheKindAndTheCardsNameNeverAConcealedItemsText) {
  QTemporaryDir dir;
  // The file is closed when the lambda returns, so its bytes are on disk before an item is made
  // from the URL.
  const auto write = [&](const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return QUrl::fromLocalFile(dir.filePath(name));
  };
  QImage green(4, 4, QImage::Format_RGB32);
  green.fill(Qt::green);
  ASSERT_TRUE(green.save(dir.filePath("photo.png")));
  const QUrl photo = QUrl::fromLocalFile(dir.filePath("photo.png"));
  const QUrl notes = write("notes.txt", "hello");
  const QUrl report = write("report.bin", QByteArray(8, '\0'));
  ClipboardItem::Basics concealed;
  concealed.isConcealed = true;
  // 81 characters. The first 60 are the 40 a's, the space and 19 b's, and the title then ends in
  // an ellipsis.
  const QString longText = QString(40, QLatin1Char('a')) + QLatin1Char(' ') + QString(40, QLatin1Char('b'));
  struct Row {
    const char* name;
    ClipboardItemPtr item;
    QString title;
  } rows[] = {
      {"text", ClipboardItem::initWithText({}, "Meeting at noon\n  in room 4"),
       QString::fromUtf8("Text – Meeting at noon in room 4")},
      {"long text", ClipboardItem::initWithText({}, longText),
       QString::fromUtf8("Text – ") + longText.left(60) + QChar(0x2026)},
      {"concealed text", ClipboardItem::initWithText(concealed, "hunter2"), "Text"},
      {"text file", ClipboardItem::initWithFile({}, notes), QString::fromUtf8("Text – notes.txt")},
      {"picture file", ClipboardItem::initWithFile({}, photo), QString::fromUtf8("Image – photo.png")},
      {"concealed picture file", ClipboardItem::initWithFile(concealed, photo), "Image"},
      {"copied picture", ClipboardItem::initWithImage({}, green), "Image"},
      {"other file", ClipboardItem::initWithFile({}, report), QString::fromUtf8("File – report.bin")},
      {"concealed file", ClipboardItem::initWithFile(concealed, report), "File"},
      {"link", ClipboardItem::initWithText({}, "https://example.org/a"),
       QString::fromUtf8("Link – https://example.org/a")},
      {"concealed link", ClipboardItem::initWithText(concealed, "https://example.org/token"), "Link"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Passing true asks for the revealed content, the stricter case: the concealed rows must give
    // the bare kind even when their text may be shown.
    EXPECT_EQ(QuickLookContent::of(*row.item, true).windowTitle, row.title);
  }
  // The window itself, and its name for readers.
  helper.showPreview(rows[0].item);
  ASSERT_TRUE(helper.window());
  EXPECT_EQ(helper.window()->windowTitle(), rows[0].title);
  EXPECT_EQ(helper.window()->accessibleName(), QString::fromUtf8("Quick Preview: ") + rows[0].title);
  // Without the gate's consent the concealed item would not open, and the title of a revealed
  // secret could not be checked.
  gate.grants = true;
  helper.showPreview(rows[2].item);
  ASSERT_TRUE(helper.isVisible());
  EXPECT_EQ(helper.content().text, QStringLiteral("hunter2"));
  EXPECT_EQ(helper.window()->windowTitle(), QStringLiteral("Text"));
  EXPECT_FALSE(helper.window()->accessibleName().contains(QStringLiteral("hunter2")));
}

TEST_F(QuickLookTest, LinksOpenInTheBrowserAndConcealedItemsWaitForTheRevealGate) {
  // The blanks and the line break around the address are trimmed before it is recognised as a
  // link. A link goes straight to openLink, so no preview window appears.
  helper.showPreview(ClipboardItem::initWithText({}, QStringLiteral(" https://example.org/a \n")));
  EXPECT_EQ(links, QList<QUrl>{QUrl(QStringLiteral("https://example.org/a"))});
  EXPECT_FALSE(helper.isVisible());

  ClipboardItem::Basics basics;
  basics.isConcealed = true;
  const auto secret = ClipboardItem::initWithText(basics, QStringLiteral("hunter2"));
  // Unrevealed, the item gives no content at all, not a masked version. The refused attempt below
  // still counts as one request to the gate.
  EXPECT_EQ(QuickLookContent::of(*secret, false).kind, QuickLookContent::Kind::none);
  gate.grants = false;
  helper.showPreview(secret);
  EXPECT_FALSE(helper.isVisible());
  EXPECT_EQ(gate.requests.size(), 1);
  gate.grants = true;
  helper.showPreview(secret);
  EXPECT_TRUE(helper.isVisible());
  EXPECT_EQ(helper.content().text, QStringLiteral("hunter2"));
}

}  // namespace

#include <QTest>

#include "Ui/Preview/DetailPanelResizeHandle.h"

namespace {

// The handle sends steps, not positions, so a receiver can simply add them up. The move events are
// built by hand to carry the held left button, and sendEvent delivers them before it returns, so
// the deltas can be read right away.
TEST(DetailPanelResizeHandleTest, ReportsTheMovementSinceTheLastReport) {
  QList<double> deltas;
  DetailPanelResizeHandle handle(Qt::Horizontal, [&](double d) { deltas.append(d); });
  handle.resize(handle.sizeHint());
  const QPoint start(5, 50);
  QTest::mousePress(&handle, Qt::LeftButton, Qt::NoModifier, start);
  QTest::mouseMove(&handle, start + QPoint(0, 0));  // less than a point: nothing
  EXPECT_TRUE(deltas.isEmpty());
  QMouseEvent move4(QEvent::MouseMove, QPointF(start + QPoint(4, 0)),
                    handle.mapToGlobal(QPointF(start + QPoint(4, 0))), Qt::NoButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&handle, &move4);
  QMouseEvent move10(QEvent::MouseMove, QPointF(start + QPoint(10, 0)),
                     handle.mapToGlobal(QPointF(start + QPoint(10, 0))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&handle, &move10);
  QTest::mouseRelease(&handle, Qt::LeftButton, Qt::NoModifier, start + QPoint(10, 0));
  // The pointer is 4 and then 10 points from the press. The second step is 10 - 4 = 6, measured
  // from the last report; measured from the press it would be 10 and the panel would run ahead of
  // the pointer.
  EXPECT_EQ(deltas, (QList<double>{4, 6}));
  deltas.clear();
  QTest::mousePress(&handle, Qt::LeftButton, Qt::NoModifier, start);
  QMouseEvent back(QEvent::MouseMove, QPointF(start - QPoint(3, 0)),
                   handle.mapToGlobal(QPointF(start - QPoint(3, 0))), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&handle, &back);
  // A new press sets a new reference point. If the old one at 10 were kept, this step would be
  // -13.
  EXPECT_EQ(deltas, (QList<double>{-3}));
  // The hit area is the 4-point bar and 3 points on each side.
  EXPECT_EQ(handle.width(), 10);
  EXPECT_NEAR(handle.barColour().alphaF(), 0.3, 0.01);
}

}  // namespace

#include "Base/UserDefaults.h"
#include "Ui/Preview/HoverPreviewController.h"

namespace {

// The second argument chooses the 5,000-character cut. Without it 5,001 characters pass whole, but
// a text of 50,001 is cut to 5,000 either way, with a different note. Exactly 5,000 is not yet too
// long.
TEST(HoverPreviewControllerTest, LongTextsAreCutWithANote) {
  const QString exact(5000, QLatin1Char('a'));
  EXPECT_EQ(HoverPreviewController::previewText(exact, true), exact);
  const QString over(5001, QLatin1Char('b'));
  const QString cut = HoverPreviewController::previewText(over, true);
  EXPECT_TRUE(cut.startsWith(QString(5000, QLatin1Char('b')) + QStringLiteral("\n\n💡")));
  EXPECT_EQ(HoverPreviewController::previewText(over, false), over);
  const QString huge(50001, QLatin1Char('c'));
  EXPECT_TRUE(HoverPreviewController::previewText(huge, false)
                  .startsWith(QString(5000, QLatin1Char('c')) + QStringLiteral("\n\n⚠️")));
}

TEST(HoverPreviewControllerTest, AnchorsBesideTheRowTowardsWhereThePreviewOpens) {
  const QSize window(400, 800);
  const QRect row(0, 100, 400, 40);
  // The anchor is a 6-point square centred on the row: 100 + 40 / 2 - 3 = 117. Docked right it
  // sits at the left edge, x = 0; docked left at the right edge, 400 - 6 = 394. For the bottom
  // dock it is centred across, 80 + 100 / 2 - 3 = 127, at the row's top.
  EXPECT_EQ(HoverPreviewController::anchorRect(DockPosition::right, window, {50, 110}, row, true),
            QRect(0, 117, 6, 6));
  EXPECT_EQ(HoverPreviewController::anchorRect(DockPosition::left, window, {50, 110}, row, false),
            QRect(394, 117, 6, 6));
  EXPECT_EQ(HoverPreviewController::anchorRect(DockPosition::bottom, QSize(1200, 300), {100, 50},
                                               QRect(80, 20, 100, 200), false),
            QRect(127, 20, 6, 6));
  // Without a row: 8 points in from the edge, kept inside the window.
  EXPECT_EQ(HoverPreviewController::anchorRect(DockPosition::right, window, {50, 1}, std::nullopt,
                                               true),
            QRect(8, 0, 6, 6));
}

class HoverPreviewControllerFlow : public ::testing::Test {
 protected:
  // The clock is already installed when this body runs, because members are set up before it. The
  // host callbacks read the fixture's flags when called, so tests steer the controller by changing
  // those fields.
  HoverPreviewControllerFlow() {
    window.resize(400, 600);
    window.show();
    HoverPreviewController::Host host;
    host.isScrolling = [this] { return scrolling; };
    host.isDetailPanelExpanded = [this] { return detailExpanded; };
    host.window = [this] { return &window; };
    host.pointer = [this] { return window.mapToGlobal(QPoint(50, 50)); };
    host.dockPosition = [] { return DockPosition(DockPosition::right); };
    controller = std::make_unique<HoverPreviewController>(host);
  }
  // The controller goes first, while the window, the flags and the clock its callbacks use are
  // still there.
  ~HoverPreviewControllerFlow() override { controller.reset(); }
  MemoryClock clock;
  ScopedRestore clockScope = installShared(&Clock::setShared, static_cast<Clock*>(&clock));
  QWidget window;
  bool scrolling = false;
  bool detailExpanded = false;
  std::unique_ptr<HoverPreviewController> controller;
};

TEST_F(HoverPreviewControllerFlow, SettingsScrollingTheDetailPanelAndConcealmentDecide) {
  const auto text = ClipboardItem::initWithText({}, QStringLiteral("hello"));
  // Relies on the settings being absent at this point. The same controller reacts once the value
  // is set, so it reads the setting on use and not once at construction.
  controller->showHoverPreview(text);  // neither setting stored: nothing
  EXPECT_FALSE(controller->isShowingPreview());
  UserDefaults::standard().set(QStringLiteral("enableTextPreview"), true);
  scrolling = true;
  controller->showHoverPreview(text);
  EXPECT_FALSE(controller->isShowingPreview());
  scrolling = false;
  controller->showHoverPreview(text);
  ASSERT_TRUE(controller->isShowingPreview());
  ASSERT_TRUE(controller->manager()->isShown());
  // The pointer leaves the row: closed 0.3 s later unless it comes back to the same item.
  controller->hideHoverPreview();
  clock.advance(200);
  controller->showHoverPreview(text);
  // 400 ms after the row was left, beyond the 300 ms limit. The preview stays because showing the
  // same item again called the closing off.
  clock.advance(200);
  EXPECT_TRUE(controller->manager()->isShown());
  ClipboardItem::Basics basics;
  basics.isConcealed = true;
  // An item that may not be previewed closes the one already open, at once and without the delay.
  // Otherwise the earlier text would stand beside the wrong row.
  controller->showHoverPreview(ClipboardItem::initWithText(basics, QStringLiteral("hunter2")));
  EXPECT_FALSE(controller->manager()->isShown());
  // Opens a preview again so that the expanded detail panel has something to close.
  controller->showHoverPreview(text);
  detailExpanded = true;
  controller->showHoverPreview(ClipboardItem::initWithText({}, QStringLiteral("other")));
  EXPECT_FALSE(controller->manager()->isShown());
}

// The picture of an image file (as the history holds it after its save: the file, no bytes) is
// read on the worker at the preview's size and shown when it arrives; one read for an item the
// pointer left meanwhile never shows.
TEST_F(HoverPreviewControllerFlow, APictureIsReadOffTheGuiThreadAtThePreviewsSize) {
  UserDefaults::standard().set(QStringLiteral("enableImagePreview"), true);
  UserDefaults::standard().set(QStringLiteral("enableTextPreview"), true);
  QTemporaryDir dir;
  const QString path = dir.filePath("wide.png");
  QImage picture(2400, 1000, QImage::Format_RGB32);
  picture.fill(Qt::darkYellow);
  ASSERT_TRUE(picture.save(path));
  const ClipboardItemPtr file = ClipboardItem::initWithFile({}, QUrl::fromLocalFile(path), std::nullopt);
  // Gives a null image both when no preview is open and when the open one shows something other
  // than a picture.
  const auto shownPicture = [this]() -> QImage {
    if (!controller->isShowingPreview()) return QImage();
    const auto* view = controller->manager()->window()->findChild<PreviewImageView*>();
    return view ? view->image() : QImage();
  };
  CopiedFileReads reads;

  controller->showHoverPreview(file);
  // Unlike the Quick Look window, the hover preview waits for its picture and does not open empty.
  EXPECT_FALSE(controller->isShowingPreview());
  QTRY_VERIFY(!shownPicture().isNull());
  // The 2400 by 1000 file comes in at half size, 1200 by 500, with its proportions kept.
  EXPECT_EQ(shownPicture().size(), QSize(1200, 500));
  EXPECT_TRUE(file->_cachedImage.isNull());
  EXPECT_EQ(reads.onMainThread(), QStringList());
  // Exactly one read for one preview, and none on the main thread.
  EXPECT_EQ(reads.elsewhere(), QStringList{path});

  // Left before its picture arrived: nothing opens, and the next item's text is what shows.
  controller->hideNow();
  controller->showHoverPreview(file);
  controller->hideHoverPreview();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !controller->isShowingPreview(); }, 5000));
  controller->showHoverPreview(file);
  // Showing the text makes the file's read out of date. When its picture arrives it must neither
  // replace the text nor open a preview of its own.
  controller->showHoverPreview(ClipboardItem::initWithText({}, QStringLiteral("words")));
  // stays-unchanged: the picture read before the text must not come in
  QTest::qWait(200);
  ASSERT_TRUE(controller->isShowingPreview());
  EXPECT_TRUE(shownPicture().isNull());
  EXPECT_EQ(reads.onMainThread(), QStringList());

  // A file named as an image that is none: no preview.
  const QString junk = dir.filePath("junk.png");
  QFile junkFile(junk);
  ASSERT_TRUE(junkFile.open(QIODevice::WriteOnly));
  junkFile.write("not a picture");
  junkFile.close();
  controller->hideNow();
  controller->showHoverPreview(ClipboardItem::initWithFile({}, QUrl::fromLocalFile(junk), std::nullopt));
  // stays-hidden: a file that is no picture opens no preview
  QTest::qWait(200);
  EXPECT_FALSE(controller->isShowingPreview());
  EXPECT_EQ(reads.onMainThread(), QStringList());
}

}  // namespace

// The preview opened from a window docked at an edge of the screen opens beside it, in the free
// part of the screen, never partly under it.
TEST_F(QuickLookTest, ThePreviewOpensBesideTheDockedWindowItCameFrom) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case {
    const char* edge;
    QRect docked;
  };
  const Case cases[] = {
      {"right", QRect(screen.right() - 349, screen.top(), 350, screen.height())},
      {"left", QRect(screen.left(), screen.top(), 350, screen.height())},
      {"bottom", QRect(screen.left(), screen.bottom() - 239, screen.width(), 240)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edge);
    QWidget docked(nullptr, Qt::FramelessWindowHint);
    docked.setGeometry(c.docked);
    docked.show();
    // The docked window has to be on screen before the preview is placed, as its real frame is
    // what the preview must avoid.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&docked));
    helper.showPreview(ClipboardItem::initWithText({}, QStringLiteral("beside")), {}, 0, {}, &docked);
    QWidget* preview = helper.window();
    ASSERT_TRUE(preview && preview->isVisible());
    const QRect frame = preview->frameGeometry();
    EXPECT_FALSE(frame.intersects(docked.frameGeometry())) << frame.x() << "," << frame.y() << " "
                                                           << frame.width() << "x" << frame.height();
    EXPECT_TRUE(screen.contains(frame));
    // Guards against meeting the two checks above with a sliver squeezed in beside the docked
    // window.
    EXPECT_GE(frame.width(), 300);
    // Closes the preview before the docked window it came from is destroyed at the end of this
    // round.
    helper.close();
  }
}
