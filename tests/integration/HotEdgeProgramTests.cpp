// SPDX-License-Identifier: GPL-3.0-or-later
// The real program under the test X server: with hot edges on, pushing the pointer against the
// docked edge shows the history window, and moving it away again hides it.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include "Support/ProgramSession.h"

namespace {

// The script reports by echoing a line for what it sees, and the test matches those exact words,
// so the two must change together. The pointer is parked at 400,300 before the start so that it
// touches no edge. Columns count from 0, so width - 1 is the last one: 1279 on a screen 1280 wide.
const char* kRevealByEdge = R"SH(
xdotool mousemove 400 300
start_program
# (A second for a window that must not show before the pointer reaches the edge.)
# stays-hidden: no window before the pointer reaches the edge
sleep 1
[ -n "$(shown)" ] && echo "shown before the edge"
read -r width height < <(xdotool getdisplaygeometry)
xdotool mousemove $((width - 1)) $((height / 2))
wait_shown && echo "shown at the right edge"
# Away from the window and the edge: a window the edge revealed closes by itself.
wait_window_settled "$(shown)"
xdotool mousemove 5 5
wait_hidden && echo "hidden after leaving"
# Resting against the left edge does nothing: the window is docked right.
xdotool mousemove 0 $((height / 2))
# (Resting there as long as opens the window at its own edge: it must not open.)
# stays-hidden: the left edge opens nothing
sleep 1.5
[ -n "$(shown)" ] && echo "shown at the left edge"
echo done
)SH";

class HotEdgeProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString missing = ProgramSession::unavailable({}, false);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    m_home = ProgramSession::freshHome(QStringLiteral("edges"));
  }

  // Replaces whatever the settings file held. Opening it creates no folders, so .config/Zelkora
  // must already exist under m_home.
  void writeSettings(const QJsonObject& settings) const {
    QFile file(m_home + QStringLiteral("/.config/Zelkora/defaults.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(settings).toJson());
  }

  QString runSession(const char* body) {
    QByteArray output;
    // Stays -1 unless run() fills in an exit code. Any code from 0 up passes the check below, so a
    // script that ends with an error status is still judged by its output.
    int exitCode = -1;
    ProgramSession::run(m_home, QStringLiteral(ZELKORA_PROGRAM_PATH),
                        QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(),
                        QString::fromUtf8(body), {}, 60000, &output, &exitCode);
    EXPECT_GE(exitCode, 0) << "the session did not end: " << output.toStdString();
    return QString::fromUtf8(output);
  }

  QString m_home;
};

}  // namespace

TEST_F(HotEdgeProgramTest, ThePointerAtTheDockedEdgeShowsTheHistoryWindow) {
  // Written before the session, since the script starts the program itself. The dock side must
  // match the edge the script pushes against.
  writeSettings({{QStringLiteral("enableHotEdgeReveal"), true},
                 {QStringLiteral("copyHistoryDockPosition"), QStringLiteral("right")},
                 {QStringLiteral("hasSeenWelcomeScreen"), true}});
  const QString output = runSession(kRevealByEdge);
  // "done" is the script's last line. Without it, the checks for absent lines would also pass on a
  // session that stopped early or printed nothing.
  EXPECT_TRUE(output.contains(QStringLiteral("done"))) << output.toStdString();
  EXPECT_FALSE(output.contains(QStringLiteral("shown before the edge"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("shown at the right edge"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("hidden after leaving"))) << output.toStdString();
  EXPECT_FALSE(output.contains(QStringLiteral("shown at the left edge"))) << output.toStdString();
}
