// SPDX-License-Identifier: GPL-3.0-or-later
// The history list inside the real program, as a user meets it: three copies taken from the real
// X clipboard (the last one concealed), `zelkora --action open` shows the history window, its rows
// read over AT-SPI (the concealed one only as bullets), a click on an older row copies it, and the
// clipboard then holds that row's text.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include "Support/ProgramSession.h"

namespace {

const char* kSession = R"SH(
reader="$1"; wanted="$2"; clicks="$3"
start_tray
# The accessibility bus first, so that the program joins it as it starts; a Secret Service that
# refuses at once keeps the desktop keyring's prompt (which would take the click) away.
start_accessibility
refuse_secrets
start_program
copy --target "text/plain=$wanted"
copy --target "text/plain=Shopping: milk, eggs"
copy --target "text/plain=hunter2 secret" --target "x-kde-passwordManagerHint=secret"
# The clipboard stays owned by the last copy's owner until the click takes it over.

"$program" --action open; echo "open exited $?"
wait_shown && echo "history shown" || { echo "not shown"; cat "$HOME/program.log"; exit 1; }
wait_window_settled "$(shown)"
/usr/bin/python3 -c "$reader" "$wanted" "$clicks"; status=$?
[ $status -eq 0 ] || tail -30 "$HOME/program.log"
exit $status
)SH";

// Waits for the rows of the history window, prints "row <name>" for each, clicks the row named by
// argv[1] with xdotool (argv[2] times in a row: 2 is a double click) and prints
// "clipboard <text>" with what the clipboard then holds.
const char* kReader = R"PY(
wanted = sys.argv[1]
clicks = sys.argv[2]

def read_rows():
    for app in program_apps():
        for lst in find(app, [pyatspi.ROLE_LIST]):
            if lst.name == "History items":
                return find(lst, [pyatspi.ROLE_LIST_ITEM])
    return []

rows = []
deadline = time.time() + 20
while time.time() < deadline:
    rows = read_rows()
    if len(rows) >= 3:
        break
    time.sleep(0.25)
for row in rows:
    print("row " + (row.name or ""), flush=True)
target = [row for row in rows if row.name == wanted]
if not target:
    print("no row " + wanted, flush=True)
    sys.exit(1)
box = target[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
x, y = box.x + box.width // 2, box.y + box.height // 2
subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
# spacing: the pointer rests before the click, as a hand's does
time.sleep(0.3)
subprocess.run(["xdotool", "click", "--repeat", clicks, "--delay", "80", "1"], check=True)
text = ""
for _ in range(40):
    time.sleep(0.25)
    out = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                         text=True, timeout=5)
    text = out.stdout
    if text == wanted:
        break
print("clipboard " + text, flush=True)
sys.exit(0 if text == wanted else 1)
)PY";

}  // namespace

TEST(HistoryListClickToCopy, TheProgramsHistoryWindowCopiesAnOlderRowOnAClick) {
  const QString missing =
      ProgramSession::unavailable({QStringLiteral("xclip"), QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString wanted = QStringLiteral("Meeting moved to room 4B");
  QByteArray output;
  int exitCode = -1;
  ProgramSession::run(ProgramSession::freshHome(QStringLiteral("click")),
                      QStringLiteral(ZELKORA_PROGRAM_PATH),
                      QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(),
                      QString::fromUtf8(kSession),
                      {ProgramSession::atspiPrelude() + QString::fromUtf8(kReader), wanted,
                       QStringLiteral("1")},
                      90000,
                      &output, &exitCode);
  const QString text = QString::fromUtf8(output);
  EXPECT_EQ(exitCode, 0) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("history shown"))) << text.toStdString();
  // Newest first: the concealed copy as bullets, never as its text, then the two older rows.
  const QString bullets = QStringLiteral("row ") + QString(6, QChar(0x2022));
  const qsizetype concealed = text.indexOf(bullets);
  const qsizetype shopping = text.indexOf(QStringLiteral("row Shopping: milk, eggs"));
  const qsizetype meeting = text.indexOf(QStringLiteral("row ") + wanted);
  EXPECT_GE(concealed, 0) << text.toStdString();
  EXPECT_GT(shopping, concealed) << text.toStdString();
  EXPECT_GT(meeting, shopping) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("hunter2"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("clipboard ") + wanted)) << text.toStdString();
}

// With a click that only selects and a double click that copies, a real double click on an older
// row (two clicks of the pointer within the interval) copies it, in the card layout and in the
// row layout alike.
TEST(HistoryListClickToCopy, ADoubleClickCopiesWhenTheDoubleClickActionIsCopy) {
  const QString missing =
      ProgramSession::unavailable({QStringLiteral("xclip"), QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  for (const bool cards : {true, false}) {
    SCOPED_TRACE(cards ? "cards" : "rows");
    const QString home =
        ProgramSession::freshHome(cards ? QStringLiteral("dclick-cards") : QStringLiteral("dclick-rows"));
    {
      QDir().mkpath(home + QStringLiteral("/.config/Zelkora"));
      QFile settings(home + QStringLiteral("/.config/Zelkora/defaults.json"));
      ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
      settings.write(QJsonDocument(QJsonObject{{"singleClickAction", "select"},
                                               {"doubleClickAction", "copy"},
                                               {"useCardBasedLayout", cards}})
                         .toJson());
    }
    const QString wanted = QStringLiteral("Meeting moved to room 4B");
    QByteArray output;
    int exitCode = -1;
    ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH),
                        QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(),
                        QString::fromUtf8(kSession),
                        {ProgramSession::atspiPrelude() + QString::fromUtf8(kReader), wanted,
                         QStringLiteral("2")},
                        90000, &output, &exitCode);
    const QString text = QString::fromUtf8(output);
    EXPECT_EQ(exitCode, 0) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("clipboard ") + wanted)) << text.toStdString();
  }
}

namespace {

const char* kGestureSession = R"SH(
reader="$1"
start_tray
start_accessibility
refuse_secrets
start_program
copy --target "text/plain=row one"
copy --target "text/plain=row two"
copy --target "text/plain=row three"
copy --target "text/plain=row four"

"$program" --action open; echo "open exited $?"
wait_shown && echo "history shown" || { echo "not shown"; cat "$HOME/program.log"; exit 1; }
wait_window_settled "$(shown)"
/usr/bin/python3 -c "$reader"; status=$?
[ $status -eq 0 ] || tail -30 "$HOME/program.log"
exit $status
)SH";

// A plain click on "row three" and a Ctrl-click on "row one", then Ctrl+C; a plain click on
// "row four" and a Shift-click on "row two", then Ctrl+C. Prints "ctrl <clipboard>" and
// "shift <clipboard>" with the clipboard after each Ctrl+C (new lines as "|").
const char* kGestureReader = R"PY(
def read_rows():
    for app in program_apps():
        for lst in find(app, [pyatspi.ROLE_LIST]):
            if lst.name == "History items":
                return find(lst, [pyatspi.ROLE_LIST_ITEM])
    return []

def centre(name):
    for _ in range(80):
        for row in read_rows():
            if row.name == name:
                box = row.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                return box.x + box.width // 2, box.y + box.height // 2
        time.sleep(0.25)
    print("no row " + name, flush=True)
    sys.exit(1)

def clipboard():
    out = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                         text=True, timeout=5)
    return out.stdout

def click(name, modifier=None):
    x, y = centre(name)
    subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
    # spacing: the pointer rests before the click, as a hand's does
    time.sleep(0.3)
    if modifier:
        subprocess.run(["xdotool", "keydown", modifier, "click", "1", "keyup", modifier],
                       check=True)
    else:
        subprocess.run(["xdotool", "click", "1"], check=True)

def copy_selection(label, wanted):
    # Waits until the clipboard holds what is wanted, or a while has passed.
    subprocess.run(["xdotool", "key", "ctrl+c"], check=True)
    text = ""
    for _ in range(40):
        text = clipboard()
        if text == wanted:
            break
        time.sleep(0.25)
    print(label + " " + text.replace("\n", "|"), flush=True)
    return text == wanted

centre("row four")
click("row three")
click("row one", "ctrl")
ok = copy_selection("ctrl", "row three\nrow one")
click("row four")
click("row two", "shift")
ok = copy_selection("shift", "row four\nrow three\nrow two") and ok
sys.exit(0 if ok else 1)
)PY";

}  // namespace

// Ctrl-click adds a row to the selection and Shift-click extends it to the clicked row, in the
// card layout and in the row layout alike; Ctrl+C then copies every selected row.
TEST(HistoryListClickToCopy, CtrlAndShiftClicksSelectSeveralRows) {
  const QString missing = ProgramSession::unavailable(
      {QStringLiteral("xclip"), QStringLiteral("trayer"), QStringLiteral("xdotool")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  for (const bool cards : {true, false}) {
    SCOPED_TRACE(cards ? "cards" : "rows");
    const QString home = ProgramSession::freshHome(cards ? QStringLiteral("gestures-cards")
                                                         : QStringLiteral("gestures-rows"));
    {
      QDir().mkpath(home + QStringLiteral("/.config/Zelkora"));
      QFile settings(home + QStringLiteral("/.config/Zelkora/defaults.json"));
      ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
      settings.write(QJsonDocument(QJsonObject{{"singleClickAction", "select"},
                                               {"useCardBasedLayout", cards}})
                         .toJson());
    }
    QByteArray output;
    int exitCode = -1;
    ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH),
                        QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(),
                        QString::fromUtf8(kGestureSession),
                        {ProgramSession::atspiPrelude() + QString::fromUtf8(kGestureReader)},
                        120000, &output, &exitCode);
    const QString text = QString::fromUtf8(output);
    EXPECT_EQ(exitCode, 0) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ctrl row three|row one"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("shift row four|row three|row two")))
        << text.toStdString();
  }
}
