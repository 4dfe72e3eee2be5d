// SPDX-License-Identifier: GPL-3.0-or-later
// Link-preview records and their stored rows, in a real store in the temporary home.
#include <gtest/gtest.h>

#include "LinkPreview/LinkPreviewCapture.h"
#include "LinkPreview/LinkPreviewImageCache.h"
#include "LinkPreview/LinkPreviewMetadata.h"
#include "Store/StoreConnection.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/StoreTestSupport.h"

namespace {

class LinkPreviewRecordTest : public StoreTest {
 protected:
  // The store fixture is set up first and torn down last, with the clock installed only in
  // between. The clock is a member, so the shared pointer to it must be cleared before the fixture
  // is destroyed.
  void SetUp() override {
    StoreTest::SetUp();
    Clock::setShared(&clock);
  }
  void TearDown() override {
    Clock::setShared(nullptr);
    StoreTest::TearDown();
  }

  // Leaves summary, etag and httpStatus unset. The apply test depends on this to tell fields that
  // an absent value clears from those it keeps.
  static LinkPreviewMetadata record(const QString& canonical) {
    LinkPreviewMetadata metadata;
    metadata.canonicalURL = canonical;
    metadata.originalURL = canonical + QStringLiteral("/?utm_source=x");
    metadata.title = QStringLiteral("A title");
    metadata.siteName = QStringLiteral("example.com");
    metadata.source = QStringLiteral("linkpresentation");
    metadata.expiresAt = QDateTime(QDate(2026, 7, 1), QTime(0, 0));
    metadata.hasImage = true;
    return metadata;
  }

  MemoryClock clock{QDateTime(QDate(2026, 6, 1), QTime(9, 0))};
};

const QString kCanonical = QStringLiteral("https://example.com/page");

}  // namespace

TEST_F(LinkPreviewRecordTest, StalenessFollowsExpiryElseSevenDaysAfterTheFetch) {
  const QDateTime now = clock.now();
  struct Case {
    std::optional<QDateTime> expiresAt;
    std::optional<QDateTime> fetchedAt;
    bool stale;
    const char* what;
  };
  // An expiry date decides alone, however old the fetch is; the fetch date counts only without
  // one. Both limits are strict: at exactly the expiry time, or exactly 604800 seconds (7 * 86400)
  // after the fetch, a row is still fresh. With neither date it never becomes stale.
  const Case cases[] = {
      {now.addSecs(-1), now.addSecs(-60), true, "expired a second ago"},
      {now.addSecs(3600), now.addDays(-120), false, "expires later, fetched long ago"},
      {now, std::nullopt, false, "expires exactly now"},
      {std::nullopt, now.addSecs(-604800), false, "fetched exactly seven days ago"},
      {std::nullopt, now.addSecs(-604801), true, "fetched seven days and a second ago"},
      {std::nullopt, std::nullopt, false, "neither date"},
  };
  for (const Case& c : cases) {
    StoredLinkPreview row;
    row.expiresAt = c.expiresAt;
    row.fetchedAt = c.fetchedAt;
    EXPECT_EQ(LinkPreview::isStale(row), c.stale) << c.what;
  }
}

TEST_F(LinkPreviewRecordTest, FetchOrCreateFindsTheRowByItsExactKey) {
  ASSERT_TRUE(loadStack());
  StoreConnection& context = stack->mainConnection();

  StoredLinkPreview created = LinkPreview::fetchOrCreate(kCanonical, context);
  EXPECT_EQ(created.canonicalURL, std::optional<QString>(kCanonical));
  // A new row is stamped with the time of the shared clock, not of the system.
  EXPECT_EQ(created.fetchedAt, std::optional<QDateTime>(clock.now()));
  EXPECT_FALSE(created.title || created.siteName || created.originalURL || created.expiresAt ||
               created.source);
  EXPECT_FALSE(created.hasCachedImage);
  ASSERT_TRUE(context.save());

  // Five seconds later a newly created row would carry another fetch time, so the equal times
  // below show that the saved row was found.
  clock.advance(5000);
  const StoredLinkPreview found = LinkPreview::fetchOrCreate(kCanonical, context);
  // A row read from the store has a non-zero objectID, while one that was just created and not
  // saved has 0.
  EXPECT_NE(found.objectID, 0);
  EXPECT_EQ(found.fetchedAt->toSecsSinceEpoch(), created.fetchedAt->toSecsSinceEpoch());

  const QString otherCase = QStringLiteral("https://example.com/Page");
  const StoredLinkPreview own = LinkPreview::fetchOrCreate(otherCase, context);
  EXPECT_EQ(own.objectID, 0);
  // There is no explicit insert: fetchOrCreate has already registered the new row with the
  // connection, and saving writes it. That is why two rows are counted.
  ASSERT_TRUE(context.save());
  EXPECT_EQ(context.count<StoredLinkPreview>(), 2);
}

TEST_F(LinkPreviewRecordTest, ApplyingARecordWritesEveryFieldButTheKey) {
  ASSERT_TRUE(loadStack());
  StoreConnection& context = stack->mainConnection();
  StoredLinkPreview row = LinkPreview::fetchOrCreate(kCanonical, context);
  // These three fields are filled because the record leaves them out, which shows what an absent
  // value does to an existing one.
  row.httpStatus = 200;
  row.summary = QStringLiteral("old summary");
  row.etag = QStringLiteral("\"v1\"");

  clock.advance(60000);
  LinkPreviewMetadata metadata = record(kCanonical);
  // A record with another canonical URL must not rename the row, or the preview could no longer be
  // found under its key.
  metadata.canonicalURL = QStringLiteral("https://elsewhere.example.com/");
  metadata.hasImage = true;
  // Given the connection, applyToEntity also hands the changed row over for writing, so save is
  // all that is needed afterwards.
  metadata.applyToEntity(row, context);
  ASSERT_TRUE(context.save());

  const StoredLinkPreview stored = *context.linkPreview(kCanonical);
  EXPECT_EQ(stored.canonicalURL, std::optional<QString>(kCanonical));
  EXPECT_EQ(stored.originalURL, std::optional<QString>(metadata.originalURL));
  EXPECT_EQ(stored.title, metadata.title);
  EXPECT_EQ(stored.siteName, metadata.siteName);
  EXPECT_FALSE(stored.summary.has_value());  // absent clears
  EXPECT_FALSE(stored.etag.has_value());
  EXPECT_EQ(stored.httpStatus, 200);  // absent keeps
  EXPECT_EQ(stored.source, std::optional<QString>(QStringLiteral("linkpresentation")));
  EXPECT_EQ(stored.expiresAt->toSecsSinceEpoch(), metadata.expiresAt->toSecsSinceEpoch());
  // Applying a record counts as a fetch and renews the time, here one minute after the row was
  // created.
  EXPECT_EQ(stored.fetchedAt->toSecsSinceEpoch(), clock.now().toSecsSinceEpoch());
  EXPECT_TRUE(stored.hasCachedImage);

  LinkPreviewMetadata second = record(kCanonical);
  second.title.reset();
  // A status that is present replaces the stored 200, whereas the missing title clears the old
  // one.
  second.httpStatus = 404;
  StoredLinkPreview again = stored;
  second.applyToEntity(again, context);
  ASSERT_TRUE(context.save());
  const StoredLinkPreview updated = *context.linkPreview(kCanonical);
  EXPECT_FALSE(updated.title.has_value());
  EXPECT_EQ(updated.httpStatus, 404);

  // A status that does not fit 16 bits keeps the stored one.
  LinkPreviewMetadata third = record(kCanonical);
  third.httpStatus = 70000;
  StoredLinkPreview last = updated;
  // Without a connection only the row in memory changes, so the check reads that row and not the
  // store.
  third.applyToEntity(last);
  EXPECT_EQ(last.httpStatus, 404);
}

TEST_F(LinkPreviewRecordTest, ARecordWithoutImageDropsTheCachedImage) {
  // applyMetadata takes no cache argument and works on the shared one, so the image has to be put
  // there.
  LinkPreviewImageCache& cache = LinkPreviewImageCache::shared();
  QImage image(12, 12, QImage::Format_ARGB32);
  image.fill(Qt::cyan);
  cache.persistImage(image, kCanonical);
  // The write must be finished first, so that the later removal is tested against a real file.
  cache.waitForBackgroundWork();
  ASSERT_TRUE(cache.hasImage(kCanonical));

  StoredLinkPreview row;
  row.canonicalURL = kCanonical;
  LinkPreviewMetadata withImage = record(kCanonical);
  LinkPreviewCapture::applyMetadata(withImage, row);
  EXPECT_TRUE(cache.hasImage(kCanonical));

  LinkPreviewMetadata withoutImage = record(kCanonical);
  withoutImage.hasImage = false;
  LinkPreviewCapture::applyMetadata(withoutImage, row);
  EXPECT_FALSE(row.hasCachedImage);
  // Memory is emptied during the call; the file goes in the background and needs the wait below.
  EXPECT_FALSE(cache.hasMemoryImage(kCanonical));
  cache.waitForBackgroundWork();
  EXPECT_FALSE(cache.hasImage(kCanonical));
}
