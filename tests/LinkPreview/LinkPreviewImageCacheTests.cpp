// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>
#include <memory>

#include "Base/Clock.h"
#include "LinkPreview/LinkPreviewImageCache.h"
#include "LinkPreview/LinkPreviewImageEncoding.h"
#include "LinkPreview/LinkPreviewTestSupport.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/Fakes/MemoryMemoryPressureSource.h"
#include "Support/TestEnvironment.h"

namespace {

// Records the keys a cache announces.
struct Announcements {
  // The receiver object is the context of the connection, so the connection ends with this struct
  // and no later signal can reach the captured pointer. Because the lambda captures this, the
  // struct has to stay where it was built; its QObject member already rules out copying.
  explicit Announcements(LinkPreviewImageCache* cache) {
    QObject::connect(cache, &LinkPreviewImageCache::imageLoaded, &receiver,
                     [this](const QString& key) { keys.append(key); });
  }
  int count() const { return int(keys.size()); }
  QObject receiver;
  QStringList keys;
};

// A new QImage of a given size holds uninitialised pixels, so the fill is what makes the content
// defined.
QImage filledImage(int width, int height, const QColor& color = Qt::red) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(color);
  return image;
}

class LinkPreviewImageCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh UUID in the folder name keeps the files of one test out of the next, even though all
    // of them share one temporary home. File counts such as the one in the persist test depend on
    // that.
    directory = QDir(TestEnvironment::home())
                    .filePath(QStringLiteral("previews-") +
                              QUuid::createUuid().toString(QUuid::WithoutBraces));
    cache = std::make_unique<LinkPreviewImageCache>(directory, &pressure);
  }
  void TearDown() override {
    // The cache goes while the clock and the pressure source still exist. In the scroll tests the
    // clock belongs to the derived class, whose members are destroyed before those of this base,
    // so leaving the cache to its destructor would let it outlive the clock.
    cache.reset();
    Clock::setShared(nullptr);
  }

  // An image on disk only.
  void putOnDisk(const QString& key, const QImage& image) {
    // Persisting fills the memory and the disk tier, and the file is written in the background.
    // Waiting before clearing memory makes sure that the file is there, so the next load has to
    // read it.
    cache->persistImage(image, key);
    cache->waitForBackgroundWork();
    cache->clearMemoryCache();
  }

  // Lets the loader finish and its deliveries reach the main thread.
  void settle() {
    // Waiting for the loader and running the event loop alternate, since a finished read hands its
    // result to the main thread and handling that may start more work. Five rounds are a fixed
    // bound, not proof of idleness, so tests that need a result use waitUntil first.
    for (int i = 0; i < 5; ++i) {
      cache->waitForBackgroundWork();
      TestEnvironment::processEvents();
    }
  }

  // Declared before the cache, which gets its address, so it is also destroyed after it.
  MemoryMemoryPressureSource pressure;
  QString directory;
  std::unique_ptr<LinkPreviewImageCache> cache;
};

const QString kKey = QStringLiteral("https://example.com/article");

}  // namespace

TEST_F(LinkPreviewImageCacheTest, PersistBoundsTheImageAndNamesTheFileBySha256Only) {
  cache->persistImage(filledImage(3000, 2000), kKey);
  // The cost is checked before any wait, so the memory tier must be filled inside persistImage,
  // and with the bounded image. For 3000x2000 the height becomes 2000 * 640 / 3000 = 426.67,
  // rounded to 427, and at four bytes a pixel the cost is 1,093,120.
  EXPECT_EQ(cache->memoryCost(kKey), 640 * 427 * 4);
  cache->waitForBackgroundWork();

  const QStringList files = QDir(directory).entryList(QDir::Files);
  // Fatal on a mismatch, because first() on an empty list is not allowed.
  ASSERT_EQ(files.size(), 1);
  EXPECT_EQ(files.first(), hashedKeyForString(kKey) + QStringLiteral(".png"));
  EXPECT_EQ(cache->filePath(kKey), QDir(directory).filePath(files.first()));
  EXPECT_EQ(QImage(cache->filePath(kKey)).size(), QSize(640, 427));

  // The folder of the shared cache sits in the application's cache folder.
  EXPECT_TRUE(LinkPreviewImageCache::shared().cacheDirectory().endsWith(
      QStringLiteral("/.cache/Zelkora/LinkPreviewImages")));
}

TEST_F(LinkPreviewImageCacheTest, MemoryHitsAnswerOnALaterTurnWithoutAnnouncing) {
  cache->persistImage(filledImage(10, 10), kKey);
  // Connected after the image is stored, so only what the load announces is counted.
  Announcements announced(cache.get());
  QImage received;
  cache->loadImage(kKey, [&](const QImage& image) { received = image; });
  EXPECT_TRUE(received.isNull());  // not synchronously
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !received.isNull(); }));
  EXPECT_EQ(received.size(), QSize(10, 10));
  // An absence can only be checked after late signals have had a chance to arrive.
  settle();
  EXPECT_EQ(announced.count(), 0);
}

TEST_F(LinkPreviewImageCacheTest, MissesAnswerWithNothingAndQueueNothing) {
  startDebugLog();
  bool answered = false;
  // Starts as a real image, so the null check below proves that the callback replaced it.
  QImage received = filledImage(1, 1);
  cache->loadImage(kKey, [&](const QImage& image) {
    answered = true;
    received = image;
  });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return answered; }));
  EXPECT_TRUE(received.isNull());
  // Neither tier holds the key, and the finished miss leaves no queued or active entry that could
  // block or merge with a later load.
  EXPECT_EQ(cache->debugStatus(kKey), QStringLiteral("mem:N | disk:N | not queued | active:N"));
  EXPECT_EQ(
      countContaining(debugLogMessages(),
                      QStringLiteral("[Link Preview Image] Disk MISS - no cached image for ")),
      1);
}

TEST_F(LinkPreviewImageCacheTest, OneDiskReadServesEveryWaitingCallerInOrder) {
  putOnDisk(kKey, filledImage(30, 20));
  EXPECT_FALSE(cache->hasMemoryImage(kKey));
  // hasImage is satisfied by the file alone, while hasMemoryImage looks at the memory tier only.
  EXPECT_TRUE(cache->hasImage(kKey));

  Announcements announced(cache.get());
  QStringList order;
  QList<qint64> keys;
  // The three loads are issued without running the event loop in between, so all of them are
  // waiting when the first delivery comes.
  for (int i = 0; i < 3; ++i)
    cache->loadImage(kKey, [&, i](const QImage& image) {
      order.append(QString::number(i));
      keys.append(image.cacheKey());
      EXPECT_EQ(image.size(), QSize(30, 20));
    });
  // The read and its deliveries take turns of their own; on a busy machine more than settle() waits.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return order.size() == 3; }));
  settle();
  EXPECT_EQ(order, (QStringList{"0", "1", "2"}));
  ASSERT_EQ(keys.size(), 3);
  // QImage copies that share pixel data have the same cacheKey. Equal keys for the first and last
  // caller mean that the file was decoded once and the result shared.
  EXPECT_EQ(keys[0], keys[2]);
  ASSERT_EQ(announced.count(), 1);
  EXPECT_EQ(announced.keys.first(), kKey);
  EXPECT_TRUE(cache->hasMemoryImage(kKey));
}

TEST_F(LinkPreviewImageCacheTest, ALoadWithoutCompletionWarmsTheMemoryTier) {
  putOnDisk(kKey, filledImage(5, 5));
  Announcements announced(cache.get());
  cache->loadImage(kKey);
  // There is no callback here, so the announcement is the only sign that the load has ended.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return announced.count() > 0; }));
  settle();
  EXPECT_TRUE(cache->hasMemoryImage(kKey));
  EXPECT_EQ(announced.count(), 1);
}

TEST_F(LinkPreviewImageCacheTest, UnreadableFilesAreDeleted) {
  QFile file(cache->filePath(kKey));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("this is not a png");
  file.close();
  // The check for existence does not look into the file, so garbage still counts as an image. Only
  // the attempt to decode it in diskImage finds the damage, returns a null image and deletes the
  // file before returning.
  EXPECT_TRUE(cache->hasImage(kKey));
  EXPECT_TRUE(cache->diskImage(kKey).isNull());
  EXPECT_FALSE(QFile::exists(cache->filePath(kKey)));
  EXPECT_FALSE(cache->hasImage(kKey));
}

TEST_F(LinkPreviewImageCacheTest, RemoveEvictsMemoryAndDisk) {
  cache->persistImage(filledImage(8, 8), kKey);
  cache->waitForBackgroundWork();
  cache->removeImage(kKey);
  // The memory entry is gone as soon as removeImage returns, but the file is deleted in the
  // background, hence the wait before hasImage is asked.
  EXPECT_FALSE(cache->hasMemoryImage(kKey));
  cache->waitForBackgroundWork();
  EXPECT_FALSE(cache->hasImage(kKey));
}

TEST_F(LinkPreviewImageCacheTest, KeepingSomeImagesRemovesEveryOtherFileAndMemoryEntry) {
  const QString kept = QStringLiteral("https://kept.example/");
  const QString orphan = QStringLiteral("https://orphan.example/");
  cache->persistImage(filledImage(8, 8), kKey);
  cache->persistImage(filledImage(9, 9), kept);
  cache->persistImage(filledImage(10, 10), orphan);
  cache->waitForBackgroundWork();
  // A file of another kind in the folder is not an image of the cache.
  const QString note = QDir(cache->cacheDirectory()).filePath(QStringLiteral("note.txt"));
  {
    // The inner block closes and flushes the note before the cleanup looks at the folder.
    QFile file(note);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
  }
  cache->keepOnlyImages({kept});
  // Memory is trimmed before keepOnlyImages returns; the files follow in the background and are
  // checked after the wait.
  EXPECT_FALSE(cache->hasMemoryImage(kKey));
  EXPECT_FALSE(cache->hasMemoryImage(orphan));
  EXPECT_TRUE(cache->hasMemoryImage(kept));
  cache->waitForBackgroundWork();
  EXPECT_FALSE(QFileInfo::exists(cache->filePath(kKey)));
  EXPECT_FALSE(QFileInfo::exists(cache->filePath(orphan)));
  EXPECT_TRUE(QFileInfo::exists(cache->filePath(kept)));
  EXPECT_TRUE(QFileInfo::exists(note));
}

TEST_F(LinkPreviewImageCacheTest, MemoryPressureEmptiesMemoryButKeepsFiles) {
  const QString other = QStringLiteral("https://example.org/");
  cache->persistImage(filledImage(8, 8), kKey);
  cache->persistImage(filledImage(9, 9), other);
  cache->waitForBackgroundWork();
  pressure.simulate(MemoryPressureSource::Level::Warning);
  EXPECT_FALSE(cache->hasMemoryImage(kKey));
  EXPECT_FALSE(cache->hasMemoryImage(other));
  EXPECT_TRUE(cache->hasImage(kKey));
  EXPECT_TRUE(cache->hasImage(other));
  // Reading through diskImage also puts the image back into memory, which the next line checks.
  EXPECT_EQ(cache->diskImage(other).size(), QSize(9, 9));
  EXPECT_TRUE(cache->hasMemoryImage(other));
}

class LinkPreviewImageCacheScrollTest : public LinkPreviewImageCacheTest {
 protected:
  void SetUp() override {
    LinkPreviewImageCacheTest::SetUp();
    Clock::setShared(&clock);
  }
  // Moving the clock makes timers due, and the event loop then runs whatever they posted to the
  // main thread.
  void advance(int ms) {
    clock.advance(ms);
    TestEnvironment::processEvents();
  }
  MemoryClock clock;
};

TEST_F(LinkPreviewImageCacheScrollTest, ResultsLoadedWhileScrollingComeTwoAtATimeAfterwards) {
  QStringList keys;
  for (int i = 0; i < 5; ++i) {
    keys.append(QStringLiteral("https://example.com/%1").arg(i));
    putOnDisk(keys.last(), filledImage(4, 4));
  }
  cache->setScrolling(true);
  TestEnvironment::processEvents();

  QStringList delivered;
  for (const QString& key : keys)
    cache->loadImage(key, [&delivered, key](const QImage&) { delivered.append(key); });
  settle();
  EXPECT_TRUE(delivered.isEmpty());

  cache->setScrolling(false);
  TestEnvironment::processEvents();
  advance(350);  // 0.35 s: deferral ends, the first flush is 0.22 s away
  advance(219);
  EXPECT_TRUE(delivered.isEmpty());
  advance(1);  // 0.57 s
  EXPECT_EQ(delivered, keys.mid(0, 2));
  // Later batches follow 40 ms apart: two results at 570 ms, four at 610 ms and the fifth at 650
  // ms.
  advance(40);
  EXPECT_EQ(delivered, keys.mid(0, 4));
  advance(40);
  EXPECT_EQ(delivered, keys);
}

TEST_F(LinkPreviewImageCacheScrollTest, ScrollingAgainWithinTheResumeDelayKeepsResultsHeld) {
  putOnDisk(kKey, filledImage(4, 4));
  cache->setScrolling(true);
  TestEnvironment::processEvents();
  int deliveries = 0;
  cache->loadImage(kKey, [&](const QImage&) { ++deliveries; });
  settle();

  cache->setScrolling(false);
  TestEnvironment::processEvents();
  // 300 ms is short of the 350 ms resume delay, so deferral has not ended when scrolling starts
  // again. The 2000 ms that follow would cover the whole delay and flush if the first stop still
  // counted.
  advance(300);
  cache->setScrolling(true);
  TestEnvironment::processEvents();
  advance(2000);
  EXPECT_EQ(deliveries, 0);

  cache->setScrolling(false);
  TestEnvironment::processEvents();
  // The delay starts afresh at the second stop: 350 ms until deferral ends plus 220 ms until the
  // first flush.
  advance(570);
  EXPECT_EQ(deliveries, 1);
}

TEST_F(LinkPreviewImageCacheScrollTest, TwoResultsForOneKeyMergeWhileHeld) {
  putOnDisk(kKey, filledImage(6, 6));
  cache->setScrolling(true);
  TestEnvironment::processEvents();
  QStringList calls;
  cache->loadImage(kKey, [&](const QImage& image) {
    calls.append(QStringLiteral("first:%1").arg(image.width()));
  });
  settle();
  // The second load finds the image in memory now; make it go through the loader again.
  cache->clearMemoryCache();
  cache->loadImage(kKey, [&](const QImage& image) {
    calls.append(QStringLiteral("second:%1").arg(image.width()));
  });
  settle();
  // Connected after both loads are held, so it counts only the flush. The two held results become
  // one announcement, yet each caller gets its own callback, in the order of the loads.
  Announcements announced(cache.get());
  cache->setScrolling(false);
  TestEnvironment::processEvents();
  advance(570);
  EXPECT_EQ(calls, (QStringList{"first:6", "second:6"}));
  EXPECT_EQ(announced.count(), 1);
}
