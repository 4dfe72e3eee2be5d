// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "Support/CopyTestSupport.h"
#include "Ui/Kit/ItemFreeWindows.h"
#include "Ui/ScreenText/ScreenTextCaptureManager.h"
#include "Ui/ScreenText/SelectionOverlayView.h"

namespace {

// Two screens side by side: a 1920x1080 one at single density, painted in four colour bands,
// and a 1280x800 one at double density to its right.
QList<ScreenTextCaptureManager::ScreenShot> twoScreens() {
  QImage first(1920, 1080, QImage::Format_RGB32);
  first.fill(Qt::white);
  // Red fills columns 1000 to 1099 over the full height and the rest stays white, so the colour of
  // a cropped pixel tells which column it came from.
  for (int y = 0; y < 1080; ++y)
    for (int x = 1000; x < 1100; ++x) first.setPixelColor(x, y, Qt::red);
  QImage second(2560, 1600, QImage::Format_RGB32);
  second.fill(Qt::blue);
  // 2560x1600 pixels at ratio 2 cover the 1280x800 points of the screen's rectangle below.
  second.setDevicePixelRatio(2.0);
  return {{QStringLiteral("left"), QRect(0, 0, 1920, 1080), first, true},
          {QStringLiteral("right"), QRect(1920, 0, 1280, 800), second, false}};
}

// Runs the capture against painted screens and a recognizer that keeps each picture it is given,
// so a test can check both the crop and what becomes of the text.
class ScreenTextCaptureTest : public CopyTest {
 protected:
  void SetUp() override {
    CopyTest::SetUp();
    ScreenTextCaptureManager::Services services;
    services.grabScreens = [] { return twoScreens(); };
    // Answers before it returns, so the picture is recorded by the time handleSelection() is back.
    // The answer is read at each call, which lets a test change it between captures.
    services.recognize = [this](const QImage& image, TextRecognizer::Completion done) {
      recognized.append(image);
      done(answer);
    };
    capture = std::make_unique<ScreenTextCaptureManager>(services);
  }
  void TearDown() override {
    // The capture goes before the base fixture is torn down, the reverse of the order in SetUp().
    capture.reset();
    CopyTest::TearDown();
  }

  // Lets the recognition's answer come back to the main thread.
  void settle() { TestEnvironment::processEvents(); }

  std::unique_ptr<ScreenTextCaptureManager> capture;
  QList<QImage> recognized;
  TextRecognizer::Result answer{QStringLiteral("recognised"), QString()};
};

}  // namespace

TEST(SelectionOverlayView, TheSelectionIsTheSameWhicheverWayItIsDragged) {
  const QRect expected(10, 20, 30, 40);
  // Width and height are plain differences, 40 - 10 and 60 - 20. A QRect made from the two corner
  // points would count both ends and come out as 31x41.
  EXPECT_EQ(SelectionOverlayView::selectionRect({10, 20}, {40, 60}), expected);
  EXPECT_EQ(SelectionOverlayView::selectionRect({40, 60}, {10, 20}), expected);
  EXPECT_EQ(SelectionOverlayView::selectionRect({40, 20}, {10, 60}), expected);
  // A click without a drag gives an empty rectangle at that point, not a 1x1 one.
  EXPECT_EQ(SelectionOverlayView::selectionRect({5, 5}, {5, 5}), QRect(5, 5, 0, 0));
}

TEST_F(ScreenTextCaptureTest, OnlyASelectionWiderAndHigherThanFourPointsIsRecognised) {
  ClipboardManager& history = makeLoadedManager();
  struct Case {
    QRect rect;
    bool recognised;
  };
  // The limit is strict and holds for each side on its own: 5x5 passes, while a side of exactly 4
  // fails even when the other is 100.
  for (const Case& c : {Case{QRect(995, 10, 5, 5), true}, Case{QRect(10, 10, 4, 100), false},
                        Case{QRect(10, 10, 100, 4), false}, Case{QRect(10, 10, 0, 0), false}}) {
    SCOPED_TRACE(c.rect.width());
    recognized.clear();
    capture->startCapture(history);
    capture->handleSelection(c.rect);
    EXPECT_FALSE(capture->isCapturing()) << "the overlays close at once";
    EXPECT_EQ(recognized.size(), c.recognised ? 1 : 0);
  }
  // The 5x5 selection straddled the red band's left edge: the picture's own pixels.
  capture->startCapture(history);
  // Columns 998 to 1002 are taken: the first two are white and the other three red, so the crop's
  // left pixel is white and its right one red. A crop off by a few columns would change one of
  // them.
  capture->handleSelection(QRect(998, 10, 5, 5));
  ASSERT_EQ(recognized.size(), 1);
  EXPECT_EQ(recognized[0].size(), QSize(5, 5));
  EXPECT_EQ(recognized[0].pixelColor(0, 0), QColor(Qt::white));
  EXPECT_EQ(recognized[0].pixelColor(4, 4), QColor(Qt::red));
  // On the double-density screen, at full density.
  recognized.clear();
  capture->startCapture(history);
  // The rectangle is in global points. Less the screen's origin at 1920 it starts at (80, 100),
  // and its 50x20 points are 100x40 pixels at ratio 2.
  capture->handleSelection(QRect(2000, 100, 50, 20));
  ASSERT_EQ(recognized.size(), 1);
  EXPECT_EQ(recognized[0].size(), QSize(100, 40));
  EXPECT_EQ(recognized[0].pixelColor(50, 20), QColor(Qt::blue));
}

TEST_F(ScreenTextCaptureTest, RecognisedTextBecomesTheNewestItemUntrimmedAndTheClipboardsText) {
  ClipboardManager& history = makeLoadedManager();
  const qsizetype before = history.clipboardItems().size();
  answer.text = QStringLiteral("  Invoice 4217\n");
  capture->startCapture(history);
  capture->handleSelection(QRect(100, 100, 300, 60));
  // The recognizer has already answered, but the text reaches the history and the clipboard only
  // when events are processed.
  settle();
  ASSERT_EQ(history.clipboardItems().size(), before + 1);
  const ClipboardItemPtr item = history.clipboardItems().first();
  EXPECT_EQ(item->content(), QStringLiteral("  Invoice 4217\n"));
  EXPECT_EQ(item->sourceAppBundleIdentifier(), QStringLiteral("screen.ocr"));
  EXPECT_EQ(clipboardText(), QStringLiteral("  Invoice 4217\n"));

  // Nothing but spaces and line breaks, or a failed recognition: nothing added or written.
  for (const TextRecognizer::Result& result :
       {TextRecognizer::Result{QStringLiteral(" \n \t"), QString()},
        TextRecognizer::Result{QString(), QStringLiteral("Failed to extract text from image")}}) {
    // Neither answer may leave a trace, so the count stays at the one item added above and the
    // clipboard keeps the invoice text.
    answer = result;
    capture->startCapture(history);
    capture->handleSelection(QRect(100, 100, 300, 60));
    settle();
    EXPECT_EQ(history.clipboardItems().size(), before + 1);
    EXPECT_EQ(clipboardText(), QStringLiteral("  Invoice 4217\n"));
  }

  // A history gone by the time the text comes: the clipboard is left alone.
  answer = {QStringLiteral("late"), QString()};
  capture->startCapture(history);
  capture->handleSelection(QRect(100, 100, 300, 60));
  // The history is destroyed after the recognizer has answered and before the answer is handled.
  // The reference to it is dead from here on, so only the clipboard is checked.
  manager.reset();
  settle();
  EXPECT_EQ(clipboardText(), QStringLiteral("  Invoice 4217\n"));
}

TEST_F(ScreenTextCaptureTest, OverlaysCoverEveryScreenAndEscapeClosesThemAllWithOneCursorPop) {
  ClipboardManager& history = makeLoadedManager();
  capture->startCapture(history);
  ASSERT_EQ(capture->overlayWindows().size(), 2);
  EXPECT_EQ(capture->overlayWindows()[0]->geometry(), QRect(0, 0, 1920, 1080));
  EXPECT_EQ(capture->overlayWindows()[1]->geometry(), QRect(1920, 0, 1280, 800));
  EXPECT_TRUE(capture->cursorPushed());
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);

  // Starting again replaces them; the cursor stack stays one deep.
  capture->startCapture(history);
  EXPECT_EQ(capture->overlayWindows().size(), 2);
  // Fetched after the second start, since the overlays of the first have been replaced.
  QWidget* overlay = capture->overlayWindows()[0];
  QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QApplication::sendEvent(overlay, &other);
  EXPECT_TRUE(capture->isCapturing()) << "other keys are swallowed";
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(overlay, &escape);
  EXPECT_FALSE(capture->isCapturing());
  EXPECT_FALSE(capture->cursorPushed());
  // A null override cursor means that Qt's cursor stack is empty. Had the second start pushed
  // another cross, a single pop would have left one behind.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  capture->closeOverlays();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "closing again pops nothing";
}

TEST_F(ScreenTextCaptureTest, ADragOnTheSecondScreensOverlayIsRecognisedInGlobalCoordinates) {
  ClipboardManager& history = makeLoadedManager();
  capture->startCapture(history);
  ASSERT_EQ(capture->overlayWindows().size(), 2);
  QWidget* overlay = capture->overlayWindows()[1];
  // Takes points local to the overlay and works out the global ones. The buttons are those still
  // held after the event, so a release passes none.
  const auto send = [overlay](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(at), QPointF(overlay->mapToGlobal(at)),
                      Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(overlay, &event);
  };
  send(QEvent::MouseButtonPress, {300, 200}, Qt::LeftButton);
  send(QEvent::MouseMove, {250, 150}, Qt::LeftButton);
  // Grabbing renders the overlay in the middle of the drag, so its painting runs with a selection
  // present.
  EXPECT_FALSE(overlay->grab().isNull());
  // The release point decides the selection, not the last move: from (300, 200) to (100, 180) it
  // is 200x20 points, dragged up and to the left.
  send(QEvent::MouseButtonRelease, {100, 180}, Qt::NoButton);
  EXPECT_FALSE(capture->isCapturing());
  ASSERT_EQ(recognized.size(), 1);
  // 200 by 20 points on the double-density screen.
  EXPECT_EQ(recognized[0].size(), QSize(400, 40));
  settle();
  EXPECT_EQ(history.clipboardItems().first()->content(), QStringLiteral("recognised"));
}

// A history lock closes the overlays as it closes every window: the capture ends with them, the
// cursor is the user's again, and the pictures of the screens go.
TEST_F(ScreenTextCaptureTest, ALockThatClosesTheOverlaysEndsTheCapture) {
  ClipboardManager& history = makeLoadedManager();
  capture->startCapture(history);
  ASSERT_TRUE(capture->isCapturing());
  // The windows are closed from outside, not through the capture, which still has to end and give
  // the cursor back.
  ItemFreeWindows::closeUndeclared();
  EXPECT_FALSE(capture->isCapturing());
  EXPECT_FALSE(capture->cursorPushed());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  // A selection on an overlay closed so finishes nothing.
  capture->handleSelection(QRect(10, 10, 200, 100));
  settle();
  EXPECT_TRUE(recognized.isEmpty());
}
