// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Base/BuildInfo.h"
#include "Base/Clock.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/AnalyticsManager.h"
#include "Diagnostics/DebugLogCapture.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/TestEnvironment.h"

namespace {

// Drives AnalyticsManager with a settable clock and fixed version strings, then checks the launch
// counters in the standard UserDefaults and the lines left in DebugLogCapture. SetUp empties the
// defaults, so every test on this fixture begins as a first launch. Events reach the log only
// while capturing is on, so tests that read lines call startCapture before tracking; the counters
// advance either way. The day arithmetic behind the launch properties is also tested by itself,
// without the fixture.
class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::setShared(&clock);
    UserDefaults::standard().removeAll();
  }
  void TearDown() override { Clock::setShared(nullptr); }

  static void startCapture() {
    DebugLogCapture& capture = DebugLogCapture::shared();
    capture.setEnabled(true);
    capture.startCapturing();
    // Capturing may not be on yet when startCapturing returns, and an event tracked too early
    // would leave no line.
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return capture.isCapturing(); }));
  }
  static QStringList loggedLines() {
    QStringList lines;
    for (const DebugLogEntry& entry : DebugLogCapture::shared().entries()) {
      // A line from any other source fails the test here instead of silently shifting the indexes
      // callers use. EXPECT is required, as ASSERT cannot be used in a function that returns a
      // value.
      EXPECT_EQ(entry.category, DebugConfig::LogType::analytics);
      lines << entry.message;
    }
    return lines;
  }

  MemoryClock clock{QDateTime(QDate(2026, 12, 15), QTime(6, 21, 0), Qt::UTC)};
  AnalyticsManager analytics{{QStringLiteral("2.4"), QStringLiteral("118")}};
};

TEST_F(AnalyticsTest, LaunchCountersAcrossLaunches) {
  startCapture();
  const QDateTime first = clock.now();
  analytics.trackAppLaunch();
  QStringList lines = loggedLines();
  // Each event writes two lines, first its name and then its properties with the keys in
  // alphabetical order.
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], "[Analytics] Event: app_launched");
  EXPECT_EQ(lines[1],
            "[Analytics] Properties: [\"app_version\": \"2.4\", \"build_number\": \"118\", "
            "\"is_first_launch\": true, \"launch_count\": 1, \"platform\": \"Linux\", "
            "\"timestamp\": \"2026-12-15T06:21:00Z\"]");
  EXPECT_EQ(UserDefaults::standard().integerValue("app_launch_count"), 1);
  EXPECT_EQ(UserDefaults::standard().dateValue("app_first_launch_date"), first);

  // Under a full day later: no whole day yet. The first-launch date is never rewritten.
  clock.advance(23 * 3600 * 1000);
  DebugLogCapture::shared().clearEntries();
  // Waits until the old entries are gone, so that the two lines counted next belong to the second
  // launch.
  TestEnvironment::waitUntil([] { return DebugLogCapture::shared().entryCount() == 0; });
  analytics.trackAppLaunch();
  lines = loggedLines();
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(
      lines[1].contains("\"days_since_first_launch\": 0, \"is_first_launch\": false, "
                        "\"launch_count\": 2"))
      << lines[1].toStdString();
  EXPECT_EQ(UserDefaults::standard().dateValue("app_first_launch_date"), first);

  // Together with the 23 hours above this makes 73 hours since the first launch, three whole days
  // and one hour. The log is not cleared this time, so the newest line is taken.
  clock.advance((2 * 24 + 2) * 3600 * 1000);
  analytics.trackAppLaunch();
  EXPECT_TRUE(loggedLines().last().contains("\"days_since_first_launch\": 3"));
}

TEST_F(AnalyticsTest, CountersPersistInTheSettingsFile) {
  analytics.trackAppLaunch();
  analytics.trackAppLaunch();
  // The counters must be on disk before the reload, which replaces the values in memory with those
  // in the file.
  ASSERT_TRUE(UserDefaults::standard().synchronize());
  UserDefaults::standard().reload();  // as a relaunch reads the file again
  EXPECT_EQ(UserDefaults::standard().integerValue("app_launch_count"), 2);
  // The clock has not moved since the first launch, so its current time is still the stored date.
  EXPECT_EQ(UserDefaults::standard().dateValue("app_first_launch_date"), clock.now());
  analytics.trackAppLaunch();
  EXPECT_EQ(UserDefaults::standard().integerValue("app_launch_count"), 3);
}

TEST_F(AnalyticsTest, CaptureOffWritesNothingButStillCounts) {
  analytics.trackAppLaunch();
  analytics.track(AnalyticsEvent::featureUsed, {{"feature", "x"}});
  // Nothing in this test turned capturing on, so neither event leaves an entry, yet the launch is
  // counted below.
  EXPECT_EQ(DebugLogCapture::shared().entryCount(), 0);
  EXPECT_EQ(UserDefaults::standard().integerValue("app_launch_count"), 1);
}

TEST_F(AnalyticsTest, FirstLaunchValueOfAnotherKindIsLeftAlone) {
  startCapture();
  // Text where a date belongs: the launch is neither a first one nor a known number of days after
  // it, so both properties are left out and the stored text stays as it is.
  UserDefaults::standard().set("app_first_launch_date", QStringLiteral("yesterday"));
  analytics.trackAppLaunch();
  // Index 1 is the properties line; value() gives an empty string if it is missing, and the first
  // check then fails without a crash.
  const QString properties = loggedLines().value(1);
  EXPECT_TRUE(properties.contains("\"launch_count\": 1"));
  EXPECT_FALSE(properties.contains("is_first_launch"));
  EXPECT_FALSE(properties.contains("days_since_first_launch"));
  EXPECT_EQ(UserDefaults::standard().stringValue("app_first_launch_date"), "yesterday");
}

// The build number the events carry is the build id the program shows everywhere else.
TEST_F(AnalyticsTest, TheBuildNumberIsTheProgramsBuildId) {
  const AnalyticsManager::BundleVersions current = AnalyticsManager::BundleVersions::current();
  // "Unknown" stands for a program without a build id and must become an absent value, not be
  // reported as a build number.
  if (BuildInfo::id() == QLatin1String("Unknown"))
    EXPECT_FALSE(current.buildNumber.has_value());
  else
    EXPECT_EQ(current.buildNumber, BuildInfo::id());
}

TEST_F(AnalyticsTest, StampsOverwriteCallerValuesAndMissingVersionsAreDropped) {
  // With no build number of its own the manager also removes the caller's "999", so a caller can
  // never supply that stamp. Keys that are not stamps, like count, pass through.
  AnalyticsManager noBuild({QStringLiteral("2.4"), std::nullopt});
  const QVariantMap stamped = noBuild.stampedProperties(
      {{"build_number", "999"}, {"platform", "macOS"}, {"timestamp", "then"}, {"count", 3}});
  EXPECT_FALSE(stamped.contains("build_number"));
  EXPECT_EQ(stamped.value("app_version"), "2.4");
  EXPECT_EQ(stamped.value("platform"), "Linux");
  EXPECT_EQ(stamped.value("timestamp"), "2026-12-15T06:21:00Z");
  EXPECT_EQ(stamped.value("count"), 3);
  EXPECT_FALSE(
      AnalyticsManager({std::nullopt, std::nullopt}).stampedProperties({}).contains("app_version"));
}

TEST(AnalyticsDays, WholeDaysOnTheLocalCalendar) {
  // Starting at 22:00 puts three hours later on the next date, which must still be zero days. One
  // minute short of 40 days gives 39, and three hours earlier gives 0, not -1, so partial days are
  // cut towards zero. The dates are local, and addDays keeps the time of day even where the clocks
  // change in between.
  const QDateTime start(QDate(2026, 3, 1), QTime(22, 0), Qt::LocalTime);
  const struct {
    QDateTime to;
    qint64 days;
  } cases[] = {
      {start, 0},
      {start.addSecs(3 * 3600), 0},  // past midnight, not a whole day
      {start.addSecs(24 * 3600 - 1), 0},
      {start.addDays(1), 1},
      {start.addDays(40).addSecs(-60), 39},
      {start.addSecs(-3 * 3600), 0},
      {start.addDays(-2), -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to.toString(Qt::ISODate).toStdString());
    EXPECT_EQ(AnalyticsManager::wholeDaysBetween(start, c.to), c.days);
  }
}

}  // namespace
