// SPDX-License-Identifier: GPL-3.0-or-later
// The history's upkeep built on its own: stand-ins for the history list and the displayed list,
// the history's services as recorders, a save queue that is not running, a clock and a memory
// pressure source of the test's.
#include <QImage>
#include <QStringList>
#include <memory>
#include <optional>

#include "History/HistoryMaintenance.h"
#include "History/HistoryServices.h"
#include "History/LinkPreviewAttempts.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/Fakes/MemoryMemoryPressureSource.h"
#include "Support/HistoryStandIns.h"
#include "Support/StoreTestSupport.h"

namespace {

const QDateTime kNow(QDate(2026, 5, 4), QTime(12, 0), Qt::UTC);

class HistoryMaintenanceTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    clockScope.emplace(installShared(&Clock::setShared, static_cast<Clock*>(&clock)));
    pressureScope.emplace(installShared(&MemoryPressureSource::setShared,
                                        static_cast<MemoryPressureSource*>(&pressure)));
    services.pruneLinkPreviewThrottleState = [this](const QDateTime& at) { prunes.append(at); };
    services.emptyLinkPreviewMemoryTier = [this] { ++emptiedTiers; };
    services.prewarmIcons = [this](const QStringList& ids) {
      prewarmed = ids;
      prewarmed.sort();
    };
    saves = std::make_unique<ClosedSaveQueue>(makeStack());
    maintenance = std::make_unique<HistoryMaintenance>(list, display, services, attempts, *saves,
                                                       changes);
  }
  void TearDown() override {
    maintenance.reset();
    pressureScope.reset();
    clockScope.reset();
    StoreTest::TearDown();
  }

  // Items with a decoded picture each, from these sources.
  void fillList(const QStringList& sources) {
    for (const QString& source : sources) {
      ClipboardItem::Basics basics;
      basics.date = kNow;
      if (!source.isEmpty()) basics.sourceAppBundleIdentifier = source;
      ClipboardItemPtr item = ClipboardItem::initWithText(basics, source + QStringLiteral(" copy"));
      item->_cachedImage = QImage(4, 4, QImage::Format_ARGB32);
      list.items.append(item);
    }
  }

  // Which items still hold their decoded pictures.
  QList<bool> decoded() const {
    QList<bool> held;
    for (const ClipboardItemPtr& item : list.items) held.append(!item->_cachedImage.isNull());
    return held;
  }

  MemoryClock clock{kNow};
  MemoryMemoryPressureSource pressure;
  std::optional<ScopedRestore> clockScope;
  std::optional<ScopedRestore> pressureScope;
  ItemListStandIn list;
  DisplayStandIn display{list};
  HistoryServices services;
  LinkPreviewAttempts attempts;
  ErasedItems changes;
  std::unique_ptr<ClosedSaveQueue> saves;
  std::unique_ptr<HistoryMaintenance> maintenance;
  QList<QDateTime> prunes;
  int emptiedTiers = 0;
  QStringList prewarmed;
};

}  // namespace

// Once started, the cleanup comes every five minutes and forgets link-preview requests older than
// ten minutes; it ends with the upkeep.
TEST_F(HistoryMaintenanceTest, TheCleanupComesEveryFiveMinutesWhileTheUpkeepLives) {
  const QString old = QStringLiteral("https://old.example/");
  const QString recent = QStringLiteral("https://recent.example/");
  attempts.noteAttempt(old, kNow.addSecs(-11 * 60));
  attempts.noteAttempt(recent, kNow.addSecs(4 * 60));
  maintenance->start();
  clock.advance(HistoryMaintenance::kCleanupIntervalMs - 1);
  EXPECT_TRUE(prunes.isEmpty());
  clock.advance(1);
  ASSERT_EQ(prunes.size(), 1);
  EXPECT_EQ(prunes.first(), kNow.addMSecs(HistoryMaintenance::kCleanupIntervalMs));
  EXPECT_FALSE(attempts.hasAttempts(old));
  EXPECT_TRUE(attempts.hasAttempts(recent));
  clock.advance(HistoryMaintenance::kCleanupIntervalMs);
  EXPECT_EQ(prunes.size(), 2);

  maintenance.reset();
  clock.advance(HistoryMaintenance::kCleanupIntervalMs);
  EXPECT_EQ(prunes.size(), 2);
}

// A warning drops the decoded pictures of all but the first three items, critical pressure those
// of every item; both empty the link previews' memory. Once stopped, the pressure is not followed.
TEST_F(HistoryMaintenanceTest, MemoryPressureDropsDecodedPictures) {
  fillList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
            QStringLiteral("e")});
  maintenance->start();
  pressure.simulate(MemoryPressureSource::Level::Warning);
  EXPECT_EQ(decoded(), (QList<bool>{true, true, true, false, false}));
  EXPECT_EQ(emptiedTiers, 1);
  pressure.simulate(MemoryPressureSource::Level::Critical);
  EXPECT_EQ(decoded(), (QList<bool>{false, false, false, false, false}));
  EXPECT_EQ(emptiedTiers, 2);

  maintenance->stop();
  list.items.first()->_cachedImage = QImage(4, 4, QImage::Format_ARGB32);
  pressure.simulate(MemoryPressureSource::Level::Warning);
  pressure.simulate(MemoryPressureSource::Level::Critical);
  EXPECT_EQ(emptiedTiers, 2);
  EXPECT_TRUE(decoded().first());
}

// The icon cache is warmed for the history's source applications, each once (or for the ones
// given); with none, it is not asked.
TEST_F(HistoryMaintenanceTest, TheIconCacheIsWarmedForTheSourceApplications) {
  maintenance->prewarmIconCache();
  EXPECT_TRUE(prewarmed.isEmpty());
  fillList({QStringLiteral("org.example.B"), QString(), QStringLiteral("org.example.A"),
            QStringLiteral("org.example.B")});
  maintenance->prewarmIconCache();
  EXPECT_EQ(prewarmed,
            (QStringList{QStringLiteral("org.example.A"), QStringLiteral("org.example.B")}));
  const QSet<QString> given{QStringLiteral("org.example.C")};
  maintenance->prewarmIconCache(&given);
  EXPECT_EQ(prewarmed, QStringList{QStringLiteral("org.example.C")});
}
