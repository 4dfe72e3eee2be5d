// SPDX-License-Identifier: GPL-3.0-or-later
// The snippet cards of the real program's tray under the test X server: docked at the bottom
// edge, the tray's Snippets switch shows the snippet strip, its New button saves a snippet that
// appears as a card, and a click on the card puts the snippet's text on the clipboard.
#include <gtest/gtest.h>

#include <QJsonObject>

#include "Support/ProgramSession.h"

namespace {

// Typed keys go to whichever window has the keyboard, so the sheet must be active before the name,
// Tab and text are sent. The reader's "point x y" line is kept in card.log; sed strips the word,
// and $point stays unquoted so that xdotool gets two arguments. The clipboard is polled for up to
// 40 times 0.25 s and then printed whether it matched or not. The closing exit 0 leaves the
// verdict on that to the test's checks.
const char* kScript = R"SH(
reader="$1"
sheet() { visible_window '^New Snippet$'; }
start_desktop
open_history
xdotool windowactivate --sync "$(shown)" 2>/dev/null
wait_active "$(shown)"
atspi "$reader" tab
shot tray-snippets-tab
atspi "$reader" create || { tail -30 "$HOME/program.log"; exit 1; }
for _ in $(seq 1 50); do [ -n "$(sheet)" ] && break; sleep 0.1; done
[ -n "$(sheet)" ] && echo "new snippet window shown" || { echo "no window"; exit 1; }
wait_active "$(sheet)"
xdotool type --delay 60 "Greeting"
xdotool key Tab
xdotool type --delay 40 "Hello from the tray"
atspi "$reader" save
for _ in $(seq 1 30); do [ -z "$(sheet)" ] && break; sleep 0.1; done
atspi "$reader" card >"$HOME/card.log"; cat "$HOME/card.log"
point=$(sed -n 's/^point //p' "$HOME/card.log")
shot tray-snippet-cards
[ -n "$point" ] || { tail -30 "$HOME/program.log"; exit 1; }
xdotool mousemove $point click 1
for _ in $(seq 1 40); do
  [ "$(xclip -o -selection clipboard 2>/dev/null)" = "Hello from the tray" ] && break
  sleep 0.25
done
echo "clipboard $(xclip -o -selection clipboard 2>/dev/null)"
exit 0
)SH";

// Runs one step per call, chosen by the first argument, and finds its node afresh each time. The
// switch and the strip are both named "Snippets", so the role tells them apart. The card is looked
// for inside the strip alone, and its centre is printed for the script to click. Nodes can vanish
// while the tree is walked, hence the swallowed exceptions. A create button or card that is not
// found ends the step with status 1; the tab and save steps just print what they found.
const char* kReader = R"PY(
step = sys.argv[1]

def node(name, roles=None, within=None):
    for app in program_apps():
        for n in walk(within or app):
            try:
                if n.name == name and showing(n) and (roles is None or n.getRole() in roles):
                    return n
            except Exception:
                pass
    return None

def strip():
    return node("Snippets", (pyatspi.ROLE_LIST,))

if step == "tab":
    button = wait_for(lambda: node("Snippets", (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON,
                                                pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON,
                                                pyatspi.ROLE_PAGE_TAB)), 8)
    print("tab button " + ("found" if button else "missing"), flush=True)
    if button:
        where = centre(button).split()
        subprocess.call(["xdotool", "mousemove", where[0], where[1], "click", "1"])
elif step == "create":
    button = wait_for(lambda: node("New Snippet", None), 8)
    print("create button " + ("found" if button else "missing"), flush=True)
    if not button:
        names = []
        for app in program_apps():
            for n in walk(app):
                try:
                    if n.name and showing(n):
                        names.append("%s(%s)" % (n.name, n.getRoleName()))
                except Exception:
                    pass
        print("shown: " + " | ".join(names), flush=True)
        sys.exit(1)
    press(button)
elif step == "save":
    button = wait_for(lambda: node("Save"), 8)
    print("save button " + ("found" if button else "missing"), flush=True)
    if button:
        press(button)
elif step == "card":
    card = wait_for(lambda: strip() and node("Greeting", (pyatspi.ROLE_LIST_ITEM,), strip()), 10)
    if not card:
        print("card missing", flush=True)
        sys.exit(1)
    print("card " + card.name + " / " + (card.description or ""), flush=True)
    print("point " + centre(card), flush=True)
)PY";

}  // namespace

TEST(TraySnippetCardsProgram, ASnippetMadeInTheTrayIsACardAndAClickCopiesIt) {
  const QString missing = ProgramSession::unavailable(
      {QStringLiteral("trayer"), QStringLiteral("xdotool"), QStringLiteral("xclip")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("tray-snippet-cards"));
  // The tray has to stay up while the New Snippet window holds the keyboard, since the new card is
  // then looked for and clicked in it; that is why auto-hide is off.
  ProgramSession::writeSettings(home, QJsonObject{{"windowAppearAnimation", "instant"},
                                                  {"copyHistoryDockPosition", "bottom"},
                                                  {"horizontalTrayExpanded", true},
                                                  {"dockedWindowAutoHide", false}});
  QByteArray output;
  // The result of the run is not asserted; the printed markers decide. A script that stops early
  // leaves out the later ones, so the first failing check below shows how far it came.
  ProgramSession::runProgram(home, QString::fromUtf8(kScript), {QString::fromUtf8(kReader)},
                             120000, &output);
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("tab button found"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("new snippet window shown"))) << text;
  // The reader joins the card's accessible name and description with " / ", so this one line
  // checks both typed fields.
  EXPECT_TRUE(out.contains(QStringLiteral("card Greeting / Hello from the tray"))) << text;
  // The script never copies this text itself, so it can reach the clipboard only through the
  // program.
  EXPECT_TRUE(out.contains(QStringLiteral("clipboard Hello from the tray"))) << text;
}
