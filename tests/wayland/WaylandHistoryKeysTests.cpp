// SPDX-License-Identifier: GPL-3.0-or-later
// The history window's keys in a sway session (headless, with Xwayland): the window is an X11
// one on Xwayland and takes the keys of the compositor's keyboard as a window of the X server.
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>

#include "Support/ProgramSession.h"
#include "wayland/WaylandSessionScript.h"

namespace {

using namespace WaylandSessionScript;

// Opened with a Wayland window in front, the history window has the compositor's focus; Escape
// pressed on the compositor's keyboard (a virtual keyboard of its own, as the user's is) closes
// it, and so does an Escape that comes through the X server. A search typed first is cleared by
// the first Escape, which leaves the window open.
const char* kEscapeSession = R"SH(
export XDG_CURRENT_DESKTOP=sway
start_compositor sway
wayland_window notes
start_accessibility
start_program
export SWAYSOCK=$(ls "$_wl_dir"/sway-ipc.*.sock | head -1)
open_focused() {
  "$program" --action open >/dev/null
  wait_shown && wait_until 50 _sway_focus_is "Clipboard History" && echo "$1: shown with the focus"
}
compositor_escape() { "$tools/wlr_hold_keys" 30 escape >/dev/null 2>&1; }

open_focused compositor
compositor_escape
wait_hidden && echo "compositor: hidden by Escape"

open_focused x11
xdotool key Escape
wait_hidden && echo "x11: hidden by Escape"

# The search first: what is typed goes into it, the first Escape clears it, and the window
# closes with the Escapes that follow (as many as on X11: the suggestions, the text, the field).
open_focused search
xdotool type zq
# The search field's text, as a reader of the accessibility bus sees it.
search_is() {
  atspi 'import sys
fields = named("Search text")
text = fields[0].queryText() if fields else None
sys.exit(0 if text is not None and text.getText(0, text.characterCount) == sys.argv[1] else 1)' "$1"
}
wait_until 50 search_is zq && echo "search: typed"
compositor_escape
wait_until 50 search_is "" && [ -n "$(shown)" ] && echo "search: cleared, the window open"
_escape_closes() { compositor_escape; wait_until 10 _is_hidden; }
wait_until 4 _escape_closes && echo "search: then hidden by Escape"
)SH";

TEST(WaylandHistoryKeysTest, WlrootsEscapeClosesTheHistoryWindow) {
  QString missing;
  if (!hasTools({QStringLiteral("sway"), QStringLiteral("Xwayland"), QStringLiteral("mousepad"),
                 QStringLiteral("xhost"), QStringLiteral("swaymsg"), QStringLiteral("xdotool")},
                &missing))
    GTEST_SKIP() << "needs " << missing.toStdString();
  if (QProcess::execute(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral("-c"), QStringLiteral("import pyatspi")}) != 0)
    GTEST_SKIP() << "needs python3-pyatspi";
  int exitCode = -1;
  const QByteArray output =
      runSession(QStringLiteral("wayland-escape"), QString::fromUtf8(kEscapeSession), {}, &exitCode);
  ASSERT_EQ(exitCode, 0) << output.constData();
  const QString text = QString::fromUtf8(output);
  for (const char* line :
       {"compositor: shown with the focus\n", "compositor: hidden by Escape\n",
        "x11: shown with the focus\n", "x11: hidden by Escape\n", "search: shown with the focus\n",
        "search: typed\n", "search: cleared, the window open\n", "search: then hidden by Escape\n"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << output.constData();
}

}  // namespace
