// SPDX-License-Identifier: GPL-3.0-or-later
// The Quick Paste, Shortcuts, ignored-applications and Transformations pages of the real
// program under the test X server (openbox and a tray), driven over AT-SPI and with xdotool as a
// user drives them: each page reached from the sidebar, a new Quick Paste shortcut recorded with
// the keyboard (it opens Quick Paste at once, the old one no longer does), the shortcuts page
// listing the desktop actions (one switched off refuses `zelkora --action`), an application
// added to the ignore list from the installed ones, and a paste hotkey added on the
// Transformations page.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonObject>

#include "Support/ProgramSession.h"

namespace {

// Drives one long session of the real program and then judges it by the text that session printed.
// The test at the end gives ProgramSession a shell script, which sets the order of events, and a
// Python reader, which the script calls anew with a step name whenever it has to find or press
// something in the accessibility tree. The steps share the running program and its defaults.json,
// so a later step builds on what an earlier one left: the switched-off action, for instance, is
// found on the Shortcuts page opened before it. The expectations match the printed lines word for
// word, so a message and its check have to be changed together.
QString toolsFolder() { return QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(); }

// The Python source comes in as "$1" and is run again for each step, so nothing found in one step
// is kept for the next. The window helpers look their window up by title at every call for the
// same reason. A change is waited for in defaults.json before the file is read with grep, because
// grep looks just once and would miss a value written a moment later. The opening steps leave with
// status 1 and the end of the program's log; most later ones carry on, and a failure there shows
// as a line the test does not find.
const char* kPagesScript = R"SH(
reader="$1"
settings() { visible_window '^Settings$'; }
panel() { visible_window '^Quick Paste$'; }
_settings_shown() { [ -n "$(settings)" ]; }
wait_settings() { wait_until 50 _settings_shown; }
_settings_hold() { grep -q "$1" "$XDG_CONFIG_HOME/Zelkora/defaults.json" 2>/dev/null; }
_shows() { [ -n "$(visible_window "$1")" ]; }
page_shot() { shot "$1" "$(settings)"; }
start_desktop
copy --target "text/plain=pages item"
kill "$clip"; clip=""
open_tray_menu || exit 1
xdotool key Down Return
wait_settings && echo "settings shown" || { echo "no settings window"; tail -30 "$HOME/program.log"; exit 1; }
/usr/bin/python3 -c "$reader" page "Quick Paste" || { tail -30 "$HOME/program.log"; exit 1; }
page_shot settings-quick-paste
/usr/bin/python3 -c "$reader" record || { tail -30 "$HOME/program.log"; exit 1; }
# Until the recorder records, in the window that has the keyboard.
wait_active "$(settings)"
atspi 'wait_for(lambda: named("Shortcut: recording"), 10)'
xdotool key ctrl+alt+v
wait_until 50 _settings_hold '"popupHistoryHotkeyKeyCode": 9'
grep -o '"popupHistoryHotkey[A-Za-z]*": [0-9]*' "$XDG_CONFIG_HOME/Zelkora/defaults.json" | sed 's/^/stored /'
/usr/bin/python3 -c "$reader" label
# The old shortcut no longer opens Quick Paste; the new one does.
xdotool key alt+z
# (A second for a panel that must not open.)
# stays-hidden: the old shortcut opens no panel
sleep 1
[ -z "$(panel)" ] && echo "alt+z opens nothing now"
xdotool key ctrl+alt+v
for _ in $(seq 1 30); do [ -n "$(panel)" ] && break; sleep 0.1; done
[ -n "$(panel)" ] && echo "ctrl+alt+v opened quick paste"
xdotool key Escape
wait_no_window '^Quick Paste$'
xdotool windowactivate "$(settings)" 2>/dev/null
wait_active "$(settings)"
/usr/bin/python3 -c "$reader" page "Shortcuts"
page_shot settings-shortcuts
/usr/bin/python3 -c "$reader" actions
"$program" --action copy-last-item; echo "copy action exited $?"
/usr/bin/python3 -c "$reader" switch-off "Copy Last Item"
# Until the switch reads off (a screen reader's press clicks a moment later).
atspi 'wait_for(lambda: [n for n in named(sys.argv[1]) if n.getRole() == pyatspi.ROLE_CHECK_BOX and
                         not n.getState().contains(pyatspi.STATE_CHECKED)], 10)' "Copy Last Item"
"$program" --action copy-last-item 2>&1; echo "switched-off copy action exited $?"
/usr/bin/python3 -c "$reader" page "Ignore"
/usr/bin/python3 -c "$reader" ignore-open
wait_until 50 _shows '^Select Application to Ignore$'
picker=$(visible_window '^Select Application to Ignore$')
[ -n "$picker" ] && shot settings-ignore-picker "$picker"
/usr/bin/python3 -c "$reader" ignore-add
wait_until 50 _settings_hold '"ignoredApps"'
page_shot settings-ignore
grep -q '"ignoredApps"' "$XDG_CONFIG_HOME/Zelkora/defaults.json" && echo 'ignore stored "ignoredApps"' 
/usr/bin/python3 -c "$reader" page "Transformations"
/usr/bin/python3 -c "$reader" transformations
page_shot settings-transformations
/usr/bin/python3 -c "$reader" add-rule
wait_until 50 _shows '^Add Rule$'
editor=$(visible_window '^Add Rule$')
[ -n "$editor" ] && echo "rule editor shown"
[ -n "$editor" ] && shot settings-rule-editor "$editor"
xdotool key Escape
wait_until 50 _settings_hold '"transformationPasteHotkeys"'
grep -c '"transformationPasteHotkeys"' "$XDG_CONFIG_HOME/Zelkora/defaults.json" | sed 's/^/hotkeys stored /'
)SH";

// Names used but not defined here, such as wait_for, find, press and pyatspi, come from the
// prelude put in front of this text. first() does not search: it returns a function that does, so
// that wait_for can search the tree afresh until the control is there. Errors on single nodes are
// passed over, since a node can vanish while the tree is read. A switch is pressed on the
// Transformations page just when it is off, because a press on one already on would turn it off
// and the Add Hotkey button is needed next.
const char* kPagesReader = R"PY(
step = sys.argv[1]

def settings_window():
    for app in program_apps():
        for i in range(app.childCount):
            try:
                child = app.getChildAtIndex(i)
                if child is not None and child.name == "Settings":
                    return child
            except Exception:
                pass
    return None

def first(roles, test):
    def look():
        top = settings_window()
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

buttons = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
           pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_PAGE_TAB)

if step == "page":
    target = wait_for(first(buttons, lambda n: n.name == sys.argv[2]), 10)
    if target is None:
        print("no sidebar entry " + sys.argv[2], flush=True)
        sys.exit(1)
    press(target)
    print("page " + sys.argv[2], flush=True)
elif step == "record":
    recorder = wait_for(first((pyatspi.ROLE_PUSH_BUTTON,),
                              lambda n: (n.name or "").startswith("Shortcut: ")), 10)
    if recorder is None:
        print("no recorder", flush=True)
        sys.exit(1)
    print("recorder " + recorder.name, flush=True)
    press(recorder)
elif step == "label":
    row = wait_for(first((pyatspi.ROLE_CHECK_BOX,), lambda n: (n.name or "").startswith("Quick Paste Hotkey")), 5)
    labels = [n.name for n in walk(settings_window()) if (n.name or "").startswith("Open Quick Paste with")]
    print("label " + (labels[0] if labels else "missing"), flush=True)
    recorders = [n.name for n in walk(settings_window()) if (n.name or "").startswith("Shortcut: ")]
    print("recorder now " + (recorders[0] if recorders else "missing"), flush=True)
elif step == "actions":
    top = settings_window()
    commands = [n.name for n in walk(top) if (n.name or "").endswith(" command")]
    print("actions " + " | ".join(commands), flush=True)
elif step == "ignore-open":
    add = wait_for(first((pyatspi.ROLE_PUSH_BUTTON,), lambda n: n.name == "Add Application"), 10)
    if add is None:
        print("no add button", flush=True)
        sys.exit(1)
    press(add)
elif step == "ignore-add":
    def picker():
        for app in program_apps():
            for i in range(app.childCount):
                child = app.getChildAtIndex(i)
                if child is not None and child.name == "Select Application to Ignore":
                    return child
        return None
    dialog = wait_for(picker, 10)
    if dialog is None:
        print("no picker", flush=True)
        sys.exit(1)
    offered = [n.name for n in find(dialog, (pyatspi.ROLE_LIST_ITEM,))]
    print("offered " + " | ".join(offered), flush=True)
    chosen = None
    for node in find(dialog, (pyatspi.ROLE_LIST_ITEM,)):
        if node.name == "Mousepad":
            chosen = node
    if chosen is None:
        print("no Mousepad", flush=True)
        sys.exit(1)
    # A double click on the application chooses it.
    x, y = centre(chosen).split()
    subprocess.call(["xdotool", "mousemove", x, y, "click", "--repeat", "2", "--delay", "80", "1"])
    def ignore_rows():
        return [n.name for n in walk(settings_window()) if (n.name or "").startswith("Remove ") and (n.name or "").endswith(" from ignore list")]
    print("ignore rows " + " | ".join(wait_for(ignore_rows, 10) or []), flush=True)
elif step == "switch-off":
    switch = wait_for(first((pyatspi.ROLE_CHECK_BOX,), lambda n: n.name == sys.argv[2]), 10)
    if switch is None:
        print("no switch " + sys.argv[2], flush=True)
        sys.exit(1)
    press(switch)
elif step == "add-rule":
    add = wait_for(first((pyatspi.ROLE_PUSH_BUTTON,), lambda n: n.name == "Add Rule"), 10)
    if add is None:
        print("no add rule", flush=True)
        sys.exit(1)
    press(add)
elif step == "transformations":
    switch = wait_for(first((pyatspi.ROLE_CHECK_BOX,), lambda n: n.name == "Enable Text Transformations"), 10)
    if switch is None:
        print("no transformations switch", flush=True)
        sys.exit(1)
    if not switch.getState().contains(pyatspi.STATE_CHECKED):
        press(switch)
    add = wait_for(first((pyatspi.ROLE_PUSH_BUTTON,), lambda n: n.name == "Add Hotkey"), 10)
    if add is None:
        print("no add hotkey", flush=True)
        sys.exit(1)
    press(add)
    row = wait_for(first((pyatspi.ROLE_CHECK_BOX,), lambda n: n.name == "Enable Hotkey 1"), 10)
    print("hotkey row shown" if row is not None else "no hotkey row", flush=True)
    rules = [n.name for n in walk(settings_window()) if (n.name or "").startswith("Edit ")]
    print("rules %d" % len(rules), flush=True)
)PY";

}  // namespace

// One session serves all the checks, as starting the desktop and the program is the slow part.
// Once the run has succeeded the checks are EXPECTs, so a single run reports every line that is
// missing.
TEST(SettingsPagesProgram, ANewQuickPasteShortcutIsRecordedAndTheOtherPagesAreReached) {
  // A non-empty answer names what is lacking, and the test is then skipped with that text instead
  // of failing.
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("settings-pages"));
  // Written before the run, so that the program finds it at its start. No shortcut is set here, so
  // the Alt+Z expected below does not come from this test.
  ProgramSession::writeSettings(home, QJsonObject{{"hasSeenWelcomeScreen", true}});
  QByteArray output;
  // The prelude has to stand before the reader, which uses its names as soon as it runs. Joined,
  // they are one list element and reach the script as its "$1". If the run fails, the output
  // collected so far becomes the failure message.
  ASSERT_TRUE(ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH), toolsFolder(),
                                  QString::fromUtf8(kPagesScript),
                                  {ProgramSession::atspiPrelude() + QString::fromUtf8(kPagesReader)},
                                  120000, &output))
      << output.toStdString();
  // The same output in two forms: the QString is searched, the std::string is what gtest can print
  // when a check fails.
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("page Quick Paste"))) << text;
  // The reader prints the recorder's name before it presses it, so this is the shortcut from
  // before the recording.
  EXPECT_TRUE(out.contains(QStringLiteral("recorder Shortcut: Alt+Z"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("stored \"popupHistoryHotkeyKeyCode\": 9"))) << text;
  // One grep prints this line and the key code's, as its pattern takes every whole-number setting
  // whose name begins with popupHistoryHotkey; sed puts "stored " in front.
  EXPECT_TRUE(out.contains(QStringLiteral("stored \"popupHistoryHotkeyModifiers\": 1572864"))) << text;
  // Read from the page after the recording, so the page's own text has to follow the new shortcut
  // as well as the file.
  EXPECT_TRUE(out.contains(QStringLiteral("label Open Quick Paste with Ctrl+Alt+V"))) << text;
  // Quiet after Alt+Z proves little alone, since keys that reach nothing would look the same. The
  // next check, with the new shortcut sent the same way, shows that keys do arrive.
  EXPECT_TRUE(out.contains(QStringLiteral("alt+z opens nothing now"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("ctrl+alt+v opened quick paste"))) << text;
  // The reader joins the names ending in " command" in the order it walks the tree. The prefix and
  // the closing newline fix both ends of the list, so an action added, removed, renamed or moved
  // on the page fails here until this text follows.
  EXPECT_TRUE(out.contains(QStringLiteral(
      "actions Open Zelkora command | Quit Zelkora command | Clear Clipboard History command | "
      "Copy Last Item command | Paste Last Item command | Quick Paste command | History Window "
      "command | Append to Last Copy command | Reopen Copy Preview command | Paste Stack command | "
      "File Shelf command | Screen Capture Text command | Paste Item 1 to 10 command\n")))
      << text;
  // The row is named after the application, so this shows which one was added by the double click.
  EXPECT_TRUE(out.contains(QStringLiteral("ignore rows Remove Mousepad from ignore list"))) << text;
  // This looks for the key alone, not for what is stored under it; the row checked above tells
  // which application it was.
  EXPECT_TRUE(out.contains(QStringLiteral("ignore stored \"ignoredApps\""))) << text;
  // The same command run before the switch is turned off. Its success shows that the refusal below
  // comes from the switch.
  EXPECT_TRUE(out.contains(QStringLiteral("copy action exited 0"))) << text;
  // The script sends the command's error stream into the output too, so the message stands
  // directly above the line with the exit status. Matching both as one text ties the message to
  // that very call.
  EXPECT_TRUE(out.contains(QStringLiteral("This shortcut has been disabled in Zelkora settings\n"
                                          "switched-off copy action exited 1")))
      << text;
  // The script then sends Escape, so no rule is filled in or saved here.
  EXPECT_TRUE(out.contains(QStringLiteral("rule editor shown"))) << text;
  // The row is looked for by the name "Enable Hotkey 1", which the first hotkey added is expected
  // to have.
  EXPECT_TRUE(out.contains(QStringLiteral("hotkey row shown"))) << text;
  // Counts the names beginning with "Edit " in the Settings window. It is read before the Add Rule
  // window is opened, so nothing in that editor adds to the number.
  EXPECT_TRUE(out.contains(QStringLiteral("rules 5"))) << text;
  // grep -c counts lines that hold the key, not hotkeys: 1 says that the key is in the file, 0
  // that it is not.
  EXPECT_TRUE(out.contains(QStringLiteral("hotkeys stored 1"))) << text;
}
