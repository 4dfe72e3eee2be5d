// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Diagnostics/CrashMonitor.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/FullFileSystem.h"
#include "Support/TestEnvironment.h"

namespace {

const QString kVersion = QStringLiteral("2.4 (118)");

class CrashMonitorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root.isValid());
    folder = root.filePath(QStringLiteral("Zelkora"));
    Clock::setShared(&clock);
  }
  void TearDown() override { Clock::setShared(nullptr); }

  // One launch of the program: a new monitor over the same folder.
  std::unique_ptr<CrashMonitor> launch(const QString& version = kVersion,
                                       const QString& legacyFolder = QString()) {
    return std::make_unique<CrashMonitor>(folder, version, legacyFolder);
  }
  QString statePath() const { return QDir(folder).filePath(QStringLiteral("CrashState.json")); }
  // The record once what the monitor has queued is written.
  static void written(CrashMonitor& monitor) {
    monitor.queue().waitUntilIdle();
  }
  QJsonObject stateOnDisk() const {
    QFile file(statePath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
  }
  void writeState(const QByteArray& bytes, const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }

  QTemporaryDir root;
  QString folder;
  MemoryClock clock{QDateTime(QDate(2026, 12, 15), QTime(6, 21, 0, 250), Qt::UTC)};
};

TEST_F(CrashMonitorTest, UncleanThenCleanRunsAcrossLaunches) {
  const QDateTime firstLaunch = clock.now();
  {
    auto monitor = launch();
    EXPECT_FALSE(monitor->beginSession().has_value()) << "first launch ever has nothing to judge";
    written(*monitor);
    // The record on disk is open, in the stored format.
    const QJsonObject state = stateOnDisk();
    ASSERT_EQ(state.keys(),
              (QStringList{"appVersion", "exitedCleanly", "lastLaunchDate", "sessionId"}));
    EXPECT_FALSE(state.value("exitedCleanly").toBool(true));
    EXPECT_EQ(state.value("appVersion").toString(), kVersion);
    EXPECT_DOUBLE_EQ(state.value("lastLaunchDate").toDouble(),
                     firstLaunch.toMSecsSinceEpoch() / 1000.0 - 978307200.0);
    const QString id = state.value("sessionId").toString();
    EXPECT_EQ(id.size(), 36);
    EXPECT_EQ(id, id.toUpper());
    // The process dies here without marking a clean exit.
  }
  const QString crashedId = stateOnDisk().value("sessionId").toString();

  clock.advance(60'000);
  {
    auto monitor = launch();
    const std::optional<CrashReport> report = monitor->beginSession();
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->crashedSessionId, QUuid(crashedId));
    EXPECT_EQ(report->lastLaunchDate, firstLaunch);
    EXPECT_EQ(report->appVersion, kVersion);
    written(*monitor);
    EXPECT_NE(stateOnDisk().value("sessionId").toString(), crashedId);

    monitor->markCleanExit();
    // On disk before markCleanExit returned: nothing is left queued to be lost at exit.
    EXPECT_TRUE(stateOnDisk().value("exitedCleanly").toBool(false));
  }

  clock.advance(60'000);
  auto monitor = launch();
  EXPECT_FALSE(monitor->beginSession().has_value()) << "the previous run quit cleanly";
  written(*monitor);
  EXPECT_FALSE(stateOnDisk().value("exitedCleanly").toBool(true));
}

TEST_F(CrashMonitorTest, UncleanRunIsReportedOnlyOnce) {
  launch()->beginSession();
  const auto second = launch()->beginSession();
  ASSERT_TRUE(second.has_value());
  // That launch died uncleanly too: the next one reports that run, not the first one again.
  const auto third = launch()->beginSession();
  ASSERT_TRUE(third.has_value());
  EXPECT_NE(third->crashedSessionId, second->crashedSessionId);
}

TEST_F(CrashMonitorTest, VersionChangeSkipsTheReport) {
  launch(QStringLiteral("2.4 (118)"))->beginSession();
  auto updated = launch(QStringLiteral("2.4 (119)"));
  testing::internal::CaptureStdout();
  const auto report = updated->beginSession();
  const std::string output = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(report.has_value());
  EXPECT_NE(output.find("[crash] ℹ️ Skipping crash report: app version changed from 2.4 (118) "
                        "to 2.4 (119)"),
            std::string::npos)
      << output;
  written(*updated);
  EXPECT_EQ(stateOnDisk().value("appVersion").toString(), "2.4 (119)");
  EXPECT_FALSE(stateOnDisk().value("exitedCleanly").toBool(true));
}

TEST_F(CrashMonitorTest, UnreadableStateCountsAsNoRecordAndIsReplaced) {
  const QByteArray valid =
      R"J({"sessionId":"6F1C2B4E-2A53-4C4B-9A55-0C7D1B9E2F10","lastLaunchDate":787472460.5,)J"
      R"J("exitedCleanly":false,"appVersion":"2.4 (118)"})J";
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"not JSON", "{not json"},
      {"empty file", ""},
      {"an array", "[1,2,3]"},
      {"missing exitedCleanly",
       R"J({"sessionId":"6F1C2B4E-2A53-4C4B-9A55-0C7D1B9E2F10","lastLaunchDate":1,"appVersion":"2.4 (118)"})J"},
      {"date as text",
       R"J({"sessionId":"6F1C2B4E-2A53-4C4B-9A55-0C7D1B9E2F10","lastLaunchDate":"x","exitedCleanly":false,"appVersion":"2.4 (118)"})J"},
      {"flag as number",
       R"J({"sessionId":"6F1C2B4E-2A53-4C4B-9A55-0C7D1B9E2F10","lastLaunchDate":1,"exitedCleanly":0,"appVersion":"2.4 (118)"})J"},
      {"bad UUID",
       R"J({"sessionId":"nope","lastLaunchDate":1,"exitedCleanly":false,"appVersion":"2.4 (118)"})J"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeState(c.bytes, statePath());
    auto monitor = launch();
    EXPECT_FALSE(monitor->beginSession().has_value());
    written(*monitor);
    EXPECT_TRUE(stateOnDisk().value("sessionId").isString()) << "replaced by a fresh record";
  }

  // The same record with an extra key still decodes, with its date from the 2001 reference.
  QJsonObject extra = QJsonDocument::fromJson(valid).object();
  extra.insert("somethingElse", 3);
  writeState(QJsonDocument(extra).toJson(), statePath());
  const auto report = launch()->beginSession();
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(report->crashedSessionId, QUuid("6F1C2B4E-2A53-4C4B-9A55-0C7D1B9E2F10"));
  EXPECT_EQ(report->lastLaunchDate.toMSecsSinceEpoch(), qint64(787472460500) + 978307200000);
}

TEST_F(CrashMonitorTest, CleanExitOnlyClosesARunBegunInThisProcess) {
  // No record at all: nothing is written.
  launch()->markCleanExit();
  EXPECT_FALSE(QFile::exists(statePath()));

  // A crashed run's record is loaded at start-up; quitting before the session began must not
  // mark that run clean, or its crash would never be reported.
  launch()->beginSession();
  launch()->markCleanExit();
  EXPECT_FALSE(stateOnDisk().value("exitedCleanly").toBool(true));
  EXPECT_TRUE(launch()->beginSession().has_value());
}

TEST_F(CrashMonitorTest, TheStateFileIsPrivateAndAFullDiskKeepsTheLastRecord) {
  // Mode 0600, also over a file an earlier release left readable by all.
  writeState("{}", statePath());
  QFile::setPermissions(statePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ReadGroup | QFileDevice::ReadOther);
  launch()->beginSession();
  EXPECT_EQ(QFile::permissions(statePath()),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                QFileDevice::WriteUser);

  // On a full disk the record of the crashed run stays as it was (not an empty file), and is
  // judged at the next launch once there is room again.
  FullFileSystem disk;
  if (!disk.mounted()) GTEST_SKIP() << disk.failure().toStdString();
  folder = disk.filePath(QStringLiteral("Zelkora"));
  const QString crashed = [&] {
    auto monitor = launch();
    monitor->beginSession();
    written(*monitor);
    return stateOnDisk().value("sessionId").toString();
  }();
  QFile before(statePath());
  ASSERT_TRUE(before.open(QIODevice::ReadOnly));
  const QByteArray record = before.readAll();
  ASSERT_FALSE(record.isEmpty());
  ASSERT_TRUE(disk.fillLeaving(0));
  {
    auto monitor = launch();
    monitor->beginSession();
    monitor->markCleanExit();
  }
  QFile after(statePath());
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_EQ(after.readAll(), record);
  disk.empty();
  const auto report = launch()->beginSession();
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(report->crashedSessionId, QUuid(crashed));
}

TEST_F(CrashMonitorTest, LegacyStateIsCopiedAndJudged) {
  const QString legacy = root.filePath(QStringLiteral("OldName"));
  {
    // The earlier release wrote an open record there and died.
    CrashMonitor old(legacy, kVersion);
    old.beginSession();
  }
  const QString legacyPath = QDir(legacy).filePath("CrashState.json");
  ASSERT_TRUE(QFile::exists(legacyPath));
  QFile legacyFile(legacyPath);
  ASSERT_TRUE(legacyFile.open(QIODevice::ReadOnly));
  const QByteArray legacyBytes = legacyFile.readAll();

  auto monitor = launch(kVersion, legacy);
  EXPECT_TRUE(monitor->beginSession().has_value());
  EXPECT_TRUE(QFile::exists(legacyPath)) << "copied, not moved";
  monitor->markCleanExit();

  // With both files present the current one is judged and nothing is copied.
  auto next = launch(kVersion, legacy);
  EXPECT_FALSE(next->beginSession().has_value());
  QFile again(legacyPath);
  ASSERT_TRUE(again.open(QIODevice::ReadOnly));
  EXPECT_EQ(again.readAll(), legacyBytes);
}

}  // namespace
