// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QThread>

#include "Base/NotificationCenter.h"
#include "Items/AppNotifications.h"
#include "Items/ThumbnailCache.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/Fakes/MemoryMemoryPressureSource.h"
#include "Support/TestEnvironment.h"

namespace {

QByteArray pngBytes(int width, int height, QColor color = Qt::darkCyan) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QString writeFile(const QString& name, const QByteArray& bytes) {
  const QString path = TestEnvironment::home() + QStringLiteral("/files/") + name;
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  file.write(bytes);
  return path;
}

ClipboardItemPtr imageItem(const QByteArray& bytes) {
  return ClipboardItem::initWithRepresentations(ClipboardItem::Basics{}, std::nullopt, std::nullopt,
                                                std::nullopt, bytes, QStringLiteral("png"));
}

class ThumbnailCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::setShared(&clock);
    cache = std::make_unique<ThumbnailCache>(&pressure);
    NotificationCenter::defaultCenter().addObserver(
        AppNotifications::thumbnailCacheItemReady(), &observer,
        [this](const Notification& n) { posts.append(n.userInfo); });
  }
  void TearDown() override {
    cache.reset();
    Clock::setShared(nullptr);
  }

  // Waits until every scheduled decode has finished and its announcement was delivered.
  void settle() {
    cache->waitUntilIdle();
    TestEnvironment::processEvents();
  }

  MemoryClock clock{QDateTime::fromSecsSinceEpoch(1'800'000'000)};
  MemoryMemoryPressureSource pressure;
  QObject observer;
  QList<QVariantMap> posts;
  std::unique_ptr<ThumbnailCache> cache;
};

TEST_F(ThumbnailCacheTest, DecodesOnceStoresAndAnnounces) {
  auto item = imageItem(pngBytes(800, 600));
  cache->requestThumbnail(*item);
  cache->requestThumbnail(*item);  // already loading
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return posts.size() == 1; }));
  EXPECT_EQ(cache->scheduledDecodeCount(), 1);
  EXPECT_EQ(posts[0].value(QStringLiteral("itemId")).value<QUuid>(), item->id());
  const QImage posted = posts[0].value(QStringLiteral("thumbnail")).value<QImage>();
  EXPECT_EQ(posted.size(), QSize(400, 300));
  EXPECT_EQ(cache->cachedThumbnail(item->id()).size(), QSize(400, 300));
  EXPECT_EQ(cache->trackedCount(), 1);
  EXPECT_EQ(cache->trackedCostBytes(), 400 * 300 * 4);

  // Cached: nothing scheduled, nothing posted.
  cache->requestThumbnail(*item);
  settle();
  EXPECT_EQ(cache->scheduledDecodeCount(), 1);
  EXPECT_EQ(posts.size(), 1);

  cache->removeThumbnail(item->id());
  EXPECT_TRUE(cache->cachedThumbnail(item->id()).isNull());
  EXPECT_EQ(cache->trackedCount(), 0);
  EXPECT_EQ(cache->trackedCostBytes(), 0);
  cache->removeThumbnail(item->id());
  EXPECT_EQ(cache->trackedCount(), 0);
}

TEST_F(ThumbnailCacheTest, SmallImagesAreKeptAtTheirSize) {
  auto item = imageItem(pngBytes(120, 80));
  cache->requestThumbnail(*item);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return posts.size() == 1; }));
  EXPECT_EQ(cache->cachedThumbnail(item->id()).size(), QSize(120, 80));
}

TEST_F(ThumbnailCacheTest, CancelledLoadIsStaleAndTheNewRequestWins) {
  auto item = imageItem(pngBytes(200, 200));
  cache->decodeSemaphore().acquire();  // hold every job before it decodes
  cache->requestThumbnail(*item);
  cache->cancelLoading(item->id());
  cache->requestThumbnail(*item);
  EXPECT_EQ(cache->scheduledDecodeCount(), 2);
  cache->decodeSemaphore().release();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return posts.size() == 1; }));
  settle();
  EXPECT_EQ(posts.size(), 1);
  EXPECT_EQ(cache->trackedCount(), 1);
}

TEST_F(ThumbnailCacheTest, CancelWithoutNewRequestStoresNothing) {
  auto item = imageItem(pngBytes(200, 200));
  cache->decodeSemaphore().acquire();
  cache->requestThumbnail(*item);
  cache->cancelLoading(item->id());
  cache->decodeSemaphore().release();
  settle();
  EXPECT_TRUE(posts.isEmpty());
  EXPECT_EQ(cache->trackedCount(), 0);
  // The item can be requested again afterwards.
  cache->requestThumbnail(*item);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return posts.size() == 1; }));
}

TEST_F(ThumbnailCacheTest, SeveralFilesGetTheStackAndOneFileTheImageBytes) {
  const QString a = writeFile(QStringLiteral("a.png"), pngBytes(300, 200, Qt::red));
  const QString b = writeFile(QStringLiteral("b.txt"), "text");
  auto files = ClipboardItem::initWithFiles(ClipboardItem::Basics{},
                                            {QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});
  files->setOriginalImageData(pngBytes(800, 400));
  auto single = ClipboardItem::initWithFile(ClipboardItem::Basics{}, QUrl::fromLocalFile(a));
  single->setOriginalImageData(pngBytes(800, 400));
  cache->requestThumbnail(*files);
  cache->requestThumbnail(*single);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return posts.size() == 2; }));

  const QImage stack = cache->cachedThumbnail(files->id());
  EXPECT_EQ(stack.size(), QSize(400, 400));
  EXPECT_EQ(stack.pixelColor(0, 0).alpha(), 0) << "the stack lies on a transparent canvas";
  EXPECT_GT(stack.pixelColor(200, 200).alpha(), 0);
  EXPECT_EQ(cache->cachedThumbnail(single->id()).size(), QSize(400, 200));
}

TEST_F(ThumbnailCacheTest, FailuresAreRememberedPerSourceForFiveMinutes) {
  const QString pdf = writeFile(QStringLiteral("doc.pdf"), "%PDF-1.4\n%%EOF\n");
  auto item = ClipboardItem::initWithFile(ClipboardItem::Basics{}, QUrl::fromLocalFile(pdf));
  cache->requestThumbnail(*item);
  settle();
  EXPECT_EQ(cache->scheduledDecodeCount(), 1);
  EXPECT_TRUE(posts.isEmpty());
  EXPECT_TRUE(cache->cachedThumbnail(item->id()).isNull());

  clock.advance(299'000);
  cache->requestThumbnail(*item);
  settle();
  EXPECT_EQ(cache->scheduledDecodeCount(), 1) << "ignored while the failure is remembered";

  clock.advance(2'000);
  cache->requestThumbnail(*item);
  settle();
  EXPECT_EQ(cache->scheduledDecodeCount(), 2) << "retried once the failure expired";

  // A changed source is tried at once, and succeeds.
  item->setOriginalImageData(pngBytes(50, 50));
  cache->requestThumbnail(*item);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return posts.size() == 1; }));
  EXPECT_EQ(cache->scheduledDecodeCount(), 3);
}

TEST_F(ThumbnailCacheTest, UndecodableBytesAndEmptyItemsFail) {
  auto broken = imageItem(QByteArray("not an image"));
  auto empty = ClipboardItem::initWithText(ClipboardItem::Basics{}, QStringLiteral("text"));
  auto missing = ClipboardItem::initWithFile(
      ClipboardItem::Basics{}, QUrl::fromLocalFile(TestEnvironment::home() + "/nope.png"));
  for (const auto& item : {broken, empty, missing}) cache->requestThumbnail(*item);
  settle();
  EXPECT_EQ(cache->scheduledDecodeCount(), 3);
  for (const auto& item : {broken, empty, missing}) cache->requestThumbnail(*item);
  settle();
  EXPECT_EQ(cache->scheduledDecodeCount(), 3);
  EXPECT_TRUE(posts.isEmpty());
  EXPECT_EQ(cache->trackedCount(), 0);
}

TEST_F(ThumbnailCacheTest, UnreachableFilesAreNotProbedAgainFor30Seconds) {
  const QString unique = QUuid::createUuid().toString(QUuid::WithoutBraces);
  const QString name = unique + QStringLiteral("-late.png");
  const QUrl url = QUrl::fromLocalFile(TestEnvironment::home() + QStringLiteral("/files/") + name);
  EXPECT_FALSE(ThumbnailCache::isDecodeEligible(url));
  writeFile(name, pngBytes(10, 10));
  clock.advance(29'000);
  EXPECT_FALSE(ThumbnailCache::isDecodeEligible(url)) << "still treated as missing";
  clock.advance(2'000);
  EXPECT_TRUE(ThumbnailCache::isDecodeEligible(url));
  EXPECT_FALSE(ThumbnailCache::isDecodeEligible(QUrl(QStringLiteral("https://example.com/a.png"))));
  EXPECT_FALSE(ThumbnailCache::isDecodeEligible(QUrl()));

  // removeAll forgets the answers.
  const QString otherName = unique + QStringLiteral("-other.png");
  const QUrl other =
      QUrl::fromLocalFile(TestEnvironment::home() + QStringLiteral("/files/") + otherName);
  EXPECT_FALSE(ThumbnailCache::isDecodeEligible(other));
  writeFile(otherName, pngBytes(10, 10));
  cache->removeAll();
  EXPECT_TRUE(ThumbnailCache::isDecodeEligible(other));
}

TEST_F(ThumbnailCacheTest, DisplaySizeSetsDecodeSizeAndCostLimit) {
  // Applied in order: {points, scale} -> expected pixel size and cost limit.
  struct Step {
    double points;
    double pixels;
    qint64 limit;
  };
  const std::vector<Step> steps = {
      {200, 400, 6291456},     // same as the initial 400 pixels: unchanged
      {260, 520, 12979200},    // 20 x 648960
      {265, 520, 12979200},    // 530 is only 10 pixels away: unchanged
      {10, 20, 6291456},       // tiny: the floor
      {3000, 6000, 25165824},  // huge: the cap
  };
  for (const Step& step : steps) {
    cache->updateThumbnailPixelSize(step.points, 2.0);
    EXPECT_EQ(cache->thumbnailPixelSize(), step.pixels) << step.points;
    EXPECT_EQ(cache->totalCostLimit(), step.limit) << step.points;
  }
}

TEST_F(ThumbnailCacheTest, NewDecodeSizeAppliesToLaterRequests) {
  cache->updateThumbnailPixelSize(50, 2.0);
  auto item = imageItem(pngBytes(800, 600));
  cache->requestThumbnail(*item);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return posts.size() == 1; }));
  EXPECT_EQ(cache->cachedThumbnail(item->id()).size(), QSize(100, 75));
}

TEST_F(ThumbnailCacheTest, EvictionsByTheCostLimitStillCountAsTracked) {
  std::vector<ClipboardItemPtr> items;
  for (int i = 0; i < 10; ++i) {
    items.push_back(imageItem(pngBytes(400, 400, QColor(i * 20, 0, 0))));
    cache->requestThumbnail(*items.back());
  }
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return posts.size() == 10; }));
  int cached = 0;
  for (const auto& item : items)
    if (!cache->cachedThumbnail(item->id()).isNull()) ++cached;
  EXPECT_EQ(cached, 9) << "ten thumbnails of 640000 bytes exceed 6 MiB";
  EXPECT_EQ(cache->trackedCount(), 10);
  EXPECT_EQ(cache->trackedCostBytes(), 10 * 640000);
}

TEST_F(ThumbnailCacheTest, MemoryPressureEmptiesTheCacheAndDropsRunningDecodes) {
  auto stored = imageItem(pngBytes(100, 100));
  cache->requestThumbnail(*stored);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return posts.size() == 1; }));

  pressure.simulate(MemoryPressureSource::Level::Normal);
  EXPECT_EQ(cache->trackedCount(), 1) << "a normal level changes nothing";

  auto running = imageItem(pngBytes(100, 100));
  cache->decodeSemaphore().acquire();
  cache->requestThumbnail(*running);
  pressure.simulate(MemoryPressureSource::Level::Warning);
  EXPECT_TRUE(cache->cachedThumbnail(stored->id()).isNull());
  EXPECT_EQ(cache->trackedCount(), 0);
  EXPECT_EQ(cache->trackedCostBytes(), 0);
  cache->decodeSemaphore().release();
  settle();
  EXPECT_EQ(posts.size(), 1) << "the decode that was running dropped its result";
  EXPECT_TRUE(cache->cachedThumbnail(running->id()).isNull());

  cache->requestThumbnail(*stored);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return posts.size() == 2; }));
  pressure.simulate(MemoryPressureSource::Level::Critical);
  EXPECT_EQ(cache->trackedCount(), 0);
  EXPECT_TRUE(cache->cachedThumbnail(stored->id()).isNull());
}

TEST(ThumbnailCacheHelpers, SourceSignatures) {
  using Extras = ClipboardItem::Record::Extras;
  ClipboardItem::Record record;
  EXPECT_EQ(ThumbnailCache::sourceSignature(record), QStringLiteral("none"));
  record.setExtra(&Extras::fileURL, QUrl::fromLocalFile(QStringLiteral("/tmp/x/../a.png")));
  EXPECT_EQ(ThumbnailCache::sourceSignature(record), QStringLiteral("file:/tmp/a.png"));
  record.setExtra(&Extras::fileURLs, QList<QUrl>{});
  EXPECT_EQ(ThumbnailCache::sourceSignature(record), QStringLiteral("file:/tmp/a.png"));
  record.setExtra(&Extras::fileURLs,
                  QList<QUrl>{QUrl::fromLocalFile("/a"), QUrl::fromLocalFile("/b"),
                              QUrl::fromLocalFile("/c/./d"), QUrl::fromLocalFile("/e")});
  EXPECT_EQ(ThumbnailCache::sourceSignature(record), QStringLiteral("files:4:/a|/b|/c/d"));
  record.setExtra(&Extras::originalImageData, QByteArray(1234, 'x'));
  EXPECT_EQ(ThumbnailCache::sourceSignature(record), QStringLiteral("data:1234"));
}

TEST(ThumbnailCacheHelpers, ScaledToFit) {
  QImage wide(1000, 500, QImage::Format_ARGB32);
  wide.fill(Qt::white);
  EXPECT_EQ(ThumbnailCache::scaledToFit(wide, 400).size(), QSize(400, 200));
  QImage small(300, 100, QImage::Format_ARGB32);
  small.fill(Qt::white);
  EXPECT_EQ(ThumbnailCache::scaledToFit(small, 400).size(), QSize(300, 100));
  EXPECT_EQ(ThumbnailCache::cacheKey(
                QUuid::fromString(QStringLiteral("{0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}"))),
            QStringLiteral("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"));
}

}  // namespace
