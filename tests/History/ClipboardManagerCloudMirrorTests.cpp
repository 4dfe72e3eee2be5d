// SPDX-License-Identifier: GPL-3.0-or-later
#include "History/ClipboardManager.h"
#include "History/HistorySavePipeline.h"
#include "Support/CloudStoreMirrorTestSupport.h"

// The history and the cloud mirror together.

TEST_F(CloudStoreMirrorEntityTest, ConcealingAnItemDeletesItsLinkPreviewFromTheCloud) {
  startMirror();
  const QString url = QStringLiteral("https://example.org/reset?token=s3cr3t");
  // The item names the preview through its canonical URL and both rows are saved in one step. The
  // first export has to put the preview's record in the cloud, or its absence at the end would
  // prove nothing.
  StoredLinkPreview preview = previewRow(url, QDateTime::currentDateTimeUtc());
  StoredClipboardItem link = textItem(url);
  link.linkPreviewCanonicalURL = url;
  saveLocally([&](StoreConnection& c) {
    c.insert(preview);
    c.insert(link);
  });
  exportNow();
  ASSERT_TRUE(cloudRecordNamed(previewName(url)));

  ClipboardManager history;
  ASSERT_GE(history.indexOfItem(*link.id), 0);
  history.setConcealed(*link.id, true);
  history.saves().waitForPendingSaves();
  // The local preview goes away some time after the concealing is saved. An export before that
  // would find no deletion to pass on.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !localPreview(url).has_value(); }));
  exportNow();
  EXPECT_FALSE(cloudRecordNamed(previewName(url)));
  EXPECT_TRUE(cloudDeletions().contains(previewName(url)));
}
