// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemorySystemAppearance.h"
#include "Support/SharedSeams.h"
#include "Support/TestEnvironment.h"
#include "Ui/Kit/GlassEffectView.h"
#include "Ui/Kit/ThemeManager.h"

namespace {

// Runs ThemeManager on an in-memory settings store and a fake desktop, and follows transparency
// values as they move between the three global keys and the keys each theme owns. Tests that need
// a stored theme or value seed it before start(), because the manager picks its theme and does its
// first-launch work while it is built. Later steps change the theme, the store or the desktop,
// then read the result back through stored(), the manager or the post counter. The fixture owns
// the store, the desktop and the counter, so a manager made in a test body is destroyed before
// them.
class ThemeManagerTest : public ::testing::Test {
 protected:
  // The observer is in place before any manager exists, so a post made while one is being built
  // would be counted too; the first-launch test relies on that when it expects 0.
  ThemeManagerTest() {
    NotificationCenter::defaultCenter().addObserver(
        ThemeManager::themeChangedNotification(), &observerContext,
        [this](const Notification&) { ++themeChangedPosts; });
  }

  // Each call builds a new manager over the fixture's one store, so calling it again acts like a
  // relaunch with the settings kept.
  std::unique_ptr<ThemeManager> start() {
    return std::make_unique<ThemeManager>(defaults, desktop);
  }
  // The fallback of -1 lies outside the transparencies expected in these tests, so a key that was
  // never written cannot pass for a real 0.
  double stored(const QString& key) const { return defaults.doubleForKey(key, -1); }
  // Same order as globals(): cell, background, window. The triples are compared position by
  // position, so both helpers must keep it.
  ThemeTransparency storedFor(AppTheme theme) const {
    return {stored(ThemeManager::transparencyKey(theme, "cell")),
            stored(ThemeManager::transparencyKey(theme, "background")),
            stored(ThemeManager::transparencyKey(theme, "window"))};
  }
  ThemeTransparency globals() const {
    return {stored("cellTransparency"), stored("backgroundTransparency"),
            stored("windowTransparency")};
  }

  UserDefaults defaults{std::make_unique<MemoryDefaultsStorage>()};
  MemorySystemAppearance desktop;
  QObject observerContext;
  // Counts notification center posts only; the Qt signal themeChanged is counted apart, in the
  // switching test.
  int themeChangedPosts = 0;
};

}  // namespace

TEST_F(ThemeManagerTest, FirstLaunchStartsInClearWithItsDefaultTransparency) {
  auto manager = start();
  // The theme in use and the selected name disagree here: the manager runs in clear although
  // selectedTheme() reads "System".
  EXPECT_EQ(manager->currentTheme(), AppTheme::clear);
  EXPECT_EQ(manager->appearance(), ColorScheme::dark);
  EXPECT_EQ(manager->selectedTheme(), "System");  // the binding's default; nothing is stored
  EXPECT_FALSE(defaults.hasStoredValue("selectedTheme"));
  EXPECT_EQ(themeChangedPosts, 0);
  // With no earlier values to adopt, clear's own defaults land both in its keys and in the
  // globals.
  EXPECT_EQ(storedFor(AppTheme::clear), (ThemeTransparency{70, 20, 100}));
  EXPECT_EQ(globals(), (ThemeTransparency{70, 20, 100}));
}

TEST_F(ThemeManagerTest, FirstLaunchAdoptsTheGlobalValuesOfEarlierVersions) {
  // Only the registered default of the background: the theme takes it, the globals stay.
  defaults.registerDefaults({{"backgroundTransparency", 85.0}});
  // The returned manager is dropped at once, so the checks below see only what building it left in
  // the store.
  start();
  // The registered 85 replaces clear's usual background of 20, while 70 and 100 are still its
  // defaults.
  EXPECT_EQ(storedFor(AppTheme::clear), (ThemeTransparency{70, 85, 100}));
  EXPECT_FALSE(defaults.hasStoredValue("cellTransparency"));
  EXPECT_FALSE(defaults.hasStoredValue("windowTransparency"));
}

TEST_F(ThemeManagerTest, FirstLaunchInDarkWithOnlyACellValue) {
  defaults.set("selectedTheme", "Dark");
  defaults.set("cellTransparency", 60.0);
  start();
  // Only the cell comes from a global (60); the two values that were missing are filled with 85
  // and 100, and those are not copied back to the globals.
  EXPECT_EQ(storedFor(AppTheme::dark), (ThemeTransparency{60, 85, 100}));
  EXPECT_EQ(stored("cellTransparency"), 60);
  EXPECT_FALSE(defaults.hasStoredValue("backgroundTransparency"));
}

TEST_F(ThemeManagerTest, LegacyAndUnknownStoredNames) {
  // `after` is the name left in the store once the manager has started. A retired name is
  // rewritten, but an unknown one such as "Sepia" stays as written while the manager runs in
  // system.
  struct Row {
    const char* stored;
    const char* after;
    AppTheme theme;
  };
  for (const Row& row : {Row{"Lava", "Dark", AppTheme::dark}, Row{"Neon Lights", "Dark", AppTheme::dark},
                         Row{"Cool Mint", "System", AppTheme::system},
                         Row{"Sepia", "Sepia", AppTheme::system}}) {
    // All rows share the fixture's store, so whatever the previous row's manager saved has to go
    // before the next start.
    defaults.removeAll();
    defaults.set("selectedTheme", QString::fromLatin1(row.stored));
    auto manager = start();
    EXPECT_EQ(manager->currentTheme(), row.theme) << row.stored;
    EXPECT_EQ(defaults.stringValue("selectedTheme"), QString::fromLatin1(row.after)) << row.stored;
  }
}

TEST_F(ThemeManagerTest, SwitchingSavesTheOutgoingThemeAndLoadsTheIncoming) {
  defaults.set("selectedTheme", "Dark");
  auto manager = start();
  // These go to the globals only, as an edit made while dark is in use; dark's own keys take them
  // over at the switch.
  defaults.set("cellTransparency", 42.0);
  defaults.set("backgroundTransparency", 150.0);
  const quint64 revision = manager->revision();
  int signals_ = 0;
  QObject::connect(manager.get(), &ThemeManager::themeChanged, [&] { ++signals_; });

  manager->setSelectedTheme("Candy Shop");
  EXPECT_EQ(manager->currentTheme(), AppTheme::candyShop);
  EXPECT_EQ(manager->colors(), ThemeColors::forTheme(AppTheme::candyShop, ColorScheme::light));
  // Cell 42 is saved as it is, background 150 is cut to 100, and window was not touched.
  EXPECT_EQ(storedFor(AppTheme::dark), (ThemeTransparency{42, 100, 100}));
  EXPECT_EQ(storedFor(AppTheme::candyShop), (ThemeTransparency{85, 50, 100}));
  EXPECT_EQ(globals(), (ThemeTransparency{85, 50, 100}));
  EXPECT_EQ(themeChangedPosts, 1);
  // The number of signals is left open, whereas the notification must be posted exactly once per
  // switch.
  EXPECT_GE(signals_, 1);
  EXPECT_GT(manager->revision(), revision);

  // Back to dark: its own values come back, clamped on the way (a cell value is not clamped).
  defaults.set(ThemeManager::transparencyKey(AppTheme::dark, "window"), 5.0);
  defaults.set(ThemeManager::transparencyKey(AppTheme::dark, "cell"), 150.0);
  manager->setSelectedTheme("Dark");
  // Window 5 is raised to the floor of 20, background is the 100 saved earlier, and cell 150
  // passes through.
  EXPECT_EQ(globals(), (ThemeTransparency{150, 100, 20}));
  EXPECT_EQ(themeChangedPosts, 2);

  // The same theme again: no notification, but the force flag reloads its values.
  defaults.set("cellTransparency", 10.0);
  manager->setSelectedTheme("Dark");
  // Dark's stored 150 overwrites the global 10. Had the switch saved the outgoing values first, 10
  // would have replaced the 150.
  EXPECT_EQ(stored("cellTransparency"), 150);
  EXPECT_EQ(themeChangedPosts, 2);
}

TEST_F(ThemeManagerTest, TransparencyKeysAndGlobalWrites) {
  const QStringList keys = Settings::themeTransparency.keys();
  // 14 themes with three values each, listed theme by theme.
  ASSERT_EQ(keys.size(), 42);
  EXPECT_EQ(keys.mid(0, 3), (QStringList{"themeTransparency.Clear.cell",
                                         "themeTransparency.Clear.background",
                                         "themeTransparency.Clear.window"}));
  // The theme's raw name, space included, is part of the key, so renaming a raw value would cut
  // users off from what they stored.
  EXPECT_TRUE(keys.contains("themeTransparency.Candy Shop.cell"));
  EXPECT_TRUE(keys.contains("themeTransparency.iOS App.window"));
  EXPECT_EQ(keys.last(), "themeTransparency.Campfire.window");

  // Equal values write nothing; a value of another kind reads as 0 and is clamped.
  ThemeManager::writeGlobalTransparency(defaults, 80, 50, 100);
  int changes = 0;
  QObject::connect(&defaults, &UserDefaults::valueChanged, [&] { ++changes; });
  ThemeManager::writeGlobalTransparency(defaults, 80, 50, 100);
  EXPECT_EQ(changes, 0);
  defaults.set(ThemeManager::transparencyKey(AppTheme::aqua, "background"), "lots");
  // One stored key is enough for a result. The missing cell and window come from aqua's defaults,
  // not from the globals, where cell is 80.
  EXPECT_EQ(ThemeManager::storedTransparency(defaults, AppTheme::aqua),
            (ThemeTransparency{85, 20, 100}));
  // None of this theme's keys is stored, so the result is empty instead of a set of defaults.
  EXPECT_FALSE(ThemeManager::storedTransparency(defaults, AppTheme::iosApp));
}

TEST_F(ThemeManagerTest, TheSystemThemeFollowsTheDesktop) {
  defaults.set("selectedTheme", "System");
  auto manager = start();
  // The system theme fixes no appearance of its own; colorScheme() then resolves to the desktop's,
  // which starts out light.
  EXPECT_FALSE(manager->appearance());
  EXPECT_EQ(manager->colorScheme(), ColorScheme::light);
  desktop.setColorScheme(ColorScheme::dark);
  EXPECT_EQ(themeChangedPosts, 0);  // handed to the main queue
  // The change is delivered only once the event loop runs, so the post and the new colours must be
  // checked after this call.
  TestEnvironment::processEvents();
  EXPECT_EQ(themeChangedPosts, 1);
  EXPECT_EQ(manager->colorScheme(), ColorScheme::dark);
  EXPECT_EQ(manager->colors(), ThemeColors::defaultPalette(ColorScheme::dark));

  manager->setSelectedTheme("Light");
  // Taken after the switch, which posts by itself. The desktop then really changes, from dark to
  // light, and must add nothing.
  const int posts = themeChangedPosts;
  desktop.setColorScheme(ColorScheme::light);
  TestEnvironment::processEvents();
  EXPECT_EQ(themeChangedPosts, posts);
  EXPECT_EQ(manager->colorScheme(), ColorScheme::light);
}

TEST_F(ThemeManagerTest, GlassEffectComesAndGoesWithTheGlassThemes) {
  defaults.set("selectedTheme", "Glass");
  auto manager = start();
  QWidget window;
  // Turned on so that the test can see the glass effect switch it off and the later clean-up bring
  // it back.
  window.setAutoFillBackground(true);
  window.resize(200, 100);
  QWidget content(&window);
  window.show();
  // Searches anew on each call, because the views come and go as the theme changes.
  const auto effectViews = [&] { return window.findChildren<GlassEffectView*>(); };

  manager->applyGlassEffect(&window);
  // The repeated call must find the view that is already there and not stack a second one.
  manager->applyGlassEffect(&window);
  ASSERT_EQ(effectViews().size(), 1);
  GlassEffectView* effect = effectViews().first();
  EXPECT_EQ(effect->objectName(), "glass-theme-effect");
  EXPECT_EQ(effect->material(), Material::hudWindow);
  EXPECT_EQ(effect->geometry(), window.rect());
  EXPECT_EQ(window.children().first(), effect);  // below every other child
  EXPECT_TRUE(window.testAttribute(Qt::WA_TranslucentBackground));
  EXPECT_FALSE(window.autoFillBackground());

  // Window transparency 100 gives 0.3, 20 gives 0.8, 0 gives 1.
  for (auto [setting, opacity] : {std::pair{100.0, 0.3}, {20.0, 0.8}, {0.0, 1.0}}) {
    // The three points do not lie on one line: going straight from 1 at 0 to 0.3 at 100 would give
    // 0.86 at 20, not 0.8.
    defaults.set("windowTransparency", setting);
    manager->applyWindowTransparency(&window);
    EXPECT_DOUBLE_EQ(effect->effectOpacity(), opacity) << setting;
  }
  // No apply call follows, so the view has to track the window's size by itself.
  window.resize(300, 150);
  EXPECT_EQ(effect->geometry(), window.rect());

  // glass -> frostedGlass keeps what is there; frostedGlass -> dark clears it all.
  manager->setSelectedTheme("Frosted Glass");
  EXPECT_EQ(effectViews().size(), 1);
  manager->applyGlassEffect(&window);
  EXPECT_EQ(effectViews().size(), 1);
  const int posts = themeChangedPosts;
  // The window is not passed in here: the manager has to remember which windows it gave the effect
  // to. `effect` must not be used from here on, as its view is gone.
  manager->setSelectedTheme("Dark");
  EXPECT_EQ(themeChangedPosts, posts + 1);
  EXPECT_TRUE(effectViews().isEmpty());
  EXPECT_FALSE(window.testAttribute(Qt::WA_TranslucentBackground));
  EXPECT_TRUE(window.autoFillBackground());
  EXPECT_FALSE(manager->hasGlassEffect(&window));

  // Outside the glass themes nothing is added.
  manager->applyGlassEffect(&window);
  EXPECT_TRUE(effectViews().isEmpty());
}

TEST_F(ThemeManagerTest, InstalledManagerGivesTheApplicationItsPalette) {
  defaults.set("selectedTheme", "Light");
  auto manager = start();
  // Declared after the manager, so the shared pointer is put back while the manager is still
  // alive.
  auto scope = installShared(&ThemeManager::setShared, manager.get());
  const QPalette before = QApplication::palette();
  // The application's palette outlives this test, so it is restored for the tests that run after
  // it.
  ScopedRestore restorePalette([before] { QApplication::setPalette(before); });
  manager->setSelectedTheme("Blueberry");
  EXPECT_EQ(QApplication::palette().color(QPalette::WindowText),
            manager->widgetPalette().color(QPalette::WindowText));
  EXPECT_LT(QApplication::palette().color(QPalette::Window).lightnessF(), 0.5);
}

// The settings window's own look follows each theme chosen, with no settings window (or page of
// it) built: a theme written by anyone sets it, and a removed choice leaves it as it is.
TEST_F(ThemeManagerTest, EachChosenThemeSetsTheSettingsWindowsLook) {
  defaults.set("selectedTheme", "Dark");
  auto manager = start();
  for (const auto& [theme, look] : {std::pair{"Light", "light"}, std::pair{"Dark", "dark"},
                                    std::pair{"Candy Shop", "light"}, std::pair{"System", "system"},
                                    std::pair{"Dark", "dark"}, std::pair{"Light", "light"},
                                    std::pair{"Dark", "dark"}}) {
    // Written straight to the store, not through the manager; the look must have followed by the
    // time set() returns, with no events processed.
    defaults.set("selectedTheme", QString::fromLatin1(theme));
    EXPECT_EQ(defaults.stringForKey("settingsAppearanceMode"), QLatin1String(look)) << theme;
  }
  // The loop ends on Dark, so this is a real change, made through the manager this time.
  manager->setSelectedTheme("Light");
  EXPECT_EQ(defaults.stringForKey("settingsAppearanceMode"), QStringLiteral("light"));
  defaults.remove("selectedTheme");
  EXPECT_EQ(defaults.stringForKey("settingsAppearanceMode"), QStringLiteral("light"));
}
