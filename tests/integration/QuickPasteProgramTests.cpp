// SPDX-License-Identifier: GPL-3.0-or-later
// Quick Paste in the real program under the test X server (openbox): with a small X client in
// front, Alt+Z opens the panel beside the pointer and inside the screen (also near the bottom and
// right edges), its rows are read over AT-SPI (a concealed one as bullets), and the digit 2
// pastes the second item into that client. The item menu of a row of the history window lists
// its entries by kind. The panel's search filters the panel only, never the history window.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include "Support/ProgramSession.h"

namespace {

// The Quick Paste panel of the sessions below: its window, until it shows, until it has gone.
const char* kPanelFunctions = R"SH(
panel() { visible_window '^Quick Paste$'; }
_panel_shown() { [ -n "$(panel)" ]; }
_panel_gone() { [ -z "$(panel)" ]; }
wait_panel() { wait_until 50 _panel_shown; }
wait_no_panel() { wait_until 50 _panel_gone; }
)SH";

// A session script of this file: the panel's functions, then `script`.
QString panelScript(const char* script) {
  return QString::fromUtf8(kPanelFunctions) + QString::fromUtf8(script);
}

const char* kScript = R"SH(
reader="$1"
report() {
  eval "$(xdotool getwindowgeometry --shell "$(panel)")"
  echo "$1 x=$X y=$Y width=$WIDTH height=$HEIGHT screen=$(xdotool getdisplaygeometry | tr ' ' x)"
}

start_tray
refuse_secrets
start_program
copy --target "text/plain=first item"
copy --target "text/plain=second item"
copy --target "text/plain=hunter2 secret" --target "x-kde-passwordManagerHint=secret"
kill "$clip"; clip=""

"$tools/paste_target" >"$HOME/target.log" 2>&1 & remember $!
for _ in $(seq 1 100); do grep -q '^ready' "$HOME/target.log" && break; sleep 0.1; done
grep -q '^ready' "$HOME/target.log" || { echo "the paste target never took the keyboard"; exit 1; }
target_window=$(sed -n 's/^ready //p' "$HOME/target.log" | head -1)
wait_active "$target_window"
# Near the bottom right corner first: the panel stays on the screen.
read -r width height < <(xdotool getdisplaygeometry)
xdotool mousemove $((width - 20)) $((height - 20))
xdotool key alt+z
wait_panel || { echo "not shown in the corner"; cat "$HOME/program.log"; exit 1; }
report corner
xdotool key Escape
wait_no_panel && echo "hidden by Escape"
# The paste target takes the keyboard back before the real round.
xdotool windowactivate --sync "$target_window" 2>/dev/null
wait_active "$target_window"
xdotool mousemove 600 300
# (Right after the last press: this one waits for the panel's closing to take effect.)
xdotool key alt+z
wait_panel && echo "shown by Alt+Z" || { echo "not shown"; cat "$HOME/program.log"; exit 1; }
report panel
/usr/bin/python3 -c "$reader" >"$HOME/reader.log"; cat "$HOME/reader.log"
shot quick-paste
xdotool key 2
wait_no_panel && echo "hidden by the paste"
for _ in $(seq 1 50); do grep -q '^text:second item$' "$HOME/target.log" && break; sleep 0.1; done
cat "$HOME/target.log"
)SH";

const char* kReader = R"PY(
def rows():
    for app in program_apps():
        for lst in find(app, (pyatspi.ROLE_LIST,)):
            if lst.name == "Quick Paste items":
                names = [item.name for item in find(lst, (pyatspi.ROLE_LIST_ITEM,))]
                if len(names) >= 3:
                    return names
    return None

names = wait_for(rows)
print(("rows " + " | ".join(names)) if names else "no Quick Paste rows", flush=True)
sys.exit(0 if names else 1)
)PY";

struct Place {
  int x = 0, y = 0, width = 0, height = 0, screenWidth = 0, screenHeight = 0;
};

std::optional<Place> place(const QString& out, const QString& label) {
  const QRegularExpressionMatch m =
      QRegularExpression(label + QStringLiteral(" x=(-?\\d+) y=(-?\\d+) width=(\\d+) "
                                                "height=(\\d+) screen=(\\d+)x(\\d+)"))
          .match(out);
  if (!m.hasMatch()) return std::nullopt;
  return Place{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
               m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()};
}

}  // namespace

TEST(QuickPasteProgram, AltZOpensThePanelBesideThePointerAndTwoPastesTheSecondItem) {
  const QString missing = ProgramSession::unavailable({});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  QByteArray output;
  ASSERT_TRUE(ProgramSession::run(
      ProgramSession::freshHome(QStringLiteral("quickpaste")), QStringLiteral(ZELKORA_PROGRAM_PATH),
      QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(), panelScript(kScript),
      {ProgramSession::atspiPrelude() + QString::fromUtf8(kReader)}, 90000, &output))
      << output.toStdString();
  const std::string text = output.toStdString();
  const QString out = QString::fromUtf8(output);
  // In the corner the panel opens to the left of the pointer and above it, wholly on screen and
  // clear of the tray panel's 24-pixel strip at the bottom.
  const std::optional<Place> corner = place(out, QStringLiteral("corner"));
  ASSERT_TRUE(corner) << text;
  EXPECT_GE(corner->x, 0) << text;
  EXPECT_GE(corner->y, 0) << text;
  EXPECT_LE(corner->x + corner->width, corner->screenWidth) << text;
  EXPECT_LE(corner->y + corner->height, corner->screenHeight - 24) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("hidden by Escape"))) << text;

  ASSERT_TRUE(out.contains(QStringLiteral("shown by Alt+Z"))) << text;
  // At the pointer (600, 300): 15 to its right, its top 122 above it.
  const std::optional<Place> panel = place(out, QStringLiteral("panel"));
  ASSERT_TRUE(panel) << text;
  EXPECT_NEAR(panel->x, 615, 12) << text;
  EXPECT_NEAR(panel->y, 178, 40) << text;
  EXPECT_EQ(panel->width, 350) << text;
  EXPECT_EQ(panel->height, 600) << text;
  // The rows with their numbers, newest first; the concealed one as bullets only.
  EXPECT_TRUE(out.contains(QStringLiteral("1. ") + QString(6, QChar(0x2022)))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("2. second item"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("3. first item"))) << text;
  EXPECT_FALSE(out.contains(QStringLiteral("hunter2"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("hidden by the paste"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("text:second item"))) << text;
}

namespace {

const char* kMenuScript = R"SH(
reader="$1"
refuse_secrets
start_program
copy --target "text/plain=first item"
copy --target "text/plain=https://example.org/page"
kill "$clip"; clip=""
"$program" --action open; echo "open exited $?"
where=$(/usr/bin/python3 -c "$reader") || { echo "no row"; exit 1; }
xdotool mousemove $where click 3
wait_menu || { echo "no menu"; exit 1; }
atspi 'print(read_menu() or "no menu", flush=True)'
xdotool key Escape
)SH";

// The centre of the row "first item" of the history window ("X Y"), where the script right-clicks
// it; the script then prints the entries of the menu that opens, in order (separators are not
// read out).
const char* kMenuReader = R"PY(
def first_row():
    for app in program_apps():
        for lst in find(app, (pyatspi.ROLE_LIST,)):
            if lst.name == "History items":
                for item in find(lst, (pyatspi.ROLE_LIST_ITEM,)):
                    if item.name == "first item":
                        return item
    return None

row = wait_for(first_row)
if row is None:
    sys.exit(1)
box = row.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
print("%d %d" % (box.x + box.width // 2, box.y + box.height // 2), flush=True)
)PY";

}  // namespace

TEST(QuickPasteProgram, TheHistoryWindowsRowMenuListsItsEntriesByKind) {
  const QString missing = ProgramSession::unavailable({});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  QByteArray output;
  ASSERT_TRUE(ProgramSession::run(
      ProgramSession::freshHome(QStringLiteral("menu")), QStringLiteral(ZELKORA_PROGRAM_PATH),
      QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(), QString::fromUtf8(kMenuScript),
      {ProgramSession::atspiPrelude() + QString::fromUtf8(kMenuReader)}, 90000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  const QRegularExpressionMatch menu = QRegularExpression(QStringLiteral("menu (.*)")).match(out);
  ASSERT_TRUE(menu.hasMatch()) << text;
  const QStringList names = menu.captured(1).split(QStringLiteral(" | "));
  // Copying first, then the item's own actions, its text actions, its tags and order, and
  // deleting last. The right press selected the row, so the menu offers to deselect it.
  const QStringList expected = {QStringLiteral("Copy"), QStringLiteral("Copy as Plain Text"),
                                QStringLiteral("Pin"), QStringLiteral("Share"),
                                QStringLiteral("Conceal"), QStringLiteral("Transform Text"),
                                QStringLiteral("Add Tag…"), QStringLiteral("Move to Category"),
                                QStringLiteral("Deselect"), QStringLiteral("Arrange"),
                                QStringLiteral("Delete")};
  qsizetype at = -1;
  for (const QString& name : expected) {
    const qsizetype found = names.indexOf(name);
    EXPECT_GT(found, at) << name.toStdString() << " in " << text;
    if (found > at) at = found;
  }
  // A plain text is no file and no link: nothing to open or show in the file manager.
  EXPECT_FALSE(names.contains(QStringLiteral("Open"))) << text;
  EXPECT_FALSE(names.contains(QStringLiteral("Show in File Manager"))) << text;
}

namespace {

// The history window stays open (floating, no auto-hide) while another client has the
// keyboard; Quick Paste's paste must still land in that client. The window takes the keyboard
// back when the panel closes, so the paste's own activation of the client has to come after it.
const char* kOpenWindowScript = R"SH(

refuse_secrets
start_program
copy --target "text/plain=first item"
copy --target "text/plain=second item"
copy --target "text/plain=third item"
kill "$clip"; clip=""
"$program" --action open
wait_shown || { echo "no history window"; cat "$HOME/program.log"; exit 1; }
history_window=$(shown)

"$tools/paste_target" >"$HOME/target.log" 2>&1 & remember $!
for _ in $(seq 1 100); do grep -q '^ready' "$HOME/target.log" && break; sleep 0.1; done
grep -q '^ready' "$HOME/target.log" || { echo "the paste target never took the keyboard"; exit 1; }
target_window=$(sed -n 's/^ready //p' "$HOME/target.log" | head -1)
xdotool windowactivate --sync "$target_window" 2>/dev/null
wait_active "$target_window"
[ -n "$(shown)" ] && echo "history window open beside the client"
echo "active before: $(xdotool getactivewindow getwindowname 2>/dev/null)"
xdotool mousemove 600 300
xdotool key alt+z
wait_panel && echo "shown by Alt+Z" || { echo "not shown"; cat "$HOME/program.log"; exit 1; }
wait_active "$(panel)"
shot quick-paste-over-history
xdotool key 2
wait_no_panel && echo "hidden by the paste"
for _ in $(seq 1 50); do grep -q '^text:' "$HOME/target.log" && break; sleep 0.1; done
# (A second for the keyboard or the history window to go where they must not after the paste.)
# stays-unchanged: the keyboard and the history window stay
sleep 1
echo "active after: $(xdotool getactivewindow getwindowname 2>/dev/null)"
[ -n "$(shown)" ] && echo "history window still open"
cat "$HOME/target.log"
)SH";

}  // namespace

TEST(QuickPasteProgram, WithTheHistoryWindowOpenTwoStillPastesIntoTheClientInFront) {
  const QString missing = ProgramSession::unavailable({}, false);
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("quickpaste-open"));
  QDir().mkpath(home + QStringLiteral("/.config/Zelkora"));
  {
    QFile settings(home + QStringLiteral("/.config/Zelkora/defaults.json"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(QJsonDocument(QJsonObject{{"copyHistoryDockPosition", "floating"},
                                             {"dockedWindowAutoHide", false}})
                       .toJson());
  }
  QByteArray output;
  const bool ran = ProgramSession::run(
      home, QStringLiteral(ZELKORA_PROGRAM_PATH),
      QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(),
      panelScript(kOpenWindowScript), {}, 90000, &output);
  const std::string text = output.toStdString();
  const QString out = QString::fromUtf8(output);
  ASSERT_TRUE(ran) << text;
  ASSERT_TRUE(out.contains(QStringLiteral("history window open beside the client"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("active before: paste target"))) << text;
  ASSERT_TRUE(out.contains(QStringLiteral("shown by Alt+Z"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("hidden by the paste"))) << text;
  // The second row (newest first) went to the client, once, and the client keeps the keyboard.
  EXPECT_EQ(out.count(QStringLiteral("text:second item")), 1) << text;
  EXPECT_FALSE(out.contains(QStringLiteral("text:third item"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("active after: paste target"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("history window still open"))) << text;
}

namespace {

// The layout French before the program starts ($1 "before") or switched to French while it runs
// ($1 "while"): Alt+Z (the key that types "z" now) opens the panel and the number row's first
// key ("&" on AZERTY) pastes the newest row.
const char* kFrenchScript = R"SH(
trap 'setxkbmap us; _session_finish' EXIT
[ "$1" = before ] && setxkbmap fr
echo "layout at the start: $(setxkbmap -query | awk '$1 == "layout:" { print $2 }')"
start_tray
refuse_secrets
start_program
copy --target "text/plain=older item"
copy --target "text/plain=newest item"
kill "$clip"; clip=""
"$tools/paste_target" >"$HOME/target.log" 2>&1 & remember $!
for _ in $(seq 1 100); do grep -q '^ready' "$HOME/target.log" && break; sleep 0.1; done
grep -q '^ready' "$HOME/target.log" || { echo "the paste target never took the keyboard"; exit 1; }
if [ "$1" = while ]; then
  setxkbmap fr
  # (The program grabs its keys anew when the keyboard's layout changes; nothing outside it tells
  # when it has, so it is given half a second.)
  sleep 0.5
fi
xdotool key alt+z
wait_panel && echo "shown by Alt+Z on AZERTY" || { echo "not shown"; exit 1; }
wait_active "$(panel)"
xdotool key ampersand
wait_no_panel && echo "hidden by the paste"
for _ in $(seq 1 50); do grep -q '^text:newest item$' "$HOME/target.log" && break; sleep 0.1; done
cat "$HOME/target.log"
)SH";

// A pinned panel: two picks 0.1 s apart both paste.
const char* kPinnedScript = R"SH(
start_tray
refuse_secrets
start_program
copy --target "text/plain=aaa"
copy --target "text/plain=bbb"
kill "$clip"; clip=""
"$tools/paste_target" >"$HOME/target.log" 2>&1 & remember $!
for _ in $(seq 1 100); do grep -q '^ready' "$HOME/target.log" && break; sleep 0.1; done
grep -q '^ready' "$HOME/target.log" || { echo "the paste target never took the keyboard"; exit 1; }
xdotool key alt+z
wait_panel && echo "shown" || { echo "not shown"; exit 1; }
window=$(panel)
wait_active "$window"
xdotool key 1
# (The second pick comes 0.1 s after the first: that is what is tried.)
# spacing: the second pick 0.1 s after the first
sleep 0.1
xdotool windowactivate "$window" 2>/dev/null
xdotool key 2
_both_pasted() { grep -Eq '^text:(aaa|bbb){2}$' "$HOME/target.log"; }
wait_until 50 _both_pasted
echo "final $(grep '^text:' "$HOME/target.log" | tail -1)"
)SH";

}  // namespace

TEST(QuickPasteProgram, OnAFrenchLayoutAltZOpensThePanelAndTheNumberRowsFirstKeyPastes) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("setxkbmap")}, false);
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  for (const char* when : {"before", "while"}) {
    SCOPED_TRACE(when);
    QByteArray output;
    const bool ran = ProgramSession::run(
        ProgramSession::freshHome(QStringLiteral("quickpaste-fr-") + QLatin1String(when)),
        QStringLiteral(ZELKORA_PROGRAM_PATH),
        QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(),
        panelScript(kFrenchScript), {QLatin1String(when)}, 90000, &output);
    QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("us")});
    ASSERT_TRUE(ran) << output.toStdString();
    const QString out = QString::fromUtf8(output);
    EXPECT_TRUE(out.contains(QStringLiteral("layout at the start: %1\n")
                                 .arg(qstrcmp(when, "before") == 0 ? "fr" : "us")))
        << output.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("shown by Alt+Z on AZERTY"))) << output.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("text:newest item"))) << output.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("text:&"))) << output.toStdString();
  }
}

TEST(QuickPasteProgram, APinnedPanelPastesEveryPickAlsoTwoInQuickSuccession) {
  const QString missing = ProgramSession::unavailable({}, false);
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("quickpaste-pinned"));
  QFile settings(home + QStringLiteral("/.config/Zelkora/defaults.json"));
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
  settings.write(QJsonDocument(QJsonObject{{QStringLiteral("isCloudKitSyncEnabled"), false},
                                           {QStringLiteral("quickPasteShowPinButtonInTitleBar"), true},
                                           {QStringLiteral("quickPasteKeepWindowOpenAfterPaste"), true}})
                     .toJson());
  settings.close();
  QByteArray output;
  ASSERT_TRUE(ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH),
                                  QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(),
                                  panelScript(kPinnedScript), {}, 90000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  // Both picks reached the target (in whichever order their keystrokes came).
  EXPECT_TRUE(QRegularExpression(QStringLiteral("final text:(aaa|bbb){2}\n")).match(out).hasMatch())
      << output.toStdString();
}

namespace {

// Quick Paste's search beside the open history window, then with the history window opened
// while the panel's search holds a word: the history window lists what its own (empty) field
// says, the whole history, at every step.
const char* kSearchScript = R"SH(
reader="$1"
start_accessibility
refuse_secrets
start_program
copy --target "text/plain=alpha one"
copy --target "text/plain=beta two"
copy --target "text/plain=gamma three"
kill "$clip"; clip=""
"$program" --action open
wait_shown || { echo "no history window"; cat "$HOME/program.log"; exit 1; }
atspi "$reader" history
"$program" --action quick-paste
wait_panel && echo "panel shown" || { echo "no panel"; cat "$HOME/program.log"; exit 1; }
wait_active "$(panel)"
xdotool type --delay 40 beta
atspi "$reader" typed "1. beta two"
atspi "$reader" history
shot quick-paste-search-dark
xdotool key Escape
wait_no_panel && echo "panel closed"
atspi "$reader" history

# The history window closed, Quick Paste searches, then the history window opens (in the light
# theme, for its picture).
set_theme Light
"$program" --action history
wait_hidden && echo "history window closed"
xdotool mousemove 600 300
"$program" --action quick-paste
wait_panel && echo "panel shown again" || { echo "no panel"; exit 1; }
wait_active "$(panel)"
xdotool type --delay 40 gamma
atspi "$reader" typed "1. gamma three"
# (With the pointer over it the panel stays up as the history window takes the keyboard.)
xdotool mousemove 700 400
"$program" --action open
wait_shown && echo "history window reopened"
atspi "$reader" history
[ -n "$(panel)" ] && echo "panel still up"
shot quick-paste-search-light
)SH";

// "history": the rows of the showing history window, once the list has settled ("history A |
// B"); "typed ROW": until Quick Paste lists exactly ROW ("quick ROW", or "quick none").
const char* kSearchReader = R"PY(
def rows_of(name):
    for app in program_apps():
        for lst in find(app, (pyatspi.ROLE_LIST,)):
            if lst.name == name and showing(lst):
                return [item.name for item in find(lst, (pyatspi.ROLE_LIST_ITEM,))]
    return None

if sys.argv[1] == "typed":
    found = wait_for(lambda: rows_of("Quick Paste items") == [sys.argv[2]])
    print("quick " + (sys.argv[2] if found else "none %s" % rows_of("Quick Paste items")),
          flush=True)
else:
    last = []
    def settled():
        last.append(rows_of("History items"))
        return len(last) > 2 and last[-1] is not None and last[-1] == last[-2] == last[-3]
    wait_for(settled)
    print("history " + " | ".join(last[-1] or []), flush=True)
)PY";

}  // namespace

TEST(QuickPasteProgram, TheSearchOfQuickPasteLeavesTheHistoryWindowsListAlone) {
  const QString missing = ProgramSession::unavailable({});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("quickpaste-search"));
  ProgramSession::writeSettings(home, QJsonObject{{"copyHistoryDockPosition", "floating"},
                                                  {"dockedWindowAutoHide", false}});
  QByteArray output;
  const bool ran = ProgramSession::run(
      home, QStringLiteral(ZELKORA_PROGRAM_PATH),
      QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(),
      panelScript(kSearchScript), {QString::fromUtf8(kSearchReader)}, 120000, &output);
  const std::string text = output.toStdString();
  const QString out = QString::fromUtf8(output);
  ASSERT_TRUE(ran) << text;
  const QString whole = QStringLiteral("history gamma three | beta two | alpha one");
  // Before Quick Paste, while its search finds one row, after it closed, and opened afterwards.
  EXPECT_EQ(out.count(whole), 4) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("quick 1. beta two"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("quick 1. gamma three"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("panel closed"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("history window closed"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("history window reopened"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("panel still up"))) << text;
}
