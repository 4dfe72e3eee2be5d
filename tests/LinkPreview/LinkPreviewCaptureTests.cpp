// SPDX-License-Identifier: GPL-3.0-or-later
// Link previews started on capture: back-off, reuse, expiry and revalidation, fallback rows,
// concealed items, against a real store and a local HTTP server.
#include <gtest/gtest.h>

#include <QDir>
#include <QUuid>
#include <memory>

#include "History/ClipboardManager.h"
#include "History/HistorySavePipeline.h"
#include "Base/Settings.h"
#include "History/HistoryEditing.h"
#include "Items/ClipboardItem.h"
#include "LinkPreview/LinkPreviewCapture.h"
#include "LinkPreview/LinkPreviewImageCache.h"
#include "LinkPreview/LinkPreviewService.h"
#include "LinkPreview/LinkPreviewTestSupport.h"
#include "Platform/Linux/NetworkLibrary.h"
#include "Store/StoreConnection.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/Fakes/MemoryMemoryPressureSource.h"
#include "Support/LocalHttpServer.h"
#include "Support/StoreTestSupport.h"

namespace {

class LinkPreviewCaptureTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    Clock::setShared(&clock);
    ASSERT_TRUE(server.start());
    cache = std::make_unique<LinkPreviewImageCache>(
        QDir(TestEnvironment::home())
            .filePath(QStringLiteral("previews-") +
                      QUuid::createUuid().toString(QUuid::WithoutBraces)),
        &pressure);
    service = std::make_unique<LinkPreviewService>(&fetcher, cache.get());
  }
  void TearDown() override {
    capture.reset();
    service.reset();
    cache.reset();
    Clock::setShared(nullptr);
    MemoryPressureSource::setShared(nullptr);
    StoreTest::TearDown();
  }

  LinkPreviewCapture& makeCapture() {
    capture = std::make_unique<LinkPreviewCapture>(stack.get(), service.get(), cache.get());
    return *capture;
  }

  // A text item in the history and its stored row.
  ClipboardItemPtr storedItem(const QString& text, bool concealed = false) {
    StoredClipboardItem row = textItem(text);
    row.isConcealed = concealed;
    stack->mainConnection().insert(row);
    EXPECT_TRUE(stack->mainConnection().save());
    ClipboardItem::Basics basics;
    basics.id = *row.id;
    basics.isConcealed = concealed;
    return ClipboardItem::initWithText(basics, text);
  }

  std::optional<StoredLinkPreview> storedPreview(const QString& canonical) {
    return stack->mainConnection().linkPreview(canonical);
  }

  MemoryClock clock{QDateTime(QDate(2026, 6, 1), QTime(9, 0))};
  LocalHttpServer server;
  // The program's own fetcher: the network library's, opened from the build folder, with the
  // test server's loopback address counting as public.
  LazyLinkMetadataFetcher fetcher{LocalHttpServer::countsAsPublic};
  MemoryMemoryPressureSource pressure;
  std::unique_ptr<LinkPreviewImageCache> cache;
  std::unique_ptr<LinkPreviewService> service;
  std::unique_ptr<LinkPreviewCapture> capture;
};

const QString kKey = QStringLiteral("https://example.com/page");

}  // namespace

TEST_F(LinkPreviewCaptureTest, TheNinthAttemptInTenMinutesStartsATwentyMinutePause) {
  LinkPreviewCapture& preview = makeCapture();
  testing::internal::CaptureStdout();
  for (int i = 0; i < 8; ++i) {
    EXPECT_TRUE(preview.checkLinkPreviewSuppression(kKey, QStringLiteral("initial fetch"))) << i;
    clock.advance(60000);  // eight attempts over eight minutes
  }
  EXPECT_FALSE(preview.checkLinkPreviewSuppression(kKey, QStringLiteral("batch fetch")));
  clock.advance(1199000);
  EXPECT_FALSE(preview.checkLinkPreviewSuppression(kKey, QStringLiteral("revalidate")));
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("[Link Preview] SUPPRESSING a link (24 characters) for 1200s after 9 "
                     "attempts (batch fetch)"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("[Link Preview] SUPPRESSED (revalidate) a link (24 characters) (1s left)"),
            std::string::npos)
      << out;

  // The pause ends exactly 1200 s after it began; counting starts again from nothing.
  clock.advance(1000);
  for (int i = 0; i < 8; ++i)
    EXPECT_TRUE(preview.checkLinkPreviewSuppression(kKey, QStringLiteral("initial fetch"))) << i;
  EXPECT_FALSE(preview.checkLinkPreviewSuppression(kKey, QStringLiteral("initial fetch")));
  // Other links are counted on their own.
  EXPECT_TRUE(preview.checkLinkPreviewSuppression(kKey + QStringLiteral("/other"),
                                                  QStringLiteral("initial fetch")));
}

TEST_F(LinkPreviewCaptureTest, AttemptsOlderThanTenMinutesNoLongerCount) {
  LinkPreviewCapture& preview = makeCapture();
  for (int i = 0; i < 8; ++i)
    EXPECT_TRUE(preview.checkLinkPreviewSuppression(kKey, QStringLiteral("initial fetch")));
  clock.advance(600001);
  for (int i = 0; i < 8; ++i)
    EXPECT_TRUE(preview.checkLinkPreviewSuppression(kKey, QStringLiteral("initial fetch"))) << i;
}

TEST_F(LinkPreviewCaptureTest, ACopiedLinkGetsAStoredPreviewThatIsRevalidatedWhenExpired) {
  ASSERT_TRUE(loadStack());
  server.html("/page", "<head><title>First version</title></head>");
  LinkPreviewCapture& preview = makeCapture();
  int refreshes = 0;
  QObject::connect(&preview, &LinkPreviewCapture::objectWillChange, [&] { ++refreshes; });

  const QString link = server.url(QStringLiteral("/page?utm_campaign=spring"));
  const QString canonical = server.url(QStringLiteral("/page"));
  ClipboardItemPtr item = storedItem(QStringLiteral("  ") + link + QStringLiteral("\n"));
  preview.fetchLinkPreviewIfNeeded(item);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return refreshes == 1; }, 10000));

  std::optional<StoredLinkPreview> row = storedPreview(canonical);
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->title, std::optional<QString>(QStringLiteral("First version")));
  EXPECT_EQ(row->siteName, std::optional<QString>(QStringLiteral("127.0.0.1")));
  EXPECT_EQ(row->expiresAt->toSecsSinceEpoch(), clock.now().addDays(7).toSecsSinceEpoch());
  EXPECT_EQ(item->linkPreviewCanonicalURL(), std::optional<QString>(canonical));
  EXPECT_EQ(stack->mainConnection().clipboardItem(item->id())->linkPreviewCanonicalURL,
            std::optional<QString>(canonical));
  EXPECT_EQ(server.requestCount("/page"), 1);

  // A fresh stored preview is reused without a fetch.
  ClipboardItemPtr again = storedItem(link);
  preview.fetchLinkPreviewIfNeeded(again);
  EXPECT_EQ(refreshes, 2);
  EXPECT_EQ(again->linkPreviewCanonicalURL(), std::optional<QString>(canonical));
  TestEnvironment::processEvents();
  EXPECT_EQ(server.requestCount("/page"), 1);

  // Past its expiry it is linked at once and fetched again in the background.
  server.html("/page", "<head><title>Second version</title></head>");
  clock.advance((7 * 86400 + 1) * 1000LL);
  ClipboardItemPtr later = storedItem(link);
  preview.fetchLinkPreviewIfNeeded(later);
  EXPECT_EQ(later->linkPreviewCanonicalURL(), std::optional<QString>(canonical));
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return storedPreview(canonical)->title == QStringLiteral("Second version"); }, 10000));
  EXPECT_EQ(server.requestCount("/page"), 2);
  EXPECT_EQ(storedPreview(canonical)->fetchedAt->toSecsSinceEpoch(),
            clock.now().toSecsSinceEpoch());
}

TEST_F(LinkPreviewCaptureTest, AFailedFetchStoresTheHostAsAOneDayFallback) {
  ASSERT_TRUE(loadStack());
  LinkPreviewCapture& preview = makeCapture();
  int refreshes = 0;
  QObject::connect(&preview, &LinkPreviewCapture::objectWillChange, [&] { ++refreshes; });
  const QString link = server.url(QStringLiteral("/gone"));
  preview.fetchLinkPreviewIfNeeded(storedItem(link));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return refreshes == 1; }, 10000));
  const std::optional<StoredLinkPreview> row = storedPreview(link);
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->title, std::optional<QString>(QStringLiteral("127.0.0.1")));
  EXPECT_EQ(row->siteName, std::optional<QString>(QStringLiteral("127.0.0.1")));
  EXPECT_EQ(row->expiresAt->toSecsSinceEpoch(), clock.now().addDays(1).toSecsSinceEpoch());
  EXPECT_FALSE(row->source.has_value());
}

// With a history saving to the store, the item's row is linked on the history's save queue; an
// item without a row is reported once that write has found none.
TEST_F(LinkPreviewCaptureTest, WithAHistoryTheRowIsLinkedOnItsSaveQueue) {
  ASSERT_TRUE(loadStack());
  MemoryPressureSource::setShared(&pressure);
  {
    ClipboardManager history;
    server.html("/page", "<head><title>Page</title></head>");
    LinkPreviewCapture& preview = makeCapture();
    int refreshes = 0;
    QObject::connect(&preview, &LinkPreviewCapture::objectWillChange, [&] { ++refreshes; });
    const QString link = server.url(QStringLiteral("/page"));
    ClipboardItemPtr item = storedItem(link);
    ClipboardItemPtr rowless =
        ClipboardItem::initWithText(ClipboardItem::Basics{}, server.url(QStringLiteral("/gone")));
    history.setClipboardItems({item, rowless});

    testing::internal::CaptureStdout();
    preview.fetchLinkPreviewIfNeeded(item);
    preview.fetchLinkPreviewIfNeeded(rowless);
    const bool refreshed = TestEnvironment::waitUntil([&] { return refreshes == 2; }, 10000);
    history.saves().waitForPendingSaves();
    TestEnvironment::processEvents();
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(refreshed);

    EXPECT_EQ(stack->mainConnection().clipboardItem(item->id())->linkPreviewCanonicalURL,
              std::optional<QString>(link));
    EXPECT_EQ(rowless->linkPreviewCanonicalURL(),
              std::optional<QString>(server.url(QStringLiteral("/gone"))));
    const std::string missing = ("[Link Preview] Could not find StoredClipboardItem with id " +
                                 rowless->id().toString(QUuid::WithoutBraces))
                                    .toStdString();
    EXPECT_NE(printed.find(missing), std::string::npos) << printed;
    EXPECT_EQ(printed.find("Could not find StoredClipboardItem with id " +
                           item->id().toString(QUuid::WithoutBraces).toStdString()),
              std::string::npos);
  }
  MemoryPressureSource::setShared(nullptr);
}

// A link deleted or cleared while its preview was on its way: the answer stores no preview, which
// would bring the link (its query and the tokens in it) back into the store after the erase. (The
// answers reach the main thread in turn: one for a link still in the history, given after,
// tells when the one before was handled.)
TEST_F(LinkPreviewCaptureTest, AnAnswerForALinkErasedMeanwhileStoresNothing) {
  ASSERT_TRUE(loadStack());
  MemoryPressureSource::setShared(&pressure);
  {
    ClipboardManager history;
    FakeLinkMetadataFetcher slow;
    LinkPreviewService slowService(&slow, cache.get());
    LinkPreviewCapture preview(stack.get(), &slowService, cache.get());
    const QString deleted = QStringLiteral("https://erased.example/account?session=token-89");
    const QString cleared = QStringLiteral("https://cleared.example/reset?key=token-90");
    const QString kept = QStringLiteral("https://kept.example/page");
    const QString later = QStringLiteral("https://later.example/page");
    const auto stored = [&](const QString& link) {
      return storedPreview(LinkPreviewService::canonicalURLString(link)).has_value();
    };
    ClipboardItemPtr one = storedItem(deleted), two = storedItem(cleared), three = storedItem(kept);
    history.setClipboardItems({one, two, three});
    for (const ClipboardItemPtr& item : {one, two, three}) preview.fetchLinkPreviewIfNeeded(item);
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return slow.callCount() == 3; }, 10000));

    history.editing().deleteItem(one->id());
    history.saves().waitForPendingSaves();
    slow.fail(0, -1003);
    slow.succeed(2, FakeLinkMetadataFetcher::page(kept, QStringLiteral("Kept")));
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return stored(kept); }, 10000))
        << "the preview of a link still in the history is kept";
    EXPECT_FALSE(stored(deleted)) << "the deleted link came back with its preview";

    history.clearHistory(true, std::nullopt);
    history.saves().waitForPendingSaves();
    ClipboardItemPtr four = storedItem(later);
    history.setClipboardItems({four});
    preview.fetchLinkPreviewIfNeeded(four);
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return slow.callCount() == 4; }, 10000));
    slow.succeed(1, FakeLinkMetadataFetcher::page(cleared, QStringLiteral("Reset")));
    slow.succeed(3, FakeLinkMetadataFetcher::page(later, QStringLiteral("Later")));
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return stored(later); }, 10000));
    history.saves().waitForPendingSaves();
    EXPECT_FALSE(stored(cleared)) << "the cleared link came back with its preview";
  }
  MemoryPressureSource::setShared(nullptr);
}

TEST_F(LinkPreviewCaptureTest, ConcealedItemsAndDisabledPreviewsFetchNothing) {
  ASSERT_TRUE(loadStack());
  server.html("/secret", "<head><title>Secret</title></head>");
  LinkPreviewCapture& preview = makeCapture();
  const QString link = server.url(QStringLiteral("/secret?reset_token=abcdef"));

  testing::internal::CaptureStdout();
  preview.fetchLinkPreviewIfNeeded(storedItem(link, true));
  const std::string concealedOut = testing::internal::GetCapturedStdout();
  EXPECT_EQ(concealedOut, "");

  Settings::enableLinkPreviews.set(false, *defaults);
  testing::internal::CaptureStdout();
  preview.fetchLinkPreviewIfNeeded(storedItem(link));
  const std::string disabledOut = testing::internal::GetCapturedStdout();
  EXPECT_NE(disabledOut.find("[Link Preview] Skipping fetch - setting disabled"),
            std::string::npos);
  EXPECT_EQ(disabledOut.find("abcdef"), std::string::npos) << disabledOut;

  TestEnvironment::processEvents();
  EXPECT_EQ(server.requestCount("/secret"), 0);
  EXPECT_FALSE(storedPreview(LinkPreviewService::canonicalURLString(link)).has_value());
}

TEST_F(LinkPreviewCaptureTest, SplitLinksAreFetchedOneAfterAnother) {
  ASSERT_TRUE(loadStack());
  for (const char* path : {"/one", "/two", "/three"})
    server.html(path, QByteArray("<head><title>Page ") + path + "</title></head>");
  LinkPreviewCapture& preview = makeCapture();
  QList<ClipboardItemPtr> parts = {
      storedItem(server.url(QStringLiteral("/one"))), storedItem(QStringLiteral("plain words")),
      storedItem(server.url(QStringLiteral("/two"))), storedItem(QStringLiteral("more words")),
      storedItem(server.url(QStringLiteral("/three")))};

  testing::internal::CaptureStdout();
  preview.queueSplitLinkPreviews(parts);
  // The first item is already being fetched and is queued again; the waiting two are not.
  preview.queueSplitLinkPreviews(parts);
  EXPECT_TRUE(TestEnvironment::waitUntil(
      [&] {
        clock.advance(100);
        return !preview.isProcessingLinkPreviewQueue();
      },
      10000));
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Ignoring 2 non-URL parts (of 5 total)"), std::string::npos) << out;
  EXPECT_NE(out.find("Queue complete - processed 4 items"), std::string::npos) << out;
  EXPECT_EQ(server.requestCount("/one"), 2);
  for (const char* path : {"/one", "/two", "/three"}) {
    if (path != std::string("/one")) {
      EXPECT_EQ(server.requestCount(path), 1) << path;
    }
    const auto row = storedPreview(server.url(QString::fromLatin1(path)));
    ASSERT_TRUE(row.has_value()) << path;
    EXPECT_EQ(row->title, std::optional<QString>(QStringLiteral("Page ") + path));
  }
  EXPECT_EQ(parts[2]->linkPreviewCanonicalURL(),
            std::optional<QString>(server.url(QStringLiteral("/two"))));
}
