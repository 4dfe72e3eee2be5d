// SPDX-License-Identifier: GPL-3.0-or-later
// The appearance, category and copy preview settings of the real program under the test X
// server, driven over AT-SPI as a user drives them: the list style picked on the General page is
// stored and redraws the history window, a search result inside the closed layout disclosure is
// opened and shown, a category is made in the Categories page's dialog, and the Copy Preview page
// is reached from the sidebar.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonObject>

#include "Support/ProgramSession.h"

namespace {

// Folder of the test's helper programs, got by dropping the file name from a path fixed at build
// time: /build/tools/owner gives /build/tools. The file itself is not looked up, so a wrong path
// shows only when the session tries to use a helper.
QString toolsFolder() { return QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(); }

// The session's shell body; $1 is the Python reader, run afresh for each step, so the steps share
// nothing but the program's own state. Their order matters: the settings window opened from the
// tray menu has to stay open, as each reader run begins by looking for it. The clipboard owner is
// killed and the program's own offer awaited before anything else touches the desktop. A pressed
// style reaches defaults.json a little later, hence wait_stored polls first; stored then prints
// whatever value stands there, so a choice that never arrived shows up as false in the output.
const char* kScript = R"SH(
reader="$1"
settings() { visible_window '^Settings$'; }
stored() { grep -o "\"$1\": [a-z0-9]*" "$XDG_CONFIG_HOME/Zelkora/defaults.json" | sed 's/^/stored /'; }
start_desktop
copy --target "text/plain=appearance item"
kill "$clip"; clip=""
# The program has offered the copy again, its owner gone.
wait_until 30 clipboard_is "appearance item"
# Until the setting $1 is stored as $2.
wait_stored() { wait_until 50 grep -q "\"$1\": $2" "$XDG_CONFIG_HOME/Zelkora/defaults.json"; }
open_tray_menu || exit 1
xdotool key Down Return
wait_window '^Settings$' && echo "settings shown" || { echo "no settings window"; tail -30 "$HOME/program.log"; exit 1; }
wait_painted "$(settings)"
shot settings-appearance
/usr/bin/python3 -c "$reader" transparency
wait_painted "$(settings)"
shot settings-transparency
/usr/bin/python3 -c "$reader" search || { tail -30 "$HOME/program.log"; exit 1; }
shot settings-layout-disclosure
/usr/bin/python3 -c "$reader" style Minimal || { tail -30 "$HOME/program.log"; exit 1; }
wait_stored useMinimalListStyle true
stored useMinimalListStyle
/usr/bin/python3 -c "$reader" categories || { tail -30 "$HOME/program.log"; exit 1; }
wait_painted "$(settings)"
shot settings-categories
/usr/bin/python3 -c "$reader" copypreview || { tail -30 "$HOME/program.log"; exit 1; }
wait_painted
shot settings-copy-preview
shot copy-test-preview
open_and_read_rows
wait_painted "$(shown)"
shot history-minimal-list
/usr/bin/python3 -c "$reader" style Card
wait_stored useCardBasedLayout true
stored useCardBasedLayout
wait_painted "$(shown)"
shot history-card-list
)SH";

// Runs only behind the AT-SPI prelude, which brings wait_for, walk, press and the imports.
// shown_named returns a function for wait_for to poll; with a second pair of brackets it looks
// just once. A node can vanish during a walk, so errors on single nodes are passed over. inside
// compares heights only, not left and right. The drag aims 8 pixels above the first row's centre:
// from Quit at y 500 to a row at 400 the target is 392, the first move goes to 489 (the division
// rounds down) and the tenth lands on 392 exactly.
const char* kReader = R"PY(
import os
step = sys.argv[1]

def settings_window():
    return top_level("Settings")

def shown_named(name, top=None):
    def look():
        root = top or settings_window()
        if root is None:
            return None
        for node in walk(root):
            try:
                if node.name == name and showing(node):
                    return node
            except Exception:
                pass
        return None
    return look

def focused(node):
    try:
        return node.getState().contains(pyatspi.STATE_FOCUSED)
    except Exception:
        return False

# The field has the focus; then what is typed goes into it.
def focus(field):
    field.queryComponent().grabFocus()
    wait_for(lambda: focused(field), 5)

def inside(node, top):
    a = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    b = top.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return a.y >= b.y and a.y + a.height <= b.y + b.height

def shot(name):
    if os.environ.get("SCREENSHOT_DIR"):
        subprocess.call([os.environ["ZELKORA_TEST_TOOLS"] + "/screen_grab", os.path.join(os.environ["SCREENSHOT_DIR"], name + ".png")], env=dict(os.environ, QT_QPA_PLATFORM="xcb"))

frame = wait_for(settings_window)
if frame is None:
    print("no settings window over AT-SPI", flush=True)
    sys.exit(1)

if step == "style":
    if shown_named(sys.argv[2])() is None:
        general = wait_for(shown_named("General"), 10)
        if general is not None:
            press(general)
    button = wait_for(shown_named(sys.argv[2]), 10)
    print("style button %s" % ("found" if button else "missing"), flush=True)
    if button is None:
        sys.exit(1)
    press(button)
elif step == "search":
    field = wait_for(shown_named("Search settings"), 10)
    focus(field)
    subprocess.call(["xdotool", "key", "ctrl+a"])
    subprocess.call(["xdotool", "type", "--delay", "80", "footer icons"])
    go = wait_for(shown_named("Go to Footer Icons"), 10)
    if go is None:
        print("no result", flush=True)
        sys.exit(1)
    press(go)
    editor = wait_for(shown_named("Footer Icons"), 10)
    # The page scrolls to the editor: until it is inside the window (or five seconds).
    if editor is not None:
        wait_for(lambda: inside(editor, frame), 5)
    print("went into the disclosure" if editor is not None and inside(editor, frame) else "editor not shown", flush=True)
    # Drag the footer's Quit row above its first row by the pointer.
    def label_y(name):
        node = shown_named(name)()
        if node is None:
            return None
        e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return (e.x + e.width // 2, e.y + e.height // 2)
    quit, first = label_y("Quit"), label_y("Pause / Resume")
    if quit and first:
        subprocess.call(["xdotool", "mousemove", str(quit[0]), str(quit[1]), "mousedown", "1"])
        # (A hand's drag: ten moves a twentieth of a second apart.)
        for step in range(1, 11):
            y = quit[1] + (first[1] - 8 - quit[1]) * step // 10
            subprocess.call(["xdotool", "mousemove", str(quit[0]), str(y)])
            # spacing: the pointer moves at a hand's pace
            time.sleep(0.05)
        subprocess.call(["xdotool", "mouseup", "1"])
        # Until the rows have been laid out again with Quit first (or three seconds).
        def moved():
            q, f = label_y("Quit"), label_y("Pause / Resume")
            return q and f and q[1] < f[1]
        print("dragged quit first" if wait_for(moved, 3) else "drag did not move the row", flush=True)
elif step == "transparency":
    button = wait_for(shown_named("Transparency"), 10)
    if button is not None:
        press(button)
    spacing = wait_for(shown_named("Search settings"), 10)
    focus(spacing)
    subprocess.call(["xdotool", "type", "--delay", "60", "selection border"])
    go = wait_for(shown_named("Go to Selection Border Width"), 10)
    if go is not None:
        press(go)
        # The page scrolls to the row: until it is inside the window.
        row = wait_for(lambda: next((n for n in walk(frame) if showing(n) and
                                     (n.name or "").startswith("Selection Border Width")), None), 5)
        if row is not None:
            wait_for(lambda: inside(row, frame), 5)
        shot("settings-layout-spacing-borders")
elif step == "categories":
    tab = wait_for(shown_named("Categories"), 10)
    press(tab)
    add = wait_for(shown_named("Add Category"), 10)
    if add is None:
        print("no add button", flush=True)
        sys.exit(1)
    shot("settings-categories-page")
    press(add)
    dialog = wait_for(lambda: top_level("New Category"), 10)
    if dialog is None:
        print("no dialog", flush=True)
        sys.exit(1)
    def name_field():
        for node in walk(dialog):
            try:
                if node.name == "Name" and node.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY):
                    return node
            except Exception:
                pass
        return None
    name = wait_for(name_field, 10)
    if name is None:
        print("no name field", flush=True)
        sys.exit(1)
    name.queryEditableText().setTextContents("R&D <b>x</b>")
    wait_for(lambda: name.queryText().getText(0, -1) == "R&D <b>x</b>", 5)
    star = wait_for(shown_named("star", dialog), 5)
    if star is not None:
        press(star)
        # Until the symbol is the chosen one (or two seconds, when the dialog does not say).
        wait_for(lambda: star.getState().contains(pyatspi.STATE_CHECKED) or
                 star.getState().contains(pyatspi.STATE_SELECTED), 2)
    shot("settings-category-dialog")
    create = wait_for(shown_named("Create", dialog), 5)
    if create is None:
        print("no create button", flush=True)
        sys.exit(1)
    press(create)
    card = wait_for(shown_named("R&D <b>x</b>"), 10)
    print("card shown as typed" if card is not None else "no card", flush=True)
elif step == "copypreview":
    tab = wait_for(shown_named("Copy Preview"), 10)
    press(tab)
    test = wait_for(shown_named("Show Test Preview"), 10)
    print("copy preview page" if test is not None else "no copy preview page", flush=True)
    if test is not None:
        press(test)
)PY";

}  // namespace

// One long session serves all the checks, since each step builds on the window the one before left
// behind. The script prints a line for each success and the test looks for those lines afterwards.
// When a step ends the script early, the lines of later steps are missing too, so the first failed
// check in session order is the one to look into; the checks below are not quite in that order, as
// the search runs before the first style is picked.
TEST(AppearanceSettingsProgram, TheLayoutCategoryAndCopyPreviewPagesWorkInTheProgram) {
  // The answer names what the machine lacks and is empty when everything is there. The second
  // parameter keeps its default, as in the other tests that read over AT-SPI; AppShellTest passes
  // false for its plain shell sessions.
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  // A home of its own keeps the settings and the history apart from other tests: the script
  // expects the copied item in the list and reads its choices back from this home's settings.
  const QString home = ProgramSession::freshHome(QStringLiteral("appearance-settings"));
  // Has to be written before the session starts, because the script opens the tray menu and the
  // settings window right away and has no step that deals with a welcome screen.
  ProgramSession::writeSettings(home, QJsonObject{{"hasSeenWelcomeScreen", true}});
  QByteArray output;
  // The prelude goes in front of the reader in one argument, because python3 -c takes a single
  // program text and the reader calls the prelude's functions from its first lines on. An
  // assertion and not an expectation: if the run fails, the test stops here with the whole output,
  // and no check below judges a partial one.
  ASSERT_TRUE(ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH), toolsFolder(),
                                  QString::fromUtf8(kScript),
                                  {ProgramSession::atspiPrelude() + QString::fromUtf8(kReader)},
                                  150000, &output))
      << output.toStdString();
  // The same output in two forms: a QString to search in, and a std::string that GoogleTest can
  // print when a check fails.
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("settings shown"))) << text;
  // The script's grep cuts the key and its value out of defaults.json and sed puts "stored " in
  // front. Had the press changed nothing, the line would end in false, or be missing if the key is
  // not in the file, and the check fails either way.
  EXPECT_TRUE(out.contains(QStringLiteral("stored \"useMinimalListStyle\": true"))) << text;
  // Comes from the second style step, which starts while the settings window is on the Copy
  // Preview page. The reader sees no button named Card there, presses General first and then waits
  // for the button.
  EXPECT_TRUE(out.contains(QStringLiteral("stored \"useCardBasedLayout\": true"))) << text;
  // Read after the minimal style was picked, so it also shows that the list still names its item
  // to a screen reader in that style.
  EXPECT_TRUE(out.contains(QStringLiteral("rows appearance item"))) << text;
  // Printed only if the editor was found and its top and bottom lie within the window, so a result
  // that opens the disclosure without scrolling to it fails.
  EXPECT_TRUE(out.contains(QStringLiteral("went into the disclosure"))) << text;
  // Depends on the search step having opened the footer's rows: when either label is not showing,
  // the drag is left out and no line about it is printed. Success means that Quit's centre ended
  // up above that of Pause / Resume.
  EXPECT_TRUE(out.contains(QStringLiteral("dragged quit first"))) << text;
  // The category's name holds an ampersand and bold tags. The card is looked up by that exact
  // text, so a name taken for markup, or escaped twice, is not found.
  EXPECT_TRUE(out.contains(QStringLiteral("card shown as typed"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("copy preview page"))) << text;
}
