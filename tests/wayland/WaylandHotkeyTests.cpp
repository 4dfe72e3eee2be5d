// SPDX-License-Identifier: GPL-3.0-or-later
// The program's global hotkeys in Wayland sessions: on KDE through KWin's global shortcuts
// service, pressed as a keyboard would (KWin's fake input) while a Wayland program is in front.
#include <gtest/gtest.h>

#include <QJsonObject>
#include <QRegularExpression>

#include "Support/ProgramSession.h"
#include "wayland/WaylandSessionScript.h"

namespace {

using namespace WaylandSessionScript;

// Reads the Shortcuts page of the settings window over AT-SPI: "gear" opens the settings from
// the history window, "page NAME" goes to a page, "labels PREFIX..." prints the shown labels that
// begin with one of the prefixes, "add" presses the button that adds the hotkeys to GNOME's shortcuts and prints
// what the page says then.
const char* kShortcutsReader = R"PY(
step = sys.argv[1]

def top_level(name):
    for app in program_apps():
        for i in range(app.childCount):
            try:
                child = app.getChildAtIndex(i)
                if child is not None and child.name == name:
                    return child
            except Exception:
                pass
    return None

def shown_named(window, roles, test):
    def look():
        top = top_level(window)
        if top is None:
            return None
        for node in find(top, roles):
            try:
                if test(node) and showing(node):
                    return node
            except Exception:
                pass
        return None
    return look

def labels_starting(prefix):
    top = top_level("Settings")
    return [n.name for n in walk(top) if (n.name or "").startswith(prefix) and showing(n)] if top else []

if step == "gear":
    gear = wait_for(shown_named("Clipboard History", (pyatspi.ROLE_PUSH_BUTTON,),
                                lambda n: n.name == "Settings"), 10)
    if gear is None:
        print("no gear", flush=True)
        sys.exit(1)
    press(gear)
elif step == "page":
    # The sidebar's entries are page tabs.
    entry = wait_for(shown_named("Settings", (pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_PUSH_BUTTON,
                                              pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
                                              pyatspi.ROLE_RADIO_BUTTON), lambda n: n.name == sys.argv[2]), 10)
    if entry is None:
        print("no sidebar entry " + sys.argv[2], flush=True)
        sys.exit(1)
    press(entry)
elif step == "labels":
    def found():
        return [label for prefix in sys.argv[2:] for label in labels_starting(prefix)]
    print("labels: " + " | ".join(wait_for(found, 10) or []), flush=True)
elif step == "press":
    button = wait_for(shown_named("Settings", (pyatspi.ROLE_PUSH_BUTTON,),
                                  lambda n: n.name == sys.argv[2]), 10)
    if button is None:
        print("no button " + sys.argv[2], flush=True)
        sys.exit(1)
    press(button)
elif step == "switch-off":
    switch = wait_for(shown_named("Settings", (pyatspi.ROLE_CHECK_BOX,),
                                  lambda n: n.name == sys.argv[2] and
                                  n.getState().contains(pyatspi.STATE_CHECKED)), 10)
    if switch is None:
        print("no switch " + sys.argv[2], flush=True)
        sys.exit(1)
    press(switch)
    wait_for(lambda: not switch.getState().contains(pyatspi.STATE_CHECKED), 5)
elif step == "add":
    button = wait_for(shown_named("Settings", (pyatspi.ROLE_PUSH_BUTTON,),
                                  lambda n: n.name == "Add the Hotkeys to GNOME's Shortcuts"), 10)
    if button is None:
        print("no add button", flush=True)
        sys.exit(1)
    press(button)
    print("result: " + " | ".join(wait_for(lambda: labels_starting("GNOME now runs"), 10) or []),
          flush=True)
)PY";

// The settings' Shortcuts page, reached from the history window's gear; the reader is the
// session's first argument.
const char* kShortcutsPrelude = R"SH(
_reader="$1"
reader_run() { /usr/bin/python3 -c "$ZELKORA_TEST_ATSPI
$_reader" "$@"; }
# The labels of the page shown, said with the page's name $1: "NAME page labels: A | B".
page_labels() { local page="$1"; shift; echo "$page page $(reader_run labels "$@")"; }
# The program's actions in KDE's list of global shortcuts, and whether there are at least $1.
kde_actions() {
  dbus-send --session --print-reply --dest=org.kde.kglobalaccel /kglobalaccel \
    org.kde.KGlobalAccel.allActionsForComponent array:string:com.brellow.Zelkora 2>/dev/null |
    grep -o 'string "\(popup\|append\|paste\.[0-9]\)"' | sort | tr '\n' ' '
}
_kde_has_exactly() { [ "$(kde_actions)" = "$1" ]; }
_kde_has_popup() { kde_actions | grep -q '"popup"'; }
# Screenshots of the settings window when SCREENSHOT_DIR is set, in the appearance of
# SCREENSHOT_APPEARANCE (light or dark; set before the program starts).
shot() {
  [ -n "${SCREENSHOT_DIR:-}" ] && QT_QPA_PLATFORM=xcb "$tools/screen_grab" \
    "$SCREENSHOT_DIR/$1-${SCREENSHOT_APPEARANCE:-system}.png" "$(visible_window '^Settings$')" 2>/dev/null
  true
}
# The same at the end of the page (its notes on this desktop), scrolled there with the wheel.
shot_end() {
  [ -n "${SCREENSHOT_DIR:-}" ] || return 0
  local window before
  window=$(visible_window '^Settings$'); before=$(screen_digest "$window")
  xdotool mousemove --window "$window" 500 400 click --repeat 40 --delay 20 5 2>/dev/null
  painted_after "$before" "$window"
  shot "$1"
}
if [ -n "${SCREENSHOT_APPEARANCE:-}" ]; then
  /usr/bin/python3 - "$XDG_CONFIG_HOME/Zelkora/defaults.json" "$SCREENSHOT_APPEARANCE" <<'PY'
import json, sys
settings = json.load(open(sys.argv[1]))
settings["settingsAppearanceMode"] = sys.argv[2]
json.dump(settings, open(sys.argv[1], "w"))
PY
fi
open_shortcuts_page() {
  "$program" --action open >/dev/null
  wait_shown || { echo "no history window"; tail -30 "$HOME/program.log"; exit 1; }
  reader_run gear || { tail -30 "$HOME/program.log"; exit 1; }
  for _ in $(seq 1 50); do [ -n "$(visible_window '^Settings$')" ] && break; sleep 0.1; done
  reader_run page Shortcuts || exit 1
}
)SH";

// KDE: with a Wayland line edit in front (a key typed reaches it), Alt+Z opens Quick Paste and
// types nothing into the line edit (KWin keeps the key), and the panel's first digit pastes the
// newest item into the line edit; Ctrl+Alt+Shift+2, a numbered paste hotkey whose digit Shift
// turns into "@", pastes the second item into the line edit as Ctrl+V alone while the user still
// holds Ctrl, Alt and Shift. The hotkeys are actions of the program's
// component in KDE's list; the append hotkey, whose combination another program's shortcut
// holds, is not, and its row in the settings says so. (KWin, started without its permission checks, lets the program paste
// through its fake input as the installed desktop entry would.)
TEST(WaylandHotkeyTest, KdeHotkeysFireWithAWaylandWindowInFront) {
  QString missing;
  if (!hasTools({QStringLiteral("kwin_wayland"), QStringLiteral("Xwayland"), QStringLiteral("wl-copy"),
                 QStringLiteral("sqlite3"), QStringLiteral("xhost"), QStringLiteral("xdotool")},
                &missing))
    GTEST_SKIP() << "needs " << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("wayland-kde-hotkeys"));
  ProgramSession::writeSettings(home, QJsonObject{{"enableHotkeyPaste", true}});
  QByteArray output;
  int exitCode = -1;
  ProgramSession::runProgram(home, QString::fromUtf8(kWaylandPrelude) + QString::fromUtf8(kShortcutsPrelude) + QStringLiteral(R"SH(
export KWIN_WAYLAND_NO_PERMISSION_CHECKS=1
start_compositor kwin
start_accessibility
# Another program's shortcut holds Ctrl+Alt+Shift+J, the append hotkey's combination.
other=array:string:org.example.Other,hold,Other,Hold
dbus-send --session --print-reply --dest=org.kde.kglobalaccel /kglobalaccel \
  org.kde.KGlobalAccel.doRegister $other >/dev/null
dbus-send --session --print-reply --dest=org.kde.kglobalaccel /kglobalaccel \
  org.kde.KGlobalAccel.setShortcut $other array:int32:$((0x0E00004A)) uint32:6 >/dev/null
QT_QPA_PLATFORM=wayland "$tools/paste_target" >"$HOME/target.log" 2>&1 & remember $!
for _ in $(seq 1 100); do grep -q '^ready' "$HOME/target.log" && break; sleep 0.1; done
start_program
wait_front_told
grep -a -o "Hotkeys: .*" "$HOME/program.log"
# Quick Paste's and the ten paste hotkeys registered (the append hotkey's combination is held:
# the program registers it, finds it taken and takes it back, so the list is read once it
# holds exactly the others).
wait_until 50 _kde_has_exactly "$(printf 'string "paste.%d" ' 0 1 2 3 4 5 6 7 8 9)string \"popup\" "
echo "actions: $(kde_actions)"
wl-copy "the older copy"
wait_rows 1
wl-copy "the newest copy"
wait_rows 2
"$tools/kwin_fake_keys" x
for _ in $(seq 1 30); do grep -q '^text:x$' "$HOME/target.log" && break; sleep 0.1; done
echo "line edit before the hotkey: [$(grep '^text:' "$HOME/target.log" | tail -1)]"
"$tools/kwin_fake_keys" alt+z
for _ in $(seq 1 50); do [ -n "$(visible_window '^Quick Paste$')" ] && break; sleep 0.1; done
[ -n "$(visible_window '^Quick Paste$')" ] && echo "Quick Paste shown"
wait_until 30 has_focus "$(visible_window '^Quick Paste$')"
echo "line edit after the hotkey: [$(grep '^text:' "$HOME/target.log" | tail -1)]"
# The panel has the keyboard: its first digit pastes the newest item into the line edit.
xdotool key 1
for _ in $(seq 1 50); do grep -qx 'text:xthe newest copy' "$HOME/target.log" && break; sleep 0.1; done
echo "line edit after the digit: [$(grep '^text:' "$HOME/target.log" | tail -1)]"
for _ in $(seq 1 50); do [ -z "$(visible_window '^Quick Paste$')" ] && break; sleep 0.1; done
# The user lets go of the digit but still holds Ctrl, Alt and Shift while the item is pasted.
keys_before=$(grep -c '^keys:' "$HOME/target.log")
"$tools/kwin_fake_keys" --hold 2500 ctrl+alt+shift+2 &
for _ in $(seq 1 50); do grep -qx 'text:xthe newest copythe older copy' "$HOME/target.log" && break; sleep 0.1; done
echo "line edit after the paste hotkey: [$(grep '^text:' "$HOME/target.log" | tail -1)]"
echo "keys after the paste hotkey: $(grep '^keys:' "$HOME/target.log" | tail -n +$((keys_before + 1)) | tr '\n' ' ')"
wait $!
echo "clipboard after the paste hotkey: $(wl-paste --no-newline 2>&1)"
open_shortcuts_page
reader_run labels "Another program" "Registered with"
shot shortcuts-kde
shot_end shortcuts-kde-end
)SH"),
                             {QString::fromUtf8(kShortcutsReader)}, 120000, &output, &exitCode);
  ASSERT_EQ(exitCode, 0) << output.constData();
  const QString text = QString::fromUtf8(output);
  EXPECT_TRUE(text.contains(QStringLiteral("Hotkeys: KDE's global shortcuts\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral(
      "actions: string \"paste.0\" string \"paste.1\" string \"paste.2\" string \"paste.3\" "
      "string \"paste.4\" string \"paste.5\" string \"paste.6\" string \"paste.7\" "
      "string \"paste.8\" string \"paste.9\" string \"popup\" \n")))
      << "every hotkey but append, whose combination another program holds\n"
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral(
      "labels: Another program already uses this shortcut. Choose another one.\n")))
      << "the append hotkey's row says it was refused\n"
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("line edit before the hotkey: [text:x]\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("Quick Paste shown\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("line edit after the hotkey: [text:x]\n")))
      << "KWin keeps the hotkey's key\n"
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("line edit after the digit: [text:xthe newest copy]\n")))
      << "the first digit pasted the newest item into the Wayland window in front before the panel\n"
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral(
      "line edit after the paste hotkey: [text:xthe newest copythe older copy]\n")))
      << "the paste hotkey pasted the second item while its modifiers were still held\n"
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("keys after the paste hotkey: keys:Ctrl+V \n")))
      << "the line edit got Ctrl+V alone, not with the hotkey's Alt and Shift\n"
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("clipboard after the paste hotkey: the older copy\n")))
      << output.constData();

}

// KDE: the user changes Quick Paste's shortcut in System Settings (which sets it over D-Bus as
// below) to Ctrl+Alt+Q and clears the append hotkey's: the settings keep Ctrl+Alt+Q, the
// Shortcuts page shows it, KDE keeps it for the action, and Ctrl+Alt+Q opens Quick Paste; the
// append hotkey's row says it has no working shortcut now.
TEST(WaylandHotkeyTest, KdeShortcutChangedInSystemSettingsIsKept) {
  QString missing;
  if (!hasTools({QStringLiteral("kwin_wayland"), QStringLiteral("Xwayland"), QStringLiteral("xhost"),
                 QStringLiteral("xdotool")},
                &missing))
    GTEST_SKIP() << "needs " << missing.toStdString();
  int exitCode = -1;
  const QByteArray output = runSession(
      QStringLiteral("wayland-kde-changed"),
      QString::fromUtf8(kShortcutsPrelude) + QStringLiteral(R"SH(
export KWIN_WAYLAND_NO_PERMISSION_CHECKS=1
start_compositor kwin
start_accessibility
start_program
wait_until 50 _kde_has_popup
popup='array:string:com.brellow.Zelkora,popup,Zelkora,Quick Paste'
append='array:string:com.brellow.Zelkora,append,Zelkora,Append Selected Text'
dbus-send --session --print-reply --dest=org.kde.kglobalaccel /kglobalaccel \
  org.kde.KGlobalAccel.setForeignShortcut "$popup" array:int32:$((0x0C000051)) >/dev/null
dbus-send --session --print-reply --dest=org.kde.kglobalaccel /kglobalaccel \
  org.kde.KGlobalAccel.setForeignShortcut "$append" array:int32: >/dev/null
stored() {
  /usr/bin/python3 -c 'import json,sys; s=json.load(open(sys.argv[1])); print(s.get("popupHistoryHotkeyModifiers"), s.get("popupHistoryHotkeyKeyCode"))' \
    "$XDG_CONFIG_HOME/Zelkora/defaults.json" 2>/dev/null
}
for _ in $(seq 1 50); do [ "$(stored)" = "1572864 12" ] && break; sleep 0.1; done
echo "stored: $(stored)"
# KDE keeps the user's combination: half a second in which the program would give it its own.
# stays-unchanged: the program leaves the user's combination
sleep 0.5
echo "kde: $(dbus-send --session --print-reply --dest=org.kde.kglobalaccel /kglobalaccel \
  org.kde.KGlobalAccel.shortcut "$popup" | grep -o 'int32 [0-9]*' | tr '\n' ' ')"
"$tools/kwin_fake_keys" ctrl+alt+q
for _ in $(seq 1 50); do [ -n "$(visible_window '^Quick Paste$')" ] && break; sleep 0.1; done
[ -n "$(visible_window '^Quick Paste$')" ] && echo "Quick Paste shown"
xdotool key Escape
for _ in $(seq 1 50); do [ -z "$(visible_window '^Quick Paste$')" ] && break; sleep 0.1; done
open_shortcuts_page
page_labels shortcuts "The desktop refused"
reader_run page "Quick Paste" || exit 1
page_labels "quick paste" "Shortcut: "
)SH"),
      {QString::fromUtf8(kShortcutsReader)}, &exitCode);
  ASSERT_EQ(exitCode, 0) << output.constData();
  const QString text = QString::fromUtf8(output);
  EXPECT_TRUE(text.contains(QStringLiteral("stored: 1572864 12\n")))
      << "Ctrl+Alt+Q in the settings' stored form\n"
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("kde: int32 %1 \n").arg(0x0C000051)))
      << "KDE keeps the user's combination\n"
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("Quick Paste shown\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral(
      "shortcuts page labels: The desktop refused this shortcut. Allow it in the desktop's "
      "shortcut settings, or choose another one.\n")) &&
              text.contains(QStringLiteral("quick paste page labels: Shortcut: Ctrl+Alt+Q\n")))
      << "the cleared append hotkey's row says so, Quick Paste's page shows the new combination\n"
      << output.constData();
}

// GNOME 43 to 47 in a Wayland session (mutter): the Shortcuts page says the append hotkey needs
// a desktop shortcut; the button adds the hotkeys that are on to GNOME's custom shortcuts (kept by
// GSettings in a key file of the session's own home), each running the program's action with the
// hotkey's combination, beside a shortcut of the user's own that stays; the page then says the
// hotkey is a GNOME shortcut. The numbered paste hotkeys are off: none of theirs is added.
TEST(WaylandHotkeyTest, GnomeCustomShortcutsAreAddedOnRequest) {
  QString missing;
  if (!hasTools({QStringLiteral("mutter"), QStringLiteral("Xwayland"), QStringLiteral("xhost"),
                 QStringLiteral("xdotool"), QStringLiteral("gsettings")},
                &missing))
    GTEST_SKIP() << "needs " << missing.toStdString();
  int exitCode = -1;
  const QByteArray output = runSession(
      QStringLiteral("wayland-gnome-shortcuts"),
      QString::fromUtf8(kShortcutsPrelude) + QStringLiteral(R"SH(
export GSETTINGS_BACKEND=keyfile XDG_CURRENT_DESKTOP=GNOME
media=org.gnome.settings-daemon.plugins.media-keys
custom=$media.custom-keybinding
mine=/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/
gsettings set $custom:$mine name "my terminal"
gsettings set $custom:$mine command "foot"
gsettings set $custom:$mine binding "<Super>Return"
gsettings set $media custom-keybindings "['$mine']"
start_compositor mutter
start_accessibility
start_program
open_shortcuts_page
reader_run labels "Works only" "A GNOME"
shot shortcuts-gnome-before
reader_run add || { tail -30 "$HOME/program.log"; exit 1; }
reader_run labels "Works only" "A GNOME"
shot shortcuts-gnome-after
shot_end shortcuts-gnome-end
echo "list: $(gsettings get $media custom-keybindings)"
quick=/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/zelkora-quick-paste/
echo "quick paste: $(gsettings get $custom:$quick name) $(gsettings get $custom:$quick command) $(gsettings get $custom:$quick binding)"
echo "mine: $(gsettings get $custom:$mine command) $(gsettings get $custom:$mine binding)"
)SH"),
      {QString::fromUtf8(kShortcutsReader)}, &exitCode);
  ASSERT_EQ(exitCode, 0) << output.constData();
  const QString text = QString::fromUtf8(output);
  const QString program = QStringLiteral(ZELKORA_PROGRAM_PATH);
  EXPECT_TRUE(text.contains(QStringLiteral(
      "labels: Works only while an X11 window is in front: in other windows it needs a desktop "
      "shortcut.\n")))
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("result: GNOME now runs Zelkora for 2 shortcuts: append, "
                                           "quick-paste.\n")))
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("labels: A GNOME keyboard shortcut: works in every window.\n")))
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral(
      "list: ['/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/', "
      "'/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/zelkora-append/', "
      "'/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/zelkora-quick-paste/']\n")))
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("quick paste: 'Zelkora: Quick Paste' '") + program +
                            QStringLiteral(" --action quick-paste' '<Alt>z'\n")))
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("mine: 'foot' '<Super>Return'\n"))) << output.constData();
}

// sway gives programs no global hotkeys: the Shortcuts page gives the bindsym line of every
// hotkey that is on, with its combination, and follows a hotkey switched off.
TEST(WaylandHotkeyTest, SwayLinesFollowTheHotkeysThatAreOn) {
  QString missing;
  if (!hasTools({QStringLiteral("sway"), QStringLiteral("Xwayland"), QStringLiteral("xhost"),
                 QStringLiteral("xdotool"), QStringLiteral("xclip")},
                &missing))
    GTEST_SKIP() << "needs " << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("wayland-sway-lines"));
  ProgramSession::writeSettings(home, QJsonObject{{"hasSeenWelcomeScreen", true},
                                                  {"enableFileShelfHotkey", true}});
  QByteArray output;
  int exitCode = -1;
  ProgramSession::runProgram(home, QString::fromUtf8(kWaylandPrelude) +
                                       QString::fromUtf8(kShortcutsPrelude) + QStringLiteral(R"SH(
export XDG_CURRENT_DESKTOP=sway
start_compositor sway
start_accessibility
start_program
open_shortcuts_page
reader_run labels "bindsym"
if [ -n "${SCREENSHOT_DIR:-}" ]; then
  window=$(visible_window '^Settings$'); before=$(screen_digest "$window")
  xdotool mousemove --window "$window" 500 400 click --repeat 13 --delay 20 5 2>/dev/null
  painted_after "$before" "$window"
  shot shortcuts-sway
fi
reader_run switch-off "Open File Shelf"
reader_run labels "bindsym"
reader_run press "Copy the sway Config Lines"
_lines_copied() { xclip -selection clipboard -o 2>/dev/null | grep -q bindsym; }
wait_until 50 _lines_copied
echo "copied: $(xclip -selection clipboard -o 2>&1 | tr '\n' '|')"
)SH"),
                             {QString::fromUtf8(kShortcutsReader)}, 120000, &output, &exitCode);
  ASSERT_EQ(exitCode, 0) << output.constData();
  const QString text = QString::fromUtf8(output);
  const QString program = QStringLiteral(ZELKORA_PROGRAM_PATH);
  const QRegularExpression all(
      QStringLiteral("labels: bindsym Ctrl\\+Mod1\\+Shift\\+j exec %1 --action append\n"
                     "bindsym [A-Za-z0-9+]+ exec %1 --action file-shelf\n"
                     "bindsym Mod1\\+z exec %1 --action quick-paste\n")
          .arg(QRegularExpression::escape(program)));
  EXPECT_TRUE(all.match(text).hasMatch()) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("labels: bindsym Ctrl+Mod1+Shift+j exec ") + program +
                            QStringLiteral(" --action append\nbindsym Mod1+z exec ") + program +
                            QStringLiteral(" --action quick-paste\n")))
      << "the file shelf's line goes with its hotkey\n"
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("copied: bindsym Ctrl+Mod1+Shift+j exec ") + program +
                            QStringLiteral(" --action append|bindsym Mod1+z exec ") + program +
                            QStringLiteral(" --action quick-paste|\n")))
      << "Copy Lines puts them on the clipboard in one go\n"
      << output.constData();
}

// GNOME 48 and later (a stand-in of the portal on the session bus, mutter as the compositor):
// the hotkeys that are on are bound through the portal's global shortcuts with their
// combinations as preferred triggers; a press the portal reports opens Quick Paste; the settings
// say the append hotkey, which the desktop refused, is refused, and Quick Paste's is allowed.
TEST(WaylandHotkeyTest, PortalGlobalShortcutsBindAndFire) {
  QString missing;
  if (!hasTools({QStringLiteral("mutter"), QStringLiteral("Xwayland"), QStringLiteral("xhost"),
                 QStringLiteral("xdotool")},
                &missing))
    GTEST_SKIP() << "needs " << missing.toStdString();
  int exitCode = -1;
  const QByteArray output = runSession(
      QStringLiteral("wayland-portal-shortcuts"),
      QString::fromUtf8(kShortcutsPrelude) + QStringLiteral(R"SH(
export XDG_CURRENT_DESKTOP=GNOME
mkfifo "$HOME/portal.in"
"$tools/shortcuts_portal_standin" --refuse append <"$HOME/portal.in" >"$HOME/portal.log" 2>&1 &
remember $!
exec 3>"$HOME/portal.in"
wait_owned org.freedesktop.portal.Desktop
start_compositor mutter
start_accessibility
start_program
for _ in $(seq 1 50); do grep -q '^bind' "$HOME/portal.log" && break; sleep 0.1; done
grep -a -o "Hotkeys: .*" "$HOME/program.log"
grep '^registered\|^bind' "$HOME/portal.log"
echo "activate popup" >&3
for _ in $(seq 1 50); do [ -n "$(visible_window '^Quick Paste$')" ] && break; sleep 0.1; done
[ -n "$(visible_window '^Quick Paste$')" ] && echo "Quick Paste shown"
xdotool key Escape
for _ in $(seq 1 50); do [ -z "$(visible_window '^Quick Paste$')" ] && break; sleep 0.1; done
open_shortcuts_page
page_labels shortcuts "Allowed by" "The desktop refused"
shot shortcuts-portal
reader_run page "Quick Paste" || exit 1
page_labels "quick paste" "Allowed by" "The desktop refused"
shot quick-paste-portal
# The user gives Quick Paste another trigger in the desktop's settings: the row says so once the
# portal's news has reached it.
echo "change popup Ctrl+Alt+Q" >&3
for _ in $(seq 1 40); do
  changed=$(reader_run labels "Allowed by")
  case "$changed" in *"Ctrl+Alt+Q"*) break ;; esac
  sleep 0.25
done
echo "$changed"
)SH"),
      {QString::fromUtf8(kShortcutsReader)}, &exitCode);
  ASSERT_EQ(exitCode, 0) << output.constData();
  const QString text = QString::fromUtf8(output);
  EXPECT_TRUE(text.contains(QStringLiteral("Hotkeys: the desktop portal's global shortcuts\n")))
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("registered com.brellow.Zelkora\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("bind append=CTRL+ALT+SHIFT+j popup=ALT+z\n")))
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("Quick Paste shown\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral(
      "shortcuts page labels: The desktop refused this shortcut. Allow it in the desktop's "
      "shortcut settings, or choose another one.\n")) &&
              text.contains(QStringLiteral(
                  "quick paste page labels: Allowed by the desktop: works in every window.\n")))
      << "the append hotkey on the Shortcuts page, Quick Paste's on its own page\n"
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral(
      "labels: Allowed by the desktop as “Ctrl+Alt+Q”: works in every window.\n")))
      << "the trigger the desktop reported changed is on Quick Paste's row\n"
      << output.constData();
}

}  // namespace
