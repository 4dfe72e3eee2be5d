// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDateTime>
#include <cmath>
#include <limits>

#include "App/SettingsSanitizer.h"
#include "Base/UserDefaults.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"

namespace {

// Stores values in an in-memory settings store, runs the sanitizer over it for a given screen
// rectangle, and compares both the keys it reports and what is left in the store. A value may be
// kept, clamped or removed, and the report names the keys that were clamped or removed. The tests
// cover single values, limits that depend on the screen, the order of the report and a repeated
// run.
class SettingsSanitizerTest : public ::testing::Test {
 protected:
  UserDefaults defaults{std::make_unique<MemoryDefaultsStorage>()};
  // The upper limits for sizes leave 40 of the screen free: 1920 gives a greatest width of 1880,
  // and 1000 a greatest height of 960.
  const QRectF screen{0, 0, 1920, 1000};
};

}  // namespace

TEST_F(SettingsSanitizerTest, NothingStoredChangesNothing) {
  EXPECT_TRUE(SettingsSanitizer::sanitizeStoredSettings(defaults, screen).isEmpty());
  // The pass must not write defaults for settings that are absent, or they would afterwards look
  // like the user's own choices.
  EXPECT_TRUE(defaults.storedValues().isEmpty());
}

TEST_F(SettingsSanitizerTest, ValuesAreClampedRemovedOrKeptByTheirRule) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* key;
    QVariant stored;
    QVariant expected;  // invalid: removed
    // Whether the key appears in the returned list: true for a clamped or removed value, false for
    // one left alone.
    bool listed;
  };
  // Sizes are clamped (250 becomes 280), while a position out of range is removed (150000 goes,
  // 100000 stays). Text in place of a number is removed even if it reads as one, and so are NaN
  // and infinity. A boolean counts as 0 or 1: false is raised to 0.5, true is within range and
  // stays a boolean. A clamped integer comes back as a double, as 50 becomes 100.0, but one that
  // is kept keeps its type.
  const Case cases[] = {
      {"statusBarMenuWidth", 250.0, 280.0, true},
      {"statusBarMenuWidth", 5000.0, 1880.0, true},
      {"popoverHeight", 350.0, 350.0, false},
      {"popoverHeight", 2000.0, 960.0, true},
      {"popoverHeight", QStringLiteral("300"), QVariant(), true},
      {"floatingWindowHeight", qint64(500), qint64(500), false},
      {"floatingWindowHeight", qint64(50), 100.0, true},
      {"floatingWindowX", -5000.0, -5000.0, false},
      {"floatingWindowX", 150000.0, QVariant(), true},
      {"floatingWindowX", 100000.0, 100000.0, false},
      {"windowTransparency", nan, QVariant(), true},
      {"backgroundTransparency", inf, QVariant(), true},
      {"selectionBorderWidth", false, 0.5, true},
      {"selectionBorderWidth", true, true, false},
      {"copyHistoryDockPosition", QStringLiteral("none"), QStringLiteral("none"), false},
      {"copyHistoryDockPosition", QStringLiteral("popover"), QStringLiteral("popover"), false},
      {"copyHistoryDockPosition", QStringLiteral("Left"), QVariant(), true},
      {"copyHistoryDockPosition", QStringLiteral("floating"), QVariant(), true},
      {"copyHistoryDockPosition", qint64(3), QVariant(), true},
      {"hotEdgeDwellTime", -1.0, 0.0, true},
      {"dockedWindowEdgeOffset", -10.0, 0.0, true},
      {"dockedWindowEdgeOffset", 500.0, 200.0, true},
      // The settings table's rules, as an import applies them.
      {"cellBorderWidth", 1e6, 10.0, true},
      {"cellBorderWidth", 2.0, 2.0, false},
      {"enableHotkeyPaste", QStringLiteral("true"), QVariant(), true},
      {"historyWindowHotkeyKeyCode", qint64(999999), QVariant(), true},
      {"historyWindowHotkeyModifiers", qint64(-1), QVariant(), true},
      {"titleBarIconOrder", QStringLiteral("WyJwaW4iXQ=="), QVariant(), true},
      {"selectedTheme", QStringLiteral("Campfire"), QStringLiteral("Campfire"), false},
      {"themeTransparency.Glass.window", -4.0, 0.0, true},
      // Dates: a stored date stays, anything else in its place goes.
      {"firstLaunchDate", QDateTime(QDate(2026, 3, 1), QTime(9, 30), Qt::UTC),
       QDateTime(QDate(2026, 3, 1), QTime(9, 30), Qt::UTC), false},
      {"lastReviewPromptDate", QStringLiteral("last week"), QVariant(), true},
      {"lastReviewPromptDate", 800000000.0, QVariant(), true},
      // The program's own markers are checked as the others are.
      {"hasShownNoTrayNotice", QStringLiteral("yes"), QVariant(), true},
      {"lastShownWhatsNewVersion", qint64(3), QVariant(), true},
      {"settingsWindowFrame", QString(300, QLatin1Char('1')), QVariant(), true},
      // The docked window's sizes on each edge, a family of the table.
      {"dockedWindowWidth_left", QStringLiteral("wide"), QVariant(), true},
      {"dockedWindowHeight_top", 250.0, 250.0, false},
      // The transformation rules' reader sets an unreadable list aside itself: the repair leaves it.
      {"transform_rules", QStringLiteral("not a list"), QStringLiteral("not a list"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.stored.toString().toStdString());
    // Each case starts from an empty store, so the returned list can hold no key but its own.
    defaults.removeAll();
    const QString key = QString::fromLatin1(c.key);
    defaults.set(key, c.stored);
    const QStringList changed = SettingsSanitizer::sanitizeStoredSettings(defaults, screen);
    EXPECT_EQ(changed, c.listed ? QStringList{key} : QStringList{});
    const QVariant after = defaults.storedValue(key);
    // An invalid variant stands for a removed key, so this line tells removal from keeping; the
    // value is compared only if one should remain.
    EXPECT_EQ(after.isValid(), c.expected.isValid());
    if (c.expected.isValid()) {
      // QVariant compares numbers across types, so qint64(500) would equal 500.0. The separate
      // check of the type catches a kept integer rewritten as a double.
      EXPECT_EQ(after.typeId(), c.expected.typeId());
      EXPECT_EQ(after, c.expected);
    }
  }
}

TEST_F(SettingsSanitizerTest, ScreenBoundsUseTheFallbackAndNeverDropBelowTheirFloor) {
  // On a frame 100 wide and 300 high, the usual margin would leave 100 - 40 = 60 for the menu,
  // below its floor, so 5000 is cut to 400. The floating window's 140 is cut to the frame's full
  // width of 100, with no margin taken off.
  defaults.set(QStringLiteral("statusBarMenuWidth"), 5000.0);
  defaults.set(QStringLiteral("floatingWindowWidth"), 140.0);
  // A frame 300 wide: the menu's upper bound stays 400; a window narrower than 150 becomes W.
  EXPECT_EQ(SettingsSanitizer::sanitizeStoredSettings(defaults, QRectF(0, 0, 100, 300)).size(), 2);
  EXPECT_EQ(defaults.storedValue(QStringLiteral("statusBarMenuWidth")), QVariant(400.0));
  EXPECT_EQ(defaults.storedValue(QStringLiteral("floatingWindowWidth")), QVariant(100.0));

  // No screen: 1440 × 900.
  defaults.set(QStringLiteral("popoverHeight"), 5000.0);
  // An empty rectangle selects the fallback screen, so the height is limited to 900 - 40 = 860.
  SettingsSanitizer::sanitizeStoredSettings(defaults, QRectF());
  EXPECT_EQ(defaults.storedValue(QStringLiteral("popoverHeight")), QVariant(860.0));
}

// The windows' sizes against the screen first, then the rest in the settings table's order.
TEST_F(SettingsSanitizerTest, ChangedKeysComeInTableOrderAndASecondPassFindsNothing) {
  // Stored in a different order from the one expected below, so the result cannot simply follow
  // the order of writing.
  defaults.set(QStringLiteral("copyHistoryDockPosition"), QStringLiteral("x"));
  defaults.set(QStringLiteral("statusBarMenuWidth"), 1.0);
  defaults.set(QStringLiteral("hotCornerDwellTime"), 9.0);
  EXPECT_EQ(SettingsSanitizer::sanitizeStoredSettings(defaults, screen),
            (QStringList{"statusBarMenuWidth", "copyHistoryDockPosition", "hotCornerDwellTime"}));
  // The first pass leaves only values that its own rules accept: a clamped number lies within its
  // range and a removed key is no longer there to judge.
  EXPECT_TRUE(SettingsSanitizer::sanitizeStoredSettings(defaults, screen).isEmpty());
}

TEST(SettingsSanitizerKeys, UniquedKeysKeepTheFirstOccurrence) {
  // The second "a" and the second "b" are dropped, and the rest keep their places.
  EXPECT_EQ(SettingsSanitizer::uniquedKeys({"a", "b", "a", "c", "b"}), (QStringList{"a", "b", "c"}));
  // The description puts each key in quotes, separates them with a comma and a space, and encloses
  // the whole in square brackets.
  EXPECT_EQ(SettingsSanitizer::describe({"a", "b"}), QStringLiteral("[\"a\", \"b\"]"));
}
