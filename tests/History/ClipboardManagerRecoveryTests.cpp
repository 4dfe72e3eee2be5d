// SPDX-License-Identifier: GPL-3.0-or-later
// Saves that never reached the store because it did not open are kept for the next launch.
#include <unistd.h>

#include <QProcess>
#include <cstdio>

#include "History/HistoryErase.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "History/HistorySavePipeline.h"

namespace {

// The parent's data folder and the number of items, handed to the child.
constexpr const char* kDataHomeVariable = "ZELKORA_RECOVERY_CHILD_DATA_HOME";
constexpr const char* kItemsVariable = "ZELKORA_RECOVERY_CHILD_ITEMS";

QString storeFilePath(const QString& dataHome) {
  return QDir(dataHome).filePath(QStringLiteral("Zelkora/ClipboardModel.sqlite"));
}

}  // namespace

// Not a test on its own: the child of the recovery test. The store cannot open (a folder stands
// where its file belongs); items are saved, one is deleted and one changed after the program
// started to quit, and the process ends without running any destructor.
TEST(ClipboardManagerRecoveryChild, QuitWithTheStoreClosed) {
  const QString dataHome = qEnvironmentVariable(kDataHomeVariable);
  if (dataHome.isEmpty()) GTEST_SKIP() << "runs only as the child of the recovery test";
  qputenv("XDG_DATA_HOME", dataHome.toUtf8());
  const int count = qEnvironmentVariableIntValue(kItemsVariable);
  auto* defaults = new UserDefaults(std::make_unique<MemoryDefaultsStorage>());
  UserDefaults::setStandard(defaults);
  auto* secrets = new MemorySecretStore;
  SecretStore::setShared(secrets);
  auto* stack = new HistoryStore;
  HistoryStore::setShared(stack);
  stack->persistentContainer();
  ASSERT_TRUE(
      TestEnvironment::waitUntil([&] { return stack->storeLoadError().has_value(); }, 20000));
  auto* history = new ClipboardManager;
  ClipboardItemList items;
  for (int i = 0; i < count; ++i) {
    ClipboardItem::Basics basics;
    basics.date = QDateTime::currentDateTimeUtc().addSecs(-i);
    items.append(ClipboardItem::initWithText(basics, QStringLiteral("kept item %1").arg(i)));
  }
  ClipboardItem::Basics secretBasics;
  secretBasics.isConcealed = true;
  ClipboardItemPtr secret =
      ClipboardItem::initWithText(secretBasics, QStringLiteral("recovery-secret-text"));
  items.append(secret);
  history->setClipboardItems(items);
  history->saves().saveItemsInBackground(items);
  history->erase().eraseItems({items.at(1)});
  history->prepareForTermination();
  // After the quit began: still kept.
  items.first()->setIsPinned(true);
  history->saves().saveItemsInBackground({items.first()});
  std::printf("child ids: %s %s\n", qPrintable(items.first()->id().toString(QUuid::WithoutBraces)),
              qPrintable(items.at(1)->id().toString(QUuid::WithoutBraces)));
  std::fflush(stdout);
  ::_exit(0);
}

TEST_F(HistoryTest, SavesOfAStoreThatNeverOpenedAreImportedAtTheNextLaunch) {
  const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
  ASSERT_FALSE(dataHome.isEmpty());
  ASSERT_TRUE(QDir().mkpath(storeFilePath(dataHome)));  // blocks the store file

  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(kDataHomeVariable), dataHome);
  environment.insert(QString::fromLatin1(kItemsVariable), QStringLiteral("120"));
  child.setProcessEnvironment(environment);
  child.start(
      QCoreApplication::applicationFilePath(),
      {QStringLiteral("--gtest_filter=ClipboardManagerRecoveryChild.QuitWithTheStoreClosed")});
  ASSERT_TRUE(child.waitForFinished(60000));
  const QString output = QString::fromUtf8(child.readAllStandardOutput());
  ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
  const qsizetype marker = output.indexOf(QStringLiteral("child ids: "));
  ASSERT_GE(marker, 0) << output.toStdString();
  const QStringList ids = output.mid(marker + 11).section(QLatin1Char('\n'), 0, 0).split(' ');
  ASSERT_EQ(ids.size(), 2);
  const QUuid pinnedId(ids.at(0));
  const QUuid deletedId(ids.at(1));

  const QString recovery =
      QDir(productFolder()).filePath(QStringLiteral("ClipboardModel.recovery"));
  ASSERT_TRUE(QFile::exists(recovery));
  EXPECT_FALSE(fileBytes(recovery).contains("recovery-secret-text"));

  // The next launch: the store opens and takes the kept rows in.
  ASSERT_TRUE(QDir(storeFilePath(dataHome)).removeRecursively());
  defaults->set(QStringLiteral("maxClipboardItems"), qint64(100000));
  ClipboardManager& history = makeManager();
  EXPECT_FALSE(QFile::exists(recovery));
  const std::vector<StoredClipboardItem> rows = storedRows();
  EXPECT_EQ(rows.size(), 120u);  // 120 texts and the concealed one, less the deleted one
  EXPECT_FALSE(storedRow(deletedId).has_value());
  ASSERT_TRUE(storedRow(pinnedId).has_value());
  EXPECT_TRUE(storedRow(pinnedId)->isPinned);
  // (Its text was sealed with the child's key, which lived in the child's memory only.)
  int concealed = 0;
  for (const StoredClipboardItem& row : rows) concealed += row.isConcealed ? 1 : 0;
  EXPECT_EQ(concealed, 1);
  EXPECT_EQ(history.clipboardItems().size(), 120);
}
