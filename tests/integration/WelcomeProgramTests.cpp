// SPDX-License-Identifier: GPL-3.0-or-later
// The real program's own ways in under the test X server (openbox and a tray): the first-run
// welcome window read and driven over AT-SPI, with its start-at-login switch writing and removing
// the autostart entry of the fresh home; and the middle mouse button opening and closing Quick
// Paste over another program's window.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include "Support/ProgramSession.h"

namespace {

// Gives the folder of the clipboard owner binary without the file name: /build/tools/owner becomes
// /build/tools. The tests here hand it to the session as the place of the helper tools.
QString toolsFolder() { return QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(); }

// The script waits until the welcome is up, then blocks on the reader, which walks the pages and
// presses Close. Only after that can the window be gone and the seen flag be in the settings file.
// The first program is ended and waited for before the second start, so that two never share the
// home. The second start keeps the settings file, unlike the first, because the stored flag is
// what must keep the welcome away. Most checks print a marker when they hold, and the test looks
// for those markers.
const char* kWelcomeScript = R"SH(
reader="$1"
# A first start: nothing says the welcome was seen.
rm -f "$XDG_CONFIG_HOME/Zelkora/defaults.json"
welcome() { visible_window '^Welcome to Zelkora$'; }
start_tray
start_accessibility
refuse_secrets
start_program
for _ in $(seq 1 50); do [ -n "$(welcome)" ] && break; sleep 0.1; done
[ -n "$(welcome)" ] && echo "welcome shown" || { echo "no welcome"; cat "$HOME/program.log"; exit 1; }
shot welcome
/usr/bin/python3 -c "$reader" || { cat "$HOME/program.log"; exit 1; }
for _ in $(seq 1 30); do [ -z "$(welcome)" ] && break; sleep 0.1; done
[ -z "$(welcome)" ] && echo "welcome closed"
grep -q '"hasSeenWelcomeScreen": true' "$XDG_CONFIG_HOME/Zelkora/defaults.json" && echo "seen stored"
kill -TERM "$zelkora"; wait "$zelkora"; zelkora=""
start_program
# (Two seconds for a welcome that must not show.)
# stays-hidden: no welcome shows
sleep 2
[ -z "$(welcome)" ] && echo "no welcome at the next start"
)SH";

// The readers' ways to the welcome window: the window, a showing control of it, a press, a
// picture of the screen and the next page.
const char* kWelcomeHelpers = R"PY(
import os

def window():
    for app in program_apps():
        for frame in find(app, (pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW, pyatspi.ROLE_DIALOG)):
            if frame.name == "Welcome to Zelkora":
                return frame
    return None

def control(role, name):
    def look():
        frame = window()
        if frame is None:
            return None
        for node in find(frame, (role,)):
            if node.name == name and node.getState().contains(pyatspi.STATE_SHOWING):
                return node
        return None
    return look

def press(node):
    node.queryAction().doAction(0)

def shot(name):
    folder = os.environ.get("SCREENSHOT_DIR")
    if folder:
        # The picture once the page's slide has ended: two pictures a moment apart agree.
        grab = "QT_QPA_PLATFORM=xcb \"$ZELKORA_TEST_TOOLS/screen_grab\" '%s' >/dev/null 2>&1"
        still = os.path.join(os.environ["HOME"], "welcome-still.png")
        last = None
        for _ in range(20):
            if os.system(grab % still) != 0:
                break
            with open(still, "rb") as f:
                now = f.read()
            if now == last:
                break
            last = now
            time.sleep(0.2)
        os.system("QT_QPA_PLATFORM=xcb \"$ZELKORA_TEST_TOOLS/screen_grab\" '%s/welcome-%s.png' >/dev/null 2>&1" % (folder, name))

# What the window shows: the names of its showing nodes.
def page_names():
    frame = window()
    try:
        return tuple(n.name for n in walk(frame) if n.name and showing(n)) if frame else ()
    except Exception:
        return ()

# Next, until the window shows the next page.
def next_page(name=None):
    before = page_names()
    press(wait_for(control(pyatspi.ROLE_PUSH_BUTTON, "Next")))
    wait_for(lambda: page_names() != before, 10)
    if name:
        shot(name)
)PY";

// Page one is read before the first Next; six calls of next_page then lead to the seventh and last
// page. Controls that must be there are waited for, while those that must be absent are looked up
// once, after the page is known to have changed. The switch is pressed twice: the first press must
// create the autostart file, the second must remove it, and both are polled because the file need
// not change at once. A card that is not found is only printed, but without the switch the rest
// makes no sense and the reader exits with 1.
const char* kWelcomeReader = R"PY(
entry = os.path.join(os.environ["XDG_CONFIG_HOME"], "autostart", "com.brellow.Zelkora.desktop")

frame = wait_for(window)
if frame is None:
    print("no welcome window over AT-SPI", flush=True)
    for app in program_apps():
        for i in range(app.childCount):
            child = app.getChildAtIndex(i)
            print("  top-level %s %r" % (child.getRoleName(), child.name), flush=True)
    sys.exit(1)
print("window " + frame.name, flush=True)
dots = [n.name for n in find(frame, (pyatspi.ROLE_UNKNOWN, pyatspi.ROLE_FILLER, pyatspi.ROLE_PANEL))
        if (n.name or "").startswith("Page ")]
print("dots " + " | ".join(dots), flush=True)
features = [n.name for n in find(frame, (pyatspi.ROLE_FILLER, pyatspi.ROLE_PANEL, pyatspi.ROLE_UNKNOWN))
            if ": " in (n.name or "")]
print("features " + " | ".join(features), flush=True)
print("back on the first page: " + str(control(pyatspi.ROLE_PUSH_BUTTON, "Back")() is not None), flush=True)

next_page("open-window-demo")
next_page("quick-paste")
quick = [n.name for n in find(window(), (pyatspi.ROLE_FILLER, pyatspi.ROLE_PANEL, pyatspi.ROLE_UNKNOWN))
         if (n.name or "").startswith("Press ") and n.getState().contains(pyatspi.STATE_SHOWING)]
print("quick paste " + " | ".join(quick), flush=True)
next_page("list-style")
# The style cards are checkable buttons, read as check boxes.
card = wait_for(control(pyatspi.ROLE_CHECK_BOX, "Minimal"), 10)
print("list style card " + ("shown" if card else "missing"), flush=True)
next_page("start-at-login")
switch = wait_for(control(pyatspi.ROLE_CHECK_BOX, "Start at Login"), 10)
if switch is None:
    print("no start-at-login switch", flush=True)
    sys.exit(1)
press(switch)
if wait_for(lambda: os.path.exists(entry), 10):
    with open(entry) as f:
        execs = [line.strip() for line in f if line.startswith("Exec=")]
    print("autostart written " + " ".join(execs), flush=True)
else:
    print("no autostart entry", flush=True)
press(switch)
print("autostart removed" if wait_for(lambda: not os.path.exists(entry), 10) else "entry stays",
      flush=True)

next_page("sync")
sync = wait_for(control(pyatspi.ROLE_CHECK_BOX, "Enable Sync"), 10)
print("sync switch " + ("shown" if sync else "missing"), flush=True)
print("start-at-login hidden: " + str(control(pyatspi.ROLE_CHECK_BOX, "Start at Login")() is None), flush=True)
next_page("ready")
close = wait_for(control(pyatspi.ROLE_PUSH_BUTTON, "Close"), 10)
print("last page has Close" if close else "no Close", flush=True)
if close:
    press(close)
)PY";

}  // namespace

// Runs the whole first start in one session and then judges the printed markers. The order of the
// checks below is not the order of the run; the full output goes with a failure so that the
// sequence can be followed.
TEST(WelcomeProgram, AFirstStartShowsTheWelcomeWhoseSwitchWritesTheAutostartEntry) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  QByteArray output;
  // The reader is one Python program joined from three parts, and their order matters: the helpers
  // use functions of the prelude, and the reader uses both, down to the os module that the helpers
  // import. A failed run stops the test here, since the markers would be incomplete.
  ASSERT_TRUE(ProgramSession::run(ProgramSession::freshHome(QStringLiteral("welcome")),
                                  QStringLiteral(ZELKORA_PROGRAM_PATH), toolsFolder(),
                                  QString::fromUtf8(kWelcomeScript),
                                  {ProgramSession::atspiPrelude() + QString::fromUtf8(kWelcomeHelpers) +
                                   QString::fromUtf8(kWelcomeReader)},
                                  90000, &output))
      << output.toStdString();
  // Two forms of the same bytes: the QString is searched, and the std::string can be streamed into
  // a failure message.
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("welcome shown"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("window Welcome to Zelkora"))) << text;
  // The dots are joined in tree order right after "dots ", so this holds only if the dot of page
  // one comes first and counts seven pages.
  EXPECT_TRUE(out.contains(QStringLiteral("dots Page 1 of 7"))) << text;
  // Only nodes that are showing are collected for this line, so the text must be on the page now
  // open and not merely somewhere in the tree.
  EXPECT_TRUE(out.contains(QStringLiteral("quick paste Press Alt+Z: Opens the quick paste window instantly"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("list style card shown"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("sync switch shown"))) << text;
  // The reader looks for the login switch after the sync switch has been found, so the sync page
  // is already up. Python prints its booleans as True and False, hence the capital letter.
  EXPECT_TRUE(out.contains(QStringLiteral("start-at-login hidden: True"))) << text;
  // The feature rows are read as "title: text" in one accessible name; the reader picks them out
  // by the ": " inside.
  EXPECT_TRUE(out.contains(QStringLiteral("Instant Search: Find anything in your clipboard"))) << text;
  // The first page has no page before it, so no Back button may be showing there. False is the
  // wanted answer, and the line must have been printed for this to pass.
  EXPECT_TRUE(out.contains(QStringLiteral("back on the first page: False"))) << text;
  // The entry starts the program that runs, quoted as one argument.
  EXPECT_TRUE(out.contains(QStringLiteral("autostart written Exec=\"%1\"")
                               .arg(QFileInfo(QStringLiteral(ZELKORA_PROGRAM_PATH))
                                        .absoluteFilePath())))
      << text;
  // Printed only when the file from the first press is gone again within the wait, so the switch
  // is shown to work in both directions.
  EXPECT_TRUE(out.contains(QStringLiteral("autostart removed"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("last page has Close"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("welcome closed"))) << text;
  // The script greps the settings file itself, with one space after the colon as Qt's indented
  // JSON writes it; a change to another layout would break this marker though the flag were
  // stored.
  EXPECT_TRUE(out.contains(QStringLiteral("seen stored"))) << text;
  // Rests on the step above: the second start runs in the same home and finds the stored flag
  // there.
  EXPECT_TRUE(out.contains(QStringLiteral("no welcome at the next start"))) << text;
}

namespace {

// Where the autostart folder cannot be made (a file stands in its place), the welcome's switch
// says why, goes back off, and the setting is stored off; the panel of its pictures is no one
// desktop's.
const char* kLoginRefusedScript = R"SH(
reader="$1"
rm -f "$XDG_CONFIG_HOME/Zelkora/defaults.json"
printf 'not a folder\n' >"$XDG_CONFIG_HOME/autostart"
start_tray
start_accessibility
refuse_secrets
start_program
for _ in $(seq 1 50); do [ -n "$(visible_window '^Welcome to Zelkora$')" ] && break; sleep 0.1; done
[ -n "$(visible_window '^Welcome to Zelkora$')" ] || { echo "no welcome"; cat "$HOME/program.log"; exit 1; }
/usr/bin/python3 -c "$reader" || { cat "$HOME/program.log"; exit 1; }
wait_until 50 grep -q '"startAtLogin"' "$XDG_CONFIG_HOME/Zelkora/defaults.json"
grep -o '"startAtLogin": [a-z]*' "$XDG_CONFIG_HOME/Zelkora/defaults.json" | sed 's/^/stored /'
)SH";

// Four calls of next_page lead to the login page, each with a picture name starting with
// "refused-". The label texts are collected on the first of these pages, where the demo is. After
// the press the message is waited for first, then the switch is given time to turn back. Its state
// is read again after that wait, so the printed word is the final one even when the wait ran out.
const char* kLoginRefusedReader = R"PY(
frame = wait_for(window)
if frame is None:
    print("no welcome window over AT-SPI", flush=True)
    sys.exit(1)
for page in ("open-window-demo", "quick-paste", "list-style", "start-at-login"):
    next_page("refused-" + page)
    if page == "open-window-demo":
        words = [n.name for n in walk(window()) if n.getRole() == pyatspi.ROLE_LABEL and n.name]
        print("demo words " + " | ".join(words), flush=True)
switch = wait_for(control(pyatspi.ROLE_CHECK_BOX, "Start at Login"), 10)
if switch is None:
    print("no start-at-login switch", flush=True)
    sys.exit(1)
press(switch)
said = wait_for(lambda: [n.name for n in walk(window()) if (n.name or "").startswith("Start at login could not")], 10)
print("said " + (said[0] if said else "nothing"), flush=True)
# The refused switch turns back off (given two seconds to).
wait_for(lambda: not switch.getState().contains(pyatspi.STATE_CHECKED), 2)
print("switch " + ("on" if switch.getState().contains(pyatspi.STATE_CHECKED) else "off"), flush=True)
shot("refused-start-at-login")
)PY";

}  // namespace

// Uses a home of its own, because the script puts a plain file where the autostart folder belongs
// and that would spoil other runs. The refusal is checked in three places: the message, the switch
// and the stored setting.
TEST(WelcomeProgram, AStartAtLoginThatCannotBeWrittenIsSaidAndLeftOff) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  QByteArray output;
  ASSERT_TRUE(ProgramSession::run(ProgramSession::freshHome(QStringLiteral("welcome-login-refused")),
                                  QStringLiteral(ZELKORA_PROGRAM_PATH), toolsFolder(),
                                  QString::fromUtf8(kLoginRefusedScript),
                                  {ProgramSession::atspiPrelude() + QString::fromUtf8(kWelcomeHelpers) +
                                   QString::fromUtf8(kLoginRefusedReader)},
                                  90000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  // The trailing colon and space show that a reason is to follow; the reason itself is not
  // compared.
  EXPECT_TRUE(out.contains(QStringLiteral("said Start at login could not be changed: "))) << text;
  // The line break in the text makes the match end with the line, as in the next check.
  EXPECT_TRUE(out.contains(QStringLiteral("switch off\n"))) << text;
  // The script first waits for the key to appear in the settings file, then prints it as stored.
  // This catches a switch that looks off while the setting is still on.
  EXPECT_TRUE(out.contains(QStringLiteral("stored \"startAtLogin\": false\n"))) << text;
  // Searches the whole output, the label texts of the demo page included. The next check proves
  // that the line with those texts was printed, so this one cannot pass just because the page was
  // never read.
  EXPECT_FALSE(out.contains(QStringLiteral("Activities"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("demo words "))) << text;
}

namespace {

// Only brings the welcome up on a first start and hands over to the reader; the window checks are
// all made there, while the program is still running.
const char* kWelcomeFrontScript = R"SH(
reader="$1"
rm -f "$XDG_CONFIG_HOME/Zelkora/defaults.json"
start_tray
start_accessibility
refuse_secrets
start_program
for _ in $(seq 1 50); do [ -n "$(visible_window '^Welcome to Zelkora$')" ] && break; sleep 0.1; done
[ -n "$(visible_window '^Welcome to Zelkora$')" ] || { echo "no welcome"; cat "$HOME/program.log"; exit 1; }
/usr/bin/python3 -c "$reader" || { cat "$HOME/program.log"; exit 1; }
)SH";

// Presses the welcome's buttons that open other windows and asks the window manager which
// window is active and whether the opened one is stacked above the welcome.
const char* kWelcomeFrontReader = R"PY(
import os, re

def x(*args):
    return subprocess.run(args, capture_output=True, text=True).stdout.strip()

def visible(name):
    return [int(w) for w in x("xdotool", "search", "--onlyvisible", "--name", name).split()]

def stacking():
    text = x("xprop", "-root", "_NET_CLIENT_LIST_STACKING")
    return [int(w, 16) for w in re.findall(r"0x[0-9a-f]+", text)]

# Whether the window named `pattern` came up active and above the welcome.
def report(what, pattern):
    opened = wait_for(lambda: visible(pattern), 10) or []
    welcome = visible("^Welcome to Zelkora$")
    if not opened or not welcome:
        print("%s: not opened (%r, welcome %r)" % (what, opened, welcome), flush=True)
        return
    def settled():
        active = x("xdotool", "getactivewindow")
        order = stacking()
        ok = (active.isdigit() and int(active) in opened and
              opened[0] in order and welcome[0] in order and
              order.index(opened[0]) > order.index(welcome[0]))
        return ok
    wait_for(settled, 5)
    active = x("xdotool", "getactivewindow")
    name = x("xdotool", "getwindowname", active) if active.isdigit() else "none"
    order = stacking()
    above = (opened[0] in order and welcome[0] in order and
             order.index(opened[0]) > order.index(welcome[0]))
    print("%s: active %r, above the welcome %s" % (what, name, above), flush=True)
    folder = os.environ.get("SCREENSHOT_DIR")
    if folder:
        os.system("QT_QPA_PLATFORM=xcb \"$ZELKORA_TEST_TOOLS/screen_grab\" '%s/welcome-front-%s.png' >/dev/null 2>&1" % (folder, what))

frame = wait_for(window)
if frame is None:
    print("no welcome window over AT-SPI", flush=True)
    sys.exit(1)
for _ in range(3):
    next_page()
press(wait_for(control(pyatspi.ROLE_PUSH_BUTTON, "Show Preview"), 10))
report("preview", "^Clipboard History$")
# Back to the welcome, on to its sync page.
welcome = visible("^Welcome to Zelkora$")[0]
x("xdotool", "windowactivate", "--sync", str(welcome))
wait_for(lambda: x("xdotool", "getactivewindow") == str(welcome), 5)
for _ in range(2):
    next_page()
link = wait_for(control(pyatspi.ROLE_PUSH_BUTTON, "Open Sync Settings…"), 10)
if link is None:
    print("no sync settings link", flush=True)
    sys.exit(1)
press(link)
report("sync settings", "^Settings$")
)PY";

}  // namespace

// The windows the welcome opens come up in front of it, active, not behind it.
TEST(WelcomeProgram, TheWindowsTheWelcomeOpensComeInFrontOfIt) {
  // xprop is needed because the reader asks the root window for _NET_CLIENT_LIST_STACKING, the
  // window manager's own list of client windows from bottom to top.
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer"), QStringLiteral("xprop")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  QByteArray output;
  ASSERT_TRUE(ProgramSession::run(ProgramSession::freshHome(QStringLiteral("welcome-front")),
                                  QStringLiteral(ZELKORA_PROGRAM_PATH), toolsFolder(),
                                  QString::fromUtf8(kWelcomeFrontScript),
                                  {ProgramSession::atspiPrelude() + QString::fromUtf8(kWelcomeHelpers) +
                                   QString::fromUtf8(kWelcomeFrontReader)},
                                  90000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  // "Above" compares places in the stacking list, where a later place is higher: with the welcome
  // at index 1 and the history window at index 2, 2 > 1 gives True. Being active is checked apart
  // from that, since a window can have the keyboard and still lie lower. Python's %r puts the
  // single quotes around the title.
  EXPECT_TRUE(out.contains(QStringLiteral("preview: active 'Clipboard History', above the welcome True"))) << text;
  // The reader first activates the welcome again, because the preview was left in front. Three
  // pages on led to the preview button, and two more lead to the sync page. Without the return to
  // the welcome, the settings window would be judged from a different starting order.
  EXPECT_TRUE(out.contains(QStringLiteral("sync settings: active 'Settings', above the welcome True"))) << text;
}

namespace {

// The pointer is first put over another program's window, so the opening click is one the program
// has to notice outside its own windows. The side button is tried while no panel is up; otherwise
// a panel could not be blamed on it. Opening and closing are polled for up to 50 times 0.1 s. The
// closing click is aimed from the panel's own corner: a panel at 300,150 is clicked at 400,350, so
// it must be larger than 100 by 200.
const char* kMiddleButtonScript = R"SH(
panel() { visible_window '^Quick Paste$'; }
wait_panel() { for _ in $(seq 1 50); do [ -n "$(panel)" ] && return 0; sleep 0.1; done; return 1; }
no_panel() { for _ in $(seq 1 50); do [ -z "$(panel)" ] && return 0; sleep 0.1; done; return 1; }
start_tray
refuse_secrets
start_program
copy --target "text/plain=middle item"
kill "$clip"; clip=""
"$tools/paste_target" >"$HOME/target.log" 2>&1 & remember $!
for _ in $(seq 1 100); do grep -q '^ready' "$HOME/target.log" && break; sleep 0.1; done
target=$(grep '^ready' "$HOME/target.log" | cut -d' ' -f2)
[ -n "$target" ] || { echo "the target never took the keyboard"; exit 1; }
xdotool mousemove --window "$target" 60 20
# A side button does nothing (given a second to).
xdotool click 8
# stays-unchanged: a side button does nothing
sleep 1
[ -z "$(panel)" ] && echo "side button: no panel"
xdotool click 2
wait_panel && echo "opened by the middle button" || { echo "not opened"; cat "$HOME/program.log"; exit 1; }
# (The button takes no new press for half a second after one, a time kept inside the program.)
# dwell: past the time the button takes no new press
sleep 1
# Now over the panel, one of the program's own windows: the same button closes it.
eval "$(xdotool getwindowgeometry --shell "$(panel)")"
xdotool mousemove $((X + 100)) $((Y + 200)) click 2
no_panel && echo "closed by the middle button"
grep -c 'Middle mouse button (2) clicked' "$HOME/program.log" | sed 's/^/middle clicks logged /'
)SH";

}  // namespace

// Needs no accessibility reader: the panel is found by its window title and the clicks are counted
// in the program's log.
TEST(WelcomeProgram, TheMiddleButtonOpensAndClosesQuickPasteWhenTurnedOn) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")}, false);
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("middle"));
  {
    // The inner block matters: leaving it destroys the QFile, which flushes and closes it, so the
    // settings are complete on disk before the program starts. Opening does not create folders, so
    // the config folder must already be there.
    QFile settings(home + QStringLiteral("/.config/Zelkora/defaults.json"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // Opening for writing alone empties the file first, so this one key is all that the program
    // finds in its settings.
    settings.write(
        QJsonDocument(QJsonObject{{"enableMiddleMouseButtonQuickPaste", true}}).toJson());
  }
  QByteArray output;
  ASSERT_TRUE(ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH), toolsFolder(),
                                  QString::fromUtf8(kMiddleButtonScript), {}, 90000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("side button: no panel"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("opened by the middle button"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("closed by the middle button"))) << text;
  // The script counts the log lines of button 2: one click opened the panel and one closed it. The
  // side button's click carries another number and must not add to the count.
  EXPECT_TRUE(out.contains(QStringLiteral("middle clicks logged 2"))) << text;
}
