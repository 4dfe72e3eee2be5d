// SPDX-License-Identifier: GPL-3.0-or-later
// The session's window look under the test X server: windows that open and close meanwhile, as
// the hover feedback panel, a closing copy preview or a killed test window do, never hide a window that
// stays on the screen.
#include <gtest/gtest.h>

#include "Support/ProgramSession.h"

TEST(ProgramSessionWindows, TheLookFindsAWindowThatStaysWhileOthersOpenAndClose) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("xdotool")}, false);
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("window-look"));
  const char* script = R"SH(
"$tools/drop_target" --title 'Steady Window' >/dev/null 2>&1 & remember $!
for _ in $(seq 1 50); do [ -n "$(visible_window '^Steady Window$')" ] && break; sleep 0.1; done
# (Windows that live a twentieth of a second each: what the search must bear.)
( for i in $(seq 1 60); do
    # dwell: each window lives a twentieth of a second
    "$tools/drop_target" --title "Brief $i" >/dev/null 2>&1 & p=$!; sleep 0.05; kill $p
  done ) & churn=$!
looks=0; missed=0
while kill -0 $churn 2>/dev/null; do
  looks=$((looks + 1))
  [ -z "$(visible_window '^Steady Window$')" ] && missed=$((missed + 1))
done
echo "looks $looks missed $missed"
[ -z "$(visible_window '^No Such Window$')" ] && echo "an absent window is not found"
)SH";
  QByteArray output;
  ASSERT_TRUE(ProgramSession::runProgram(home, QString::fromUtf8(script), {}, 60000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  EXPECT_TRUE(out.contains(QLatin1String(" missed 0\n"))) << output.toStdString();
  EXPECT_FALSE(out.contains(QLatin1String("looks 0 "))) << output.toStdString();
  EXPECT_TRUE(out.contains(QLatin1String("an absent window is not found")))
      << output.toStdString();
}

// The session's tray start while windows open and close: the tray that runs is kept, never joined
// by a second one that would cover its icons (and take the clicks meant for them).
TEST(ProgramSessionWindows, StartingTheTrayWhileWindowsOpenAndCloseKeepsOneTray) {
  const QString missing =
      ProgramSession::unavailable({QStringLiteral("xdotool"), QStringLiteral("trayer")}, false);
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("tray-start"));
  const char* script = R"SH(
start_tray
# (Windows that live a twentieth of a second each: what the search must bear.)
( for i in $(seq 1 60); do
    # dwell: each window lives a twentieth of a second
    "$tools/drop_target" --title "Brief $i" >/dev/null 2>&1 & p=$!; sleep 0.05; kill $p
  done ) & churn=$!
starts=0
while kill -0 $churn 2>/dev/null; do start_tray; starts=$((starts + 1)); done
echo "starts $starts trays $(x_search --classname '^panel$' | wc -l)"
)SH";
  QByteArray output;
  ASSERT_TRUE(ProgramSession::runProgram(home, QString::fromUtf8(script), {}, 60000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  EXPECT_TRUE(out.contains(QLatin1String(" trays 1\n"))) << output.toStdString();
  EXPECT_FALSE(out.contains(QLatin1String("starts 0 "))) << output.toStdString();
}
