// SPDX-License-Identifier: GPL-3.0-or-later
// What a clear of the history leaves in the files of the embedded cloud database the mirror
// writes to: nothing of the cleared text, in the database nor in its log.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QUuid>

#include "Base/SqliteDatabase.h"
#include "History/ClipboardManager.h"
#include "History/HistorySavePipeline.h"
#include "Support/StoreTestSupport.h"
#include "Sync/CloudDatabase/EmbeddedCloudDatabase.h"
#include "Sync/CloudStoreMirror.h"
#include "Sync/SyncDeletionTracker.h"

namespace {

class CloudMirrorErasureTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    container = QDir(TestEnvironment::home())
                    .filePath(QStringLiteral("containers/") +
                              QUuid::createUuid().toString(QUuid::WithoutBraces));
    EmbeddedCloudDatabase::Options options;
    options.containerPath = container;
    options.instanceID = QStringLiteral("here");
    options.watchFiles = false;
    auto embedded = std::make_unique<EmbeddedCloudDatabase>(options);
    bool opened = false;
    embedded->open([&](std::optional<CloudError> error) {
      EXPECT_FALSE(error.has_value());
      opened = true;
    });
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return opened; }));
    cloud = std::move(embedded);
    CloudStoreMirror::Options mirrorOptions;
    mirrorOptions.deletionTracker = &tracker;
    mirrorOptions.watchLocalChanges = false;
    mirror = std::make_unique<CloudStoreMirror>(*cloud, mirrorOptions);
    makeStack();
    stack->setMirror(mirror.get());
    ASSERT_TRUE(loadStack());
    settle();
  }

  void TearDown() override {
    if (stack) stack->setMirror(nullptr);
    mirror.reset();
    cloud.reset();
    StoreTest::TearDown();
  }

  void settle() {
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return mirror->isIdle(); }, 20000));
    TestEnvironment::processEvents();
  }

  void exportNow() {
    mirror->requestExport(QStringLiteral("test"));
    settle();
  }

  // The container's files (the database, its log, the assets) that hold `marker`.
  QStringList containerFilesHolding(const QByteArray& marker) const {
    QStringList found;
    QDirIterator it(container, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      QFile file(path);
      if (file.open(QIODevice::ReadOnly) && file.readAll().contains(marker))
        found.append(QFileInfo(path).fileName());
    }
    return found;
  }

  QString container;
  SyncDeletionTracker tracker;
  std::unique_ptr<CloudDatabase> cloud;
  std::unique_ptr<CloudStoreMirror> mirror;
};

// The clear's deletions leave nothing of the text in the database's files: at once, or, when a
// reader (another instance) held the log's cut off, once it let go.
TEST_F(CloudMirrorErasureTest, AClearLeavesNothingOfTheClearedTextInTheCloudDatabasesFiles) {
  for (const bool readerDuringErase : {false, true}) {
    SCOPED_TRACE(readerDuringErase ? "a reader during the erase" : "no reader");
    const QByteArray marker =
        readerDuringErase ? QByteArrayLiteral("held-cleared-5e1b") : QByteArrayLiteral("mirror-cleared-5e1b");
    StoreConnection& context = stack->mainConnection();
    context.setTransactionAuthor(QStringLiteral("app"));
    for (int i = 0; i < 12; ++i)
      context.insert(textItem(QString::fromLatin1(marker) + QStringLiteral(" %1").arg(i), 10 + i));
    QString error;
    ASSERT_TRUE(context.save(&error)) << error.toStdString();
    exportNow();
    ASSERT_FALSE(containerFilesHolding(marker).isEmpty());  // the check sees the uploaded text

    SqliteDatabase reader;
    if (readerDuringErase) {
      ASSERT_TRUE(reader.open(static_cast<EmbeddedCloudDatabase&>(*cloud).databasePath(), false));
      ASSERT_TRUE(reader.exec(QStringLiteral("BEGIN")));
      ASSERT_TRUE(reader.scalar(QStringLiteral("SELECT count(*) FROM records")).isValid());
    }
    ClipboardManager history;
    ASSERT_EQ(history.clipboardItems().size(), 12);
    std::optional<bool> cleared;
    history.clearHistory(true, std::nullopt, [&](ClipboardManager::EraseResult result) {
      cleared = result == ClipboardManager::EraseResult::stored;
    });
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return cleared.has_value(); }));
    ASSERT_TRUE(*cleared);
    exportNow();
    if (readerDuringErase) {
      EXPECT_FALSE(containerFilesHolding(marker).isEmpty());  // the reader still sees it
      ASSERT_TRUE(reader.exec(QStringLiteral("COMMIT")));
    }
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return containerFilesHolding(marker).isEmpty(); },
                                           20000))
        << containerFilesHolding(marker).join(QLatin1Char(' ')).toStdString();
  }
}

}  // namespace
