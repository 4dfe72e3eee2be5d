// The real program under the test X server: with hot edges on, pushing the pointer against the
// docked edge shows the history window, and moving it away again hides it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QUuid>

#include "Support/TestEnvironment.h"

namespace {

const char* kRevealByEdge = R"SH(
set -u
program="$0"
finish() { [ -n "${zelkora:-}" ] && kill -TERM "$zelkora" 2>/dev/null && wait "$zelkora" 2>/dev/null; }
trap finish EXIT
owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.NameHasOwner string:com.brellow.Zelkora 2>/dev/null | grep -q true
}
shown() { xdotool search --onlyvisible --name '^Clipboard History$' >/dev/null 2>&1; }
wait_for() { for _ in $(seq 1 50); do "$@" && return 0; sleep 0.1; done; return 1; }
hidden() { ! shown; }
xdotool mousemove 400 300
"$program" >"$HOME/zelkora.log" 2>&1 & zelkora=$!
wait_for owned || { echo "the program never took the bus name"; cat "$HOME/zelkora.log"; exit 1; }
sleep 1
shown && echo "shown before the edge"
read -r width height < <(xdotool getdisplaygeometry)
xdotool mousemove $((width - 1)) $((height / 2))
wait_for shown && echo "shown at the right edge"
# Away from the window and the edge: a window the edge revealed closes by itself.
sleep 0.5
xdotool mousemove 5 5
wait_for hidden && echo "hidden after leaving"
# Resting against the left edge does nothing: the window is docked right.
xdotool mousemove 0 $((height / 2))
sleep 1.5
shown && echo "shown at the left edge"
echo done
)SH";

class HotEdgeProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server";
    for (const char* tool : {"dbus-run-session", "dbus-send", "bash", "xdotool"})
      if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
        GTEST_SKIP() << tool << " is not installed";
    m_home = QDir(TestEnvironment::home())
                 .filePath(QStringLiteral("edges-") +
                           QUuid::createUuid().toString(QUuid::Id128).left(8));
    for (const char* folder : {"/.config/Zelkora", "/.local/share", "/.cache", "/runtime"})
      QDir().mkpath(m_home + QLatin1String(folder));
    QFile::setPermissions(m_home + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }

  void writeSettings(const QJsonObject& settings) const {
    QFile file(m_home + QStringLiteral("/.config/Zelkora/defaults.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(settings).toJson());
  }

  QString runSession(const char* body) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home + QStringLiteral("/runtime"));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QProcess session;
    session.setProcessEnvironment(environment);
    session.setProcessChannelMode(QProcess::MergedChannels);
    session.start(QStringLiteral("dbus-run-session"),
                  {QStringLiteral("--"), QStringLiteral("bash"), QStringLiteral("-c"),
                   QString::fromUtf8(body), QStringLiteral(ZELKORA_PROGRAM_PATH)});
    QByteArray output;
    EXPECT_TRUE(TestEnvironment::waitForProcess(session, 60000, &output)) << output.toStdString();
    return QString::fromUtf8(output);
  }

  QString m_home;
};

}  // namespace

TEST_F(HotEdgeProgramTest, ThePointerAtTheDockedEdgeShowsTheHistoryWindow) {
  writeSettings({{QStringLiteral("enableHotEdgeReveal"), true},
                 {QStringLiteral("copyHistoryDockPosition"), QStringLiteral("right")},
                 {QStringLiteral("hasSeenWelcomeScreen"), true}});
  const QString output = runSession(kRevealByEdge);
  EXPECT_TRUE(output.contains(QStringLiteral("done"))) << output.toStdString();
  EXPECT_FALSE(output.contains(QStringLiteral("shown before the edge"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("shown at the right edge"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("hidden after leaving"))) << output.toStdString();
  EXPECT_FALSE(output.contains(QStringLiteral("shown at the left edge"))) << output.toStdString();
}
