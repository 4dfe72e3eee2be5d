// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QPointer>

#include "Support/Fakes/MemoryCloudDatabase.h"
#include "Support/TestEnvironment.h"
#include "Sync/SyncDebugHelper.h"
#include "Sync/CloudMirrorRecordCoding.h"

// The records the mirror writes, read back by the direct fetch: what the two readers of the
// mirrored form agree on.
namespace {

StoredClipboardItem baseRow(const QString& content) {
  StoredClipboardItem row;
  row.id = QUuid::createUuid();
  row.content = content;
  row.date = QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9), Qt::UTC);
  row.sourceApp = QStringLiteral("org.gnome.TextEditor");
  row.sourceDevice = QStringLiteral("desk");
  return row;
}

QList<ClipboardItemPtr> fetchAll(MemoryCloudDatabase& database) {
  SyncDebugHelper helper;
  helper.setDatabaseProvider([db = QPointer<CloudDatabase>(&database)]() -> CloudDatabase* { return db.data(); });
  helper.setDeletionJournalProvider([] { return QSet<QString>(); });
  std::optional<QList<ClipboardItemPtr>> items;
  helper.startFallbackFetch(QStringLiteral("test"), 20,
                            [&](QList<ClipboardItemPtr> received) { items = received; });
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return items.has_value(); }));
  return items.value_or(QList<ClipboardItemPtr>());
}

}  // namespace

TEST(SyncMirroredRecords, MirroredRowsComeBackAsTheirItems) {
  StoredClipboardItem text = baseRow(QStringLiteral("mirrored text"));
  text.isPinned = true;
  text.categoryId = QUuid::createUuid();
  text.tags = QStringList{QStringLiteral("work")};

  // A large image travels as an asset.
  StoredClipboardItem image = baseRow(QString());
  image.content.reset();
  image.date = text.date->addSecs(-60);
  image.imageData = QByteArray::fromHex("89504E470D0A1A0A") +
                    QByteArray(int(CloudMirrorRecordCoding::kAssetThreshold) + 10, 'x');

  StoredClipboardItem files = baseRow(QString());
  files.content.reset();
  files.date = text.date->addSecs(-120);
  files.fileURLStrings =
      QStringList{QStringLiteral("/tmp/one.txt"), QStringLiteral("/tmp/two.txt")};

  // Tombstones and concealed rows do not come back.
  StoredClipboardItem tombstone = baseRow(QStringLiteral("deleted"));
  tombstone.isLocallyDeleted = true;
  StoredClipboardItem concealed = baseRow(QStringLiteral("ciphertext"));
  concealed.isConcealed = true;

  MemoryCloudDatabase database;
  QList<CloudRecord> records;
  for (const StoredClipboardItem& row : {text, image, files, tombstone, concealed})
    records.append(CloudMirrorRecordCoding::toRecord(row, std::nullopt));
  ASSERT_TRUE(records.at(1).asset(QStringLiteral("CD_imageData_ckAsset")));
  ASSERT_FALSE(database.simulateRemoteChange(records).error);

  const QList<ClipboardItemPtr> items = fetchAll(database);
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(items.at(0)->id(), *text.id);
  EXPECT_EQ(items.at(0)->content(), QStringLiteral("mirrored text"));
  EXPECT_EQ(items.at(0)->date(), *text.date);
  EXPECT_TRUE(items.at(0)->isPinned());
  EXPECT_EQ(items.at(0)->categoryId(), text.categoryId);
  EXPECT_EQ(items.at(0)->sourceAppBundleIdentifier(), text.sourceApp);
  EXPECT_EQ(items.at(0)->sourceDevice(), QStringLiteral("desk"));

  EXPECT_EQ(items.at(1)->id(), *image.id);
  EXPECT_EQ(items.at(1)->originalImageData(), image.imageData);
  EXPECT_EQ(items.at(1)->originalImageFormat(), QStringLiteral("png"));

  EXPECT_EQ(items.at(2)->id(), *files.id);
  ASSERT_TRUE(items.at(2)->fileURLs());
  EXPECT_EQ(*items.at(2)->fileURLs(), (QList<QUrl>{QUrl::fromLocalFile("/tmp/one.txt"),
                                                   QUrl::fromLocalFile("/tmp/two.txt")}));
}
