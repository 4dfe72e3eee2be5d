// SPDX-License-Identifier: GPL-3.0-or-later
// The copy preview of the real program right after the history window was hidden from the tray
// icon: the copy that follows shows the copy preview (no copy preview shows while the window is open).
#include <gtest/gtest.h>

#include <QJsonObject>

#include "Support/ProgramSession.h"

namespace {

// Opens the history window of the running program with a click on the tray icon, copies a text
// while it is open, hides it with a second click and copies again at once. The shell script echoes
// a line for each thing it observes, and the test then looks for these lines in the collected
// output. The first copy must be in the rows before the wait begins, otherwise a missing copy
// preview could just mean that the copy had not been taken in yet.
const char* kScript = R"SH(
start_desktop
copyPreview() { visible_window '^Zelkora Island$'; }
icon=$(tray_icon)
[ -n "$icon" ] || { echo "no tray icon"; exit 1; }
xdotool mousemove --window "$icon" 4 4 click 1
wait_shown || {
  echo "not shown (trays: $(x_search --classname '^panel$' | wc -l))"; cat "$HOME/program.log"; exit 1; }
wait_window_settled "$(shown)"
printf 'while open' | xclip -selection clipboard
# The copy taken in; then a second for a copy preview that must not show.
_taken() { rows | grep -q 'while open'; }
wait_until 50 _taken
# stays-hidden: no copy preview shows
sleep 1
[ -z "$(copyPreview)" ] && echo "no copy preview while the window is open"
xdotool mousemove --window "$icon" 4 4 click 1
printf 'right after' | xclip -selection clipboard
for i in $(seq 1 40); do [ -n "$(copyPreview)" ] && break; sleep 0.1; done
[ -n "$(copyPreview)" ] && echo "copy preview after the hide"
wait_hidden && echo "window hidden"
)SH";

}  // namespace

TEST(CopyPreviewAfterHistoryProgram, TheCopyRightAfterHidingTheHistoryWindowShowsTheCopyPreview) {
  const QString missing = ProgramSession::unavailable(
      {QStringLiteral("trayer"), QStringLiteral("xclip")}, false);
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("copy-preview-after-history"));
  ProgramSession::writeSettings(home, QJsonObject{
                                          {QStringLiteral("enableDynamicIslandTextPreview"), true},
                                      });
  QByteArray output;
  // The script leaves with status 1 when there is no tray icon or the window does not show, and
  // prints the program log in the second case. The output is therefore attached to this assertion
  // too.
  ASSERT_TRUE(ProgramSession::runProgram(home, QString::fromUtf8(kScript), {}, 60000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  // Most echoes in the script hang on a test with &&, so an observation that failed leaves its
  // line out while the script goes on. Checking line by line names the one that is missing.
  for (const char* line : {"no copy preview while the window is open", "copy preview after the hide",
                           "window hidden"})
    EXPECT_TRUE(out.contains(QLatin1String(line))) << line << "\n" << output.toStdString();
}
