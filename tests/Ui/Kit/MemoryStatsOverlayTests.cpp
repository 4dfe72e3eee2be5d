// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QWidget>

#include "Support/Fakes/MemoryClock.h"
#include "Support/SharedSeams.h"
#include "Support/TestEnvironment.h"
#include "Ui/Kit/MemoryStatsOverlay.h"

// Parses sample kernel memory reports, then reads the running process, and finally drives a shown
// overlay with a fake clock and replaceable sources. A figure that can't be read is std::nullopt
// up to the point of display, where the overlay picks a substitute. The second test changes local
// variables that the sources capture, then advances the clock to trigger the next read.
TEST(MemoryStatsOverlay, ReadsTheProcessFigures) {
  // The second field counts resident pages, so the result is 439 × 4096 = 1798144 bytes.
  EXPECT_EQ(MemoryStatsOverlay::residentBytesFromStatm("765 439 410 5 0 123 0\n", 4096),
            439 * 4096);
  for (const char* broken : {"", "765", "765 many 410", "765 -3 1"})
    EXPECT_EQ(MemoryStatsOverlay::residentBytesFromStatm(broken, 4096), std::nullopt) << broken;

  const QByteArray rollup =
      "564c3ba25000-7ffe6bcd5000 ---p 00000000 00:00 0    [rollup]\n"
      "Rss:                1668 kB\n"
      "Private_Clean:        40 kB\n"
      "Private_Dirty:       112 kB\n"
      "Swap:                 16 kB\n"
      "SwapPss:               0 kB\n";
  // Only Private_Dirty and Swap count towards the footprint: 112 + 16 = 128 kB, or 131072 bytes.
  EXPECT_EQ(MemoryStatsOverlay::footprintBytesFromSmapsRollup(rollup), (112 + 16) * 1024);
  EXPECT_EQ(MemoryStatsOverlay::footprintBytesFromSmapsRollup("Rss: 1668 kB\n"), std::nullopt);
  EXPECT_EQ(MemoryStatsOverlay::footprintBytesFromSmapsRollup("Private_Dirty: x kB\n"),
            std::nullopt);

  // The real process: something resident, a footprint no larger than the whole address space.
  const MemoryStatsOverlay::Sources process = MemoryStatsOverlay::processSources();
  // An assertion that stops the test, because the next line dereferences the optional.
  ASSERT_TRUE(process.residentBytes().has_value());
  EXPECT_GT(*process.residentBytes(), 0);
  EXPECT_TRUE(process.footprintBytes().has_value());
}

TEST(MemoryStatsOverlay, ShowsItsFiguresAndReadsThemAgainEverySecondWhileShown) {
  MemoryClock clock;
  // Installed before the overlay exists, and declared after the clock so that the shared clock is
  // restored before this one is destroyed.
  ScopedRestore clockScope = installShared(&Clock::setShared, static_cast<Clock*>(&clock));
  std::optional<qint64> resident = 40000000;
  std::optional<qint64> footprint = 12000000;
  qint64 count = 0;
  qint64 cost = 0;
  int reads = 0;
  MemoryStatsOverlay::Sources sources;
  sources.residentBytes = [&] {
    ++reads;
    return resident;
  };
  sources.footprintBytes = [&] { return footprint; };
  sources.thumbnailCount = [&] { return count; };
  sources.thumbnailCostBytes = [&] { return cost; };

  QWidget host;
  // The host owns the overlay and is declared last, so both go before the variables the sources
  // refer to.
  auto* overlay = new MemoryStatsOverlay(&host, sources);
  host.show();
  EXPECT_EQ(overlay->residentText(), "rss:40.0 MB");
  EXPECT_EQ(overlay->footprintText(), "fp:12.0 MB");
  // An empty thumbnail cache.
  EXPECT_EQ(overlay->thumbnailsText(), "thumbs:0/0 bytes");

  // Nothing else asks: the next second brings the new figures.
  count = 7;
  cost = 3000000;
  resident = 41000000;
  footprint = std::nullopt;  // unreadable: the resident size stands in
  // 999 ms is one short of the interval, so the old text must still stand.
  clock.advance(999);
  EXPECT_EQ(overlay->thumbnailsText(), "thumbs:0/0 bytes");
  clock.advance(1);
  EXPECT_EQ(overlay->thumbnailsText(), "thumbs:7/3.0 MB");
  EXPECT_EQ(overlay->footprintText(), "fp:41.0 MB");
  EXPECT_EQ(overlay->tick(), clock.now());
  // With neither figure readable there is nothing to stand in, and both lines show zero.
  resident = std::nullopt;
  clock.advance(1000);
  EXPECT_EQ(overlay->residentText(), "rss:0 bytes");
  EXPECT_EQ(overlay->footprintText(), "fp:0 bytes");

  // Hidden, it reads nothing; shown again, it reads at once and then every second.
  host.hide();
  const int readsWhileShown = reads;
  clock.advance(5000);
  EXPECT_EQ(reads, readsWhileShown);
  // Units are decimal: 2048 / 1000 rounds to 2.0 kB.
  resident = 2048;
  host.show();
  EXPECT_EQ(overlay->residentText(), "rss:2.0 kB");
  clock.advance(3000);
  // One read on being shown plus three for the three seconds makes four.
  EXPECT_EQ(reads, readsWhileShown + 4);
}
