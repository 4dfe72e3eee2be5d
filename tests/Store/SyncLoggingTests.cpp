// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/Dispatch.h"
#include "Diagnostics/DebugLogCapture.h"
#include "Diagnostics/SyncLogging.h"
#include "Support/StoreTestSupport.h"

namespace {
// Checks what the sync loggers put into the shared debug log capture, and what the store's
// diagnostics may reveal there. Both tests switch the capture on with startCapture(), cause some
// logging, let pending events run and then read the entries back. The capture is one shared object
// and keeps entries in the order they were logged, which is why the tests can compare them by
// index.
QStringList capturedMessages() {
  QStringList messages;
  for (const DebugLogEntry& entry : DebugLogCapture::shared().entries())
    messages.append(entry.message);
  return messages;
}

// Waits for isCapturing() because starting need not take effect at once, and a line logged before
// that would be dropped.
void startCapture() {
  DebugLogCapture::shared().setEnabled(true);
  DebugLogCapture::shared().startCapturing();
  TestEnvironment::waitUntil([] { return DebugLogCapture::shared().isCapturing(); });
}
}  // namespace

TEST_F(StoreTest, SyncLoggersHonourTheCaptureSwitches) {
  syncDebugLog(QStringLiteral("dropped while off"));
  syncConsoleLog(QStringLiteral("console while off"), DebugConfig::LogType::store);
  TestEnvironment::processEvents();
  EXPECT_TRUE(capturedMessages().isEmpty());

  startCapture();
  syncDebugLog(QStringLiteral("debug line"));
  syncConsoleLog(QStringLiteral("console line"), DebugConfig::LogType::store);
  TestEnvironment::processEvents();
  const QList<DebugLogEntry> entries = DebugLogCapture::shared().entries();
  // Exactly two: the lines logged while the capture was off must not turn up later.
  ASSERT_EQ(entries.size(), 2);
  EXPECT_EQ(entries[0].message, QStringLiteral("debug line"));
  // syncDebugLog() is given no category and files under sync; syncConsoleLog() keeps the one
  // passed in and adds its prefix.
  EXPECT_EQ(entries[0].category, DebugConfig::LogType::sync);
  EXPECT_EQ(entries[1].message, QStringLiteral("[SYNC-CONSOLE] console line"));
  EXPECT_EQ(entries[1].category, DebugConfig::LogType::store);
}

TEST_F(StoreTest, DiagnosticsDescribeTheStoreAndSnapshotsNeverShowConcealedText) {
  startCapture();
  ASSERT_TRUE(loadStack());
  // Drains the save queue before the events, so that lines logged by work on that queue have
  // arrived before they are read.
  stack->saveQueue().waitUntilIdle();
  TestEnvironment::processEvents();
  const QString all = capturedMessages().join(QLatin1Char('\n'));
  EXPECT_TRUE(
      all.contains(QStringLiteral("✅ [Store] Model exposes 'tags' attribute")));
  EXPECT_TRUE(all.contains(QStringLiteral("Tombstone predicate succeeded (deletedCount=0)")));
  EXPECT_TRUE(all.contains(QStringLiteral("Sample fetch succeeded (isLocallyDeleted=none)")));
  EXPECT_TRUE(
      all.contains(QStringLiteral("Store[0] entities=[\"Category\", \"ClipboardItem\", "
                                  "\"LinkPreview\", \"Snippet\", \"SnippetFolder\"]")));
  // Where the store is, by whether it is the default folder: never its path.
  EXPECT_TRUE(all.contains(QStringLiteral("Persistent store loaded (in the default folder)")));
  EXPECT_FALSE(all.contains(productFolder())) << all.toStdString();
  EXPECT_FALSE(all.contains(QStringLiteral("file://"))) << all.toStdString();

  stack->logStoreSnapshot(stack->mainConnection(), QStringLiteral("empty"));
  // The text has 8 + 1 + 38 = 47 characters, the number expected in the preview below. Being 10
  // seconds older, this item comes second in the list.
  StoredClipboardItem plain =
      textItem(QStringLiteral("line one\nline two and a long tail of more words"), 10);
  plain.sourceApp = QStringLiteral("org.gnome.Terminal");
  StoredClipboardItem concealed = textItem(QStringLiteral("very secret"));
  concealed.isConcealed = true;
  stack->mainConnection().insert(plain);
  stack->mainConnection().insert(concealed);
  ASSERT_TRUE(stack->mainConnection().save());
  stack->logStoreSnapshot(stack->mainConnection(), QStringLiteral("filled"));
  TestEnvironment::processEvents();
  const QStringList lines = capturedMessages().filter(QStringLiteral("Store snapshot reason="));
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].endsWith(QStringLiteral("reason=empty count=0 latest=[]")));
  // Snapshots show the first eight characters of an id in upper case.
  const QString plainId = plain.id->toString(QUuid::WithoutBraces).toUpper().left(8);
  const QString concealedId = concealed.id->toString(QUuid::WithoutBraces).toUpper().left(8);
  EXPECT_TRUE(lines[1].endsWith(
      QStringLiteral("reason=filled count=2 latest=[{id=%1, sourceApp=set, "
                     "preview=<concealed>}, {id=%2, sourceApp=set, "
                     "preview=[text, 47 characters]}]")
          .arg(concealedId, plainId)))
      << lines[1].toStdString();
  // Searches the whole capture, since saving or inserting could leak the text as well as the
  // snapshot.
  EXPECT_FALSE(capturedMessages().join(QString()).contains(QStringLiteral("very secret")));
  EXPECT_FALSE(capturedMessages().join(QString()).contains(QStringLiteral("org.gnome")));
}
