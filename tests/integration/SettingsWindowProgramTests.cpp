// SPDX-License-Identifier: GPL-3.0-or-later
// The Settings window of the real program under the test X server (openbox and a tray), driven
// over AT-SPI as a user drives it: opened from the tray menu's "Settings…", the history limit
// typed and confirmed with Return (the history then keeps that many items), the start at login
// row saying that the program runs from its build folder, the search finding a
// row further down the page and going to it, and the history window's gear opening the same one
// window again.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonObject>

#include "Support/ProgramSession.h"

namespace {

QString toolsFolder() { return QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(); }

const char* kSettingsScript = R"SH(
reader="$1"
settings() { visible_window '^Settings$'; }
wait_settings() { for _ in $(seq 1 50); do [ -n "$(settings)" ] && return 0; sleep 0.1; done; return 1; }
shot() { [ -n "${SCREENSHOT_DIR:-}" ] && import -window root "$SCREENSHOT_DIR/$1.png" 2>/dev/null; true; }
start_desktop
for n in 1 2 3 4 5 6 7 8; do copy --target "text/plain=settings item $n"; done
kill "$clip"; clip=""
sleep 1
icon=$(tray_icon)
[ -n "$icon" ] || { echo "no tray icon"; cat "$HOME/program.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$icon")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
sleep 0.3
xdotool click 3
sleep 1
# "Settings…" is the menu's first entry.
xdotool key Down Return
wait_settings && echo "settings shown from the tray menu" || { echo "no settings window"; tail -30 "$HOME/program.log"; exit 1; }
sleep 1
shot settings-general
/usr/bin/python3 -c "$reader" limit || { tail -30 "$HOME/program.log"; exit 1; }
sleep 1
grep -o '"maxClipboardItems": [0-9]*' "$XDG_CONFIG_HOME/Zelkora/defaults.json" | sed 's/^/stored /'
/usr/bin/python3 -c "$reader" search || { tail -30 "$HOME/program.log"; exit 1; }
shot settings-search-went-to
/usr/bin/python3 -c "$reader" appearance Light
sleep 0.5
shot settings-general-light
grep -o '"settingsAppearanceMode": "[a-z]*"' "$XDG_CONFIG_HOME/Zelkora/defaults.json" | sed 's/^/appearance /'
/usr/bin/python3 -c "$reader" appearance System
xdotool key Escape
for _ in $(seq 1 30); do [ -z "$(settings)" ] && break; sleep 0.1; done
[ -z "$(settings)" ] && echo "escape closed the window"
open_and_read_rows
/usr/bin/python3 -c "$reader" gear
wait_settings && echo "settings shown from the header gear"
x_search --onlyvisible --name '^Settings$' | wc -l | sed 's/^/settings windows /'
grep -o '"settingsWindowFrame": "[^"]*"' "$XDG_CONFIG_HOME/Zelkora/defaults.json" | sed 's/^/remembered /'
)SH";

const char* kSettingsReader = R"PY(
import os
step = sys.argv[1]

def top_level(name):
    # Only the program's windows themselves are looked at, not what they hold: the history list
    # of another window is never walked here.
    for app in program_apps():
        for i in range(app.childCount):
            try:
                child = app.getChildAtIndex(i)
                if child is not None and child.name == name:
                    return child
            except Exception:
                pass
    return None

def settings_window():
    return top_level("Settings")

def control(role, name, root=None):
    def look():
        top = root or settings_window()
        if top is None:
            return None
        for node in find(top, (role,)):
            try:
                if node.name == name and showing(node):
                    return node
            except Exception:
                # A node of the results that were replaced while the tree was read.
                pass
        return None
    return look

def focus_and_type(node, text):
    node.queryComponent().grabFocus()
    time.sleep(0.3)
    subprocess.call(["xdotool", "key", "ctrl+a"])
    subprocess.call(["xdotool", "type", "--delay", "80", text])

def inside(node, top):
    a = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    b = top.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return a.y >= b.y and a.y + a.height <= b.y + b.height

if step == "limit":
    frame = wait_for(settings_window)
    if frame is None:
        print("no settings window over AT-SPI", flush=True)
        for app in program_apps():
            for i in range(app.childCount):
                child = app.getChildAtIndex(i)
                print("  top-level %s %r" % (child.getRoleName(), child.name), flush=True)
        sys.exit(1)
    print("window " + frame.name, flush=True)
    groups = [n.name for n in find(frame, (pyatspi.ROLE_PANEL, pyatspi.ROLE_FILLER, pyatspi.ROLE_UNKNOWN, pyatspi.ROLE_FRAME))
              if n.name in ("Behavior", "Privacy & Security", "Sound", "Status Icon", "Advanced", "Reset")]
    print("groups " + " | ".join(groups), flush=True)
    notes = [n.name for n in walk(frame) if (n.name or "").startswith("Zelkora runs from")]
    print("login note " + " | ".join(notes), flush=True)
    sidebar = [n.name for n in walk(frame) if n.name == "General" and
               n.getRole() in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON,
                               pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON)]
    print("sidebar " + " | ".join(sidebar), flush=True)
    field = wait_for(control(pyatspi.ROLE_SPIN_BUTTON, "Maximum items"), 10)
    if field is None:
        print("no limit field", flush=True)
        sys.exit(1)
    focus_and_type(field, "5")
    # A pause while typing changes nothing.
    time.sleep(1.5)
    print("while typing: no question" if popup_after(lambda: False, 2) is None else "asked while typing", flush=True)
    box = popup_after(lambda: subprocess.call(["xdotool", "key", "Return"]) or True)
    if box is None:
        print("no question after Return", flush=True)
        sys.exit(1)
    print("asked " + (box.name or ""), flush=True)
    delete = None
    for node in find(box, (pyatspi.ROLE_PUSH_BUTTON,)):
        if node.name == "Delete Older Items":
            delete = node
    if delete is None:
        print("no delete button", flush=True)
        sys.exit(1)
    press(delete)
elif step == "search":
    frame = wait_for(settings_window)
    field = wait_for(control(pyatspi.ROLE_TEXT, "Search settings"), 10)
    focus_and_type(field, "hot corner")
    go = wait_for(control(pyatspi.ROLE_PUSH_BUTTON, "Go to Hot Corners"), 10)
    results = [n.name for n in find(frame, (pyatspi.ROLE_PUSH_BUTTON,))
               if (n.name or "").startswith("Go to ") and showing(n)]
    print("results " + " | ".join(results), flush=True)
    if os.environ.get("SCREENSHOT_DIR"):
        subprocess.call(["import", "-window", "root",
                         os.path.join(os.environ["SCREENSHOT_DIR"], "settings-search-results.png")])
    if go is None:
        sys.exit(1)
    press(go)
    switch = wait_for(control(pyatspi.ROLE_CHECK_BOX, "Hot Corners"), 10)
    time.sleep(0.8)
    print("went to the row" if switch is not None and inside(switch, frame) else "row not shown", flush=True)
    print("search field empty" if field.queryText().getText(0, -1) == "" else "search field kept", flush=True)
elif step == "appearance":
    name = sys.argv[2] + " appearance"
    frame = wait_for(settings_window)
    buttons = [n for n in walk(frame) if n.name == name and showing(n)]
    print("appearance button %s" % (buttons[0].getRoleName() if buttons else "missing"), flush=True)
    if buttons:
        press(buttons[0])
elif step == "gear":
    gear = None
    history = top_level("Clipboard History")
    if history is not None:
        for node in find(history, (pyatspi.ROLE_PUSH_BUTTON,)):
            if node.name == "Settings" and showing(node):
                gear = node
    if gear is None:
        print("no gear", flush=True)
        sys.exit(1)
    press(gear)
)PY";

}  // namespace

TEST(SettingsWindowProgram, TheTrayMenuOpensSettingsWhoseLimitSearchAndGearWork) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("settings"));
  ProgramSession::writeSettings(home, QJsonObject{{"hasSeenWelcomeScreen", true}});
  QByteArray output;
  ASSERT_TRUE(ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH), toolsFolder(),
                                  QString::fromUtf8(kSettingsScript),
                                  {ProgramSession::atspiPrelude() + QString::fromUtf8(kSettingsReader)},
                                  120000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("settings shown from the tray menu"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("window Settings"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("sidebar General"))) << text;
  // Run from the build folder, the start at login row says which program it starts.
  EXPECT_TRUE(out.contains(
      QStringLiteral("login note Zelkora runs from a build folder: at login it starts %1.\n")
          .arg(QFileInfo(QStringLiteral(ZELKORA_PROGRAM_PATH)).canonicalFilePath())))
      << text;
  EXPECT_TRUE(out.contains(QStringLiteral("while typing: no question"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("asked Delete Older Items?"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("stored \"maxClipboardItems\": 5"))) << text;
  // The history keeps the five newest of the eight copies.
  EXPECT_TRUE(out.contains(QStringLiteral("rows settings item 8 | settings item 7 | settings item 6 | "
                                          "settings item 5 | settings item 4\n")))
      << text;
  EXPECT_TRUE(out.contains(QStringLiteral("results Go to Hot Corners"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("went to the row"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("search field empty"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("appearance \"settingsAppearanceMode\": \"light\""))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("escape closed the window"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("settings shown from the header gear"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("settings windows 1"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("remembered \"settingsWindowFrame\""))) << text;
}
