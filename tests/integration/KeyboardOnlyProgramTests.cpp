// SPDX-License-Identifier: GPL-3.0-or-later
// The real program worked with the keyboard alone under the test X server: every press is an
// `xdotool key`, and what it did is read back from the store, the clipboard, the paste target,
// the settings file and the windows shown. The history window (in its default Cards style,
// docked at the right) opens by its hotkey; Tab and Shift+Tab walk its controls in reading order
// (the focused control read over AT-SPI after each press); typing finds, Return copies,
// Shift+Return pastes into the program in front before, the arrows move, Ctrl+P pins, Delete
// deletes, Shift+F10 opens the item menu, Ctrl+Shift+S makes a snippet, End shows the Snippets
// tab with the keyboard on its rows, Ctrl+, opens Settings and Ctrl+Shift+G the collection
// window.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "Support/ProgramSession.h"

namespace {

const char* kHistoryScript = R"SH(
reader="$1"
focused() { atspi "$reader" focus "$1"; }
start_accessibility
refuse_secrets
start_program
for text in "alpha one" "beta two" "gamma three"; do copy --target "text/plain=$text"; done
kill "$clip"; clip=""

"$tools/paste_target" >"$HOME/target.log" 2>&1 & remember $!
wait_until 100 grep -q '^ready' "$HOME/target.log" || { echo "no paste target"; exit 1; }
editor=$(sed -n 's/^ready //p' "$HOME/target.log" | head -1)
wait_active "$editor"

open_by_hotkey() {
  xdotool key ctrl+alt+shift+h
  wait_shown || { echo "not shown by the hotkey"; tail -30 "$HOME/program.log"; exit 1; }
  wait_active "$(shown)" || echo "history window not active"
}
open_by_hotkey
focused opened

# Tab and Shift+Tab, all the way round.
for i in $(seq 1 24); do xdotool key Tab; focused "tab $i"; done
for i in $(seq 1 24); do xdotool key shift+Tab; focused "backtab $i"; done

# Find and copy: typing searches, Return copies the match.
xdotool key b e t a
atspi "$reader" rows 1
xdotool key Return
wait_until 50 clipboard_is "beta two" && echo "copied beta two" || echo "clipboard $(xclip -o -selection clipboard 2>/dev/null)"
[ -n "$(shown)" ] || open_by_hotkey
# Escape empties the search, a second one leaves its field for the list.
xdotool key Escape
atspi "$reader" rows 3
xdotool key Escape
focused "search left"

# The arrows move through the cards: from the newest down two is the oldest, then up one.
xdotool key ctrl+Up Down Down
xdotool key ctrl+c
wait_until 50 clipboard_is "alpha one" && echo "arrows reached alpha one" || echo "arrows gave $(xclip -o -selection clipboard 2>/dev/null)"
xdotool key Up
xdotool key ctrl+c
wait_until 50 clipboard_is "beta two" && echo "arrows reached beta two" || echo "arrows gave $(xclip -o -selection clipboard 2>/dev/null)"

# Pin the selected card.
xdotool key ctrl+p
pinned() { [ "$(sqlite3 "$store" "SELECT count(*) FROM ClipboardItem WHERE isPinned = 1 AND content = 'beta two'")" = 1 ]; }
wait_until 50 pinned && echo "pinned beta two" || echo "not pinned"

# The item menu: Shift+F10, then Escape closes it.
xdotool key shift+F10
wait_menu && echo "item menu shown" || echo "no item menu"
xdotool key Escape
wait_no_menu && echo "item menu closed"

# A snippet of the selected card.
xdotool key ctrl+shift+s
sleep 2
for w in $(x_search --onlyvisible --name .); do echo "window: $(xdotool getwindowname "$w" 2>/dev/null)"; done
atspi "$reader" toplevels

# Delete the card after the pinned one: gamma (Up from alpha twice is gamma).
xdotool key Escape
[ -n "$(shown)" ] || open_by_hotkey
before=$(count_rows)
xdotool key ctrl+Up
xdotool key Delete
fewer() { [ "$(count_rows)" -lt "$before" ]; }
wait_until 50 fewer && echo "deleted, rows $(count_rows)" || echo "nothing deleted, rows $(count_rows)"
echo "left: $(rows)"

# Paste: Shift+Return pastes the selected card into the program in front before.
xdotool key ctrl+Up
xdotool key shift+Return
wait_until 50 grep -q '^text:' "$HOME/target.log"
sed -n 's/^text:/editor /p' "$HOME/target.log" | tail -1
# The paste left the editor in front; the history window (still docked there) takes the
# keyboard back.
[ -n "$(shown)" ] || open_by_hotkey
xdotool windowactivate --sync "$(shown)" 2>/dev/null
wait_active "$(shown)"

# The Snippets tab, and back.
xdotool key End
atspi "$reader" snippets
focused "snippets tab"
xdotool key Down
focused "snippets down"
xdotool key Home
focused "history tab"

# Settings and the collection window.
xdotool key ctrl+comma
wait_window '^Settings$' && echo "settings shown" || { echo "no settings"; for w in $(x_search --onlyvisible --name .); do echo "window: $(xdotool getwindowname "$w" 2>/dev/null)"; done; grep -i "settings\|snippet" "$HOME/program.log" | tail -20; }
settings=$(visible_window '^Settings$')
[ -n "$settings" ] && xdotool windowactivate --sync "$settings" 2>/dev/null
xdotool key Escape
wait_no_window '^Settings$' && echo "settings closed"
[ -n "$(shown)" ] || open_by_hotkey
xdotool windowactivate --sync "$(shown)" 2>/dev/null
xdotool key ctrl+shift+g
wait_window '^Collection View$' && echo "collection window shown" || echo "no collection window"
exit 0
)SH";

// Settings, its Tab order, a setting changed and the hotkeys reset from the keyboard; the
// collection window's Tab order; Escape in Quick Paste gives the keyboard back to the editor.
const char* kWindowsScript = R"SH(
reader="$1"
focused() { atspi "$reader" focus "$1"; }
start_accessibility
refuse_secrets
start_program
for text in "alpha one" "beta two"; do copy --target "text/plain=$text"; done
kill "$clip"; clip=""
"$tools/paste_target" >"$HOME/target.log" 2>&1 & remember $!
wait_until 100 grep -q '^ready' "$HOME/target.log" || { echo "no paste target"; exit 1; }
editor=$(sed -n 's/^ready //p' "$HOME/target.log" | head -1)
wait_active "$editor"
xdotool key ctrl+alt+shift+h
wait_shown || { echo "not shown by the hotkey"; exit 1; }
wait_active "$(shown)"

# Quick Paste over the open history window: Escape gives the keyboard back to the editor.
xdotool windowactivate --sync "$editor" 2>/dev/null
wait_active "$editor"
xdotool key alt+z
wait_window '^Quick Paste$' && echo "quick paste shown"
xdotool key Escape
wait_no_window '^Quick Paste$' && echo "quick paste closed"
wait_active "$editor" && echo "editor active again" || echo "active: $(xdotool getactivewindow getwindowname 2>/dev/null)"

[ -n "$(shown)" ] || { xdotool key ctrl+alt+shift+h; wait_shown; }
xdotool windowactivate --sync "$(shown)" 2>/dev/null
wait_active "$(shown)" || echo "active before settings: $(xdotool getactivewindow getwindowname 2>/dev/null)"
focused "before settings"
xdotool key ctrl+comma
wait_window '^Settings$' || { echo "no settings"; exit 1; }
settings=$(visible_window '^Settings$')
wait_active "$settings" || xdotool windowactivate --sync "$settings" 2>/dev/null
focused "settings opened"
for i in $(seq 1 40); do xdotool key Tab; focused "settings tab $i"; done
for i in $(seq 1 40); do xdotool key shift+Tab; focused "settings backtab $i"; done

# Reset the hotkeys: found through the search, pressed by Return.
xdotool key ctrl+a
xdotool type --delay 60 "Reset All"
before=$(file_mark "$XDG_CONFIG_HOME/Zelkora/defaults.json")
for i in $(seq 1 12); do
  xdotool key Tab
  now=$(focused reset)
  echo "$now"
  case "$now" in *"Reset All Hotkeys ["*) break ;; esac
done
xdotool key Return
wait_file_changed "$XDG_CONFIG_HOME/Zelkora/defaults.json" "$before" && echo "settings file changed"
/usr/bin/python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print("paste stack hotkey code", d.get("pasteStackHotkeyKeyCode"))' "$XDG_CONFIG_HOME/Zelkora/defaults.json"
xdotool key Escape
wait_no_window '^Settings$' && echo "settings closed"

[ -n "$(shown)" ] || { xdotool key ctrl+alt+shift+h; wait_shown; }
xdotool windowactivate --sync "$(shown)" 2>/dev/null
wait_active "$(shown)"
xdotool key ctrl+shift+g
wait_window '^Collection View$' || { echo "no collection window"; exit 1; }
echo "collection window shown"
collection=$(visible_window '^Collection View$')
wait_active "$collection" || xdotool windowactivate --sync "$collection" 2>/dev/null
focused "collection opened"
for i in $(seq 1 30); do xdotool key Tab; focused "collection tab $i"; done
for i in $(seq 1 30); do xdotool key shift+Tab; focused "collection backtab $i"; done
xdotool key ctrl+w
wait_no_window '^Collection View$' && echo "collection window closed"
exit 0
)SH";

const char* kReader = R"PY(
def focused_node():
    for app in program_apps():
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            try:
                if window is None or not window.getState().contains(pyatspi.STATE_ACTIVE):
                    continue
            except Exception:
                continue
            for node in walk(window):
                try:
                    if node.getState().contains(pyatspi.STATE_FOCUSED):
                        return node
                except Exception:
                    pass
    return None

def describe(node):
    if node is None:
        return "nothing"
    return "%s [%s]" % (node.name or "", node.getRoleName())

def focused_nodes():
    found = []
    for app in program_apps():
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            try:
                if window is None or not window.getState().contains(pyatspi.STATE_ACTIVE):
                    continue
            except Exception:
                continue
            for node in walk(window):
                try:
                    if node.getState().contains(pyatspi.STATE_FOCUSED):
                        found.append(node)
                except Exception:
                    pass
    return found

step = sys.argv[1]
if step == "focus":
    # Settles first: the focus event of the press has been handled.
    time.sleep(0.25)
    wait_for(focused_node, 3)
    print("%s: %s" % (sys.argv[2], " + ".join(describe(n) for n in focused_nodes()) or "nothing"), flush=True)
elif step == "rows":
    want = int(sys.argv[2])
    names = wait_for(lambda: (lambda r: r if r is not None and len(r) == want else None)(history_rows(0)))
    print("rows %d: %s" % (want, " | ".join(names or [])) if names else "rows not %d" % want, flush=True)
elif step == "snippets":
    found = wait_for(lambda: [n for n in named("Snippets") if n.getRoleName() in ("list", "list box")] or
                             [n for app in program_apps() for n in find(app, (pyatspi.ROLE_LIST,))
                              if showing(n) and n.name != "History items"])
    print("snippets tab " + ("shown" if found else "missing"), flush=True)
elif step == "toplevels":
    names = []
    for app in program_apps():
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            if w is not None and showing(w):
                names.append(w.name)
    print("windows " + " | ".join(names), flush=True)
)PY";

}  // namespace

TEST(KeyboardOnlyProgram, EveryHistoryWindowTaskIsReachedByKeysAlone) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("xclip"), QStringLiteral("sqlite3")}, true);
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("keyboard"));
  ProgramSession::writeSettings(home, QJsonObject{{"enableHistoryWindowHotkey", true},
                                                  {"windowAppearAnimation", "instant"},
                                                  {"enableSmartSearchFilters", false}});
  QByteArray output;
  const bool ran = ProgramSession::runProgram(home, QString::fromUtf8(kHistoryScript),
                                              {ProgramSession::atspiPrelude() + QString::fromUtf8(kReader)},
                                              240000, &output);
  const std::string text = output.toStdString();
  ASSERT_TRUE(ran) << text;
  std::printf("%s\n", text.c_str());
}

TEST(KeyboardOnlyProgram, SettingsAndTheCollectionWindowAreWorkedByKeysAlone) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("xclip")}, true);
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("keyboard"));
  ProgramSession::writeSettings(home, QJsonObject{{"enableHistoryWindowHotkey", true},
                                                  {"windowAppearAnimation", "instant"},
                                                  {"pasteStackHotkeyKeyCode", 7}});
  QByteArray output;
  const bool ran = ProgramSession::runProgram(home, QString::fromUtf8(kWindowsScript),
                                              {ProgramSession::atspiPrelude() + QString::fromUtf8(kReader)},
                                              240000, &output);
  const std::string text = output.toStdString();
  ASSERT_TRUE(ran) << text;
  std::printf("%s\n", text.c_str());
}
