// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Snippets/SnippetManager.h"
#include "Snippets/SnippetMigration.h"
#include "LegacySnippetJson.h"
#include "Platform/Linux/JsonDefaultsStorage.h"
#include "Snippets/SnippetRecords.h"
#include "Support/StoreTestSupport.h"

namespace SM = SnippetMigration;

namespace {

class SnippetMigrationTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    ASSERT_TRUE(loadStack());
    NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(SnippetManager::kMigrationCompletedNotification), &observer,
        [this](const Notification&) { ++completions; });
  }

  QByteArray legacySnippets(const QList<Snippet>& snippets) {
    return LegacySnippetJson::toJsonArray(snippets);
  }
  Snippet legacySnippet(const QString& title, const std::optional<QUuid>& folder = {}) {
    Snippet s = SnippetRecords::makeSnippet(title);
    s.content = title;
    s.folderId = folder;
    s.createdAt = QDateTime(QDate(2023, 1, 1), QTime(9, 0), Qt::UTC);
    s.lastUsedAt = s.createdAt;
    return s;
  }
  SnippetFolder legacyFolder(const QString& name, int order) {
    return {QUuid::createUuid(), name, "#34C759", "leaf", false,
            QDateTime(QDate(2023, 1, 1), QTime(8, 0), Qt::UTC), true, order};
  }
  bool completed() { return defaults->boolForKey(Settings::SnippetMigrationToCoreDatCompleted.key()); }
  qint64 liveSnippetRows() {
    return stack->mainConnection().count<StoredSnippet>(StoreQuery::where("isLocallyDeleted = 0"));
  }

  QObject observer;
  int completions = 0;
};

TEST_F(SnippetMigrationTest, MovesTheLegacyListsOnceAndTakesThemOutOfTheSettings) {
  const SnippetFolder work = legacyFolder("Work", 0);
  // A snippet of a folder that is not in the list keeps its folder id.
  const QList<Snippet> snippets = {legacySnippet("a", work.id), legacySnippet("b", QUuid::createUuid())};
  const QByteArray snippetData = legacySnippets(snippets);
  const QByteArray folderData = LegacySnippetJson::toJsonArray(QList<SnippetFolder>{work});
  defaults->set(Settings::legacySnippets.key(), snippetData);
  defaults->set(Settings::legacySnippetFolders.key(), folderData);

  SnippetManager library(*stack, *defaults);
  SM::migrateIfNeeded(*stack, *defaults);
  EXPECT_TRUE(completed());
  EXPECT_GT(defaults->doubleForKey(Settings::SnippetMigrationTimestamp.key()), 1.6e9);
  EXPECT_EQ(completions, 1);
  // The manager reloaded on the notification.
  ASSERT_EQ(library.snippets().size(), 2);
  EXPECT_EQ(library.snippetWithId(snippets[0].id), snippets[0]);
  EXPECT_EQ(library.snippetWithId(snippets[1].id)->folderId, snippets[1].folderId);
  EXPECT_EQ(library.folderWithId(work.id), work);
  // The "General" the first load made for an empty store is not left beside the migrated
  // folders.
  EXPECT_EQ(library.folders(), QList<SnippetFolder>{work});
  // The store has them: the settings keep no copy.
  EXPECT_FALSE(defaults->dataValue(Settings::legacySnippets.key()));
  EXPECT_FALSE(defaults->dataValue(Settings::legacySnippetFolders.key()));

  // The next start writes nothing, also not over a snippet deleted since.
  library.deleteSnippet(snippets[0].id);
  SM::migrateIfNeeded(*stack, *defaults);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(liveSnippetRows(), 1);
}

TEST_F(SnippetMigrationTest, NothingToMoveCompletesWithoutTouchingTheStore) {
  SM::migrateIfNeeded(*stack, *defaults);
  EXPECT_TRUE(completed());
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(stack->mainConnection().count<StoredSnippetFolder>(), 0);
}

TEST_F(SnippetMigrationTest, AListThatDoesNotReadStaysAndKeepsTheMigrationOpen) {
  QJsonObject broken = LegacySnippetJson::toJson(legacySnippet("no tags"));
  broken.remove(QStringLiteral("tags"));
  const QByteArray snippetData = QJsonDocument(QJsonArray{broken}).toJson();
  const SnippetFolder work = legacyFolder("Work", 0);
  defaults->set(Settings::legacySnippets.key(), snippetData);
  defaults->set(Settings::legacySnippetFolders.key(),
                LegacySnippetJson::toJsonArray(QList<SnippetFolder>{work}));

  SM::migrateIfNeeded(*stack, *defaults);
  EXPECT_FALSE(completed());
  EXPECT_EQ(defaults->dataValue(Settings::legacySnippets.key()), snippetData);
  EXPECT_EQ(stack->mainConnection().count<StoredSnippetFolder>(), 1);
  // The folders moved and left the settings; the snippets that did not read stay there.
  EXPECT_FALSE(defaults->dataValue(Settings::legacySnippetFolders.key()));

  // The folders were moved once: a folder deleted since is not brought back by the next start.
  SnippetManager library(*stack, *defaults);
  library.deleteFolder(work.id, std::nullopt);
  SM::migrateIfNeeded(*stack, *defaults);
  EXPECT_FALSE(completed());
  library.loadFolders();
  EXPECT_FALSE(library.folderWithId(work.id));

  // Once the data reads (a repaired backup), it moves and the migration completes.
  broken.insert(QStringLiteral("tags"), QJsonArray());
  defaults->set(Settings::legacySnippets.key(), QJsonDocument(QJsonArray{broken}).toJson());
  SM::migrateIfNeeded(*stack, *defaults);
  EXPECT_TRUE(completed());
  EXPECT_EQ(liveSnippetRows(), 1);
  EXPECT_FALSE(defaults->dataValue(Settings::legacySnippets.key()));
}

TEST_F(SnippetMigrationTest, AListHoldingAnIdTwiceStillVerifiesAndIsWrittenOnce) {
  const Snippet twice = legacySnippet("twice");
  defaults->set(Settings::legacySnippets.key(),
                legacySnippets({twice, twice, legacySnippet("once")}));
  SM::migrateIfNeeded(*stack, *defaults);
  EXPECT_TRUE(completed());
  EXPECT_EQ(liveSnippetRows(), 2);
  // A crash before the flag was written: the next start writes the same rows, no new ones.
  defaults->remove(Settings::SnippetMigrationToCoreDatCompleted.key());
  defaults->remove(Settings::SnippetMigrationSnippetsMoved.key());
  SM::migrateIfNeeded(*stack, *defaults);
  EXPECT_EQ(liveSnippetRows(), 2);
}

// The settings as the program keeps them, in the file on disk.
class SnippetMigrationFileTest : public SnippetMigrationTest {
 protected:
  void SetUp() override {
    SnippetMigrationTest::SetUp();
    path = QDir(TestEnvironment::home()).filePath(QStringLiteral("snippet-migration.json"));
    QFile::remove(path);
    openFile();
  }
  void TearDown() override {
    fileDefaults.reset();
    QFile::remove(path);
    SnippetMigrationTest::TearDown();
  }
  void openFile() {
    fileDefaults.reset();
    fileDefaults = std::make_unique<UserDefaults>(std::make_unique<JsonDefaultsStorage>(path));
  }
  QByteArray written() {
    EXPECT_TRUE(fileDefaults->synchronize());
    return fileBytes(path);
  }
  // Whether the file holds `text` as such or in the Base64 of the list it was part of.
  bool fileHolds(const QString& text) {
    const QByteArray bytes = written();
    if (bytes.contains(text.toUtf8())) return true;
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    for (const QJsonValue& value : root) {
      const QString data = value.toObject().value(QStringLiteral("$data")).toString();
      if (!data.isEmpty() && QByteArray::fromBase64(data.toLatin1()).contains(text.toUtf8()))
        return true;
    }
    return false;
  }
  Snippet privateSnippet(const QString& title, const QString& text) {
    Snippet s = legacySnippet(title);
    s.content = text;
    s.isPrivate = true;
    return s;
  }

  QString path;
  std::unique_ptr<UserDefaults> fileDefaults;
};

TEST_F(SnippetMigrationFileTest, APrivateSnippetsTextLeavesTheSettingsFileOnceItIsSealedInTheStore) {
  const Snippet secret = privateSnippet("bank", QStringLiteral("pin-4711-never-plain"));
  Snippet open = legacySnippet("greeting");
  open.content = QStringLiteral("hello-from-the-old-list");
  fileDefaults->set(Settings::legacySnippets.key(), legacySnippets({secret, open}));
  ASSERT_TRUE(fileHolds(QStringLiteral("pin-4711-never-plain")));

  SnippetManager library(*stack, *fileDefaults);
  SM::migrateIfNeeded(*stack, *fileDefaults);
  ASSERT_TRUE(fileDefaults->boolForKey(Settings::SnippetMigrationToCoreDatCompleted.key()));
  EXPECT_EQ(liveSnippetRows(), 2);
  EXPECT_EQ(library.snippetWithId(secret.id)->content, secret.content);
  EXPECT_FALSE(fileHolds(QStringLiteral("pin-4711-never-plain")));
  // Deleting a snippet leaves none of its text in the file either.
  library.deleteSnippet(open.id);
  EXPECT_FALSE(fileHolds(QStringLiteral("hello-from-the-old-list")));
  // Read back as the next start reads it.
  openFile();
  EXPECT_FALSE(fileDefaults->dataValue(Settings::legacySnippets.key()));
}

TEST_F(SnippetMigrationFileTest, AFileThatKeptTheMovedListsLosesWhatTheStoreHoldsAtTheNextStart) {
  // An earlier release moved these and kept the lists; one snippet was deleted since, and one
  // entry never reached this store (it stays, so nothing the store lacks is lost).
  const Snippet secret = privateSnippet("bank", QStringLiteral("pin-4711-never-plain"));
  const Snippet deleted = legacySnippet("gone-since");
  const Snippet elsewhere = legacySnippet("not-in-this-store");
  const SnippetFolder work = legacyFolder("Work", 0);
  {
    SnippetManager library(*stack, *fileDefaults);
    ASSERT_TRUE(library.createFolder(work).ok);
    ASSERT_TRUE(library.createSnippet(secret).ok);
    ASSERT_TRUE(library.createSnippet(deleted).ok);
    library.deleteSnippet(deleted.id);
  }
  fileDefaults->set(Settings::legacySnippets.key(), legacySnippets({secret, deleted, elsewhere}));
  fileDefaults->set(Settings::legacySnippetFolders.key(),
                    LegacySnippetJson::toJsonArray(QList<SnippetFolder>{work}));
  fileDefaults->set(Settings::SnippetMigrationToCoreDatCompleted.key(), true);
  ASSERT_TRUE(fileHolds(QStringLiteral("pin-4711-never-plain")));
  openFile();

  SM::migrateIfNeeded(*stack, *fileDefaults);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(fileHolds(QStringLiteral("pin-4711-never-plain")));
  EXPECT_FALSE(fileHolds(QStringLiteral("gone-since")));
  EXPECT_TRUE(fileHolds(QStringLiteral("not-in-this-store")));
  EXPECT_FALSE(fileDefaults->dataValue(Settings::legacySnippetFolders.key()));
  const auto left = SnippetRecords::snippetsFromJsonArray(
      *fileDefaults->dataValue(Settings::legacySnippets.key()), nullptr);
  ASSERT_TRUE(left);
  EXPECT_EQ(*left, QList<Snippet>{elsewhere});
  // Nothing came back into the store from the list.
  EXPECT_EQ(liveSnippetRows(), 1);
}

}  // namespace
