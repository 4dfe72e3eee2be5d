// SPDX-License-Identifier: GPL-3.0-or-later
// Repairs of link items from the history rows: summaries loaded from the store, items never
// tied to a preview tied to the stored one or fetched, against a real store and a local server.
#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>
#include <QUuid>

#include "Items/ClipboardItem.h"
#include "LinkPreview/LinkPreviewImageCache.h"
#include "LinkPreview/LinkPreviewMetadata.h"
#include "LinkPreview/LinkPreviewRepair.h"
#include "LinkPreview/LinkPreviewService.h"
#include "Platform/Linux/NetworkLibrary.h"
#include "Store/StoreConnection.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/Fakes/MemoryMemoryPressureSource.h"
#include "Support/LocalHttpServer.h"
#include "Support/StoreTestSupport.h"

namespace {

class LinkPreviewRepairTest : public StoreTest {
 protected:
  // The order follows the raw pointers: the service uses the fetcher and the cache, and the repair
  // uses the store stack and the service. TearDown releases them in reverse, and the store goes
  // last.
  void SetUp() override {
    StoreTest::SetUp();
    Clock::setShared(&clock);
    ASSERT_TRUE(server.start());
    cache = std::make_unique<LinkPreviewImageCache>(
        QDir(TestEnvironment::home())
            .filePath(QStringLiteral("repairs-") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
        &pressure);
    service = std::make_unique<LinkPreviewService>(&fetcher, cache.get());
    ASSERT_TRUE(loadStack());
    repair = std::make_unique<LinkPreviewRepair>(stack.get(), service.get());
  }
  void TearDown() override {
    repair.reset();
    service.reset();
    cache.reset();
    Clock::setShared(nullptr);
    MemoryPressureSource::setShared(nullptr);
    StoreTest::TearDown();
  }

  ClipboardItemPtr storedItem(const QString& text) {
    StoredClipboardItem row = textItem(text);
    stack->mainConnection().insert(row);
    EXPECT_TRUE(stack->mainConnection().save());
    ClipboardItem::Basics basics;
    // The item carries the id of its stored row. Through it storedCanonical can look up what a
    // repair wrote for the item.
    basics.id = *row.id;
    return ClipboardItem::initWithText(basics, text);
  }

  // Goes through fetchOrCreate, so the row gets the fetch time of the test clock and counts as
  // fresh. A failed ASSERT in here only leaves this helper; the calling test goes on.
  void storePreview(const QString& canonical, const QString& title) {
    StoredLinkPreview row = LinkPreview::fetchOrCreate(canonical, stack->mainConnection());
    row.title = title;
    stack->mainConnection().upsert(row);
    ASSERT_TRUE(stack->mainConnection().save());
  }

  // Empty both when the row is missing and when it has no link, so an empty answer alone does not
  // prove that the row exists.
  std::optional<QString> storedCanonical(const ClipboardItem& item) {
    const auto row = stack->mainConnection().clipboardItem(item.id());
    return row ? row->linkPreviewCanonicalURL : std::nullopt;
  }

  MemoryClock clock{QDateTime(QDate(2026, 6, 1), QTime(9, 0))};
  LocalHttpServer server;
  // The program's own fetcher: the network library's, opened from the build folder, with the
  // test server's loopback address counting as public.
  LazyLinkMetadataFetcher fetcher{LocalHttpServer::countsAsPublic};
  MemoryMemoryPressureSource pressure;
  std::unique_ptr<LinkPreviewImageCache> cache;
  std::unique_ptr<LinkPreviewService> service;
  std::unique_ptr<LinkPreviewRepair> repair;
};

}  // namespace

TEST(LinkPreviewRepairLinks, OnlyWebLinksWithADottedHost) {
  EXPECT_EQ(LinkPreviewRepair::webLink(QStringLiteral(" https://example.org/a ")),
            QStringLiteral("https://example.org/a"));
  // The dots of an IPv4 address satisfy the rule for the host. The tests below need this, because
  // their server is reached at such an address.
  EXPECT_EQ(LinkPreviewRepair::webLink(QStringLiteral("http://127.0.0.1:8080/x")),
            QStringLiteral("http://127.0.0.1:8080/x"));
  // In order: no scheme, a scheme other than http or https, a host without a dot, and plain text.
  // Each gives an empty string.
  for (const char* text : {"example.org/a", "ftp://example.org/a", "http://intranet/page", "hello"})
    EXPECT_TRUE(LinkPreviewRepair::webLink(QString::fromLatin1(text)).isEmpty()) << text;
}

TEST_F(LinkPreviewRepairTest, AnOrphanIsTiedToTheStoredPreviewWithoutAFetch) {
  const QString link = server.url(QStringLiteral("/article"));
  const QString canonical = LinkPreviewService::canonicalURLString(link);
  storePreview(canonical, QStringLiteral("Stored title"));
  const ClipboardItemPtr item = storedItem(link);
  // The spy is connected before the repair, since with a stored preview the signal comes during
  // the call.
  QSignalSpy changed(repair.get(), &LinkPreviewRepair::itemChanged);
  repair->fixOrphan(item, link);
  // Checked without running the event loop: when the preview is already in the store, the item,
  // its cached summary and its row are all updated before fixOrphan returns.
  EXPECT_EQ(item->linkPreviewCanonicalURL(), canonical);
  ASSERT_TRUE(item->caches()._cachedLinkPreview);
  EXPECT_EQ(item->caches()._cachedLinkPreview->title, QStringLiteral("Stored title"));
  EXPECT_EQ(storedCanonical(*item), canonical);
  EXPECT_EQ(server.requestCount("/article"), 0);
  EXPECT_EQ(changed.count(), 1);
}

TEST_F(LinkPreviewRepairTest, AFailedOrphanFetchLeavesAOneDayFallbackTiedToTheItem) {
  const QString link = server.url(QStringLiteral("/gone"));
  const QString canonical = LinkPreviewService::canonicalURLString(link);
  const ClipboardItemPtr item = storedItem(link);
  QSignalSpy changed(repair.get(), &LinkPreviewRepair::itemChanged);
  repair->fixOrphan(item, link);
  // This path needs a real request to the local server. The signal marks its end, and the limit of
  // 10000 ms is real time, not time of the test clock.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return changed.count() == 1; }, 10000));
  const auto row = stack->mainConnection().linkPreview(canonical);
  ASSERT_TRUE(row);
  // With no page to read, title and site name both become the host of the link, without the port.
  EXPECT_EQ(row->title, QStringLiteral("127.0.0.1"));
  EXPECT_EQ(row->siteName, QStringLiteral("127.0.0.1"));
  // The short expiry is measured from the row's own fetch time and makes the placeholder stale
  // after a day, where a row without an expiry date would last seven.
  EXPECT_EQ(row->expiresAt->toSecsSinceEpoch(), row->fetchedAt->addDays(1).toSecsSinceEpoch());
  EXPECT_EQ(item->linkPreviewCanonicalURL(), canonical);
  EXPECT_EQ(storedCanonical(*item), canonical);
  // The item is marked as having a loaded summary even though the fetch failed.
  EXPECT_TRUE(item->caches()._linkPreviewCacheValid);
}

TEST_F(LinkPreviewRepairTest, HydrationLoadsTheStoredSummaryAndNothingElse) {
  const QString link = server.url(QStringLiteral("/page"));
  const QString canonical = LinkPreviewService::canonicalURLString(link);
  storePreview(canonical, QStringLiteral("A page"));
  const ClipboardItemPtr item = storedItem(link);
  // Sets the link on the object in memory only. The stored row stays without one, which lets the
  // test below tell whether hydration writes it.
  item->setLinkPreviewCanonicalURL(canonical);
  repair->hydrate(item, canonical);
  // Fatal, because the cached preview is dereferenced next.
  ASSERT_TRUE(item->caches()._linkPreviewCacheValid);
  EXPECT_EQ(item->caches()._cachedLinkPreview->title, QStringLiteral("A page"));
  // Hydration never writes the item's link.
  EXPECT_EQ(storedCanonical(*item), std::nullopt);

  // A missing record and text that is no web link: nothing happens.
  const ClipboardItemPtr words = storedItem(QStringLiteral("just words"));
  repair->hydrate(words, QStringLiteral("https://example.org/none"));
  EXPECT_FALSE(words->caches()._linkPreviewCacheValid);
  // Looking for a missing record must not create an empty one under that key.
  EXPECT_FALSE(stack->mainConnection().linkPreview(QStringLiteral("https://example.org/none")));
}

TEST_F(LinkPreviewRepairTest, ConcealedAndNonWebItemsAreNeverRepaired) {
  const QString link = server.url(QStringLiteral("/secret"));
  const ClipboardItemPtr concealed = storedItem(link);
  concealed->setIsConcealed(true);
  // Both entry points are tried, as each has to refuse a concealed item by itself.
  repair->fixOrphan(concealed, link);
  repair->hydrate(concealed, LinkPreviewService::canonicalURLString(link));
  const ClipboardItemPtr bare = storedItem(QStringLiteral("http://intranet/page"));
  repair->fixOrphan(bare, QStringLiteral("http://intranet/page"));
  // The condition is never true, so this runs the event loop for the full 300 ms and gives a
  // wrongly started fetch time to reach the server. Checking at once would prove nothing.
  TestEnvironment::waitUntil([] { return false; }, 300);
  EXPECT_EQ(server.requestCount("/secret"), 0);
  EXPECT_FALSE(concealed->linkPreviewCanonicalURL());
  EXPECT_FALSE(bare->linkPreviewCanonicalURL());
  // Not even a fallback row may be left behind, since it would store the address of a concealed
  // item.
  EXPECT_FALSE(stack->mainConnection().linkPreview(LinkPreviewService::canonicalURLString(link)));
}
