// SPDX-License-Identifier: GPL-3.0-or-later
// Queueing, cancelling, retrying and the pure helpers of the fetch service, with a fetcher the
// test answers by hand.
#include <gtest/gtest.h>

#include <QDir>
#include <QUuid>
#include <memory>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "LinkPreview/LinkPreviewImageCache.h"
#include "LinkPreview/LinkPreviewService.h"
#include "LinkPreview/LinkPreviewTestSupport.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/Fakes/MemoryMemoryPressureSource.h"
#include "Support/TestEnvironment.h"

namespace {

class LinkPreviewSchedulingTest : public ::testing::Test {
 protected:
  // The clock is installed before the service exists, so the retry and timeout delays run on test
  // time from the start. The service keeps raw pointers to the fetcher and the cache, which is why
  // TearDown releases it before the cache.
  void SetUp() override {
    Clock::setShared(&clock);
    startDebugLog();
    cache = std::make_unique<LinkPreviewImageCache>(
        QDir(TestEnvironment::home())
            .filePath(QStringLiteral("previews-") +
                      QUuid::createUuid().toString(QUuid::WithoutBraces)),
        &pressure);
    service = std::make_unique<LinkPreviewService>(&fetcher, cache.get());
  }
  void TearDown() override {
    service.reset();
    cache.reset();
    Clock::setShared(nullptr);
  }

  // Counts calls as well as keeping the result, so that a second completion or one after a cancel
  // shows up.
  struct Outcome {
    int calls = 0;
    std::optional<LinkPreviewMetadata> result;
  };
  std::shared_ptr<Outcome> start(const QString& link,
                                 std::shared_ptr<LinkPreviewFetchToken>* token = nullptr) {
    // Shared between the test and the callback, so a completion that arrives after the test has
    // dropped its copy still writes to live memory.
    auto outcome = std::make_shared<Outcome>();
    auto handle =
        service->fetchMetadata(link, [outcome](const std::optional<LinkPreviewMetadata>& result) {
          // Runs for every completion in these tests, whether it comes from a fetch, a rejection
          // or a remembered failure.
          EXPECT_TRUE(Dispatch::isMainThread());
          ++outcome->calls;
          outcome->result = result;
        });
    if (token) *token = handle;
    return outcome;
  }
  bool waitForCalls(int count) {
    // Returns as soon as the count is reached and would also accept more calls. Tests that need an
    // upper limit settle and compare the exact number.
    return TestEnvironment::waitUntil([&] { return fetcher.callCount() >= count; });
  }
  // Lets the scheduler queue and the main queue settle.
  void settle() {
    for (int i = 0; i < 3; ++i) {
      // The number is not used. The call is made for its pass through the scheduler queue, after
      // which the event loop handles what that queue sent to the main thread.
      service->activeFetchCount();
      TestEnvironment::processEvents();
    }
  }

  MemoryClock clock{QDateTime(QDate(2026, 6, 1), QTime(9, 0))};
  FakeLinkMetadataFetcher fetcher;
  MemoryMemoryPressureSource pressure;
  std::unique_ptr<LinkPreviewImageCache> cache;
  std::unique_ptr<LinkPreviewService> service;
};

// A different host for each number, so no two links share a canonical URL.
QString link(int i) { return QStringLiteral("https://site%1.example.com/").arg(i); }

}  // namespace

TEST_F(LinkPreviewSchedulingTest, AtMostThreeFetchesRunAndTheRestWaitInOrder) {
  QList<std::shared_ptr<Outcome>> outcomes;
  for (int i = 0; i < 5; ++i) outcomes.append(start(link(i)));
  ASSERT_TRUE(waitForCalls(3));
  // A fourth fetch that slipped past the limit would show up here, before the count is compared.
  settle();
  EXPECT_EQ(fetcher.callCount(), 3);
  EXPECT_EQ(service->activeFetchCount(), 3);
  EXPECT_EQ(service->pendingFetchCount(), 2);

  // Answers the second call while the first still runs: any finished fetch frees a slot, not just
  // the oldest. The fetcher numbers calls by their start, so call 3 is the first link that had to
  // wait.
  fetcher.succeed(1, FakeLinkMetadataFetcher::page(link(1), QStringLiteral("One")));
  ASSERT_TRUE(waitForCalls(4));
  EXPECT_EQ(fetcher.call(3).url, QUrl(link(3)));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return outcomes[1]->calls == 1; }));
  EXPECT_EQ(outcomes[1]->result->title, std::optional<QString>(QStringLiteral("One")));
  EXPECT_EQ(outcomes[1]->result->siteName,
            std::optional<QString>(QStringLiteral("site1.example.com")));

  // A failure frees its slot too, and the next start is the last waiting link, not another try of
  // link 0.
  fetcher.fail(0, -1011);
  ASSERT_TRUE(waitForCalls(5));
  EXPECT_EQ(fetcher.call(4).url, QUrl(link(4)));
  EXPECT_EQ(fetcher.call(4).timeoutMs, 10000);
}

TEST_F(LinkPreviewSchedulingTest, RejectedLinksAreAnsweredThroughTheQueueWithoutAFetch) {
  // The scheme is compared as written, so upper-case HTTP is refused here although
  // canonicalURLString lower-cases schemes. localhost fails because of its host, and the last
  // entry has none.
  const QStringList rejected = {
      QStringLiteral("ftp://files.example.com/a"),
      QStringLiteral("example.com/page"),
      QStringLiteral("http://localhost:8080/"),
      QStringLiteral("HTTP://example.com/"),
      QStringLiteral(""),
      QStringLiteral("https:///nohost"),
  };
  for (const QString& text : rejected) {
    auto outcome = start(text);
    // Callers may rely on fetchMetadata returning before their completion runs, even when the
    // answer is known at once.
    EXPECT_EQ(outcome->calls, 0) << text.toStdString();  // never before fetchMetadata returns
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return outcome->calls == 1; }))
        << text.toStdString();
    EXPECT_FALSE(outcome->result.has_value());
  }
  EXPECT_EQ(fetcher.callCount(), 0);
  EXPECT_EQ(countContaining(debugLogMessages(),
                            QStringLiteral("[Link Preview] Skipping fetch - invalid URL, non-HTTP "
                                           "scheme, or no valid host: ")),
            rejected.size());
}

TEST_F(LinkPreviewSchedulingTest, TransientErrorsAreRetriedAfterHalfASecondAndASecond) {
  auto outcome = start(link(0));
  ASSERT_TRUE(waitForCalls(1));
  fetcher.fail(0, -1009);
  // One millisecond short of the first delay of 500 ms; the next step of 1 ms completes it.
  clock.advance(499);
  TestEnvironment::processEvents();
  EXPECT_EQ(fetcher.callCount(), 1);
  clock.advance(1);
  ASSERT_TRUE(waitForCalls(2));
  // The same error number can mean different things in different domains, so this attempt also
  // shows that errors of the second domain are retried.
  fetcher.fail(1, 7, QString::fromLatin1(LinkMetadataFetcher::kWebKitErrorDomain));
  // The second delay is 1000 ms, counted from the second failure.
  clock.advance(999);
  TestEnvironment::processEvents();
  EXPECT_EQ(fetcher.callCount(), 2);
  clock.advance(1);
  ASSERT_TRUE(waitForCalls(3));
  // The third attempt is the last. Its failure is reported at once, where the first two were kept
  // from the caller.
  fetcher.fail(2, -1009);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return outcome->calls == 1; }));
  EXPECT_FALSE(outcome->result.has_value());
  clock.advance(20000);
  settle();
  EXPECT_EQ(outcome->calls, 1);
  EXPECT_EQ(fetcher.callCount(), 3);
  // Running out of retries does not mark the link as failed, so a later request may try again.
  EXPECT_FALSE(service->hasFailed(link(0)));
}

TEST_F(LinkPreviewSchedulingTest, ARetriedFetchDeliversTheRetrysResult) {
  auto outcome = start(link(0));
  ASSERT_TRUE(waitForCalls(1));
  fetcher.fail(0, -1005);
  clock.advance(500);
  ASSERT_TRUE(waitForCalls(2));
  fetcher.succeed(1, FakeLinkMetadataFetcher::page(link(0), QStringLiteral("Second time")));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return outcome->calls == 1; }));
  EXPECT_EQ(outcome->result->title, std::optional<QString>(QStringLiteral("Second time")));
  // Each attempt has its own timeout, and neither may act once the result is delivered: no second
  // completion and no TIMEOUT line in the log.
  clock.advance(30000);  // both watchdogs pass
  settle();
  EXPECT_EQ(outcome->calls, 1);
  EXPECT_EQ(countContaining(debugLogMessages(), QStringLiteral("TIMEOUT")), 0);
}

TEST_F(LinkPreviewSchedulingTest, HostNotFoundIsRememberedForEveryFormOfTheLink) {
  auto outcome = start(QStringLiteral("https://Dead.Example.com/path/"));
  ASSERT_TRUE(waitForCalls(1));
  fetcher.fail(0, -1003);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return outcome->calls == 1; }));
  for (const QString& variant : {QStringLiteral("https://dead.example.com/path?fbclid=1"),
                                 QStringLiteral("https://DEAD.example.com/path")}) {
    auto again = start(variant);
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return again->calls == 1; }));
    EXPECT_FALSE(again->result.has_value());
  }
  EXPECT_EQ(fetcher.callCount(), 1);
}

TEST_F(LinkPreviewSchedulingTest, CancellingQueuedAndRunningFetches) {
  // Five empty pointers up front, so each start has a slot to write its token to.
  QList<std::shared_ptr<LinkPreviewFetchToken>> tokens(5);
  QList<std::shared_ptr<Outcome>> outcomes;
  for (int i = 0; i < 5; ++i) outcomes.append(start(link(i), &tokens[i]));
  ASSERT_TRUE(waitForCalls(3));
  tokens[3]->cancel();  // queued: never starts
  tokens[0]->cancel();  // running: its result is dropped
  tokens[0]->cancel();  // a second call changes nothing
  settle();
  // Two links were waiting and one was cancelled. The other still waits, because cancelling a
  // running fetch does not free its slot.
  EXPECT_EQ(service->pendingFetchCount(), 1);

  // Only the fetcher's answer releases the slot of the cancelled fetch. The next start is link 4,
  // as link 3 has left the queue.
  fetcher.succeed(0, FakeLinkMetadataFetcher::page(link(0), QStringLiteral("Zero")));
  ASSERT_TRUE(waitForCalls(4));
  EXPECT_EQ(fetcher.call(3).url, QUrl(link(4)));
  settle();
  // A cancelled fetch gets no completion at all, not even an empty one.
  EXPECT_EQ(outcomes[0]->calls, 0);
  EXPECT_EQ(outcomes[3]->calls, 0);
  // Links 1, 2 and 4 are running now.
  EXPECT_EQ(service->activeFetchCount(), 3);
}

TEST_F(LinkPreviewSchedulingTest, ImagesAndIconsGoToTheCacheAndMissingOnesAreRemoved) {
  fetcher.imageToDeliver = QImage(QSize(900, 300), QImage::Format_ARGB32);
  fetcher.imageToDeliver.fill(Qt::yellow);

  auto withIcon = start(link(0));
  ASSERT_TRUE(waitForCalls(1));
  auto metadata = FakeLinkMetadataFetcher::page(link(0), QStringLiteral("Icon only"));
  metadata.iconURL = QUrl(QStringLiteral("https://site0.example.com/icon.png"));
  fetcher.succeed(0, metadata);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return withIcon->calls == 1; }));
  EXPECT_TRUE(withIcon->result->hasImage);
  // With only an icon address present, exactly one image is requested, and the icon takes the
  // place of the preview image.
  EXPECT_EQ(fetcher.imageRequests(), QList<QUrl>{*metadata.iconURL});
  const QString key = LinkPreviewService::canonicalURLString(link(0));
  // The delivered 900x300 image is bounded before it is cached: 300 * 640 / 900 = 213.33, rounded
  // to 213.
  EXPECT_EQ(cache->memoryCost(key), 640 * 213 * 4);

  // A second request for the same link goes to the fetcher again; the earlier success is not
  // reused.
  auto without = start(link(0));
  ASSERT_TRUE(waitForCalls(2));
  fetcher.succeed(1, FakeLinkMetadataFetcher::page(link(0), QStringLiteral("Nothing")));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return without->calls == 1; }));
  EXPECT_FALSE(without->result->hasImage);
  // A page that no longer offers an image removes the one cached earlier, so the cache agrees with
  // hasImage.
  EXPECT_FALSE(cache->hasMemoryImage(key));
}

TEST(LinkPreviewCanonicalURL, Table) {
  struct Case {
    const char* input;
    const char* expected;
  };
  // Scheme and host are lower-cased, but the case of the path is kept. Tracking parameters go
  // whatever their case, and the others keep their order. One trailing slash is dropped, so "/a//"
  // becomes "/a/", while a lone "/" stays. Port and fragment survive, user name and password do
  // not, and text that is no link comes back unchanged.
  const Case cases[] = {
      {"HTTPS://Example.COM/Some/Path/?utm_source=x&id=5&FBCLID=abc#Frag",
       "https://example.com/Some/Path?id=5#Frag"},
      {"https://example.com/", "https://example.com/"},
      {"https://example.com/a//", "https://example.com/a/"},
      {"https://example.com/a?utm_medium=m&utm_campaign=c&gclid=g&mc_cid=1&mc_eid=2&utm_term=t&"
       "utm_content=z",
       "https://example.com/a"},
      {"https://example.com/a?b=2&a=1&UTM_Source=q", "https://example.com/a?b=2&a=1"},
      {"https://example.com:8443/p?x", "https://example.com:8443/p?x"},
      {"https://user:pw@example.com/p", "https://example.com/p"},
      {"", ""},
      {"not a link at all", "not a link at all"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LinkPreviewService::canonicalURLString(QString::fromUtf8(c.input)),
              QString::fromUtf8(c.expected))
        << c.input;
}

TEST(LinkPreviewExpiration, FastChangingLinksExpireAfterOneDay) {
  MemoryClock clock(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
  // The clock is a local variable, so the shared pointer has to be cleared before the test
  // returns. The checks in the loop are EXPECT, which never leaves early and skips that line.
  Clock::setShared(&clock);
  struct Case {
    const char* link;
    qint64 seconds;
  };
  // The matching ignores case, as ARTICLE shows. A year in the path shortens the life only when it
  // is the clock's own: 2026 gives one day (86400 s), 2019 the usual seven (604800 s).
  const Case cases[] = {
      {"https://example.com/news/today", 86400},      {"https://example.com/ARTICLE/1", 86400},
      {"https://example.com/2026/06/story", 86400},   {"https://example.com/2019/06/story", 604800},
      {"https://www.linkedin.com/in/someone", 86400}, {"https://twitter.com/someone", 86400},
      {"https://example.com/recipes", 604800},
  };
  for (const Case& c : cases)
    EXPECT_EQ(clock.now().secsTo(LinkPreviewService::expirationDate(QString::fromUtf8(c.link))),
              c.seconds)
        << c.link;
  Clock::setShared(nullptr);
}
