// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "Base/NotificationCenter.h"
#include "Snippets/SnippetManager.h"
#include "Snippets/SnippetMigration.h"
#include "LegacySnippetJson.h"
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
  bool completed() { return defaults->boolForKey(QLatin1String(SM::kCompletedKey)); }
  qint64 liveSnippetRows() {
    return stack->viewContext().count<StoredSnippet>(FetchRequest::where("isLocallyDeleted = 0"));
  }

  QObject observer;
  int completions = 0;
};

TEST_F(SnippetMigrationTest, MovesTheLegacyListsOnceAndKeepsThemAsABackup) {
  const SnippetFolder work = legacyFolder("Work", 0);
  // A snippet of a folder that is not in the list keeps its folder id.
  const QList<Snippet> snippets = {legacySnippet("a", work.id), legacySnippet("b", QUuid::createUuid())};
  const QByteArray snippetData = legacySnippets(snippets);
  const QByteArray folderData = LegacySnippetJson::toJsonArray(QList<SnippetFolder>{work});
  defaults->set(SM::kSnippetsKey, snippetData);
  defaults->set(SM::kFoldersKey, folderData);

  SnippetManager library(*stack, *defaults);
  SM::migrateIfNeeded(*stack, *defaults);
  EXPECT_TRUE(completed());
  EXPECT_GT(defaults->doubleForKey(QLatin1String(SM::kTimestampKey)), 1.6e9);
  EXPECT_EQ(completions, 1);
  // The manager reloaded on the notification.
  ASSERT_EQ(library.snippets().size(), 2);
  EXPECT_EQ(library.snippetWithId(snippets[0].id), snippets[0]);
  EXPECT_EQ(library.snippetWithId(snippets[1].id)->folderId, snippets[1].folderId);
  EXPECT_EQ(library.folderWithId(work.id), work);
  // The "General" the first load made for an empty store is not left beside the migrated
  // folders.
  EXPECT_EQ(library.folders(), QList<SnippetFolder>{work});
  EXPECT_EQ(defaults->dataValue(SM::kSnippetsKey), snippetData);
  EXPECT_EQ(defaults->dataValue(SM::kFoldersKey), folderData);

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
  EXPECT_EQ(stack->viewContext().count<StoredSnippetFolder>(), 0);
}

TEST_F(SnippetMigrationTest, AListThatDoesNotReadStaysAndKeepsTheMigrationOpen) {
  QJsonObject broken = LegacySnippetJson::toJson(legacySnippet("no tags"));
  broken.remove(QStringLiteral("tags"));
  const QByteArray snippetData = QJsonDocument(QJsonArray{broken}).toJson();
  const SnippetFolder work = legacyFolder("Work", 0);
  defaults->set(SM::kSnippetsKey, snippetData);
  defaults->set(SM::kFoldersKey, LegacySnippetJson::toJsonArray(QList<SnippetFolder>{work}));

  SM::migrateIfNeeded(*stack, *defaults);
  EXPECT_FALSE(completed());
  EXPECT_EQ(defaults->dataValue(SM::kSnippetsKey), snippetData);
  EXPECT_EQ(stack->viewContext().count<StoredSnippetFolder>(), 1);

  // The folders were moved once: a folder deleted since is not brought back by the next start.
  SnippetManager library(*stack, *defaults);
  library.deleteFolder(work.id, std::nullopt);
  SM::migrateIfNeeded(*stack, *defaults);
  EXPECT_FALSE(completed());
  library.loadFolders();
  EXPECT_FALSE(library.folderWithId(work.id));

  // Once the data reads (a repaired backup), it moves and the migration completes.
  broken.insert(QStringLiteral("tags"), QJsonArray());
  defaults->set(SM::kSnippetsKey, QJsonDocument(QJsonArray{broken}).toJson());
  SM::migrateIfNeeded(*stack, *defaults);
  EXPECT_TRUE(completed());
  EXPECT_EQ(liveSnippetRows(), 1);
}

TEST_F(SnippetMigrationTest, AListHoldingAnIdTwiceStillVerifiesAndIsWrittenOnce) {
  const Snippet twice = legacySnippet("twice");
  defaults->set(SM::kSnippetsKey, legacySnippets({twice, twice, legacySnippet("once")}));
  SM::migrateIfNeeded(*stack, *defaults);
  EXPECT_TRUE(completed());
  EXPECT_EQ(liveSnippetRows(), 2);
  // A crash before the flag was written: the next start writes the same rows, no new ones.
  defaults->remove(QLatin1String(SM::kCompletedKey));
  defaults->remove(QLatin1String(SM::kSnippetsMovedKey));
  SM::migrateIfNeeded(*stack, *defaults);
  EXPECT_EQ(liveSnippetRows(), 2);
}

}  // namespace
