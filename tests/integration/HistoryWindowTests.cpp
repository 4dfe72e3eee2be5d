// SPDX-License-Identifier: GPL-3.0-or-later
// The history window of the real program, as a user meets it under the test X server (openbox
// and a tray): a click on the tray icon shows the window at the right edge of the screen with the
// stored items readable as rows over AT-SPI (a concealed one as bullets), a second click hides it,
// `zelkora --action open` shows it too, and a click elsewhere hides it.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "Support/ProgramSession.h"

namespace {

const char* kScript = R"SH(
reader="$1"
report_place() {
  eval "$(xdotool getwindowgeometry --shell "$(shown)")"
  root_width=$(xdotool getdisplaygeometry | cut -d' ' -f1)
  echo "window x=$X width=$WIDTH right_gap=$((root_width - X - WIDTH))"
}

start_tray
# A Secret Service that refuses at once: no keyring prompt holds the program up (the concealed
# item then stays in memory only).
refuse_secrets
start_program
copy --target "text/plain=first item"
copy --target "text/plain=second item"
copy --target "text/plain=hunter2 secret" --target "x-kde-passwordManagerHint=secret"
kill "$clip"; clip=""

# The tray icon: a small window of the program embedded in the tray.
icon=$(tray_icon)
[ -n "$icon" ] || { echo "no tray icon"; exit 1; }
xdotool mousemove --window "$icon" 4 4 click 1
wait_shown && echo "shown by the tray icon" || { echo "not shown"; cat "$HOME/program.log"; exit 1; }
report_place
/usr/bin/python3 -c "$reader" >"$HOME/reader.log"; cat "$HOME/reader.log"
# The window has finished showing (a click while it shows is not taken as a toggle).
wait_window_settled "$(shown)"
xdotool mousemove --window "$icon" 4 4 click 1
wait_hidden && echo "hidden by the second click"
"$program" --action open; echo "open exited $?"
wait_shown && echo "shown by the open action"
# A click elsewhere on the desktop hides it (auto-hide is on by default).
wait_window_settled "$(shown)"
xdotool mousemove 200 200 click 1
wait_hidden && echo "hidden by a click elsewhere"
)SH";

const char* kReader = R"PY(
def rows():
    for app in program_apps():
        for lst in find(app, (pyatspi.ROLE_LIST,)):
            if lst.name == "History items":
                names = [item.name for item in find(lst, (pyatspi.ROLE_LIST_ITEM,))]
                if len(names) >= 3:
                    return names
    return None

names = wait_for(rows)
print(("rows " + " | ".join(names)) if names else "no history rows", flush=True)
sys.exit(0 if names else 1)
)PY";

}  // namespace

TEST(HistoryWindow, TheTrayIconTogglesTheWindowAtTheRightEdgeWithTheStoredRows) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  QByteArray output;
  ASSERT_TRUE(ProgramSession::run(
      ProgramSession::freshHome(QStringLiteral("window")), QStringLiteral(ZELKORA_PROGRAM_PATH),
      QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(), QString::fromUtf8(kScript),
      {ProgramSession::atspiPrelude() + QString::fromUtf8(kReader)}, 90000, &output))
      << output.toStdString();
  const std::string text = output.toStdString();
  const QString out = QString::fromUtf8(output);
  EXPECT_TRUE(out.contains(QStringLiteral("shown by the tray icon"))) << text;
  // Docked at the right edge (no edge offset is set): flush with the screen's right side.
  EXPECT_TRUE(out.contains(QStringLiteral("right_gap=0"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("second item"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("first item"))) << text;
  EXPECT_TRUE(out.contains(QString(6, QChar(0x2022)))) << text;
  EXPECT_FALSE(out.contains(QStringLiteral("hunter2"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("hidden by the second click"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("open exited 0"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("shown by the open action"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("hidden by a click elsewhere"))) << text;
}
