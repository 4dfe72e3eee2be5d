// SPDX-License-Identifier: GPL-3.0-or-later
// The history window the program makes (StatusBarHistoryWindow over the root view), on the
// offscreen platform with fixed screens, the test's clock and window manager: what the user's
// moves and resizes do to it and to the settings file, how Quick Paste keeps the keyboard, and
// how a window revealed by the hot edge treats presses outside it, and how the View menu's
// switches show it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QListView>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>
#include <memory>

#include "App/HistoryWindowEdges.h"
#include "App/StatusBarHistoryWindow.h"
#include "Base/UserDefaults.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemoryPointerWatcher.h"
#include "Support/Fakes/MemoryWindowSystem.h"
#include "Support/SharedSeams.h"
#include "Ui/HistoryList/BlendedScrollbar.h"
#include "Ui/Kit/ScreenGeometry.h"
#include "Ui/Root/ClipboardRootView.h"
#include "Ui/ContextMenu/PickerActivity.h"
#include "Ui/QuickPaste/QuickPasteWindowController.h"
#include "Ui/StatusBar/ClipboardHistoryWindowController.h"
#include "Ui/StatusBar/HotEdgeController.h"
#include "Ui/StatusBar/ViewModes.h"

namespace {

// One 1920 × 1080 screen with a 25-point panel at the top.
class OneScreen : public ScreenProvider {
 public:
  QList<Screen> screens() const override {
    return {{QRectF(0, 0, 1920, 1080), QRectF(0, 0, 1920, 1055)}};
  }
};

class HistoryWindowBehaviourTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    // Settings of the test's own, to count the writes of the settings file.
    auto owned = std::make_unique<MemoryDefaultsStorage>();
    storage = owned.get();
    auto replaced = std::make_unique<UserDefaults>(std::move(owned));
    UserDefaults::setStandard(replaced.get());
    defaults = std::move(replaced);
    defaults->set(QStringLiteral("windowAppearAnimation"), QStringLiteral("instant"));
    defaults->set(QStringLiteral("dockedWindowEdgeOffset"), 10.0);
    defaults->synchronize();
    // No share menu left up by another test (its end waits on the test clock).
    PickerActivity::share().end(PickerActivity::share().generation());
  }

  void TearDown() override {
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
    edges.reset();
    quickPaste.reset();
    window.reset();
    HistoryTest::TearDown();
  }

  StatusBarHistoryWindow& makeWindow(const QString& position) {
    defaults->set(QStringLiteral("copyHistoryDockPosition"), position);
    window = std::make_unique<StatusBarHistoryWindow>(makeManager(), &windows, &pointer);
    settle();
    return *window;
  }

  void settle(int ms = 0) {
    TestEnvironment::processEvents();
    if (ms) clock.advance(ms);
    TestEnvironment::processEvents();
  }

  QRectF frame() { return window->controller().frame(); }
  // Moves the window as the window manager does during a drag: by its Qt geometry.
  void moveBy(int dx, int dy) {
    QWidget* w = window->window();
    w->move(w->pos() + QPoint(dx, dy));
    TestEnvironment::processEvents();
  }

  OneScreen screens;
  ScopedRestore screenScope =
      installShared(&ScreenProvider::setShared, static_cast<ScreenProvider*>(&screens));
  MemoryWindowSystem windows;
  MemoryPointerWatcher pointer;
  MemoryDefaultsStorage* storage = nullptr;
  std::unique_ptr<StatusBarHistoryWindow> window;
  std::unique_ptr<QuickPasteWindowController> quickPaste;
  std::unique_ptr<HistoryWindowEdges> edges;
};

// Whether any pixel of a scroll bar is drawn.
bool drawn(QScrollBar* bar) {
  QImage image(bar->size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  bar->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0) return true;
  return false;
}

// One cut-out of the wheel (towards the user) over the middle of a list.
void turnWheel(QAbstractScrollArea* list) {
  QWheelEvent wheel(QPointF(list->viewport()->rect().center()),
                    list->viewport()->mapToGlobal(QPointF(list->viewport()->rect().center())),
                    QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                    false);
  QApplication::sendEvent(list->viewport(), &wheel);
}

}  // namespace

// A drag moves the floating window many times: the settings file is written once, when the move
// has come to rest, with where it ended.
TEST_F(HistoryWindowBehaviourTest, ADragOfTheFloatingWindowWritesTheSettingsOnceWhenItEnds) {
  StatusBarHistoryWindow& history = makeWindow(QStringLiteral("none"));
  history.showWindow();
  settle(500);
  ASSERT_TRUE(history.isWindowVisible());
  const QRectF start = frame();
  const int writesBefore = storage->saveCount();

  for (int step = 0; step < 20; ++step) moveBy(5, 3);
  EXPECT_EQ(storage->saveCount(), writesBefore) << "no write while the window moves";
  settle(ClipboardHistoryWindowController::kMoveSettleMs - 50);
  moveBy(5, 3);
  settle(ClipboardHistoryWindowController::kMoveSettleMs - 50);
  EXPECT_EQ(storage->saveCount(), writesBefore) << "the move had not come to rest";
  settle(100);
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return storage->saveCount() == writesBefore + 1; }));
  EXPECT_EQ(defaults->doubleForKey(QStringLiteral("floatingWindowX")), start.x() + 105);
  EXPECT_EQ(defaults->doubleForKey(QStringLiteral("floatingWindowY")), start.y() - 63);

  // A window hidden right after a move keeps where it was moved to.
  moveBy(-40, 0);
  history.animatedHide();
  settle();
  EXPECT_EQ(defaults->doubleForKey(QStringLiteral("floatingWindowX")), start.x() + 65);
  // Once the file holds it, nothing more is written.
  EXPECT_TRUE(TestEnvironment::waitUntil([&] {
    return storage->values().value(QStringLiteral("floatingWindowX")).toDouble() == start.x() + 65;
  }));
  TestEnvironment::processEvents();
  const int writesAfterHide = storage->saveCount();
  settle(1000);
  EXPECT_EQ(storage->saveCount(), writesAfterHide);
}

// Each window event is handled once: the window taking the keyboard again puts it back above
// the panels once (it used to reach the controller twice, through the window's filter and the
// application's).
TEST_F(HistoryWindowBehaviourTest, EachWindowEventIsHandledOnce) {
  defaults->set(QStringLiteral("allowCoverMacOSDock"), true);
  defaults->set(QStringLiteral("dockedWindowAlwaysOnTop"), true);  // stays when it loses the keyboard
  StatusBarHistoryWindow& history = makeWindow(QStringLiteral("none"));
  history.showWindow();
  settle(500);
  ASSERT_TRUE(history.isWindowVisible());
  QWidget other;
  other.setGeometry(50, 50, 100, 100);
  other.show();
  other.activateWindow();
  settle(100);
  ASSERT_FALSE(history.window()->isActiveWindow());
  ASSERT_TRUE(history.isWindowVisible());

  windows.levelRequests.clear();
  history.window()->activateWindow();
  settle(100);
  ASSERT_TRUE(history.window()->isActiveWindow());
  int coverRequests = 0;
  for (const MemoryWindowSystem::LevelRequest& request : windows.levelRequests)
    if (request.level == WindowSystem::WindowLevel::coverPanels) ++coverRequests;
  EXPECT_EQ(coverRequests, 1);

  // A close saves the floating frame once.
  const int writesBefore = storage->saveCount();
  history.window()->close();
  TestEnvironment::processEvents();
  EXPECT_FALSE(history.isWindowVisible());
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return storage->saveCount() == writesBefore + 1; }));
}

// What the window manager offers a docked window's border is held to the docked window's size
// rule: no sliver, no window wider than the rule allows, the docked edge staying put.
TEST_F(HistoryWindowBehaviourTest, ADockedWindowCannotBeResizedBeyondItsRule) {
  struct Case {
    const char* position;
    QSize offered;     // the Qt size the window manager gives
    QSizeF expected;  // the size the window ends with
  };
  const Case cases[] = {
      {"right", QSize(20, 855), QSizeF(132, 855)},
      {"left", QSize(3, 40), QSizeF(132, 200)},
      {"bottom", QSize(1900, 10), QSizeF(1900, 165)},
      {"top", QSize(1900, 900), QSizeF(1900, 527.5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    StatusBarHistoryWindow& history = makeWindow(QString::fromLatin1(c.position));
    history.showWindow();
    settle(500);
    ASSERT_TRUE(history.isWindowVisible());
    const QRectF before = frame();
    // The window manager keeps the docked edge where it is while the border is dragged.
    const QRect current = history.window()->geometry();
    const QString edge = QString::fromLatin1(c.position);
    QRect offered(current.topLeft(), c.offered);
    if (edge == QLatin1String("right")) offered.moveRight(current.right());
    if (edge == QLatin1String("bottom")) offered.moveBottom(current.bottom());
    history.window()->setGeometry(offered);
    settle(500);
    const QRectF after = frame();
    EXPECT_NEAR(after.width(), c.expected.width(), 1);
    EXPECT_NEAR(after.height(), c.expected.height(), 1);
    const QString position = QString::fromLatin1(c.position);
    if (position == QLatin1String("right")) {
      EXPECT_NEAR(after.right(), before.right(), 1);
    }
    if (position == QLatin1String("left")) {
      EXPECT_NEAR(after.left(), before.left(), 1);
    }
    if (position == QLatin1String("bottom")) {
      EXPECT_NEAR(after.y(), before.y(), 1);
    }
    if (position == QLatin1String("top")) {
      EXPECT_NEAR(after.y() + after.height(), before.y() + before.height(), 1);
    }
    history.animatedHide();
    window.reset();
  }
}

// While Quick Paste is up, the history window shown meanwhile does not take the keyboard from it;
// once the panel closes, the window takes it.
TEST_F(HistoryWindowBehaviourTest, AWindowShownWhileQuickPasteIsUpLeavesItTheKeyboard) {
  StatusBarHistoryWindow& history = makeWindow(QStringLiteral("right"));
  quickPaste = std::make_unique<QuickPasteWindowController>(*manager, QuickPasteView::Services{});
  quickPaste->showPanel(QPoint(400, 300));
  settle(500);
  ASSERT_TRUE(QuickPasteWindowController::isActive());
  windows.activationRequests.clear();

  history.showWindow();
  EXPECT_TRUE(history.isWindowVisible());
  EXPECT_TRUE(windows.activationRequests.isEmpty()) << "the history window asked for the keyboard";
  // Nor does the window manager give it the keyboard as it maps the window. (The offscreen
  // platform activates every window it shows, so the test stops looking here.)
  EXPECT_TRUE(history.window()->testAttribute(Qt::WA_ShowWithoutActivating));

  quickPaste->closePanel();
  settle(500);
  EXPECT_FALSE(windows.activationRequests.isEmpty()) << "the window takes the keyboard back";
}

// A window revealed by the hot edge is closed by the edge (leaving it, or dwelling again), not by
// a press outside it; a window opened otherwise still hides on an outside press.
TEST_F(HistoryWindowBehaviourTest, AWindowRevealedByTheHotEdgeIgnoresPressesOutsideIt) {
  defaults->set(QStringLiteral("enableHotEdgeReveal"), true);
  makeWindow(QStringLiteral("right"));
  edges = std::make_unique<HistoryWindowEdges>(
      pointer, *defaults, [this]() -> HistoryWindowController* { return window.get(); },
      [this]() -> HistoryWindowController* { return window.get(); });
  const auto pointAt = [this](double x, double y) {
    pointer.moveTo(ScreenGeometry::toQt(QPointF(x, y), 1080));
  };

  pointAt(1919, 540);
  settle(400);
  ASSERT_TRUE(window->isWindowVisible()) << "the edge reveals the window";
  EXPECT_TRUE(window->controller().wasOpenedViaHotEdge());
  // The pointer stays over the window (leaving it would close it); the watcher reports a press
  // outside the program.
  pointAt(1700, 540);
  settle(300);
  pointer.press(PointerWatcher::Button::left);
  settle(1000);
  EXPECT_TRUE(window->isWindowVisible()) << "an outside press closed the edge's window";

  // Hidden and opened again by the shell (a hotkey, the tray): an outside press hides it.
  window->animatedHide();
  settle();
  EXPECT_FALSE(window->controller().wasOpenedViaHotEdge());
  window->showWindow();
  settle(500);
  pointer.press(PointerWatcher::Button::left);
  settle(1000);
  EXPECT_FALSE(window->isWindowVisible());
}

// While the share menu is up (and until its choice has been handed on), a press outside the
// program does not hide the history window; afterwards it does again.
TEST_F(HistoryWindowBehaviourTest, TheShareMenuHoldsTheWindowOpen) {
  makeWindow(QStringLiteral("right"));
  window->showWindow();
  settle(500);
  ASSERT_TRUE(window->isWindowVisible());
  const quint64 sharing = PickerActivity::share().begin();
  pointer.press(PointerWatcher::Button::left);
  settle(1000);
  EXPECT_TRUE(window->isWindowVisible()) << "an outside press closed the window under the share menu";
  PickerActivity::share().end(sharing);
  pointer.press(PointerWatcher::Button::left);
  settle(1000);
  EXPECT_FALSE(window->isWindowVisible());
}

// Tray › View › Studio View and List View, with the window hidden: the new dock position shows
// the window, the switch shows it again for the view, and nothing hides it in between (a window
// unmapped right after it was mapped, then mapped again, can stay unmapped under the window
// manager while it counts as shown). Shown over Studio, List moves it back to the right edge,
// again without hiding it.
TEST_F(HistoryWindowBehaviourTest, AViewSwitchShowsTheWindowWithoutHidingItOnTheWay) {
  StatusBarHistoryWindow& history = makeWindow(QStringLiteral("right"));
  ViewModes::Services services;
  services.historyWindow = [&history] { return history.window(); };
  services.showHistoryWindow = [&history] { history.showWindow(); };
  ViewModes modes(std::move(services));
  struct HideCounter : QObject {
    int hides = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Hide) ++hides;
      return false;
    }
  } counter;
  history.window()->installEventFilter(&counter);
  const QRectF visible(0, 0, 1920, 1055);

  for (const bool hiddenFirst : {true, false}) {
    SCOPED_TRACE(hiddenFirst ? "from hidden" : "from shown");
    if (hiddenFirst) {
      history.animatedHide();
      settle(500);
      ASSERT_FALSE(history.isWindowVisible());
    }
    counter.hides = 0;
    modes.switchToStudioView();
    settle(500);
    EXPECT_TRUE(history.isWindowVisible());
    EXPECT_LT(frame().right(), visible.right() - 10) << "floating, away from the right edge";
    if (hiddenFirst) {
      EXPECT_EQ(counter.hides, 0);
    }

    if (hiddenFirst) {
      history.animatedHide();
      settle(500);
      ASSERT_FALSE(history.isWindowVisible());
    }
    counter.hides = 0;
    modes.switchToListView();
    settle(500);
    EXPECT_TRUE(history.isWindowVisible());
    EXPECT_EQ(frame().right(), visible.right() - 10) << "docked right, at the edge offset";
    EXPECT_EQ(counter.hides, 0);
  }
}

// Docked along the bottom edge the history is a strip of cards: its scroll bar is the window
// list's overlay bar, not drawn when the strip opens, shown while the user scrolls it, and the
// strip scrolls only sideways.
TEST_F(HistoryWindowBehaviourTest, TheDockedStripHasTheListsOverlayScrollBar) {
  StatusBarHistoryWindow& history = makeWindow(QStringLiteral("bottom"));
  for (int copy = 0; copy < 80; ++copy)
    manager->addClipboardItem(text(QStringLiteral("copy %1").arg(copy)));
  history.showWindow();
  settle(500);
  ASSERT_TRUE(history.isWindowVisible());
  auto* strip = history.window()->findChild<QListView*>(QStringLiteral("TrayCardStrip"));
  ASSERT_NE(strip, nullptr);
  ASSERT_TRUE(strip->isVisible());
  EXPECT_TRUE(BlendedScrollbar::isBlended(strip));
  QScrollBar* bar = strip->horizontalScrollBar();
  ASSERT_GT(bar->maximum(), bar->minimum()) << "the history is wider than the strip";
  EXPECT_EQ(strip->verticalScrollBar()->maximum(), strip->verticalScrollBar()->minimum());
  ASSERT_FALSE(bar->size().isEmpty());
  EXPECT_FALSE(drawn(bar)) << "opened";

  const int before = bar->value();
  turnWheel(strip);
  settle(100);
  EXPECT_NE(bar->value(), before) << "the wheel scrolled the strip";
  EXPECT_TRUE(drawn(bar)) << "scrolled";
  settle(BlendedScrollbar::kRevealHoldMs + BlendedScrollbar::kFadeMs + 200);
  EXPECT_FALSE(drawn(bar)) << "faded out after the scroll";
}

// The list's overlay scroll bar is not drawn when the window opens, nor when it opens again (it
// used to show at every opening and repaint the window for 0.7 s as it faded): it shows when the
// user turns the wheel over the list, and fades out after.
TEST_F(HistoryWindowBehaviourTest, TheScrollBarShowsOnlyOnceTheUserScrolls) {
  for (const char* position : {"none", "right"}) {
    SCOPED_TRACE(position);
    StatusBarHistoryWindow& history = makeWindow(QString::fromLatin1(position));
    for (int copy = 0; copy < 80; ++copy)
      manager->addClipboardItem(text(QStringLiteral("copy %1").arg(copy)));
    history.showWindow();
    settle(500);
    ASSERT_TRUE(history.isWindowVisible());
    auto* root = history.window()->findChild<ClipboardRootView*>();
    ASSERT_NE(root, nullptr);
    QAbstractScrollArea* list = root->listView();
    QScrollBar* bar = list->verticalScrollBar();
    ASSERT_TRUE(BlendedScrollbar::isBlended(list));
    ASSERT_GT(bar->maximum(), bar->minimum()) << "the history is longer than the window";
    ASSERT_FALSE(bar->size().isEmpty());
    EXPECT_FALSE(drawn(bar)) << "opened";

    history.animatedHide();
    settle(500);
    ASSERT_FALSE(history.isWindowVisible());
    history.showWindow();
    TestEnvironment::processEvents();
    EXPECT_FALSE(drawn(bar)) << "opened again";
    settle(500);
    EXPECT_FALSE(drawn(bar)) << "opened again, settled";

    const int before = bar->value();
    turnWheel(list);
    settle(100);
    EXPECT_NE(bar->value(), before) << "the wheel scrolled the list";
    EXPECT_TRUE(drawn(bar)) << "scrolled";
    settle(BlendedScrollbar::kRevealHoldMs + BlendedScrollbar::kFadeMs + 200);
    EXPECT_FALSE(drawn(bar)) << "faded out after the scroll";

    history.animatedHide();
    settle(500);
    window.reset();
    settle();
  }
}
