// SPDX-License-Identifier: GPL-3.0-or-later
// The real program as a screen reader meets it, under the test X server with the accessibility
// bus on: copies taken in while every window is hidden send no focus or selection event; the
// history window reads as a frame of named lists and page tabs, its descriptions plain text, and
// opening it names the current item, its "More options" menu is found under its button, and Tab
// from the list types nothing into the search; the Settings window opens without a flood of
// state events and its pages are the page tabs of a page tab list; in every window each control
// that takes the keyboard has a name and a role of its own.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "Support/ProgramSession.h"

namespace {

// A listener has to be running before the thing it listens for. It creates $HOME/listening from
// inside its event loop, and the script waits for that file before it copies or opens a window.
// The file is removed before the second listener starts, or the old one would end that wait at
// once. $HOME/stop ends the first listener, and "wait" lets it finish writing before its log is
// printed. The first copy is made before the listening begins; the other three are heard.
const char* kScript = R"SH(
reader="$1"
start_desktop
copy --target "text/plain=first item"
# Copies while the history and Quick Paste windows are hidden, heard by a listener.
/usr/bin/python3 -c "$reader" listen "$HOME/listening" >"$HOME/hidden.log" 2>&1 & listener=$!
wait_until 100 test -e "$HOME/listening"
copy --target "text/plain=second item"
copy --target "text/plain=third item"
copy --target "text/plain=fourth item"
kill "$clip"; clip=""
touch "$HOME/stop"
wait $listener
cat "$HOME/hidden.log"
# The window opened, heard by a listener from before.
rm -f "$HOME/listening"
/usr/bin/python3 -c "$reader" open "$HOME/listening" >"$HOME/open.log" 2>&1 & listener=$!
wait_until 100 test -e "$HOME/listening"
open_history
wait $listener
cat "$HOME/open.log"
/usr/bin/python3 -c "$reader" history || { tail -30 "$HOME/program.log"; exit 1; }
wait_active "$(shown)"
/usr/bin/python3 -c "$reader" more-options || { tail -30 "$HOME/program.log"; exit 1; }
/usr/bin/python3 -c "$reader" after-tab
# Settings opened from the header's gear, heard by a listener from before the press.
/usr/bin/python3 -c "$reader" settings || { tail -30 "$HOME/program.log"; exit 1; }
settings=$(visible_window '^Settings$')
wait_active "$settings"
xdotool key alt+z
wait_until 50 test -n "$(visible_window '^Quick Paste$')" || { echo "no Quick Paste"; exit 1; }
/usr/bin/python3 -c "$reader" quick-paste || { tail -30 "$HOME/program.log"; exit 1; }
)SH";

// Needs atspiPrelude() in front of it for pyatspi, sys and the helpers. listen() gathers the
// program's events until its condition holds, then for one more second so that late ones count,
// and gives up after 60 seconds. Its action runs once, 300 ms into the loop, when the event
// handlers are already registered. A heard line is the event type, detail1, the role, the name and
// the window, such as "object:state-changed:focused 1 list item 'fourth item' in 'Clipboard
// History'". Nodes that vanish while being read are skipped or shown as "gone".
const char* kReader = R"PY(
import os
from gi.repository import GLib

step = sys.argv[1]
SPOKEN = ("object:state-changed:focused", "object:state-changed:selected",
          "object:state-changed:checked", "focus:", "object:selection-changed",
          "object:active-descendant-changed")

def describe(node):
    try:
        top = node
        while top.parent is not None and top.parent.getRole() != pyatspi.ROLE_APPLICATION:
            top = top.parent
        return "%s %r in %r" % (node.getRoleName(), node.name, top.name)
    except Exception:
        return "gone"

def listen(until, action=None):
    # The program's spoken events from now until `until(heard)` holds (looked at every 100 ms).
    heard = []
    def on_event(event):
        try:
            app = event.source.getApplication()
            if app is None or (app.name or "").lower() != "zelkora":
                return
            heard.append("%s %d %s" % (event.type, event.detail1, describe(event.source)))
        except Exception:
            pass
    for kind in SPOKEN:
        pyatspi.Registry.registerEventListener(on_event, kind)
    def look():
        if until(heard):
            # What is still on its way arrives before the count.
            GLib.timeout_add(1000, lambda: pyatspi.Registry.stop() or False)
            return False
        return True
    if action:
        GLib.timeout_add(300, lambda: action() and False)
    GLib.timeout_add(100, look)
    GLib.timeout_add(60000, lambda: pyatspi.Registry.stop() or False)
    pyatspi.Registry.start()
    for kind in SPOKEN:
        pyatspi.Registry.deregisterEventListener(on_event, kind)
    return heard

def has(node, state):
    try:
        return node.getState().contains(state)
    except Exception:
        return False

def markup(node):
    return "<" in (node.description or "")

# Roles that say nothing of what a control is.
VAGUE = (pyatspi.ROLE_FILLER, pyatspi.ROLE_PANEL, pyatspi.ROLE_UNKNOWN, pyatspi.ROLE_INVALID,
         pyatspi.ROLE_LAYERED_PANE)

def unnamed_controls(top):
    # The shown controls that take the keyboard but have no name, or a role that says nothing.
    found = []
    for n in walk(top):
        if showing(n) and has(n, pyatspi.STATE_FOCUSABLE):
            if not (n.name or "").strip() or n.getRole() in VAGUE:
                parent = n.parent
                found.append("%s %r (children %d, in %s %r)" % (
                    n.getRoleName(), n.name, n.childCount,
                    parent.getRoleName() if parent else "-", parent.name if parent else ""))
    return found

def report_window(label, top):
    print("%s window role %s" % (label, top.getRoleName()), flush=True)
    bad = unnamed_controls(top)
    print("%s unnamed controls %d %s" % (label, len(bad), " | ".join(bad)), flush=True)
    marked = ["%s %r" % (n.name, n.description) for n in walk(top) if markup(n)]
    print("%s descriptions with markup %d %s" % (label, len(marked), " | ".join(marked)), flush=True)

if step == "listen":
    ready = sys.argv[2]
    def start():
        open(ready, "w").close()
        return False
    heard = listen(lambda heard: os.path.exists(os.path.join(os.environ["HOME"], "stop")), start)
    for line in heard:
        print("hidden event " + line, flush=True)
    print("hidden events %d" % len(heard), flush=True)
elif step == "open":
    ready = sys.argv[2]
    def start():
        open(ready, "w").close()
        return False
    ITEM_ROLES = ("list item", "table cell")
    def item_focused(heard):
        return any(line.startswith("focus:") or "state-changed:focused 1" in line
                   for line in heard if any(r in line for r in ITEM_ROLES))
    heard = listen(item_focused, start)
    focus = [line for line in heard
             if line.startswith("focus:") or "state-changed:focused 1" in line]
    for line in focus:
        print("open focus " + line, flush=True)
    if not focus:
        print("open focus none", flush=True)
elif step == "history":
    rows = history_rows(4) or wait_for(lambda: history_rows(4))
    print("rows %d" % len(rows or []), flush=True)
    top = top_level("Clipboard History")
    for lst in find(top, (pyatspi.ROLE_LIST,)):
        if showing(lst):
            print("list %r" % lst.name, flush=True)
    tabs = [n for n in walk(top) if n.getRole() == pyatspi.ROLE_PAGE_TAB and showing(n)]
    for tab in tabs:
        print("page tab %s%s" % (tab.name, " selected" if has(tab, pyatspi.STATE_SELECTED) else ""),
              flush=True)
    lists = [n for n in walk(top) if n.getRole() == pyatspi.ROLE_PAGE_TAB_LIST and showing(n)]
    print("page tab lists %d" % len(lists), flush=True)
    checked = [n.name for n in walk(top) if n.name in ("History", "Snippets") and has(n, pyatspi.STATE_CHECKED)]
    print("checked tabs %d" % len(checked), flush=True)
    report_window("history", top)
    layered = [n for n in walk(top) if n.getRole() == pyatspi.ROLE_LAYERED_PANE and showing(n)]
    print("layered panes %d" % len(layered), flush=True)
elif step == "more-options":
    top = top_level("Clipboard History")
    buttons = [n for n in walk(top) if n.name == "More options" and showing(n) and
               n.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    if not buttons:
        print("no More options button", flush=True)
        sys.exit(1)
    press(buttons[0])
    def the_button():
        found = [n for n in walk(top_level("Clipboard History")) if n.name == "More options" and
                 showing(n) and n.getRole() == pyatspi.ROLE_PUSH_BUTTON]
        return found[0] if found else None
    def menu():
        button = the_button()
        for i in range(button.childCount if button else 0):
            child = button.getChildAtIndex(i)
            if child is not None and child.getRole() == pyatspi.ROLE_POPUP_MENU and showing(child):
                return child
        return None
    found = wait_for(menu, 10)
    if found is None:
        print("More options menu not found", flush=True)
    else:
        rows = [n.name for n in walk(found) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name]
        print("More options menu %r expanded %s rows %d" % (
            found.name, has(the_button(), pyatspi.STATE_EXPANDED), len(rows)), flush=True)
    subprocess.call(["xdotool", "key", "Escape"])
    closed = wait_for(lambda: menu() is None and not has(the_button(), pyatspi.STATE_EXPANDED), 10)
    print("More options menu " + ("closed" if closed else "still open"), flush=True)
elif step == "after-tab":
    # Tab pressed, until the focus it moves on is heard.
    moved = ("object:state-changed:focused 1", "focus:", "object:active-descendant-changed")
    listen(lambda heard: any(line.startswith(moved) for line in heard),
           lambda: subprocess.call(["xdotool", "key", "Tab"]) and False)
    rows = history_rows(4)
    print("rows after Tab %d" % len(rows or []), flush=True)
    fields = named("Search text")
    text = ""
    if fields:
        t = fields[0].queryText()
        text = t.getText(0, t.characterCount)
    print("search after Tab %r" % text, flush=True)
elif step == "settings":
    gear = [n for n in find(top_level("Clipboard History"), (pyatspi.ROLE_PUSH_BUTTON,))
            if n.name == "Settings" and showing(n)]
    if not gear:
        print("no gear", flush=True)
        sys.exit(1)
    def opened(heard):
        top = top_level("Settings")
        return top is not None and showing(top) and control_in("Settings", "General", (pyatspi.ROLE_PAGE_TAB,))()
    heard = listen(opened, lambda: press(gear[0]) and False)
    for line in heard:
        print("settings event " + line, flush=True)
    print("settings events %d" % len(heard), flush=True)
    top = top_level("Settings")
    if top is None:
        print("no settings window", flush=True)
        sys.exit(1)
    report_window("settings", top)
    tabs = [n for n in walk(top) if n.getRole() == pyatspi.ROLE_PAGE_TAB and showing(n)]
    print("settings page tabs %s" % " | ".join(
        t.name + (" selected" if has(t, pyatspi.STATE_SELECTED) else "") for t in tabs), flush=True)
    lists = [n for n in walk(top) if n.getRole() == pyatspi.ROLE_PAGE_TAB_LIST and showing(n)]
    print("settings page tab lists %d" % len(lists), flush=True)
    boxes = [n.name for n in walk(top) if n.getRole() == pyatspi.ROLE_CHECK_BOX and n.name == "General"]
    print("general check boxes %d" % len(boxes), flush=True)
elif step == "quick-paste":
    top = wait_for(lambda: top_level("Quick Paste"), 10)
    if top is None:
        print("no Quick Paste window", flush=True)
        sys.exit(1)
    wait_for(lambda: [l for l in find(top, (pyatspi.ROLE_LIST,)) if showing(l)], 10)
    report_window("quick paste", top)
    for lst in find(top, (pyatspi.ROLE_LIST,)):
        if showing(lst):
            print("quick paste list %r" % lst.name, flush=True)
)PY";

}  // namespace

// One run of the program serves all these checks, because the steps build on each other: the
// copies fill the history, its gear opens Settings, and Quick Paste is opened from there by its
// keys. After the run only the transcript is examined, mostly with EXPECT, so one failure does not
// hide the others.
TEST(ProgramAccessibility, HiddenWindowsStayQuietAndEveryWindowReadsByNamesAndRoles) {
  // Only xclip is named here. An empty answer means that the test can run; any other text is
  // printed as the reason for the skip.
  const QString missing = ProgramSession::unavailable({QStringLiteral("xclip")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  QByteArray output;
  // The result is kept and not asserted at once, so that the transcript can be converted first and
  // printed with the failure. The prelude has to come before the reader text, which uses its names
  // from the first statements on.
  const bool ran = ProgramSession::runProgram(
      ProgramSession::freshHome(QStringLiteral("readers")), QString::fromUtf8(kScript),
      {ProgramSession::atspiPrelude() + QString::fromUtf8(kReader)}, 180000, &output);
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  // Stops here when the run failed: the script leaves early when some steps fail, and the checks
  // below would then only report the words of steps that never ran.
  ASSERT_TRUE(ran) << text;
  // Nothing spoken from a window that is not shown.
  EXPECT_TRUE(out.contains(QStringLiteral("hidden events 0\n"))) << text;
  // The window opens on its current item, by name.
  EXPECT_TRUE(out.contains(QRegularExpression(
      QStringLiteral("open focus \\S+ \\d+ (list item|table cell) '[^']+' in 'Clipboard History'"))))
      << text;
  // Four texts were copied, one before the listener and three while it was listening. The line
  // break keeps 40 and the like from matching.
  EXPECT_TRUE(out.contains(QStringLiteral("rows 4\n"))) << text;
  // These are the labels that the reader passes to report_window, so each window is put to the
  // same three checks. A label changed on one side has to be changed on the other.
  for (const char* window : {"history", "settings", "quick paste"}) {
    const QString label = QString::fromLatin1(window);
    // The line break in the pattern ties the role to the end of the line, so the role has to be
    // exactly "frame" or "dialog".
    EXPECT_TRUE(out.contains(QRegularExpression(label + QStringLiteral(" window role (frame|dialog)\n"))))
        << window << "\n" << text;
    // A control counts when it is showing and focusable, and its name is empty or only spaces, or
    // its role is one of the vague ones, such as filler or panel. The space after 0 is printed
    // even when no controls are listed after it. On failure, the line lists each such control with
    // its parent.
    EXPECT_TRUE(out.contains(label + QStringLiteral(" unnamed controls 0 "))) << window << "\n" << text;
    // A description counts as markup as soon as it contains "<", so one with a plain less-than
    // sign would be counted as well.
    EXPECT_TRUE(out.contains(label + QStringLiteral(" descriptions with markup 0 "))) << window << "\n"
                                                                                   << text;
  }
  // The reader prints names in Python's quoted form, hence the single quotes. Only lists that are
  // showing are printed, so this also tells that the list is on screen and not merely in the tree.
  EXPECT_TRUE(out.contains(QStringLiteral("list 'History items'"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("quick paste list 'Quick Paste items'"))) << text;
  // History and Snippets: page tabs of one list, the shown one selected, none "checked".
  EXPECT_TRUE(out.contains(QStringLiteral("page tab History selected\n"))) << text;
  // The line ends right after the name. A selected tab would have " selected" there, so this
  // checks both that the Snippets tab is shown and that it is not the selected one.
  EXPECT_TRUE(out.contains(QStringLiteral("page tab Snippets\n"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("page tab lists 1\n"))) << text;
  // Counts nodes named History or Snippets, of whatever role, that have the checked state. A tab
  // that was also marked as checked would have its state told in two ways.
  EXPECT_TRUE(out.contains(QStringLiteral("checked tabs 0\n"))) << text;
  // A layered pane is one of the roles the reader treats as vague. The check on unnamed controls
  // finds it only on something focusable; this one counts any that is showing in the window.
  EXPECT_TRUE(out.contains(QStringLiteral("layered panes 0\n"))) << text;
  // "More options" opens a menu that a reader finds under its button, and closes again.
  EXPECT_TRUE(out.contains(QRegularExpression(
      QStringLiteral("More options menu 'More options' expanded True rows [1-9]"))))
      << text;
  // Printed only when two things hold at the same time after Escape: no popup menu is showing
  // under the button, and the button has lost its expanded state. The button is looked up again at
  // each poll, not kept from before the press.
  EXPECT_TRUE(out.contains(QStringLiteral("More options menu closed"))) << text;
  // Tab types nothing into the search: every row still shows.
  EXPECT_TRUE(out.contains(QStringLiteral("rows after Tab 4\n"))) << text;
  // An empty field is printed as '' and does not match, since the pattern wants at least one
  // character between the quotes. A typed tab would be printed as a backslash and a t inside the
  // quotes, and would match.
  EXPECT_FALSE(out.contains(QRegularExpression(QStringLiteral("search after Tab '[^'\\n]+'"))))
      << text;
  // Settings opens with few spoken events.
  const QRegularExpressionMatch count =
      QRegularExpression(QStringLiteral("settings events (\\d+)\n")).match(out);
  // Without a match, the captured text would be empty and toInt() would give 0, which passes the
  // limit below. This has to stop the test before that.
  ASSERT_TRUE(count.hasMatch()) << text;
  // The limit is on focus, selection and checked events, heard from before the gear is pressed
  // until the General tab is showing, and for one second more. Ten pass and eleven fail; the
  // events are printed one to a line, so a failure shows which controls sent them.
  EXPECT_LE(count.captured(1).toInt(), 10) << text;
  // General has to be the first tab and the selected one, with at least one more after it:
  // "General selected | " and then a letter, digit or underscore. The names of the other tabs are
  // left open.
  EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("settings page tabs General selected \\| \\w"))))
      << text;
  // All the tabs belong to one list. The word "settings" in front keeps this apart from the line
  // that the history step prints for its own window.
  EXPECT_TRUE(out.contains(QStringLiteral("settings page tab lists 1\n"))) << text;
  // General has to be there as a page tab and not as a check box too. Hidden ones count here as
  // well, since this step does not ask whether a box is showing.
  EXPECT_TRUE(out.contains(QStringLiteral("general check boxes 0\n"))) << text;
}
