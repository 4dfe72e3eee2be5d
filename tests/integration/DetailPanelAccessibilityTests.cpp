// SPDX-License-Identifier: GPL-3.0-or-later
// The detail panel inside the real program, as a user meets it: two copies taken from the real X
// clipboard, the history window opened with the panel beside its list, the panel's text read over
// AT-SPI, then the arrow key moves the selection and the panel shows the other copy.
#include <gtest/gtest.h>

#include "Support/ProgramSession.h"

namespace {

const char* kScript = R"SH(
reader="$1"; newest="$2"; older="$3"
start_desktop
copy --target "text/plain=$older"
copy --target "text/plain=$newest"

"$program" --action open; echo "open exited $?"
wait_shown && echo "history shown" || { echo "not shown"; tail -30 "$HOME/program.log"; exit 1; }
wait_window_settled "$(shown)"
atspi "$reader" "$newest" "$older" "$(shown)"; status=$?
[ $status -eq 0 ] || tail -30 "$HOME/program.log"
exit $status
)SH";

// Reads the panel's text until it is argv[1], presses Down in the window argv[3], then reads it
// until it is argv[2]. Prints "panel <text>" for each text read and the names of the panel's
// buttons as "button <name>".
const char* kReader = R"PY(
newest, older, window = sys.argv[1], sys.argv[2], sys.argv[3]

if not read_detail_panel_until(newest):
    sys.exit(1)
buttons = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON)
for b in find(detail_panel(), buttons):
    print("button " + (b.name or ""), flush=True)
if not activate(window):
    sys.exit(1)
subprocess.run(["xdotool", "key", "--window", window, "Down"], check=True)
sys.exit(0 if read_detail_panel_until(older) else 1)
)PY";

}  // namespace

TEST(DetailPanelAccessibility, SelectingARowShowsItsTextInTheDetailPanel) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("detail"));
  ProgramSession::writeSettings(home, {{"detailPanelExpanded", true}});
  const QString newest = QStringLiteral("Agenda: budget, hiring <b>plan</b>");
  const QString older = QStringLiteral("Meeting moved to room 4B");
  QByteArray output;
  int exitCode = -1;
  const bool ended = ProgramSession::runProgram(home, QString::fromUtf8(kScript),
                                                {QString::fromUtf8(kReader), newest, older},
                                                90000, &output, &exitCode);
  const QString text = QString::fromUtf8(output);
  EXPECT_TRUE(ended) << text.toStdString();
  EXPECT_EQ(exitCode, 0) << text.toStdString();
  // The newest copy first (its markup as plain text), then the older one after the arrow key.
  EXPECT_TRUE(text.contains(QStringLiteral("panel ") + newest)) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("panel ") + older)) << text.toStdString();
  // The icon-only actions are named.
  for (const char* name : {"Copy", "Delete", "Save as File", "Plain Text"})
    EXPECT_TRUE(text.contains(QStringLiteral("button ") + QString::fromLatin1(name)))
        << name << "\n" << text.toStdString();
}
