// SPDX-License-Identifier: GPL-3.0-or-later
// A closed menu of the Settings window as a screen reader meets it in the real program: labelled
// by the words beside it, and its value the choice it shows, read as readers read a combo box's
// value (the selected entry of its list, else its text). A choice made with the keyboard is the
// value read next.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "Support/ProgramSession.h"

namespace {

const char* kScript = R"SH(
reader="$1"
read_combo() { /usr/bin/python3 -c "$reader" "$@" || { tail -30 "$HOME/program.log"; exit 1; }; }
start_desktop
open_tray_menu || exit 1
# "Settings…" is the menu's first entry.
xdotool key Down Return
wait_window '^Settings$' || { echo "no settings window"; tail -30 "$HOME/program.log"; exit 1; }
settings=$(visible_window '^Settings$')
wait_window_settled "$settings"
xdotool windowactivate "$settings" 2>/dev/null
wait_active "$settings"
read_combo read "Single-Click Action"
read_combo focus "Single-Click Action"
xdotool key Down
read_combo changed "Single-Click Action"
)SH";

// Steps of the reader ($1), each for the menu labelled $2:
// "read": prints "labelled LABELS", "name NAME" and "value VALUE".
// "focus": the menu takes the keyboard; prints "focused".
// "changed": until the value is another than the first read's; prints "value VALUE".
const char* kReader = R"PY(
step, label = sys.argv[1], sys.argv[2]

def labels_of(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names

def combo():
    root = top_level("Settings")
    for node in (find(root, (pyatspi.ROLE_COMBO_BOX,)) if root is not None else []):
        try:
            if showing(node) and label in labels_of(node):
                return node
        except Exception:
            pass
    return None

def selected_name(node):
    try:
        selection = node.querySelection()
    except NotImplementedError:
        return None
    if selection.nSelectedChildren != 1:
        return None
    child = selection.getSelectedChild(0)
    if child.getRole() == pyatspi.ROLE_MENU:
        return selected_name(child)
    return child.name

def value(node):
    # As a reader takes a combo box's value: the selected entry of the box or of its list, else
    # the box's text (its name is its label's, never the value).
    for holder in [node] + [node.getChildAtIndex(i) for i in range(min(node.childCount, 1))]:
        name = selected_name(holder)
        if name:
            return name
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return ""

box = wait_for(combo, 10)
if box is None:
    print("no menu labelled " + label, flush=True)
    sys.exit(1)
if step == "read":
    print("labelled " + " | ".join(labels_of(box)), flush=True)
    print("name " + box.name, flush=True)
    print("value " + value(box), flush=True)
elif step == "focus":
    box.queryComponent().grabFocus()
    if wait_for(lambda: box.getState().contains(pyatspi.STATE_FOCUSED), 10):
        print("focused", flush=True)
elif step == "changed":
    first = value(box)
    wait_for(lambda: value(box) != first and value(box), 10)
    print("value " + value(box), flush=True)
)PY";

}  // namespace

TEST(SettingsComboReaderProgram, AClosedMenuReadsAsItsLabelWithTheChoiceItShowsAsItsValue) {
  const QString missing = ProgramSession::unavailable(
      {QStringLiteral("trayer"), QStringLiteral("xdotool")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("settings-combo-reader"));
  QByteArray output;
  ASSERT_TRUE(ProgramSession::runProgram(home, QString::fromUtf8(kScript),
                                         {ProgramSession::atspiPrelude() + QString::fromUtf8(kReader)},
                                         120000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("\nlabelled Single-Click Action\n"))) << text;
  // The name is the label's words alone: a reader that takes the name says no choice twice.
  EXPECT_TRUE(out.contains(QStringLiteral("\nname Single-Click Action\n"))) << text;
  // The default choice, then the next one after the Down key.
  EXPECT_TRUE(out.contains(QStringLiteral("\nvalue Copy\n"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("\nfocused\n"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("\nvalue Paste\n"))) << text;
}
