// SPDX-License-Identifier: GPL-3.0-or-later
// The history gate of the real program under the test X server, with "requireAuthOnOpen" on and
// PAM run for real through pam_wrapper (pam_matrix, a "zelkora" service and a password file of
// the test's own). Every way to a window that shows history items is tried while the history is
// locked: none shows an item's text, on the screen, on the accessibility bus or in the tray's
// tooltip; the ones a user asks for directly ask for the password. After the right password the
// history shows; a screen lock (a stand-in logind on a system bus of the session's own) closes
// every window again and empties them.
#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include "Platform/Linux/PamPasswordVerifier.h"
#include "Support/ProgramSession.h"

namespace {

// logind on the system bus: the session of every process, delay inhibitors, and "lock" on
// standard input (the session's Lock signal).
const char* kLogind = R"PY(
import os, sys
from gi.repository import Gio, GLib
SESSION = "/org/freedesktop/login1/session/_31"
node = Gio.DBusNodeInfo.new_for_xml("""<node>
<interface name="org.freedesktop.login1.Manager">
 <method name="GetSessionByPID"><arg type="u" direction="in"/><arg type="o" direction="out"/></method>
 <method name="GetSession"><arg type="s" direction="in"/><arg type="o" direction="out"/></method>
 <method name="Inhibit"><arg type="s" direction="in"/><arg type="s" direction="in"/>
  <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="h" direction="out"/></method>
</interface>
<interface name="org.freedesktop.login1.Session">
 <property name="LockedHint" type="b" access="read"/>
</interface></node>""")
state = {"locked": False, "fds": []}
system = Gio.bus_get_sync(Gio.BusType.SYSTEM, None)

def manager_call(connection, sender, path, interface, method, parameters, invocation):
    if method == "Inhibit":
        read_end, write_end = os.pipe()
        state["fds"].append(read_end)
        invocation.return_value_with_unix_fd_list(GLib.Variant("(h)", (0,)),
                                                  Gio.UnixFDList.new_from_array([write_end]))
    else:
        invocation.return_value(GLib.Variant("(o)", (SESSION,)))

def session_property(connection, sender, path, interface, name):
    return GLib.Variant("b", state["locked"])

system.register_object("/org/freedesktop/login1", node.interfaces[0], manager_call, None, None)
system.register_object(SESSION, node.interfaces[1], None, session_property, None)

def command(channel, condition):
    line = channel.readline().strip()
    if not line:
        loop.quit()
        return False
    if line in ("lock", "unlock"):
        state["locked"] = line == "lock"
        system.emit_signal(None, SESSION, "org.freedesktop.login1.Session", line.capitalize(), None)
        system.emit_signal(None, SESSION, "org.freedesktop.DBus.Properties", "PropertiesChanged",
            GLib.Variant("(sa{sv}as)", ("org.freedesktop.login1.Session",
                                        {"LockedHint": GLib.Variant("b", state["locked"])}, [])))
    print("sent " + line, flush=True)
    return True

Gio.bus_own_name_on_connection(system, "org.freedesktop.login1", Gio.BusNameOwnerFlags.NONE,
                               lambda c, n: print("owned", flush=True), None)
loop = GLib.MainLoop()
GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.IO_IN | GLib.IO_HUP, command)
loop.run()
)PY";

// Over AT-SPI: "leak WHERE" for every node of the program (shown or not) whose name,
// description or text holds the marker, else "no leak"; with "wait", until one does.
const char* kLeaks = R"PY(
marker = sys.argv[1]
def leaks():
    found = []
    for app in program_apps():
        for node in walk(app):
            texts = [node.name or "", node.description or ""]
            try:
                t = node.queryText()
                texts.append(t.getText(0, min(t.characterCount, 4000)))
            except Exception:
                pass
            if any(marker in text for text in texts):
                try:
                    role = node.getRoleName()
                except Exception:
                    role = "?"
                found.append("%s %r" % (role, (node.name or "")[:40]))
    return found
if len(sys.argv) > 2 and sys.argv[2] == "wait":
    found = wait_for(leaks, 15) or []
else:
    found = leaks()
print(("leak " + "; ".join(found)) if found else "no leak", flush=True)
)PY";

// What both sessions of the gate share: a system bus with the logind stand-in ("say lock"), the
// prompt and the item windows, and the checks a locked history must pass.
const char* kGatePrelude = R"SH(
standins="$1"; leaks="$2"
export PAM_WRAPPER=1 PAM_WRAPPER_SERVICE_DIR="$3"
wrapper="$4"
marker="gate marker words"
dbus-daemon --config-file="$ZELKORA_TEST_BUS_CONFIG" --nofork --address="unix:path=$HOME/system_bus" >/dev/null 2>&1 & remember $!
for _ in $(seq 1 50); do [ -S "$HOME/system_bus" ] && break; sleep 0.1; done
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$HOME/system_bus"
mkfifo "$HOME/logind"
/usr/bin/python3 -c "$standins" <"$HOME/logind" >"$HOME/logind.log" 2>&1 & remember $!
exec 3>"$HOME/logind"
for _ in $(seq 1 50); do grep -q '^owned' "$HOME/logind.log" && break; sleep 0.1; done
say() { echo "$1" >&3; for _ in $(seq 1 50); do grep -q "^sent $1" "$HOME/logind.log" && break; sleep 0.1; done; }

# Every visible window of the program that shows history items; until none does.
item_windows() {
  for name in '^Clipboard History$' '^Quick Paste$' '^Collection View$' '^Sticky Note$' \
              '^Paste Stack$' '^File Shelf$' '^copy preview$' '^Copy Preview$'; do
    [ -n "$(visible_window "$name")" ] && printf '%s ' "$name"
  done
}
_no_item_windows() { [ -z "$(item_windows)" ]; }
wait_no_item_windows() { wait_until 50 _no_item_windows; }
# What a locked history must not show: windows, the marker on the bus, a prompt nobody asked for.
check_locked() {
  # stays-hidden: what must not show is given a second to show (no state says it never will)
  sleep 1
  echo "$1: windows [$(item_windows)] $(atspi "$leaks" "$marker") prompt [$(prompt)]"
}
# A path that asks: the prompt comes, nothing else; Escape cancels.
check_asks() {
  if wait_prompt; then
    # stays-hidden: half a second for a window that must not come beside the prompt
    sleep 0.5
    echo "$1: asks; windows [$(item_windows)] $(atspi "$leaks" "$marker")"
    xdotool windowactivate --sync "$(prompt)" 2>/dev/null; xdotool key Escape
    wait_no_prompt || echo "$1: the prompt stays"
    # stays-hidden: half a second for a window that must not come after the cancel
    sleep 0.5
    echo "$1: cancelled; windows [$(item_windows)] $(atspi "$leaks" "$marker")"
  else
    echo "$1: no prompt"
  fi
}

)SH";

// Runs behind kGatePrelude and uses its functions. The marker is copied before the paths are
// tried, so that each has something to show, and the password is typed after the last locked
// check, as it opens the history for the rest. The labels given to check_locked and check_asks are
// the ones the test looks for. The PAM wrapper is preloaded into the program through
// program_preload. X, Y, WIDTH and HEIGHT hold the tray icon's place from its first reading and
// serve the later clicks on it.
const char* kScript = R"SH(
start_tray
start_accessibility
refuse_secrets
xdotool mousemove 400 300
program_preload="$wrapper" start_program
tray_icon >/dev/null
check_locked "launch"

# A copy: the history takes it, the copy preview and the history window stay away.
copy --target "text/plain=$marker"
check_locked "copy"
# The preview hover: the pointer resting at the top centre.
read -r width height < <(xdotool getdisplaygeometry)
# dwell: the rest of the pointer is what is tried, two seconds there
xdotool mousemove $((width / 2)) 0; sleep 2
check_locked "preview hover"
xdotool mousemove 400 300
# The hot edge of the docked window.
# dwell: the rest of the pointer is what is tried, two seconds there
xdotool mousemove $((width - 1)) $((height / 2)); sleep 2
check_locked "hot edge"
xdotool mousemove 400 300
# Window Position: a new dock position shows the window, after the password.
set_setting copyHistoryDockPosition '"left"'
check_asks "window position"
# The view mode's collection window, from the tray click.
icon=$(tray_icon)
eval "$(xdotool getwindowgeometry --shell "$icon")"
set_setting activeViewMode '"collections"'
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
check_asks "collection view"
set_setting activeViewMode '"list"'
xdotool mousemove 400 300
# The tray click, a second start, the actions, Quick Paste (Alt+Z, the middle button), the
# numbered slots (Ctrl+Alt+Shift and the number).
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
check_asks "tray click"
xdotool mousemove 400 300
"$program" >"$HOME/second.log" 2>&1
echo "second start: $(grep -o 'locked\|window is shown' "$HOME/second.log" | head -1)"
check_asks "second start"
for action in open copy-last-item paste-last-item; do
  "$program" --action "$action" >/dev/null 2>&1
  check_asks "action $action"
done
xdotool key alt+z
check_asks "alt+z"
xdotool mousemove 400 300 click 2
check_asks "middle button"
xdotool key ctrl+alt+shift+1
check_asks "slot 1"
check_locked "still locked"

# The right password opens the history.
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
wait_prompt || { echo "no prompt for the password"; tail -30 "$HOME/program.log"; exit 1; }
shot history-gate-prompt
type_password "right password"
wait_no_prompt
wait_shown && echo "unlocked: history shown"
echo "unlocked: $(atspi "$leaks" "$marker" wait)"
xdotool mousemove 400 300 key alt+z
for _ in $(seq 1 50); do [ -n "$(visible_window '^Quick Paste$')" ] && break; sleep 0.1; done
echo "unlocked: windows [$(item_windows)]"

# The screen locks: every item window closes and empties.
say lock
wait_no_item_windows
echo "locked again: windows [$(item_windows)] $(atspi "$leaks" "$marker")"
say unlock
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
wait_prompt && echo "locked again: the tray asks again"
grep -qi "right password" "$HOME/program.log" && echo "the password was logged"
exec 3>&-
exit 0
)SH";

// The other ways to the history, in a session of their own: the tray tooltip, the View menu's
// List and Studio views, the paste stack and the File Shelf (hotkeys and the tray menu), the
// history export of Settings › Import/Export, a hot corner; each shows nothing while locked and
// opens after the password. A note opened then closes on a screen lock, and after a quit and a
// new start it comes back only once the password is typed.
const char* kMoreScript = R"SH(
reader="$5"
start_tray
start_accessibility
refuse_secrets
xdotool mousemove 400 300
program_preload="$wrapper" start_program
copy --target "text/plain=$marker"
icon=$(tray_icon)
[ -n "$icon" ] || { echo "no tray icon"; tail -30 "$HOME/program.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$icon")"
icon_x=$((X + WIDTH / 2)); icon_y=$((Y + HEIGHT / 2))
# The tray menu, walked with the keys: Settings, Window Position, View, Paste Mode, ...
tray_menu() {
  xdotool mousemove "$icon_x" "$icon_y"; xdotool click 3
  wait_menu || echo "no tray menu"
  # spacing: one key after the other
  for key in "$@"; do xdotool key "$key"; sleep 0.15; done
  xdotool mousemove 400 300
}
tray_click() { xdotool mousemove "$icon_x" "$icon_y" click 1; }
settings() { visible_window '^Settings$'; }
export_dialog() { visible_window '^Export Clipboard History$'; }
# The tray click shows the history window and hides it again.
hide_history() {
  tray_click
  wait_hidden || { echo "the history window stays"; return 1; }
  xdotool mousemove 400 300
}

echo "tray tooltip: $(atspi "$reader" tooltip "$icon_x" "$icon_y")"
xdotool mousemove 400 300
check_locked "tray tooltip"
tray_menu Down Down Down Right Return
check_asks "view list"
tray_menu Down Down Down Right Down Return
check_asks "view studio"
xdotool key ctrl+alt+shift+k
check_asks "paste stack hotkey"
tray_menu Down Down Down Down Right Down Down Down Return
check_asks "paste stack menu"
xdotool key ctrl+alt+shift+f
check_asks "file shelf hotkey"
tray_menu Down Return
wait_window '^Settings$' 80 || { echo "no settings window"; tail -30 "$HOME/program.log"; exit 1; }
atspi "$reader" page "Import/Export" "Export Clipboard History"
atspi "$reader" press "Export Clipboard History"
check_asks "settings export"
[ -n "$(export_dialog)" ] && echo "settings export: a file dialog while locked"
check_locked "still locked"

# The password (for an action that shows no window), then each way opens.
"$program" --action copy-last-item >/dev/null 2>&1
wait_prompt || { echo "no prompt for the password"; tail -30 "$HOME/program.log"; exit 1; }
type_password "right password"
wait_no_prompt
# Unlocked: the action asked for has taken the clipboard.
wait_until 50 grep -q 'selection taken by another client' "$HOME/clipboard-owner.out" ||
  echo "the last item was not copied after the password"
echo "unlocked tooltip: $(atspi "$reader" tooltip "$icon_x" "$icon_y")"
xdotool mousemove 400 300
# A note of the marker, from its row's menu in the history window.
"$program" --action open >/dev/null 2>&1
wait_shown && echo "unlocked: history shown"
where=$(atspi "$reader" row "$marker")
[ -n "$where" ] || echo "no row of the marker"
[ -n "$where" ] && choose_menu_entry "$where" "Open as Sticky Note"
wait_window '^Sticky Note$' 80 && echo "unlocked: note shown"
xdotool mousemove 400 300
hide_history && tray_menu Down Down Down Right Down Return
wait_shown && echo "unlocked: view studio shown"
hide_history && tray_menu Down Down Down Right Return
wait_shown && echo "unlocked: view list shown"
xdotool key ctrl+alt+shift+k
wait_window '^Paste Stack$' 80 && echo "unlocked: paste stack shown"
xdotool key ctrl+alt+shift+f
wait_window '^File Shelf$' 80 && echo "unlocked: file shelf shown"
echo "unlocked: windows [$(item_windows)]"
xdotool windowactivate --sync "$(settings)" 2>/dev/null
atspi "$reader" press "Export Clipboard History"
wait_window '^Export Clipboard History$' 80 && echo "unlocked: export asks where"
xdotool windowactivate --sync "$(export_dialog)" 2>/dev/null; xdotool key Escape
wait_no_window '^Export Clipboard History$'

say lock
wait_no_item_windows
echo "locked again: windows [$(item_windows)] $(atspi "$leaks" "$marker")"
say unlock

# A new start: the note saved at the lock waits for the password.
kill -TERM "$zelkora"; wait "$zelkora"; zelkora=""
program_preload="$wrapper" start_program
tray_icon >/dev/null
# stays-hidden: the notes of the last session come back as the program starts; given two
# seconds more to, this one must not while the history is locked
sleep 2
check_locked "note restore at launch"
# The top left hot corner, the pointer resting there.
# dwell: the rest of the pointer is what is tried, two seconds there
xdotool mousemove 0 0; sleep 2
check_locked "hot corner"
xdotool mousemove 400 300
# (Through an action that shows no window, so that the corner has one to show.)
"$program" --action copy-last-item >/dev/null 2>&1
wait_prompt || { echo "no prompt after the new start"; tail -30 "$HOME/program.log"; exit 1; }
type_password "right password"
wait_no_prompt || echo "the prompt stays after the password"
grep -a "\[AUTH\]" "$HOME/program.log" | tail -3
wait_window '^Sticky Note$' 80 && echo "after the password: note restored" ||
  grep -a -i "sticky note\|\[Detached" "$HOME/program.log" | tail -15
echo "after the password: $(atspi "$leaks" "$marker" wait)"
[ -z "$(shown)" ] || echo "the history window stays"
xdotool mousemove 0 0
wait_shown && echo "after the password: the hot corner shows the history"
xdotool mousemove 400 300
exec 3>&-
exit 0
)SH";

// The ways items leave for the clipboard, while locked and after the password: every action and
// hotkey that writes an item leaves the clipboard as it was (empty: a concealed copy whose
// program ended) and puts nothing on the bus, a private snippet's title neither; after the
// password each writes, and a concealed item goes out with its password-manager hint.
const char* kWaysOutScript = R"SH(
transformation="$5"
clipboard() { xclip -selection clipboard -o "$@" 2>/dev/null; }
start_tray
start_accessibility
refuse_secrets
xdotool mousemove 400 300
program_preload="$wrapper" start_program
copy --target "text/plain=$marker"
copy --target "text/plain=concealed $marker" --target "x-kde-passwordManagerHint=secret"
kill "$clip"; wait "$clip" 2>/dev/null; clip=""
printf 'appended words' | xclip -selection primary
_primary_set() { [ "$(xclip -selection primary -o 2>/dev/null)" = "appended words" ]; }
wait_until 50 _primary_set
check_locked "locked"
for way in "action append" "action copy-last-item" "action paste-last-item" "action paste-1" \
           "action paste-10" "action $transformation" "key ctrl+alt+shift+j" \
           "key ctrl+alt+shift+1" "key ctrl+alt+shift+0" "key ctrl+alt+u"; do
  kind=${way%% *}; what=${way#* }
  if [ "$kind" = action ]; then "$program" --action "$what" >/dev/null 2>&1; else xdotool key "$what"; fi
  asked="no prompt"
  if wait_prompt; then
    asked="asks"
    xdotool windowactivate --sync "$(prompt)" 2>/dev/null; xdotool key Escape
    wait_no_prompt || asked="the prompt stays"
  fi
  # stays-unchanged: half a second for a write to the clipboard that must not come
  sleep 0.5
  echo "$way: $asked; clipboard [$(clipboard)] $(atspi "$leaks" "$marker")"
done

"$program" --action copy-last-item >/dev/null 2>&1
wait_prompt || { echo "no prompt for the password"; tail -30 "$HOME/program.log"; exit 1; }
# (A refused try is typed again.)
type_password "right password"
wait_no_prompt || { type_password "right password"; wait_no_prompt; } ||
  { echo "the prompt stays"; tail -20 "$HOME/program.log"; }
wait_clipboard() { for _ in $(seq 1 50); do [ "$(clipboard)" = "$1" ] && return 0; sleep 0.1; done; return 1; }
wait_clipboard "concealed $marker"
echo "copy-last-item: [$(clipboard)] hint [$(clipboard -t x-kde-passwordManagerHint)]"
"$program" --action append >/dev/null 2>&1
wait_clipboard "concealed $marker appended words"
echo "append: [$(clipboard)] hint [$(clipboard -t x-kde-passwordManagerHint)]"
# The pastes go into a window of their own. Each paste's keystroke comes a moment after its
# item is on the clipboard and first lets go of every modifier held; the next hotkey waits for
# it, as its own modifiers would be let go of too.
"$tools/paste_target" >"$HOME/target.log" 2>&1 & remember $!
wait_until 100 grep -q '^ready' "$HOME/target.log"
target_window=$(sed -n 's/^ready //p' "$HOME/target.log" | head -1)
xdotool windowactivate --sync "$target_window" 2>/dev/null
wait_active "$target_window"
pastes() { grep -c '^keys:Ctrl+V$' "$HOME/target.log"; }
_pasted() { [ "$(pastes)" -gt "$before" ]; }
before=$(pastes)
"$program" --action paste-2 >/dev/null 2>&1
wait_clipboard "$marker"
wait_until 50 _pasted || echo "paste-2: no paste keystroke"
echo "paste-2: [$(clipboard)] hint [$(clipboard -t x-kde-passwordManagerHint)]"
before=$(pastes)
xdotool key ctrl+alt+shift+1
wait_clipboard "concealed $marker appended words"
wait_until 50 _pasted || echo "slot 1: no paste keystroke"
echo "slot 1: [$(clipboard)] hint [$(clipboard -t x-kde-passwordManagerHint)]"
before=$(pastes)
"$program" --action "$transformation" >/dev/null 2>&1
wait_clipboard "CONCEALED GATE MARKER WORDS APPENDED WORDS"
wait_until 50 _pasted || echo "transformation: no paste keystroke"
echo "transformation: [$(clipboard)] hint [$(clipboard -t x-kde-passwordManagerHint)]"
# Quick Paste's digit pastes into the window in front.
xdotool key alt+z
wait_window '^Quick Paste$'
wait_active "$(visible_window '^Quick Paste$')"
xdotool key 2
wait_clipboard "$marker"
echo "quick paste 2: [$(clipboard)] hint [$(clipboard -t x-kde-passwordManagerHint)]"
"$program" --action open >/dev/null 2>&1
wait_shown && echo "unlocked: $(atspi "$leaks" "snippet of $marker" wait)"
exec 3>&-
exit 0
)SH";

// Every window an item opens, open over an unlocked history (from the row menu: the Writing
// Tools, the analysis window with its answer from a language-model server stand-in, a sticky
// note, the translation, the preview, Split Text, Edit Text, the item's tag and the file dialog
// of Save As;
// from the tray menu and the hotkeys: Settings, About, What's New, the welcome, the paste stack
// and the File Shelf; the collection window and Quick Paste); then the screen locks: only the
// windows that hold no item stay,
// nothing of the item is on the accessibility bus, no request reaches the server and the store
// is as it was. After the password the item windows stay closed.
const char* kEveryWindowScript = R"SH(
reader="$5"; server_code="$6"
port_file="$HOME/llm.port"
/usr/bin/python3 -c "$server_code" "$port_file" >"$HOME/llm.log" 2>&1 & remember $!
wait_until 50 test -s "$port_file"
port=$(cat "$port_file")
/usr/bin/python3 - "$XDG_CONFIG_HOME/Zelkora/defaults.json" "$port" <<'PY'
import json, sys
path, port = sys.argv[1], sys.argv[2]
settings = json.load(open(path))
settings["languageModelServerURL"] = "http://127.0.0.1:%s" % port
json.dump(settings, open(path, "w"))
PY
requests() { grep -c '^request' "$HOME/llm.log"; }
# The names of the program's visible windows, sorted, "|" between them.
program_windows() {
  local pid window; pid=$(program_pid); [ -n "$pid" ] || return 0
  for window in $(x_search --onlyvisible --pid "$pid"); do
    xdotool getwindowname "$window" 2>/dev/null || echo "(no name)"
  done | sort | tr '\n' '|'
}
# The row menu of the marker's row in the history window, and its entry $1.
choose() {
  "$program" --action open >/dev/null 2>&1
  wait_shown || { echo "no history window for $1"; return 1; }
  local where; where=$(atspi "$reader" row "$marker")
  [ -n "$where" ] || { echo "no row for $1"; return 1; }
  choose_menu_entry "$where" "$1"
}
# In the open menu, the entry $1 reached with the arrow keys (the menu read first).
to_menu_entry() {
  local menu downs
  menu=$(atspi 'print(read_menu() or "", flush=True)')
  downs=$(printf '%s\n' "${menu#menu }" | awk -F' \\| ' -v want="$1" '{for (i = 1; i <= NF; i++) { name = $i; sub(/\t.*/, "", name); if (name == want) { print i - 1; exit } }}')
  [ -n "$downs" ] || { echo "no entry $1 in: $menu"; xdotool key Escape; return 1; }
  # spacing: one key after the other
  for _ in $(seq 1 "$downs"); do xdotool key Down; sleep 0.1; done
}
# The row menu of the marker's row open in the history window and its entry $1 chosen, or with
# "sub" as $2, the second entry of that submenu (the first is chosen as it opens); $row_menu is
# the menu's window.
row_menu_entry() {
  "$program" --action open >/dev/null 2>&1
  wait_shown || { echo "no history window for $1"; return 1; }
  local where menu downs; where=$(atspi "$reader" row "$marker")
  [ -n "$where" ] || { echo "no row for $1"; return 1; }
  xdotool mousemove $where click 3
  wait_menu || { echo "no row menu for $1"; return 1; }
  row_menu=$(menu_window)
  to_menu_entry "$1" || return 1
  if [ "${2:-}" = sub ]; then
    xdotool key Right
    wait_menu 2 || { echo "no submenu $1"; return 1; }
    xdotool key Down
  fi
  xdotool key Return
}
# Until the row menu is gone and another pop-up of the program shows in its place.
_popover_up() { ! menu_windows | grep -qx "$row_menu" && menu_windows | grep -qvx "$row_menu"; }
# The tray menu's entry $1.
tray_choose() {
  choose_menu_entry "$((X + WIDTH / 2)) $((Y + HEIGHT / 2))" "$1"
  xdotool mousemove 400 300
}
# Until a window named $1 (a pattern) is among the program's visible ones.
_has_window() { program_windows | tr '|' '\n' | grep -q "$1"; }
opened() { wait_until 80 _has_window "$1" && echo "opened: $2"; }
# How many of the program's visible windows are named $1 (a pattern); until more than $2 are.
windows_named() { program_windows | tr '|' '\n' | grep -c "$1"; }
_more_windows() { [ "$(windows_named "$1")" -gt "$2" ]; }
# Until a window of the program covers the whole screen (the screen text capture's layer).
read -r screen_width screen_height < <(xdotool getdisplaygeometry)
_layer_up() {
  local window pid WINDOW X Y WIDTH HEIGHT SCREEN
  pid=$(program_pid); [ -n "$pid" ] || return 1
  for window in $(x_search --onlyvisible --pid "$pid"); do
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" = "$screen_width" ] && [ "$HEIGHT" = "$screen_height" ] && return 0
  done
  return 1
}
start_tray
start_accessibility
refuse_secrets
xdotool mousemove 400 300
program_preload="$wrapper" start_program
icon=$(tray_icon)
[ -n "$icon" ] || { echo "no tray icon"; tail -30 "$HOME/program.log"; exit 1; }
copy --target "text/plain=$marker"
"$program" --action copy-last-item >/dev/null 2>&1
wait_prompt || { echo "no prompt for the password"; tail -30 "$HOME/program.log"; exit 1; }
type_password "right password"
wait_no_prompt || { type_password "right password"; wait_no_prompt; }

# Settings, from the tray menu: it holds no item.
eval "$(xdotool getwindowgeometry --shell "$icon")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
wait_menu || echo "no tray menu"
xdotool key Down Return
wait_window '^Settings$' 80 && echo "opened: settings"
xdotool mousemove 400 300
# The collection window of the view mode, from the tray click, and the sheet of a card's menu
# (the window in front), before the item's windows come over it.
set_setting activeViewMode '"collections"'
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
opened '^Collection View$' "collection view"
xdotool windowactivate --sync "$(visible_window '^Collection View$')" 2>/dev/null
wait_active "$(visible_window '^Collection View$')"
card=$(atspi "$reader" row "$marker" "Collection View")
[ -n "$card" ] && choose_menu_entry "$card" "Show Details" && opened '^Item Details$' "item details"
set_setting activeViewMode '"list"'
choose "Open as Sticky Note" && wait_window '^Sticky Note$' 80 && echo "opened: sticky note"
choose "Writing Tools" && wait_window '^Writing Tools$' 80 && echo "opened: writing tools"
# (The Writing Tools open their menu on the text: it closes.)
wait_menu && xdotool key Escape && wait_no_menu
set_setting useNativeAppleIntelligence false
choose "Analyze Text" && wait_window '^Language Model Analysis$' 80 && echo "opened: analysis"
_answered() { [ "$(requests)" -ge 1 ]; }
wait_until 100 _answered && echo "the analysis asked the server"
# The row menu's other windows: the preview, the text's editors and its tag.
choose "Preview" && opened '^Text\( – .*\)\?$' "preview"
choose "Split Text…" && opened '^Split Text$' "split text"
choose "Add Tag…" && opened '^Add Tag…$' "add tag"
choose "Edit Text…" && opened '^Edit Text$' "edit text"
# Save As › File…: the file dialog that would write the item's text.
row_menu_entry "Save As" sub && wait_no_menu && opened '^Save$' "save as file"
# Share › Save to File…: the share menu comes in the row menu's place, and a second file dialog
# from it.
saves=$(windows_named '^Save$')
row_menu_entry "Share" && wait_until 80 _popover_up &&
  to_menu_entry "Save to File…" && xdotool key Return && wait_no_menu &&
  wait_until 80 _more_windows '^Save$' "$saves" && echo "opened: share save to file"
# The tray menu's windows and the shelves of the hotkeys.
tray_choose "About Zelkora" && opened '^About Zelkora$' "about"
tray_choose "What's New" && opened "^What's New in Zelkora$" "whats new"
tray_choose "Welcome Screen" && opened '^Welcome to Zelkora$' "welcome"
xdotool key ctrl+alt+shift+k
opened '^Paste Stack$' "paste stack"
xdotool key ctrl+alt+shift+f
opened '^File Shelf$' "file shelf"
# Quick Paste (pinned open) and the translation's popover last: it takes the keyboard, and a
# click elsewhere closes it.
xdotool mousemove 400 300 key alt+z
opened '^Quick Paste$' "quick paste"
row_menu_entry "Translate" && wait_until 80 _popover_up && echo "opened: translation"
# Screen Text Capture last of all: its layer covers the screen and takes the keyboard.
"$program" --action screen-text >/dev/null 2>&1
wait_until 80 _layer_up && echo "opened: screen text capture"
echo "unlocked: $(atspi "$leaks" "$marker" wait)"
echo "before the lock: [$(program_windows)] menus [$(menu_windows | tr '\n' ' ')]"
# Every column of every item, as the store holds it.
store_rows() { sqlite3 "$store" ".dump ClipboardItem" | md5sum; }
store_before=$(store_rows)
requests_before=$(requests)

say lock
wait_no_item_windows
_only_item_free() {
  local name
  while IFS= read -r name; do
    case "$name" in ''|'Zelkora Status Icon'|'Settings'|'About Zelkora'|"What's New in Zelkora"|'Welcome to Zelkora') ;;
      *) return 1 ;;
    esac
  done < <(program_windows | tr '|' '\n')
}
wait_until 50 _only_item_free
echo "locked: windows [$(program_windows)] menus [$(menu_windows)] $(atspi "$leaks" "$marker")"
_layer_up && echo "locked: the capture layer stays"
# stays-unchanged: two seconds for a request or a write that must not come
sleep 2
echo "locked: requests $(( $(requests) - requests_before ))"
[ "$(store_rows)" = "$store_before" ] &&
  echo "locked: the store is as it was"
say unlock
"$program" --action copy-last-item >/dev/null 2>&1
wait_prompt && type_password "right password" && wait_no_prompt
# The note comes back after the password, as at a start; the item windows would with it.
wait_window '^Sticky Note$' 80 || echo "unlocked again: no note"
echo "unlocked again: windows [$(program_windows)]"
_layer_up && echo "unlocked again: the capture layer is back"
exec 3>&-
exit 0
)SH";

// A chat-completions server that answers every request with a short streamed answer and writes
// "request" for each into its log.
const char* kCountingServer = R"PY(
import http.server, json, sys
class Handler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        self.rfile.read(int(self.headers.get("Content-Length", 0)))
        print("request", flush=True)
        self.send_response(200)
        self.send_header("Content-Type", "text/event-stream")
        self.send_header("Connection", "close")
        self.end_headers()
        chunk = {"choices": [{"index": 0, "delta": {"content": "A short answer."}}]}
        self.wfile.write(b"data: " + json.dumps(chunk).encode() + b"\n\ndata: [DONE]\n\n")
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
open(sys.argv[1], "w").write(str(server.server_address[1]))
server.serve_forever()
)PY";

// "tooltip X Y": rests the pointer at X Y and prints the texts of the tooltip that shows
// ("none" without one). "page NAME BUTTON": chooses the Settings page NAME and waits for its
// BUTTON; "press BUTTON": presses it. "row TEXT [WINDOW]": the centre of the history row
// holding TEXT (of the top-level window WINDOW alone, when given).
const char* kMoreReader = R"PY(
step = sys.argv[1]
if step == "tooltip":
    # Into the icon and a little within it, as a hand rests there.
    x, y = int(sys.argv[2]), int(sys.argv[3])
    for dx in (-4, -2, 0):
        subprocess.call(["xdotool", "mousemove", str(x + dx), str(y)])
        # spacing: a hand's moves, apart
        time.sleep(0.15)
    def tips():
        found = []
        for app in program_apps():
            for i in range(app.childCount):
                window = app.getChildAtIndex(i)
                try:
                    if window is not None and window.getRole() == pyatspi.ROLE_TOOL_TIP:
                        found += [n.name for n in walk(window) if n.name]
                except Exception:
                    pass
        return found
    print(" | ".join(wait_for(tips, 8) or []) or "none", flush=True)
elif step == "page":
    open_page(sys.argv[2], sys.argv[3])
elif step == "press":
    press_control(sys.argv[2])
elif step == "row":
    def row():
        if len(sys.argv) > 3:
            roots = [top_level(sys.argv[3])]
        else:
            roots = program_apps()
        for root in roots:
            for node in find(root, (pyatspi.ROLE_LIST_ITEM,)):
                if sys.argv[2] in (node.name or "") and showing(node):
                    return centre(node)
        return None
    print(wait_for(row, 10) or "", flush=True)
)PY";

// The gate turned on in Settings › General: the password is asked for first; where PAM cannot
// check it the setting stays off and a message says why, with the system's reason.
const char* kTurnOnScript = R"SH(
export PAM_WRAPPER=1 PAM_WRAPPER_SERVICE_DIR="$1"
wrapper="$2"; reader="$3"; name="$4"
settings() { visible_window '^Settings$'; }
start_tray
start_accessibility
refuse_secrets
program_preload="$wrapper" start_program
icon=$(tray_icon)
eval "$(xdotool getwindowgeometry --shell "$icon")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
xdotool click 3
wait_menu || echo "no tray menu"
xdotool key Down Return
wait_window '^Settings$' || { echo "no settings window"; tail -30 "$HOME/program.log"; exit 1; }
atspi "$reader" press
wait_prompt && echo "turning on: asks for the password" || { echo "turning on: no prompt"; tail -20 "$HOME/program.log"; }
atspi "$reader" prompt
shot "history-gate-turn-on-prompt-$name"
xdotool windowactivate --sync "$(prompt)" 2>/dev/null
wait_active "$(prompt)"
atspi "$reader" password
shot "history-gate-turn-on-$name"
grep -o '"requireAuthOnOpen": *[a-z]*' "$HOME/.config/Zelkora/defaults.json" || echo "requireAuthOnOpen not stored"
grep -a "\[AUTH\]" "$HOME/program.log"
exit 0
)SH";

// "prompt": the texts of the password prompt ("prompt says: A | B ..."); "press": presses the
// switch "Require Password to Open" of the settings window; "password":
// types the password and prints the message box that comes after it ("refusal: TEXT"), if any.
const char* kSwitchReader = R"PY(
step = sys.argv[1]
if step == "prompt":
    def texts():
        for app in program_apps():
            for i in range(app.childCount):
                window = app.getChildAtIndex(i)
                if window is not None and window.name == "Password Required":
                    return [n.name for n in walk(window) if n.name]
        return None
    print("prompt says: " + " | ".join(wait_for(texts, 10) or []), flush=True)
elif step == "press":
    found = wait_for(control_in("Settings", "Require Password to Open", (pyatspi.ROLE_CHECK_BOX,)), 15)
    print("pressed" if found is not None and press(found) else "no switch", flush=True)
else:
    def type_it():
        subprocess.call(["xdotool", "type", "--delay", "30", "right password"])
        subprocess.call(["xdotool", "key", "Return"])
        return True
    box = popup_after(type_it, 8)
    texts = [n.name for n in walk(box)] if box is not None else []
    said = [t for t in texts if t and "could not check" in t]
    print(("refusal: " + said[0].replace("\n", " ")) if said else "no refusal", flush=True)
)PY";

// Gives the tests their PAM setup: a skip where a tool is not installed, and a service folder for
// pam_wrapper. pamServices is static and public because turnGateOn, a free function, calls it
// through the class name.
class HistoryGateProgramTest : public ::testing::Test {
 public:
  void SetUp() override {
    // The scripts lean on these programs: xclip reads the clipboard back, trayer holds the tray
    // icon, xdotool moves the pointer and types, and dbus-daemon is the session's system bus.
    const QString missing = ProgramSession::unavailable(
        {QStringLiteral("xclip"), QStringLiteral("trayer"), QStringLiteral("xdotool"),
         QStringLiteral("dbus-daemon")});
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    // Unlike the tools above, the wrapper's path is fixed when the tests are built, so its absence
    // is a failure and not a reason to skip.
    ASSERT_TRUE(QFile::exists(QStringLiteral(PAM_WRAPPER_LIBRARY)));
  }

  // A PAM service folder with a "zelkora" service checking "right password" (or none).
  static QString pamServices(const QString& home, bool withService = true) {
    // The folder lies in the session's own home and reaches the program as
    // PAM_WRAPPER_SERVICE_DIR, so the machine's PAM setup is neither read for this nor changed.
    const QString services = home + QStringLiteral("/pam-services");
    EXPECT_TRUE(QDir().mkpath(services));
    // The folder exists but holds no "zelkora" file. This is the case in which the password cannot
    // be checked at all, as opposed to being wrong.
    if (!withService) return services;
    const QString passdb = home + QStringLiteral("/pam-passwords");
    QFile passwords(passdb);
    EXPECT_TRUE(passwords.open(QIODevice::WriteOnly));
    // One line of user, password and service with colons between them, such as "ada:right
    // password:zelkora". The name comes from the verifier itself, so it is the user whose password
    // the program will check.
    passwords.write(PamPasswordVerifier::currentUserName() + ":right password:zelkora\n");
    // PAM looks a service up by its file name, so the file must be called "zelkora".
    QFile service(services + QStringLiteral("/zelkora"));
    EXPECT_TRUE(service.open(QIODevice::WriteOnly));
    // A single "auth" rule that hands the check to pam_matrix and points it at the password file.
    // The module's path is joined at compile time from adjacent literals; the file's path depends
    // on the home and is added at run time.
    service.write(QByteArray("auth required " PAM_MATRIX_MODULE " passdb=") + passdb.toUtf8() +
                  '\n');
    // Both files are flushed and closed as they leave scope here, so they are complete before a
    // session starts the program.
    return services;
  }
};

}  // namespace

TEST_F(HistoryGateProgramTest, NoPathShowsALockedHistoryAndALockClosesEveryItemWindow) {
  const QString home = ProgramSession::freshHome(QStringLiteral("historygate"));
  // Besides the gate, the settings switch on the ways the script tries, since a path that is off
  // would pass the locked checks without being tested. The window is docked on the right because
  // the script rests the pointer on the screen's last column. The later change to "left" is then a
  // real change of position.
  ProgramSession::writeSettings(
      home, QJsonObject{{QStringLiteral("requireAuthOnOpen"), true},
                        {QStringLiteral("copyHistoryDockPosition"), QStringLiteral("right")},
                        {QStringLiteral("enableHotEdgeReveal"), true},
                        {QStringLiteral("showLastCopiedInMenuBar"), true},
                        {QStringLiteral("enableMiddleMouseButtonQuickPaste"), true},
                        {QStringLiteral("enableHotkeyPaste"), true}});
  // The service folder is written before the run, as the program is started within it.
  const QString services = pamServices(home);
  QByteArray output;
  ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH),
                      QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(),
                      QString::fromUtf8(kGatePrelude) + QString::fromUtf8(kScript),
                      {QString::fromUtf8(kLogind), ProgramSession::atspiPrelude() + QString::fromUtf8(kLeaks),
                       services, QStringLiteral(PAM_WRAPPER_LIBRARY)},
                      240000, &output);
  // One copy of the output for the searches, and one as a standard string for the failure
  // messages, where the whole session log helps to place a failed step.
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  // Nothing of the history while locked, and no prompt nobody asked for.
  for (const char* path : {"launch", "copy", "preview hover", "hot edge", "still locked"})
    EXPECT_TRUE(out.contains(QStringLiteral("%1: windows [] no leak prompt []").arg(QLatin1String(path))))
        << path << "\n" << text;
  // The paths a user takes on purpose ask, show nothing while asking or after a cancel.
  for (const char* path : {"window position", "collection view", "tray click", "second start",
                           "action open", "action copy-last-item", "action paste-last-item",
                           "alt+z", "middle button", "slot 1"}) {
    // The expected line for the tray click is "tray click: asks; windows [] no leak". Empty
    // brackets mean that no window of the item window list was visible beside the prompt, and "no
    // leak" that the marker was in no node on the accessibility bus.
    EXPECT_TRUE(out.contains(QStringLiteral("%1: asks; windows [] no leak").arg(QLatin1String(path))))
        << path << "\n" << text;
    // The same look again after Escape. A prompt that is cancelled must not let the action it
    // stood for go on.
    EXPECT_TRUE(out.contains(QStringLiteral("%1: cancelled; windows [] no leak").arg(QLatin1String(path))))
        << path << "\n" << text;
  }
  // The second process writes its answer into a log of its own, and the script prints the first of
  // "locked" or "window is shown" found there. It must report the lock, as no window was shown.
  EXPECT_TRUE(out.contains(QStringLiteral("second start: locked"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("unlocked: history shown"))) << text;
  // This one is meant to find the marker. With the history open, the same reader that said "no
  // leak" above has to see the text; otherwise those results would say nothing.
  EXPECT_TRUE(out.contains(QStringLiteral("unlocked: leak"))) << text;
  // item_windows prints the search patterns and not the window titles, so an open Quick Paste
  // appears as "^Quick Paste$", with the dollar sign.
  EXPECT_TRUE(out.contains(QStringLiteral("Quick Paste$"))) << text;
  // The leak reader walks hidden nodes too, so "no leak" asks for more than closed windows: the
  // text must be gone from what the program still offers to assistive tools.
  EXPECT_TRUE(out.contains(QStringLiteral("locked again: windows [] no leak"))) << text;
  // Unlocking the screen does not open the history with it: the next tray click has to bring the
  // prompt again.
  EXPECT_TRUE(out.contains(QStringLiteral("locked again: the tray asks again"))) << text;
  // The script searches the program's log for the typed password, whatever its letter case, and
  // prints this line on a match.
  EXPECT_FALSE(out.contains(QStringLiteral("the password was logged"))) << text;
}

TEST_F(HistoryGateProgramTest, TheOtherWaysToTheHistoryAndTheNotesOfALaunchWaitForThePassword) {
  const QString home = ProgramSession::freshHome(QStringLiteral("historygate-more"));
  // The hotkeys and the hot corner are switched on so that the script's keys and pointer moves
  // reach something. The hot corner is the top left one, where the script rests the pointer at 0
  // 0.
  ProgramSession::writeSettings(
      home, QJsonObject{{QStringLiteral("requireAuthOnOpen"), true},
                        {QStringLiteral("showLastCopiedInMenuBar"), true},
                        {QStringLiteral("enablePasteStackHotkey"), true},
                        {QStringLiteral("enableFileShelfHotkey"), true},
                        {QStringLiteral("enableHotCorners"), true},
                        {QStringLiteral("hotCornerTopLeft"), true}});
  const QString services = pamServices(home);
  QByteArray output;
  // The first four arguments are those of kGatePrelude. The fifth is the reader that kMoreScript
  // takes as $5 for tooltips, Settings pages and history rows; it carries the AT-SPI prelude as
  // well, since each reader runs as a separate Python process.
  ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH),
                      QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(),
                      QString::fromUtf8(kGatePrelude) + QString::fromUtf8(kMoreScript),
                      {QString::fromUtf8(kLogind), ProgramSession::atspiPrelude() + QString::fromUtf8(kLeaks),
                       services, QStringLiteral(PAM_WRAPPER_LIBRARY),
                       ProgramSession::atspiPrelude() + QString::fromUtf8(kMoreReader)},
                      300000, &output);
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  // Takes what follows the first "tray tooltip: " and cuts it at the end of that line. That is the
  // tooltip's own text, as the script prints it before the locked check of the same label.
  const QString lockedTip = out.section(QStringLiteral("tray tooltip: "), 1).section(QLatin1Char('\n'), 0, 0);
  EXPECT_FALSE(lockedTip.contains(QStringLiteral("gate marker"))) << text;
  // These are ways that nobody asked for directly or that only rest the pointer, so besides
  // showing nothing they must not raise the prompt. "note restore at launch" comes from the second
  // start of the program, with a note saved from the first.
  for (const char* path : {"tray tooltip", "still locked", "note restore at launch", "hot corner"})
    EXPECT_TRUE(out.contains(QStringLiteral("%1: windows [] no leak prompt []").arg(QLatin1String(path))))
        << path << "\n" << text;
  // These are deliberate requests, by menu, hotkey or button, so each must ask. Some are tried by
  // two routes, such as the paste stack, whose hotkey and menu entry are checked apart.
  for (const char* path : {"view list", "view studio", "paste stack hotkey", "paste stack menu",
                           "file shelf hotkey", "settings export"}) {
    EXPECT_TRUE(out.contains(QStringLiteral("%1: asks; windows [] no leak").arg(QLatin1String(path))))
        << path << "\n" << text;
    // The cancelled state is checked for each way by itself, as the next one starts from it: a
    // window left open would show up under the label that opened it.
    EXPECT_TRUE(out.contains(QStringLiteral("%1: cancelled; windows [] no leak").arg(QLatin1String(path))))
        << path << "\n" << text;
  }
  // The export's file dialog is not in the list of item windows, so the brackets above would not
  // show it; the script looks for it separately.
  EXPECT_FALSE(out.contains(QStringLiteral("a file dialog while locked"))) << text;
  // Read the same way as the locked tooltip, after the password. Finding the marker here shows
  // that the tooltip can be read at all, which gives the check on the locked one its meaning.
  const QString openTip = out.section(QStringLiteral("unlocked tooltip: "), 1).section(QLatin1Char('\n'), 0, 0);
  EXPECT_TRUE(openTip.contains(QStringLiteral("gate marker words"))) << text;
  // The script hides the history window before it chooses Studio or List, so "shown" means that
  // the menu entry opened it and not that it was still there.
  for (const char* shown : {"history shown", "view studio shown", "view list shown",
                            "paste stack shown", "file shelf shown", "export asks where",
                            "note shown"})
    EXPECT_TRUE(out.contains(QStringLiteral("unlocked: %1").arg(QLatin1String(shown)))) << shown << "\n" << text;
  // By now the note, the paste stack, the File Shelf and the history window have been opened, so
  // the lock has several kinds of window to close and empty.
  EXPECT_TRUE(out.contains(QStringLiteral("locked again: windows [] no leak"))) << text;
  // The note was open when the screen locked, and the program was then ended and started again.
  // The locked check "note restore at launch" and this one belong together: not there before the
  // password, back after it.
  EXPECT_TRUE(out.contains(QStringLiteral("after the password: note restored"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("after the password: leak"))) << text;
  // The password was given for `--action copy-last-item`, which shows no window. The history
  // window therefore has to come from the pointer in the corner.
  EXPECT_TRUE(out.contains(QStringLiteral("after the password: the hot corner shows the history"))) << text;
  // (Each window shown after the password was hidden first, so that it showed again.)
  EXPECT_FALSE(out.contains(QStringLiteral("the history window stays"))) << text;
}

TEST_F(HistoryGateProgramTest, NothingLeavesForTheClipboardWhileLockedAndAConcealedItemKeepsItsHint) {
  const QString home = ProgramSession::freshHome(QStringLiteral("historygate-ways-out"));
  // A private snippet, as an earlier version kept them.
  const QJsonArray snippets{QJsonObject{
      {QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
      {QStringLiteral("title"), QStringLiteral("private snippet of gate marker words")},
      {QStringLiteral("content"), QStringLiteral("the snippet's text")},
      {QStringLiteral("createdAt"), 0.0}, {QStringLiteral("lastUsedAt"), 0.0},
      {QStringLiteral("tags"), QJsonArray()}, {QStringLiteral("isEnabled"), true},
      {QStringLiteral("isPrivate"), true}}};
  // An upper-case transformation paste on Ctrl+Alt+U.
  const QString transformation = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
  // The id stands here and in the script's fifth argument, "transformation-" and the id, so the
  // action and the hotkey lead to the same entry. The two modifier bits combine to 0x180000. An
  // upper-case result is easy to tell from the item itself: the text of the last item cannot be
  // mistaken for its transformed copy.
  const QJsonArray transformations{QJsonObject{
      {"id", transformation}, {"modifiers", 0x100000 | 0x80000}, {"keyCode", 32},
      {"isEnabled", true},
      {"action", QJsonObject{{"kind", "template"},
                             {"templateConfig",
                              QJsonObject{{"templateID", "uppercase"}, {"name", "UPPERCASE"},
                                          {"type", "text_formatting"},
                                          {"parameters", QJsonObject{{"action", "uppercase"}}}}}}}}};
  // Two of the values are binary data in the settings file: the JSON array is turned into Base64
  // and stored in an object under "$data". Plain arrays there would be a different kind of value.
  // The compact and the indented JSON mean the same once parsed.
  ProgramSession::writeSettings(
      home, QJsonObject{{QStringLiteral("requireAuthOnOpen"), true},
                        {QStringLiteral("enableHotkeyPaste"), true},
                        {QStringLiteral("transformations_enabled"), true},
                        {QStringLiteral("transformationPasteHotkeys"),
                         QJsonObject{{QStringLiteral("$data"),
                                      QString::fromLatin1(QJsonDocument(transformations)
                                                              .toJson(QJsonDocument::Compact)
                                                              .toBase64())}}},
                        {QStringLiteral("snippets"),
                         QJsonObject{{QStringLiteral("$data"),
                                      QString::fromLatin1(QJsonDocument(snippets).toJson().toBase64())}}}});
  // The service accepts the right password, so the second half of the script can open the history
  // and repeat the same ways out.
  const QString services = pamServices(home);
  QByteArray output;
  // The fifth argument is plain text here and not a reader: the action name of the transformation,
  // which the script uses for `--action` both while locked and after the password.
  ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH),
                      QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(),
                      QString::fromUtf8(kGatePrelude) + QString::fromUtf8(kWaysOutScript),
                      {QString::fromUtf8(kLogind), ProgramSession::atspiPrelude() + QString::fromUtf8(kLeaks),
                       services, QStringLiteral(PAM_WRAPPER_LIBRARY),
                       QStringLiteral("transformation-") + transformation},
                      240000, &output);
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  // The snippet's title contains the marker words, so "no leak" covers it together with the copied
  // items. After the password the script searches for "snippet of gate marker words", which the
  // copied items do not contain, so that later find can only be the title.
  EXPECT_TRUE(out.contains(QStringLiteral("locked: windows [] no leak prompt []"))) << text;
  // Before these tries the owner of the last copy was ended, so the clipboard is empty and a text
  // written by the program would stand between the brackets. The labels are built by the script
  // from the kind, "action" or "key", and its argument, and have to be spelled the same here.
  for (const QString& way :
       {QStringLiteral("action append"), QStringLiteral("action copy-last-item"),
        QStringLiteral("action paste-last-item"), QStringLiteral("action paste-1"),
        QStringLiteral("action paste-10"), QStringLiteral("action transformation-") + transformation,
        QStringLiteral("key ctrl+alt+shift+j"), QStringLiteral("key ctrl+alt+shift+1"),
        QStringLiteral("key ctrl+alt+shift+0"), QStringLiteral("key ctrl+alt+u")})
    EXPECT_TRUE(out.contains(way + QStringLiteral(": asks; clipboard [] no leak")))
        << way.toStdString() << "\n" << text;
  // The newest item is the concealed one, copied with the hint "secret". Its text alone would not
  // be enough: without the hint a clipboard program could not tell that it was marked as a
  // password.
  EXPECT_TRUE(out.contains(QStringLiteral("copy-last-item: [concealed gate marker words] hint [secret]")))
      << text;
  // The primary selection holds "appended words", which is joined to the last item with a space.
  // The result keeps the concealed mark although the added part had none.
  EXPECT_TRUE(out.contains(
      QStringLiteral("append: [concealed gate marker words appended words] hint [secret]")))
      << text;
  // The second item is still the plain copy. Had the append added an item instead of changing the
  // first, "concealed gate marker words" would be second. The empty hint shows that the "secret"
  // of the copy before does not stay on the clipboard.
  EXPECT_TRUE(out.contains(QStringLiteral("paste-2: [gate marker words] hint []"))) << text;
  // Slot 1 gives the appended text, so the paste of item 2 just before did not move that item to
  // the front.
  EXPECT_TRUE(out.contains(
      QStringLiteral("slot 1: [concealed gate marker words appended words] hint [secret]")))
      << text;
  // A transformation of a concealed text stays concealed.
  EXPECT_TRUE(out.contains(QStringLiteral(
      "transformation: [CONCEALED GATE MARKER WORDS APPENDED WORDS] hint [secret]")))
      << text;
  // The digit 2 in Quick Paste counts as the action paste-2 does. The plain item follows a
  // concealed one on the clipboard again, and again without a hint.
  EXPECT_TRUE(out.contains(QStringLiteral("quick paste 2: [gate marker words] hint []"))) << text;
  // The pastes by action, slot and transformation are also checked at the receiving window, which
  // logs the Ctrl+V it gets. A text on the clipboard without that keystroke would be a copy and
  // not a paste.
  EXPECT_FALSE(out.contains(QStringLiteral("no paste keystroke"))) << text;
  // The snippet's title is there once the history is open.
  EXPECT_TRUE(out.contains(QStringLiteral("unlocked: leak"))) << text;
}

TEST_F(HistoryGateProgramTest, ALockClosesEveryWindowThatHoldsAnItem) {
  const QString home = ProgramSession::freshHome(QStringLiteral("historygate-every-window"));
  // The paste stack's and the File Shelf's hotkeys are off until switched on.
  // Quick Paste pinned open: the translation's popover, opened after it, takes the keyboard.
  ProgramSession::writeSettings(
      home, QJsonObject{{QStringLiteral("requireAuthOnOpen"), true},
                        {QStringLiteral("enablePasteStackHotkey"), true},
                        {QStringLiteral("enableFileShelfHotkey"), true},
                        {QStringLiteral("quickPasteShowPinButtonInTitleBar"), true},
                        {QStringLiteral("quickPasteKeepWindowOpenAfterPaste"), true}});
  // The password is needed twice in this session: to open the history at the beginning, and after
  // the lock to see which windows return.
  const QString services = pamServices(home);
  QByteArray output;
  // $5 is the reader for rows and controls, $6 the code of the counting server. The server picks a
  // free port itself, so the script writes its address into the settings file once it runs and
  // starts the program after that.
  ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH),
                      QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(),
                      QString::fromUtf8(kGatePrelude) + QString::fromUtf8(kEveryWindowScript),
                      {QString::fromUtf8(kLogind), ProgramSession::atspiPrelude() + QString::fromUtf8(kLeaks),
                       services, QStringLiteral(PAM_WRAPPER_LIBRARY),
                       ProgramSession::atspiPrelude() + QString::fromUtf8(kMoreReader),
                       QString::fromUtf8(kCountingServer)},
                      290000, &output);
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  // Each name is printed once its window was seen. Without this the check after the lock could
  // pass because a window had not opened in the first place.
  for (const char* opened :
       {"settings",        "sticky note",  "writing tools",      "analysis",
        "translation",     "preview",      "split text",         "add tag",
        "edit text",       "save as file", "share save to file", "about",
        "whats new",       "welcome",      "paste stack",        "file shelf",
        "collection view", "item details", "quick paste",        "screen text capture"})
    EXPECT_TRUE(out.contains(QStringLiteral("opened: %1").arg(QLatin1String(opened)))) << opened << "\n" << text;
  // The server has to be reached once while unlocked; a count of zero after the lock would
  // otherwise hold for a program that cannot reach it at all.
  EXPECT_TRUE(out.contains(QStringLiteral("the analysis asked the server"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("unlocked: leak"))) << text;
  // Locked: the tray icon and the windows that hold no item alone, nothing of the item anywhere.
  const QString locked = out.section(QStringLiteral("locked: windows ["), 1).section(QLatin1Char(']'), 0, 0);
  // The script joins the sorted window names with a bar and leaves one at the end, as in "About
  // Zelkora|Settings|Zelkora Status Icon|". Skipping empty parts drops the piece behind the last
  // bar.
  QStringList left = locked.split(QLatin1Char('|'), Qt::SkipEmptyParts);
  // removeAll takes out equal names however often they occur. What remains after the names without
  // an item is by definition a window that should have closed.
  left.removeAll(QStringLiteral("Zelkora Status Icon"));
  for (const char* itemFree : {"Settings", "About Zelkora", "What's New in Zelkora", "Welcome to Zelkora"})
    left.removeAll(QLatin1String(itemFree));
  // The names left over go into the message, so a failure says which window outlived the lock.
  EXPECT_TRUE(left.isEmpty()) << left.join(QStringLiteral(", ")).toStdString() << "\n" << text;
  // Settings must still be open. A program that had quit, or a lock that closed everything, would
  // also leave nothing on the list above.
  EXPECT_TRUE(locked.contains(QStringLiteral("Settings"))) << text;
  // The translation's popover went with the rest.
  EXPECT_TRUE(out.contains(QStringLiteral("] menus [] no leak"))) << text;
  // The capture layer is recognised by its size, a window as large as the screen, so the script
  // tests for it apart from the names.
  EXPECT_FALSE(out.contains(QStringLiteral("locked: the capture layer stays"))) << text;
  // The difference between the server's count before the lock and the count two seconds after it.
  // With one request before and one after, it is 1 - 1 = 0; an analysis that went on or started
  // again would raise it.
  EXPECT_TRUE(out.contains(QStringLiteral("locked: requests 0"))) << text;
  // Compares a checksum of the dumped ClipboardItem table from before and after the lock. The tag,
  // split and edit windows were open at that time, and being closed by the lock must not make them
  // save anything.
  EXPECT_TRUE(out.contains(QStringLiteral("locked: the store is as it was"))) << text;
  // After the password the item windows stay closed.
  const QStringList again = out.section(QStringLiteral("unlocked again: windows ["), 1)
                                .section(QLatin1Char(']'), 0, 0)
                                .split(QLatin1Char('|'), Qt::SkipEmptyParts);
  // (The sticky notes come back, as they do at a start.)
  EXPECT_FALSE(out.contains(QStringLiteral("unlocked again: no note"))) << text;
  // The sticky note is left out of this list on purpose, since it does return. The names hold
  // characters beyond ASCII, such as the ellipsis in "Add Tag…", and so are read as UTF-8.
  for (const char* gone :
       {"Writing Tools", "Language Model Analysis", "Text", "Edit Text", "Split Text", "Add Tag…",
        "Save", "Paste Stack", "File Shelf", "Collection View", "Item Details", "Quick Paste"})
    // (A preview is titled by its kind and the item's first words: "Text – …".)
    EXPECT_FALSE(std::any_of(again.cbegin(), again.cend(), [gone](const QString& title) {
      // An exact title, or the name followed by a dash: "Text" matches "Text – gate marker words"
      // but not "Edit Text", which has its own entry. A plain search within the title would
      // confuse the two.
      return title == QString::fromUtf8(gone) ||
             title.startsWith(QString::fromUtf8(gone) + QStringLiteral(" – "));
    })) << gone << "\n" << text;
  // Looked for again after the password, as the layer has no name that the list of titles could
  // show.
  EXPECT_FALSE(out.contains(QStringLiteral("unlocked again: the capture layer is back"))) << text;
}

namespace {

// Turns the gate on in Settings › General under the theme `theme`, with a "zelkora" PAM service
// or none: the password is asked for first; what the settings keep is `stored`.
void turnGateOn(const char* name, bool service, const char* theme, const char* stored) {
  // The same folder name serves the three tests that call this, and freshHome is asked for it anew
  // each time, so settings stored by an accepted run are not meant to reach a refused one.
  const QString home = ProgramSession::freshHome(QStringLiteral("gateon"));
  // requireAuthOnOpen is not written, so the gate starts off and its key is absent from the file.
  // That is what lets "not stored" be told from a value the program wrote.
  ProgramSession::writeSettings(home,
                                QJsonObject{{QStringLiteral("selectedTheme"), QLatin1String(theme)}});
  // With `service` false the folder stays empty. The script types the right password in either
  // case, so the refusal comes from the check not working and not from a wrong password.
  const QString services = HistoryGateProgramTest::pamServices(home, service);
  QByteArray output;
  // kTurnOnScript runs without kGatePrelude and numbers its arguments differently: $1 the
  // services, $2 the wrapper, $3 the reader and $4 the name, which goes into the file names of the
  // screenshots and keeps those of the three runs apart.
  ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH),
                      QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(),
                      QString::fromUtf8(kTurnOnScript),
                      {services, QStringLiteral(PAM_WRAPPER_LIBRARY),
                       ProgramSession::atspiPrelude() + QString::fromUtf8(kSwitchReader),
                       QLatin1String(name)},
                      110000, &output);
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  // The reader prints this after it found the check box in Settings and pressed it. It comes
  // before the prompt check, so a switch that was not found is told from a prompt that did not
  // come.
  EXPECT_TRUE(out.contains(QStringLiteral("pressed"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("turning on: asks for the password"))) << text;
  // The prompt says what the password is for: no lock, a confirmation.
  const QString says = out.section(QStringLiteral("prompt says: "), 1).section(QLatin1Char('\n'), 0, 0);
  // The wording matters because the prompt is shared with the locked history: here nothing is
  // locked yet, and the user confirms a change of a setting.
  EXPECT_TRUE(says.contains(QStringLiteral("Confirm your password"))) << text;
  EXPECT_TRUE(says.contains(QStringLiteral("turn on the password protection"))) << text;
  // The reader joins the prompt's texts with " | ". Adding the same separator at both ends lets a
  // whole text be matched wherever it stands: "Confirm | Cancel" becomes " | Confirm | Cancel | "
  // and matches, while "Confirm your password" alone does not.
  EXPECT_TRUE((QStringLiteral(" | ") + says + QStringLiteral(" | ")).contains(QStringLiteral(" | Confirm | ")))
      << text;
  // The comparison minds the letter case, so "locked" and "Unlock" are looked for as the texts of
  // a lock would write them.
  EXPECT_FALSE(says.contains(QStringLiteral("locked"))) << text;
  EXPECT_FALSE(says.contains(QStringLiteral("Unlock"))) << text;
  // The script prints either the key with its value, as found in the settings file, or
  // "requireAuthOnOpen not stored". The caller says which of the two is right for its case.
  EXPECT_TRUE(out.contains(QLatin1String(stored))) << text;
  // "no refusal" comes after the reader has waited for a message box that speaks of a failed
  // check. An accepted password must bring none.
  if (service) {
    EXPECT_TRUE(out.contains(QStringLiteral("no refusal"))) << text;
  } else {
    // The reader turns the line breaks of the message into spaces, so the whole refusal stands on
    // one line of the output and can be matched as such.
    EXPECT_TRUE(out.contains(QStringLiteral("refusal: Zelkora could not check your password")))
        << text;
    // The reason given by PAM has to be passed on to the user, and not only the fact that the
    // check failed.
    EXPECT_TRUE(out.contains(QStringLiteral("The system said: "))) << text;
  }
}

}  // namespace

TEST_F(HistoryGateProgramTest, WithoutAWorkingPamCheckTheGateStaysOffAndSaysWhy) {
  // The key must stay absent from the settings: a gate stored as on with no way to check the
  // password would lock the user out of the history.
  turnGateOn("refused-dark", false, "Dark", "requireAuthOnOpen not stored");
}

TEST_F(HistoryGateProgramTest, TheRefusalReadsTheSameInTheLightTheme) {
  // The same session as the dark one except for the theme and the screenshot names, so the texts
  // of the prompt and the refusal are compared with the same expectations.
  turnGateOn("refused-light", false, "Light", "requireAuthOnOpen not stored");
}

TEST_F(HistoryGateProgramTest, WithAWorkingPamCheckTheRightPasswordTurnsTheGateOn) {
  // The quotes are part of the expected text, as the script prints the match straight from the
  // JSON file. A stored "false" would not match.
  turnGateOn("accepted-light", true, "Light", "\"requireAuthOnOpen\": true");
}
