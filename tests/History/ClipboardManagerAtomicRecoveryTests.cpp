// SPDX-License-Identifier: GPL-3.0-or-later
// Atomic merges and splits that never reached the store because it did not open are kept for the
// next launch together with the pending saves.
#include <unistd.h>

#include <QProcess>
#include <cstdio>

#include "Support/ClipboardManagerTestSupport.h"
#include "History/HistorySavePipeline.h"

namespace {

constexpr const char* kDataHomeVariable = "ZELKORA_ATOMIC_RECOVERY_CHILD_DATA_HOME";

QString storeFilePath(const QString& dataHome) {
  return QDir(dataHome).filePath(QStringLiteral("Zelkora/ClipboardModel.sqlite"));
}

QString idText(const ClipboardItemPtr& item) { return item->id().toString(QUuid::WithoutBraces); }

}  // namespace

// Not a test on its own: the child of the test below. The store cannot open; six items are saved,
// three of them merged into one and another split in two, and the process ends without running
// any destructor once a last save after the start of the quit has run.
TEST(ClipboardManagerAtomicRecoveryChild, QuitWithTheStoreClosed) {
  const QString dataHome = qEnvironmentVariable(kDataHomeVariable);
  if (dataHome.isEmpty()) GTEST_SKIP() << "runs only as the child of the atomic recovery test";
  qputenv("XDG_DATA_HOME", dataHome.toUtf8());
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
  for (int i = 0; i < 6; ++i) {
    ClipboardItem::Basics basics;
    basics.date = QDateTime::currentDateTimeUtc().addSecs(-10 * i);
    items.append(ClipboardItem::initWithText(basics, QStringLiteral("source %1").arg(i)));
  }
  history->setClipboardItems(items);
  history->saves().saveItemsInBackground(items);

  // Each new item has its own identifier and the current time.
  const auto fresh = [](const QString& text) {
    ClipboardItem::Basics basics;
    basics.date = QDateTime::currentDateTimeUtc();
    return ClipboardItem::initWithText(basics, text);
  };
  const ClipboardItemPtr merged = fresh(QStringLiteral("source 0\nsource 1\nsource 2"));
  history->saves().performAtomicMerge(merged, {items.at(0), items.at(1), items.at(2)});
  const ClipboardItemList parts = {fresh(QStringLiteral("part one")),
                                   fresh(QStringLiteral("part two"))};
  history->saves().performAtomicSplit(parts, items.at(3));

  history->prepareForTermination();
  items.at(5)->setIsPinned(true);
  history->saves().saveItemsInBackground({items.at(5)});
  std::printf("child ids: %s %s %s %s %s %s %s %s %s\n", qPrintable(idText(items.at(0))),
              qPrintable(idText(items.at(1))), qPrintable(idText(items.at(2))),
              qPrintable(idText(items.at(3))), qPrintable(idText(items.at(4))),
              qPrintable(idText(items.at(5))), qPrintable(idText(merged)),
              qPrintable(idText(parts.at(0))), qPrintable(idText(parts.at(1))));
  std::fflush(stdout);
  ::_exit(0);
}

TEST_F(HistoryTest, MergesAndSplitsOfAStoreThatNeverOpenedAreImportedAtTheNextLaunch) {
  const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
  ASSERT_FALSE(dataHome.isEmpty());
  ASSERT_TRUE(QDir().mkpath(storeFilePath(dataHome)));  // blocks the store file

  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(kDataHomeVariable), dataHome);
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral(
                  "--gtest_filter=ClipboardManagerAtomicRecoveryChild.QuitWithTheStoreClosed")});
  ASSERT_TRUE(child.waitForFinished(60000));
  const QString output = QString::fromUtf8(child.readAllStandardOutput());
  ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
  const qsizetype marker = output.indexOf(QStringLiteral("child ids: "));
  ASSERT_GE(marker, 0) << output.toStdString();
  const QStringList texts = output.mid(marker + 11).section(QLatin1Char('\n'), 0, 0).split(' ');
  ASSERT_EQ(texts.size(), 9);
  std::vector<QUuid> ids;
  for (const QString& text : texts) ids.emplace_back(text);
  ASSERT_TRUE(
      QFile::exists(QDir(productFolder()).filePath(QStringLiteral("ClipboardModel.recovery"))));

  // The next launch: the store opens and takes the kept changes in.
  ASSERT_TRUE(QDir(storeFilePath(dataHome)).removeRecursively());
  ClipboardManager& history = makeManager();
  // The merged and the split sources are gone, the merged item and the parts are there.
  for (int i : {0, 1, 2, 3}) EXPECT_FALSE(storedRow(ids[i]).has_value()) << "source " << i;
  ASSERT_TRUE(storedRow(ids[6]).has_value());
  EXPECT_EQ(storedRow(ids[6])->content.value_or(QString()),
            QStringLiteral("source 0\nsource 1\nsource 2"));
  ASSERT_TRUE(storedRow(ids[7]).has_value());
  EXPECT_EQ(storedRow(ids[7])->content.value_or(QString()), QStringLiteral("part one"));
  ASSERT_TRUE(storedRow(ids[8]).has_value());
  EXPECT_EQ(storedRow(ids[8])->content.value_or(QString()), QStringLiteral("part two"));
  // Items the merge and split left alone keep their saved state, including the change made
  // after the quit began.
  ASSERT_TRUE(storedRow(ids[4]).has_value());
  ASSERT_TRUE(storedRow(ids[5]).has_value());
  EXPECT_TRUE(storedRow(ids[5])->isPinned);
  EXPECT_EQ(storedRows().size(), 5u);
  EXPECT_EQ(history.clipboardItems().size(), 5);
}
