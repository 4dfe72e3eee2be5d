// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "Actions/ItemCommands.h"
#include "Base/UserDefaults.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemorySystemAppearance.h"
#include "Support/SharedSeams.h"
#include "Support/TestEnvironment.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Kit/ToastContainer.h"
#include "Ui/Kit/ToastManager.h"
#include "Ui/Kit/ToastView.h"

namespace {

using ToastType = ToastMessage::ToastType;

class ToastTest : public ::testing::Test {
 protected:
  ToastMessage toast(const QString& text, ToastType type = ToastType::info, double duration = 2) {
    return ToastMessage::make(text, QStringLiteral("checkmark.icloud"), type, duration);
  }
  QString shownText() const {
    return manager.currentToast() ? manager.currentToast()->message : QStringLiteral("<none>");
  }

  MemoryClock clock;
  ScopedRestore clockScope = installShared(&Clock::setShared, static_cast<Clock*>(&clock));
  ToastManager manager;
};

}  // namespace

TEST_F(ToastTest, TimedToastsHideThemselvesAndAreClearedAfterTheSlideOut) {
  manager.show(toast("Saved", ToastType::success, 2));
  EXPECT_TRUE(manager.isVisible());
  clock.advance(1999);
  EXPECT_TRUE(manager.isVisible());
  clock.advance(1);
  EXPECT_FALSE(manager.isVisible());
  EXPECT_EQ(shownText(), "Saved");  // kept for the slide-out
  clock.advance(399);
  EXPECT_EQ(shownText(), "Saved");
  clock.advance(1);
  EXPECT_FALSE(manager.currentToast());
}

TEST_F(ToastTest, ANewerToastReplacesTheShownOneAndItsTimer) {
  manager.show(toast("First", ToastType::info, 2));
  clock.advance(1500);
  manager.show(toast("Second", ToastType::warning, 3));
  clock.advance(1000);  // the first toast's timer would have fired here
  EXPECT_TRUE(manager.isVisible());
  EXPECT_EQ(shownText(), "Second");
  clock.advance(2000);
  EXPECT_FALSE(manager.isVisible());

  // A loading toast stays until hidden, and cancels the timer of the toast it replaces.
  manager.show(toast("Timed", ToastType::error, 1));
  manager.show(toast("Loading", ToastType::loading, 1));
  clock.advance(60'000);
  EXPECT_TRUE(manager.isVisible());
  EXPECT_EQ(shownText(), "Loading");
  manager.hide();
  EXPECT_FALSE(manager.isVisible());
  clock.advance(400);
  EXPECT_FALSE(manager.currentToast());

  // Hiding with nothing shown changes nothing that can be seen.
  manager.hide();
  clock.advance(400);
  EXPECT_FALSE(manager.isVisible());
  EXPECT_FALSE(manager.currentToast());
}

// A toast shown within 0.4 s of a hide keeps its text: the hide's delayed clearing is for the
// toast that was hidden only.
TEST_F(ToastTest, AToastShownRightAfterAHideKeepsItsText) {
  manager.show(toast("Uploading", ToastType::loading));
  manager.hide();
  clock.advance(100);
  manager.show(toast("Upload failed", ToastType::error, 3));
  clock.advance(300);  // the clearing of the hide falls due here
  EXPECT_TRUE(manager.isVisible());
  EXPECT_EQ(shownText(), "Upload failed");
  clock.advance(2700);
  EXPECT_FALSE(manager.isVisible());
  clock.advance(400);
  EXPECT_FALSE(manager.currentToast());
}

TEST_F(ToastTest, SyncErrorsThroughThePresenterInterface) {
  ToastPresenter& presenter = manager;
  presenter.showSyncError(QString());
  ASSERT_TRUE(manager.currentToast());
  EXPECT_EQ(manager.currentToast()->message, "Sync failed: ");
  EXPECT_EQ(manager.currentToast()->icon, "exclamationmark.icloud");
  EXPECT_EQ(manager.currentToast()->type, ToastType::error);
  clock.advance(4000);
  EXPECT_FALSE(manager.isVisible());
}

TEST_F(ToastTest, TheContainerShowsTheToastAboveTheBottomAndOnlyItTakesClicks) {
  UserDefaults defaults(std::make_unique<MemoryDefaultsStorage>());
  MemorySystemAppearance desktop;
  ThemeManager theme(defaults, desktop);
  QWidget host;
  host.resize(400, 300);
  int hostClicks = 0;
  struct ClickCounter : QObject {
    int* count;
    explicit ClickCounter(int* c) : count(c) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::MouseButtonRelease) ++*count;
      return false;
    }
  } counter(&hostClicks);
  host.installEventFilter(&counter);
  auto* container = new ToastContainer(manager, &theme, &host);
  host.show();
  ToastView* view = container->view();
  EXPECT_FALSE(view->isVisible());

  manager.show(toast("Copied 3 files"));
  EXPECT_TRUE(view->isVisible());
  EXPECT_EQ(view->accessibleName(), "Copied 3 files");
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return view->pos() == container->restingPosition(); }, 2000));
  const QRect pill = view->pillRect().translated(view->pos());
  EXPECT_EQ(pill.bottom() + 1, 300 - 90);
  EXPECT_NEAR(pill.center().x(), 200, 1);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view);
  ASSERT_TRUE(accessible);
  EXPECT_EQ(accessible->role(), QAccessible::AlertMessage);
  EXPECT_EQ(accessible->text(QAccessible::Name), "Copied 3 files");

  // The host keeps its clicks beside the toast; a click on the toast hides it.
  QTest::mouseClick(&host, Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(hostClicks, 1);
  QTest::mouseClick(view, Qt::LeftButton, {}, view->pillRect().center());
  EXPECT_FALSE(manager.isVisible());
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return !view->isVisible(); }, 2000));
  EXPECT_EQ(hostClicks, 1);

  // A wider toast that replaces another stays centred.
  manager.show(toast("Short"));
  manager.show(toast("A much longer message than the one before it"));
  TestEnvironment::waitUntil([&] { return view->pos() == container->restingPosition(); }, 2000);
  EXPECT_NEAR(view->pillRect().translated(view->pos()).center().x(), 200, 1);
  host.resize(600, 400);
  EXPECT_NEAR(view->pillRect().translated(view->pos()).center().x(), 300, 1);
}

TEST_F(ToastTest, WithoutAViewToWrapTheToastIsASmallWindowOfItsOwn) {
  UserDefaults defaults(std::make_unique<MemoryDefaultsStorage>());
  MemorySystemAppearance desktop;
  ThemeManager theme(defaults, desktop);
  ToastContainer container(manager, &theme, nullptr);
  ToastView* view = container.view();
  EXPECT_TRUE(view->isWindow());
  EXPECT_TRUE(view->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
  EXPECT_TRUE(view->testAttribute(Qt::WA_ShowWithoutActivating));

  // Without compositing only the pill is the window: its shadow margin would show black.
  manager.show(toast("Setting up sync...", ToastType::loading));
  EXPECT_TRUE(view->isVisible());
  EXPECT_TRUE(view->mask().contains(view->pillRect().center()));
  EXPECT_FALSE(view->mask().contains(QPoint(1, 1)));
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(view->pillRect().translated(view->pos()).bottom() + 1, screen.bottom() + 1 - 90);

  manager.hide();
  theme.setTranslucentWindows(true);
  manager.show(toast("Cloud database upload completed", ToastType::success));
  EXPECT_TRUE(view->mask().isEmpty());
}

// With a shown view to wrap, the toast shows there and not in the window of its own; hidden,
// the toast moves to the window of its own.
TEST_F(ToastTest, AShownHostTakesTheToastFromTheWindowOfItsOwn) {
  UserDefaults defaults(std::make_unique<MemoryDefaultsStorage>());
  MemorySystemAppearance desktop;
  ThemeManager theme(defaults, desktop);
  ToastContainer window(manager, &theme, nullptr);
  QWidget host;
  host.resize(400, 300);
  auto* hosted = new ToastContainer(manager, &theme, &host);
  host.show();
  TestEnvironment::processEvents();
  manager.show(toast("Copied"));
  EXPECT_TRUE(hosted->view()->isVisible());
  EXPECT_FALSE(window.view()->isVisible());
  manager.hide();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !hosted->view()->isVisible(); }, 2000));

  host.hide();
  TestEnvironment::processEvents();
  manager.show(toast("Copied again"));
  EXPECT_TRUE(window.view()->isVisible());
  EXPECT_FALSE(hosted->view()->isVisible());
}

// A message wider than the view is elided inside it: the pill never runs past either edge of a
// narrow docked window, when it shows and after the window is made narrower.
TEST_F(ToastTest, ALongToastStaysWithinANarrowView) {
  UserDefaults defaults(std::make_unique<MemoryDefaultsStorage>());
  MemorySystemAppearance desktop;
  ThemeManager theme(defaults, desktop);
  QWidget host;
  host.resize(350, 500);
  auto* container = new ToastContainer(manager, &theme, &host);
  host.show();
  ToastView* view = container->view();
  const auto within = [&] {
    const QRect pill = view->pillRect().translated(view->pos());
    return pill.left() >= ToastContainer::kSideMargin &&
           pill.right() < host.width() - ToastContainer::kSideMargin + 1;
  };
  manager.show(toast(ItemCommands::snippetSavedText(
                         QStringLiteral("A title long enough to run past a narrow window's edges, "
                                        "and then some more of it"),
                         QStringLiteral("Work notes")),
                     ToastType::success));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return view->pos() == container->restingPosition(); }, 2000));
  EXPECT_TRUE(within()) << view->x() << " " << view->width();
  EXPECT_NEAR(view->pillRect().translated(view->pos()).center().x(), 175, 1);
  host.resize(300, 500);
  EXPECT_TRUE(within()) << view->x() << " " << view->width();
  // A short one keeps its own width.
  manager.show(toast("Copied"));
  EXPECT_LT(view->width(), 200);
}
