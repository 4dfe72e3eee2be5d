// SPDX-License-Identifier: GPL-3.0-or-later
// The real program in Wayland sessions: headless compositors (sway for wlroots, kwin_wayland for
// KDE, mutter for GNOME) each with Xwayland, the program's windows on Xwayland, Wayland programs
// beside them (foot, wl-copy, a clipboard owner of our own). What the program took in is read
// from its SQLite store; what it wrote back, with wl-paste.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QUuid>
#include <QStandardPaths>

#include "Support/ProgramSession.h"
#include "wayland/WaylandSessionScript.h"

namespace {

using namespace WaylandSessionScript;

// In a wlroots or KDE session: copies made while a Wayland window is in front are taken in at
// once, each of ten made within a second, in order, with the window's program as their source;
// a copy the password manager hint marks stays concealed; an item written back is what a
// Wayland program pastes; a paste with a Wayland window in front says what it did; and the text
// selected in a Wayland program (the primary selection) is what the append action adds.
const char* kClipboardSession = R"SH(
start_compositor "$1"
wayland_window notes
start_program
wait_front_told
grep -a -o "Window in front: .*" "$HOME/program.log"
wl-copy "first wayland copy"
wait_rows 1; echo "after one: $(rows)"
# Ten copies within a second, each by a program of its own that lives until the next replaces it.
started=$(date +%s%N)
# spacing: the burst's copies come apart
for i in 1 2 3 4 5 6 7 8 9 10; do wl-copy "burst $i"; sleep 0.04; done
echo "burst took under a second: $(( ($(date +%s%N) - started) < 1000000000 ))"
wait_rows 11; echo "after burst: $(count_rows)"
echo "burst order: $(sqlite3 "$store" "SELECT group_concat(content, ',') FROM (SELECT content FROM ClipboardItem WHERE content LIKE 'burst %' ORDER BY date)")"
own_wayland "text/plain=hunter2 secret" "x-kde-passwordManagerHint=secret"
wait_rows 12
echo "concealed: $("$program" --action copy-last-item)"
wl-copy "plain again"
wait_rows 13
wl-copy --clear
# The clear reaches the program (which offers the newest item again, as after any owner's end)
# before the copy back; nothing tells that outside.
sleep 0.3
echo "copy back: $("$program" --action copy-last-item)"
echo "pasted by wl-paste: $(wl-paste --no-newline 2>&1)"
answer=$("$program" --action paste-last-item 2>&1); status=$?
echo "paste answer: $answer (exit $status)"
# What the paste wrote is not taken in: half a second for a row that would come.
# stays-unchanged: no row comes of the paste
sleep 0.5
echo "rows at end: $(count_rows)"
echo "concealed rows: $(sqlite3 "$store" "SELECT count(*) FROM ClipboardItem WHERE isConcealed = 1")"
echo "secret in the store: $(sqlite3 "$store" .dump | grep -c hunter2)"
# Text selected in a Wayland program (its primary selection) is appended to the newest item.
own_wayland --primary "text/plain=selected words"
echo "append action: $("$program" --action append 2>&1) (exit $?)"
for _ in $(seq 1 30); do [ "$(wl-paste --no-newline 2>&1)" = "plain again selected words" ] && break; sleep 0.1; done
echo "after the append: $(wl-paste --no-newline 2>&1)"
)SH";

// `pasteAnswer`: what `--action paste-last-item` says with the Wayland window in front.
void checkClipboardSession(const char* compositor, const QString& tool, const QString& pasteAnswer) {
  QString missing;
  if (!hasTools({tool, QStringLiteral("Xwayland"), QStringLiteral("mousepad"), QStringLiteral("wl-copy"),
                 QStringLiteral("sqlite3"), QStringLiteral("xhost"), QStringLiteral("dbus-run-session")},
                &missing))
    GTEST_SKIP() << "needs " << missing.toStdString();
  int exitCode = -1;
  const QByteArray output =
      runSession(QStringLiteral("wayland-") + compositor, QString::fromUtf8(kClipboardSession),
                 {QString::fromUtf8(compositor)}, &exitCode);
  const QString text = QString::fromUtf8(output);
  ASSERT_EQ(exitCode, 0) << output.constData();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("after one: first wayland copy \\[[^]]*mousepad[^]]*\\]\\|"),
                                 QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption)
                  .match(text)
                  .hasMatch())
      << "taken in at once, from the Wayland window's program\n"
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("after burst: 11\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral(
      "burst order: burst 1,burst 2,burst 3,burst 4,burst 5,burst 6,burst 7,burst 8,burst 9,burst 10\n")))
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("concealed: Copied: Concealed text\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("copy back: Copied: Text\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("pasted by wl-paste: plain again\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("paste answer: ") + pasteAnswer + u'\n'))
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("rows at end: 13\n")))
      << "nothing taken in twice, and our own writes not at all\n"
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("concealed rows: 1\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("secret in the store: 0\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("after the append: plain again selected words\n")))
      << "the Wayland primary selection appended to the newest item\n"
      << output.constData();
}

TEST(WaylandSessionTest, WlrootsClipboardFollowsWaylandWindows) {
  // The compositor's virtual keyboard reaches the Wayland window.
  checkClipboardSession("sway", QStringLiteral("sway"), QStringLiteral("Pasted: Text (exit 0)"));
}

TEST(WaylandSessionTest, KdeClipboardFollowsWaylandWindows) {
  // No key press reaches the Wayland window, and none goes into an X11 window behind it.
  checkClipboardSession("kwin", QStringLiteral("kwin_wayland"),
                        QStringLiteral("Copied \u2014 press Ctrl+V to paste (exit 1)"));
}

// In a wlroots session the paste reaches the Wayland program in front through the compositor's
// virtual keyboard: a Qt line edit on Wayland gets the newest item with Ctrl+V (Ctrl+V alone,
// also while the user's keyboard still holds Ctrl, Alt and Shift: the virtual keyboard's keys
// carry its own modifiers), and a terminal
// (foot, a raw terminal reading what arrives) gets it with Ctrl+Shift+V; a Ctrl+V would reach
// it as the byte 0x16 instead. A hotkey feature's action (bound to a desktop shortcut on sway)
// runs it whatever window is in front.
TEST(WaylandSessionTest, WlrootsPasteReachesWaylandWindows) {
  QString missing;
  if (!hasTools({QStringLiteral("sway"), QStringLiteral("Xwayland"), QStringLiteral("foot"),
                 QStringLiteral("wl-copy"), QStringLiteral("sqlite3"), QStringLiteral("xhost"),
                 QStringLiteral("swaymsg"), QStringLiteral("xdotool")},
                &missing))
    GTEST_SKIP() << "needs " << missing.toStdString();
  int exitCode = -1;
  const QByteArray output = runSession(QStringLiteral("wayland-paste"), QStringLiteral(R"SH(
start_compositor sway
focused_app() {
  SWAYSOCK=$(ls "$_wl_dir"/sway-ipc.*.sock | head -1) swaymsg -t get_tree 2>/dev/null | python3 -c '
import json, sys
def focused(node):
    if node.get("focused"):
        return node.get("app_id") or ""
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        found = focused(child)
        if found is not None:
            return found
print(focused(json.load(sys.stdin)) or "")'
}
QT_QPA_PLATFORM=wayland "$tools/paste_target" >"$HOME/target.log" 2>&1 & remember $!
for _ in $(seq 1 100); do grep -q '^ready' "$HOME/target.log" && break; sleep 0.1; done
echo "line edit in front: $(focused_app)"
start_program
wl-copy "pasted into the Wayland line edit"
wait_rows 1
answer=$("$program" --action paste-last-item 2>&1); status=$?
echo "paste answer: $answer (exit $status)"
for _ in $(seq 1 50); do grep -q '^text:pasted' "$HOME/target.log" && break; sleep 0.1; done
echo "line edit holds: $(grep '^text:' "$HOME/target.log" | tail -1)"
# As a desktop shortcut on Ctrl+Alt+Shift runs it: the user's keyboard still holds the
# shortcut's modifiers while the item is pasted.
wl-copy " while held"
wait_rows 2
keys_before=$(grep -c '^keys:' "$HOME/target.log")
"$tools/wlr_hold_keys" 2500 ctrl alt shift >"$HOME/hold.log" 2>&1 & holder=$!
for _ in $(seq 1 50); do grep -q '^held' "$HOME/hold.log" && break; sleep 0.1; done
answer=$("$program" --action paste-last-item 2>&1); status=$?
echo "held paste answer: $answer (exit $status)"
for _ in $(seq 1 50); do grep -q '^text:pasted into the Wayland line edit while held' "$HOME/target.log" && break; sleep 0.1; done
echo "line edit holds: $(grep '^text:' "$HOME/target.log" | tail -1)"
echo "keys while held: $(grep '^keys:' "$HOME/target.log" | tail -n +$((keys_before + 1)) | tr '\n' ' ')"
wait $holder
foot --app-id foot sh -c "stty raw -echo; touch '$HOME/terminal.raw'; head -c 22 >'$HOME/terminal.txt'" >/dev/null 2>&1 & remember $!
for _ in $(seq 1 100); do [ "$(focused_app)" = foot ] && break; sleep 0.1; done
wait_until 50 test -f "$HOME/terminal.raw"
program_sees_front
wl-copy "pasted into a terminal"
wait_rows 3
answer=$("$program" --action paste-last-item 2>&1); status=$?
echo "terminal paste answer: $answer (exit $status)"
for _ in $(seq 1 50); do [ "$(wc -c <"$HOME/terminal.txt" 2>/dev/null)" -ge 22 ] 2>/dev/null && break; sleep 0.1; done
echo "terminal read: $(tr -c '[:print:]' '?' <"$HOME/terminal.txt" 2>/dev/null)"
# A hotkey feature's action, as a desktop shortcut runs it: the history window shows.
echo "history action: $("$program" --action history 2>&1) (exit $?)"
wait_shown && echo "history window shown"
)SH"),
                                       {}, &exitCode);
  ASSERT_EQ(exitCode, 0) << output.constData();
  const QString text = QString::fromUtf8(output);
  EXPECT_TRUE(text.contains(QStringLiteral("paste answer: Pasted: Text (exit 0)\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("line edit holds: text:pasted into the Wayland line edit\n")))
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("held paste answer: Pasted: Text (exit 0)\n"))) << output.constData();
  EXPECT_TRUE(text.contains(
      QStringLiteral("line edit holds: text:pasted into the Wayland line edit while held\n")))
      << "pasted while the user's keyboard held Ctrl, Alt and Shift\n"
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("keys while held: keys:Ctrl+V \n")))
      << "the line edit got Ctrl+V alone\n"
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("terminal paste answer: Pasted: Text (exit 0)\n")))
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("terminal read: pasted into a terminal\n")))
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("history action: Started (exit 0)\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("history window shown\n"))) << output.constData();
}

// With a Wayland program's line edit in front (KDE and wlroots): `--action paste-last-item`
// pastes the newest item into it; Quick Paste (its action, as a desktop shortcut runs it)
// opens the panel, which takes the keyboard, and its first digit pastes the newest item into the
// line edit once the compositor has given it the keyboard back; so does a row of the history
// window, chosen with the keyboard (the line edit is activated again through the compositor). Then a window whose application
// id is a terminal's gets the paste as Ctrl+Shift+V. On KDE the program's desktop entry (absolute Exec, KWin's
// fake-input interface named) is installed in the session's data folder before KWin starts.
const char* kPasteSession = R"SH(
if [ "$1" = kwin ]; then
  mkdir -p "$HOME/.local/share/applications"
  printf '[Desktop Entry]\nType=Application\nName=Zelkora\nExec=%s\nX-KDE-Wayland-Interfaces=org_kde_kwin_fake_input\n' \
    "$(readlink -f "$program")" >"$HOME/.local/share/applications/com.brellow.Zelkora.desktop"
fi
# Return in the history window pastes.
mkdir -p "$HOME/.config/Zelkora"
/usr/bin/python3 - "$HOME/.config/Zelkora/defaults.json" <<'PY'
import json, os, sys
settings = json.load(open(sys.argv[1])) if os.path.exists(sys.argv[1]) else {}
settings.update({"singleClickAction": "paste", "windowAppearAnimation": "instant",
                 "enableSmartSearchFilters": False})
json.dump(settings, open(sys.argv[1], "w"))
PY
start_compositor "$1"
panel() { visible_window '^Quick Paste$'; }
wait_panel() { for _ in $(seq 1 50); do [ -n "$(panel)" ] && return 0; sleep 0.1; done; return 1; }
wait_no_panel() { for _ in $(seq 1 50); do [ -z "$(panel)" ] && return 0; sleep 0.1; done; return 1; }
wait_text() { for _ in $(seq 1 50); do grep -qx "text:$1" "$HOME/target.log" && return 0; sleep 0.1; done; return 1; }
QT_QPA_PLATFORM=wayland "$tools/paste_target" >"$HOME/target.log" 2>&1 & remember $!
for _ in $(seq 1 150); do grep -q '^ready' "$HOME/target.log" && break; sleep 0.1; done
grep -q '^ready' "$HOME/target.log" && echo "line edit has the keyboard"
start_program
wait_front_told
wl-copy "first item"
wait_rows 1
answer=$("$program" --action paste-last-item 2>&1); status=$?
echo "paste answer: $answer (exit $status)"
wait_text "first item"
echo "line edit holds: $(grep '^text:' "$HOME/target.log" | tail -1)"
wl-copy " newest item"
wait_rows 2
echo "quick paste action: $("$program" --action quick-paste 2>&1) (exit $?)"
wait_panel && echo "panel shown" || tail -20 "$HOME/program.log"
[ -n "${SCREENSHOT_DIR:-}" ] && QT_QPA_PLATFORM=xcb "$tools/screen_grab" "$SCREENSHOT_DIR/wayland-quick-paste-$1.png" "$(panel)" 2>/dev/null
wait_until 30 has_focus "$(panel)"
xdotool key 1
wait_no_panel && echo "panel hidden"
wait_text "first item newest item"
echo "line edit holds: $(grep '^text:' "$HOME/target.log" | tail -1)"
# The history window: its second row (Down from the newest), chosen with Return, is pasted into
# the line edit.
"$program" --action open >/dev/null
wait_shown && echo "history shown" || tail -20 "$HOME/program.log"
xdotool windowactivate --sync "$(shown)" 2>/dev/null
for _ in $(seq 1 50); do [ "$(xdotool getactivewindow 2>/dev/null)" = "$(shown)" ] && break; sleep 0.1; done
wait_until 30 has_focus "$(shown)"
xdotool key Down Return
wait_text "first item newest itemfirst item"
echo "line edit holds: $(grep '^text:' "$HOME/target.log" | tail -1)"
# A window whose application id is a terminal's (foot does not run under headless KWin).
told=$(front_told)
QT_QPA_PLATFORM=wayland "$tools/paste_target" --app-id org.kde.konsole >"$HOME/terminal.log" 2>&1 & remember $!
for _ in $(seq 1 150); do grep -q '^ready' "$HOME/terminal.log" && break; sleep 0.1; done
grep -q '^ready' "$HOME/terminal.log" && echo "terminal has the keyboard"
program_sees_front "$told"
answer=$("$program" --action paste-last-item 2>&1); status=$?
echo "terminal paste answer: $answer (exit $status)"
for _ in $(seq 1 50); do grep -q '^keys:' "$HOME/terminal.log" && break; sleep 0.1; done
echo "terminal keys: $(grep '^keys:' "$HOME/terminal.log" | tr '\n' ' ')"
)SH";

void checkPasteSession(const char* compositor, const QString& tool) {
  QString missing;
  if (!hasTools({tool, QStringLiteral("Xwayland"), QStringLiteral("wl-copy"), QStringLiteral("sqlite3"),
                 QStringLiteral("xhost"), QStringLiteral("xdotool")},
                &missing))
    GTEST_SKIP() << "needs " << missing.toStdString();
  int exitCode = -1;
  const QByteArray output =
      runSession(QStringLiteral("wayland-paste-") + compositor, QString::fromUtf8(kPasteSession),
                 {QString::fromUtf8(compositor)}, &exitCode);
  ASSERT_EQ(exitCode, 0) << output.constData();
  const QString text = QString::fromUtf8(output);
  EXPECT_TRUE(text.contains(QStringLiteral("line edit has the keyboard\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("paste answer: Pasted: Text (exit 0)\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("line edit holds: text:first item\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("panel shown\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("panel hidden\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("line edit holds: text:first item newest item\n")))
      << "the first digit pasted the newest item into the window in front before the panel\n"
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("history shown\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("line edit holds: text:first item newest itemfirst item\n")))
      << "the history window's row pasted into the window in front before it\n"
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("terminal has the keyboard\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("terminal paste answer: Pasted: Text (exit 0)\n")))
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("terminal keys: keys:Ctrl+Shift+V \n")))
      << "Ctrl+Shift+V for the terminal\n"
      << output.constData();
}

TEST(WaylandSessionTest, KdePasteReachesWaylandWindows) {
  checkPasteSession("kwin", QStringLiteral("kwin_wayland"));
}

TEST(WaylandSessionTest, WlrootsQuickPastePastesIntoTheWaylandWindowBeforeIt) {
  checkPasteSession("sway", QStringLiteral("sway"));
}

// The ignored applications match Wayland programs by the window in front: a copy made while the
// ignored editor is in front is not taken in, one made while a terminal is in front is.
TEST(WaylandSessionTest, IgnoredApplicationsMatchWaylandPrograms) {
  QString missing;
  if (!hasTools({QStringLiteral("sway"), QStringLiteral("Xwayland"), QStringLiteral("mousepad"),
                 QStringLiteral("foot"), QStringLiteral("wl-copy"), QStringLiteral("sqlite3"),
                 QStringLiteral("xhost"), QStringLiteral("swaymsg")},
                &missing))
    GTEST_SKIP() << "needs " << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("wayland-ignored"));
  QJsonArray ignored;
  for (const char* id : {"org.xfce.mousepad", "mousepad"})
    ignored.append(QJsonObject{{"id", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
                               {"bundleIdentifier", id},
                               {"name", "Mousepad"},
                               {"path", ""},
                               {"ignoresCopies", true},
                               {"ignoresSound", true},
                               {"ignoresPreview", true}});
  ProgramSession::writeSettings(
      home, QJsonObject{{"ignoredApps",
                         QJsonObject{{"$data", QString::fromLatin1(QJsonDocument(ignored)
                                                                       .toJson(QJsonDocument::Compact)
                                                                       .toBase64())}}}});
  QByteArray output;
  int exitCode = -1;
  ProgramSession::runProgram(home, QString::fromUtf8(kWaylandPrelude) + QStringLiteral(R"SH(
start_compositor sway
wayland_window ignored
start_program
wl-copy "copied in the ignored editor"
# The copy is not taken in (nothing to wait on): a second and a half for the program to pass it
# by while the editor is still in front.
# stays-unchanged: the ignored editor's copy is not taken in
sleep 1.5
foot --title terminal >/dev/null 2>&1 & remember $!
for _ in $(seq 1 50); do
  SWAYSOCK=$(ls "$_wl_dir"/sway-ipc.*.sock | head -1) swaymsg -t get_tree 2>/dev/null |
    grep -q '"app_id": "foot"' && break
  sleep 0.1
done
program_sees_front
wl-copy "copied in the terminal"
# And no row of the ignored copy comes after it: a second for one that would.
# stays-unchanged: no row of the ignored copy comes after it
wait_rows 1; sleep 1
echo "rows: $(rows)"
)SH"),
                             {}, 120000, &output, &exitCode);
  ASSERT_EQ(exitCode, 0) << output.constData();
  EXPECT_TRUE(QString::fromUtf8(output).contains(
      QRegularExpression(QStringLiteral("rows: copied in the terminal \\[[^]]*foot[^]]*\\]\\|\n"),
                         QRegularExpression::CaseInsensitiveOption)))
      << output.constData();
}

// A copy outlives the Wayland program that made it: wl-copy serving one paste ends after the
// program read it, and the clipboard, left empty, is offered again from the history. A program
// whose last offer was an empty text (it cleared its clipboard) and a password manager's
// concealed copy leave the clipboard empty when they end. With the setting off the clipboard
// stays empty.
const char* kOwnerQuitsSession = R"SH(
start_compositor sway
start_program
wl-copy --foreground --paste-once "copy of a program that ended" & copier=$!; remember $copier
wait_rows 1
for _ in $(seq 1 30); do kill -0 $copier 2>/dev/null || break; sleep 0.1; done
echo "wl-copy still runs: $(kill -0 $copier 2>/dev/null && echo yes || echo no)"
_clipboard_is() { [ "$(wl-paste --no-newline 2>/dev/null)" = "$1" ]; }
# Offered again from the history (with the setting off: three seconds in which it is not).
wait_until 30 _clipboard_is "copy of a program that ended"
echo "after its end: $(wl-paste --no-newline 2>&1)"
# An owner whose last offer is an empty text, then one of a concealed copy, each read by the
# program before it ends; nothing is offered again after either (the 0.6 s after each end are
# for an offer that would come).
own_wayland "text/plain="
wait_until 30 _clipboard_is ""
# The program keeps nothing of an empty text, so its reading shows nowhere: half a second.
sleep 0.5
kill $owner; wait $owner 2>/dev/null
# stays-unchanged: 0.6 s for an offer that would come
sleep 0.6
echo "cleared after its end: $(wl-paste --no-newline 2>&1)"
own_wayland "text/plain=hunter2 secret" "x-kde-passwordManagerHint=secret"
wait_rows 2
kill $owner; wait $owner 2>/dev/null
# stays-unchanged: 0.6 s for an offer that would come
sleep 0.6
echo "concealed after its end: $(wl-paste --no-newline 2>&1)"
echo "hint after its end: $(wl-paste --type x-kde-passwordManagerHint --no-newline 2>&1)"
)SH";

TEST(WaylandSessionTest, ClipboardOutlivesTheProgramThatCopied) {
  QString missing;
  if (!hasTools({QStringLiteral("sway"), QStringLiteral("Xwayland"), QStringLiteral("wl-copy"),
                 QStringLiteral("wl-paste"), QStringLiteral("sqlite3"), QStringLiteral("xhost")},
                &missing))
    GTEST_SKIP() << "needs " << missing.toStdString();
  struct Case {
    bool keep;
    const char* plain;
  };
  for (const Case& c : {Case{true, "copy of a program that ended"}, Case{false, ""}}) {
    SCOPED_TRACE(c.keep ? "kept" : "setting off");
    const QString home = ProgramSession::freshHome(QStringLiteral("wayland-keep"));
    ProgramSession::writeSettings(home, QJsonObject{{"keepClipboardWhenOwnerQuits", c.keep}});
    QByteArray output;
    int exitCode = -1;
    ProgramSession::runProgram(home, QString::fromUtf8(kWaylandPrelude) +
                                         QString::fromUtf8(kOwnerQuitsSession),
                               {}, 120000, &output, &exitCode);
    ASSERT_EQ(exitCode, 0) << output.constData();
    const QString text = QString::fromUtf8(output);
    EXPECT_TRUE(text.contains(QStringLiteral("wl-copy still runs: no\n"))) << output.constData();
    const auto line = [&](const char* label, const char* value) {
      const QRegularExpression pattern(QStringLiteral("^%1: (.*)$").arg(QString::fromUtf8(label)),
                                       QRegularExpression::MultilineOption);
      const QString found = pattern.match(text).captured(1);
      // wl-paste says "Nothing is copied" (or that the type is not offered) on an empty clipboard.
      return value[0] ? found == QString::fromUtf8(value)
                      : !found.contains(QStringLiteral("program that ended")) &&
                            !found.contains(QStringLiteral("hunter2")) && found != "secret";
    };
    EXPECT_TRUE(line("after its end", c.plain)) << output.constData();
    EXPECT_TRUE(line("cleared after its end", "")) << output.constData();
    EXPECT_TRUE(line("concealed after its end", "")) << output.constData();
    EXPECT_TRUE(line("hint after its end", "")) << output.constData();
  }
}

// A Wayland program's copy with a kind only its own kind of program knows, and a file list beside
// its text, comes back whole when the program is killed: every kind it offered, byte for byte,
// not the history's item (its text, or its file list alone). And a browser's copy goes back from
// the history, and after its program's kill, with the rich kind it offered and no other.
const char* kKilledOwnerSession = R"SH(
start_compositor "$1"
start_program
printf 'file body' >"$HOME/copied file.txt"
file_url="file://$HOME/copied%20file.txt"
own_wayland "text/plain=the killed owner's text" "application/x-zelkora-test-kind=private bytes" \
  "text/uri-list=$file_url" "x-special/gnome-copied-files=copy
$file_url"
wait_rows 1
kill -KILL $owner; wait $owner 2>/dev/null
_private_back() { [ "$(wl-paste --type application/x-zelkora-test-kind 2>/dev/null)" = "private bytes" ]; }
_offered_again() { grep -aq "what it offered is offered again" "$HOME/program.log"; }
wait_until 50 _offered_again
wait_until 30 _private_back
echo "types after the kill: $(wl-paste --list-types 2>&1 | sort | tr '\n' ',')"
echo "private kind: $(wl-paste --type application/x-zelkora-test-kind 2>&1)"
echo "text: $(wl-paste --type text/plain --no-newline 2>&1)"
echo "file list: $(wl-paste --type text/uri-list 2>&1 | tr -d '\r' | grep -v '^$' | tr '\n' ',')"
# A browser's copy (HTML and text, no RTF) goes back from the history as it came: its HTML byte
# for byte, and no RTF made of it (which office programs would take in place of the HTML).
own_wayland "text/html=<h1>A heading</h1><ul><li>one</li></ul>" "text/plain=A heading one"
wait_rows 2
echo "copy back: $("$program" --action copy-last-item 2>&1)"
_ours() { wl-paste --list-types 2>/dev/null | grep -q '^application/x-zelkora-own-selection$'; }
wait_until 30 _ours
echo "rich kinds back: $(wl-paste --list-types 2>&1 | grep -i -e rtf -e html | sort | tr '\n' ',')"
echo "html back: $(wl-paste --type text/html 2>&1)"
# And the browser killed: its HTML comes back without the RTF either.
own_wayland "text/html=<h2>Another heading</h2>" "text/plain=Another heading"
wait_rows 3
kill -KILL $owner; wait $owner 2>/dev/null
_offered_twice() { [ "$(grep -ac "what it offered is offered again" "$HOME/program.log")" -ge 2 ]; }
wait_until 50 _offered_twice
echo "rich kinds after the browser's kill: $(wl-paste --list-types 2>&1 | grep -i -e rtf -e html | sort | tr '\n' ',')"
)SH";

void checkKilledOwnerComesBack(const char* compositor, const QString& tool) {
  QString missing;
  if (!hasTools({tool, QStringLiteral("Xwayland"), QStringLiteral("wl-paste"),
                 QStringLiteral("sqlite3"), QStringLiteral("xhost")},
                &missing))
    GTEST_SKIP() << "needs " << missing.toStdString();
  int exitCode = -1;
  const QByteArray output = runSession(QStringLiteral("wayland-killed-") + compositor,
                                       QString::fromUtf8(kKilledOwnerSession),
                                       {QString::fromUtf8(compositor)}, &exitCode);
  ASSERT_EQ(exitCode, 0) << output.constData();
  const QString text = QString::fromUtf8(output);
  EXPECT_TRUE(text.contains(QStringLiteral("private kind: private bytes\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("text: the killed owner's text\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QRegularExpression(
      QStringLiteral("file list: file://[^,]*/copied%20file\\.txt,\n"))))
      << output.constData();
  const QRegularExpression types(QStringLiteral("^types after the kill: (.*)$"),
                                 QRegularExpression::MultilineOption);
  const QString offered = types.match(text).captured(1);
  for (const char* type : {"application/x-zelkora-test-kind", "text/plain", "text/uri-list"})
    EXPECT_TRUE(offered.contains(QString::fromUtf8(type) + u',')) << type << '\n' << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("copy back: Copied: Text\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("rich kinds back: text/html,\n")))
      << "the owner's HTML and no RTF made of it\n"
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("html back: <h1>A heading</h1><ul><li>one</li></ul>\n")))
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("rich kinds after the browser's kill: text/html,\n")))
      << output.constData();
}

TEST(WaylandSessionTest, WlrootsKilledOwnersCopyComesBackWhole) {
  checkKilledOwnerComesBack("sway", QStringLiteral("sway"));
}

TEST(WaylandSessionTest, KdeKilledOwnersCopyComesBackWhole) {
  checkKilledOwnerComesBack("kwin", QStringLiteral("kwin_wayland"));
}

// GNOME offers no clipboard-manager protocol: the X11 clipboard, which mutter keeps in step with
// its own, takes each copy in, once. (A Wayland program's copy cannot be made here: wl-copy needs
// a keyboard, which headless mutter's seat does not have.)
TEST(WaylandSessionTest, GnomeKeepsTheX11Clipboard) {
  QString missing;
  if (!hasTools({QStringLiteral("mutter"), QStringLiteral("Xwayland"), QStringLiteral("sqlite3"),
                 QStringLiteral("xhost")},
                &missing))
    GTEST_SKIP() << "needs " << missing.toStdString();
  int exitCode = -1;
  const QByteArray output = runSession(QStringLiteral("wayland-mutter"), QStringLiteral(R"SH(
start_compositor mutter
start_program
grep -a -o "Clipboard: .*" "$HOME/program.log"
grep -a -o "Window in front: .*" "$HOME/program.log"
copy --target "text/plain=first X11 copy"
wait_rows 1
copy --target "text/plain=second X11 copy"
# Each copy once: a second for a row more that would come.
# stays-unchanged: no row more comes
wait_rows 2; sleep 1
echo "rows: $(rows)"
)SH"),
                                       {}, &exitCode);
  ASSERT_EQ(exitCode, 0) << output.constData();
  const QString text = QString::fromUtf8(output);
  EXPECT_FALSE(text.contains(QStringLiteral("Clipboard: the Wayland"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("Window in front: unknown"))) << output.constData();
  EXPECT_TRUE(text.contains(QRegularExpression(
      QStringLiteral("rows: first X11 copy \\[[^]]*\\]\\|second X11 copy \\[[^]]*\\]\\|\n"))))
      << "each copy once\n"
      << output.constData();
}

// A stand-in for the desktop portal's remote desktop on the session bus (GNOME's asks the user,
// which cannot be answered headless). It logs each call to $1 ("create", "select types=…
// persist=… token=…", "start", "keysym 0x… 1|0", "close"); Start grants the keyboard with a
// new restore token ("token-N", counted in $1.count) unless the file $1.refuse exists, after two
// seconds while $1.slow exists, and eight (to allow or refuse) while $1.slower exists. While
// $1.absent exists it has no remote desktop at all, as a
// desktop portal without GNOME's backend.
const char* kPortalStandIn = R"PY(
import os, sys
import dbus, dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

DBusGMainLoop(set_as_default=True)
log_path = sys.argv[1]
def log(line):
    with open(log_path, "a") as f:
        f.write(line + "\n")

bus = dbus.SessionBus()
name = dbus.service.BusName("org.freedesktop.portal.Desktop", bus)
IFACE = "org.freedesktop.portal.RemoteDesktop"

class Request(dbus.service.Object):
    @dbus.service.signal("org.freedesktop.portal.Request", signature="ua{sv}")
    def Response(self, response, results):
        pass

class Session(dbus.service.Object):
    @dbus.service.method("org.freedesktop.portal.Session", in_signature="", out_signature="")
    def Close(self):
        log("close")
        self.remove_from_connection()

def answer(sender, options, response, results, delay_ms=50):
    path = "/org/freedesktop/portal/desktop/request/%s/%s" % (
        sender[1:].replace(".", "_"), options["handle_token"])
    request = Request(bus, path)
    def respond():
        request.Response(dbus.UInt32(response), dbus.Dictionary(results, signature="sv"))
        request.remove_from_connection()
        return False
    GLib.timeout_add(delay_ms, respond)
    return dbus.ObjectPath(path)

class Portal(dbus.service.Object):
    @dbus.service.method(IFACE, in_signature="a{sv}", out_signature="o", sender_keyword="sender")
    def CreateSession(self, options, sender=None):
        log("create")
        session = "/org/freedesktop/portal/desktop/session/%s/%s" % (
            sender[1:].replace(".", "_"), options["session_handle_token"])
        Session(bus, session)
        return answer(sender, options, 0, {"session_handle": dbus.String(session)})

    @dbus.service.method(IFACE, in_signature="oa{sv}", out_signature="o", sender_keyword="sender")
    def SelectDevices(self, session, options, sender=None):
        log("select types=%d persist=%d token=%s" % (options.get("types", 0),
            options.get("persist_mode", 0), options.get("restore_token", "none")))
        return answer(sender, options, 0, {})

    @dbus.service.method(IFACE, in_signature="osa{sv}", out_signature="o", sender_keyword="sender")
    def Start(self, session, parent, options, sender=None):
        log("start")
        # The user takes eight seconds to answer (to allow, or to refuse) while $1.slower exists.
        late = 8000 if os.path.exists(log_path + ".slower") else None
        if os.path.exists(log_path + ".refuse"):
            return answer(sender, options, 1, {}, late or 50)
        count = int(open(log_path + ".count").read()) + 1 if os.path.exists(log_path + ".count") else 1
        open(log_path + ".count", "w").write(str(count))
        # The user takes a while to answer while $1.slow exists.
        return answer(sender, options, 0, {"devices": dbus.UInt32(1), "persist_mode": dbus.UInt32(2),
                                           "restore_token": dbus.String("token-%d" % count)},
                      late or (2000 if os.path.exists(log_path + ".slow") else 50))

    @dbus.service.method(IFACE, in_signature="oa{sv}iu", out_signature="")
    def NotifyKeyboardKeysym(self, session, options, keysym, state):
        log("keysym 0x%x %d" % (keysym, state))

    @dbus.service.method("org.freedesktop.DBus.Properties", in_signature="ss", out_signature="v")
    def Get(self, interface, prop):
        if interface == IFACE and os.path.exists(log_path + ".absent"):
            log("asked for an absent interface")
            raise dbus.exceptions.DBusException("no such interface",
                                                name="org.freedesktop.DBus.Error.UnknownInterface")
        if interface == IFACE and prop == "AvailableDeviceTypes":
            return dbus.UInt32(7)
        if interface == IFACE and prop == "version":
            return dbus.UInt32(2)
        raise dbus.exceptions.DBusException("no such property",
                                            name="org.freedesktop.DBus.Error.UnknownProperty")

Portal(bus, "/org/freedesktop/portal/desktop")
GLib.MainLoop().run()
)PY";

// GNOME tells no one which window is in front, and lets a program type only through its portal's
// remote desktop, after asking the user. Against a stand-in for that portal: the first paste asks
// for a keyboard to be kept until revoked (persist mode 2) and keeps the restore token in the
// settings, but pastes nothing (it presses a lone Ctrl, which brings the session's keyboard in):
// the keys of a session just started may reach no window, so it copies and says to press Ctrl+V;
// a second paste sends Ctrl+V as key symbols through the same
// session, and so does Quick
// Paste's, opened while no window the program can see is in front, and the history window's,
// which goes to give the keyboard back; the next start hands
// the token back, and the new one replaces it; a refusal pastes nothing and says so; a paste
// asked for while the user is still answering sends nothing (one session), and the one after the
// grant types. Where
// the portal has no remote desktop, a paste with no window the program can see in front copies
// the item, says to press Ctrl+V and exits 1.
TEST(WaylandSessionTest, GnomePastesThroughTheRemoteDesktopPortal) {
  QString missing;
  if (!hasTools({QStringLiteral("mutter"), QStringLiteral("Xwayland"), QStringLiteral("sqlite3"),
                 QStringLiteral("xhost"), QStringLiteral("xdotool")},
                &missing))
    GTEST_SKIP() << "needs " << missing.toStdString();
  if (QProcess::execute(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral("-c"), QStringLiteral("import dbus, gi")}) != 0)
    GTEST_SKIP() << "needs Python's dbus and gi";
  int exitCode = -1;
  const QByteArray output = runSession(QStringLiteral("wayland-portal"), QStringLiteral(R"SH(
# Return in the history window pastes.
/usr/bin/python3 - "$HOME/.config/Zelkora/defaults.json" <<'PY'
import json, os, sys
settings = json.load(open(sys.argv[1])) if os.path.exists(sys.argv[1]) else {}
settings.update({"singleClickAction": "paste", "windowAppearAnimation": "instant"})
json.dump(settings, open(sys.argv[1], "w"))
PY
start_compositor mutter
portal_log="$HOME/portal.log"
/usr/bin/python3 -c "$1" "$portal_log" >"$HOME/portal.out" 2>&1 & remember $!
wait_owned org.freedesktop.portal.Desktop || { echo "no portal stand-in"; cat "$HOME/portal.out"; exit 1; }
settings="$HOME/.config/Zelkora/defaults.json"
stored_token() { /usr/bin/python3 -c 'import json, sys; print(json.load(open(sys.argv[1])).get("remoteDesktopRestoreToken", "none"))' "$settings" 2>/dev/null || echo none; }
# Whether the portal's log has reached the line $1 (the last of what is awaited).
_portal_logged() { grep -qx "$1" "$portal_log"; }
keys_sent="keysym 0xffe3 0"
# Prints the portal's log (with LABEL) once it has the line LAST (the paste's last key unless
# said), then empties it.
portal_round() {
  wait_until 50 _portal_logged "${2:-$keys_sent}"
  echo "$1 portal: $(tr '\n' ',' <"$portal_log")"; : >"$portal_log"
}
paste_round() {
  answer=$("$program" --action paste-last-item 2>&1); status=$?
  echo "$1 answer: $answer (exit $status)"
  portal_round "$1" "${2:-$keys_sent}"
}
start_program
copy --target "text/plain=pasted through the portal"
wait_rows 1
paste_round first "$keys_sent"
echo "token after the first: $(stored_token)"
paste_round second
# Quick Paste, opened while no window it can see is in front: its first digit pastes, once the
# panel has gone, where the keyboard is then.
panel() { visible_window '^Quick Paste$'; }
echo "quick paste action: $("$program" --action quick-paste 2>&1) (exit $?)"
for _ in $(seq 1 50); do [ -n "$(panel)" ] && break; sleep 0.1; done
[ -n "$(panel)" ] && echo "panel shown"
wait_until 30 has_focus "$(panel)"
xdotool key 1
for _ in $(seq 1 50); do [ -z "$(panel)" ] && break; sleep 0.1; done
[ -z "$(panel)" ] && echo "panel hidden"
portal_round "quick paste"
# The history window likewise: Return pastes its row once the window has gone.
"$program" --action open >/dev/null
history_seen=""
wait_shown && history_seen="shown"
xdotool windowactivate --sync "$(shown)" 2>/dev/null
wait_until 30 has_focus "$(shown)"
xdotool key Return
wait_hidden && history_seen="$history_seen, then hidden"
echo "history window: $history_seen"
portal_round history
kill -TERM "$zelkora"; wait "$zelkora" 2>/dev/null; zelkora=""
wait_until 30 _portal_logged close
echo "after quitting: $(tr '\n' ',' <"$portal_log")"; : >"$portal_log"
start_program
paste_round restored "$keys_sent"
echo "token after the restore: $(stored_token)"
kill -TERM "$zelkora"; wait "$zelkora" 2>/dev/null; zelkora=""
: >"$portal_log"
touch "$portal_log.refuse"
start_program
paste_round refused close
echo "token after the refusal: $(stored_token)"
# A second paste while the user is still answering sends nothing; the first pastes once granted.
kill -TERM "$zelkora"; wait "$zelkora" 2>/dev/null; zelkora=""
rm -f "$portal_log.refuse"; touch "$portal_log.slow"; : >"$portal_log"
start_program
"$program" --action paste-last-item >"$HOME/first.out" 2>&1 &
first=$!
# The first paste has asked the portal, whose user is still answering.
wait_until 50 _portal_logged start
answer=$("$program" --action paste-last-item 2>&1); status=$?
echo "while answering: $answer (exit $status)"
wait "$first"; first_status=$?
echo "once granted: $(cat "$HOME/first.out") (exit $first_status)"
portal_round slow "$keys_sent"
paste_round "after the grant"
# A portal without the remote desktop: the item is copied for the user to paste.
kill -TERM "$zelkora"; wait "$zelkora" 2>/dev/null; zelkora=""
rm -f "$portal_log.slow"; touch "$portal_log.absent"; : >"$portal_log"
start_program
# Another program leaves the clipboard empty; the paste puts the newest item there.
printf '' | xclip -selection clipboard
_clipboard_empty() { [ -z "$(xclip -o -selection clipboard 2>/dev/null)" ]; }
wait_until 30 _clipboard_empty
echo "clipboard before absent: [$(xclip -o -selection clipboard 2>&1)]"
paste_round absent "asked for an absent interface"
echo "clipboard after absent: $(xclip -o -selection clipboard 2>&1)"
)SH"),
                                       {QString::fromUtf8(kPortalStandIn)}, &exitCode);
  ASSERT_EQ(exitCode, 0) << output.constData();
  const QString text = QString::fromUtf8(output);
  const QString keys = QStringLiteral("keysym 0xffe3 1,keysym 0x76 1,keysym 0x76 0,keysym 0xffe3 0,");
  const QString ctrlTap = QStringLiteral("keysym 0xffe3 1,keysym 0xffe3 0,\n");
  EXPECT_TRUE(text.contains(QStringLiteral("first answer: Copied \u2014 press Ctrl+V to paste (exit 1)\n")))
      << "the paste that started the session cannot know its keys arrived\n"
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("first portal: create,select types=1 persist=2 token=none,start,") + ctrlTap))
      << "no paste into the session it started, only the lone Ctrl that brings its keyboard in\n"
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("token after the first: token-1\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("second answer: Pasted: Text (exit 0)\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("second portal: ") + keys + u'\n'))
      << "the session is kept\n"
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("panel shown\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("panel hidden\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("quick paste portal: ") + keys + u'\n'))
      << "Quick Paste pastes through the portal after a window it cannot see\n"
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("history window: shown, then hidden\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("history portal: ") + keys + u'\n'))
      << "the history window goes and its row is pasted\n"
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("after quitting: close,\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("restored answer: Copied \u2014 press Ctrl+V to paste (exit 1)\n")))
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("restored portal: create,select types=1 persist=2 token=token-1,start,") + ctrlTap))
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("token after the restore: token-2\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("refused answer: Copied: Text, but the paste keystroke could not be sent (exit 1)\n")))
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("refused portal: create,select types=1 persist=2 token=token-2,start,close,\n")))
      << "no key without the grant\n"
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral(
      "while answering: Copied: Text, but the paste keystroke could not be sent (exit 1)\n")))
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral(
      "once granted: zelkora: waiting for your answer to the desktop's question whether Zelkora "
      "may type the paste\nCopied \u2014 press Ctrl+V to paste (exit 1)\n")))
      << "the first paste says it waits for the user's answer\n"
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("slow portal: create,select types=1 persist=2 token=token-2,start,") + ctrlTap))
      << "one session, no paste\n"
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("after the grant answer: Pasted: Text (exit 0)\n")))
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("after the grant portal: ") + keys + u'\n'))
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("absent answer: Copied \u2014 press Ctrl+V to paste (exit 1)\n")))
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("absent portal: asked for an absent interface,\n")))
      << "no session, no key\n"
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("clipboard before absent: []\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("clipboard after absent: pasted through the portal\n")))
      << "the newest item is on the clipboard\n"
      << output.constData();
}

// The user takes longer to answer GNOME's question than the action's first wait: the action says
// on its error output that it waits for the user's answer, the desktop shows a notification that
// says so, and the action reports what then happened (allowed: copied, for the user to press
// Ctrl+V this once); after a refusal reported, no key is typed later.
TEST(WaylandSessionTest, GnomePasteActionWaitsForTheUsersAnswer) {
  QString missing;
  if (!hasTools({QStringLiteral("mutter"), QStringLiteral("Xwayland"), QStringLiteral("sqlite3"),
                 QStringLiteral("xhost")},
                &missing))
    GTEST_SKIP() << "needs " << missing.toStdString();
  if (QProcess::execute(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral("-c"), QStringLiteral("import dbus, gi")}) != 0)
    GTEST_SKIP() << "needs Python's dbus and gi";
  int exitCode = -1;
  const QByteArray output = runSession(QStringLiteral("wayland-portal-answer"), QStringLiteral(R"SH(
start_compositor mutter
portal_log="$HOME/portal.log"
touch "$portal_log.slower"
/usr/bin/python3 -c "$1" "$portal_log" >"$HOME/portal.out" 2>&1 & remember $!
wait_owned org.freedesktop.portal.Desktop || { echo "no portal stand-in"; cat "$HOME/portal.out"; exit 1; }
_portal_logged() { grep -qx "$1" "$portal_log"; }
# A paste whose answer comes late (LABEL), and the portal's log once it has the line LAST.
late_round() {
  answer=$("$program" --action paste-last-item 2>"$HOME/$1.err"); status=$?
  echo "$1 answer: $answer (exit $status)"
  echo "$1 said: $(tr '\n' '|' <"$HOME/$1.err")"
  wait_until 100 _portal_logged "$2"
  # stays-unchanged: a second for whatever the program would do after that
  sleep 1
  echo "$1 portal: $(tr '\n' ',' <"$portal_log")"; : >"$portal_log"
}
start_notifications
start_program
copy --target "text/plain=pasted once allowed"
wait_rows 1
late_round allowed "keysym 0xffe3 0"
echo "notifications: $(grep -a '^notification: Zelkora asks' "$HOME/notifications.log" | tr '\n' '|')"
late_round "allowed again" "keysym 0xffe3 0"
kill -TERM "$zelkora"; wait "$zelkora" 2>/dev/null; zelkora=""
: >"$portal_log"
touch "$portal_log.refuse"
start_program
late_round refused close
)SH"),
                                       {QString::fromUtf8(kPortalStandIn)}, &exitCode);
  ASSERT_EQ(exitCode, 0) << output.constData();
  const QString text = QString::fromUtf8(output);
  const QString waiting = QStringLiteral(
      "zelkora: waiting for your answer to the desktop's question whether Zelkora may type the "
      "paste|");
  const QString keys = QStringLiteral("keysym 0xffe3 1,keysym 0x76 1,keysym 0x76 0,keysym 0xffe3 0,");
  const QString ctrlTap = QStringLiteral("keysym 0xffe3 1,keysym 0xffe3 0,\n");
  EXPECT_TRUE(text.contains(QStringLiteral("allowed answer:  (exit 1)\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("allowed said: ") + waiting +
                            QStringLiteral("Copied \u2014 press Ctrl+V to paste|\n")))
      << "the paste that started the session leaves it to the user\n"
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral(
      "notifications: notification: Zelkora asks to type the paste | Answer the desktop's "
      "question whether Zelkora may use your keyboard. The item is copied: press Ctrl+V to paste "
      "it this time; once allowed, Zelkora pastes for you.|\n")))
      << "one notification while the desktop asks\n"
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("allowed again answer: Pasted: Text (exit 0)\n")))
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("allowed again portal: ") + keys + u'\n'))
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("allowed portal: create,select types=1 persist=2 "
                                           "token=none,start,") + ctrlTap))
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("refused answer:  (exit 1)\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("refused said: ") + waiting +
                            QStringLiteral("Copied: Text, but the paste keystroke could not be "
                                           "sent|\n")))
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("refused portal: create,select types=1 persist=2 "
                                           "token=token-1,start,close,\n")))
      << "no key after the refusal\n"
      << output.constData();
}

// GNOME's own portal (xdg-desktop-portal with xdg-desktop-portal-gnome) on headless mutter, its
// "Remote desktop" question answered over the accessibility bus ("Allow remote interaction"
// ticked, then Share), and a Wayland line edit in front: the paste that asked copies and says to
// press Ctrl+V, no key of it reaches the line edit; the pastes after it type there. The portal
// hands out no restore token, and after a new start of the program the question comes again.
TEST(WaylandSessionTest, GnomesOwnPortalTypesThePastesAfterTheGrant) {
  QString missing;
  if (!hasTools({QStringLiteral("mutter"), QStringLiteral("Xwayland"), QStringLiteral("sqlite3"),
                 QStringLiteral("xhost"), QStringLiteral("/usr/libexec/xdg-desktop-portal"),
                 QStringLiteral("/usr/libexec/xdg-desktop-portal-gnome"),
                 QStringLiteral("/usr/libexec/xdg-permission-store")},
                &missing))
    GTEST_SKIP() << "needs " << missing.toStdString();
  if (QProcess::execute(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral("-c"), QStringLiteral("import pyatspi")}) != 0)
    GTEST_SKIP() << "needs Python's pyatspi";
  int exitCode = -1;
  const QByteArray output = runSession(QStringLiteral("wayland-gnome-portal"), QStringLiteral(R"SH(
export XDG_CURRENT_DESKTOP=GNOME
start_compositor mutter
start_accessibility
/usr/libexec/xdg-permission-store >"$HOME/permission-store.log" 2>&1 & remember $!
wait_owned org.freedesktop.impl.portal.PermissionStore || { echo "no permission store"; exit 1; }
GDK_BACKEND=wayland /usr/libexec/xdg-desktop-portal-gnome >"$HOME/portal-gnome.log" 2>&1 & remember $!
wait_owned org.freedesktop.impl.portal.desktop.gnome || { echo "no GNOME portal"; cat "$HOME/portal-gnome.log"; exit 1; }
/usr/libexec/xdg-desktop-portal >"$HOME/portal.log" 2>&1 & remember $!
wait_owned org.freedesktop.portal.Desktop || { echo "no portal"; cat "$HOME/portal.log"; exit 1; }
QT_QPA_PLATFORM=wayland "$tools/paste_target" >"$HOME/target.out" 2>&1 & remember $!
wait_until 100 grep -q '^ready' "$HOME/target.out" || { echo "no line edit"; cat "$HOME/target.out"; exit 1; }
settings="$HOME/.config/Zelkora/defaults.json"
stored_token() { /usr/bin/python3 -c 'import json, sys; print(json.load(open(sys.argv[1])).get("remoteDesktopRestoreToken", "none"))' "$settings" 2>/dev/null || echo none; }
chords() { grep -c '^keys:Ctrl+V$' "$HOME/target.out"; }
_chords_reach() { [ "$(chords)" -ge "$1" ]; }
# GNOME's question answered as a user does: the box ticked, then Share once it can be pressed.
share() {
  atspi '
def dialog_node(role, name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or app.name != "xdg-desktop-portal-gnome":
            continue
        for node in walk(app):
            if node.getRoleName() == role and name in (node.name or ""):
                return node
    return None
box = wait_for(lambda: dialog_node("check box", "Allow remote interaction"), 30)
button = dialog_node("push button", "Share") if box else None
if box is None or button is None:
    print("no question")
    sys.exit(1)
def ticked():
    if not box.getState().contains(pyatspi.STATE_CHECKED):
        box.queryAction().doAction(0)
    return box.getState().contains(pyatspi.STATE_CHECKED)
if not wait_for(ticked, 10) or not wait_for(lambda: button.getState().contains(pyatspi.STATE_SENSITIVE), 10):
    print("Share cannot be pressed")
    sys.exit(1)
button.queryAction().doAction(0)
print("shared")'
}
# Whether (once) the line edit's window is the active one and GNOME's question has gone.
line_edit_active() {
  atspi '
def back():
    desktop = pyatspi.Registry.getDesktop(0)
    active = False
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None:
            continue
        if app.name == "xdg-desktop-portal-gnome" and any(
                showing(app.getChildAtIndex(j)) for j in range(app.childCount)):
            return False
        if app.name == "paste_target":
            active = any(app.getChildAtIndex(j) is not None and
                         app.getChildAtIndex(j).getState().contains(pyatspi.STATE_ACTIVE)
                         for j in range(app.childCount))
    return active
print("yes" if wait_for(back, 10) else "no")'
}
# The paste that asks, the question answered; then two pastes, each until its Ctrl+V reached the
# line edit (or five seconds went).
round() {
  local before; before=$(chords)
  "$program" --action paste-last-item >"$HOME/asked.out" 2>&1 & local asked=$!
  echo "$1 question: $(share)"
  wait "$asked"; local status=$?
  echo "$1 asked: $(grep -v '^zelkora: waiting' "$HOME/asked.out") (exit $status)"
  echo "$1 chords after asking: $(( $(chords) - before ))"
  # As a user pastes again once the question has gone and the line edit has the keyboard back.
  echo "$1 line edit in front again: $(line_edit_active)"
  for n in 1 2; do
    answer=$("$program" --action paste-last-item 2>&1); status=$?
    echo "$1 paste $n: $answer (exit $status)"
    wait_until 50 _chords_reach $((before + n))
    echo "$1 chords after paste $n: $(( $(chords) - before ))"
  done
}
start_program
copy --target "text/plain=typed by GNOME"
wait_rows 1
round first
echo "line edit: $(grep '^text:' "$HOME/target.out" | tail -1)"
echo "token: $(stored_token)"
kill -TERM "$zelkora"; wait "$zelkora" 2>/dev/null; zelkora=""
start_program
round restarted
)SH"),
                                       {}, &exitCode);
  ASSERT_EQ(exitCode, 0) << output.constData();
  const QString text = QString::fromUtf8(output);
  for (const QString& run : {QStringLiteral("first"), QStringLiteral("restarted")}) {
    EXPECT_TRUE(text.contains(run + QStringLiteral(" question: shared\n")))
        << "GNOME asks at every start of the program\n"
        << output.constData();
    EXPECT_TRUE(text.contains(run + QStringLiteral(" asked: Copied \u2014 press Ctrl+V to paste (exit 1)\n")))
        << output.constData();
    EXPECT_TRUE(text.contains(run + QStringLiteral(" chords after asking: 0\n")))
        << "the paste that asked types nothing\n"
        << output.constData();
    ASSERT_TRUE(text.contains(run + QStringLiteral(" line edit in front again: yes\n")))
        << output.constData();
    for (const int n : {1, 2}) {
      const QString paste = run + QStringLiteral(" paste %1").arg(n);
      EXPECT_TRUE(text.contains(paste + QStringLiteral(": Pasted: Text (exit 0)\n"))) << output.constData();
      EXPECT_TRUE(text.contains(run + QStringLiteral(" chords after paste %1: %1\n").arg(n)))
          << "each paste after the grant reaches the line edit\n"
          << output.constData();
    }
  }
  EXPECT_TRUE(text.contains(QStringLiteral("line edit: text:typed by GNOMEtyped by GNOME\n")))
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("token: none\n")))
      << "GNOME 43's portal hands out no restore token\n"
      << output.constData();
}

}  // namespace
