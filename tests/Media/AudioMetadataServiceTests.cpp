// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Base/Clock.h"
#include "Media/AudioMetadataExtractor.h"
#include "Media/AudioMetadataService.h"
#include "Platform/Linux/TagLibAudioTagReader.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/TestEnvironment.h"

namespace {

// A reader that is never asked: the fake extractor below answers itself.
class UnusedReader : public AudioTagReader {
 public:
  AudioFileReading read(const QString&) override { return {}; }
};

// Records each request and answers only when the test says so.
class FakeExtractor : public AudioMetadataExtractor {
 public:
  // The base class needs a reader at construction. Since extractMetadata is overridden here, that
  // reader's empty reading never reaches a test.
  FakeExtractor() : AudioMetadataExtractor(std::make_shared<UnusedReader>()) {}
  struct Request {
    QUrl url;
    double timeout;
    Completion completion;
  };
  // Keeps the completion without calling it, so the service sees an extraction that is still
  // running until the test calls answer.
  void extractMetadata(const QUrl& url, double timeout, Completion completion) override {
    requests.push_back({url, timeout, std::move(completion)});
  }
  // Runs the stored completion on the calling thread, so the service has handled the record by the
  // time this returns. The index counts requests in the order they arrived and must name one that
  // exists.
  void answer(int index, const QString& title) {
    AudioMetadata m;
    m.title = title;
    m.source = requests[size_t(index)].url.toLocalFile();
    requests[size_t(index)].completion(m);
  }
  std::vector<Request> requests;
};

// Drives the service by hand: the fake extractor decides when an extraction ends, and the memory
// clock decides when a waiting request wakes up. Titles land in results in the order the callbacks
// run, so a test can tell which record each request received.
class AudioMetadataServiceTest : public ::testing::Test {
 protected:
  // The clock is shared after the members are built and withdrawn before they are destroyed, so
  // the global pointer does not outlive the clock it points to.
  void SetUp() override { Clock::setShared(&clock); }
  void TearDown() override { Clock::setShared(nullptr); }

  void fetch(const QUrl& url, bool force = false) {
    service.fetchMetadata(url, force, nullptr,
                          [this](const AudioMetadata& m) { results.push_back(m.title); });
  }

  MemoryClock clock;
  std::shared_ptr<FakeExtractor> extractor = std::make_shared<FakeExtractor>();
  AudioMetadataService service{extractor};
  std::vector<QString> results;
  const QUrl url = QUrl::fromLocalFile(QStringLiteral("/music/a.mp3"));
};

}  // namespace

TEST_F(AudioMetadataServiceTest, FirstRequestExtractsWithThreeSecondsThenCacheAnswers) {
  fetch(url);
  ASSERT_EQ(extractor->requests.size(), 1u);
  EXPECT_EQ(extractor->requests[0].timeout, 3.0);
  // The running mark is looked up by local path, not by URL.
  EXPECT_TRUE(service.isProcessing(QStringLiteral("/music/a.mp3")));
  extractor->answer(0, QStringLiteral("A"));
  EXPECT_FALSE(service.isProcessing(QStringLiteral("/music/a.mp3")));
  EXPECT_EQ(results, std::vector<QString>{"A"});

  // Another URL naming the same path shares the entry.
  fetch(QUrl(QStringLiteral("file:///music/a.mp3")));
  EXPECT_EQ(extractor->requests.size(), 1u);
  EXPECT_EQ(results.back(), QStringLiteral("A"));
}

TEST_F(AudioMetadataServiceTest, SecondRequestWaitsForARunningExtraction) {
  fetch(url);
  fetch(url);
  EXPECT_EQ(extractor->requests.size(), 1u);
  // At 50 the second request is still waiting, and the answer arrives within its wait. By 100 it
  // has taken "First" from the cache, and no second extraction was started.
  clock.advance(50);
  extractor->answer(0, QStringLiteral("First"));
  clock.advance(50);
  EXPECT_EQ(extractor->requests.size(), 1u);
  EXPECT_EQ(results, (std::vector<QString>{"First", "First"}));
}

TEST_F(AudioMetadataServiceTest, SlowExtractionLetsTheSecondRequestExtractToo) {
  fetch(url);
  fetch(url);
  // This time the wait runs out at 100 with nothing in the cache, so the second request starts an
  // extraction of its own.
  clock.advance(100);
  ASSERT_EQ(extractor->requests.size(), 2u);
  extractor->answer(0, QStringLiteral("First"));
  // The first to finish clears the mark while the second still runs.
  EXPECT_FALSE(service.isProcessing(QStringLiteral("/music/a.mp3")));
  extractor->answer(1, QStringLiteral("Second"));
  EXPECT_EQ(results, (std::vector<QString>{"First", "Second"}));
  // Both extractions write the same entry, so the one that finishes last stays: "Second" replaces
  // "First".
  EXPECT_EQ(service.cachedMetadata(QStringLiteral("/music/a.mp3"))->title,
            QStringLiteral("Second"));
}

TEST_F(AudioMetadataServiceTest, ForceRefreshReplacesOrWaitsForTheRunningOne) {
  fetch(url);
  extractor->answer(0, QStringLiteral("Old"));
  // The cache already holds "Old", yet a forced request extracts again. The plain fetch further
  // down then gets "New" without a third extraction.
  fetch(url, true);
  ASSERT_EQ(extractor->requests.size(), 2u);
  extractor->answer(1, QStringLiteral("New"));
  fetch(url);
  EXPECT_EQ(results, (std::vector<QString>{"Old", "New", "New"}));

  // While another request extracts, a forced one waits and takes the cached record.
  fetch(url, true);
  fetch(url, true);
  ASSERT_EQ(extractor->requests.size(), 3u);
  // Request 2 is left unanswered. Unlike the slow extraction with an empty cache, the waiting
  // request finds "New" here and takes it, so the count stays at 3.
  clock.advance(100);
  EXPECT_EQ(extractor->requests.size(), 3u);
  EXPECT_EQ(results.back(), QStringLiteral("New"));
}

TEST_F(AudioMetadataServiceTest, DestroyedContextDropsTheAnswerButKeepsTheCache) {
  auto context = std::make_unique<QObject>();
  bool called = false;
  service.fetchMetadata(url, false, context.get(), [&](const AudioMetadata&) { called = true; });
  // The context dies while the extraction runs. The later answer must skip the callback but still
  // fill the cache for other callers.
  context.reset();
  extractor->answer(0, QStringLiteral("A"));
  EXPECT_FALSE(called);
  EXPECT_TRUE(service.cachedMetadata(QStringLiteral("/music/a.mp3")).has_value());
}

// Uses the real extractor and tag reader. A record with errors is cached like a good one, so a
// missing file is not tried again by a plain request.
TEST(AudioMetadataServiceReal, MissingFileRecordIsCachedAndServedWithoutTouchingTheFile) {
  AudioMetadataService service(
      std::make_shared<AudioMetadataExtractor>(std::make_shared<TagLibAudioTagReader>()));
  const QString path = TestEnvironment::home() + QStringLiteral("/missing.flac");
  std::optional<AudioMetadata> first;
  service.fetchMetadata(QUrl::fromLocalFile(path), false, nullptr,
                        [&](const AudioMetadata& m) { first = m; });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return first.has_value(); }));
  EXPECT_TRUE(first->hasErrors);

  std::optional<AudioMetadata> second;
  service.fetchMetadata(QUrl::fromLocalFile(path), false, nullptr,
                        [&](const AudioMetadata& m) { second = m; });
  ASSERT_TRUE(second.has_value());  // answered at once from the cache
  EXPECT_EQ(*second, *first);
}
