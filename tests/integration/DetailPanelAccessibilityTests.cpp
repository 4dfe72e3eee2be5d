// The detail panel inside the real program, as a user meets it: two copies taken from the real X
// clipboard, the history window opened with the panel beside its list, the panel's text read over
// AT-SPI, then the arrow key moves the selection and the panel shows the other copy.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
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
program="$0"; owner_tool="$1"; reader="$2"; newest="$3"; older="$4"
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

dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
  >/dev/null 2>&1
"$(dirname "$owner_tool")/secret_service_standin" --delay-ms 0 >/dev/null 2>&1 & standin=$!
for _ in $(seq 1 50); do owned org.freedesktop.secrets && break; sleep 0.1; done
"$program" >"$HOME/program.log" 2>&1 & zelkora=$!
for _ in $(seq 1 150); do owned com.brellow.Zelkora && break; sleep 0.1; done
owned com.brellow.Zelkora || { echo "the program never took the bus name"; cat "$HOME/program.log"; exit 1; }
sleep 1
copy --target "text/plain=$older"
copy --target "text/plain=$newest"

"$program" --action open; echo "open exited $?"
for _ in $(seq 1 50); do [ -n "$(shown)" ] && break; sleep 0.1; done
window="$(shown)"
[ -n "$window" ] && echo "history shown" || { echo "not shown"; tail -30 "$HOME/program.log"; exit 1; }
sleep 0.5
/usr/bin/python3 -c "$reader" "$newest" "$older" "$window"; status=$?
[ $status -eq 0 ] || tail -30 "$HOME/program.log"
exit $status
)SH";

// Reads the panel's text until it is argv[1], presses Down in the window argv[3], then reads it
// until it is argv[2]. Prints "panel <text>" for each text read and the names of the panel's
// buttons as "button <name>".
const char* kReader = R"PY(
import subprocess, sys, time
import pyatspi

newest, older, window = sys.argv[1], sys.argv[2], sys.argv[3]

def find(node, test, depth=0):
    if node is None or depth > 20:
        return []
    found = []
    try:
        if test(node):
            found.append(node)
        for i in range(node.childCount):
            found += find(node.getChildAtIndex(i), test, depth + 1)
    except Exception:
        pass
    return found

def panel():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or (app.name or "").lower() != "zelkora":
            continue
        panels = find(app, lambda n: n.name == "Detail Preview" and n.getRole() != pyatspi.ROLE_LABEL)
        if panels:
            return panels[0]
    return None

def panel_text():
    p = panel()
    if p is None:
        return None
    views = find(p, lambda n: n.name == "Item text")
    if not views:
        return None
    t = views[0].queryText()
    return t.getText(0, t.characterCount)

def wait_for(expected):
    text = None
    deadline = time.time() + 20
    while time.time() < deadline:
        text = panel_text()
        if text == expected:
            break
        time.sleep(0.25)
    print("panel " + str(text), flush=True)
    return text == expected

if not wait_for(newest):
    sys.exit(1)
p = panel()
for b in find(p, lambda n: n.getRole() in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON)):
    print("button " + (b.name or ""), flush=True)
subprocess.run(["xdotool", "windowactivate", "--sync", window], check=False)
time.sleep(0.3)
subprocess.run(["xdotool", "key", "--window", window, "Down"], check=True)
sys.exit(0 if wait_for(older) else 1)
)PY";

}  // namespace

TEST(DetailPanelAccessibility, SelectingARowShowsItsTextInTheDetailPanel) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server";
  for (const char* tool : {"dbus-run-session", "dbus-send", "bash", "xdotool", "trayer"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
      GTEST_SKIP() << tool << " is not installed";
  if (QProcess::execute(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral("-c"), QStringLiteral("import pyatspi")}) != 0)
    GTEST_SKIP() << "python3-pyatspi is not installed";

  const QString home = QDir(TestEnvironment::home())
                           .filePath(QStringLiteral("detail-") +
                                     QUuid::createUuid().toString(QUuid::Id128).left(8));
  for (const char* folder : {"/.config/Zelkora", "/.local/share", "/.cache", "/runtime"})
    QDir().mkpath(home + QLatin1String(folder));
  QFile::setPermissions(home + QStringLiteral("/runtime"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  {
    QFile settings(home + QStringLiteral("/.config/Zelkora/defaults.json"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(QJsonDocument(QJsonObject{{"detailPanelExpanded", true}}).toJson());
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

  const QString newest = QStringLiteral("Agenda: budget, hiring <b>plan</b>");
  const QString older = QStringLiteral("Meeting moved to room 4B");
  QProcess session;
  session.setProcessEnvironment(environment);
  session.setProcessChannelMode(QProcess::MergedChannels);
  session.start(QStringLiteral("dbus-run-session"),
                {QStringLiteral("--"), QStringLiteral("bash"), QStringLiteral("-c"),
                 QString::fromUtf8(kSession), QStringLiteral(ZELKORA_PROGRAM_PATH),
                 QStringLiteral(CLIPBOARD_OWNER_PATH), QString::fromUtf8(kReader), newest,
                 older});
  QByteArray output;
  ASSERT_TRUE(TestEnvironment::waitForProcess(session, 90000, &output)) << output.toStdString();
  const QString text = QString::fromUtf8(output);
  EXPECT_EQ(session.exitCode(), 0) << text.toStdString();
  // The newest copy first (its markup as plain text), then the older one after the arrow key.
  EXPECT_TRUE(text.contains(QStringLiteral("panel ") + newest)) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("panel ") + older)) << text.toStdString();
  // The icon-only actions are named.
  for (const char* name : {"Copy", "Delete", "Save as File", "Plain Text"})
    EXPECT_TRUE(text.contains(QStringLiteral("button ") + QString::fromLatin1(name)))
        << name << "\n" << text.toStdString();
}
