// SPDX-License-Identifier: GPL-3.0-or-later
// The Settings window of the real program under the test X server (openbox and a tray), driven
// over AT-SPI as a user drives it: opened from the tray menu's "Settings…", the history limit
// typed and confirmed with Return (the history then keeps that many items), the start at login
// row saying that the program runs from its build folder, the search finding a
// row further down the page and going to it, and the history window's gear opening the same one
// window again.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "Actions/HotkeySet.h"
#include "Base/SettingsDefaults.h"
#include "Support/ProgramSession.h"

namespace {

// Runs the real program in one session per test, each with a shell script of its own, and checks
// what the session leaves behind: printed lines, and in the first-start test two copies of the
// settings file. The scripts work the windows, the keyboard and the files; where a control has to
// be found by name they call the shared Python reader with a step name. Within a script the order
// matters, since each step starts from the windows and settings the one before it left. The reader
// and the scripts print fixed phrases that the tests look for, so the wording on both sides has to
// stay the same.
QString toolsFolder() { return QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(); }

// Eight items are copied first so that a limit of 5 has something to delete. The wait for the
// limit ends in \b, so that 50 would not pass for 5. The appearance is read from the file while
// Light is chosen and before System is picked again. Escape has to close the window before the
// gear is tried, or the window seen afterwards could be the old one. The gear sits in the history
// window, so the step that opens that window and reads its rows comes before it.
const char* kSettingsScript = R"SH(
reader="$1"
settings() { visible_window '^Settings$'; }
wait_settings() { for _ in $(seq 1 50); do [ -n "$(settings)" ] && return 0; sleep 0.1; done; return 1; }
start_desktop
for n in 1 2 3 4 5 6 7 8; do copy --target "text/plain=settings item $n"; done
kill "$clip"; clip=""
open_tray_menu || exit 1
# "Settings…" is the menu's first entry.
xdotool key Down Return
wait_settings && echo "settings shown from the tray menu" || { echo "no settings window"; tail -30 "$HOME/program.log"; exit 1; }
shot settings-general
/usr/bin/python3 -c "$reader" limit || { tail -30 "$HOME/program.log"; exit 1; }
wait_until 50 grep -q '"maxClipboardItems": 5\b' "$XDG_CONFIG_HOME/Zelkora/defaults.json"
grep -o '"maxClipboardItems": [0-9]*' "$XDG_CONFIG_HOME/Zelkora/defaults.json" | sed 's/^/stored /'
/usr/bin/python3 -c "$reader" search || { tail -30 "$HOME/program.log"; exit 1; }
shot settings-search-went-to
/usr/bin/python3 -c "$reader" appearance Light
wait_until 50 grep -q '"settingsAppearanceMode": "light"' "$XDG_CONFIG_HOME/Zelkora/defaults.json"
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

// control() returns a search function for wait_for to repeat, so a node replaced while the tree is
// read is simply looked for again. focus_and_type selects the old text with Ctrl+A, so the typed
// text replaces it: 5 typed over 30 gives 5, not 305. The login step presses the switch just when
// a further word follows it: run with -c, "login switch" makes sys.argv three long and turns the
// switch, while "login" makes it two long and reads the state. Steps that find nothing print what
// is missing and leave with status 1.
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

def focused(node):
    try:
        return node.getState().contains(pyatspi.STATE_FOCUSED)
    except Exception:
        return False

def focus_and_type(node, text):
    # The keys go to the field once it has the focus.
    node.queryComponent().grabFocus()
    wait_for(lambda: focused(node), 5)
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
                               pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON,
                               pyatspi.ROLE_PAGE_TAB)]
    print("sidebar " + " | ".join(sidebar), flush=True)
    field = wait_for(control(pyatspi.ROLE_SPIN_BUTTON, "Maximum items"), 10)
    if field is None:
        print("no limit field", flush=True)
        sys.exit(1)
    focus_and_type(field, "5")
    # A pause while typing changes nothing.
    # dwell: a pause while typing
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
        subprocess.call([os.environ["ZELKORA_TEST_TOOLS"] + "/screen_grab",
                         os.path.join(os.environ["SCREENSHOT_DIR"], "settings-search-results.png")],
                         env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
    if go is None:
        sys.exit(1)
    press(go)
    switch = wait_for(control(pyatspi.ROLE_CHECK_BOX, "Hot Corners"), 10)
    # The page scrolls to the row: until the row is inside the window (or five seconds).
    if switch is not None:
        wait_for(lambda: inside(switch, frame), 5)
    print("went to the row" if switch is not None and inside(switch, frame) else "row not shown", flush=True)
    print("search field empty" if field.queryText().getText(0, -1) == "" else "search field kept", flush=True)
elif step == "appearance":
    name = sys.argv[2] + " appearance"
    frame = wait_for(settings_window)
    buttons = [n for n in walk(frame) if n.name == name and showing(n)]
    print("appearance button %s" % (buttons[0].getRoleName() if buttons else "missing"), flush=True)
    if buttons:
        press(buttons[0])
elif step == "login":
    switch = wait_for(control(pyatspi.ROLE_CHECK_BOX, "Start at Login"), 10)
    if switch is None:
        print("no start at login switch", flush=True)
        sys.exit(1)
    def checked():
        return switch.getState().contains(pyatspi.STATE_CHECKED)
    if len(sys.argv) > 2:
        before = checked()
        press(switch)
        # Until the switch has turned (or five seconds, when it does not).
        wait_for(lambda: checked() != before, 5)
    print("start at login " + ("on" if switch.getState().contains(pyatspi.STATE_CHECKED) else "off"),
          flush=True)
elif step == "reset":
    reset = wait_for(control(pyatspi.ROLE_PUSH_BUTTON, "Reset All Settings"), 10)
    if reset is None:
        print("no reset button", flush=True)
        sys.exit(1)
    box = popup_after(lambda: press(reset))
    if box is None:
        print("no question", flush=True)
        sys.exit(1)
    answer = [n for n in find(box, (pyatspi.ROLE_PUSH_BUTTON,)) if n.name == "Reset Settings"]
    if not answer:
        print("no Reset Settings button", flush=True)
        sys.exit(1)
    press(answer[0])
    print("reset confirmed", flush=True)
elif step == "limit-to":
    field = wait_for(control(pyatspi.ROLE_SPIN_BUTTON, "Maximum items"), 10)
    if field is None:
        print("no limit field", flush=True)
        sys.exit(1)
    focus_and_type(field, sys.argv[2])
    subprocess.call(["xdotool", "key", "Return"])
    print("limit typed", flush=True)
elif step == "toolbar":
    # The item toolbar editor's Delete box, switched by the accessibility Toggle action alone.
    frame = wait_for(settings_window)
    if not any(n.name == "Delete" and n.getRole() == pyatspi.ROLE_CHECK_BOX and showing(n)
               for n in walk(frame)):
        disclosure = [n for n in walk(frame) if n.name == "Advanced Layout" and showing(n) and
                      n.getRole() != pyatspi.ROLE_LABEL]
        if not disclosure:
            print("no Advanced Layout disclosure", flush=True)
            sys.exit(1)
        press(disclosure[0])
    box = wait_for(control(pyatspi.ROLE_CHECK_BOX, "Delete"), 10)
    if box is None:
        print("no Delete box", flush=True)
        sys.exit(1)
    action = box.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Toggle" not in names:
        print("no Toggle action: " + ", ".join(names), flush=True)
        sys.exit(1)
    checked = lambda node: node.getState().contains(pyatspi.STATE_CHECKED)
    before = checked(box)
    action.doAction(names.index("Toggle"))
    # The editor lays its rows out again after a change: the box is read anew, until it has
    # turned (or five seconds, when it does not).
    def turned():
        node = control(pyatspi.ROLE_CHECK_BOX, "Delete")()
        try:
            return node if node is not None and checked(node) != before else None
        except Exception:
            return None
    box = wait_for(turned, 5) or wait_for(control(pyatspi.ROLE_CHECK_BOX, "Delete"), 10)
    print("delete box " + ("checked" if box.getState().contains(pyatspi.STATE_CHECKED) else "unchecked"),
          flush=True)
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

// Start at login switched on in the window (the autostart entry is written), the item toolbar's
// Delete box switched by a screen reader's Toggle action, then Reset All Settings confirmed: the
// entry goes, the switch reads off and a changed hotkey is back to its default.
const char* kResetScript = R"SH(
reader="$1"
entry="$XDG_CONFIG_HOME/autostart/com.brellow.Zelkora.desktop"
settings() { visible_window '^Settings$'; }
start_desktop
open_tray_menu || exit 1
xdotool key Down Return
for _ in $(seq 1 50); do [ -n "$(settings)" ] && break; sleep 0.1; done
[ -n "$(settings)" ] || { echo "no settings window"; tail -30 "$HOME/program.log"; exit 1; }
/usr/bin/python3 -c "$reader" login switch || { tail -30 "$HOME/program.log"; exit 1; }
for _ in $(seq 1 30); do [ -f "$entry" ] && break; sleep 0.1; done
[ -f "$entry" ] && echo "autostart entry written"
grep -c '"historyWindowHotkeyKeyCode"' "$XDG_CONFIG_HOME/Zelkora/defaults.json" | sed 's/^/hotkey stored /'
# The item toolbar's Delete box, by the Toggle action of a screen reader, each way.
for _ in 1 2; do
  box=$(/usr/bin/python3 -c "$reader" toolbar) || { echo "$box"; tail -30 "$HOME/program.log"; exit 1; }
  echo "$box"
  # Until the setting stored says what the box shows.
  case "$box" in *unchecked*) stored=false ;; *) stored=true ;; esac
  wait_until 50 grep -q "\"showTrashButton\": $stored" "$XDG_CONFIG_HOME/Zelkora/defaults.json"
  grep -o '"showTrashButton": [a-z]*' "$XDG_CONFIG_HOME/Zelkora/defaults.json" | sed 's/^/stored /'
done
/usr/bin/python3 -c "$reader" reset || { tail -30 "$HOME/program.log"; exit 1; }
for _ in $(seq 1 30); do [ -f "$entry" ] || break; sleep 0.1; done
[ -f "$entry" ] && echo "autostart entry left" || echo "autostart entry removed"
_hotkey_gone() { ! grep -q '"historyWindowHotkeyKeyCode"' "$XDG_CONFIG_HOME/Zelkora/defaults.json"; }
wait_until 50 _hotkey_gone
/usr/bin/python3 -c "$reader" login
grep -c '"historyWindowHotkeyKeyCode"' "$XDG_CONFIG_HOME/Zelkora/defaults.json" | sed 's/^/hotkey stored /'
)SH";

// A first start's settings file kept aside; then, the program ended, the user's changes: debug
// switches, a hotkey and the list's look in the file, the history limit typed in the window;
// then Reset All Settings confirmed, and the file kept again.
const char* kFirstStartResetScript = R"SH(
reader="$1"
conf="$XDG_CONFIG_HOME/Zelkora/defaults.json"
settings() { visible_window '^Settings$'; }
# What the first start stores: the file as it was before, and as the program has written it.
before=$(file_mark "$conf")
start_desktop
wait_file_changed "$conf" "$before"
cp "$conf" "$HOME/first.json"
kill -TERM "$zelkora"; wait "$zelkora"; zelkora=""
/usr/bin/python3 - "$conf" <<'PY'
import json, sys
values = json.load(open(sys.argv[1]))
values.update({"enableDumpClipboardMenuOption": True, "showMemoryStatsOverlay": True,
               "historyWindowHotkeyKeyCode": 16, "enableHistoryWindowHotkey": True,
               "cardSpacing": 12.0, "settingsAppearanceMode": "dark",
               "useTimeLimitInsteadOfCount": False,
               "showCategoryIcons": False, "showSmartCategoryLabels": True,
               "categoryBorderWidth": 7, "showIndicatorsForSystemCategories": True})
json.dump(values, open(sys.argv[1], "w"))
PY
start_program
open_tray_menu || exit 1
xdotool key Down Return
for _ in $(seq 1 50); do [ -n "$(settings)" ] && break; sleep 0.1; done
[ -n "$(settings)" ] || { echo "no settings window"; tail -30 "$HOME/program.log"; exit 1; }
/usr/bin/python3 -c "$reader" limit-to 50 || { tail -30 "$HOME/program.log"; exit 1; }
wait_until 50 grep -q '"maxClipboardItems": 50\b' "$conf"
grep -o '"maxClipboardItems": [0-9]*' "$conf" | sed 's/^/stored /'
/usr/bin/python3 -c "$reader" reset || { tail -30 "$HOME/program.log"; exit 1; }
# Until the reset is stored: the hotkey and the limit typed are gone from the file.
_reset_stored() { ! grep -q '"historyWindowHotkeyKeyCode"\|"maxClipboardItems": 50\b' "$conf"; }
wait_until 50 _reset_stored
cp "$conf" "$HOME/after.json"
)SH";

// The Settings window and the collection window minimized, each brought back from the tray: the
// menu's "Settings…" and a click on the icon while the collection view is the mode.
const char* kRestoreScript = R"SH(
settings() { visible_window '^Settings$'; }
collection() { visible_window '^Collection View$'; }
until_shown() { for _ in $(seq 1 50); do [ -n "$($1)" ] && return 0; sleep 0.1; done; return 1; }
until_gone() { for _ in $(seq 1 50); do [ -z "$($1)" ] && return 0; sleep 0.1; done; return 1; }
minimize() {
  xdotool windowminimize --sync "$($1)" 2>/dev/null
  until_gone "$1" && echo "$1 minimized" || echo "$1 not minimized"
}
start_desktop
copy --target "text/plain=restored item"
kill "$clip"; clip=""
# Opened and closed three times, the window comes back where it was.
for n in 1 2 3; do
  open_tray_menu || exit 1
  xdotool key Down Return
  until_shown settings || { echo "no settings window"; tail -30 "$HOME/program.log"; exit 1; }
  wait_active "$(settings)"
  eval "$(xdotool getwindowgeometry --shell "$(settings)")"
  echo "settings opened at $X,$Y"
  xdotool windowactivate --sync "$(settings)" 2>/dev/null
  xdotool key Escape
  until_gone settings
done
open_tray_menu || exit 1
xdotool key Down Return
until_shown settings || { echo "no settings window"; tail -30 "$HOME/program.log"; exit 1; }
wait_active "$(settings)"
minimize settings
open_tray_menu || exit 1
xdotool key Down Return
until_shown settings && echo "settings back from the tray menu" || echo "settings still minimized"
shot settings-restored
xdotool windowactivate "$(settings)" 2>/dev/null
wait_active "$(settings)"
xdotool key Escape
until_gone settings
open_tray_menu || exit 1
xdotool key Down Down Down Right
wait_menu 2
xdotool key Down Down Return
until_shown collection || { echo "no collection window"; tail -30 "$HOME/program.log"; exit 1; }
wait_active "$(collection)"
minimize collection
icon=$(tray_icon)
eval "$(xdotool getwindowgeometry --shell "$icon")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
until_shown collection && echo "collection back from a tray click" || echo "collection still minimized"
shot collection-restored
)SH";

// Gives an empty object when the file cannot be opened, is not valid JSON or does not hold an
// object at its top. The caller has to rule the empty object out, because a comparison that passes
// over missing keys would find nothing wrong with it.
QJsonObject readSettingsFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(file.readAll()).object();
}

}  // namespace

// Every setting the file holds after the reset is the one a first start stored, or, where a first
// start stored none, its default.
TEST(SettingsWindowProgram, ResetAllSettingsGivesBackWhatAFirstStartHas) {
  // GTEST_SKIP returns from the test body, so nothing below runs without the tools the session
  // needs.
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  // No settings are written into this home, unlike in the toolbar and tray menu tests, because
  // what the program stores unasked is the measure for the reset.
  const QString home = ProgramSession::freshHome(QStringLiteral("settings-first-start-reset"));
  QByteArray output;
  // The script copies the file once the first start has changed it, then ends the program and
  // waits for it before editing the file, so that no running program can write over the edits. The
  // second start reads them, the limit is typed in the window, and the reset is confirmed. The
  // second copy is taken after a wait for the hotkey and the limit of 50 to leave the file.
  ASSERT_TRUE(ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH), toolsFolder(),
                                  QString::fromUtf8(kFirstStartResetScript),
                                  {ProgramSession::atspiPrelude() + QString::fromUtf8(kSettingsReader)},
                                  120000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  // This and the next check stop the test, because a comparison with the first start says nothing
  // about the reset unless a change was stored and the reset was confirmed.
  ASSERT_TRUE(out.contains(QStringLiteral("stored \"maxClipboardItems\": 50\n"))) << text;
  ASSERT_TRUE(out.contains(QStringLiteral("reset confirmed"))) << text;
  // Both copies were made by the script in the home folder: the first before any change, the
  // second after the reset.
  const QJsonObject first = readSettingsFile(home + QStringLiteral("/first.json"));
  const QJsonObject after = readSettingsFile(home + QStringLiteral("/after.json"));
  // Without these two checks an unreadable copy would come out as an object without keys. With an
  // empty second copy, the loop below would skip every setting and find no difference.
  ASSERT_FALSE(first.isEmpty()) << text;
  ASSERT_FALSE(after.isEmpty()) << text;
  // The general defaults and the hotkeys' are registered apart, so they are brought together here
  // to cover both kinds of setting.
  QVariantMap settings = SettingsDefaults::registration();
  const QVariantMap hotkeys = HotkeySet::registeredDefaults();
  // insert() replaces a value already under the same key, so a hotkey default wins where both maps
  // name one.
  for (auto it = hotkeys.cbegin(); it != hotkeys.cend(); ++it) settings.insert(it.key(), it.value());
  // The loop goes over the known defaults, not over the file: a stored key that neither map names
  // is not compared here.
  for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
    // A setting absent after the reset has no stored value to compare. The hotkey's key code is
    // such a case, and its absence is checked by itself below.
    if (!after.contains(it.key())) continue;
    // What the first start stored goes before the registered default, since the two may differ.
    // With 20 in the first copy and 30 registered, 20 would be expected; with the key missing from
    // the first copy, 30 would be. fromVariant turns the default into the type that the file's
    // values have.
    const QJsonValue expected =
        first.contains(it.key()) ? first.value(it.key()) : QJsonValue::fromVariant(it.value());
    // The key is printed with a difference, as the loop would otherwise not tell which setting it
    // was.
    EXPECT_EQ(after.value(it.key()), expected) << it.key().toStdString();
  }
  // The changes are gone: the history keeps 30 items again, the debug switches are off.
  EXPECT_EQ(after.value(QStringLiteral("maxClipboardItems")).toDouble(30), 30.0);
  // toBool() gives false for a missing key as well as for a stored false, so the reset may remove
  // the switch or write it off. The script had stored true for both switches.
  EXPECT_FALSE(after.value(QStringLiteral("enableDumpClipboardMenuOption")).toBool());
  EXPECT_FALSE(after.value(QStringLiteral("showMemoryStatsOverlay")).toBool());
  // Here the key itself has to be gone, not just changed: the script had stored 16 under it.
  EXPECT_FALSE(after.contains(QStringLiteral("historyWindowHotkeyKeyCode")));
  // The cards' category marks are a first start's again.
  for (const char* key : {"showCategoryIcons", "showSmartCategoryLabels", "categoryBorderWidth",
                          "showIndicatorsForSystemCategories"}) {
    // Needed before the comparison: a key missing from both copies would give two undefined
    // values, which are equal, and the check would pass without having compared anything.
    ASSERT_TRUE(first.contains(QLatin1String(key))) << key;
    // The script had written its own values, such as 7 for the border width, so the first start's
    // value here means that the edit was undone.
    EXPECT_EQ(after.value(QLatin1String(key)), first.value(QLatin1String(key))) << key;
  }
}

// The script's waiting helpers take the name of a function and run it: until_shown settings calls
// settings() until it prints a window, and until_gone does the opposite. The window is opened and
// closed three times for its place, then minimized and brought back. The collection window comes
// last, as it is chosen through the tray menu with a fixed run of arrow keys; entries moved in
// that menu make those keys land elsewhere.
TEST(SettingsWindowProgram, ItReopensWhereItWasAndAMinimizedSettingsOrCollectionWindowComesBackFromTheTray) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("settings-restore"));
  QByteArray output;
  // The list is empty because this script needs no reader: it finds its windows by title and works
  // them with xdotool, and never uses "$1".
  ASSERT_TRUE(ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH), toolsFolder(),
                                  QString::fromUtf8(kRestoreScript), {}, 90000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  // The second and third openings are where the first one was left.
  const QRegularExpression opened(QStringLiteral("settings opened at (\\d+,\\d+)"));
  // Holds one "X,Y" text per opening. From "settings opened at 100,80" the pattern captures
  // "100,80", so a place is compared as a whole.
  QStringList places;
  // globalMatch goes through the output from its start, so the index in the list is the round of
  // the loop, counted from 0.
  for (const QRegularExpressionMatch& match : opened.globalMatch(out)) places << match.captured(1);
  // Has to stop the test, as the lines below read the indexes 1 and 2. The later opening, before
  // the window is minimized, prints no place, so three is the full number.
  ASSERT_EQ(places.size(), 3) << text;
  // Both later places are held against the first one. A window that moved by 5 at each opening,
  // from 100 to 105 to 110, would fail both checks.
  EXPECT_EQ(places.at(1), places.at(0)) << text;
  EXPECT_EQ(places.at(2), places.at(0)) << text;
  // The line is printed once no visible window has the title any more. Without it the next check
  // would mean little, since a window that never went away would also count as back.
  EXPECT_TRUE(out.contains(QStringLiteral("settings minimized\n"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("settings back from the tray menu"))) << text;
  // The tray's Settings entry and a click on the icon are separate ways back, so the collection
  // window is minimized and checked as well.
  EXPECT_TRUE(out.contains(QStringLiteral("collection minimized\n"))) << text;
  // The script clicks the middle of the icon, worked out from its geometry: at X 1000 with a width
  // of 24 the pointer goes to 1012.
  EXPECT_TRUE(out.contains(QStringLiteral("collection back from a tray click"))) << text;
}

// The script turns start at login on, switches the toolbar's box twice and then resets everything.
// The switch and the autostart entry have to be on before the reset, or their being off afterwards
// would show nothing.
TEST(SettingsWindowProgram, TheToolbarBoxesToggleAndResetTurnsStartAtLoginOffAndTheHotkeysBack) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("settings-reset"));
  // The key code is put into the file before the start so that the reset has a stored hotkey to
  // take away. The script counts it once before the reset and once after.
  ProgramSession::writeSettings(
      home, QJsonObject{{"hasSeenWelcomeScreen", true}, {"historyWindowHotkeyKeyCode", 16}});
  QByteArray output;
  ASSERT_TRUE(ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH), toolsFolder(),
                                  QString::fromUtf8(kResetScript),
                                  {ProgramSession::atspiPrelude() + QString::fromUtf8(kSettingsReader)},
                                  90000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  // Printed by the step "login switch", which presses the switch and then reads its state, so the
  // switch is expected to have been off at the start.
  EXPECT_TRUE(out.contains(QStringLiteral("start at login on\n"))) << text;
  // The script looks for the entry's file in the autostart folder under XDG_CONFIG_HOME; what is
  // written in it is not looked at.
  EXPECT_TRUE(out.contains(QStringLiteral("autostart entry written"))) << text;
  // The number is how many lines of the file hold the key, so 1 says that the hotkey was still
  // stored before the reset.
  EXPECT_TRUE(out.contains(QStringLiteral("hotkey stored 1\n"))) << text;
  // The toolbar editor's box follows a screen reader's Toggle action, and so does its setting.
  EXPECT_TRUE(out.contains(QStringLiteral("delete box checked\nstored \"showTrashButton\": true\n")))
      << text;
  // The box is toggled twice, so one pass prints "checked" and the other "unchecked" whichever
  // state it began in, and it ends as it began. The script tests for "unchecked" first because
  // that word contains "checked" too. The setting's line follows directly, which ties the stored
  // value to the box just read.
  EXPECT_TRUE(out.contains(QStringLiteral("delete box unchecked\nstored \"showTrashButton\": false\n")))
      << text;
  // Printed as soon as the question's button has been pressed. The effects come later, so the
  // script waits for the entry and the key to go before it reports on them.
  EXPECT_TRUE(out.contains(QStringLiteral("reset confirmed"))) << text;
  // The script prints "removed" or "left" after its wait, by whether the file is still there.
  EXPECT_TRUE(out.contains(QStringLiteral("autostart entry removed"))) << text;
  // The second login step has no further word and so leaves the switch alone: the off state read
  // here is the work of the reset.
  EXPECT_TRUE(out.contains(QStringLiteral("start at login off\n"))) << text;
  // With no match grep -c still prints 0, and sed turns it into this line, so a hotkey that is
  // gone is reported and not just left out.
  EXPECT_TRUE(out.contains(QStringLiteral("hotkey stored 0\n"))) << text;
}

// The limit is set before the history is read, so the rows printed later show what the confirmed
// deletion left. The search, the appearance buttons and Escape are tried in the same window, and
// the gear is tried once that window is closed.
TEST(SettingsWindowProgram, TheTrayMenuOpensSettingsWhoseLimitSearchAndGearWork) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("settings"));
  // In place before the program starts. The history limit is not set here, so the 5 checked below
  // has to come from the typing.
  ProgramSession::writeSettings(home, QJsonObject{{"hasSeenWelcomeScreen", true}});
  QByteArray output;
  // The reader is the one the reset tests use; this script calls its limit, search, appearance and
  // gear steps.
  ASSERT_TRUE(ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH), toolsFolder(),
                                  QString::fromUtf8(kSettingsScript),
                                  {ProgramSession::atspiPrelude() + QString::fromUtf8(kSettingsReader)},
                                  120000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  // The script sees the window by its title on the X server; the next check takes its name from
  // the accessibility tree, where a screen reader would look.
  EXPECT_TRUE(out.contains(QStringLiteral("settings shown from the tray menu"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("window Settings"))) << text;
  // The reader counts just button-like roles named "General", so a heading with the same text does
  // not pass for the sidebar's entry.
  EXPECT_TRUE(out.contains(QStringLiteral("sidebar General"))) << text;
  // Run from the build folder, the start at login row says which program it starts.
  EXPECT_TRUE(out.contains(
      QStringLiteral("login note Zelkora runs from a build folder: at login it starts %1.\n")
          .arg(QFileInfo(QStringLiteral(ZELKORA_PROGRAM_PATH)).canonicalFilePath())))
      << text;
  // The reader types 5, pauses, and then watches for a question without doing anything itself. A
  // limit taken over at every key would ask here, halfway through typing a number such as 50.
  EXPECT_TRUE(out.contains(QStringLiteral("while typing: no question"))) << text;
  // The question has to come from Return, which the reader sends while it watches for the popup.
  // It then presses the button named "Delete Older Items", and without that button the step fails.
  EXPECT_TRUE(out.contains(QStringLiteral("asked Delete Older Items?"))) << text;
  // Read from the file after the question was answered, so the limit confirmed in the window has
  // reached the stored settings.
  EXPECT_TRUE(out.contains(QStringLiteral("stored \"maxClipboardItems\": 5"))) << text;
  // The history keeps the five newest of the eight copies.
  EXPECT_TRUE(out.contains(QStringLiteral("rows settings item 8 | settings item 7 | settings item 6 | "
                                          "settings item 5 | settings item 4\n")))
      << text;
  // The words typed were "hot corner", in lower case and without the final s, so the search has to
  // find a row from part of its name. Standing directly after "results ", it also has to be the
  // first of the results showing.
  EXPECT_TRUE(out.contains(QStringLiteral("results Go to Hot Corners"))) << text;
  // The row counts as reached when its whole height lies within the window. In a window from 100
  // to 700, a row at 650 that is 40 high ends at 690 and passes; at 680 it ends at 720 and does
  // not.
  EXPECT_TRUE(out.contains(QStringLiteral("went to the row"))) << text;
  // Going to a result is expected to clear the search. The reader asks the same field for its text
  // after the jump.
  EXPECT_TRUE(out.contains(QStringLiteral("search field empty"))) << text;
  // The script waits for this value in the file before it reads it, and picks System afterwards,
  // so the line shows the choice of Light and not the final one.
  EXPECT_TRUE(out.contains(QStringLiteral("appearance \"settingsAppearanceMode\": \"light\""))) << text;
  // Printed once no visible window has the title. This also makes the gear check below count,
  // since the window has to come back.
  EXPECT_TRUE(out.contains(QStringLiteral("escape closed the window"))) << text;
  // The gear is looked for in the window named "Clipboard History", among push buttons named
  // "Settings" that are showing.
  EXPECT_TRUE(out.contains(QStringLiteral("settings shown from the header gear"))) << text;
  // Counts the visible windows with exactly this title after the second opening, so a second
  // Settings window beside the first would give 2.
  EXPECT_TRUE(out.contains(QStringLiteral("settings windows 1"))) << text;
  // The script prints the entry when it holds a quoted text. That a frame was stored is checked
  // here; that the window returns to its place is left to the test that reopens it.
  EXPECT_TRUE(out.contains(QStringLiteral("remembered \"settingsWindowFrame\""))) << text;
}
