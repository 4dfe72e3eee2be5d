// SPDX-License-Identifier: GPL-3.0-or-later
// Editing a formatted snippet in the collection window of the real program under the test X
// server: a snippet made bold in the New Snippet window, its text changed in the collection
// window's Edit Snippet sheet, then "Use Snippet": the clipboard holds the new text in its plain
// and its rich form alike (the old rich text once stayed beside the new text), and the history
// window's Edit Snippet window opens at the new text.
#include <gtest/gtest.h>

#include <QJsonObject>

#include "Support/ProgramSession.h"

namespace {

// The reader is saved in a variable first because the later "set -- $(...)" at the top level
// replaces $1 with the word "at" or "none". Inside menu_on_card the same command changes just that
// function's own arguments. Steps the rest depends on exit with 1, while others echo a note and go
// on. The menu entries are chosen by counting Down keys (one for Use Snippet, three for Edit
// Snippet), so a change in a menu's order needs a change here. The final "exit 0" keeps the last
// test's status from becoming the script's.
const char* kScript = R"SH(
reader="$1"
sheet() { visible_window '^New Snippet$'; }
collection() { visible_window '^Collection View$'; }
editing() { visible_window '^Edit Snippet$'; }
# The window $1 names (sheet, collection, ...) brought forward, until it has the keyboard.
activate() {
  local window; window=$($1)
  [ -n "$window" ] || return 1
  xdotool windowactivate --sync "$window" 2>/dev/null
  wait_active "$window"
}
start_desktop
open_history
activate shown
atspi "$reader" tab
atspi "$reader" create || { tail -30 "$HOME/program.log"; exit 1; }
wait_window '^New Snippet$' || { echo "no new snippet window"; exit 1; }
# Typed keys go to the window with the keyboard, into the field that has the focus there; a
# press over the accessibility bus overtakes keys the program has not read yet, so each press
# waits for what the keys wrote.
wait_active "$(sheet)"
atspi "$reader" focused "Title"
xdotool type --delay 60 "Greeting"
xdotool key Tab
atspi "$reader" focused "Content"
xdotool type --delay 40 "Hello and welcome"
xdotool key ctrl+a
atspi "$reader" selected "Content" "Hello and welcome"
atspi "$reader" press "Bold (Ctrl+B)"
atspi "$reader" press "Save"
wait_no_window '^New Snippet$' || echo "new snippet window still shown"
activate shown
xdotool key Escape
wait_hidden || echo "history window still shown"
# The collection window from the tray menu (View, then its third entry), on its snippets.
open_tray_menu || exit 1
xdotool key Down Down Down Right
wait_menu 2 || { echo "no view menu"; exit 1; }
xdotool key Down Down Return
wait_window '^Collection View$' || { echo "no collection window"; tail -30 "$HOME/program.log"; exit 1; }
wait_window_settled "$(collection)"
activate collection
set -- $(atspi "$reader" at "All Snippets" "Collection View")
[ "$1" = "at" ] && xdotool mousemove "$2" "$3" click 1
# A right click on the card (where it stands still), until its menu shows.
menu_on_card() {
  set -- $(atspi "$reader" at "Greeting" "Collection View"); echo "card $*"
  [ "$1" = "at" ] || { echo "no card"; return 1; }
  xdotool mousemove "$2" "$3" click 3
  wait_menu || { echo "no card menu"; return 1; }
}
# The card's menu: Use Snippet, Copy Content, Edit Snippet, ...
menu_on_card || exit 1
xdotool key Down Down Down Return
wait_window '^Edit Snippet$' && echo "edit sheet shown" || { echo "no edit sheet"; shot no-edit-sheet; exit 1; }
wait_active "$(editing)"
atspi "$reader" focus "Content"
atspi "$reader" focused "Content"
xdotool key ctrl+a
xdotool type --delay 40 "Goodbye for now"
atspi "$reader" holds "Content" "Goodbye for now"
atspi "$reader" press "Save"
wait_no_window '^Edit Snippet$' && echo "edit sheet closed on save"
activate collection
menu_on_card || exit 1
xdotool key Down Return
wait_until 50 clipboard_is "Goodbye for now"
echo "plain: $(xclip -selection clipboard -o -t text/plain 2>/dev/null)"
rich=$(xclip -selection clipboard -o -t text/rtf 2>/dev/null)
case "$rich" in *Goodbye*) echo "rich holds the new text" ;; esac
case "$rich" in *Hello*) echo "rich holds the old text" ;; esac
[ -n "$rich" ] && echo "rich text offered"
# The history window's Edit Snippet window opens at the new text.
activate collection
xdotool key alt+F4
wait_no_window '^Collection View$' || echo "collection window still shown"
open_history
activate shown
atspi "$reader" tab
# The row of the history window's own Snippets tab (the collection window, hidden, still lists
# its card).
set -- $(atspi "$reader" at "Greeting" "Clipboard History")
if [ "$1" = "at" ]; then
  xdotool mousemove "$2" "$3" click 3
  wait_menu || echo "no row menu"
  # The row's menu: Use, Copy, Edit, ...
  xdotool key Down Down Down Return
  wait_window '^Edit Snippet$' && atspi "$reader" content
fi
exit 0
)SH";

// One step runs per call, named by argv[1]. Lookups return None for "not yet", which makes
// wait_for try again, and exceptions from widgets that vanish during the walk count the same way.
// "at" accepts a position when two looks 0.3 seconds apart agree: a box at x 100 with width 50
// gives 125 both times. It prints "at X Y" or "none", and the script clicks after seeing the word
// "at". "selected" wants the exact text and one selection over its whole length, (0, 17) for
// "Hello and welcome", so half-typed text does not pass. "content" treats empty text as not ready.
const char* kReader = R"PY(
step = sys.argv[1]

def window(app, title):
    for i in range(app.childCount):
        child = app.getChildAtIndex(i)
        if child is not None and child.name == title:
            return child
    return None

def node(name, roles=None, title=None):
    for app in program_apps():
        top = window(app, title) if title else app
        if top is None:
            continue
        for n in walk(top):
            try:
                if n.name == name and showing(n) and (roles is None or n.getRole() in roles):
                    return n
            except Exception:
                pass
    return None

def extents(name, title=None):
    n = node(name, (pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_TREE_ITEM, pyatspi.ROLE_LIST_ITEM), title)
    if n is None:
        return None
    box = n.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x + box.width // 2, box.y + box.height // 2) if box.width > 0 else None

def at(name, title=None):
    # The centre of the row or card of that name once it stands still (a list laid out again,
    # a window still moving in, moves it).
    first = extents(name, title)
    if first is None:
        return None
    # spacing: two looks at the window apart
    time.sleep(0.3)
    return first if extents(name, title) == first else None

TEXT_ROLES = (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)

def text_of(n):
    t = n.queryText()
    return t.getText(0, t.characterCount)

def field_where(name, test):
    # The showing text field of that name, once `test` holds for it.
    def look():
        n = node(name, TEXT_ROLES)
        try:
            return n if n is not None and test(n) else None
        except Exception:
            return None
    return wait_for(look, 10)

if step == "tab":
    button = wait_for(lambda: node("Snippets", (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON,
                                                pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_PAGE_TAB)), 8)
    if button:
        where = centre(button).split()
        subprocess.call(["xdotool", "mousemove", where[0], where[1], "click", "1"])
elif step == "create":
    button = wait_for(lambda: node("Create new snippet"), 8)
    if not button:
        sys.exit(1)
    press(button)
elif step == "press":
    button = wait_for(lambda: node(sys.argv[2], (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON)), 8)
    print("pressed " + sys.argv[2] if button else "no button " + sys.argv[2], flush=True)
    if button:
        press(button)
elif step == "at":
    point = wait_for(lambda: at(sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else None), 10)
    print("at %d %d" % point if point else "none", flush=True)
elif step == "focus":
    field = wait_for(lambda: node(sys.argv[2], TEXT_ROLES), 8)
    if field:
        where = centre(field).split()
        subprocess.call(["xdotool", "mousemove", where[0], where[1], "click", "1"])
elif step == "focused":
    found = field_where(sys.argv[2], lambda n: n.getState().contains(pyatspi.STATE_FOCUSED))
    print(("focused " if found else "not focused ") + sys.argv[2], flush=True)
elif step == "holds":
    found = field_where(sys.argv[2], lambda n: text_of(n) == sys.argv[3])
    print(("holds " if found else "does not hold ") + sys.argv[3], flush=True)
elif step == "selected":
    def all_selected(n):
        t = n.queryText()
        return (text_of(n) == sys.argv[3] and t.getNSelections() == 1 and
                tuple(t.getSelection(0)) == (0, t.characterCount))
    found = field_where(sys.argv[2], all_selected)
    print(("selected " if found else "not selected ") + sys.argv[3], flush=True)
elif step == "content":
    def text():
        for app in program_apps():
            for n in walk(app):
                try:
                    if n.getRole() == pyatspi.ROLE_TEXT and n.name == "Content" and showing(n):
                        t = n.queryText()
                        return t.getText(0, t.characterCount) or None
                except Exception:
                    pass
        return None
    print("edit window text: " + (wait_for(text, 8) or ""), flush=True)
)PY";

}  // namespace

// The script does the work and prints a marker line for what it sees, and the test then looks for
// those lines in the output. The wording of the echo and print lines in the two strings above and
// of the checks below must therefore change together.
TEST(CollectionSnippetEditProgram, AnEditInTheCollectionWindowKeepsTheRichTextInStep) {
  // An empty string means that the session can run. Otherwise the text is the reason shown for the
  // skip.
  const QString missing = ProgramSession::unavailable(
      {QStringLiteral("trayer"), QStringLiteral("xdotool"), QStringLiteral("xclip")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("collection-snippet-edit"));
  // The settings go into the home folder before runProgram starts the program there, so they are
  // in place from its first start.
  ProgramSession::writeSettings(home, QJsonObject{{"windowAppearAnimation", "instant"}});
  QByteArray output;
  // The verdict rests on the printed lines and not on the result of this call. A script that exits
  // early shows up below as missing markers, with the output collected so far as the message.
  ProgramSession::runProgram(home, QString::fromUtf8(kScript), {QString::fromUtf8(kReader)},
                             150000, &output);
  const QString out = QString::fromUtf8(output);
  // The QString serves the searches, and the std::string is the same output in a form that gtest
  // prints readably when a check fails.
  const std::string text = output.toStdString();
  // Without the sheet the script exits before it prints any of the later markers, so when this
  // check fails the ones after it that want a line fail too. The first failure is the one to read.
  EXPECT_TRUE(out.contains(QStringLiteral("edit sheet shown"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("edit sheet closed on save"))) << text;
  // The script waits for the clipboard to hold the new text before it reads it, so this line does
  // not depend on how fast "Use Snippet" takes effect.
  EXPECT_TRUE(out.contains(QStringLiteral("plain: Goodbye for now"))) << text;
  // This is printed when the text/rtf read is not empty. It gives the check for the old text its
  // meaning, since a clipboard with no rich form would hold no old text either.
  EXPECT_TRUE(out.contains(QStringLiteral("rich text offered"))) << text;
  // The script looks for the single words "Goodbye" and "Hello" in the RTF source and not for
  // whole sentences, so formatting codes between the words do not matter.
  EXPECT_TRUE(out.contains(QStringLiteral("rich holds the new text"))) << text;
  // The new and the old text are looked for separately, so rich text that holds both prints both
  // markers and fails here although the check above passes.
  EXPECT_FALSE(out.contains(QStringLiteral("rich holds the old text"))) << text;
  // This comes from the history window after the collection window was closed, so it shows that
  // the edit reached the stored snippet and not just the window it was made in.
  EXPECT_TRUE(out.contains(QStringLiteral("edit window text: Goodbye for now"))) << text;
}
