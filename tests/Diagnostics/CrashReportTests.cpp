// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrlQuery>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Base/TemporaryFileArea.h"
#include "Diagnostics/CrashMonitor.h"
#include "Diagnostics/CrashReportJournal.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/Fakes/MemoryCrashReportPrompts.h"
#include "Support/TestEnvironment.h"

namespace {

const QString kVersion = QStringLiteral("2.4 (118)");
const QString kExecutable = QStringLiteral("/usr/bin/zelkora");
const QByteArray kDump =
    "           PID: 4242 (zelkora)\n"
    "        Signal: 11 (SEGV)\n"
    "       Message: Process 4242 (zelkora) of user 1000 dumped core.\n"
    "                #0  0x00007f ClipboardManager::addClipboardItem (libzelkora)\n";

struct Call {
  QString program;
  QStringList arguments;
};

// The system as the report flow sees it, with every outside effect recorded.
class CrashReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root.isValid());
    Clock::setShared(&clock);
    services.executablePath = kExecutable;
    services.runCommand = [this](const QString& program, const QStringList& arguments) {
      commands.append({program, arguments});
      return commandResult;
    };
    services.journalLines = [this](const QDateTime& since, const QDateTime& until, int maxLines) {
      journalQueries.append({since, until});
      EXPECT_EQ(maxLines, CrashMonitor::kJournalTailLines);
      return journal;
    };
    services.writeAttachment = CrashMonitor::Services::system().writeAttachment;
    services.writePasteboard = [this](const QString& text) { pasteboard.append(text); };
    services.startDetached = [this](const QString& program, const QStringList& arguments) {
      launched.append({program, arguments});
      return mailToolAvailable;
    };
    services.openUrl = [this](const QUrl& url) {
      openedUrls.append(url);
      return true;
    };
    services.prompts = &prompts;
    services.supportAddress = QStringLiteral("support@example.org");
  }
  void TearDown() override { Clock::setShared(nullptr); }

  // The launch after a crash: the report of the crashed run and a monitor in its new session.
  CrashReport crashAndRelaunch() {
    CrashMonitor(root.path(), kVersion, QString(), services).beginSession();
    crashedLaunch = clock.now();
    clock.advance(3'600'000);
    monitor = std::make_unique<CrashMonitor>(root.path(), kVersion, QString(), services);
    const auto report = monitor->beginSession();
    EXPECT_TRUE(report.has_value());
    return report.value_or(CrashReport{});
  }

  // share() and everything it hands to the queue and the main thread.
  void shareAndSettle(const CrashReport& report) {
    monitor->share(report);
    TestEnvironment::waitUntil([this] {
      return !launched.isEmpty() || !openedUrls.isEmpty() || !prompts.shownAlerts.isEmpty();
    });
    monitor->queue().waitUntilIdle();
    TestEnvironment::processEvents();
  }

  QTemporaryDir root;
  MemoryClock clock{QDateTime(QDate(2026, 12, 15), QTime(6, 21, 0), Qt::UTC)};
  CrashMonitor::Services services;
  MemoryCrashReportPrompts prompts;
  std::unique_ptr<CrashMonitor> monitor;
  QDateTime crashedLaunch;

  CrashMonitor::CommandResult commandResult{true, 0, kDump};
  QStringList journal;
  bool mailToolAvailable = true;
  QList<Call> commands;
  QList<QPair<QDateTime, QDateTime>> journalQueries;
  QStringList pasteboard;
  QList<Call> launched;
  QList<QUrl> openedUrls;
};

QString argumentAfter(const QStringList& arguments, const QString& option) {
  const qsizetype at = arguments.indexOf(option);
  return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

QStringList attachedFiles(const QStringList& arguments) {
  QStringList files;
  for (qsizetype i = 0; i + 1 < arguments.size(); ++i)
    if (arguments.at(i) == QLatin1String("--attach")) files.append(arguments.at(i + 1));
  return files;
}

// The bytes of a file the report flow wrote: a private one of the temporary-file area.
QByteArray privateFileContents(const QString& path) {
  EXPECT_TRUE(path.startsWith(TemporaryFileArea::rootPath() + '/')) << path.toStdString();
  EXPECT_TRUE(QFileInfo(path).fileName().startsWith("Zelkora-"));
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  EXPECT_FALSE(file.permissions().testAnyFlags(QFileDevice::ReadGroup | QFileDevice::ReadOther));
  return file.readAll();
}

TEST_F(CrashReportTest, SharedReportGoesToClipboardAndMailWithTheDumpAttached) {
  journal = {QStringLiteral("2026-12-15T06:30:00.000Z warning: store save failed"),
             QStringLiteral("2026-12-15T06:31:00.000Z error: something & more")};
  const CrashReport report = crashAndRelaunch();
  shareAndSettle(report);

  // The newest dump of our own executable since the crashed run began, asked without a shell.
  ASSERT_EQ(commands.size(), 1);
  EXPECT_EQ(commands[0].program, "coredumpctl");
  EXPECT_EQ(commands[0].arguments,
            (QStringList{"--no-pager", "-1",
                         "--since=@" + QString::number(crashedLaunch.toSecsSinceEpoch()), "info",
                         "COREDUMP_EXE=" + kExecutable}));
  // Journal lines of the crashed run: from its launch to this run's launch.
  ASSERT_EQ(journalQueries.size(), 1);
  EXPECT_EQ(journalQueries[0].first, crashedLaunch);
  EXPECT_EQ(journalQueries[0].second, clock.now());

  ASSERT_EQ(pasteboard.size(), 1);
  const QString text = pasteboard[0];
  const QString id = report.crashedSessionId.toString(QUuid::WithoutBraces).toUpper();
  EXPECT_TRUE(
      text.startsWith("Zelkora detected an unexpected quit on the previous launch.\n\n"
                      "Session ID: " +
                      id + "\nApp Version: 2.4 (118)\nLinux: "))
      << text.toStdString();
  EXPECT_TRUE(text.contains("\nLast Launch (crashed): ")) << text.toStdString();
  EXPECT_TRUE(text.contains("\n\nDiagnostics Log (tail):\n" + journal.join('\n') +
                            "\n\nSystem Crash Report:\n" + QString::fromUtf8(kDump)))
      << text.toStdString();
  EXPECT_TRUE(text.endsWith(QString::fromUtf8(kDump)));

  ASSERT_EQ(launched.size(), 1);
  EXPECT_EQ(launched[0].program, "xdg-email");
  const QStringList& args = launched[0].arguments;
  EXPECT_EQ(argumentAfter(args, "--subject"), "Zelkora Crash Report");
  EXPECT_EQ(args.last(), QStringLiteral("support@example.org"));
  const QStringList attachments = attachedFiles(args);
  ASSERT_EQ(attachments.size(), 2);
  EXPECT_TRUE(openedUrls.isEmpty());
  EXPECT_TRUE(prompts.shownAlerts.isEmpty());

  // The mail says exactly what was copied: the text is the first attachment, which the draft's
  // body names. Both attachments are private files inside the temporary-file area.
  EXPECT_TRUE(argumentAfter(args, "--body").contains(QFileInfo(attachments[0]).fileName()));
  EXPECT_EQ(privateFileContents(attachments[0]), text.toUtf8());
  EXPECT_TRUE(QFileInfo(attachments[0]).fileName().endsWith("-crash-report.txt"));
  EXPECT_EQ(privateFileContents(attachments[1]), kDump);
  EXPECT_TRUE(QFileInfo(attachments[1]).fileName().endsWith("-coredump.txt"));
}

// The launch hands the monitor its services without waiting for the monitor's queue: a report
// shared right after is made with them, not with the ones the monitor was made with.
TEST_F(CrashReportTest, ServicesSetJustBeforeAShareAreTheOnesItUses) {
  const CrashReport report = crashAndRelaunch();
  QStringList earlierPasteboard;
  CrashMonitor::Services later = services;
  services.writePasteboard = [&earlierPasteboard](const QString& text) {
    earlierPasteboard.append(text);
  };
  services.runCommand = [](const QString&, const QStringList&) {
    return CrashMonitor::CommandResult{false, 1, {}};
  };
  monitor = std::make_unique<CrashMonitor>(root.path(), kVersion, QString(), services);
  MemoryCrashReportPrompts laterPrompts;
  later.prompts = &laterPrompts;
  monitor->setServices(later);
  monitor->share(report);
  TestEnvironment::waitUntil([this] { return !launched.isEmpty() || !openedUrls.isEmpty(); });
  monitor->queue().waitUntilIdle();
  TestEnvironment::processEvents();

  EXPECT_TRUE(earlierPasteboard.isEmpty());
  ASSERT_EQ(pasteboard.size(), 1);
  ASSERT_EQ(commands.size(), 1);
  EXPECT_EQ(launched.size(), 1);
  EXPECT_TRUE(prompts.shownAlerts.isEmpty());
}

TEST_F(CrashReportTest, ALongReportKeepsEveryProgramArgumentShort) {
  // Linux refuses a single argument over 128 KiB: a long journal must not stop the draft.
  const QString line = QStringLiteral("warning: a long line of the journal ü ") + QString(200, 'x');
  for (int i = 0; i < 1000; ++i) journal.append(line);
  const CrashReport report = crashAndRelaunch();
  shareAndSettle(report);
  ASSERT_EQ(pasteboard.size(), 1);
  ASSERT_GT(pasteboard[0].toUtf8().size(), 200 * 1024);
  ASSERT_EQ(launched.size(), 1);
  for (const QString& argument : launched[0].arguments)
    EXPECT_LT(argument.toUtf8().size(), 128 * 1024);
  const QStringList attachments = attachedFiles(launched[0].arguments);
  ASSERT_FALSE(attachments.isEmpty());
  EXPECT_EQ(privateFileContents(attachments[0]), pasteboard[0].toUtf8());

  // Without xdg-email the mail link carries the beginning of the text and says where the rest is.
  mailToolAvailable = false;
  launched.clear();
  pasteboard.clear();
  shareAndSettle(report);
  ASSERT_EQ(openedUrls.size(), 1);
  EXPECT_LT(openedUrls[0].toEncoded().size(), 128 * 1024);
  const QString body = QUrlQuery(openedUrls[0]).queryItemValue("body", QUrl::FullyDecoded);
  EXPECT_TRUE(body.startsWith(pasteboard[0].left(1000)));
  EXPECT_TRUE(body.endsWith("the whole text is on the clipboard.]"))
      << body.right(200).toStdString();
}

TEST_F(CrashReportTest, NoDumpShowsTheAlertAndSendsNothing) {
  const struct {
    const char* name;
    CrashMonitor::CommandResult result;
  } cases[] = {
      {"coredumpctl missing", {false, -1, {}}},
      {"no matching dump", {true, 1, "No coredumps found.\n"}},
      {"empty output", {true, 0, "  \n"}},
  };
  const CrashReport report = crashAndRelaunch();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    commandResult = c.result;
    prompts.shownAlerts.clear();
    shareAndSettle(report);
    ASSERT_EQ(prompts.shownAlerts.size(), 1);
    EXPECT_EQ(prompts.shownAlerts[0].message, "No Crash Log Available");
    EXPECT_EQ(prompts.shownAlerts[0].buttons, QStringList{"OK"});
    EXPECT_TRUE(pasteboard.isEmpty());
    EXPECT_TRUE(launched.isEmpty());
    EXPECT_TRUE(openedUrls.isEmpty());
  }
}

TEST_F(CrashReportTest, WithoutXdgEmailAMailtoLinkCarriesTheWholeText) {
  mailToolAvailable = false;
  journal = {QStringLiteral("error: a=1&b=2 #frag +plus 100%")};
  const CrashReport report = crashAndRelaunch();
  shareAndSettle(report);

  ASSERT_EQ(openedUrls.size(), 1);
  const QUrl url = openedUrls[0];
  EXPECT_EQ(url.scheme(), "mailto");
  EXPECT_EQ(url.path(), QStringLiteral("support@example.org"));
  // "&", "=", "#" and "+" in the text must not cut or change the body.
  const QUrlQuery query(url);
  EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "Zelkora Crash Report");
  ASSERT_EQ(pasteboard.size(), 1);
  EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded), pasteboard[0]);
  EXPECT_EQ(query.queryItems().size(), 2);
}

TEST_F(CrashReportTest, ReportBodyWithoutJournalLinesKeepsTheFixedNote) {
  const CrashReport report{QUuid::createUuid(),
                           QDateTime(QDate(2026, 12, 15), QTime(6, 21), Qt::UTC), kVersion};
  CrashMonitor monitor(root.path(), kVersion, QString(), services);
  const QString body = monitor.reportBody(report, QStringLiteral("dump"), true);
  EXPECT_TRUE(
      body.contains("\n\nDiagnostics Log (tail):\nDiagnostics logging removed.\n\n"
                    "System Crash Report:\ndump"))
      << body.toStdString();
  const QString without = monitor.reportBody(report, QStringLiteral("dump"), false);
  EXPECT_TRUE(without.endsWith("Diagnostics logging removed."));
  EXPECT_FALSE(without.contains("System Crash Report"));
}

// A build without a support address opens no draft to nobody: the report is on the clipboard.
TEST_F(CrashReportTest, WithoutASupportAddressTheReportGoesToTheClipboardOnly) {
  EXPECT_TRUE(CrashMonitor::Services::system().supportAddress.isEmpty());
  services.supportAddress.clear();
  const CrashReport report = crashAndRelaunch();
  monitor->share(report);
  TestEnvironment::waitUntil([this] { return !pasteboard.isEmpty(); });
  monitor->queue().waitUntilIdle();
  TestEnvironment::processEvents();
  ASSERT_EQ(pasteboard.size(), 1);
  EXPECT_TRUE(pasteboard[0].contains(QString::fromUtf8(kDump)));
  EXPECT_TRUE(launched.isEmpty());
  EXPECT_TRUE(openedUrls.isEmpty());
}

TEST_F(CrashReportTest, RealSystemWithoutDumpEndsInTheAlert) {
  // The real command runner and journal: on this machine there is no dump of the test
  // program (or no coredumpctl at all), so the flow must end in the alert.
  CrashMonitor::Services system = CrashMonitor::Services::system();
  system.writePasteboard = services.writePasteboard;
  system.startDetached = services.startDetached;
  system.openUrl = services.openUrl;
  system.prompts = &prompts;
  services = system;
  const CrashReport report = crashAndRelaunch();
  shareAndSettle(report);
  ASSERT_EQ(prompts.shownAlerts.size(), 1);
  EXPECT_EQ(prompts.shownAlerts[0].message, "No Crash Log Available");
  EXPECT_TRUE(pasteboard.isEmpty());
}

TEST(CrashReportJournal, ReadsOwnWarningsWithoutFailingWhenJournalIsMissing) {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  // Whatever the journal holds here (often nothing in a container), only our own warnings and
  // errors come back, in the documented shape, and never more than asked for.
  const QStringList lines = CrashReportJournal::warningsAndErrors(now.addDays(-1), now, 5);
  EXPECT_LE(lines.size(), 5);
  for (const QString& line : lines)
    EXPECT_TRUE(
        line.contains(QStringLiteral(" warning: ")) || line.contains(QStringLiteral(" error: ")) ||
        line.contains(QStringLiteral(" critical: ")) || line.contains(QStringLiteral(" alert: ")) ||
        line.contains(QStringLiteral(" emergency: ")))
        << line.toStdString();
  EXPECT_TRUE(CrashReportJournal::warningsAndErrors(now, now.addDays(-1), 5).isEmpty());
  EXPECT_TRUE(CrashReportJournal::warningsAndErrors(now.addDays(-1), now, 0).isEmpty());
}

}  // namespace
