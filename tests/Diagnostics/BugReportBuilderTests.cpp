// SPDX-License-Identifier: GPL-3.0-or-later
// The bug report's text: its sections from real files and the stored settings, the journal
// section through a fake reader, and what must never reach it (item text, passwords, keys).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include "Base/UserDefaults.h"
#include "Diagnostics/BugReportBuilder.h"
#include "Diagnostics/DebugLogCapture.h"
#include "Diagnostics/DebugLogger.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"

namespace {

class BugReportBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    defaults = std::make_unique<UserDefaults>(std::make_unique<MemoryDefaultsStorage>());
    UserDefaults::setStandard(defaults.get());
    ASSERT_TRUE(folder.isValid());
  }
  void TearDown() override { UserDefaults::setStandard(nullptr); }

  void write(const QString& name, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(folder.filePath(name)).absolutePath());
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  QString build(BugReportBuilder::Sources sources) {
    QString report;
    bool called = false;
    BugReportBuilder::build(sources, [&](const QString& text) {
      report = text;
      called = true;
    });
    EXPECT_TRUE(called);
    return report;
  }

  BugReportBuilder::Sources sources() {
    BugReportBuilder::Sources s;
    s.version = QStringLiteral("1.2.3");
    s.build = QStringLiteral("45");
    s.osReleasePath = folder.filePath(QStringLiteral("os-release"));
    s.dmiFolder = folder.filePath(QStringLiteral("dmi"));
    s.journal = [](const QDateTime&, int) { return QStringList(); };
    return s;
  }

  std::unique_ptr<UserDefaults> defaults;
  QTemporaryDir folder;
};

TEST_F(BugReportBuilderTest, SectionsInOrderWithTheirRules) {
  write(QStringLiteral("os-release"),
        "NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
  write(QStringLiteral("dmi/sys_vendor"), "LENOVO\n");
  write(QStringLiteral("dmi/product_name"), "20XW\n");
  write(QStringLiteral("dmi/product_version"), "To Be Filled By O.E.M.\n");
  BugReportBuilder::Sources s = sources();
  s.windowManagerName = [] { return QStringLiteral("Openbox"); };
  s.syncDiagnostics = [](std::function<void(const QString&)> done) { done(QStringLiteral("sync ok\n")); };
  const QString report = build(s);

  EXPECT_TRUE(report.startsWith(QStringLiteral("Zelkora Bug Report\n======================\n\nGenerated: ")));
  for (const QString& part :
       {QStringLiteral("\n\nAPP INFORMATION:\n----------------\nVersion: 1.2.3\nBuild: 45\n\n"),
        QStringLiteral("SYSTEM INFORMATION:\n-------------------\nSystem: Debian GNU/Linux 12 (bookworm)\n"),
        QStringLiteral("Machine: LENOVO 20XW\n"), QStringLiteral("Window Manager: Openbox\n"),
        QStringLiteral("Tray Host: Unknown\n"), QStringLiteral("Qt Version: "),
        QStringLiteral("\nUSER SETTINGS:\n-------------\n\nDEBUG SETTINGS:\n---------------\n"
                       "debugLoggingRuntimeGates: removed\ndebugLogCaptureEnabled: false\n"
                       "debugLogCaptureActive: false\ndebugShowHorizontalListStats: false\n"
                       "debugShowLinkPreviewQueueOverlay: false\n\n"),
        QStringLiteral("SYNC DIAGNOSTICS:\n-----------------\nsync ok\n\n"),
        QStringLiteral("RECENT CONSOLE LOGS (Last 500 entries):\n"
                       "----------------------------------------\n"
                       "No recent logs available: the program wrote no lines to the system journal "
                       "in the last five minutes. Settings > Help > Open Sync Debug Log records "
                       "more while it is open.\n\n")})
    EXPECT_TRUE(report.contains(part)) << qPrintable(part) << "\n---\n" << qPrintable(report);
  EXPECT_TRUE(report.endsWith(QStringLiteral("records more while it is open.\n\n")));
  EXPECT_FALSE(report.contains(QLatin1Char('\r')));
}

TEST_F(BugReportBuilderTest, MissingSystemFilesAndVersionLeaveTheirFallbacks) {
  BugReportBuilder::Sources s = sources();
  s.version.clear();
  s.build.clear();
  const QString report = build(s);
  EXPECT_FALSE(report.contains(QStringLiteral("\nVersion: ")));
  EXPECT_FALSE(report.contains(QStringLiteral("\nBuild: ")));
  EXPECT_TRUE(report.contains(QStringLiteral("System: Unknown\n")));
  EXPECT_TRUE(report.contains(QStringLiteral("Machine: Unknown (no readable DMI data)\n")));
  EXPECT_TRUE(report.contains(QStringLiteral("Sync diagnostics are not available.\n")));
}

// In the order of the settings table.
TEST_F(BugReportBuilderTest, UserSettingsListStoredAndRegisteredValuesInListOrder) {
  defaults->registerDefaults({{QStringLiteral("maxClipboardItems"), 200}});
  defaults->set(QStringLiteral("showCopyTime"), true);
  defaults->set(QStringLiteral("singleClickAction"), QStringLiteral("paste"));
  defaults->set(QStringLiteral("popoverHeight"), 512.5);
  defaults->set(QStringLiteral("someOtherKey"), QStringLiteral("not listed"));
  // Each under the name it is given; one without a name is left out.
  const auto name = [](const QString& key) {
    return key == QLatin1String("popoverHeight") ? QString() : QStringLiteral("Name of ") + key;
  };
  EXPECT_EQ(BugReportBuilder::userSettingsLines(name),
            QStringLiteral("Name of singleClickAction [singleClickAction]: paste\n"
                           "Name of showCopyTime [showCopyTime]: 1\n"
                           "Name of maxClipboardItems [maxClipboardItems]: 200\n"));
}

// A hotkey is one line, in the words `hotkeyText` gives its key code and modifiers together,
// under its key code's name, never as the numbers it is stored as.
TEST_F(BugReportBuilderTest, HotkeysReadAsTheirKeyNames) {
  defaults->set(QStringLiteral("popupHistoryHotkeyModifiers"), qint64(2048));
  defaults->set(QStringLiteral("popupHistoryHotkeyKeyCode"), qint64(6));
  const auto name = [](const QString& key) {
    return key.startsWith(QLatin1String("popupHistoryHotkey")) ? QStringLiteral("Quick Paste")
                                                               : QString();
  };
  const auto words = [](qint64 modifiers, qint64 keyCode) {
    return modifiers == 2048 && keyCode == 6 ? QStringLiteral("Alt+Z") : QStringLiteral("?");
  };
  EXPECT_EQ(BugReportBuilder::userSettingsLines(name, words),
            QStringLiteral("Quick Paste [popupHistoryHotkeyKeyCode]: Alt+Z\n"));
  BugReportBuilder::Sources s = sources();
  s.settingName = name;
  s.hotkeyText = words;
  const QString report = build(s);
  EXPECT_TRUE(report.contains(QStringLiteral("Quick Paste [popupHistoryHotkeyKeyCode]: Alt+Z\n")));
  EXPECT_FALSE(report.contains(QStringLiteral("[popupHistoryHotkeyModifiers]")));
}

TEST_F(BugReportBuilderTest, DebugSwitchesFollowTheCaptureAndTheFlags) {
  DebugLogCapture::shared().setEnabled(true);
  defaults->set(QStringLiteral("debugShowHorizontalListStats"), true);
  const QString lines = BugReportBuilder::debugSettingsLines();
  EXPECT_TRUE(lines.contains(QStringLiteral("debugLogCaptureEnabled: true\n")));
  EXPECT_TRUE(lines.contains(QStringLiteral("debugShowHorizontalListStats: true\n")));
  EXPECT_TRUE(lines.contains(QStringLiteral("debugShowLinkPreviewQueueOverlay: false\n")));
}

TEST_F(BugReportBuilderTest, LogSectionKeepsTheNewest500AndAsksForFiveMinutes) {
  BugReportBuilder::Sources s = sources();
  QDateTime askedSince;
  s.journal = [&askedSince](const QDateTime& since, int) {
    askedSince = since;
    QStringList lines;
    for (int i = 0; i < 620; ++i) lines << QStringLiteral("[t] [General] line %1").arg(i);
    return lines;
  };
  const QString section = BugReportBuilder::logLines(s);
  const QStringList lines = section.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 500);
  EXPECT_EQ(lines.first(), QStringLiteral("[t] [General] line 120"));
  EXPECT_EQ(lines.last(), QStringLiteral("[t] [General] line 619"));
  EXPECT_NEAR(askedSince.secsTo(QDateTime::currentDateTime()), 300, 2);
}

// The report may be mailed to anyone: the history's text and the secrets in logs and sync
// diagnostics stay out.
TEST_F(BugReportBuilderTest, NoItemTextPasswordOrKeyReachesTheReport) {
  const QString marker = QStringLiteral("ZK-ITEM-MARKER-7c1e");
  BugReportBuilder::Sources s = sources();
  s.itemTexts = [marker] {
    return QStringList{QStringLiteral("ok"), marker + QStringLiteral(" the rest of a long item text that the log cut")};
  };
  s.journal = [marker](const QDateTime&, int) {
    return QStringList{QStringLiteral("[t] [Paste] pasted \"") + marker + QStringLiteral(" the rest of a…\""),
                       QStringLiteral("[t] [Sync] connecting to postgres://bob:ZK-PASS-1@db.local/clips"),
                       QStringLiteral("[t] [Sync] options host=db password=ZK-PASS-2 user=bob"),
                       QStringLiteral("[t] [General] ok")};
  };
  s.syncDiagnostics = [](std::function<void(const QString&)> done) {
    done(QStringLiteral("api_key=ZK-KEY-3\ntoken: \"ZK-KEY-4\"\nrecords: 12\n"
                        "   History Token: ❌ NOT FOUND (will process all history)\n"
                        "   Mirror Change Token: ✅ EXISTS\nEncryption key: present\n"
                        "auth_token=ZK-KEY-5 Authorization: Bearer ZK-KEY-6\nkey=ZKKEY777abc\n"));
  };
  const QString report = build(s);
  for (const QString& secret : {marker, QStringLiteral("ZK-PASS-1"), QStringLiteral("ZK-PASS-2"),
                                QStringLiteral("ZK-KEY-3"), QStringLiteral("ZK-KEY-4"),
                                QStringLiteral("ZK-KEY-5"), QStringLiteral("ZK-KEY-6"),
                                QStringLiteral("ZKKEY777abc")})
    EXPECT_FALSE(report.contains(secret)) << qPrintable(secret);
  EXPECT_TRUE(report.contains(QStringLiteral("postgres://bob:***@db.local/clips")));
  EXPECT_TRUE(report.contains(QStringLiteral("[t] [General] ok\n")));
  EXPECT_TRUE(report.contains(QStringLiteral("records: 12\n")));
  EXPECT_TRUE(report.contains(QStringLiteral("History Token: ❌ NOT FOUND (will process all history)")));
  EXPECT_TRUE(report.contains(QStringLiteral("Mirror Change Token: ✅ EXISTS")));
  EXPECT_TRUE(report.contains(QStringLiteral("Encryption key: present")));
  EXPECT_TRUE(report.contains(QStringLiteral("[line withheld: it quotes clipboard item text]")));
}

TEST_F(BugReportBuilderTest, SaveCreatesTheFolderAndReplacesASameSecondReport) {
  const QString reports = folder.filePath(QStringLiteral("a/b/Zelkora Bug Reports"));
  const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
  QString error;
  ASSERT_TRUE(BugReportBuilder::save(QStringLiteral("first"), reports, when, &error));
  const std::optional<QString> path = BugReportBuilder::save(QStringLiteral("second"), reports, when, &error);
  ASSERT_TRUE(path);
  EXPECT_EQ(QFileInfo(*path).fileName(), QStringLiteral("Zelkora_BugReport_2026-03-04_05-06-07.txt"));
  QFile file(*path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("second"));

  write(QStringLiteral("plain-file"), "x");
  EXPECT_FALSE(BugReportBuilder::save(QStringLiteral("r"), folder.filePath(QStringLiteral("plain-file")), when, &error));
  EXPECT_FALSE(error.isEmpty());
}

}  // namespace

namespace {

// A journal file written from entries in the journal's export format by systemd-journal-remote
// (no journald needs to run). Each entry is a list of "FIELD=value"; a value holding a line
// break goes in the format's binary form.
class JournalFile {
 public:
  static QString tool() {
    for (const char* path : {"/lib/systemd/systemd-journal-remote", "/usr/lib/systemd/systemd-journal-remote"})
      if (QFileInfo(QString::fromLatin1(path)).isExecutable()) return QString::fromLatin1(path);
    return QString();
  }

  void add(qint64 pid, const QString& subsystem, const QDateTime& time, const QString& category,
           const QString& message) {
    const qint64 usec = time.toMSecsSinceEpoch() * 1000;
    field("__REALTIME_TIMESTAMP", QByteArray::number(usec));
    field("__MONOTONIC_TIMESTAMP", QByteArray::number(++m_monotonic));
    field("_BOOT_ID", "0123456789abcdef0123456789abcdef");
    field("_PID", QByteArray::number(pid));
    field("SYSLOG_IDENTIFIER", "zelkora");
    if (!subsystem.isEmpty()) field("ZELKORA_SUBSYSTEM", subsystem.toUtf8());
    field("ZELKORA_CATEGORY", category.toUtf8());
    field("MESSAGE", message.toUtf8());
    m_export += '\n';
  }

  // Writes the journal file into `folder`; the tool's error output on failure.
  QString writeInto(const QString& folder) const {
    const QString input = folder + QStringLiteral("/entries.export");
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly) || file.write(m_export) != m_export.size())
      return QStringLiteral("cannot write the export");
    file.close();
    QDir().mkpath(folder + QStringLiteral("/journal"));
    QProcess process;
    process.start(tool(), {QStringLiteral("--output=") + folder + QStringLiteral("/journal/test.journal"), input});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
      return QString::fromLocal8Bit(process.readAllStandardError());
    return QString();
  }

 private:
  void field(const char* name, const QByteArray& value) {
    if (!value.contains('\n')) {
      m_export += QByteArray(name) + '=' + value + '\n';
      return;
    }
    m_export += QByteArray(name) + '\n';
    quint64 size = quint64(value.size());
    for (int i = 0; i < 8; ++i) m_export += char((size >> (8 * i)) & 0xff);
    m_export += value + '\n';
  }

  QByteArray m_export;
  qint64 m_monotonic = 0;
};

class JournalReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (JournalFile::tool().isEmpty()) GTEST_SKIP() << "systemd-journal-remote is not installed";
    ASSERT_TRUE(folder.isValid());
    QLocale::setDefault(QLocale::c());
  }
  void TearDown() override { QLocale::setDefault(previousLocale); }

  QTemporaryDir folder;
  QLocale previousLocale;
};

}  // namespace

// The real reader over a journal file: only this process's entries of the program's subsystem
// from the asked time on, the newest `limit` of them oldest first, each as
// "[time with seconds] [category] message".
TEST_F(JournalReaderTest, ReadsThisProcesssEntriesOfTheProgramSinceTheTimeAsked) {
  const QString subsystem = DebugLogger::subsystem();
  const qint64 pid = 4242;
  const QDateTime now = QDateTime::currentDateTime();
  const QDateTime since = now.addSecs(-BugReportBuilder::kLogSeconds);
  JournalFile journal;
  journal.add(pid, subsystem, now.addSecs(-400), QStringLiteral("Sync"), QStringLiteral("too old"));
  for (int i = 0; i < 12; ++i)
    journal.add(pid, subsystem, since.addSecs(10 + i), QStringLiteral("Clipboard"),
                QStringLiteral("entry %1").arg(i));
  journal.add(pid + 1, subsystem, since.addSecs(30), QStringLiteral("Clipboard"),
              QStringLiteral("another process"));
  journal.add(pid, subsystem + QStringLiteral(".other"), since.addSecs(31), QStringLiteral("Clipboard"),
              QStringLiteral("another subsystem"));
  journal.add(pid, QString(), since.addSecs(32), QStringLiteral("Clipboard"),
              QStringLiteral("no subsystem"));
  const QDateTime last = QDateTime::fromSecsSinceEpoch(since.addSecs(40).toSecsSinceEpoch());
  journal.add(pid, subsystem, last, QStringLiteral("Sync"),
              QStringLiteral("Zürich ✓\nsecond line"));
  const QString error = journal.writeInto(folder.path());
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  const QString directory = folder.filePath(QStringLiteral("journal"));

  const QStringList lines = BugReportBuilder::readJournal(directory, pid, since, 5);
  ASSERT_EQ(lines.size(), 5) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(lines.mid(0, 4), (QStringList{QStringLiteral("[") + since.addSecs(18).time().toString(QStringLiteral("HH:mm:ss")) +
                                              QStringLiteral("] [Clipboard] entry 8"),
                                          QStringLiteral("[") + since.addSecs(19).time().toString(QStringLiteral("HH:mm:ss")) +
                                              QStringLiteral("] [Clipboard] entry 9"),
                                          QStringLiteral("[") + since.addSecs(20).time().toString(QStringLiteral("HH:mm:ss")) +
                                              QStringLiteral("] [Clipboard] entry 10"),
                                          QStringLiteral("[") + since.addSecs(21).time().toString(QStringLiteral("HH:mm:ss")) +
                                              QStringLiteral("] [Clipboard] entry 11")}));
  EXPECT_EQ(lines.last(), QStringLiteral("[") + last.time().toString(QStringLiteral("HH:mm:ss")) +
                              QStringLiteral("] [Sync] Zürich ✓\nsecond line"));

  const QStringList all = BugReportBuilder::readJournal(directory, pid, since, 500);
  EXPECT_EQ(all.size(), 13);
  for (const char* excluded : {"too old", "another process", "another subsystem", "no subsystem"})
    EXPECT_FALSE(all.join(QLatin1Char('\n')).contains(QLatin1String(excluded))) << excluded;
  // Nothing of the process since then, and a folder without journal files: no lines.
  EXPECT_TRUE(BugReportBuilder::readJournal(directory, pid, now.addSecs(60), 500).isEmpty());
  EXPECT_TRUE(BugReportBuilder::readJournal(folder.filePath(QStringLiteral("none")), pid, since, 500).isEmpty());
}
