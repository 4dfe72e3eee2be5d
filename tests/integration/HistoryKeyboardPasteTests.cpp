// The history window driven from the keyboard, as a user does it: with a small editor in front,
// the user opens the history window, types a few letters (the list narrows to what matches, read
// over AT-SPI), presses Down twice and Return; the chosen item is then on the clipboard and
// pasted into the editor that was in front before.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUuid>

#include "Support/ProgramSession.h"
#include "Support/TestEnvironment.h"

namespace {

const char* kScript = R"SH(
set -u
program="$0"; owner_tool="$1"; reader="$2"
tools=$(dirname "$owner_tool")
clip=""; first=""; target=""; standin=""
finish() {
  [ -n "$first" ] && kill -TERM "$first" 2>/dev/null && wait "$first" 2>/dev/null
  [ -n "$clip" ] && kill "$clip" 2>/dev/null
  [ -n "$target" ] && kill "$target" 2>/dev/null
  [ -n "$standin" ] && kill "$standin" 2>/dev/null
}
trap finish EXIT
owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.NameHasOwner string:"$1" 2>/dev/null | grep -q true
}
copy() {
  [ -n "$clip" ] && kill "$clip" 2>/dev/null
  "$owner_tool" --target "text/plain=$1" >/dev/null 2>&1 & clip=$!
  sleep 0.8
}
shown() { xdotool search --onlyvisible --name '^Clipboard History$' 2>/dev/null | head -1; }

"$tools/secret_service_standin" --delay-ms 0 >/dev/null 2>&1 & standin=$!
for _ in $(seq 1 50); do owned org.freedesktop.secrets && break; sleep 0.1; done
"$program" >"$HOME/program.log" 2>&1 & first=$!
for _ in $(seq 1 150); do owned com.brellow.Zelkora && break; sleep 0.1; done
owned com.brellow.Zelkora || { echo "the program never took the bus name"; cat "$HOME/program.log"; exit 1; }
sleep 1
copy "apple pie"
copy "banana split"
copy "apple tart"
copy "cherry"
kill "$clip"; clip=""

# The editor the paste goes to is in front when the window opens.
"$tools/paste_target" >"$HOME/target.log" 2>&1 & target=$!
for _ in $(seq 1 100); do grep -q '^ready' "$HOME/target.log" && break; sleep 0.1; done
editor=$(sed -n 's/^ready //p' "$HOME/target.log" | head -1)
[ -n "$editor" ] || { echo "the editor never took the keyboard"; exit 1; }
xdotool windowactivate --sync "$editor" 2>/dev/null
sleep 0.5

"$program" --action open >/dev/null
for _ in $(seq 1 50); do [ -n "$(shown)" ] && break; sleep 0.1; done
window=$(shown)
[ -n "$window" ] || { echo "not shown"; cat "$HOME/program.log"; exit 1; }
xdotool windowactivate --sync "$window" 2>/dev/null
sleep 0.8
xdotool type --delay 120 "apple"
sleep 1
/usr/bin/python3 -c "$reader" || { cat "$HOME/program.log"; exit 1; }
xdotool key Down; sleep 0.3
xdotool key Down; sleep 0.3
xdotool key Return
text=""
for _ in $(seq 1 30); do
  sleep 0.2
  text=$(xclip -o -selection clipboard 2>/dev/null)
  [ "$text" = "apple pie" ] && break
done
echo "clipboard $text"
for _ in $(seq 1 30); do grep -q '^text:apple pie$' "$HOME/target.log" && break; sleep 0.2; done
sed -n 's/^text:/editor /p' "$HOME/target.log" | tail -1
exit 0
)SH";

// Prints "rows A | B" with the rows of the history list once it shows only two.
const char* kReader = R"PY(
import sys, time
import pyatspi

def find(node, roles, depth=0):
    if node is None or depth > 14:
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

names = []
deadline = time.time() + 20
while time.time() < deadline:
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or (app.name or "").lower() != "zelkora":
            continue
        for lst in find(app, (pyatspi.ROLE_LIST,)):
            if lst.name == "History items" and lst.getState().contains(pyatspi.STATE_SHOWING):
                names = [item.name for item in find(lst, (pyatspi.ROLE_LIST_ITEM,))]
        fields = [f for f in find(app, (pyatspi.ROLE_ENTRY, pyatspi.ROLE_TEXT)) if f.name == "Search text"]
    if len(names) == 2:
        break
    time.sleep(0.25)
print("rows " + " | ".join(names), flush=True)
print("search field " + ("found" if fields else "missing"), flush=True)
sys.exit(0 if len(names) == 2 else 1)
)PY";

}  // namespace

TEST(HistoryKeyboardPaste, TypingFiltersAndDownDownReturnPastesTheChosenItemIntoTheEditor) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server";
  for (const char* tool : {"dbus-run-session", "dbus-send", "bash", "xdotool", "xclip"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
      GTEST_SKIP() << tool << " is not installed";
  if (QProcess::execute(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral("-c"), QStringLiteral("import pyatspi")}) != 0)
    GTEST_SKIP() << "python3-pyatspi is not installed";
  const QString home = QDir(TestEnvironment::home())
                           .filePath(QStringLiteral("keys-") +
                                     QUuid::createUuid().toString(QUuid::Id128).left(8));
  for (const char* folder : {"/.config/Zelkora", "/.local/share", "/.cache", "/runtime"})
    QDir().mkpath(home + QLatin1String(folder));
  QFile::setPermissions(home + QStringLiteral("/runtime"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  // A click (and Return) pastes into the application used before.
  QFile settings(home + QStringLiteral("/.config/Zelkora/defaults.json"));
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
  // Without filter suggestions, the arrows in the search field move the list.
  settings.write(R"({"singleClickAction": "paste", "windowAppearAnimation": "instant",
                     "enableSmartSearchFilters": false})");
  settings.close();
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
  QProcess session;
  session.setProcessEnvironment(environment);
  session.setProcessChannelMode(QProcess::MergedChannels);
  session.start(QStringLiteral("dbus-run-session"),
                {QStringLiteral("--"), QStringLiteral("bash"), QStringLiteral("-c"),
                 QString::fromUtf8(kScript), QStringLiteral(ZELKORA_PROGRAM_PATH),
                 QStringLiteral(CLIPBOARD_OWNER_PATH), QString::fromUtf8(kReader)});
  QByteArray output;
  ASSERT_TRUE(TestEnvironment::waitForProcess(session, 90000, &output)) << output.toStdString();
  const std::string text = output.toStdString();
  const QString out = QString::fromUtf8(output);
  // Newest first: of the four copies only the two apples are left.
  EXPECT_TRUE(out.contains(QStringLiteral("rows apple tart | apple pie"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("search field found"))) << text;
  // Down twice from the newest item (filtered out): the first row, then the second.
  EXPECT_TRUE(out.contains(QStringLiteral("clipboard apple pie"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("editor apple pie"))) << text;
}
