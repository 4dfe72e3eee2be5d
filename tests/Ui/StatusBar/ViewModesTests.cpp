// SPDX-License-Identifier: GPL-3.0-or-later
// The view modes' settings.
#include <gtest/gtest.h>

#include <QWidget>

#include "Base/NotificationCenter.h"
#include "Base/UserDefaults.h"
#include "Support/SharedSeams.h"
#include "Support/TestEnvironment.h"
#include "Ui/Kit/ScreenGeometry.h"
#include "Ui/StatusBar/FixedScreens.h"
#include "Ui/StatusBar/ViewModes.h"

namespace {

// Fixture that wires a ViewModes to closures over its own members and reads the results back from
// the shared settings. The tests write settings, switch modes and compare. Order matters, because
// what the studio view saves on entry decides what the list view later restores.
class ViewModesTest : public ::testing::Test {
 protected:
  ViewModesTest() {
    ViewModes::Services services;
    // Reads the member at call time, so the modes get a null window as long as a test creates
    // none.
    services.historyWindow = [this] { return window.get(); };
    services.showHistoryWindow = [this] {
      ++shows;
      window->show();
    };
    modes = std::make_unique<ViewModes>(std::move(services));
  }

  UserDefaults& s() { return UserDefaults::standard(); }
  QString position() { return s().stringForKey(QStringLiteral("copyHistoryDockPosition")); }
  bool flag(const char* key) { return s().boolForKey(QLatin1String(key)); }
  FixedScreens screens{{FixedScreens::screen(QRectF(0, 0, 1440, 900), 25)}};
  // Declared after screens and so destroyed before it, while the provider it was given still
  // exists.
  ScopedRestore screenScope = installShared(&ScreenProvider::setShared,
                                            static_cast<ScreenProvider*>(&screens));
  std::unique_ptr<QWidget> window;
  // Declared after window, so it is destroyed first and its closures never outlive what they read.
  std::unique_ptr<ViewModes> modes;
  int shows = 0;
};

}  // namespace

TEST_F(ViewModesTest, ListViewWithoutASnapshotDocksRight) {
  s().set(QStringLiteral("copyHistoryDockPosition"), QStringLiteral("top"));
  s().set(QStringLiteral("useCardBasedLayout"), true);
  // No snapshot flag is stored here, so the current "top" is not kept: "right" replaces it, while
  // the card setting stays on.
  modes->switchToListView();
  EXPECT_EQ(position(), QStringLiteral("right"));
  EXPECT_TRUE(flag("useCardBasedLayout"));
  EXPECT_EQ(s().stringForKey(QStringLiteral("activeViewMode")), QStringLiteral("list"));
  EXPECT_FALSE(flag("detailPanelExpanded"));
}

TEST_F(ViewModesTest, StudioTwiceKeepsTheFirstSnapshotAndListRestoresIt) {
  s().set(QStringLiteral("copyHistoryDockPosition"), QStringLiteral("left"));
  s().set(QStringLiteral("useCardBasedLayout"), true);
  modes->switchToStudioView();
  EXPECT_EQ(position(), QStringLiteral("none"));
  EXPECT_TRUE(flag("useMinimalListStyle"));
  EXPECT_FALSE(flag("useCardBasedLayout"));
  EXPECT_TRUE(flag("detailPanelExpanded"));
  // By now the live position is "none". A second snapshot would overwrite "left" with it, and the
  // list view could no longer go back.
  modes->switchToStudioView();
  EXPECT_EQ(s().stringForKey(QStringLiteral("preStudioDockPosition")), QStringLiteral("left"));
  modes->switchToListView();
  EXPECT_EQ(position(), QStringLiteral("left"));
  EXPECT_TRUE(flag("useCardBasedLayout"));
  EXPECT_FALSE(flag("useMinimalListStyle"));
  // Restoring uses the snapshot up; a later switch to the list falls back to "right".
  EXPECT_FALSE(s().hasStoredValue(QStringLiteral("preStudioSettingsSaved")));
}

// A position of an older spelling comes back as the position it reads as, in the spelling the
// setting takes ("detached" floats: "none").
TEST_F(ViewModesTest, ListRestoresAnOlderSpellingAsThePositionItReadsAs) {
  for (const auto& [stored, restored] :
       {std::pair{"detached", "none"}, std::pair{"sideways", "popover"}}) {
    s().set(QStringLiteral("copyHistoryDockPosition"), QString::fromLatin1(stored));
    // Studio stores the position and list restores it, so each word passes through both steps.
    // "sideways" is no position at all and comes back as "popover".
    modes->switchToStudioView();
    modes->switchToListView();
    EXPECT_EQ(position(), QString::fromLatin1(restored)) << stored;
  }
}

TEST_F(ViewModesTest, CollectionsRestoresTheFlagsAndDropsThePosition) {
  s().set(QStringLiteral("copyHistoryDockPosition"), QStringLiteral("bottom"));
  modes->switchToStudioView();
  QStringList posted;
  QObject context;
  NotificationCenter::defaultCenter().addObserver(
      QStringLiteral("com.brellow.Zelkora.openOmniscientView"), &context,
      [&posted](const Notification& n) { posted << n.name; });
  modes->openCollectionView();
  // The snapshot held "bottom", yet the studio's "none" stays; only the style flags go back.
  EXPECT_EQ(position(), QStringLiteral("none"));
  EXPECT_FALSE(flag("useMinimalListStyle"));
  // Lets a notification that travels through the event loop arrive before the count.
  TestEnvironment::processEvents();
  EXPECT_EQ(posted.size(), 1);
  // Studio from collections takes a snapshot holding "none"; list then docks... "none".
  modes->switchToStudioView();
  EXPECT_EQ(s().stringForKey(QStringLiteral("preStudioDockPosition")), QStringLiteral("none"));
  // Studio, collections, list: the list view finds no snapshot and docks right.
  modes->openCollectionView();
  modes->switchToListView();
  EXPECT_EQ(position(), QStringLiteral("right"));
}

TEST_F(ViewModesTest, ASnapshotWithoutAPositionRestoresRight) {
  // The flag announces a snapshot, but no saved position goes with it. The fallback "right" must
  // win over the live "top".
  s().set(QStringLiteral("preStudioSettingsSaved"), true);
  s().set(QStringLiteral("copyHistoryDockPosition"), QStringLiteral("top"));
  modes->switchToListView();
  EXPECT_EQ(position(), QStringLiteral("right"));
}
