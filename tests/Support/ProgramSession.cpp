// SPDX-License-Identifier: GPL-3.0-or-later
#include "Support/ProgramSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QUuid>

#include <unistd.h>

#include "Support/TestEnvironment.h"

namespace ProgramSession {

// Runs bash scripts that drive a desktop program on an X server, over a given home folder and a
// D-Bus session bus started for the run, and reports their output and exit code. unavailable()
// names what keeps a session from running here; an empty answer means nothing was found missing.
// freshHome() lays out the folders and writeSettings() can seed the settings, both before run().
// run() then builds the environment and has bash execute the shell prelude followed by the
// caller's script. Paths and the Python helpers reach that shell as ZELKORA_TEST_ variables.
// Afterwards run() ends leftover processes and empties the temporary folder.
QString unavailable(const QStringList& tools, bool accessibility) {
  // An unset DISPLAY and one set to nothing count alike. This comes first because it costs no
  // lookup, and because xdotool and the program's windows are of no use without a display.
  if (qEnvironmentVariableIsEmpty("DISPLAY")) return QStringLiteral("needs an X server");
  // A copy, since the fixed tools are added to it. The caller's tools stay in front, so a missing
  // one of those is the one reported.
  QStringList needed = tools;
  // What a session needs whatever its script does: run() starts dbus-run-session, which starts
  // bash, and the prelude asks the bus through dbus-send and finds windows through xdotool.
  // Programs that just some helpers call, such as sqlite3 (rows, copy), xclip (clipboard_is),
  // trayer (start_tray) or xprop and xwininfo (menu_windows), are not in this list, so a caller
  // whose script uses those helpers has to name them in `tools` to have them checked.
  needed << QStringLiteral("dbus-run-session") << QStringLiteral("dbus-send")
         << QStringLiteral("bash") << QStringLiteral("xdotool");
  // Stops at the first tool that is not on the PATH, so the answer names one tool even when
  // several are missing.
  for (const QString& tool : needed)
    if (QStandardPaths::findExecutable(tool).isEmpty()) return tool + QStringLiteral(" is not installed");
  // Tries the import for real, in the same /usr/bin/python3 that the prelude's atspi() runs,
  // because a python3 found first on the PATH could have other modules. execute() blocks until
  // Python ends and gives a negative number when it cannot be started, so a missing interpreter is
  // reported with this message too. It is skipped for callers that read nothing over AT-SPI, as it
  // costs the start of a process.
  if (accessibility &&
      QProcess::execute(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral("-c"), QStringLiteral("import pyatspi")}) != 0)
    return QStringLiteral("python3-pyatspi is not installed");
  // The null string is the "can run" answer; callers test it with isEmpty().
  return {};
}

namespace {
// Mode 0700: read, write and enter for the owner, nothing for anybody else. The XDG base directory
// specification asks exactly this of the folder XDG_RUNTIME_DIR names.
constexpr QFileDevice::Permissions kOwnerOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// The folder `link` stands for: its target when it is a link, else itself.
QString linkedFolder(const QString& link) {
  // isSymLink() looks at the link itself and not at what it points to, so a link whose target was
  // removed is still followed to the target's path. A plain folder, or a path where nothing
  // exists, comes back unchanged, which lets environment() and run() work with a home that has no
  // runtime/ and tmp/ links.
  const QFileInfo info(link);
  return info.isSymLink() ? info.symLinkTarget() : link;
}
}  // namespace

// Makes the folders of a new home and returns its path, different for each call. The same eight
// characters name the home and its short folder, so the two can be matched by eye: with prefix
// "tray" and id 1a2b3c4d, the home is tray-1a2b3c4d below the test home and the short folder is
// s-1a2b3c4d in the temporary location.
QString freshHome(const QString& prefix) {
  // Id128 writes the UUID as 32 hex digits without braces or dashes, so the first eight are 32
  // random bits that can stand in a file name as they are. More digits would lengthen the socket
  // paths described below.
  const QString id = QUuid::createUuid().toString(QUuid::Id128).left(8);
  const QString home = QDir(TestEnvironment::home()).filePath(prefix + QLatin1Char('-') + id);
  // These match the XDG variables that environment() sets. mkpath() creates the missing parents,
  // the home itself included, so the links made further down have a folder to stand in.
  for (const char* folder : {"/.config/Zelkora", "/.local/share", "/.cache"})
    QDir().mkpath(home + QLatin1String(folder));
  // The session's runtime and temporary folders, where its programs make their sockets, lie on a
  // short path of their own (a socket's path is limited to 107 bytes, and the homes lie deep):
  // the home links them as runtime/ and tmp/.
  const QString own = QDir::tempPath() + QStringLiteral("/s-") + id;
  // With /tmp as the temporary location, /tmp/s-1a2b3c4d/runtime is 23 bytes long, which leaves 84
  // of the 107 for the names that programs put below it.
  for (const char* folder : {"runtime", "tmp"}) {
    const QString path = own + QLatin1Char('/') + QLatin1String(folder);
    // The first pass creates the s-… folder on the way; the second finds it there and adds its own
    // subfolder.
    QDir().mkpath(path);
    // Set after the folder is made, because mkpath() gives a folder the permissions that the
    // process's umask leaves.
    QFile::setPermissions(path, kOwnerOnly);
    // The first argument is the target and the second the link. The link is the one record of
    // where the short folder lies: environment() and run() receive nothing but `home` and find the
    // folder again through linkedFolder().
    QFile::link(path, home + QLatin1Char('/') + QLatin1String(folder));
  }
  return home;
}

// Builds the environment for one session: the caller's own, with the values that would lead back
// to the user's desktop replaced or removed. It also creates the temporary folder when it is
// missing, so it is more than a query. `toolsFolder` is where the prelude looks for
// clipboard_owner, secret_service_standin and screen_grab.
QProcessEnvironment environment(const QString& home, const QString& program,
                                const QString& toolsFolder) {
  // Starting from the inherited environment keeps DISPLAY and PATH, without which the session
  // would find neither the X server nor its tools. insert() replaces an inherited value of the
  // same name.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), home);
  // These three equal what the XDG defaults give below HOME, but they are set all the same: a
  // value inherited from the user's desktop would win over the default and send the program to the
  // user's own settings and history.
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
  environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
  environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
  // The target and not the link goes into the variable. The length limit counts the path as it is
  // written, so a socket opened through home/runtime would be charged with the long path of the
  // home.
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                     linkedFolder(home + QStringLiteral("/runtime")));
  // A temporary folder of the session's own (Qt's temporary location, where programs keep their
  // single-instance locks and sockets): nothing there meets another session's.
  const QString temporary = linkedFolder(home + QStringLiteral("/tmp"));
  // For a home without a tmp link this creates home/tmp itself; for one from freshHome() the
  // folder is normally there and the call changes nothing.
  QDir().mkpath(temporary);
  environment.insert(QStringLiteral("TMPDIR"), temporary);
  // Makes Qt offer its windows over AT-SPI even when the desktop has not asked for accessibility.
  // The Python helpers read menus, rows and panels that way and would find no application
  // otherwise.
  environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
  // Overrides an inherited 1, which turns the accessibility bridge of GTK programs off.
  // screen_digest() sets both of these variables the other way for its own grabber process.
  environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("0"));
  // The program's debug lines, which it keeps to itself by default: sessions wait on them. A
  // session about the quiet default unsets it.
  environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                     QStringLiteral("zelkora.*.debug=true;zelkora.*.info=true"));
  // The prelude takes its inputs from variables and not from text pasted into the script, so a
  // path with spaces or quotes needs no escaping. The prelude runs under set -u and reads this
  // variable and the next without a default, so leaving one out would end the script at its first
  // lines.
  environment.insert(QStringLiteral("ZELKORA_TEST_PROGRAM"), program);
  environment.insert(QStringLiteral("ZELKORA_TEST_TOOLS"), toolsFolder);
  // The whole Python text travels as one variable; atspi() puts it in front of the code it is
  // given and passes both to python3 -c. Linux limits a single environment string or argument to
  // 128 KiB, which bounds how far this text can grow.
  environment.insert(QStringLiteral("ZELKORA_TEST_ATSPI"), atspiPrelude());
  // The same file run() hands to dbus-run-session, so a script can name it as well.
  environment.insert(QStringLiteral("ZELKORA_TEST_BUS_CONFIG"), TestEnvironment::busConfig());
  // The prelude's watcher checks this process id once a second and, when it is gone, sends TERM to
  // its own process group. That group belongs to the session alone because run() calls setsid() in
  // the child; otherwise the signal would also reach whatever shares the test's group.
  environment.insert(QStringLiteral("ZELKORA_TEST_PARENT"),
                     QString::number(QCoreApplication::applicationPid()));
  // dbus-run-session sets this anew for what it runs. With the inherited address gone, nothing in
  // the session can fall back to the bus of the user's desktop.
  environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
  // A platform inherited from the tests, such as offscreen, would leave the program without X
  // windows for xdotool to find. The grabber calls in shot() and screen_digest() name xcb for
  // themselves.
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  return environment;
}

// Gives the bash text that run() puts before each script. Its functions share shell variables:
// `zelkora` and `clip` hold the process ids of the program and the clipboard owner, and remember()
// collects the helpers'. The EXIT trap at its end stops them, so a script that sets its own EXIT
// trap has to call _session_finish itself. set -u is on but set -e is not: a failing command does
// not stop the script, and the status of the last command, or of an explicit exit, becomes the
// result run() judges.
QString shellPrelude() {
  // Waits count tries, not time: 50 "tenths" are 50 runs with 0.1 s after each failure plus a last
  // run, so at least 5 s, and slow checks add their own time (wait_painted's 20 tries sleep 0.3 s
  // each, so 6 s or more). copy() marks the store before it starts the new owner, because a mark
  // taken later could already include the copy: "3:100" turns into "4:105" for a new row or
  // "3:105" for one moved up. Each PY line that closes a here-document must stay at the start of
  // its line.
  return QStringLiteral(R"SH(
set -u
program="$ZELKORA_TEST_PROGRAM"; tools="$ZELKORA_TEST_TOOLS"
zelkora=""; clip=""; _session_pids=""
# Should the test that started this session end first (killed at its timeout), everything of the
# session (its process group) ends with it.
if [ -n "${ZELKORA_TEST_PARENT:-}" ]; then
  ( while kill -0 "$ZELKORA_TEST_PARENT" 2>/dev/null; do sleep 1; done; kill -TERM 0 ) \
    >/dev/null 2>&1 &
fi
remember() { _session_pids="$_session_pids $1"; }
# Runs COMMAND (with its ARGS) until it succeeds, for at most TENTHS tenths of a second; fails
# when it never did. Every wait on a state goes through it (the functions here call it by its
# inner name, which a script's own functions do not meet).
_wait_state() {
  local tenths="$1"; shift
  for _ in $(seq 1 "$tenths"); do "$@" && return 0; sleep 0.1; done
  "$@"
}
wait_until() { _wait_state "$@"; }
owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.NameHasOwner string:"$1" 2>/dev/null | grep -q true
}
wait_owned() { _wait_state 150 owned "$1"; }
# The history as the program stores it in this home.
store="$HOME/.local/share/Zelkora/ClipboardModel.sqlite"
rows() {
  sqlite3 "$store" "SELECT content || ' [' || coalesce(sourceApp, '') || ']' FROM ClipboardItem
    WHERE isLocallyDeleted = 0 AND isConcealed = 0 ORDER BY date" 2>/dev/null | tr '\n' '|'
}
count_rows() { sqlite3 "$store" "SELECT count(*) FROM ClipboardItem WHERE isLocallyDeleted = 0" 2>/dev/null || echo 0; }
_has_rows() { [ "$(count_rows)" -ge "$1" ]; }
wait_rows() { _wait_state 100 _has_rows "$1"; }
# What changes in the store when the program takes a copy in: a row more, or one moved up.
_store_mark() {
  sqlite3 "$store" "SELECT count(*) || ':' || coalesce(max(date), '') FROM ClipboardItem" 2>/dev/null
}
# One tray only: a second one would cover the first, which keeps the icons, and take their clicks.
_tray_up() { [ -n "$(x_search --class trayer)" ]; }
start_tray() {
  if ! _tray_up; then
    trayer --edge bottom --align right --widthtype pixel --width 120 --height 24 \
      --SetDockType true --SetPartialStrut true >/dev/null 2>&1 &
    remember $!
    _wait_state 100 _tray_up
  fi
}
start_accessibility() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1
}
refuse_secrets() {
  "$tools/secret_service_standin" --delay-ms 0 >/dev/null 2>&1 & remember $!
  wait_owned org.freedesktop.secrets
}
# Whether the program has launched and answers on its bus: every call but Version waits for the
# launch (its handlers run on its main thread, so it has set itself up and waits for events), and
# this one, from a program that is not Zelkora, is refused then.
_answers() {
  dbus-send --session --print-reply --reply-timeout=400 --dest=com.brellow.Zelkora \
    /com/brellow/Zelkora com.brellow.Zelkora.Application.RunAction string:open 2>&1 |
    grep -q AccessDenied
}
# $program_preload, when set: a library (LD_PRELOAD) the program alone starts with, not the
# helpers the session runs meanwhile. (pam_wrapper, in each process it is loaded into, takes
# and cleans up folders among a few that the whole machine shares, /tmp/pam.X: the waits' many
# short processes, each with it, took the program's from under it.)
start_program() {
  if [ -n "${program_preload:-}" ]; then
    LD_PRELOAD="$program_preload" "$program" "$@" >"$HOME/program.log" 2>&1 & zelkora=$!
  else
    "$program" "$@" >"$HOME/program.log" 2>&1 & zelkora=$!
  fi
  wait_owned com.brellow.Zelkora || {
    echo "the program never took the bus name"; cat "$HOME/program.log"; exit 1; }
  _wait_state 20 _answers
  return 0
}
# The clipboard owner takes the selection; then the program, when it runs, has taken the copy in
# (its store changed), or had three seconds to (a copy it keeps nothing of changes nothing). A
# script whose every copy is kept sets copy_patience (tenths of a second) to wait longer on a busy
# machine: a copy replaced before it was taken in is lost to the history.
_copy_seen() { local now; now=$(_store_mark); [ -n "$now" ] && [ "$now" != "$_copy_before" ]; }
copy() {
  [ -n "$clip" ] && kill "$clip" 2>/dev/null
  _copy_before=$(_store_mark)
  "$tools/clipboard_owner" "$@" >"$HOME/clipboard-owner.out" 2>&1 & clip=$!
  _wait_state 100 grep -q '^ready' "$HOME/clipboard-owner.out"
  # A program runs on this session's bus (started by start_program or by the script itself);
  # without one, nothing is to take the copy in.
  if { [ -n "$zelkora" ] || owned com.brellow.Zelkora; } && command -v sqlite3 >/dev/null; then
    _wait_state "${copy_patience:-30}" _copy_seen
  fi
  return 0
}
# A 2x2 red PNG at $1, written by hand: no image tool needed.
write_png() {
  /usr/bin/python3 - "$1" <<'PY'
import struct, sys, zlib
def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xffffffff)
rows = b"".join(b"\x00" + b"\xff\x00\x00" * 2 for _ in range(2))
png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 2, 2, 8, 2, 0, 0, 0)) +
       chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
open(sys.argv[1], "wb").write(png)
PY
}
# A WAV file at $1: a 440 Hz tone of $2 seconds (2), written by hand.
write_wav() {
  /usr/bin/python3 - "$1" "${2:-2}" <<'PY'
import math, struct, sys, wave
with wave.open(sys.argv[1], "wb") as out:
    out.setnchannels(1)
    out.setsampwidth(2)
    out.setframerate(22050)
    out.writeframes(b"".join(struct.pack("<h", int(8000 * math.sin(i * 2 * math.pi * 440 / 22050)))
                             for i in range(int(22050 * float(sys.argv[2])))))
PY
}
# A picture of the screen (or of the window $2) as $SCREENSHOT_DIR/$1.png when that folder is
# set, taken by the project's own grabber once what it shows is painted (wait_painted); a picture
# that could not be taken fails nothing.
shot() {
  [ -n "${SCREENSHOT_DIR:-}" ] || return 0
  wait_painted "${2:-}"
  QT_QPA_PLATFORM=xcb "$tools/screen_grab" "$SCREENSHOT_DIR/$1.png" ${2:+"$2"} >/dev/null 2>&1
  return 0
}
# The windows `xdotool search ARGS` finds, one id a line. A search that meets a window closing
# meanwhile fails as a whole with an X error (BadWindow), whatever else is there: it is asked
# again.
x_search() {
  local found
  for _ in 1 2 3 4 5; do
    found=$(xdotool search "$@" 2>&1) && break
    case "$found" in *"X Error"*) sleep 0.05; continue ;; esac
    found=""; break
  done
  printf '%s\n' "$found" | grep -E '^[0-9]+$'
}
# The first visible window whose name matches the pattern $1.
visible_window() { x_search --onlyvisible --name "$1" | head -1; }
# Until a visible window whose name matches PATTERN shows / none does (for TENTHS tenths of a
# second, 50 unless given).
_window_up() { [ -n "$(visible_window "$1")" ]; }
_window_gone() { [ -z "$(visible_window "$1")" ]; }
wait_window() { _wait_state "${2:-50}" _window_up "$1"; }
wait_no_window() { _wait_state "${2:-50}" _window_gone "$1"; }
# Until the window $1 is the active one: the window manager gave it the keyboard.
_is_active() { [ -n "$1" ] && [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
wait_active() { _wait_state "${2:-50}" _is_active "$1"; }
# The process that holds the program's bus name (found by the bus, not by its name).
program_pid() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.GetConnectionUnixProcessID string:com.brellow.Zelkora 2>/dev/null |
    awk '/uint32/ { print $2 }'
}
# Where the window $1 stands and how large it is ("x,y wxh"); until it stands still there (the
# same twice in a row, a fifth of a second apart), and elsewhere than PLACE when that is given.
window_place() {
  xdotool getwindowgeometry "$1" 2>/dev/null | awk '/Position/ {p=$2} /Geometry/ {g=$2} END {print p " " g}'
}
_window_still() {
  _place_now=$(window_place "$1")
  [ "$_place_now" = "${_place_last:-}" ] && [ "$_place_now" != "$2" ] && return 0
  _place_last=$_place_now
  # spacing: two looks at the window apart
  sleep 0.1
  return 1
}
wait_window_settled() { _place_last=""; _wait_state 50 _window_still "$1" "${2:-}"; }
# The program's open pop-up menus (their windows, one a line; a submenu is one more): the
# windows of its own that the window manager does not frame (override-redirect), but for its
# tray icon and tooltips. The first; until N of them show (1 unless given) / none does.
menu_windows() {
  local pid window
  pid=$(program_pid); [ -n "$pid" ] || return 0
  for window in $(x_search --onlyvisible --pid "$pid"); do
    xwininfo -id "$window" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
    xprop -id "$window" _NET_WM_WINDOW_TYPE WM_NAME 2>/dev/null |
      grep -q '_NET_WM_WINDOW_TYPE_TOOLTIP\|"Zelkora Status Icon"' || echo "$window"
  done
  return 0
}
menu_window() { menu_windows | head -1 | grep .; }
_menus_up() { [ "$(menu_windows | wc -l)" -ge "$1" ]; }
_menu_gone() { [ -z "$(menu_windows)" ]; }
wait_menu() { _wait_state 50 _menus_up "${1:-1}"; }
wait_no_menu() { _wait_state 50 _menu_gone; }
# At the point "X Y", the menu entry NAME (its text before a tab and the shortcut): a right click,
# the menu read, as many Down keys as entries stand before it, then Return.
choose_menu_entry() {
  xdotool mousemove $1 click 3
  wait_menu || { echo "no menu at $1"; return 1; }
  local menu downs
  menu=$(atspi 'print(read_menu() or "", flush=True)')
  downs=$(printf '%s\n' "${menu#menu }" | awk -F' \\| ' -v want="$2" '{for (i = 1; i <= NF; i++) { name = $i; sub(/\t.*/, "", name); if (name == want) { print i - 1; exit } }}')
  [ -n "$downs" ] || { echo "no entry $2 in: $menu"; xdotool key Escape; return 1; }
  # spacing: one key after the other
  for _ in $(seq 1 "$downs"); do xdotool key Down; sleep 0.1; done
  xdotool key Return
  wait_no_menu
}
# A mark of a file's content (empty while it is missing); until the file's content is no longer
# that of MARK (for TENTHS tenths of a second, 50 unless given).
file_mark() { md5sum "$1" 2>/dev/null | cut -d' ' -f1; }
_file_changed() { [ "$(file_mark "$1")" != "$2" ]; }
wait_file_changed() { _wait_state "${3:-50}" _file_changed "$1" "$2"; }
# Until the program has read its settings file as it now stands (written by a rename, as
# set_theme does): it watches the file it last read, and reads it again a moment after it
# changed, in the same turn of its event loop.
_settings_read() {
  local pid inode
  pid=$(program_pid); [ -n "$pid" ] || return 1
  inode=$(stat -c %i "$XDG_CONFIG_HOME/Zelkora/defaults.json" 2>/dev/null) || return 1
  grep -qs "ino:$(printf '%x' "$inode") " /proc/"$pid"/fdinfo/*
}
wait_settings_read() { _wait_state "${1:-50}" _settings_read; }
shown() { visible_window '^Clipboard History$'; }
# The program's password prompt; until it shows / is gone (ten seconds: a loaded machine can
# take seconds to answer a click).
prompt() { visible_window '^Zelkora: Password Required$'; }
wait_prompt() { wait_window '^Zelkora: Password Required$' 100; }
wait_no_prompt() { wait_no_window '^Zelkora: Password Required$' 100; }
# Types TEXT and Return into the prompt once it has the keyboard and its password field the
# focus (over AT-SPI); a try typed again replaces what the one before left in the field.
_prompt_field_focused='
def focused():
    for app in program_apps():
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            if window is None or window.name != "Password Required":
                continue
            for node in walk(window):
                try:
                    if node.getRole() in (pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_TEXT) and \
                            node.getState().contains(pyatspi.STATE_FOCUSED):
                        return True
                except Exception:
                    pass
    return None
print("password field focused" if wait_for(focused, 10) else "password field not focused", flush=True)
'
type_password() {
  local window; window=$(visible_window '^Zelkora: Password Required$')
  xdotool windowactivate --sync "$window" 2>/dev/null
  wait_active "$window"
  atspi "$_prompt_field_focused" | grep -v '^password field focused$'
  xdotool key ctrl+a
  xdotool type --delay 30 "$1"
  xdotool key Return
}
# Whether the X clipboard holds the text $1.
clipboard_is() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }
# Whether the window $1 has the keyboard.
has_focus() { [ -n "$1" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
_is_shown() { [ -n "$(shown)" ]; }
_is_hidden() { [ -z "$(shown)" ]; }
wait_shown() { _wait_state 50 _is_shown; }
wait_hidden() { _wait_state 50 _is_hidden; }
open_history() {
  "$program" --action open; echo "open exited $?"
  wait_shown && echo "shown" || { echo "not shown"; cat "$HOME/program.log"; exit 1; }
}
# The desktop most sessions start with: a tray, the accessibility bus, a Secret Service that
# refuses, then the program (with ARGS), until its icon is in the tray (or for three seconds, when
# it shows none).
_has_icon() { [ -n "$(visible_window '^Zelkora Status Icon$')" ]; }
start_desktop() {
  start_tray
  start_accessibility
  refuse_secrets
  start_program "$@"
  _wait_state 30 _has_icon
  return 0
}
# Runs Python CODE after the AT-SPI helpers (atspiPrelude), with ARGS as sys.argv[1:].
atspi() {
  local code="$1"; shift
  /usr/bin/python3 -c "$ZELKORA_TEST_ATSPI
$code" "$@"
}
# Opens the history window through the program's open action and prints its rows
# ("rows A | B | ..."); ends the script when the window does not show.
open_and_read_rows() {
  "$program" --action open >/dev/null
  wait_shown || { echo "not shown"; tail -30 "$HOME/program.log"; exit 1; }
  atspi 'print_history_rows()'
}
tray_icon() {
  _wait_state 100 _has_icon
  visible_window '^Zelkora Status Icon$'
}
# Opens the status icon's menu with a right click at its centre (the icon's window id is left in
# $icon); fails, saying so, when the icon does not show.
open_tray_menu() {
  icon=$(tray_icon)
  [ -n "$icon" ] || { echo "no tray icon"; cat "$HOME/program.log"; return 1; }
  eval "$(xdotool getwindowgeometry --shell "$icon")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
  xdotool click 3
  # (A click the icon took as a window of the program was taking the keyboard may open no menu:
  # it is clicked once more.)
  _wait_state 20 _menus_up 1 || xdotool click 3
  wait_menu || { echo "no tray menu"; return 1; }
}
# Whether a menu shows (at least $1 menus, 1: a submenu open beside its menu makes 2): popup-menu
# windows are mapped.
menu_shown() {
  local window count=0
  for window in $(x_search --onlyvisible --class .); do
    xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_POPUP_MENU &&
      count=$((count + 1))
  done
  [ "$count" -ge "${1:-1}" ]
}
_session_finish() {
  [ -n "$zelkora" ] && kill -TERM "$zelkora" 2>/dev/null && wait "$zelkora" 2>/dev/null
  [ -n "$clip" ] && kill "$clip" 2>/dev/null
  for pid in $_session_pids; do kill "$pid" 2>/dev/null; done
}
# Writes KEY = VALUE (VALUE in JSON: '"left"', true, 3) into the settings file the program
# follows, by a rename as an editor saves; then the program has read it (or had five seconds to).
set_setting() {
  /usr/bin/python3 - "$XDG_CONFIG_HOME/Zelkora/defaults.json" "$1" "$2" <<'PY'
import json, os, sys
path, key, value = sys.argv[1], sys.argv[2], json.loads(sys.argv[3])
with open(path) as f:
    settings = json.load(f)
settings[key] = value
with open(path + ".new", "w") as f:
    json.dump(settings, f, indent=4)
os.replace(path + ".new", path)
PY
  wait_settings_read
}
# The settings' theme ("Light", "Dark"), written into the settings file the program follows; then
# the screen has changed and settled (the program's windows painted again), or had a few seconds
# to (a theme already in use, no window shown).
set_theme() {
  local before; before=$(screen_digest)
  set_setting selectedTheme "\"$1\""
  painted_after "$before"
}
# A digest of what the screen (or the window $1: its pixels, where it is, how opaque it is)
# shows: it stays the same once the window has come in (faded in, slid into place) and is
# painted.
screen_digest() {
  QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=0 NO_AT_BRIDGE=1 \
    "$tools/screen_grab" "$TMPDIR/screen-digest.png" ${1:+"$1"} >/dev/null 2>&1 || return 1
  {
    if [ -n "${1:-}" ]; then
      xdotool getwindowgeometry "$1" 2>/dev/null
      xprop -id "$1" _NET_WM_WINDOW_OPACITY 2>/dev/null
    fi
    cat "$TMPDIR/screen-digest.png"
  } | md5sum | cut -c1-32
}
_screen_changed() { [ "$(screen_digest "${2:-}")" != "$1" ]; }
_screen_settled() {
  # spacing: two looks at the screen apart
  local a; a=$(screen_digest "${1:-}"); sleep 0.2; [ "$(screen_digest "${1:-}")" = "$a" ]
}
# Until the screen (or the window $1) has settled: painted, nothing changing (a few seconds at
# most).
wait_painted() { _wait_state 20 _screen_settled "${1:-}"; return 0; }
# Until the screen (or the window $2) shows something else than the digest $1 and has settled
# (painted anew after a change), or for a few seconds when it stays as it was.
painted_after() {
  _wait_state 40 _screen_changed "$1" "${2:-}" && _wait_state 20 _screen_settled "${2:-}"
  return 0
}
# A stand-in of the desktop's notification server on the session's bus: each notification is a
# line "notification: SUMMARY | BODY" of $HOME/notifications.log.
start_notifications() {
  /usr/bin/python3 - >"$HOME/notifications.log" 2>&1 <<'PY' &
from gi.repository import Gio, GLib
node = Gio.DBusNodeInfo.new_for_xml("""<node><interface name="org.freedesktop.Notifications">
<method name="Notify"><arg type="s" direction="in"/><arg type="u" direction="in"/>
<arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="s" direction="in"/>
<arg type="as" direction="in"/><arg type="a{sv}" direction="in"/><arg type="i" direction="in"/>
<arg type="u" direction="out"/></method>
<method name="GetCapabilities"><arg type="as" direction="out"/></method>
</interface></node>""")
def call(connection, sender, path, interface, method, parameters, invocation):
    if method == "Notify":
        values = parameters.unpack()
        print("notification: %s | %s" % (values[3], values[4]), flush=True)
        print("notification icon %s, entry %s" % (values[2], values[6].get("desktop-entry")),
              flush=True)
        invocation.return_value(GLib.Variant("(u)", (1,)))
    else:
        invocation.return_value(GLib.Variant("(as)", (["body"],)))
def bus_acquired(connection, name):
    connection.register_object("/org/freedesktop/Notifications", node.interfaces[0], call, None, None)
Gio.bus_own_name(Gio.BusType.SESSION, "org.freedesktop.Notifications", Gio.BusNameOwnerFlags.NONE,
                 bus_acquired, None, None)
GLib.MainLoop().run()
PY
  remember $!
  wait_owned org.freedesktop.Notifications || { echo "no notification stand-in"; exit 1; }
}
trap _session_finish EXIT
# Ended from outside (the session's end, the watch above): the session is finished all the same.
trap 'exit 143' TERM HUP INT
)SH");
}

// Gives the Python text that atspi() runs before a script's code; that code follows at the top
// level, so it must start without indentation. Most lookups return None or an empty list for "not
// there yet", and wait_for() calls one every quarter of a second until it gives something true,
// else returns None at its deadline. The tree changes while it is walked, so the searches swallow
// exceptions and keep what they found up to then. Their depth limits (16, 18 and 24) end a walk
// that goes too deep.
QString atspiPrelude() {
  // read_menu() and popup_after() run the event loop themselves. They register the listener first
  // and press the key or act 700 ms later from a timer, because an event sent before the loop
  // listens would be lost; a second timer stops the loop when nothing comes. The timer functions
  // must return something false or GLib repeats them: call() gives 0 on success, and "0 and False"
  // is 0, while "stop() or False" is False. popup_after() also notes the windows open beforehand,
  // so a widget appearing in one of them is not taken for the new window.
  return QStringLiteral(R"PY(
import subprocess, sys, time
import pyatspi

def find(node, roles, depth=0):
    if node is None or depth > 16:
        return []
    found = []
    try:
        if node.getRole() in roles:
            found.append(node)
        for i in range(node.childCount):
            found += find(node.getChildAtIndex(i), roles, depth + 1)
    except Exception:
        pass
    return found

def program_apps():
    desktop = pyatspi.Registry.getDesktop(0)
    apps = []
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and (app.name or "").lower() == "zelkora":
            apps.append(app)
    return apps

def find_where(node, test, depth=0):
    # Every node below `node` (itself included) for which `test` holds.
    if node is None or depth > 24:
        return []
    found = []
    try:
        if test(node):
            found.append(node)
        for i in range(node.childCount):
            found += find_where(node.getChildAtIndex(i), test, depth + 1)
    except Exception:
        pass
    return found

def history_rows(minimum=1):
    # The names of the rows of the showing history list, once there are `minimum`; else None.
    for app in program_apps():
        for lst in find(app, (pyatspi.ROLE_LIST,)):
            if lst.name == "History items" and showing(lst):
                names = [item.name for item in find(lst, (pyatspi.ROLE_LIST_ITEM,))]
                if len(names) >= minimum:
                    return names
    return None

def print_history_rows(minimum=1):
    names = wait_for(lambda: history_rows(minimum)) or []
    print("rows " + " | ".join(names), flush=True)

def detail_panel():
    # The detail panel beside the history list ("Detail Preview"), or None.
    for app in program_apps():
        panels = find_where(app, lambda n: n.name == "Detail Preview" and n.getRole() != pyatspi.ROLE_LABEL)
        if panels:
            return panels[0]
    return None

def detail_panel_text():
    # The text the detail panel shows ("Item text"), or None.
    panel = detail_panel()
    views = find_where(panel, lambda n: n.name == "Item text") if panel is not None else []
    if not views:
        return None
    try:
        t = views[0].queryText()
        return t.getText(0, t.characterCount)
    except NotImplementedError:
        # The view was being replaced as it was read (the rich text swapped for the plain one, or
        # back): no text until the next look.
        return None

def read_detail_panel_until(expected, seconds=20):
    # Reads the panel until it shows `expected`; prints the last text read as "panel TEXT".
    seen = []
    def matches():
        seen.append(detail_panel_text())
        return seen[-1] == expected
    ok = wait_for(matches, seconds)
    print("panel " + str(seen[-1] if seen else None), flush=True)
    return bool(ok)

def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False

def walk(node, depth=0):
    if node is None or depth > 18:
        return
    yield node
    try:
        for i in range(node.childCount):
            yield from walk(node.getChildAtIndex(i), depth + 1)
    except Exception:
        return

def named(name):
    return [n for app in program_apps() for n in walk(app)
            if (n.name or "") == name and showing(n)]

def centre(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return "%d %d" % (box.x + box.width // 2, box.y + box.height // 2)

def read_menu(seconds=15):
    # The open menu of the program, read as a screen reader reads it: from the item that takes
    # the focus when the arrow key moves into the menu (a menu is not among the application's
    # windows over AT-SPI). "menu A | B | ..." with the entries' names, or None.
    from gi.repository import GLib
    result = {}
    def on_event(event):
        try:
            source = event.source
            if source is None or event.detail1 != 1 or source.getRole() != pyatspi.ROLE_MENU_ITEM:
                return
            app = source.getApplication()
            if app is None or (app.name or "").lower() != "zelkora":
                return
            menu = source.parent
            names = [menu.getChildAtIndex(j).name for j in range(menu.childCount)]
            result["line"] = "menu " + " | ".join(n for n in names if n)
            pyatspi.Registry.stop()
        except Exception:
            pass
    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:focused",
                                           "object:state-changed:selected")
    GLib.timeout_add(700, lambda: subprocess.call(["xdotool", "key", "Down"]) and False)
    GLib.timeout_add(seconds * 1000, lambda: pyatspi.Registry.stop() or False)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_event, "object:state-changed:focused",
                                             "object:state-changed:selected")
    return result.get("line")

def popup_after(action, seconds=10, app_name="zelkora"):
    # The window that `action` (a press) opens: a popover or a message box. Qt leaves pop-ups
    # and windows with a parent window out of the application's children over AT-SPI, so the
    # window is found from the first of its widgets that shows. Its root node, or None.
    # A widget that shows in a window already open (a row's hover buttons in the history window,
    # a part laid out late) is not the new window, nor is anything shown before the action.
    from gi.repository import GLib
    result = {}
    open_before = []
    for app in program_apps():
        open_before.extend(app.getChildAtIndex(i) for i in range(app.childCount))
    def on_event(event):
        try:
            source = event.source
            if source is None or event.detail1 != 1 or "top" in result or "acted" not in result:
                return
            app = source.getApplication()
            if app is None or (app.name or "").lower() != app_name:
                return
            top = source
            while top.parent is not None and top.parent.getRole() != pyatspi.ROLE_APPLICATION:
                top = top.parent
            if any(top == window for window in open_before):
                return
            result["top"] = top
            GLib.timeout_add(500, lambda: pyatspi.Registry.stop() or False)
        except Exception:
            pass
    def act():
        result["acted"] = True
        action()
        return False
    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:showing")
    GLib.timeout_add(700, act)
    GLib.timeout_add(seconds * 1000, lambda: pyatspi.Registry.stop() or False)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_event, "object:state-changed:showing")
    return result.get("top")

def press(node):
    # The node's first action (a button's press); True, for use in popup_after.
    node.queryAction().doAction(0)
    return True

def top_level(name):
    # The program's top-level window of that name, or None.
    for app in program_apps():
        for i in range(app.childCount):
            try:
                child = app.getChildAtIndex(i)
                if child is not None and child.name == name:
                    return child
            except Exception:
                pass
    return None

def activate(window, seconds=10):
    # Activates the program's X window `window` and waits until the program has taken it as its
    # active window (its frame says so over AT-SPI): the keys sent to it next are read as in it.
    subprocess.run(["xdotool", "windowactivate", "--sync", window], check=False)
    title = subprocess.run(["xdotool", "getwindowname", window], capture_output=True,
                           text=True).stdout.strip()
    def active():
        frame = top_level(title)
        try:
            return frame is not None and frame.getState().contains(pyatspi.STATE_ACTIVE)
        except Exception:
            return False
    if not wait_for(active, seconds):
        print("window '%s' not active" % title, flush=True)
        return False
    return True

def shown_in(top_name, name):
    # A function (for wait_for) giving the showing node of that name in that top-level window.
    def look():
        root = top_level(top_name)
        for node in (walk(root) if root is not None else []):
            try:
                if node.name == name and showing(node):
                    return node
            except Exception:
                pass
        return None
    return look

# The roles of what a user presses or switches: buttons, switches, rows, page tabs.
CONTROL_ROLES = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_RADIO_BUTTON,
                 pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_CELL,
                 pyatspi.ROLE_PAGE_TAB)

def control_in(top_name, name, roles=CONTROL_ROLES):
    # A function (for wait_for) giving the showing control of that name (a button, a switch, a
    # row) in the program's top-level window of that name.
    def look():
        root = top_level(top_name)
        for node in (find(root, roles) if root is not None else []):
            try:
                if node.name == name and showing(node):
                    return node
            except Exception:
                pass
        return None
    return look

def open_page(page, shows, top_name="Settings"):
    # Chooses the window's sidebar entry `page`, until the page's control `shows` is there; prints
    # "page PAGE shows SHOWS" (or "page not shown"). Ends the reader when there is no such entry.
    entry = wait_for(control_in(top_name, page), 10)
    if entry is None:
        print("no sidebar entry " + page, flush=True)
        sys.exit(1)
    press(entry)
    shown = wait_for(control_in(top_name, shows), 10)
    print(("page %s shows %s" % (page, shows)) if shown else "page not shown", flush=True)

def press_control(name, top_name="Settings"):
    # Presses the window's control of that name; ends the reader when there is none.
    button = wait_for(control_in(top_name, name), 10)
    if button is None:
        print("no button " + name, flush=True)
        sys.exit(1)
    press(button)

def wait_for(function, seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline:
        value = function()
        if value:
            return value
        time.sleep(0.25)
    return None
)PY");
}

// Replaces the whole settings file, so keys it held before are gone. It is meant for the time
// before run(), which afterwards adds hasSeenWelcomeScreen unless the key is already there. While
// the program runs, set_setting in the shell is the way: it renames a new file into place, and
// wait_settings_read recognises the new file by its inode number, which a rewrite in place like
// this one does not change.
void writeSettings(const QString& home, const QJsonObject& settings) {
  // QFile creates a missing file but not a missing folder, so this serves a home that did not come
  // from freshHome().
  QDir().mkpath(home + QStringLiteral("/.config/Zelkora"));
  QFile file(home + QStringLiteral("/.config/Zelkora/defaults.json"));
  // WriteOnly without Append or ReadWrite truncates, so a shorter object leaves nothing of a
  // longer one behind.
  if (file.open(QIODevice::WriteOnly)) file.write(QJsonDocument(settings).toJson());
}

// Adds one flag to the settings and keeps the other keys. run() calls it for every session, so it
// has to leave a file alone that already has the flag.
void markWelcomeSeen(const QString& home) {
  QDir().mkpath(home + QStringLiteral("/.config/Zelkora"));
  QFile file(home + QStringLiteral("/.config/Zelkora/defaults.json"));
  QJsonObject settings;
  // When there is no file yet, the open fails and `settings` stays empty; the file written below
  // then holds just the flag.
  if (file.open(QIODevice::ReadOnly)) {
    // fromJson() gives a null document for empty or malformed text and object() turns that into an
    // empty object, so such a file ends up as the flag alone.
    settings = QJsonDocument::fromJson(file.readAll()).object();
    // The same QFile is opened again for writing below, and open() fails on a device that is still
    // open.
    file.close();
  }
  // Looks at whether the key is there, not at its value. A test that wants the welcome screen
  // writes {"hasSeenWelcomeScreen": false} with writeSettings() before run(), and the false
  // survives.
  if (settings.contains(QStringLiteral("hasSeenWelcomeScreen"))) return;
  settings.insert(QStringLiteral("hasSeenWelcomeScreen"), true);
  if (file.open(QIODevice::WriteOnly)) file.write(QJsonDocument(settings).toJson());
}

// Runs `script` to its end or until `timeoutMs` has passed, blocking the caller. True means it
// ended in time, normally and with code 0. The same home can be given again for a second session:
// its settings and history stay, while its temporary folder starts empty.
bool run(const QString& home, const QString& program, const QString& toolsFolder,
         const QString& script, const QStringList& arguments, int timeoutMs, QByteArray* output,
         int* exitCode) {
  // Done before the process starts, as the script may launch the program at once and the program
  // should find the flag when it first reads its settings.
  markWelcomeSeen(home);
  QProcess session;
  session.setProcessEnvironment(environment(home, program, toolsFolder));
  // Error output goes into the same stream as the script's own lines, so shell errors and Python
  // traces stand in `output` near the step that caused them.
  session.setProcessChannelMode(QProcess::MergedChannels);
  // A process session of its own: whatever the script leaves running, or all of it when the
  // script is stopped, is found by it and ended below.
  session.setChildProcessModifier([] { ::setsid(); });
  // Everything after "--" is the command for dbus-run-session to run on the new bus. bash -c takes
  // the word after its text as $0, hence "session": with arguments {"a", "b"} the script sees a as
  // $1 and b as $2, while without that word a would vanish into $0. The prelude ends with a line
  // break, so the script starts on a line of its own. Both together are one argument and fall
  // under the 128 KiB limit.
  QStringList command{QStringLiteral("--config-file=") + TestEnvironment::busConfig(),
                      QStringLiteral("--"), QStringLiteral("bash"), QStringLiteral("-c"),
                      shellPrelude() + script, QStringLiteral("session")};
  // Added as separate arguments and not joined into the script text, so spaces and quotes in them
  // reach the script unchanged.
  command << arguments;
  session.start(QStringLiteral("dbus-run-session"), command);
  // Read right after the start, because processId() gives 0 once the process has ended. setsid()
  // in the child made this number the id of the process session as well, and it stays the same
  // when the child turns into dbus-run-session.
  const qint64 sessionId = session.processId();
  const bool ended = TestEnvironment::waitForProcess(session, timeoutMs, output);
  // Needed after a normal end too: the prelude's watcher is not among the remembered processes and
  // would go on for as long as the test lives, and a script may have left background programs of
  // its own.
  TestEnvironment::endProcessSession(sessionId);
  // What the session's programs left in its temporary folder goes with it.
  const QString temporary = linkedFolder(home + QStringLiteral("/tmp"));
  // Comes after the processes are ended, since one still running could write into the folder while
  // it is removed. The path is the link's target, so the short folder is what gets emptied.
  QDir(temporary).removeRecursively();
  // Put back empty so that the home's tmp link does not point at nothing and the home is ready for
  // another run().
  QDir().mkpath(temporary);
  // `exitCode` may be null. -1 stands for a session that did not end in time, which no script can
  // return itself, as exit codes run from 0 to 255.
  if (exitCode) *exitCode = ended ? session.exitCode() : -1;
  // The exit status is asked for besides the code, because the code means something just for a
  // process that ended normally and was not killed by a signal.
  return ended && session.exitStatus() == QProcess::NormalExit && session.exitCode() == 0;
}

}  // namespace ProgramSession
