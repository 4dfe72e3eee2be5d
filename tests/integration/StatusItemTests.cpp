// SPDX-License-Identifier: GPL-3.0-or-later
// The program's tray icon as a user meets it, under the test X server with openbox and a tray
// host (trayer): the icon sits in the tray, its menu reads over AT-SPI, and left clicks show and
// hide the history window.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QStandardPaths>

#include "Support/ProgramSession.h"

namespace {

// Reads the open status menu ("menu", the prelude's read_menu) or the history window's rows
// ("rows") over AT-SPI.
const char* kReader = R"PY(
def read_rows():
    def rows():
        for app in program_apps():
            for lst in find(app, [pyatspi.ROLE_LIST]):
                if lst.name == "History items":
                    names = [item.name for item in find(lst, [pyatspi.ROLE_LIST_ITEM])]
                    if names:
                        return "rows " + " | ".join(names)
        return None
    return wait_for(rows)

line = read_menu() if sys.argv[1] == "menu" else read_rows()
print(line or "nothing to read for " + sys.argv[1], flush=True)
sys.exit(0 if line else 1)
)PY";

// The Secret Service stand-in keeps the desktop's keyring (and its password prompt, which takes
// the pointer) out of the session.
const char* kSession = R"SH(
reader="$1"
start_tray
visible_history() { shown; }

# The accessibility bus first, so that the program joins it as it starts.
start_accessibility
refuse_secrets
start_program
icon=$(tray_icon)
[ -n "$icon" ] || { echo "no tray icon"; cat "$HOME/program.log"; exit 1; }
echo "tray icon shown"
# The icon's window sits inside the tray host's.
trays=" $(x_search --class trayer | tr '\n' ' ') "
window=$icon
for _ in $(seq 1 10); do
  parent=$(xwininfo -children -id "$window" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
  [ -z "$parent" ] && break
  case "$trays" in *" $((parent)) "*) echo "icon embedded in the tray"; break ;; esac
  window=$parent
done
printf %s "tray copy one" | xclip -selection clipboard -i -quiet >/dev/null 2>&1 & clip=$!
wait_rows 1; kill "$clip"; clip=""
printf %s "tray copy two" | xclip -selection clipboard -i -quiet >/dev/null 2>&1 & clip=$!
wait_rows 2

eval "$(xdotool getwindowgeometry --shell "$icon")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
xdotool click 3
wait_menu || echo "no tray menu"
/usr/bin/python3 -c "$reader" menu || { tail -20 "$HOME/program.log"; exit 1; }
[ -z "$(visible_history)" ] && echo "a right click leaves the history hidden"
xdotool key Escape
wait_no_menu

xdotool click 1
for _ in $(seq 1 30); do [ -n "$(visible_history)" ] && break; sleep 0.1; done
[ -n "$(visible_history)" ] && echo "history shown"
/usr/bin/python3 -c "$reader" rows
# The window has finished showing (a click while it shows is not taken as a toggle).
wait_window_settled "$(visible_history)"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
for _ in $(seq 1 30); do [ -z "$(visible_history)" ] && break; sleep 0.1; done
[ -z "$(visible_history)" ] && echo "history hidden"
exit 0
)SH";


// No tray when the program starts (GNOME without a tray extension, a panel that comes late): an
// X server of the session's own, the suite's has a tray.
const char* kLateTray = R"SH(
Xvfb -displayfd 5 -screen 0 1280x800x24 -nolisten tcp 5>"$HOME/display" >/dev/null 2>&1 &
remember $!
for _ in $(seq 1 50); do [ -s "$HOME/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$HOME/display")"
[ -n "$(x_search --class trayer)" ] && { echo "a tray is there already"; exit 0; }
start_notifications
refuse_secrets
start_program
# (A second and a half in which it must not end for want of a tray.)
# stays-unchanged: the program does not end
sleep 1.5
kill -0 "$zelkora" 2>/dev/null && echo "runs without a tray"
[ -z "$(shown)" ] && echo "no window at launch"
"$program" >"$HOME/second.log" 2>&1; echo "second start exited $?"
wait_shown && echo "a second start shows the history"
"$program" --action open; echo "open exited $?"
wait_shown && echo "the open action shows the history"
wait_until 100 grep -q "notification:" "$HOME/notifications.log"
cat "$HOME/notifications.log"
start_tray
icon=$(tray_icon)
[ -n "$icon" ] && echo "the icon shows once the tray comes" || tail -20 "$HOME/program.log"
# (A second for a notification more, which must not come.)
# stays-unchanged: no notification more
sleep 1
echo "notifications: $(grep -c 'notification:' "$HOME/notifications.log")"
kill -0 "$zelkora" 2>/dev/null && echo "still runs"
# The next login, again without a tray, is told nothing more.
kill "$zelkora"; wait "$zelkora" 2>/dev/null; zelkora=""
for tray in $(x_search --class trayer); do kill "$(xdotool getwindowpid "$tray")"; done
for _ in $(seq 1 50); do [ -z "$(x_search --class trayer)" ] && break; sleep 0.1; done
grep -q '"hasShownNoTrayNotice": *true' "$HOME/.config/Zelkora/defaults.json" &&
  echo "the settings remember the notification"
start_program
# (Longer than the program waits for a tray at its start: it must go on without one and tell
# nothing more.)
# dwell: past the program's wait for a tray
sleep 7
kill -0 "$zelkora" 2>/dev/null && echo "the next start runs without a tray"
echo "notifications after the next start: $(grep -c 'notification:' "$HOME/notifications.log")"
)SH";

// The StatusNotifierItem tray that comes late: a host of that kind only (with its own watcher),
// started after the program, on an X server without an XEmbed tray. The program's item must
// register with the watcher, and activating it (the host's click) shows the history. $1 reads
// the watcher's items.
const char* kItemReader = R"PY(
import sys, time
from gi.repository import Gio, GLib
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
def call(dest, path, interface, method, args, reply):
    return bus.call_sync(dest, path, interface, method, args, GLib.VariantType(reply),
                         Gio.DBusCallFlags.NO_AUTO_START, 3000, None).unpack()
def prop(dest, path, interface, name):
    return call(dest, path, "org.freedesktop.DBus.Properties", "Get",
                GLib.Variant("(ss)", (interface, name)), "(v)")[0]
def program_item(pid):
    try:
        items = prop("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                     "org.kde.StatusNotifierWatcher", "RegisteredStatusNotifierItems")
    except GLib.Error:
        return None
    for item in items:
        name, _, path = item.partition("/")
        try:
            owner = call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                         "GetConnectionUnixProcessID", GLib.Variant("(s)", (name,)), "(u)")[0]
        except GLib.Error:
            continue
        if owner == pid:
            return name, "/" + (path or "StatusNotifierItem")
    return None
found = None
for _ in range(100):
    found = program_item(int(sys.argv[1]))
    if found:
        break
    time.sleep(0.1)
if not found:
    print("the program has no item with the watcher", flush=True)
    sys.exit(1)
print("the program's item is registered", flush=True)
item = "org.kde.StatusNotifierItem"
print("icon name: " + prop(found[0], found[1], item, "IconName"), flush=True)
pixmaps = prop(found[0], found[1], item, "IconPixmap")
print("icon pictures: %d, the smallest %dx%d" % ((len(pixmaps),) + (min(pixmaps)[:2] if pixmaps else (0, 0))),
      flush=True)
call(found[0], found[1], "org.kde.StatusNotifierItem", "Activate", GLib.Variant("(ii)", (0, 0)), "()")
print("item activated", flush=True)
)PY";

// Starts its own X server, which writes its display number to descriptor 5 and so to a file, and
// moves the session there through DISPLAY. Both kinds of tray are ruled out first: a trayer window
// on the display, and an owner of the watcher's name on the bus. The icon file is put in place
// before the program starts. The tray host is started only after the wait for "no system tray" in
// the program's log, so that it really comes late. The reader gets the program's process id to
// tell its item from others.
const char* kLateStatusNotifierTray = R"SH(
Xvfb -displayfd 5 -screen 0 1280x800x24 -nolisten tcp 5>"$HOME/display" >/dev/null 2>&1 &
remember $!
for _ in $(seq 1 50); do [ -s "$HOME/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$HOME/display")"
[ -n "$(x_search --class trayer)" ] && { echo "a tray is there already"; exit 0; }
owned org.kde.StatusNotifierWatcher && { echo "a tray is there already"; exit 0; }
refuse_secrets
# The package's icon in the hicolor theme, as installed.
icons="${XDG_DATA_HOME:-$HOME/.local/share}/icons/hicolor/48x48/apps"
mkdir -p "$icons" && write_png "$icons/zelkora.png"
start_program
wait_until 50 grep -q "no system tray" "$HOME/program.log" && echo "started without a tray"
gtk-sni-tray-standalone --watcher --bottom >"$HOME/sni-tray.log" 2>&1 & remember $!
wait_owned org.kde.StatusNotifierWatcher || { echo "the tray never came"; exit 1; }
/usr/bin/python3 -c "$1" "$zelkora" || { tail -20 "$HOME/program.log"; exit 1; }
wait_shown && echo "activating the item shows the history"
[ -z "$(visible_window '^Zelkora Status Icon$')" ] && echo "no XEmbed icon"
kill -0 "$zelkora" 2>/dev/null && echo "still runs"
)SH";

// Holds what the tests share: the check for common tools and the run of a session. It keeps no
// state, so the tests do not depend on each other; they differ in the script they pass and in its
// "$1".
class StatusItemTest : public ::testing::Test {
 protected:
  // A skip in SetUp keeps gtest from running the test's body, so the tests need not repeat this
  // check.
  void SetUp() override {
    // Only the tools common to the tests are named here. Xvfb and the StatusNotifierItem host are
    // checked in the tests that start them, so that a machine without them still runs the first
    // one.
    const QString missing = ProgramSession::unavailable(
        {QStringLiteral("xclip"), QStringLiteral("trayer"), QStringLiteral("xwininfo")});
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  }

  // The defaults fit the first test. The prelude goes in front of kReader in the same Python text,
  // since kReader calls names such as read_menu and wait_for that it does not define, and kSession
  // runs the text directly with python3 -c. A script with another reader must pass its own
  // argument.
  QString run(const char* script = kSession,
              const QString& argument = ProgramSession::atspiPrelude() +
                                        QString::fromUtf8(kReader)) {
    QByteArray output;
    // Starts below zero, so the check after the run fails if no exit status was stored.
    int exitCode = -1;
    // The session gets the directory that holds the clipboard owner tool, not the tool's own path:
    // absolutePath() drops the file name, so "/build/tools/owner" becomes "/build/tools".
    ProgramSession::run(ProgramSession::freshHome(QStringLiteral("tray")),
                        QStringLiteral(ZELKORA_PROGRAM_PATH),
                        QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(),
                        QString::fromUtf8(script), {argument}, 90000, &output, &exitCode);
    // Asks only that the session ended. A script that gave up with exit 1 passes here and fails on
    // its missing phrases instead. The check is not fatal, so the output is still returned and the
    // caller's expectations report too.
    EXPECT_GE(exitCode, 0) << "the session did not end: " << output.toStdString();
    return QString::fromUtf8(output);
  }
};

}  // namespace

// Runs the default session. The menu is read and closed before the left clicks, because an open
// menu would take the click meant for the icon.
TEST_F(StatusItemTest, TheTrayIconsMenuReadsAndItsClicksShowAndHideTheHistory) {
  const QString output = run();
  // Decodes as UTF-8 because the menu's text holds characters beyond ASCII, such as the ellipsis
  // in "Settings…".
  const auto has = [&output](const char* text) {
    return output.contains(QString::fromUtf8(text));
  };
  EXPECT_TRUE(has("tray icon shown")) << output.toStdString();
  // The script climbs from the icon's window through at most ten parents until it meets one of the
  // tray host's. xwininfo prints ids in hexadecimal, so $((parent)) turns 0x1400003 into 20971523
  // before comparing, and the spaces around the list keep an id from matching part of a longer
  // one.
  EXPECT_TRUE(has("icon embedded in the tray")) << output.toStdString();
  // The whole menu is compared as one line, so the order of the entries counts as well as their
  // names. Adding an entry between these, or renaming one, means changing this text.
  EXPECT_TRUE(has("menu Settings… | Window Position | View | Paste Mode | Mute Copy Sounds | "
                  "Capture Text from Screen | Keyboard Symbols | Welcome Screen | What's New | "
                  "Check for Updates... | About Zelkora | Quit Zelkora"))
      << output.toStdString();
  // Checked while the menu is still open, before Escape closes it.
  EXPECT_TRUE(has("a right click leaves the history hidden")) << output.toStdString();
  // Polled up to thirty times, a tenth of a second apart, since the window comes up some time
  // after the click.
  EXPECT_TRUE(has("history shown")) << output.toStdString();
  // Newest first. The script waits for the first row before it makes the second copy, which fixes
  // the order.
  EXPECT_TRUE(has("rows tray copy two | tray copy one")) << output.toStdString();
  // Means something only together with "history shown" above: the script prints this phrase
  // whenever no window is visible, also if none ever was. The second click goes to the icon's
  // centre again, worked out from the geometry read before the first.
  EXPECT_TRUE(has("history hidden")) << output.toStdString();
}

// Started before any tray host: the program keeps running, the open action and a second start
// show the history, one notification says how, and the icon shows once a tray comes.
TEST_F(StatusItemTest, WithoutATrayTheProgramRunsOnAndShowsItsIconWhenATrayComes) {
  // This session brings its own X server, so Xvfb is needed here beyond the tools SetUp looks for.
  if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
    GTEST_SKIP() << "Xvfb is not installed";
  // An empty argument is enough, as kLateTray never reads its "$1".
  const QString output = run(kLateTray, {});
  // The script leaves before it starts the program in this case, so none of the phrases below
  // would be there. Without this test the run would be taken for a failure.
  if (output.contains(QStringLiteral("a tray is there already")))
    GTEST_SKIP() << "a tray is on the session's own display";
  // kill -0 sends no signal; it only asks whether the process still exists, here a second and a
  // half after the start.
  EXPECT_TRUE(output.contains(QStringLiteral("runs without a tray"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("no window at launch"))) << output.toStdString();
  // The status of the short-lived process that was started with the action, not of the program
  // already running.
  EXPECT_TRUE(output.contains(QStringLiteral("open exited 0"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("the open action shows the history")))
      << output.toStdString();
  // The second process has to end by itself: the script runs it in the foreground and would not
  // get further otherwise.
  EXPECT_TRUE(output.contains(QStringLiteral("second start exited 0"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("a second start shows the history")))
      << output.toStdString();
  // Read from the log of the session's notification service, so it shows what the program really
  // sent.
  EXPECT_TRUE(output.contains(QStringLiteral("notification: Zelkora runs without a tray icon")))
      << output.toStdString();
  // The notification has to name the command that opens the history, as there is no icon to click.
  EXPECT_TRUE(output.contains(QStringLiteral("zelkora --action open"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("notification icon zelkora, entry com.brellow.Zelkora")))
      << output.toStdString();
  // The same process that started without a tray must add the icon; the script does not restart it
  // before this point.
  EXPECT_TRUE(output.contains(QStringLiteral("the icon shows once the tray comes")))
      << output.toStdString();
  // Counted a second after the icon came, so that a further notification would have had time to
  // arrive.
  EXPECT_TRUE(output.contains(QStringLiteral("notifications: 1"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("still runs"))) << output.toStdString();
  // Read from the settings file after the first process has ended, so the mark is known to be on
  // disk before the next start depends on it.
  EXPECT_TRUE(output.contains(QStringLiteral("the settings remember the notification")))
      << output.toStdString();
  // Checked seven seconds after the start, which is longer than the program waits for a tray, so
  // it has already gone on without one. The tray host was stopped beforehand and its window waited
  // away.
  EXPECT_TRUE(output.contains(QStringLiteral("the next start runs without a tray")))
      << output.toStdString();
  // The log is not cleared between the two starts, so 1 is still the first run's notification; one
  // more from the second start would make it 2.
  EXPECT_TRUE(output.contains(QStringLiteral("notifications after the next start: 1")))
      << output.toStdString();
}

// Qt chooses between a StatusNotifierItem and an XEmbed icon once, at its first tray question:
// a program that asked before the tray came would never reach a StatusNotifierItem-only tray.
TEST_F(StatusItemTest, AStatusNotifierTrayThatComesLateGetsTheProgramsItem) {
  // The skip returns from the test at the first tool that is missing, and names it.
  for (const char* tool : {"Xvfb", "gtk-sni-tray-standalone"})
    if (QStandardPaths::findExecutable(QString::fromUtf8(tool)).isEmpty())
      GTEST_SKIP() << tool << " is not installed";
  // kItemReader goes in without the prelude, since it imports what it needs and talks to the bus,
  // not to AT-SPI. It splits a registered item at its first slash: ":1.42/StatusNotifierItem"
  // gives the bus name ":1.42" and the path "/StatusNotifierItem", and an entry without a slash
  // gets that same path. The item is the program's when the process that owns the bus name has the
  // id passed in.
  const QString output = run(kLateStatusNotifierTray, QString::fromUtf8(kItemReader));
  // Printed for either kind of tray, a trayer window or an owned watcher name, since with one
  // already there the tray could not come late.
  if (output.contains(QStringLiteral("a tray is there already")))
    GTEST_SKIP() << "a tray is on the session's own display or bus";
  // The item goes by the installed icon's name, with pictures for hosts that take pictures.
  for (const char* line : {"started without a tray", "the program's item is registered",
                           "icon name: zelkora\n", "item activated",
                           "activating the item shows the history", "no XEmbed icon", "still runs"})
    EXPECT_TRUE(output.contains(QString::fromUtf8(line))) << line << "\n" << output.toStdString();
  // With no pictures the reader prints "icon pictures: 0, the smallest 0x0". That this text is
  // absent proves something only because "item activated" is required above: it is printed later,
  // so the reader must have got past the pictures.
  EXPECT_FALSE(output.contains(QStringLiteral("icon pictures: 0,"))) << output.toStdString();
}
