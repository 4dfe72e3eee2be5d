// SPDX-License-Identifier: GPL-3.0-or-later
// The floating window's remembered frame: which frames are stored and restored, the default
// frame, the screen rules and the migration of the older under-icon frame.
#include <gtest/gtest.h>

#include "Base/UserDefaults.h"
#include "Ui/StatusBar/FixedScreens.h"
#include "Ui/StatusBar/WindowPositionManager.h"

namespace {

class StaticStatusFrame : public StatusBarFrameProvider {
 public:
  explicit StaticStatusFrame(std::optional<QRectF> frame) : m_frame(frame) {}
  std::optional<QRectF> getStatusBarButtonFrame() override { return m_frame; }

 private:
  std::optional<QRectF> m_frame;
};

class WindowPositionManagerTest : public ::testing::Test {
 protected:
  UserDefaults& settings() { return UserDefaults::standard(); }
  bool hasKey(const char* key) { return settings().hasStoredValue(QLatin1String(key)); }

  // A 1440 × 900 primary screen under a 25-point menu bar, a 1920 × 1080 one to its right.
  FixedScreens screens{{FixedScreens::screen(QRectF(0, 0, 1440, 900), 25),
                        FixedScreens::screen(QRectF(1440, 0, 1920, 1080), 25)}};
  WindowPositionManager store{&UserDefaults::standard(), &screens};
};

}  // namespace

TEST_F(WindowPositionManagerTest, WidthHeightAndPositionBoundaries) {
  struct Case {
    QRectF frame;
    bool card;
    bool valid;
  };
  const Case cases[] = {
      {QRectF(100, 100, 199, 400), false, false},
      {QRectF(100, 100, 200, 400), false, true},
      {QRectF(100, 100, 347, 400), true, true},
      {QRectF(100, 100, 348, 400), true, false},
      {QRectF(10, 100, 0.95 * 1440, 400), false, true},
      {QRectF(10, 100, 0.95 * 1440 + 1, 400), false, false},
      {QRectF(100, 0, 400, 900), false, true},
      {QRectF(100, 0, 400, 901), false, false},
      {QRectF(100, 100, 400, 99), false, false},
      {QRectF(100, 875, 400, 100), false, false},  // starts at the top of the visible area
      {QRectF(100, 874, 400, 100), false, true},
      {QRectF(-500, 100, 400, 400), false, false},  // wholly left of every screen
  };
  for (const Case& c : cases) {
    settings().set(QStringLiteral("useCardBasedLayout"), c.card);
    EXPECT_EQ(store.validateFrame(c.frame), c.valid) << c.frame.x() << "," << c.frame.y() << " "
                                                     << c.frame.width() << "x" << c.frame.height();
  }
}

TEST_F(WindowPositionManagerTest, SavesOnlyValidFramesAndRestoresThem) {
  store.saveFloatingWindowFrame(QRectF(100, 100, 400, 500));
  EXPECT_EQ(store.getFloatingWindowFrame(), QRectF(100, 100, 400, 500));
  EXPECT_TRUE(hasKey("floatingWindowLastSaved"));
  EXPECT_FALSE(settings().boolForKey(QStringLiteral("floatingWindowFirstLaunch"), true));
  store.saveFloatingWindowFrame(QRectF(100, 100, 199, 500));  // refused, the old one stays
  EXPECT_EQ(store.getFloatingWindowFrame(), QRectF(100, 100, 400, 500));
  // A saved frame that became invalid is cleared on load (its size too) and the default frame
  // takes its place.
  settings().set(QStringLiteral("floatingWindowY"), 5000.0);
  EXPECT_EQ(store.getFloatingWindowFrame(), QRectF(720 - 175, 437.5 - 300, 350, 600));
  EXPECT_FALSE(hasKey("floatingWindowX"));
}

TEST_F(WindowPositionManagerTest, DefaultFrameAndStoredSizes) {
  settings().set(QStringLiteral("floatingWindowX"), 10.0);  // only x: nothing saved
  EXPECT_FALSE(store.hasSavedFloatingPosition());
  EXPECT_EQ(store.getFloatingWindowFrame(), QRectF(720 - 175, 437.5 - 300, 350, 600));
  settings().set(QStringLiteral("floatingWindowY"), 0.0);  // 0 is a coordinate
  EXPECT_TRUE(store.hasSavedFloatingPosition());
  settings().set(QStringLiteral("floatingWindowWidth"), 0.0);
  settings().set(QStringLiteral("floatingWindowHeight"), -5.0);
  EXPECT_EQ(store.floatingWindowSize(), QSizeF(350, 600));
  settings().set(QStringLiteral("floatingWindowWidth"), 500.0);
  settings().set(QStringLiteral("useCardBasedLayout"), true);
  EXPECT_EQ(store.floatingWindowSize(), QSizeF(347, 600));
  FixedScreens none;
  WindowPositionManager bare(&settings(), &none);
  EXPECT_EQ(bare.centeredFrame(QSizeF(350, 600), std::nullopt), QRectF(0, 0, 350, 600));
  EXPECT_FALSE(bare.validateFrame(QRectF(0, 0, 350, 600)));
  EXPECT_EQ(bare.clampWindowSize(5000, 5), QSizeF(5000, 5));
}

// The window opens where it was left, also on a second screen while the status item (a tray on
// the primary screen) is on the first; only a screen the caller asks for turns it away, and the
// saved frame stays for later. Without a saved frame it opens on the pointer's screen.
TEST_F(WindowPositionManagerTest, ASavedFrameOnAnotherScreenIsKeptThere) {
  store.saveFloatingWindowFrame(QRectF(2000, 200, 400, 500));
  StaticStatusFrame onFirst(QRectF(1300, 876, 24, 24));
  EXPECT_EQ(store.getFloatingWindowFrame(&onFirst), QRectF(2000, 200, 400, 500));
  EXPECT_EQ(store.getFloatingWindowFrame(), QRectF(2000, 200, 400, 500));
  // The caller's screen wins.
  EXPECT_EQ(store.getFloatingWindowFrame(&onFirst, screens.screens().first()),
            QRectF(720 - 200, 437.5 - 250, 400, 500));
  EXPECT_TRUE(hasKey("floatingWindowX"));
  EXPECT_EQ(store.getFloatingWindowFrame(&onFirst, screens.screens().last()),
            QRectF(2000, 200, 400, 500));

  store.clearFloatingWindowFrame();
  screens.movePointer(QPointF(2500, 600));
  EXPECT_EQ(store.getFloatingWindowFrame(&onFirst), QRectF(1440 + 960 - 175, 527.5 - 300, 350, 600));
  screens.movePointer(QPointF(100, 100));
  EXPECT_EQ(store.getFloatingWindowFrame(&onFirst), QRectF(720 - 175, 437.5 - 300, 350, 600));
}

TEST_F(WindowPositionManagerTest, MigratesTheUnderIconFrameOnce) {
  settings().set(QStringLiteral("underIconWindowX"), 300.0);
  settings().set(QStringLiteral("underIconWindowY"), 100.0);
  settings().set(QStringLiteral("underIconWindowWidth"), 0.0);
  settings().set(QStringLiteral("underIconWindowHeight"), 0.0);
  store.migrateLegacyPosition();
  EXPECT_EQ(store.getFloatingWindowFrame(), QRectF(300, 100, 350, 600));
  for (const char* key : {"underIconWindowX", "underIconWindowY", "underIconWindowWidth",
                          "underIconWindowHeight"})
    EXPECT_FALSE(hasKey(key)) << key;
  // With a floating frame present the legacy keys are left alone.
  settings().set(QStringLiteral("underIconWindowX"), 10.0);
  settings().set(QStringLiteral("underIconWindowY"), 10.0);
  store.migrateLegacyPosition();
  EXPECT_TRUE(hasKey("underIconWindowX"));
  EXPECT_EQ(store.getFloatingWindowFrame(), QRectF(300, 100, 350, 600));
}

TEST_F(WindowPositionManagerTest, ClearAndResetKeepTheFirstLaunchFlagAndThePosition) {
  store.saveFloatingWindowFrame(QRectF(100, 100, 400, 500));
  settings().set(QStringLiteral("copyHistoryDockPosition"), QStringLiteral("none"));
  settings().set(QStringLiteral("detachedWindowX"), 3.0);
  settings().set(QStringLiteral("underIconWindowY"), 3.0);
  store.clearFloatingWindowFrame();
  EXPECT_FALSE(hasKey("floatingWindowX"));
  EXPECT_FALSE(hasKey("floatingWindowLastSaved"));
  EXPECT_TRUE(hasKey("detachedWindowX"));
  store.resetAllPositionData();
  EXPECT_FALSE(hasKey("detachedWindowX"));
  EXPECT_FALSE(hasKey("underIconWindowY"));
  EXPECT_TRUE(hasKey("floatingWindowFirstLaunch"));
  EXPECT_TRUE(hasKey("copyHistoryDockPosition"));
}
