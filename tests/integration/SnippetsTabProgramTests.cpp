// SPDX-License-Identifier: GPL-3.0-or-later
// The snippet library of the real program, as a user meets it under the test X server: a copied
// text saved with the item menu's "Save as Snippet" is in the history window's Snippets tab
// after the program is quit and started again, and Return on its row pastes it into the editor
// that was in front.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonObject>

#include "Support/ProgramSession.h"

namespace {

// The number of Down presses is worked out from the menu as read: awk splits it at " | " and
// prints the index of "Save As" minus one, so a fourth entry needs three presses. The settings
// file is marked before Return, since a mark taken later could already include the change being
// waited for. The restart comes before the tab is read, so the row found there must come from what
// was stored. The paste target is brought to the front before the history opens, as that is where
// the paste has to land.
const char* kScript = R"SH(
finder="$1"

start_desktop
copy --target "text/plain=Kind regards, the snippet team"
kill "$clip"; clip=""
open_history
where=$(atspi "$finder" row) || { echo "no row"; tail -40 "$HOME/program.log"; exit 1; }
xdotool mousemove $where click 3
wait_menu || echo "no row menu"
menu=$(atspi 'print(read_menu() or "", flush=True)')
echo "$menu"
downs=$(printf '%s\n' "${menu#menu }" | awk -F' \\| ' '{for (i = 1; i <= NF; i++) if ($i == "Save As") { print i - 1; exit }}')
[ -n "$downs" ] || { echo "no Save As entry"; exit 1; }
# spacing: one key after the other
for _ in $(seq 1 "$downs"); do xdotool key Down; sleep 0.1; done
# Save As opens its submenu, whose first entry makes the snippet.
# Reading the submenu moves its highlight down once: Up goes back to its first entry.
xdotool key Right
wait_menu 2 || echo "no Save As menu"
atspi 'print("sub" + (read_menu() or ""), flush=True)'
# The snippet made: the menus close and the settings file, which keeps the snippets, changes.
before=$(file_mark "$XDG_CONFIG_HOME/Zelkora/defaults.json")
xdotool key Up Return
wait_no_menu
wait_file_changed "$XDG_CONFIG_HOME/Zelkora/defaults.json" "$before" || echo "no snippet stored"

kill -TERM "$zelkora"; wait "$zelkora"; echo "quit $?"
zelkora=""
start_program

# The editor the paste goes to is in front when the window opens.
"$tools/paste_target" >"$HOME/target.log" 2>&1 & remember $!
for _ in $(seq 1 100); do grep -q '^ready' "$HOME/target.log" && break; sleep 0.1; done
editor=$(sed -n 's/^ready //p' "$HOME/target.log" | head -1)
[ -n "$editor" ] || { echo "the editor never took the keyboard"; exit 1; }
xdotool windowactivate --sync "$editor" 2>/dev/null
wait_active "$editor"
open_history
xdotool windowactivate --sync "$(shown)" 2>/dev/null
wait_active "$(shown)"
# End switches to the Snippets tab.
xdotool key End
atspi "$finder" snippet || { grep -i snippet "$HOME/program.log" | tail -20; exit 1; }
shot snippets-tab
xdotool key Down
shot snippets-tab-highlight
xdotool key Return
text=""
for _ in $(seq 1 30); do
  sleep 0.2
  text=$(xclip -o -selection clipboard 2>/dev/null)
  [ "$text" = "Kind regards, the snippet team" ] && break
done
echo "clipboard $text"
for _ in $(seq 1 30); do grep -q '^text:Kind regards' "$HOME/target.log" && break; sleep 0.2; done
sed -n 's/^text:/editor /p' "$HOME/target.log" | tail -1
exit 0
)SH";

// "row": the centre of the history row with the copied text. "snippet": the Snippets tab's row.
const char* kFinder = R"PY(
def named_prefix(prefix):
    return [n for app in program_apps() for n in walk(app)
            if (n.name or "").startswith(prefix) and showing(n)]

def row():
    rows = [n for n in named_prefix("Kind regards") if n.getRole() == pyatspi.ROLE_LIST_ITEM]
    return centre(rows[0]) if rows else None

def snippet_row():
    tabs = [n for n in named("Snippets") if n.getRole() != pyatspi.ROLE_PUSH_BUTTON]
    for tab in tabs:
        for n in walk(tab):
            if (n.name or "").startswith("Kind regards") and showing(n):
                return n.name + " / " + (n.description or "")
    return None

if sys.argv[1] == "row":
    where = wait_for(row)
    print(where or "", flush=True)
    sys.exit(0 if where else 1)
found = wait_for(snippet_row)
print("snippet row " + str(found), flush=True)
sys.exit(0 if found else 1)
)PY";

}  // namespace

// Follows one text through its whole way: copied, saved from the menu, kept over a restart,
// pasted. The expectations stand in the order the session prints their phrases, so the first one
// that fails marks the stage that broke.
TEST(SnippetsTabProgram, ASnippetSavedFromTheItemMenuOutlivesARestartAndReturnPastesIt) {
  // xclip is needed here because the script reads the clipboard back after the paste.
  const QString missing = ProgramSession::unavailable(
      {QStringLiteral("trayer"), QStringLiteral("xdotool"), QStringLiteral("xclip")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("snippets"));
  ProgramSession::writeSettings(home, QJsonObject{{"windowAppearAnimation", "instant"},
                                                  {"enableSmartSearchFilters", false}});
  QByteArray output;
  // kFinder becomes the script's "$1"; it is called once with "row" for the history and once with
  // "snippet" for the tab.
  ProgramSession::runProgram(home, QString::fromUtf8(kScript), {QString::fromUtf8(kFinder)},
                             120000, &output);
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  // The script puts "sub" in front of read_menu's "menu ..." line, which gives "submenu". The
  // phrase therefore also checks that the snippet entry is the first one, which the script's Up
  // and Return rely on.
  EXPECT_TRUE(out.contains(QStringLiteral("submenu Snippet…"))) << text;
  // The status comes from the shell's wait after a TERM signal. Zero means the program handled the
  // signal and ended by itself; a process killed by it would give 143 (128 + 15).
  EXPECT_TRUE(out.contains(QStringLiteral("quit 0"))) << text;
  // When the wait runs out the finder prints "snippet row None", which does not match.
  EXPECT_TRUE(out.contains(QStringLiteral("snippet row Kind regards"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("clipboard Kind regards, the snippet team"))) << text;
  // The paste target logs its content as "text:" lines; sed rewrites them to "editor " and the
  // last one is kept. Checked apart from the clipboard, because a text can reach the clipboard
  // without being typed into the editor.
  EXPECT_TRUE(out.contains(QStringLiteral("editor Kind regards, the snippet team"))) << text;
}
