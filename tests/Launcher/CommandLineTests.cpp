// SPDX-License-Identifier: GPL-3.0-or-later
// The zelkora executable's command line as a shell or a packager's script meets it: the help and
// the version answer on standard output without a display or a bus, and a mistake prints the
// usage on standard error with status 2, before anything of the program loads.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace {

struct Answer {
  int status = -1;
  QString out;
  QString err;
};

// The executable with `arguments`, with no display and no session bus (with `waylandDisplay`,
// a Wayland session's WAYLAND_DISPLAY without Xwayland's DISPLAY).
Answer runProgram(const QStringList& arguments, const QString& waylandDisplay = QString()) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                           "QT_QPA_PLATFORM"})
    environment.remove(QString::fromLatin1(name));
  if (!waylandDisplay.isEmpty())
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandDisplay);
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(ZELKORA_PROGRAM_PATH), arguments);
  Answer run;
  if (!process.waitForFinished(10000)) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

TEST(CommandLineTest, HelpAndVersionAnswerOnStandardOutputWithoutADisplay) {
  for (const QString& option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
    const Answer run = runProgram({option});
    EXPECT_EQ(run.status, 0) << option.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("Usage: zelkora"))) << run.out.toStdString();
    // Every action the desktop entry and the completion offer is named.
    for (const char* action :
         {"clear-history", "close", "copy-last-item", "open", "paste-last-item"})
      EXPECT_TRUE(run.out.contains(QString::fromLatin1(action))) << action;
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
  }
  const Answer version = runProgram({QStringLiteral("--version")});
  EXPECT_EQ(version.status, 0) << version.err.toStdString();
  EXPECT_EQ(version.out, QStringLiteral("zelkora " ZELKORA_VERSION "\n"));
  EXPECT_TRUE(version.err.isEmpty()) << version.err.toStdString();
  // Help wins wherever it stands, before any action is tried.
  const Answer late = runProgram({QStringLiteral("--action"), QStringLiteral("open"),
                               QStringLiteral("--help")});
  EXPECT_EQ(late.status, 0) << late.err.toStdString();
  EXPECT_TRUE(late.out.startsWith(QStringLiteral("Usage: zelkora")));
}

TEST(CommandLineTest, AMistakePrintsTheUsageOnStandardErrorWithStatusTwo) {
  const struct {
    QStringList arguments;
    const char* says;
  } cases[] = {
      {{QStringLiteral("--frobnicate")}, "unknown option \"--frobnicate\""},
      {{QStringLiteral("stray")}, "unknown option \"stray\""},
      {{QStringLiteral("--action")}, "--action needs a name"},
      {{QStringLiteral("--action"), QStringLiteral("no-such-thing")},
       "unknown action \"no-such-thing\""},
      // A transformation paste names its hotkey by a UUID.
      {{QStringLiteral("--action"), QStringLiteral("transformation-")},
       "unknown action \"transformation-\""},
      {{QStringLiteral("--action"), QStringLiteral("transformation-upper")},
       "unknown action \"transformation-upper\""},
      {{QStringLiteral("--action"), QStringLiteral("transformation-6B29FC40-CA47-1067-B31D-00DD010662DZ")},
       "unknown action \"transformation-6B29FC40-CA47-1067-B31D-00DD010662DZ\""},
      {{QStringLiteral("--action"), QStringLiteral("transformation-00000000-0000-0000-0000-000000000000")},
       "unknown action"},
      {{QStringLiteral("--action"), QStringLiteral("open"), QStringLiteral("--action"),
        QStringLiteral("close")},
       "one action at a time"},
  };
  for (const auto& c : cases) {
    const Answer run = runProgram(c.arguments);
    const std::string what = c.arguments.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(run.status, 2) << what << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << what << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.says))) << what << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Usage: zelkora"))) << what;
  }
}

TEST(CommandLineTest, AnActionWithNobodyRunningSaysSoAndTheProgramNeedsADisplay) {
  // No bus: nobody runs, and only open would start the program, which needs a display.
  const Answer close = runProgram({QStringLiteral("--action"), QStringLiteral("close")});
  EXPECT_EQ(close.status, 1);
  EXPECT_TRUE(close.err.contains(QStringLiteral("not running"))) << close.err.toStdString();
  // A transformation paste's name as the program writes it (braces or not) is asked for too.
  for (const char* name : {"transformation-6B29FC40-CA47-1067-B31D-00DD010662DA",
                           "transformation-{6b29fc40-ca47-1067-b31d-00dd010662da}"}) {
    const Answer paste = runProgram({QStringLiteral("--action"), QString::fromLatin1(name)});
    EXPECT_EQ(paste.status, 1) << name << paste.err.toStdString();
    EXPECT_TRUE(paste.err.contains(QStringLiteral("not running"))) << name << paste.err.toStdString();
  }
  const Answer start = runProgram({});
  EXPECT_EQ(start.status, 1);
  EXPECT_TRUE(start.err.contains(QStringLiteral("no X display"))) << start.err.toStdString();
}

// In a Wayland session without Xwayland the program says that it needs Xwayland, never that the
// session has to be an X11 one.
TEST(CommandLineTest, AWaylandSessionWithoutXwaylandIsToldThatXwaylandIsNeeded) {
  const Answer start = runProgram({}, QStringLiteral("wayland-0"));
  EXPECT_EQ(start.status, 1);
  EXPECT_TRUE(start.err.contains(QStringLiteral("Zelkora needs Xwayland"))) << start.err.toStdString();
  EXPECT_TRUE(start.err.contains(QStringLiteral("a Wayland session with Xwayland")))
      << start.err.toStdString();
  EXPECT_FALSE(start.err.contains(QStringLiteral("start Zelkora from an X11 session")))
      << start.err.toStdString();
}

}  // namespace
