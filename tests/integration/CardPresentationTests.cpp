// The history window of the real program with the card presentation chosen in the settings, as a
// user meets it: three copies from the real X clipboard (the last one concealed), `zelkora
// --action open` shows the cards, a reader on the AT-SPI bus finds each card by its text (the
// concealed one only as bullets), a click on an older card copies it, and the clipboard then
// holds that card's text.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QUuid>

#include "Support/ProgramSession.h"
#include "Support/TestEnvironment.h"

namespace {

const char* kSession = R"SH(
set -u
program="$0"; owner_tool="$1"; reader="$2"; wanted="$3"
trayer_pid=""
if ! xdotool search --class trayer >/dev/null 2>&1; then
  trayer --edge bottom --align right --widthtype pixel --width 120 --height 24 >/dev/null 2>&1 &
  trayer_pid=$!
  sleep 0.5
fi
owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.NameHasOwner string:"$1" 2>/dev/null | grep -q true
}
clip=""
finish() {
  [ -n "${zelkora:-}" ] && kill -TERM "$zelkora" 2>/dev/null && wait "$zelkora" 2>/dev/null
  [ -n "$trayer_pid" ] && kill "$trayer_pid" 2>/dev/null
  [ -n "$clip" ] && kill "$clip" 2>/dev/null
  [ -n "${standin:-}" ] && kill "$standin" 2>/dev/null
}
trap finish EXIT
copy() {
  [ -n "$clip" ] && kill "$clip" 2>/dev/null
  "$owner_tool" "$@" >/dev/null 2>&1 & clip=$!
  sleep 0.8
}
shown() { xdotool search --onlyvisible --name '^Clipboard History$' 2>/dev/null | head -1; }

# The accessibility bus first, so that the program joins it as it starts; a Secret Service that
# refuses at once keeps the desktop keyring's prompt (which would take the click) away.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
  >/dev/null 2>&1
"$(dirname "$owner_tool")/secret_service_standin" --delay-ms 0 >/dev/null 2>&1 & standin=$!
for _ in $(seq 1 50); do owned org.freedesktop.secrets && break; sleep 0.1; done
"$program" >"$HOME/program.log" 2>&1 & zelkora=$!
for _ in $(seq 1 150); do owned com.brellow.Zelkora && break; sleep 0.1; done
owned com.brellow.Zelkora || { echo "the program never took the bus name"; cat "$HOME/program.log"; exit 1; }
sleep 1
copy --target "text/plain=$wanted"
copy --target "text/plain=Shopping: milk, eggs"
copy --target "text/plain=hunter2 secret" --target "x-kde-passwordManagerHint=secret"
# The clipboard stays owned by the last copy's owner until the click takes it over.

"$program" --action open; echo "open exited $?"
for _ in $(seq 1 50); do [ -n "$(shown)" ] && break; sleep 0.1; done
[ -n "$(shown)" ] && echo "history shown" || { echo "not shown"; cat "$HOME/program.log"; exit 1; }
sleep 0.5
/usr/bin/python3 -c "$reader" "$wanted"; status=$?
[ $status -eq 0 ] || tail -30 "$HOME/program.log"
exit $status
)SH";

// Waits for the rows of the history window, prints "row <name>" for each, clicks the row named by
// argv[1] with xdotool and prints "clipboard <text>" with what the clipboard then holds.
const char* kReader = R"PY(
import subprocess, sys, time
import pyatspi

wanted = sys.argv[1]

def find(node, roles, depth=0):
    if node is None or depth > 16:
        return []
    found = []
    try:
        if node.getRole() in roles:
            found.append(node)
        for i in range(node.childCount):
            found += find(node.getChildAtIndex(i), roles, depth + 1)
    except Exception:
        pass
    return found

def read_rows():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or (app.name or "").lower() != "zelkora":
            continue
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
time.sleep(0.3)
subprocess.run(["xdotool", "click", "1"], check=True)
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

TEST(CardPresentation, TheProgramsCardsReadAndCopyOnAClick) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server";
  for (const char* tool : {"dbus-run-session", "dbus-send", "bash", "xdotool", "xclip", "trayer"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
      GTEST_SKIP() << tool << " is not installed";
  if (QProcess::execute(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral("-c"), QStringLiteral("import pyatspi")}) != 0)
    GTEST_SKIP() << "python3-pyatspi is not installed";

  const QString home = QDir(TestEnvironment::home())
                           .filePath(QStringLiteral("cards-") +
                                     QUuid::createUuid().toString(QUuid::Id128).left(8));
  for (const char* folder : {"/.config/Zelkora", "/.local/share", "/.cache", "/runtime"})
    QDir().mkpath(home + QLatin1String(folder));
  QFile::setPermissions(home + QStringLiteral("/runtime"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  {
    QFile settings(home + QStringLiteral("/.config/Zelkora/defaults.json"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // Cards, and a click copies at once.
    settings.write(QJsonDocument(QJsonObject{{"useMinimalListStyle", false},
                                             {"useCardBasedLayout", true},
                                             {"singleClickAction", "copy"},
                                             {"doubleClickAction", "disabled"}})
                       .toJson());
  }

  ProgramSession::markWelcomeSeen(home);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), home);
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
  environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
  environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
  environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
  environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("0"));
  environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));

  const QString wanted = QStringLiteral("Meeting moved to room 4B");
  QProcess session;
  session.setProcessEnvironment(environment);
  session.setProcessChannelMode(QProcess::MergedChannels);
  session.start(QStringLiteral("dbus-run-session"),
                {QStringLiteral("--"), QStringLiteral("bash"), QStringLiteral("-c"),
                 QString::fromUtf8(kSession), QStringLiteral(ZELKORA_PROGRAM_PATH),
                 QStringLiteral(CLIPBOARD_OWNER_PATH), QString::fromUtf8(kReader), wanted});
  QByteArray output;
  ASSERT_TRUE(TestEnvironment::waitForProcess(session, 90000, &output)) << output.toStdString();
  const QString text = QString::fromUtf8(output);
  EXPECT_EQ(session.exitCode(), 0) << text.toStdString();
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
