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
#include <QSet>

#include <algorithm>

#include "Support/ProgramSession.h"

namespace {

// Drives the program in a fresh home by xdotool key presses sent from a shell script, and judges
// it by the lines that script prints. A test skips when a needed tool is missing; otherwise
// runSession writes the settings, runs the session and hands back the whole output. The script
// gets the Python reader as its first argument and calls it after presses to print the focused
// control under a label. reached gathers such labelled lines into a list, and expectBackTheSameWay
// compares the Tab list with the Shift+Tab list. Labels and messages are shared by script and
// test, so a changed wording must change on both sides.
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
snippet_saved() { [ "$(sqlite3 "$store" "SELECT count(*) FROM Snippet WHERE content = 'beta two'")" = 1 ]; }
wait_until 50 snippet_saved && echo "snippet saved" || echo "snippet not saved"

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
# (A press the program took while the editor was still taking the keyboard opens nothing: once
# more.)
wait_window '^Quick Paste$' || xdotool key alt+z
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
for i in $(seq 1 16); do xdotool key Tab; focused "settings tab $i"; done
for i in $(seq 1 16); do xdotool key shift+Tab; focused "settings backtab $i"; done

# Tab (or Shift+Tab) until the control named $2 has the keyboard, at most $3 presses.
tab_to() {
  local key="$1" name="$2" now
  for _ in $(seq 1 "$3"); do
    xdotool key "$key"
    now=$(focused "$key")
    case "$now" in *": $name ["*) echo "reached $name"; return 0 ;; esac
  done
  echo "never reached $name"
  return 1
}
file="$XDG_CONFIG_HOME/Zelkora/defaults.json"
setting() { /usr/bin/python3 -c 'import json,sys; print(json.load(open(sys.argv[1])).get(sys.argv[2]))' "$file" "$1"; }

# Change a setting: Space on the copy sound's switch.
before=$(file_mark "$file")
tab_to Tab "Play Sound on Copy" 30
xdotool key space
wait_file_changed "$file" "$before"
echo "playCopySound $(setting playCopySound)"

# Reset a hotkey: the Shortcuts page (the arrows go through the pages), its Reset All pressed by
# Return.
tab_to shift+Tab "General" 30
for _ in $(seq 1 10); do
  xdotool key Down
  case "$(focused page)" in *": Shortcuts ["*) echo "page Shortcuts"; break ;; esac
done
before=$(file_mark "$file")
tab_to Tab "Reset All Hotkeys" 60
xdotool key Return
wait_file_changed "$file" "$before"
echo "pasteStackHotkeyKeyCode $(setting pasteStackHotkeyKeyCode)"
xdotool key Escape
wait_no_window '^Settings$' && echo "settings closed"

exit 0
)SH";

// The history window's More options opened by Return, a row chosen by the arrows and Return;
// the collection window opened from the history window by Ctrl+Shift+G: Tab and Shift+Tab go
// round its controls, Ctrl+W closes it.
const char* kCollectionScript = R"SH(
reader="$1"
focused() { atspi "$reader" focus "$1"; }
start_accessibility
refuse_secrets
start_program
for text in "alpha one" "beta two"; do copy --target "text/plain=$text"; done
kill "$clip"; clip=""
xdotool key ctrl+alt+shift+h
wait_shown || { echo "not shown by the hotkey"; exit 1; }
wait_active "$(shown)"
# The header's More options, reached by Tab and opened by Return: the arrows go through its rows.
for _ in $(seq 1 20); do
  xdotool key Tab
  case "$(focused more)" in *": More options [push button]") break ;; esac
done
before=$(file_mark "$XDG_CONFIG_HOME/Zelkora/defaults.json")
xdotool key Return
wait_menu && echo "more options open"
# Its rows: List, Studio, Collections; the keyboard starts on the first.
xdotool key Down Return
wait_file_changed "$XDG_CONFIG_HOME/Zelkora/defaults.json" "$before"
echo "view mode $(/usr/bin/python3 -c 'import json,sys; print(json.load(open(sys.argv[1])).get("activeViewMode"))' "$XDG_CONFIG_HOME/Zelkora/defaults.json")"
[ -n "$(shown)" ] || { xdotool key ctrl+alt+shift+h; wait_shown; }
xdotool windowactivate --sync "$(shown)" 2>/dev/null
wait_active "$(shown)"
xdotool key ctrl+shift+g
wait_window '^Collection View$' || { echo "no collection window"; exit 1; }
echo "collection window shown"
collection=$(visible_window '^Collection View$')
wait_active "$collection" || xdotool windowactivate --sync "$collection" 2>/dev/null
focused "collection opened"
for i in $(seq 1 12); do xdotool key Tab; focused "collection tab $i"; done
for i in $(seq 1 12); do xdotool key shift+Tab; focused "collection backtab $i"; done
xdotool key ctrl+w
wait_no_window '^Collection View$' && echo "collection window closed"
exit 0
)SH";

// Settings walked with Tab alone: a page chosen by a reader's press on its sidebar tab, then the
// next one by an arrow; round each from the search field through the page's tab, the header and
// the page's controls back to the search field, and Shift+Tab back the same way.
const char* kSettingsRoundScript = R"SH(
reader="$1"
walk() { atspi "$reader" walk "$@"; }
search="Search settings [text]"
start_accessibility
refuse_secrets
start_program
xdotool key ctrl+alt+shift+h
wait_shown || { echo "not shown by the hotkey"; exit 1; }
wait_active "$(shown)"
xdotool key ctrl+comma
wait_window '^Settings$' || { echo "no settings"; exit 1; }
settings=$(visible_window '^Settings$')
wait_active "$settings" || xdotool windowactivate --sync "$settings" 2>/dev/null
file="$XDG_CONFIG_HOME/Zelkora/defaults.json"
atspi 'open_page("Shortcuts", "Reset All Hotkeys")'
before=$(file_mark "$file")
walk Tab 60 "shortcuts tab" "$search"
walk shift+Tab 60 "shortcuts backtab" "$search"
[ "$(file_mark "$file")" = "$before" ] && echo "settings untouched" || echo "settings changed"
# The next page, chosen with an arrow on the sidebar's tab.
xdotool key Tab
walk Down 1 "next page" ""
walk shift+Tab 1 "back in search" ""
walk Tab 60 "next tab" "$search"
walk shift+Tab 60 "next backtab" "$search"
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
    # The control with the keyboard: the innermost focused node but a window's filler, a row
    # or a cell only with its list or tree focused ("List > row").
    shown = "nothing"
    for node in focused_nodes():
        try:
            role = node.getRole()
            if role in (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_CELL):
                if node.parent is not None and node.parent.getState().contains(pyatspi.STATE_FOCUSED):
                    shown = "%s > %s" % (node.parent.name or "", describe(node))
            elif role != pyatspi.ROLE_FILLER or not (node.name or ""):
                shown = describe(node)
        except Exception:
            pass
    print("%s: %s" % (sys.argv[2], shown), flush=True)
elif step == "walk":
    # Presses KEY up to COUNT times, until STOP has the keyboard: after each press the control
    # that took the keyboard (read from its focus event once the focus settled) as "LABEL N:
    # CONTROL", or "nothing new" when none did (the press stayed where it was).
    from gi.repository import GLib
    key, count, label, stop = sys.argv[2], int(sys.argv[3]), sys.argv[4], sys.argv[5]
    state = {"press": 0, "seen": None, "timer": None}
    def describe_focus(node):
        if node.getRole() in (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_CELL) and \
                node.parent is not None and node.parent.getState().contains(pyatspi.STATE_FOCUSED):
            return "%s > %s" % (node.parent.name or "", describe(node))
        return describe(node)
    def press():
        state["press"] += 1
        state["seen"] = None
        subprocess.call(["xdotool", "key", key])
        state["timer"] = GLib.timeout_add(2500, settled)
        return False
    def settled():
        shown = "nothing new"
        node = state["seen"]
        try:
            if node is not None and node.getState().contains(pyatspi.STATE_FOCUSED):
                shown = describe_focus(node)
        except Exception:
            pass
        print("%s %d: %s" % (label, state["press"], shown), flush=True)
        if state["press"] >= count or shown == stop:
            pyatspi.Registry.stop()
        else:
            GLib.timeout_add(30, press)
        return False
    def on_event(event):
        try:
            source = event.source
            if event.detail1 != 1 or source is None or state["press"] == 0:
                return
            app = source.getApplication()
            if app is None or (app.name or "").lower() != "zelkora":
                return
            first = state["seen"] is None
            state["seen"] = source
            if first:
                # The last of the press's focus events is the one that stays.
                GLib.source_remove(state["timer"])
                state["timer"] = GLib.timeout_add(200, settled)
        except Exception:
            pass
    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:focused")
    GLib.timeout_add(300, press)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_event, "object:state-changed:focused")
elif step == "rows":
    want = int(sys.argv[2])
    names = wait_for(lambda: (lambda r: r if r is not None and len(r) == want else None)(history_rows(0)))
    print("rows %d: %s" % (want, " | ".join(names or [])) if names else "rows not %d" % want, flush=True)
elif step == "snippets":
    found = wait_for(lambda: [n for n in named("Snippets") if n.getRoleName() in ("list", "list box")] or
                             [n for app in program_apps() for n in find(app, (pyatspi.ROLE_LIST,))
                              if showing(n) and n.name != "History items"])
    print("snippets tab " + ("shown" if found else "missing"), flush=True)
)PY";

// The controls the keyboard reached, press by press: the lines "LABEL N: CONTROL".
QStringList reached(const QString& out, const QString& label) {
  // The list keeps the order of the output; the press numbers are matched but not checked. With
  // the label "tab", the line "tab 3: Sync [push button]" adds "Sync [push button]". A label that
  // was never printed gives an empty list, which expectBackTheSameWay and the size checks in the
  // tests report.
  QStringList controls;
  // The multiline option lets ^ and $ match at each line of the output rather than at its two
  // ends. The leading ^ keeps the labels apart: without it "tab" would also pick up the lines of
  // "backtab 1" and "settings tab 1". The required number leaves out one-off lines such as
  // "snippets tab: ...". The label goes into the pattern unescaped, so it must hold no regular
  // expression characters.
  const QRegularExpression line(QStringLiteral("^%1 (\\d+): (.*)$").arg(label),
                                QRegularExpression::MultilineOption);
  for (auto it = line.globalMatch(out); it.hasNext();) controls << it.next().captured(2);
  return controls;
}

// Shift+Tab goes back the way Tab came: after N presses forward, the i-th press back lands on
// the control the (N - 1 - i)-th forward press reached (the start when that is before the first).
void expectBackTheSameWay(const QStringList& forward, const QStringList& backward,
                          const QString& start, const std::string& text) {
  // An ASSERT needs a function that returns void, and a failed one leaves this helper alone: the
  // calling test goes on with its next check. An empty forward list is refused first, because two
  // empty lists would have equal sizes and pass without comparing a single press.
  ASSERT_FALSE(forward.isEmpty()) << text;
  ASSERT_EQ(forward.size(), backward.size()) << text;
  for (qsizetype i = 0; i < backward.size(); ++i) {
    // Worked through with three presses: forward A, B, C from the start S leaves the keyboard on
    // C. The first press back (i = 0) gives index 1, which is B, the second gives 0, which is A,
    // and the third gives -1, which stands for S. The index has to be a signed type for that last
    // step, or the comparison with 0 would never choose the start.
    const qsizetype at = forward.size() - 2 - i;
    EXPECT_EQ(backward[i], at >= 0 ? forward[at] : start) << "press " << i + 1 << "\n" << text;
  }
}

// Shared by the tests of this suite, which differ in the home's prefix, the settings and the
// script. The home has to exist before the settings are written into it, and the settings have to
// be there before the script starts the program, so the three calls keep this order.
QByteArray runSession(const char* prefix, const QJsonObject& settings, const char* script) {
  const QString home = ProgramSession::freshHome(QString::fromLatin1(prefix));
  ProgramSession::writeSettings(home, settings);
  QByteArray output;
  // The prelude and kReader are joined into one Python source, the prelude first because kReader
  // uses its imports and functions such as program_apps and wait_for at once. The joined source is
  // the one extra argument, which the script sees as $1 and keeps as reader.
  const bool ran = ProgramSession::runProgram(
      home, QString::fromUtf8(script),
      {ProgramSession::atspiPrelude() + QString::fromUtf8(kReader)}, 280000, &output);
  // The failure is marked at the front of the output instead of replacing it, so a test can
  // recognise it with startsWith and still show everything the script printed up to then. The
  // tests compare this wording literally.
  if (!ran) output.prepend("the session failed\n");
  return output;
}

}  // namespace

// The steps of kHistoryScript build on each other: the card selected by the arrows is the one
// pinned, made into a snippet and then deleted, and the paste takes what is left on top. An early
// step that goes wrong can therefore fail several later expectations, so the first failed one is
// the place to start reading.
TEST(KeyboardOnlyProgram, EveryHistoryWindowTaskIsReachedByKeysAlone) {
  // xclip and sqlite3 are asked for by name because the script reads the clipboard with the one
  // and queries the store with the other. A machine without them skips the test with the reason
  // instead of failing it.
  const QString missing = ProgramSession::unavailable(
      {QStringLiteral("xclip"), QStringLiteral("sqlite3")}, true);
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  // The hotkey setting has to be on, since the script brings the history window up with
  // Ctrl+Alt+Shift+H and exits early when that shows nothing.
  const QByteArray output = runSession(
      "keyboard", QJsonObject{{"enableHistoryWindowHotkey", true},
                              {"windowAppearAnimation", "instant"},
                              {"enableSmartSearchFilters", false}},
      kHistoryScript);
  // The same output is kept twice: as a std::string, which the test framework prints readably
  // after a failed check, and as a QString for the searches and regular expressions.
  const std::string text = output.toStdString();
  const QString out = QString::fromUtf8(output);
  // Stops here after a failed session, since the expectations below would then fail one after
  // another and bury the cause, which is in the printed output.
  ASSERT_FALSE(out.startsWith(QStringLiteral("the session failed"))) << text;
  // The window opens with the keyboard on the list; Tab goes on to the footer, round to the
  // header from its left, and back to the list: every control in reading order.
  const QString list = QStringLiteral("History items > gamma three [list item]");
  // The script copies alpha, beta and gamma in that order, so the newest, gamma three, is the
  // first card. The "History items > " part comes from the reader, which names a row together with
  // its list, and only when the list has the focus as well.
  EXPECT_TRUE(out.contains(QStringLiteral("opened: ") + list)) << text;
  const QStringList forward = reached(out, QStringLiteral("tab"));
  // One full round is fifteen stops: fourteen controls and then the list again. The script presses
  // Tab 24 times, so nine presses belong to a second round.
  const QStringList round = {
      QStringLiteral("Hide footer [push button]"),     QStringLiteral("Disable Zelkora [push button]"),
      QStringLiteral("Sync [push button]"),            QStringLiteral("Category filter [push button]"),
      QStringLiteral("Boards [check box]"),            QStringLiteral("Clear History [push button]"),
      QStringLiteral("Quit [push button]"),            QStringLiteral("History [page tab]"),
      QStringLiteral("Snippets [page tab]"),          QStringLiteral("Search [push button]"),
      QStringLiteral("List style [push button]"),      QStringLiteral("More options [push button]"),
      QStringLiteral("Pin window [check box]"),        QStringLiteral("Settings [push button]"),
      list};
  // Makes sure there are enough presses for a whole round before mid cuts one out; a shorter list
  // would show up below as a confusing difference instead of as missing presses.
  ASSERT_GE(forward.size(), round.size()) << text;
  EXPECT_EQ(forward.mid(0, round.size()), round) << text;
  // Takes all 24 presses, so the part of the second round that the comparison above leaves out is
  // covered here too. The last press back has to land on the list, where the first Tab began.
  expectBackTheSameWay(forward, reached(out, QStringLiteral("backtab")), list, text);

  // Find and copy, the arrows, pin, the item menu, delete, paste.
  EXPECT_TRUE(out.contains(QStringLiteral("rows 1: beta two"))) << text;
  // Printed only once xclip has read this exact text from the clipboard. Otherwise the script
  // prints what the clipboard held, which then stands in the failure text.
  EXPECT_TRUE(out.contains(QStringLiteral("copied beta two"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("search left: ") + list)) << text;
  // With the search emptied the cards are gamma, beta, alpha from the top. Ctrl+Up and two presses
  // of Down end on alpha, and the following Up on beta; Ctrl+C after each move makes the selection
  // readable through the clipboard.
  EXPECT_TRUE(out.contains(QStringLiteral("arrows reached alpha one"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("arrows reached beta two"))) << text;
  // Read from the store rather than from the window: the query must count exactly one row that is
  // both pinned and has the content "beta two".
  EXPECT_TRUE(out.contains(QStringLiteral("pinned beta two"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("item menu shown"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("item menu closed"))) << text;
  // The pinned card stands first: Ctrl+Up then Delete takes it away.
  EXPECT_TRUE(out.contains(QStringLiteral("deleted, rows 2"))) << text;
  // Of the three cards beta two is gone, since pinning had put it on top where Ctrl+Up goes.
  // Naming the two that remain shows that the right card was deleted, which the count of 2 alone
  // would not.
  EXPECT_TRUE(out.contains(QStringLiteral("left: alpha one []|gamma three []|"))) << text;
  // With beta two deleted, gamma three is the newest card left and so the one Ctrl+Up selects. The
  // text is taken from the paste target's own log, so it proves that the paste arrived there and
  // not merely that the clipboard was set.
  EXPECT_TRUE(out.contains(QStringLiteral("editor gamma three"))) << text;
  // The snippet made of the card is the Snippets tab's row, and the keyboard is on it.
  EXPECT_TRUE(out.contains(QStringLiteral("snippet saved"))) << text;
  // Comes from the reader's snippets step, which waits for a showing list other than the
  // history's. The focus line checked next carries the same words followed by a colon, so neither
  // check can be met by the other's line.
  EXPECT_TRUE(out.contains(QStringLiteral("snippets tab shown"))) << text;
  // The two spaces after the colon are meant: the snippet list has no name, so the reader's "list
  // > row" form begins with nothing before its " > ". The snippet is still there although the card
  // it was made from has been deleted by then.
  EXPECT_TRUE(out.contains(QStringLiteral("snippets tab:  > beta two [list item]"))) << text;
  // Ends at the ">" on purpose: it checks that Home brought the keyboard back to a row of the
  // history list and leaves open which row that is.
  EXPECT_TRUE(out.contains(QStringLiteral("history tab: History items >"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("settings shown"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("settings closed"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("collection window shown"))) << text;
}

TEST(KeyboardOnlyProgram, SettingsAreWorkedByKeysAloneAndQuickPasteGivesTheKeyboardBack) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("xclip")}, true);
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  // The key code 7 is written beforehand so that the reset has something to undo; the last part of
  // the test looks for a different number in the same setting.
  const QByteArray output = runSession(
      "keyboard-settings", QJsonObject{{"enableHistoryWindowHotkey", true},
                                       {"windowAppearAnimation", "instant"},
                                       {"pasteStackHotkeyKeyCode", 7}},
      kWindowsScript);
  const std::string text = output.toStdString();
  const QString out = QString::fromUtf8(output);
  ASSERT_FALSE(out.startsWith(QStringLiteral("the session failed"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("quick paste shown"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("quick paste closed"))) << text;
  // The script activates the editor before it opens Quick Paste, so the editor is the window that
  // Escape must return to, even though the history window was opened earlier.
  EXPECT_TRUE(out.contains(QStringLiteral("editor active again"))) << text;
  // Settings opens with the keyboard in its search field; Tab goes to the page chosen in the
  // sidebar, the header's appearance in use and pin, then the page's controls from the top.
  const QString search = QStringLiteral("Search settings [text]");
  EXPECT_TRUE(out.contains(QStringLiteral("settings opened: ") + search)) << text;
  const QStringList forward = reached(out, QStringLiteral("settings tab"));
  // Guards the direct indexing below: reading forward[0] or forward[1] from a list that is too
  // short would end the test program instead of failing one check.
  ASSERT_GE(forward.size(), 5) << text;
  EXPECT_EQ(forward[0], QStringLiteral("General [page tab]")) << text;
  EXPECT_EQ(forward[1], QStringLiteral("System appearance [check box]")) << text;
  // The reader prints "nothing" when no suitable node in the active window has the focus, so this
  // finds a press that lost the keyboard. contains on a string list compares whole entries, so a
  // control with that word in its name would not match.
  EXPECT_FALSE(forward.contains(QStringLiteral("nothing"))) << text;
  expectBackTheSameWay(forward, reached(out, QStringLiteral("settings backtab")), search, text);
  // Space switched a setting, and Return pressed Reset All Hotkeys.
  EXPECT_TRUE(out.contains(QStringLiteral("reached Play Sound on Copy"))) << text;
  // The script prints the value through Python, where a JSON false reads "False" and a key absent
  // from the file reads "None". The switch must therefore have been written to the settings file,
  // not just drawn as off.
  EXPECT_TRUE(out.contains(QStringLiteral("playCopySound False"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("page Shortcuts"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("reached Reset All Hotkeys"))) << text;
  // The session began with 7 in this setting, so 40 shows that Reset All Hotkeys rewrote it in the
  // file.
  EXPECT_TRUE(out.contains(QStringLiteral("pasteStackHotkeyKeyCode 40"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("settings closed"))) << text;
}

// Uses the reader's walk step, which waits for focus events and stops by itself at the search
// field, so the length of a round need not be known here. The limit of 60 presses ends a walk that
// never gets back.
TEST(KeyboardOnlyProgram, TabGoesRoundEverySettingsControlInReadingOrder) {
  const QString missing = ProgramSession::unavailable({}, true);
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QByteArray output = runSession(
      "keyboard-settings-round",
      QJsonObject{{"enableHistoryWindowHotkey", true}, {"windowAppearAnimation", "instant"}},
      kSettingsRoundScript);
  const std::string text = output.toStdString();
  const QString out = QString::fromUtf8(output);
  ASSERT_FALSE(out.startsWith(QStringLiteral("the session failed"))) << text;
  const QString search = QStringLiteral("Search settings [text]");
  // An ASSERT, because both rounds depend on it: if the Shortcuts page was not the one shown, the
  // expected controls and the step to the next page would all be compared against the wrong page.
  ASSERT_TRUE(out.contains(QStringLiteral("page Shortcuts shows Reset All Hotkeys"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("next page 1: Sync [page tab]"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("back in search 1: ") + search)) << text;
  // The label is the first word of the script's walk labels; the loop adds " tab" and " backtab"
  // to it. A further page needs two walks in the script with matching labels and a row in this
  // table.
  const struct {
    const char* label;
    const char* tab;
    QStringList inOrder;  // some of the page's controls, top to bottom
  } pages[] = {
      {"shortcuts", "Shortcuts [page tab]",
       {QStringLiteral("Paste History Items with Hotkeys [check box]"),
        QStringLiteral("Open the History Window [check box]"),
        QStringLiteral("Show Desktop Actions [check box]"),
        QStringLiteral("Reset All Hotkeys [push button]")}},
      {"next", "Sync [page tab]",
       {QStringLiteral("Sync Clipboard History [check box]"),
        QStringLiteral("Largest File to Sync [spin button]"), QStringLiteral("Sync Now [push button]")}},
  };
  for (const auto& page : pages) {
    const QStringList forward = reached(out, QString::fromLatin1(page.label) + QStringLiteral(" tab"));
    const std::string where = std::string(page.label) + "\n" + text;
    // The tab of the page shown, the appearance in use, the pin, the page's controls, and round
    // to the search field: nothing kept the keyboard, nothing was met twice.
    ASSERT_GE(forward.size(), 4) << where;
    EXPECT_EQ(forward.mid(0, 3),
              (QStringList{QString::fromLatin1(page.tab), QStringLiteral("System appearance [check box]"),
                           QStringLiteral("Keep History Window on Top [check box]")}))
        << where;
    // The walk ends early when it reaches the search field. If it used up its 60 presses instead,
    // another control stands last and this check fails.
    EXPECT_EQ(forward.last(), search) << where;
    // A set keeps one copy of equal entries, so it is smaller than the list as soon as a control
    // was met twice. Two presses that both read "nothing new" would show up in the same way.
    EXPECT_EQ(QSet<QString>(forward.cbegin(), forward.cend()).size(), forward.size()) << where;
    // Index 2 is the pin, the last of the three header stops checked above, so the first listed
    // control has to come at index 3 or later.
    qsizetype at = 2;
    for (const QString& control : page.inOrder) {
      const qsizetype next = forward.indexOf(control);
      // Covers a missing control as well as a wrong order: indexOf gives -1 for a control that was
      // not met, and that is never greater than the position reached.
      EXPECT_GT(next, at) << control.toStdString() << "\n" << where;
      // Keeps the furthest position when a control was missing or out of order. With one found at
      // 5 and the next missing (-1), the position stays 5, so the controls after it are still
      // checked against a sensible place.
      at = std::max(at, next);
    }
    expectBackTheSameWay(forward, reached(out, QString::fromLatin1(page.label) + QStringLiteral(" backtab")),
                         search, where);
  }
  // Tab typed into no field and switched nothing.
  EXPECT_TRUE(out.contains(QStringLiteral("settings untouched"))) << text;
}

// The script first changes the view mode from the history window's menu and then opens the
// collection window from the same window, so the two halves share one session.
TEST(KeyboardOnlyProgram, MoreOptionsTakesTheArrowsAndTabGoesRoundTheCollectionWindow) {
  const QString missing = ProgramSession::unavailable({}, true);
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QByteArray output = runSession(
      "keyboard-collection",
      QJsonObject{{"enableHistoryWindowHotkey", true}, {"windowAppearAnimation", "instant"}},
      kCollectionScript);
  const std::string text = output.toStdString();
  const QString out = QString::fromUtf8(output);
  ASSERT_FALSE(out.startsWith(QStringLiteral("the session failed"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("more options open"))) << text;
  // The menu's rows are List, Studio and Collections with the keyboard on the first, so one Down
  // and Return choose Studio. The value is read from the settings file after the script has seen
  // that file change.
  EXPECT_TRUE(out.contains(QStringLiteral("view mode studio"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("collection window shown"))) << text;
  const QStringList forward = reached(out, QStringLiteral("collection tab"));
  // The script presses Tab exactly twelve times; another count means that lines of the reader are
  // missing, and the comparisons by index below would be shifted.
  ASSERT_EQ(forward.size(), 12) << text;
  // The grid, its header's controls, the collections, the application filters: each once a
  // round, and round again.
  for (const char* name : {"Search text [text]", "List style [check box]", "More options [push button]",
                           "All [check box]"})
    EXPECT_TRUE(forward.contains(QString::fromLatin1(name))) << name << "\n" << text;
  // Every stop is a control with a name (the strip that scrolls the filters was a nameless one).
  for (const QString& stop : forward) EXPECT_FALSE(stop.startsWith(QLatin1Char(' '))) << text;
  // Searching from index 1 finds where the first stop comes round again, which is the length of a
  // round. If it never returns within the twelve presses the result is -1, and the next check
  // fails on that as it does on a round too short.
  const qsizetype period = forward.indexOf(forward[0], 1);
  ASSERT_GT(period, 4) << text;
  // From the second round on, each stop must equal the one a full round earlier. With a round of
  // 8, for example, the ninth press (index 8) must match the first and the twelfth (index 11) the
  // fourth.
  for (qsizetype i = period; i < forward.size(); ++i) EXPECT_EQ(forward[i], forward[i - period]) << text;
  // The control that had the keyboard before the first Tab is taken from the output, as the test
  // does not prescribe it. The last press back is then compared with it.
  const QRegularExpression opened(QStringLiteral("collection opened: (.*)"));
  expectBackTheSameWay(forward, reached(out, QStringLiteral("collection backtab")),
                       opened.match(out).captured(1), text);
  EXPECT_TRUE(out.contains(QStringLiteral("collection window closed"))) << text;
}
