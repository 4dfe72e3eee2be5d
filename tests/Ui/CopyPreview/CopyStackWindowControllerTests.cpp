// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>

#include "Base/Clock.h"
#include "Base/NotificationCenter.h"
#include "Base/TemporaryFileArea.h"
#include "Base/UserDefaults.h"
#include "Items/ClipboardItem.h"
#include "Platform/PasteboardOutlet.h"
#include "Platform/KeyPressWatcher.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/Fakes/MemoryPasteboard.h"
#include "Support/Fakes/MemoryPointerWatcher.h"
#include "Support/ItemDragScope.h"
#include "Support/SharedSeams.h"
#include "Support/TestEnvironment.h"
#include "Ui/CopyPreview/CopyStackWindowController.h"
#include "Ui/CopyPreview/CopyPreviewAnimatedContainer.h"
#include "Ui/CopyPreview/CopyPreviewCollapseState.h"
#include "Ui/CopyPreview/CopyPreviewButtons.h"
#include "Ui/CopyPreview/CopyPreviewImageShelf.h"
#include "Ui/CopyPreview/TrackingCopyStackHostingView.h"
#include "Ui/Kit/ScreenGeometry.h"
#include "Ui/Kit/ScreenProvider.h"
#include "Ui/Shelves/FileShelf.h"

namespace {

using PreviewState = CopyStackWindowController::PreviewState;

// Fixes the screen so that the sizes expected below can be worked out by hand and do not depend on
// the machine that runs the tests.
class OneScreen : public ScreenProvider {
 public:
  // 1512 x 982 with a 37-point band at the top.
  QList<Screen> screens() const override {
    return {{QRectF(0, 0, 1512, 982), QRectF(0, 0, 1512, 945)}};
  }
};

// Stands in for the key watcher and plays the key presses itself. It passes them on only between
// start and stop, so a test can also tell whether the controller was watching.
class FakeKeys : public KeyPressWatcher {
 public:
  bool start() override { return m_watching = true; }
  void stop() override { m_watching = false; }
  bool isWatching() const override { return m_watching; }
  void pressEscape() {
    // An unwatched key is dropped silently. The test that switches the Escape setting off and on
    // therefore also depends on the controller having kept its watch.
    if (!m_watching) return;
    emit keyPressed();
    emit escapePressed();
  }

 private:
  bool m_watching = false;
};

class CopyStackWindowControllerTest : public ::testing::Test {
 protected:
  // These are registered defaults and not stored values, so a test's own set() takes precedence.
  // The text preview is off here; tests of a text peek switch it on before they make the
  // controller.
  void SetUp() override {
    // What the application delegate registers.
    UserDefaults::standard().registerDefaults({
        {QStringLiteral("showCopyStackOnCopy"), true},
        {QStringLiteral("enableDynamicIslandPreview"), true},
        {QStringLiteral("enableDynamicIslandTextPreview"), false},
        {QStringLiteral("dynamicIslandTextSingleLine"), true},
        {QStringLiteral("copyStackOpacity"), 0.95},
        {QStringLiteral("copyStackAutoHideDelay"), 3.0},
        {QStringLiteral("previewMode"), QStringLiteral("dynamicIsland")},
    });
    // file() opens its path without making folders, so this one has to exist before the first
    // call.
    QDir().mkpath(TestEnvironment::home() + QStringLiteral("/files"));
  }

  // The controller receives pointers to the fixture's fakes, so it must go before the fixture
  // does. The tests keep it in a local variable, which is destroyed at the end of the test body.
  std::unique_ptr<CopyStackWindowController> makeController() {
    CopyStackWindowController::Services services;
    services.pointer = &pointer;
    services.keys = &keys;
    services.pasteboard = &pasteboard;
    // Reads the list at the time of the call, so a test can open a "Settings" window halfway
    // through by assigning titles.
    services.visibleWindowTitles = [this] { return titles; };
    auto controller = std::make_unique<CopyStackWindowController>(
        nullptr, [] { return std::optional<QRectF>(); }, services);
    // Runs what the constructor has queued, so that a test starts from a settled controller and
    // not in the middle of its start.
    TestEnvironment::processEvents();
    return controller;
  }

  // Writes the file anew on each call and gives its address. Opening for writing empties an
  // existing file, so a reused name does not carry old bytes over.
  QUrl file(const QString& name, const QByteArray& bytes = "data") {
    const QString path = TestEnvironment::home() + QStringLiteral("/files/") + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return QUrl::fromLocalFile(path);
  }

  static ClipboardItemPtr fileItem(const QUrl& url) {
    return ClipboardItem::initWithFile(ClipboardItem::Basics{}, url);
  }
  static ClipboardItemPtr textItem(const QString& text) {
    return ClipboardItem::initWithText(ClipboardItem::Basics{}, text);
  }
  // The picture is 40 x 20, a size that later tests look for to tell this one from the large
  // picture and from file thumbnails.
  static ClipboardItemPtr imageItem() {
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return ClipboardItem::initWithImage(ClipboardItem::Basics{}, image);
  }

  // Lets queued work run and moves the clock on.
  void advance(qint64 ms) {
    // Events go first, so that queued work can set its timers before time moves; otherwise they
    // would count from the later time. The second round runs what the timers set off. advance(0)
    // is thus a way to deliver queued notices alone.
    TestEnvironment::processEvents();
    clock.advance(ms);
    TestEnvironment::processEvents();
  }
  // Runs a close through its collapse to the end.
  void finishClose() { advance(500); }

  QPointF insideWindow(const CopyStackWindowController& c) const {
    return c.window()->frameGeometry().center();
  }

  MemoryClock clock;
  // The scope is declared after the clock and destroyed before it, so the shared clock is put back
  // while this one is still alive. The screens and their scope follow the same order.
  ScopedRestore clockScope = installShared(&Clock::setShared, static_cast<Clock*>(&clock));
  OneScreen screens;
  ScopedRestore screenScope =
      installShared(&ScreenProvider::setShared, static_cast<ScreenProvider*>(&screens));
  MemoryPointerWatcher pointer;
  FakeKeys keys;
  MemoryPasteboard pasteboard;
  QStringList titles;
};

TEST_F(CopyStackWindowControllerTest, LoadsTheSettingsWithTheirDefaultsAndLimits) {
  auto c = makeController();
  EXPECT_DOUBLE_EQ(c->opacity(), 0.95);
  EXPECT_TRUE(c->alwaysOnTop());
  EXPECT_DOUBLE_EQ(c->userMaxDimension(), 400);
  EXPECT_EQ(c->preferredPosition(), CopyStackWindowController::WindowPosition::topRight);
  EXPECT_DOUBLE_EQ(c->autoHideDelay(), 3.0);
  EXPECT_TRUE(c->autoHideEnabled());
  EXPECT_TRUE(c->overlayFilenamePreference());
  EXPECT_TRUE(c->enableCopyPreviewPreference());
  EXPECT_DOUBLE_EQ(c->copyPreviewStackSizePreference(), 100);
  EXPECT_TRUE(c->openPreviewOnPreviewHoverEnabled());
  EXPECT_TRUE(c->cachedShowCopyStackOnCopy());
  EXPECT_EQ(c->cachedPreviewMode(), QStringLiteral("dynamicIsland"));
  EXPECT_EQ(c->hoverIntentDelayMs(), 500);
  EXPECT_TRUE(c->virtualCutoutEnabled());
  // SetUp registers nothing for this key, so the true found in the store must have been put there
  // while the controller was being made.
  EXPECT_EQ(UserDefaults::standard().storedValue(QStringLiteral("closeWithEscapeKey")), true);
  EXPECT_EQ(c->previewState(), PreviewState::idle);
  EXPECT_EQ(c->window(), nullptr);

  struct Case {
    const char* key;
    QVariant stored;
    // A check per row, since the rows look at different getters. Each is given the one controller
    // after its settings have been loaded again.
    std::function<bool(const CopyStackWindowController&)> holds;
  };
  // Zero is not treated alike: for opacity and auto-hide delay it means "not set" and gives the
  // default, while for the hover delay and the stack size it is kept. A maximum dimension of 5
  // falls back to 400, but 10 is accepted.
  const Case cases[] = {
      {"copyStackMaxDimension", 5.0, [](auto& x) { return x.userMaxDimension() == 400; }},
      {"copyStackMaxDimension", 10.0, [](auto& x) { return x.userMaxDimension() == 10; }},
      {"copyStackPosition", QStringLiteral("middle"),
       [](auto& x) { return x.preferredPosition() == CopyStackWindowController::WindowPosition::topRight; }},
      {"copyStackPosition", QStringLiteral("center"),
       [](auto& x) { return x.preferredPosition() == CopyStackWindowController::WindowPosition::center; }},
      {"notchHoverIntentDelay", 0, [](auto& x) { return x.hoverIntentDelayMs() == 0; }},
      {"copyStackOpacity", 0.0, [](auto& x) { return x.opacity() == 0.95; }},
      {"copyStackAutoHideDelay", 0.0, [](auto& x) { return x.autoHideDelay() == 3.0; }},
      {"dynamicIslandStackSize", 0.0,
       [](auto& x) { return x.copyPreviewStackSizePreference() == 0; }},
  };
  for (const Case& k : cases) {
    UserDefaults::standard().set(QString::fromLatin1(k.key), k.stored);
    c->loadSettings();
    EXPECT_TRUE(k.holds(*c)) << k.key << " = " << k.stored.toString().toStdString();
  }
  // Raw values are matched with their exact case, so "Pinned" and "Center" yield no value although
  // "center" is a valid position above.
  EXPECT_EQ(CopyStackWindowController::previewStateFromRawValue(QStringLiteral("Pinned")),
            std::nullopt);
  EXPECT_EQ(CopyStackWindowController::windowPositionFromRawValue(QStringLiteral("Center")),
            std::nullopt);
}

TEST_F(CopyStackWindowControllerTest, APeekHangsFromTheTopCentreAndHidesAfterTheDelay) {
  auto c = makeController();
  c->showAppropriateCopyPreview({fileItem(file("a.txt"))}, {});
  ASSERT_NE(c->window(), nullptr);
  EXPECT_TRUE(c->window()->isVisible());
  EXPECT_EQ(c->previewState(), PreviewState::peek);
  EXPECT_TRUE(c->isCopyPreviewMode());
  // Stack size 100 with a 37 band: 304 x 191, in a 380 x 268.75 window at the top centre.
  EXPECT_DOUBLE_EQ(c->copyPreviewBaseWidth(), 304);
  // The base frame includes the 30-point shadow under the 191 of the copy preview (37 + 100 + 54).
  // The window scales the 191 alone: 1.25 x 191 + 30 = 268.75.
  EXPECT_DOUBLE_EQ(c->copyPreviewBaseHeight(), 191 + 30);
  const QRect frame = c->window()->geometry();
  EXPECT_EQ(frame.width(), 380);
  EXPECT_EQ(frame.x() + frame.width() / 2, 756);
  EXPECT_EQ(frame.top(), 0) << "its top edge is the screen's";
  // A copy must not take the keyboard from the program the user is working in, so the window is
  // shown without activation and refuses focus as well.
  EXPECT_TRUE(c->window()->testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_TRUE(c->window()->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));

  // One millisecond short of the 3.0 second delay. The step of 1 that follows pins the limit down
  // to exactly 3000.
  advance(2999);
  EXPECT_NE(c->window(), nullptr);
  EXPECT_TRUE(c->isAutoHideTimerActive());
  advance(1);
  // When the timer fires the window is still there and collapsing. It goes and the state returns
  // to idle after the collapse, which finishClose runs to its end.
  EXPECT_TRUE(c->isClosingInProgress());
  finishClose();
  EXPECT_EQ(c->window(), nullptr);
  EXPECT_EQ(c->previewState(), PreviewState::idle);
  EXPECT_FALSE(c->isClosingInProgress());
  EXPECT_FALSE(c->isPeekWatchdogActive());
  EXPECT_TRUE(c->copyPreviewBaseFrame().isNull());
}

TEST_F(CopyStackWindowControllerTest, AnEngagedOrHoveredPeekStays) {
  auto c = makeController();
  UserDefaults::standard().set(QStringLiteral("copyStackAutoHideDelay"), 1.0);
  c->loadSettings();

  // The pointer rests on the copy preview when the timer fires: a full new delay, again and again.
  c->showAppropriateCopyPreview({fileItem(file("a.txt"))}, {});
  // Both the pointer's position and the entered flag are set, because the timer compares the two
  // when it fires. The next part makes them disagree.
  pointer.setPosition(insideWindow(*c));
  c->mouseEntered();
  // Two whole delays of 1 second pass. A timer that was put off just once would have closed the
  // window at the second step.
  advance(1000);
  advance(1000);
  EXPECT_NE(c->window(), nullptr);
  EXPECT_TRUE(c->isAutoHideTimerActive());
  // It left without an exit event: at the next fire the stale flag is corrected and it closes.
  pointer.setPosition(QPointF(5, 900));
  advance(1000);
  finishClose();
  EXPECT_EQ(c->window(), nullptr);

  // Engaged: auto-hide stops for good, also when the setting is switched off and on again.
  c->showAppropriateCopyPreview({fileItem(file("b.txt"))}, {});
  c->markInteracted();
  EXPECT_FALSE(c->isAutoHideTimerActive());
  UserDefaults::standard().set(QStringLiteral("copyStackAutoHideEnabled"), false);
  // The change of a setting reaches the controller as queued work, which this delivers before the
  // setting is switched back. Without it the two changes might be seen as one.
  advance(0);
  UserDefaults::standard().set(QStringLiteral("copyStackAutoHideEnabled"), true);
  advance(0);
  EXPECT_FALSE(c->isAutoHideTimerActive());
  // The watchdog only reports.
  advance(10000);
  EXPECT_NE(c->window(), nullptr);
  EXPECT_EQ(c->previewState(), PreviewState::peek);
}

TEST_F(CopyStackWindowControllerTest, AutoHideFollowsTheSettingsAndTheSettingsWindow) {
  auto c = makeController();
  c->showAppropriateCopyPreview({fileItem(file("a.txt"))}, {});
  // No loadSettings follows: the controller has to notice the change by itself and stop a timer
  // that is already running.
  UserDefaults::standard().set(QStringLiteral("copyStackAutoHideEnabled"), false);
  advance(0);
  EXPECT_FALSE(c->isAutoHideTimerActive()) << "cancelled at once";
  advance(5000);
  EXPECT_NE(c->window(), nullptr);
  UserDefaults::standard().set(QStringLiteral("copyStackAutoHideEnabled"), true);
  advance(0);
  EXPECT_TRUE(c->isAutoHideTimerActive());

  // A pinned copy preview waits for the settings window, one delay at a time; a peek does not.
  c->handleCopyPreviewTap();
  ASSERT_EQ(c->previewState(), PreviewState::pinned);
  titles = {QStringLiteral("Settings")};
  // Pinning marked the preview as engaged, and that alone would keep the timer from starting.
  // Clearing the mark leaves the settings window as the reason for the wait.
  c->setHasBeenInteractedWith(false);
  c->resetAutoHideTimer();
  advance(3000);
  EXPECT_NE(c->window(), nullptr);
  // The timer fired after the 3 seconds and was started again instead of closing. The wait is
  // repeated in steps of one delay for as long as the window is listed.
  EXPECT_TRUE(c->isAutoHideTimerActive());

  // Previews switched off: the open one closes.
  UserDefaults::standard().set(QStringLiteral("showCopyStackOnCopy"), false);
  advance(0);
  finishClose();
  EXPECT_EQ(c->window(), nullptr);
}

TEST_F(CopyStackWindowControllerTest, ALeftPeekClosesAfterTheGracePeriodUnlessThePointerReturns) {
  auto c = makeController();
  // With auto-hide off, the grace period is the one timer left that could close the peek, so the
  // result cannot come from the wrong one.
  UserDefaults::standard().set(QStringLiteral("copyStackAutoHideEnabled"), false);
  c->loadSettings();
  c->showAppropriateCopyPreview({fileItem(file("a.txt"))}, {});
  c->mouseEntered();
  c->mouseExited();
  EXPECT_TRUE(c->isMouseExitGraceTimerActive());
  // 100 ms is within the grace period of 150, so the return cancels the close. The 500 ms after it
  // would expose a timer that was left running.
  advance(100);
  c->mouseEntered();
  EXPECT_FALSE(c->isMouseExitGraceTimerActive());
  advance(500);
  EXPECT_NE(c->window(), nullptr);
  c->mouseExited();
  advance(150);
  finishClose();
  EXPECT_EQ(c->window(), nullptr) << "closes even with auto-hide off";

  // A pinned copy preview ignores the pointer leaving.
  c->showAppropriateCopyPreview({fileItem(file("b.txt"))}, {});
  c->handleCopyPreviewTap();
  c->mouseExited();
  EXPECT_FALSE(c->isMouseExitGraceTimerActive());
}

TEST_F(CopyStackWindowControllerTest, PinningScalesTheContentInsideAnUnmovedWindow) {
  auto c = makeController();
  c->showAppropriateCopyPreview({fileItem(file("a.txt"))}, {});
  // Taken before pinning: the window was made 1.25 times the peek's width from the start, 380 for
  // 304, so pinning has room to grow and needs no move or resize.
  const QRect frame = c->window()->geometry();
  c->handleCopyPreviewTap();
  EXPECT_EQ(c->previewState(), PreviewState::pinned);
  EXPECT_TRUE(c->hasBeenInteractedWith());
  EXPECT_FALSE(c->isAutoHideTimerActive());
  // The multiplier reaches 1.25 some time after the tap, so it is waited for. Unpinning below is
  // expected to set 1.0 back at once.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return c->pinnedSizeMultiplier() == 1.25; }));
  EXPECT_EQ(c->window()->geometry(), frame);

  c->unpin();
  EXPECT_EQ(c->previewState(), PreviewState::peek);
  // Unpinning also takes back the engaged mark that pinning set. Left in place it would keep
  // auto-hide off for the peek that is shown again.
  EXPECT_FALSE(c->hasBeenInteractedWith());
  EXPECT_TRUE(c->suppressHoverPin());
  EXPECT_DOUBLE_EQ(c->pinnedSizeMultiplier(), 1.0);
  EXPECT_EQ(c->window()->geometry(), frame) << "a file peek keeps its geometry";

  // After a close the base frame is empty and a pin resize changes nothing.
  c->closeCopyStackWindow();
  finishClose();
  // A late resize request can arrive when the window is gone. The empty base frame is the sign to
  // ignore it, and the multiplier stays at 1.0.
  c->resizeForPinnedState(true);
  EXPECT_DOUBLE_EQ(c->pinnedSizeMultiplier(), 1.0);
}

TEST_F(CopyStackWindowControllerTest, ATextPeekPinsAsItsTextFileInTheFileLayout) {
  // Set before the controller is made, so that it is already in force when the settings are loaded
  // for the first time.
  UserDefaults::standard().set(QStringLiteral("enableDynamicIslandTextPreview"), true);
  auto c = makeController();
  c->showAppropriateCopyPreview({textItem(QStringLiteral("hello copy preview"))}, {});
  ASSERT_NE(c->window(), nullptr);
  ASSERT_TRUE(c->convertedTextFileURL());
  const QString path = c->convertedTextFileURL()->toLocalFile();
  EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("clipboard_text_")));
  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  // The file is complete while the peek is still open and holds the plain text and nothing else,
  // so it can be put on the shelf at the moment of the tap.
  EXPECT_EQ(written.readAll(), QByteArray("hello copy preview"));
  EXPECT_TRUE(c->peekSnapshot().isTextLayout);
  EXPECT_DOUBLE_EQ(c->copyPreviewContentHeight(), 24) << "one line";

  c->handleCopyPreviewTap();
  EXPECT_EQ(c->previewState(), PreviewState::pinned);
  // Pinning adds the address of the file that was already written. No second copy is made for the
  // shelf.
  EXPECT_EQ(c->shelfItems(), QList<QUrl>{*c->convertedTextFileURL()});
  // The file layout: base width 304, content 100 x 100, the window 1.25 times as large.
  EXPECT_DOUBLE_EQ(c->copyPreviewBaseWidth(), 304);
  EXPECT_DOUBLE_EQ(c->copyPreviewContentWidth(), 100);
  EXPECT_EQ(c->window()->geometry().width(), 380);

  // Unpinning restores the text peek's geometry.
  c->unpin();
  EXPECT_DOUBLE_EQ(c->copyPreviewContentHeight(), 24);
  EXPECT_EQ(c->copyPreviewBaseFrame(), c->peekSnapshot().baseFrame);
}

TEST_F(CopyStackWindowControllerTest, TheTextPeeksFileIsPrivateAndGoesWhenReplacedOrClosed) {
  UserDefaults::standard().set(QStringLiteral("enableDynamicIslandTextPreview"), true);
  auto c = makeController();
  c->showAppropriateCopyPreview({textItem(QStringLiteral("first secret"))}, {});
  ASSERT_TRUE(c->convertedTextFileURL());
  const QString first = c->convertedTextFileURL()->toLocalFile();
  // In the program's private temporary folder, which only the user's programs reach; the file
  // has the user's usual mode, which a file manager's copy of it keeps.
  EXPECT_EQ(QFileInfo(first).absolutePath(),
            TemporaryFileArea::folderPath(TemporaryFileArea::Purpose::copyPreviewText));
  EXPECT_EQ(TestEnvironment::fileMode(first), TestEnvironment::usualFileMode());
  const QFileInfo folder(QFileInfo(first).absolutePath());
  // Picks out the read and execute bits for group and others and expects none of them. The folder
  // does the protecting here, as the file inside keeps its usual mode.
  EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                    QFile::ExeOther),
            QFileDevice::Permissions());

  // The next text peek replaces the file; closing the copy preview removes the last one.
  c->showAppropriateCopyPreview({textItem(QStringLiteral("second secret"))}, {});
  ASSERT_TRUE(c->convertedTextFileURL());
  const QString second = c->convertedTextFileURL()->toLocalFile();
  EXPECT_NE(second, first);
  // The old file is gone as soon as the next peek is up, whereas the removal after a close is
  // waited for further down.
  EXPECT_FALSE(QFileInfo::exists(first));
  EXPECT_TRUE(QFileInfo::exists(second));
  c->closeCopyStackWindow();
  finishClose();
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return !QFileInfo::exists(second); }, 2000));
  // The folder as a whole has to be empty, which would also reveal a file left behind under a name
  // this test does not know.
  EXPECT_TRUE(QDir(TemporaryFileArea::folderPath(TemporaryFileArea::Purpose::copyPreviewText))
                  .entryList(QDir::Files)
                  .isEmpty());
}

TEST_F(CopyStackWindowControllerTest, NothingToShowOpensNothingAndLeavesAnOpenCopyPreviewAlone) {
  auto c = makeController();
  c->showAppropriateCopyPreview({textItem(QStringLiteral("only text"))}, {});
  EXPECT_EQ(c->window(), nullptr) << "text preview is off";

  c->showAppropriateCopyPreview({fileItem(file("a.txt"))}, {});
  QWidget* shown = c->window();
  c->showAppropriateCopyPreview({textItem(QStringLiteral("only text"))}, {});
  // The same window pointer shows that a copy with nothing to display neither closes nor rebuilds
  // what is open.
  EXPECT_EQ(c->window(), shown);

  // Nothing at all, but an empty shelf is asked for: it opens over an empty file list.
  c->closeWindowImmediately();
  c->showCopyPreviewWindow({}, {}, false, true, false);
  EXPECT_NE(c->window(), nullptr);
}

TEST_F(CopyStackWindowControllerTest, ASecondCopyReplacesThePeekAndACloseInFlightSparesIt) {
  auto c = makeController();
  c->showAppropriateCopyPreview({fileItem(file("a.txt"))}, {});
  // A QPointer turns null when its widget is deleted. The check below can therefore accept a
  // window that is deleted and one that is merely hidden.
  QPointer<QWidget> first = c->window();
  advance(2000);
  c->showAppropriateCopyPreview({imageItem()}, {});
  QPointer<QWidget> second = c->window();
  EXPECT_NE(first.data(), second.data());
  TestEnvironment::processEvents();
  EXPECT_TRUE(!first || !first->isVisible()) << "the old window goes at once";
  EXPECT_TRUE(c->initialClipboardImage());
  // 2000 ms before the second copy and 2000 after it make 4000, more than the 3000 of the delay.
  // The window survives only if the timer started afresh with the second copy.
  advance(2000);
  EXPECT_NE(c->window(), nullptr) << "the auto-hide started again";

  // Two closes: the second is dropped; a copy during the collapse keeps the new window.
  c->closeCopyStackWindow();
  c->closeCopyStackWindow();
  // Lets the queued close begin without moving the clock, so the new copy arrives while the old
  // window is still collapsing.
  advance(0);
  c->showAppropriateCopyPreview({fileItem(file("c.txt"))}, {});
  QPointer<QWidget> third = c->window();
  // Moves past the end of the first collapse. Its completion must recognise that the window has
  // been replaced and leave the third one and its peek state alone.
  finishClose();
  EXPECT_EQ(c->window(), third.data());
  EXPECT_TRUE(third && third->isVisible());
  EXPECT_EQ(c->previewState(), PreviewState::peek);
}

// A copied picture shows as an image card at once, decided from its header; the card takes its
// picture, decoded at the card's size off the GUI thread, when it comes. The whole picture is
// decoded only when the shelf takes it. Bytes that are no image in a known format show no card.
TEST_F(CopyStackWindowControllerTest, ACopiedPictureShowsAsACardThatGetsItsPictureLater) {
  QImage big(3000, 1500, QImage::Format_ARGB32);
  big.fill(Qt::blue);
  const ClipboardItemPtr item = ClipboardItem::initWithImage(ClipboardItem::Basics{}, big);
  // A precondition: without encoded bytes in the item there would be nothing to decode late, and
  // the checks below would say little.
  ASSERT_TRUE(item->hasOriginalImageData());

  auto c = makeController();
  // Connected before the preview is shown, so that a signal sent early is counted as well.
  QSignalSpy ready(c.get(), &CopyStackWindowController::copyPreviewPictureReady);
  c->showAppropriateCopyPreview({item}, {});
  ASSERT_NE(c->window(), nullptr);
  CopyPreviewImageShelf* card = c->window()->findChild<CopyPreviewImageShelf*>();
  ASSERT_NE(card, nullptr) << "the image card is there before its picture";
  // Known from the header alone, before a pixel has been decoded. The picture itself is asked for
  // later through initialClipboardImage.
  EXPECT_TRUE(c->hasInitialClipboardImage());
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return ready.count() > 0; }, 5000));
  const QImage picture = card->displayedImage();
  ASSERT_FALSE(picture.isNull());
  EXPECT_LT(picture.width(), big.width()) << "decoded at the card's size";
  // Rounding to whole pixels may shift the ratio slightly from 3000 : 1500 = 2, hence the margin
  // of 0.05.
  EXPECT_NEAR(double(picture.width()) / picture.height(), 2.0, 0.05);
  // Has to be checked before the call below, since asking for the initial clipboard image is what
  // brings about the whole decode.
  EXPECT_TRUE(item->_cachedImage.isNull()) << "the item keeps no whole decode for the peek";
  ASSERT_TRUE(c->initialClipboardImage());
  EXPECT_EQ(c->initialClipboardImage()->size(), big.size()) << "the shelf takes the whole one";
  c->closeWindowImmediately();

  // A later peek drops the picture of an earlier one still on its way.
  auto d = makeController();
  QSignalSpy later(d.get(), &CopyStackWindowController::copyPreviewPictureReady);
  d->showAppropriateCopyPreview({item}, {});
  // Follows at once, while the large picture may still be on its way. What arrives for the first
  // peek must not be drawn into the card of the second.
  d->showAppropriateCopyPreview({imageItem()}, {});
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return later.count() > 0; }, 5000));
  // A wait that always runs its 200 ms, giving a stale picture time to turn up before the signals
  // are counted.
  TestEnvironment::waitUntil([] { return false; }, 200);
  EXPECT_EQ(later.count(), 1);
  EXPECT_EQ(d->window()->findChild<CopyPreviewImageShelf*>()->displayedImage().size(), QSize(40, 20));
  d->closeWindowImmediately();

  auto e = makeController();
  const ClipboardItemPtr junk = ClipboardItem::initWithRepresentations(
      ClipboardItem::Basics{}, std::nullopt, std::nullopt, std::nullopt,
      QByteArray("not an image at all"), QStringLiteral("png"));
  e->showAppropriateCopyPreview({junk}, {});
  // Two outcomes are fine: no window at all, or a window without an image card. The bytes claim to
  // be a PNG, so the claimed type alone must not be enough.
  EXPECT_TRUE(!e->window() || !e->window()->findChild<CopyPreviewImageShelf*>());
  EXPECT_FALSE(e->hasInitialClipboardImage());
}

// A drag of the peek's picture is a drag of its item: its file is written in the program's drag
// folder as a file of the item (gone with the item's erase), nothing leaves while the history is
// locked, and a concealed picture leaves only through the reveal gate and with its hint.
TEST_F(CopyStackWindowControllerTest, DraggingThePeeksPictureDragsItsItemThroughTheGates) {
  ItemDragScope drags;
  const ClipboardItemPtr item = imageItem();
  auto c = makeController();
  c->showAppropriateCopyPreview({item}, {});
  ASSERT_NE(c->window(), nullptr);
  auto* host = c->window()->findChild<TrackingCopyStackHostingView*>();
  ASSERT_NE(host, nullptr);
  ASSERT_TRUE(TrackingCopyStackHostingView::hasDraggableContent(*c));

  bool open = false;
  QStringList asked;
  // The first gate tells whether content may leave at all, the second grants a reveal for a
  // purpose. Both capture locals by reference, so the test can open the first one later by
  // changing a variable.
  PasteboardOutlet::setGates({[&] { return open; },
                              [&](const QString& purpose, std::function<void(bool)> granted) {
                                asked << purpose;
                                granted(true);
                              }});
  host->initiateShelfDrag();
  // The locked history must stop the drag before it starts; a drag that ran without data would
  // also be recorded here.
  EXPECT_TRUE(drags.runs.isEmpty()) << "a drag started while the history is locked";

  open = true;
  host->initiateShelfDrag();
  ASSERT_EQ(drags.runs.size(), 1);
  ASSERT_EQ(drags.runs[0].urlsAtEnd.size(), 1);
  const QString dragged = drags.runs[0].urlsAtEnd.first().toLocalFile();
  EXPECT_EQ(QFileInfo(dragged).absolutePath(),
            TemporaryFileArea::folderPath(TemporaryFileArea::Purpose::dragDrop));
  EXPECT_FALSE(QImage(dragged).isNull());
  EXPECT_FALSE(drags.runs[0].formatsAtEnd.contains(QStringLiteral("x-kde-passwordManagerHint")));
  // An ordinary picture goes out without a question, so the reveal gate is for concealed items and
  // not for each drag.
  EXPECT_TRUE(asked.isEmpty());
  // The dragged file was written under the item's id, so erasing the files of this id has to take
  // it along, even after the drag has ended.
  TemporaryFileArea::removeFilesOf({item->id()});
  EXPECT_FALSE(QFileInfo::exists(dragged)) << "the dragged picture is not the item's file";
  c->closeWindowImmediately();

  const ClipboardItemPtr concealed = imageItem();
  concealed->setIsConcealed(true);
  auto d = makeController();
  d->showAppropriateCopyPreview({concealed}, {});
  ASSERT_NE(d->window(), nullptr);
  d->window()->findChild<TrackingCopyStackHostingView*>()->initiateShelfDrag();
  ASSERT_EQ(drags.runs.size(), 2);
  // Exactly one question, with the purpose "drag". The list was empty after the ordinary drag, so
  // the entry belongs to the concealed one.
  EXPECT_EQ(asked, QStringList{QStringLiteral("drag")});
  EXPECT_TRUE(drags.runs[1].formatsAtEnd.contains(QStringLiteral("x-kde-passwordManagerHint")));
  d->closeWindowImmediately();
  // The gates are shared state and hold references to locals of this test. They must be reset
  // before the function returns, or a later test would call into variables that no longer exist.
  PasteboardOutlet::setGates({});
}

TEST_F(CopyStackWindowControllerTest, APinnedCopyPreviewCollectsCopiesOntoItsShelf) {
  auto c = makeController();
  const QUrl first = file("first.txt");
  // The second argument carries the addresses of the copied files. They are what a pinned preview
  // later takes onto its shelf.
  c->showAppropriateCopyPreview({fileItem(first)}, {first});
  c->handleCopyPreviewTap();
  const QRect frame = c->window()->geometry();
  QWidget* window = c->window();

  const QUrl second = file("second.txt", "second");
  c->showAppropriateCopyPreview({fileItem(second)}, {second});
  // While pinned, a copy adds to the open window instead of opening a new one. The pointer, the
  // geometry and the state are compared to rule out a rebuild that looks the same.
  EXPECT_EQ(c->window(), window);
  EXPECT_EQ(c->window()->geometry(), frame);
  EXPECT_EQ(c->previewState(), PreviewState::pinned);
  ASSERT_EQ(c->shelfItems().size(), 2);
  // The earlier file first (put there by the pinned file view, or as a "shelf_" copy), then the
  // new one as a "shelf_" copy.
  EXPECT_TRUE(c->shelfItems()[0].fileName().endsWith(QStringLiteral("first.txt")));
  EXPECT_TRUE(c->shelfItems()[1].fileName().startsWith(QStringLiteral("shelf_")));
  EXPECT_TRUE(c->shelfItems()[1].fileName().endsWith(QStringLiteral("_second.txt")));
  QFile copy(c->shelfItems()[1].toLocalFile());
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  // Reads the copy and not the source, which proves that the bytes were copied along with the
  // name.
  EXPECT_EQ(copy.readAll(), QByteArray("second"));

  // Plain text adds nothing.
  c->showAppropriateCopyPreview({textItem(QStringLiteral("words"))}, {});
  EXPECT_EQ(c->shelfItems().size(), 2);

  // The tap copies the shelf's files.
  c->handleCopyPreviewTap();
  EXPECT_EQ(pasteboard.pasteboardItems().size(), 2);
}

// What a copy brings to a pinned shelf when it cannot be copied or has no files: the copied
// files come from the fallback URLs first; one that cannot be read goes on as it is, one whose
// name is on the shelf already is skipped; a picture joins the images, and as a
// "clipboard_image_" file only when the copy brought no files.
TEST_F(CopyStackWindowControllerTest, APinnedShelfTakesUnreadableFilesAsTheyAreAndPictures) {
  auto c = makeController();
  c->showAppropriateCopyPreview({fileItem(file("first.txt"))}, {});
  c->handleCopyPreviewTap();
  ASSERT_EQ(c->previewState(), PreviewState::pinned);
  const QUrl elsewhere = QUrl::fromLocalFile(QStringLiteral("/elsewhere/taken.txt"));
  // Replaces what the pinned view put on the shelf by one known address. Its file need not exist,
  // because the comparison goes by name.
  c->setShelfItems({elsewhere});
  c->setShelfImages({});

  const QUrl missing = QUrl::fromLocalFile(TestEnvironment::home() + QStringLiteral("/gone.txt"));
  const QUrl taken = file("taken.txt");
  // The text item is passed over because addresses came with the copy. The missing file cannot be
  // duplicated and goes on under its own address, while taken.txt is refused for its name although
  // it lies in another folder.
  c->showAppropriateCopyPreview({textItem(QStringLiteral("ignored"))}, {missing, taken});
  EXPECT_EQ(c->shelfItems(), (QList<QUrl>{elsewhere, missing}));

  c->showAppropriateCopyPreview({imageItem()}, {});
  EXPECT_EQ(c->shelfImages().size(), 1);
  // Two addresses plus the picture's file make three. The copy brought no files, so the picture
  // was written out to have something to drag or paste as a file.
  ASSERT_EQ(c->shelfItems().size(), 3);
  EXPECT_TRUE(c->shelfItems().last().fileName().startsWith(QStringLiteral("clipboard_image_")));
  EXPECT_EQ(QImage(c->shelfItems().last().toLocalFile()).size(), QSize(40, 20));

  const QUrl withFile = file("with.png");
  c->showAppropriateCopyPreview({imageItem()}, {withFile});
  EXPECT_EQ(c->shelfImages().size(), 2);
  // The image list grows to two, but the item list by one entry, the copied file. A second picture
  // file would make five.
  ASSERT_EQ(c->shelfItems().size(), 4);
  EXPECT_TRUE(c->shelfItems().last().fileName().startsWith(QStringLiteral("shelf_")));
  EXPECT_TRUE(c->shelfItems().last().fileName().endsWith(QStringLiteral("_with.png")));
  c->closeWindowImmediately();
}

// A drop on a peek pins it; the shelf first holds what the peek showed (its files, its picture
// also as a "clipboard_image_" file), each once, then the dropped files.
TEST_F(CopyStackWindowControllerTest, ADropOnAPeekPinsItAndKeepsWhatThePeekShowed) {
  const QUrl peekFile = file("peek.txt");
  const QUrl dropped = file("dropped.txt");
  QMimeData drop;
  drop.setUrls({dropped});

  auto c = makeController();
  c->showAppropriateCopyPreview({fileItem(peekFile)}, {peekFile});
  ASSERT_EQ(c->previewState(), PreviewState::peek);
  c->performDrop(drop);
  EXPECT_EQ(c->previewState(), PreviewState::pinned);
  // The order matters: what the peek showed goes first and the dropped file on top of it. The
  // peek's file keeps its own address and is there once, although pinning could add it as well.
  EXPECT_EQ(c->shelfItems(), (QList<QUrl>{peekFile, dropped}));
  c->closeWindowImmediately();

  auto pictures = makeController();
  pictures->showAppropriateCopyPreview({imageItem()}, {});
  pictures->performDrop(drop);
  EXPECT_EQ(pictures->previewState(), PreviewState::pinned);
  // The picture's file is written in the background, so its address may come after the dropped
  // one. The later checks therefore look for both without assuming an order.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return pictures->shelfItems().size() >= 2; }));
  // A fixed wait in which a second copy of the picture, if one were being written, would still
  // reach the shelf and spoil the count of two.
  TestEnvironment::waitUntil([] { return false; }, 200);
  const QList<QUrl> items = pictures->shelfItems();
  ASSERT_EQ(items.size(), 2) << "the peek's picture is written once";
  EXPECT_TRUE(items.contains(dropped));
  EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const QUrl& url) {
    return url.fileName().startsWith(QStringLiteral("clipboard_image_"));
  }));
  EXPECT_EQ(pictures->shelfImages().size(), 2) << "the peek's picture and the file's";
  pictures->closeWindowImmediately();
}

TEST_F(CopyStackWindowControllerTest, TheXButtonRemovesTheTopItemAndSwallowsTheTap) {
  auto c = makeController();
  const QUrl a = file("a.txt");
  c->showAppropriateCopyPreview({fileItem(a)}, {a});
  c->handleCopyPreviewTap();
  // Sets the list outright, so that one item is on the shelf however pinning filled it. One click
  // must then leave it empty.
  c->setShelfItems({a});
  EXPECT_FALSE(c->handleShelfXButtonClick(QPointF(50, 50))) << "no X button known";
  // The frame covers 40 to 62 in both directions, so (50, 50) hits and (10, 10) misses. Before
  // this call no frame is known and the same point is refused.
  c->setShelfOverlayXButtonFrame(QRectF(40, 40, 22, 22));
  EXPECT_FALSE(c->handleShelfXButtonClick(QPointF(10, 10)));
  EXPECT_TRUE(c->handleShelfXButtonClick(QPointF(50, 50)));
  EXPECT_TRUE(c->shelfItems().isEmpty());
  EXPECT_TRUE(QFileInfo::exists(a.toLocalFile())) << "a user's file is never deleted";
  // Taking an item off the shelf also forgets what was last shown, so the removed file is not
  // brought back from there.
  EXPECT_FALSE(c->lastShownPasteboardItems());
  EXPECT_EQ(c->previewState(), PreviewState::pinned) << "an empty pinned shelf stays";
  c->handleCopyPreviewTap();
  // The click on the X is followed by a tap on the preview beneath it. The flag absorbs one such
  // tap and is then cleared, so the next tap counts again.
  EXPECT_FALSE(c->suppressNextCopyPreviewTap());
  EXPECT_EQ(pasteboard.pasteboardItems().size(), 0) << "the swallowed tap copied nothing";
}

TEST_F(CopyStackWindowControllerTest, EscapeAndCloseRequestsClose) {
  auto c = makeController();
  c->showAppropriateCopyPreview({fileItem(file("a.txt"))}, {});
  UserDefaults::standard().set(QStringLiteral("closeWithEscapeKey"), false);
  // The watcher still delivers the key while the setting is off, and the controller has to ignore
  // it. The same press closes the preview once the setting is on.
  keys.pressEscape();
  finishClose();
  EXPECT_NE(c->window(), nullptr);
  UserDefaults::standard().set(QStringLiteral("closeWithEscapeKey"), true);
  keys.pressEscape();
  finishClose();
  EXPECT_EQ(c->window(), nullptr);
  EXPECT_FALSE(keys.isWatching()) << "the clean-up stops watching keys";

  // Posted with no window open, this must not start a close, which would otherwise leave the
  // closing flag set for the next preview.
  NotificationCenter::defaultCenter().post(QStringLiteral("closePreviewWindowsNotification"));
  advance(0);
  EXPECT_FALSE(c->isClosingInProgress()) << "nothing open, nothing to close";

  // Two notices share one handling. The preview is opened again for each name, since the first
  // pass leaves nothing open.
  for (const char* name : {"closePreviewWindowsNotification", "CloseAllWindowsForUpdate"}) {
    c->showAppropriateCopyPreview({fileItem(file("b.txt"))}, {});
    NotificationCenter::defaultCenter().post(QString::fromLatin1(name));
    finishClose();
    EXPECT_EQ(c->window(), nullptr) << name;
  }

  // Closing the settings window closes the preview; another window does not.
  c->showAppropriateCopyPreview({fileItem(file("c.txt"))}, {});
  QWidget other;
  // The title decides whether the closed window matters, so a plain widget is enough to stand for
  // either window.
  other.setWindowTitle(QStringLiteral("History"));
  c->handleSettingsWindowClose(&other);
  EXPECT_FALSE(c->isClosingInProgress());
  QWidget settings;
  settings.setWindowTitle(QStringLiteral("Settings"));
  c->handleSettingsWindowClose(&settings);
  EXPECT_TRUE(c->isClosingInProgress());
}

TEST_F(CopyStackWindowControllerTest, TheSettingsPageTalksThroughNotifications) {
  auto c = makeController();
  NotificationCenter& center = NotificationCenter::defaultCenter();
  center.post(QStringLiteral("showTestPreviewDirectlyNotification"));
  // Without a file address in the notice there is nothing to show, and no empty window may appear.
  EXPECT_EQ(c->window(), nullptr);
  center.post(QStringLiteral("updateCopyPreviewSizeNotification"), nullptr,
              {{QStringLiteral("size"), 160.0}});
  EXPECT_DOUBLE_EQ(c->copyPreviewStackSizePreference(), 160);
  // A new size with nothing open is remembered but opens no window. The preview shown next uses
  // it: its content is 160 wide.
  EXPECT_EQ(c->window(), nullptr);

  const QUrl icon = file("AppIcon.png");
  center.post(QStringLiteral("showTestPreviewDirectlyNotification"), nullptr,
              {{QStringLiteral("fileURL"), icon}});
  ASSERT_NE(c->window(), nullptr);
  EXPECT_TRUE(c->nextPreviewShouldBeInteracted());
  EXPECT_EQ(c->lastShownFallbackURLs(), QList<QUrl>{icon});
  EXPECT_DOUBLE_EQ(c->copyPreviewContentWidth(), 160);

  // A new size re-presents the copy preview of one item at once.
  QWidget* before = c->window();
  center.post(QStringLiteral("updateCopyPreviewSizeNotification"), nullptr,
              {{QStringLiteral("size"), 200.0}});
  // The content cannot be resized in place here: a new window appears during the post itself, with
  // no events run in between. The old pointer is used for comparison alone.
  EXPECT_NE(c->window(), before);
  EXPECT_DOUBLE_EQ(c->copyPreviewContentWidth(), 200);
}

TEST_F(CopyStackWindowControllerTest, APendingPinOpensTheCopyPreviewPinned) {
  auto c = makeController();
  c->setPendingPinOnOpen(true);
  // Opens with nothing to show and becomes pinned without a tap. The request is used up by this,
  // so a later preview starts as a peek again.
  c->showCopyPreviewWindow({}, {}, false, true, false);
  EXPECT_EQ(c->previewState(), PreviewState::pinned);
  EXPECT_FALSE(c->pendingPinOnOpen());
  EXPECT_FALSE(c->isAutoHideTimerActive());
}

TEST_F(CopyStackWindowControllerTest, TheCollapseCompletesAlsoBeforeTheCopyPreviewOpened) {
  CopyPreviewCollapseState state;
  int completions = 0;
  state.triggerCollapse([&] { ++completions; });
  EXPECT_TRUE(state.shouldCollapse());
  state.completeCollapse();
  // The second call must do nothing. The end of a collapse can be reported from more than one
  // place, and the completion would otherwise close twice.
  state.completeCollapse();
  EXPECT_EQ(completions, 1);
  // Completing does not clear the flag; reset does. The content thus stays collapsed until the
  // state is prepared for another use.
  EXPECT_TRUE(state.shouldCollapse());
  state.reset();
  EXPECT_FALSE(state.shouldCollapse());

  // A close asked 5 ms after the copy preview was shown still ends.
  auto c = makeController();
  c->showAppropriateCopyPreview({fileItem(file("a.txt"))}, {});
  // No clock time has passed since the preview was shown, so its opening has not run. The close
  // then ends with the queued events and needs no 500 ms, as the steps of zero below show.
  c->closeCopyStackWindow();
  TestEnvironment::processEvents();
  advance(0);
  EXPECT_EQ(c->window(), nullptr);
  EXPECT_FALSE(c->isClosingInProgress());
}

TEST_F(CopyStackWindowControllerTest, ReleasingTheControllerLeavesNoTimerOrMonitorBehind) {
  auto c = makeController();
  c->showAppropriateCopyPreview({fileItem(file("a.txt"))}, {});
  c->mouseEntered();
  // Leaves two timers waiting, the auto-hide of the peek and the grace period after the exit, so
  // that the release has something to clean up.
  c->mouseExited();
  QPointer<QWidget> window = c->window();
  EXPECT_TRUE(keys.isWatching());
  c.reset();
  EXPECT_FALSE(keys.isWatching());
  EXPECT_FALSE(pointer.isWatching());
  // Long past both delays and the watchdog. A timer that had outlived the controller would now
  // call into freed memory.
  advance(20000);  // nothing of the released controller runs
  EXPECT_TRUE(!window || !window->isVisible());
}

}  // namespace

TEST_F(CopyStackWindowControllerTest, ThePinnedCopyPreviewShowsItsRoundSymbolButtons) {
  auto c = makeController();
  c->showAppropriateCopyPreview({fileItem(file("a.txt"))}, {});
  c->handleCopyPreviewTap();
  ASSERT_EQ(c->previewState(), PreviewState::pinned);
  auto* container = c->window()->findChild<CopyPreviewAnimatedContainer*>();
  ASSERT_NE(container, nullptr);
  const struct {
    CopyPreviewAnimatedContainer::Button which;
    CopyPreviewRoundButton::Kind kind;
    const char* name;
  } cases[] = {
      {CopyPreviewAnimatedContainer::Button::close, CopyPreviewRoundButton::Kind::close, "Close"},
      {CopyPreviewAnimatedContainer::Button::tearOff, CopyPreviewRoundButton::Kind::tearOff,
       "Detach shelf"},
      {CopyPreviewAnimatedContainer::Button::pin, CopyPreviewRoundButton::Kind::pin, "Unpin"},
  };
  for (const auto& test : cases) {
    // The cast gives null for a button of another class, so the check after it also proves that
    // the container uses the round buttons and not plain ones.
    auto* button = qobject_cast<CopyPreviewRoundButton*>(container->button(test.which));
    ASSERT_NE(button, nullptr) << test.name;
    EXPECT_EQ(button->kind(), test.kind);
    // In the pinned state the pin button is announced as "Unpin", the action it will perform. The
    // round buttons show a symbol and no text, so this name is what a screen reader has to go by.
    EXPECT_EQ(button->accessibleName(), QString::fromUtf8(test.name));
    EXPECT_FALSE(button->look().symbol.isEmpty()) << test.name;
  }
  // Their clicks still reach the controller.
  container->button(CopyPreviewAnimatedContainer::Button::pin)->click();
  EXPECT_EQ(c->previewState(), PreviewState::peek);
}
