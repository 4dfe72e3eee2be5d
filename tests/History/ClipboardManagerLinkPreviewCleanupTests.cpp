// SPDX-License-Identifier: GPL-3.0-or-later
#include <QThread>

#include "Base/Dispatch.h"
#include "History/HistoryErase.h"
#include "Store/StoreConnection.h"
#include "Support/ClipboardManagerTestSupport.h"

namespace {

class LinkPreviewCleanupTest : public HistoryTest {
 protected:
  // The log capture is a shared object that outlives a test, so it is switched off here; otherwise
  // a test that turned it on would leave it running for the next.
  void TearDown() override {
    DebugLogCapture::shared().setEnabled(false);
    HistoryTest::TearDown();
  }

  // Builds the row without storing it. The age is taken from the test clock, so a row can lie
  // exactly on the cutoff; an empty url gives a row without a key.
  StoredLinkPreview preview(const std::optional<QString>& url, qint64 ageSeconds) {
    StoredLinkPreview row;
    row.canonicalURL = url;
    row.fetchedAt = clock.now().addSecs(-ageSeconds);
    row.title = QStringLiteral("A page");
    return row;
  }

  // As the launch does it: on a background connection of its own.
  void runCleanup(ClipboardManager& history) {
    std::unique_ptr<StoreConnection> context =
        stack->newBackgroundConnection(QStringLiteral("ClipboardManager.linkPreviewCleanup"));
    // Blocks until the clean-up has run on its connection. The turn of the event loop after it
    // then lets the image removals, which are left to the main thread, take place.
    context->runAndWait([&] { history.erase().cleanupStaleLinkPreviews(*context); });
    TestEnvironment::processEvents();
  }

  QStringList storedPreviewURLs() {
    QStringList urls;
    // A row without a URL shows up as "(none)" and is not lost from the comparison; sorting makes
    // the result independent of the order of the fetch.
    for (const StoredLinkPreview& row : stack->mainConnection().fetch<StoredLinkPreview>())
      urls.append(row.canonicalURL.value_or(QStringLiteral("(none)")));
    urls.sort();
    return urls;
  }
};

}  // namespace

TEST_F(LinkPreviewCleanupTest, PreviewsFetchedMoreThanNinetyDaysAgoGoWithTheirImages) {
  ASSERT_TRUE(loadStack());
  ClipboardManager& history = makeManager();
  QStringList removedImages;
  // Records the keys in place of removing images, so the test can see which previews had theirs
  // dropped.
  history.services().removeLinkPreviewImage = [&](const QString& key) {
    removedImages.append(key);
  };
  constexpr qint64 kDay = 86400;
  StoreConnection& view = stack->mainConnection();
  view.insert(preview(QStringLiteral("https://exactly-ninety.example/"), 90 * kDay));
  view.insert(preview(QStringLiteral("https://old.example/"), 91 * kDay));
  view.insert(preview(std::nullopt, 400 * kDay));
  view.insert(preview(QStringLiteral("https://recent.example/"), kDay));
  // The clean-up reads through another connection, which sees saved rows and not pending inserts.
  ASSERT_TRUE(view.save());
  captureDebugLog();

  runCleanup(history);
  // Exactly 90 days is not older than the cutoff; a stale row without a key touches no image.
  EXPECT_EQ(removedImages, QStringList{"https://old.example/"});
  EXPECT_EQ(storedPreviewURLs(),
            (QStringList{"https://exactly-ninety.example/", "https://recent.example/"}));
  // Two rows are counted, the one of 91 days and the one of 400 days without a URL, although a
  // single image was removed.
  EXPECT_TRUE(debugLogContains(QStringLiteral("🗑️ [Link Preview] Cleaned up 2 stale previews")));

  // Nothing stale: nothing is written or logged.
  DebugLogCapture::shared().clearEntries();
  TestEnvironment::processEvents();
  // The store's history token moves on with a write, so an equal token after the second run shows
  // that it saved nothing, not even an empty change.
  const qint64 token = stack->currentHistoryToken();
  runCleanup(history);
  EXPECT_EQ(removedImages.size(), 1);
  EXPECT_EQ(stack->currentHistoryToken(), token);
  EXPECT_FALSE(debugLogContains(QStringLiteral("[Link Preview]")));
}

TEST_F(LinkPreviewCleanupTest, AFailedFetchIsReportedAndChangesNothing) {
  ASSERT_TRUE(loadStack());
  ClipboardManager& history = makeManager();
  int removedImages = 0;
  history.services().removeLinkPreviewImage = [&](const QString&) { ++removedImages; };
  stack->mainConnection().insert(preview(QStringLiteral("https://old.example/"), 200 * 86400));
  ASSERT_TRUE(stack->mainConnection().save());
  // Makes the clean-up's fetch fail while the stale row stays intact under the other name.
  ASSERT_TRUE(execOnStore(QStringLiteral("ALTER TABLE \"LinkPreview\" RENAME TO Elsewhere")));
  captureDebugLog();
  runCleanup(history);
  EXPECT_TRUE(debugLogContains(QStringLiteral("❌ [Link Preview] Cleanup failed: ")));
  EXPECT_EQ(removedImages, 0);
  // The name has to be restored before the rows can be read back; the 200-day-old preview must
  // still be there.
  ASSERT_TRUE(execOnStore(QStringLiteral("ALTER TABLE Elsewhere RENAME TO \"LinkPreview\"")));
  EXPECT_EQ(storedPreviewURLs(), QStringList{"https://old.example/"});
}

// The launch's clean-up runs on the store's queue: the call returns at once, the rows go while
// the main thread does nothing, and the images are dropped on the main thread afterwards.
TEST_F(LinkPreviewCleanupTest, TheLaunchsCleanupRunsOffTheMainThread) {
  ASSERT_TRUE(loadStack());
  ClipboardManager& history = makeManager();
  QStringList removedImages;
  QList<bool> onMainThread;
  history.services().removeLinkPreviewImage = [&](const QString& key) {
    removedImages.append(key);
    // Compares with the thread the application object lives in, which is the main thread.
    onMainThread.append(QThread::currentThread() == QCoreApplication::instance()->thread());
  };
  stack->mainConnection().insert(preview(QStringLiteral("https://old.example/"), 200 * 86400));
  stack->mainConnection().insert(preview(QStringLiteral("https://recent.example/"), 86400));
  ASSERT_TRUE(stack->mainConnection().save());

  history.erase().cleanupStaleLinkPreviewsInBackground();
  // Without a turn of the main event loop.
  stack->saveQueue().waitUntilIdle();
  // The stale row is already gone, though the event loop has not turned since the call.
  EXPECT_EQ(storedPreviewURLs(), QStringList{"https://recent.example/"});
  EXPECT_TRUE(removedImages.isEmpty()) << "images are dropped on the main thread";
  TestEnvironment::processEvents();
  EXPECT_EQ(removedImages, QStringList{"https://old.example/"});
  // One entry, so the image was dropped once, and on the main thread.
  EXPECT_EQ(onMainThread, QList<bool>{true});
}
