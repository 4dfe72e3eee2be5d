// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <thread>

#include "Base/Clock.h"
#include "Base/DateFormatting.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/ClickDebugLogger.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/TestEnvironment.h"

namespace {

TEST(ClickDebugLogger, LinesAreJoinedAndCountedOnlyWhileEnabled) {
  ClickDebugLogger logger;
  logger.log("ignored while off");
  EXPECT_EQ(logger.logText(), "");
  EXPECT_EQ(logger.lineCount(), 0);

  logger.setEnabled(true);
  logger.log("[06:21:00.250] COPY   first");
  logger.log("");
  logger.log("third");
  EXPECT_EQ(logger.logText(), "[06:21:00.250] COPY   first\n\nthird");
  EXPECT_EQ(logger.lineCount(), 3);

  logger.clear();
  logger.log("after clear");
  EXPECT_EQ(logger.logText(), "after clear") << "no line feed before the first line";
  EXPECT_EQ(logger.lineCount(), 1);

  logger.setEnabled(false);
  logger.log("dropped");
  EXPECT_EQ(logger.lineCount(), 1);
  EXPECT_EQ(logger.logText(), "after clear") << "switching off keeps the trace";
}

TEST(ClickDebugLogger, SessionHeaderOpensTheTrace) {
  MemoryClock clock(QDateTime(QDate(2026, 12, 15), QTime(6, 21, 0), Qt::UTC));
  Clock::setShared(&clock);
  ClickDebugLogger logger;
  logger.writeSessionHeader();
  EXPECT_EQ(logger.lineCount(), 0) << "a header written while off writes nothing";

  logger.setEnabled(true);
  logger.writeSessionHeader();
  const QString heavy(42, QChar(0x2550));
  const QString light(42, QChar(0x2500));
  const QStringList expected{
      heavy,
      QStringLiteral("  Debug Session \u2014 ") + DateFormatting::mediumDateTime(clock.now()),
      light,
      "  Single-click action : copy",
      "  Double-click action : disabled",
      heavy,
      "",
      "Tap items in the vertical history list to see events below.",
      ""};
  EXPECT_EQ(logger.logText(), expected.join('\n'));
  EXPECT_EQ(logger.lineCount(), 9);

  // Stored values appear as stored, not translated.
  UserDefaults::standard().set("singleClickAction", "paste");
  UserDefaults::standard().set("doubleClickAction", "copyAndClose");
  logger.clear();
  logger.writeSessionHeader();
  EXPECT_TRUE(
      logger.logText().contains("  Single-click action : paste\n"
                                "  Double-click action : copyAndClose\n"));
  Clock::setShared(nullptr);
}

TEST(ClickDebugLogger, BackgroundLinesArriveOnTheMainQueueUnlessSwitchedOff) {
  ClickDebugLogger logger;
  logger.setEnabled(true);
  std::thread([&] { logger.log("from worker"); }).join();
  EXPECT_EQ(logger.lineCount(), 0) << "not before the main queue ran";
  TestEnvironment::processEvents();
  EXPECT_EQ(logger.logText(), "from worker");

  // Written on a worker just before the trace was switched off: dropped on arrival.
  std::thread([&] { logger.log("late"); }).join();
  logger.setEnabled(false);
  TestEnvironment::processEvents();
  EXPECT_EQ(logger.lineCount(), 1);

  // Clear and switch from a worker take effect on the main queue.
  std::thread([&] {
    logger.clear();
    logger.setEnabled(true);
  }).join();
  EXPECT_EQ(logger.lineCount(), 1);
  TestEnvironment::processEvents();
  EXPECT_EQ(logger.lineCount(), 0);
  EXPECT_TRUE(logger.isEnabled());
}

TEST(ClickDebugLogger, DescribesApplications) {
  using App = ClickDebugLogger::AppDescription;
  EXPECT_EQ(ClickDebugLogger::describeApp(std::nullopt), "none");
  EXPECT_EQ(ClickDebugLogger::describeApp(App{"Text Editor", "org.gnome.TextEditor", 412}),
            "pid=412");
  EXPECT_EQ(ClickDebugLogger::describeApp(App{std::nullopt, std::nullopt, 7}),
            "pid=7 unnamed without an id");
}

TEST(ClickDebugLogger, TimestampHasMilliseconds) {
  const QDateTime moment(QDate(2026, 12, 15), QTime(6, 5, 4, 32), Qt::LocalTime);
  EXPECT_EQ(ClickDebugLogger::timestamp(moment), "06:05:04.032");
}

}  // namespace
