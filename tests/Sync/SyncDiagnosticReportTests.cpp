// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <atomic>
#include <thread>

#include "Support/ClipboardManagerTestSupport.h"
#include "Base/Settings.h"
#include "Support/Fakes/MemoryCloudDatabase.h"
#include "Sync/CloudDatabase/EmbeddedCloudDatabase.h"
#include "Sync/SyncDebugHelper.h"
#include "Sync/CloudMirrorRecordCoding.h"
#include "Sync/CloudStoreMirror.h"

namespace {

const QDateTime kNow(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC);

// A cloud database that takes requests and never answers them.
class SilentCloudDatabase : public MemoryCloudDatabase {
 public:
  int pending = 0;
  void accountStatus(std::function<void(CloudAccountStatus, std::optional<CloudError>)>) override {
    ++pending;
  }
  void fetchAllSubscriptions(
      std::function<void(QList<CloudSubscription>, std::optional<CloudError>)>) override {
    ++pending;
  }
  void performQuery(const CloudQuery&, RecordsCompletion) override { ++pending; }
};

// A real store in the temporary home, the memory cloud database and a manual clock at kNow.
class SyncDiagnosticReportTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    clock.setNow(kNow);
    helper.setDatabaseProvider([db = QPointer<CloudDatabase>(&database)]() -> CloudDatabase* { return db.data(); });
  }

  // Asks for the report and waits for it; the completion must run once, on the main thread.
  QString report() {
    int calls = 0;
    bool onMainThread = false;
    QString text;
    helper.generateDiagnosticReport([&](QString t) {
      ++calls;
      onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
      text = t;
    });
    EXPECT_EQ(calls, 0);  // returns before the work runs
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return calls > 0; }));
    TestEnvironment::waitUntil([] { return false; }, 50);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(onMainThread);
    return text;
  }

  void saveRows(const std::vector<StoredClipboardItem>& rows) {
    for (const StoredClipboardItem& row : rows) stack->mainConnection().insert(row);
    QString error;
    ASSERT_TRUE(stack->mainConnection().save(&error)) << error.toStdString();
  }

  static StoredClipboardItem datedRow(const std::optional<QString>& text,
                                  std::optional<QDateTime> date) {
    StoredClipboardItem item;
    item.id = QUuid::createUuid();
    item.content = text;
    item.date = date;
    return item;
  }

  static CloudRecord cloudRecord(const QString& text) {
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    CloudRecord record(QString::fromLatin1(CloudMirrorRecordCoding::kRecordType), id);
    record.setValue(QStringLiteral("CD_id"), id);
    record.setValue(QStringLiteral("CD_content"), text);
    record.setValue(QStringLiteral("CD_date"), kNow.addSecs(-60));
    return record;
  }

  void saveSubscription(const CloudSubscription& subscription) {
    bool saved = false;
    database.saveSubscription(subscription, [&](auto, auto error) {
      EXPECT_FALSE(error.has_value());
      saved = true;
    });
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return saved; }));
  }

  static QString storeFilePath() {
    return QDir(productFolder()).filePath(QStringLiteral("ClipboardModel.sqlite"));
  }

  MemoryCloudDatabase database;
  SyncDebugHelper helper;
};

}  // namespace

TEST_F(SyncDiagnosticReportTest, FullReportHasItsTenSectionsInOrderWithoutItemTextOrPasswords) {
  defaults->set(QStringLiteral("isCloudKitSyncEnabled"), true);
  defaults->set(QStringLiteral("LastHistoryToken"), 42);
  // The setting is meant to hold no password; the report drops one anyway.
  defaults->set(Settings::cloudDatabaseURL.key(),
                QStringLiteral("postgresql://alice:s3cret-pw@db.example.org:5432/zelkora"
                               "?sslmode=require&password=other-secret"));
  ASSERT_TRUE(loadStack());
  helper.setHistoryStore(stack.get());
  StoredClipboardItem concealed = datedRow(QStringLiteral("hunter2-concealed"), kNow.addSecs(-1800));
  concealed.isConcealed = true;
  StoredClipboardItem deleted = datedRow(QStringLiteral("soft deleted words"), kNow.addSecs(-900));
  deleted.isLocallyDeleted = true;
  // Any order; the soft-deleted row is the newest and counts.
  saveRows({datedRow(QStringLiteral("private words"), kNow.addSecs(-3600)), deleted, concealed,
            datedRow(QStringLiteral("undated words"), std::nullopt)});
  helper.setHistoryStateProvider([] {
    return SyncDebugHelper::HistorySyncState{2, kNow.addMSecs(-90900), false};
  });
  ASSERT_FALSE(database.simulateRemoteChange({cloudRecord(QStringLiteral("cloud words"))})
                   .error.has_value());
  CloudSubscription ours;
  ours.subscriptionID = QStringLiteral("Zelkora-DatabaseChanges");
  ours.notificationInfo = CloudNotificationInfo{true, false, std::nullopt};
  saveSubscription(ours);

  const QString text = report();
  const QString rule(60, QLatin1Char('='));
  const QString expected =
      rule +
      QStringLiteral(
          "\n"
          "📊 SYNC DIAGNOSTIC REPORT\n") +
      rule +
      QStringLiteral(
          "\n"
          "Generated: 2026-06-01T12:00:00Z\n"
          "\n"
          "1️⃣ Sync Setting: ✅ ENABLED\n"
          "\n"
          "2️⃣ Local Clipboard Items: 2\n"
          "   Last Sync: 2026-06-01 11:58:29 +0000 (90s ago)\n"
          "   Is Syncing: NO\n"
          "\n"
          "3️⃣ Store Items: 4\n"
          "   Newest item date: 2026-06-01 11:45:00 +0000\n"
          "\n"
          "4️⃣ Store:\n"
          "   Store 1:\n"
          "   └─ URL: ClipboardModel.sqlite\n"
          "   └─ Type: SQLite\n"
          "\n"
          "5️⃣ Store Loading Status:\n"
          "   ✅ Store loaded successfully\n"
          "\n"
          "6️⃣ Cloud Database Account Status: ✅ Available\n"
          "\n"
          "7️⃣ Sync Configuration:\n"
          "   Cloud Database Import: ✅ ENABLED\n"
          "   Tombstone System: ❌ DISABLED\n"
          "   Remote Change Notifications: ✅ ENABLED\n"
          "   Cloud Database: memory (default container)\n"
          "   Database URL: postgresql://alice@db.example.org:5432/zelkora?sslmode=require\n"
          "\n"
          "8️⃣ Cloud Database Subscription Status:\n"
          "   Total Subscriptions: 1\n"
          "   ✅ Subscription: Zelkora-DatabaseChanges\n"
          "      └─ Silent Notifications: ✅ YES\n"
          "      └─ Badge: NO\n"
          "      └─ Alert: NO\n"
          "      └─ Type: Database Subscription (monitors all changes)\n"
          "\n"
          "9️⃣ Persistent History Status:\n"
          "   History Token: ✅ EXISTS (token 42)\n"
          "   History Tracking: ✅ ENABLED\n"
          "   Store History Token: ") +
      QString::number(stack->currentHistoryToken()) +
      QStringLiteral(
          "\n"
          "   Mirror Export Position: none\n"
          "   Mirror Change Token: ❌ NOT FOUND\n"
          "\n"
          "🔟 Cloud Database Access: ✅ SUCCESS\n"
          "   └─ Found existing records in the cloud database\n"
          "\n") +
      rule + QStringLiteral("\nEND OF REPORT\n") + rule + QStringLiteral("\n");
  EXPECT_EQ(text.toStdString(), expected.toStdString());
  EXPECT_GT(stack->currentHistoryToken(), 0);
  for (const char* secret : {"words", "hunter2", "s3cret", "other-secret"})
    EXPECT_FALSE(text.contains(QLatin1String(secret))) << secret;
}

TEST_F(SyncDiagnosticReportTest, RunningMirrorsPositionsAndRecordsAreReportedWithoutTheirText) {
  defaults->set(QStringLiteral("isCloudKitSyncEnabled"), true);
  ASSERT_TRUE(loadStack());
  helper.setHistoryStore(stack.get());
  saveRows({datedRow(QStringLiteral("exported words"), kNow.addSecs(-10))});
  CloudStoreMirrorOptions options;
  options.watchLocalChanges = false;
  CloudStoreMirror mirror(database, options);
  int cycles = 0;
  QObject::connect(&mirror, &CloudStoreMirror::cycleFinished, [&] { ++cycles; });
  QString error;
  ASSERT_TRUE(mirror.start(*stack, &error)) << error.toStdString();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return cycles > 0 && mirror.isIdle(); }));
  ASSERT_GE(mirror.stats().exportedRecords, 1);

  const QString text = report();
  EXPECT_TRUE(text.contains(QStringLiteral("   Store History Token: ") +
                            QString::number(stack->currentHistoryToken()) +
                            QStringLiteral("\n   Mirror Export Position: ") +
                            QString::number(stack->currentHistoryToken()) +
                            QStringLiteral("\n   Mirror Change Token: ✅ EXISTS\n")))
      << text.toStdString();
  EXPECT_TRUE(
      text.contains(QStringLiteral("🔟 Cloud Database Access: ✅ SUCCESS\n"
                                   "   └─ Found existing records in the cloud database\n")));
  EXPECT_FALSE(text.contains(QStringLiteral("exported words")));
  mirror.stop();
}

TEST_F(SyncDiagnosticReportTest, FailedProbesBecomeLinesAndTheReportStillCompletes) {
  defaults->set(QStringLiteral("isCloudKitSyncEnabled"), true);
  // A folder where the store file should be keeps the store from loading.
  ASSERT_TRUE(QDir().mkpath(storeFilePath()));
  makeStack();
  stack->persistentContainer();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return stack->storeLoadError().has_value(); }));
  const StoreError loadError = *stack->storeLoadError();
  // A cloud container whose database file is not a database.
  const QString container = QDir(TestEnvironment::home()).filePath(QStringLiteral("Container"));
  ASSERT_TRUE(QDir().mkpath(container));
  {
    QFile file(QDir(container).filePath(EmbeddedCloudDatabase::databaseFileName()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
  }
  EmbeddedCloudDatabase::Options options;
  options.containerPath = container;
  options.watchFiles = false;
  EmbeddedCloudDatabase broken(options);
  std::optional<CloudError> openError;
  bool opened = false;
  broken.open([&](std::optional<CloudError> e) {
    openError = e;
    opened = true;
  });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return opened; }));
  ASSERT_TRUE(openError.has_value());
  helper.setDatabaseProvider([db = QPointer<CloudDatabase>(&broken)]() -> CloudDatabase* { return db.data(); });
  // No history manager runs in this test: section 2 is left out.

  const QString text = report();
  const QStringList headings =
      text.split(QLatin1Char('\n'))
          .filter(QRegularExpression(QStringLiteral("^(\\d\\x{FE0F}\\x{20E3}|\\x{1F51F}) ")));
  ASSERT_EQ(headings.size(), 9) << text.toStdString();
  const QStringList numbers = {"1", "3", "4", "5", "6", "7", "8", "9"};
  for (int i = 0; i < numbers.size(); ++i)
    EXPECT_TRUE(headings.at(i).startsWith(numbers.at(i))) << headings.at(i).toStdString();
  EXPECT_TRUE(headings.last().startsWith(QStringLiteral("🔟")));

  EXPECT_TRUE(text.contains(QRegularExpression(
      QStringLiteral("\n3️⃣ Store Items: ❌ Error fetching: \\S[^\n]*\n\n4️⃣"))))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("4️⃣ Store:\n\n5️⃣")));
  EXPECT_TRUE(text.contains(QStringLiteral("5️⃣ Store Loading Status:\n"
                                           "   ❌ Store failed to load\n"
                                           "   └─ Error: ") +
                            loadError.localizedDescription + QStringLiteral("\n   └─ Domain: ") +
                            loadError.domain + QStringLiteral("\n   └─ Code: ") +
                            QString::number(loadError.code) + QStringLiteral("\n\n")));
  EXPECT_TRUE(
      text.contains(QStringLiteral("6️⃣ Cloud Database Account Status: ❓ Could Not Determine\n")));
  // Without a store there is no remote-change line and no store bookkeeping.
  EXPECT_TRUE(
      text.contains(QStringLiteral("   Tombstone System: ❌ DISABLED\n"
                                   "   Cloud Database: embedded (")));
  EXPECT_TRUE(text.contains(QStringLiteral("8️⃣ Cloud Database Subscription Status:\n"
                                           "   ❌ Failed to fetch subscriptions\n"
                                           "   └─ Error: ") +
                            openError->localizedDescription + QStringLiteral("\n\n9️⃣")));
  EXPECT_TRUE(
      text.contains(QStringLiteral("9️⃣ Persistent History Status:\n"
                                   "   History Token: ❌ NOT FOUND (will process all "
                                   "history)\n\n🔟")));
  EXPECT_TRUE(text.contains(QStringLiteral("🔟 Cloud Database Access: ❌ FAILED\n"
                                           "   └─ Error: ") +
                            openError->localizedDescription +
                            QStringLiteral("\n   └─ Error Code: 24\n\n") +
                            QString(60, QLatin1Char('=')) + QStringLiteral("\nEND OF REPORT\n")));
  EXPECT_TRUE(text.endsWith(QString(60, QLatin1Char('=')) + QLatin1Char('\n')));
  stack.reset();
}

TEST_F(SyncDiagnosticReportTest, SyncSettingAndAccountStatus) {
  helper.setHistoryStore(nullptr);
  database.setAccountStatus(CloudAccountStatus::Restricted);
  struct Case {
    std::optional<bool> setting;
    const char* settingLine;
    const char* accountLine;
  };
  // A missing key reads as the settings table's default, on, in the report's first section and
  // for the account check alike; with sync off the database is not asked.
  const std::vector<Case> cases = {
      {std::nullopt, "1️⃣ Sync Setting: ✅ ENABLED\n",
       "6️⃣ Cloud Database Account Status: ⚠️ Restricted\n"},
      {false, "1️⃣ Sync Setting: ❌ DISABLED\n",
       "6️⃣ Cloud Database Account Status: ❌ No Account (not signed in to the cloud database)\n"},
      {true, "1️⃣ Sync Setting: ✅ ENABLED\n",
       "6️⃣ Cloud Database Account Status: ⚠️ Restricted\n"},
  };
  for (const Case& c : cases) {
    if (c.setting)
      defaults->set(QStringLiteral("isCloudKitSyncEnabled"), *c.setting);
    else
      defaults->remove(QStringLiteral("isCloudKitSyncEnabled"));
    const QString text = report();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.settingLine))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.accountLine))) << text.toStdString();
  }
}

TEST_F(SyncDiagnosticReportTest, HistorySectionShowsNeverSyncedAndIsLeftOutWithoutAManager) {
  helper.setHistoryStore(nullptr);
  helper.setHistoryStateProvider([] {
    return SyncDebugHelper::HistorySyncState{0, std::nullopt, true};
  });
  EXPECT_TRUE(
      report().contains(QStringLiteral("\n\n2️⃣ Local Clipboard Items: 0\n"
                                       "   Last Sync: Never\n"
                                       "   Is Syncing: YES\n\n3️⃣")));
  helper.setHistoryStateProvider([] { return std::nullopt; });
  const QString text = report();
  EXPECT_FALSE(text.contains(QStringLiteral("2️⃣")));
  EXPECT_TRUE(text.contains(QStringLiteral("✅ ENABLED\n\n3️⃣")));
}

TEST_F(SyncDiagnosticReportTest, HistorySectionReadsTheRunningManager) {
  ASSERT_TRUE(loadStack());
  helper.setHistoryStore(stack.get());
  saveRows({datedRow(QStringLiteral("one"), kNow.addSecs(-20)),
            datedRow(QStringLiteral("two"), kNow.addSecs(-10))});
  ClipboardManager& history = makeManager();
  // As the program connects its history to the report.
  helper.setHistoryStateProvider([&history] {
    return SyncDebugHelper::HistorySyncState{history.clipboardItems().size(),
                                                 history.lastSyncDate(), history.isSyncing()};
  });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return history.clipboardItems().size() == 2; }));
  EXPECT_TRUE(
      report().contains(QStringLiteral("2️⃣ Local Clipboard Items: 2\n"
                                       "   Last Sync: Never\n"
                                       "   Is Syncing: NO\n\n3️⃣")));
}

TEST_F(SyncDiagnosticReportTest, EmptyStoreHasACountAndNoNewestDate) {
  ASSERT_TRUE(loadStack());
  helper.setHistoryStore(stack.get());
  EXPECT_TRUE(report().contains(QStringLiteral("3️⃣ Store Items: 0\n\n4️⃣")));
}

TEST_F(SyncDiagnosticReportTest, CompletesOnceOnTheMainThreadWhenAskedFromAnotherThread) {
  helper.setHistoryStore(nullptr);
  std::atomic<int> calls = 0;
  std::atomic<bool> onMainThread = false;
  std::thread caller([&] {
    helper.generateDiagnosticReport([&](QString text) {
      onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
      EXPECT_TRUE(text.endsWith(QStringLiteral("END OF REPORT\n") + QString(60, QLatin1Char('=')) +
                                QLatin1Char('\n')));
      ++calls;
    });
  });
  caller.join();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return calls > 0; }));
  TestEnvironment::waitUntil([] { return false; }, 50);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(onMainThread);
}

TEST_F(SyncDiagnosticReportTest, DatabaseClosedWhileARequestIsPendingStillEndsTheReport) {
  defaults->set(QStringLiteral("isCloudKitSyncEnabled"), true);
  helper.setHistoryStore(nullptr);
  auto silent = std::make_unique<SilentCloudDatabase>();
  helper.setDatabaseProvider([db = QPointer<CloudDatabase>(silent.get())]() -> CloudDatabase* { return db.data(); });
  int calls = 0;
  QString text;
  helper.generateDiagnosticReport([&](QString t) {
    text = t;
    ++calls;
  });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return silent->pending == 1; }));
  TestEnvironment::waitUntil([] { return false; }, 50);
  EXPECT_EQ(calls, 0);
  silent.reset();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return calls > 0; }));
  TestEnvironment::waitUntil([] { return false; }, 50);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(
      text.contains(QStringLiteral("6️⃣ Cloud Database Account Status: ❓ Could Not Determine\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("   Cloud Database: ❌ NOT AVAILABLE\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("🔟 Cloud Database Access: ❌ FAILED\n")));
}

TEST(SyncDiagnosticRedaction, ConnectionStringsLoseTheirPasswords) {
  const std::vector<std::pair<QString, QString>> cases = {
      {"postgresql://alice:pw1@db.example.org:5432/zelkora?sslmode=require&password=pw2",
       "postgresql://alice@db.example.org:5432/zelkora?sslmode=require"},
      {"POSTGRES://Bob:pw1@h/d", "POSTGRES://Bob@h/d"},
      {"postgres://db.example.org/zelkora", "postgres://db.example.org/zelkora"},
      {"postgresql://[::1]:5432,other:5433/db", "postgresql://[::1]:5432,other:5433/db"},
      {"postgresql:///zelkora?host=/run/postgresql&sslpassword=pw1",
       "postgresql:///zelkora?host=/run/postgresql"},
      {"postgresql://alice:@h/d", "postgresql://alice@h/d"},
      // Text that does not read as a URI is not shown: a password may hide in it.
      {"postgresql://u:pw/1@host/db", "postgresql://(not shown)"},
      {"postgresql://host/db?password=pw1&2", "postgresql://(not shown)"},
      {"host=db.example.org user=alice password='pw 1\\' x' dbname=zelkora",
       "host=db.example.org user=alice dbname=zelkora"},
      {"host=h PASSWORD = pw1 dbname=d application_name='my app'",
       "host=h dbname=d application_name='my app'"},
      {"pw1", "(not shown)"},
      {"host=h password='pw1", "(not shown)"},
      {"  ", ""},
  };
  for (const auto& [input, expected] : cases) {
    const QString redacted = SyncDebugHelper::redactedConnectionString(input);
    EXPECT_EQ(redacted.toStdString(), expected.toStdString()) << input.toStdString();
    EXPECT_FALSE(redacted.contains(QStringLiteral("pw"))) << input.toStdString();
  }
}
