// Quick Paste in the real program under the test X server (openbox): with a small X client in
// front, Alt+Z opens the panel at the pointer, its rows are read over AT-SPI (a concealed one as
// bullets), and the digit 2 pastes the second item into that client. The item menu of a row
// of the history window lists its entries by kind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUuid>

#include "Support/ProgramSession.h"
#include "Support/TestEnvironment.h"

namespace {

const char* kScript = R"SH(
set -u
program="$0"; owner_tool="$1"; reader="$2"; tools="$(dirname "$owner_tool")"
clip=""; target=""
finish() {
  [ -n "${first:-}" ] && kill -TERM "$first" 2>/dev/null && wait "$first" 2>/dev/null
  [ -n "$clip" ] && kill "$clip" 2>/dev/null
  [ -n "$target" ] && kill "$target" 2>/dev/null
  [ -n "${standin:-}" ] && kill "$standin" 2>/dev/null
}
trap finish EXIT
owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.NameHasOwner string:com.brellow.Zelkora 2>/dev/null | grep -q true
}
copy() {
  [ -n "$clip" ] && kill "$clip" 2>/dev/null
  "$owner_tool" "$@" >/dev/null 2>&1 & clip=$!
  sleep 0.8
}
shown() { xdotool search --onlyvisible --name '^Quick Paste$' 2>/dev/null | head -1; }
wait_shown() { for _ in $(seq 1 50); do [ -n "$(shown)" ] && return 0; sleep 0.1; done; return 1; }
wait_hidden() { for _ in $(seq 1 50); do [ -z "$(shown)" ] && return 0; sleep 0.1; done; return 1; }

"$tools/secret_service_standin" --delay-ms 0 >/dev/null 2>&1 & standin=$!
for _ in $(seq 1 50); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q true && break
  sleep 0.1
done
"$program" >"$HOME/program.log" 2>&1 & first=$!
for _ in $(seq 1 150); do owned && break; sleep 0.1; done
owned || { echo "the program never took the bus name"; cat "$HOME/program.log"; exit 1; }
sleep 1
copy --target "text/plain=first item"
copy --target "text/plain=second item"
copy --target "text/plain=hunter2 secret" --target "x-kde-passwordManagerHint=secret"
kill "$clip"; clip=""

"$tools/paste_target" >"$HOME/target.log" 2>&1 & target=$!
for _ in $(seq 1 100); do grep -q '^ready' "$HOME/target.log" && break; sleep 0.1; done
grep -q '^ready' "$HOME/target.log" || { echo "the paste target never took the keyboard"; exit 1; }
sleep 0.5
xdotool mousemove 600 300
sleep 0.2
xdotool key alt+z
wait_shown && echo "shown by Alt+Z" || { echo "not shown"; cat "$HOME/program.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$(shown)")"
echo "panel x=$X y=$Y width=$WIDTH height=$HEIGHT"
/usr/bin/python3 -c "$reader" >"$HOME/reader.log"; cat "$HOME/reader.log"
[ -n "${SCREENSHOT_DIR:-}" ] && import -window root "$SCREENSHOT_DIR/quick-paste.png" 2>/dev/null
xdotool key 2
wait_hidden && echo "hidden by the paste"
for _ in $(seq 1 50); do grep -q '^text:second item$' "$HOME/target.log" && break; sleep 0.1; done
cat "$HOME/target.log"
)SH";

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

deadline = time.time() + 20
while time.time() < deadline:
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or (app.name or "").lower() != "zelkora":
            continue
        for lst in find(app, (pyatspi.ROLE_LIST,)):
            if lst.name != "Quick Paste items":
                continue
            names = [item.name for item in find(lst, (pyatspi.ROLE_LIST_ITEM,))]
            if len(names) >= 3:
                print("rows " + " | ".join(names), flush=True)
                sys.exit(0)
    time.sleep(0.25)
print("no Quick Paste rows", flush=True)
sys.exit(1)
)PY";

// A home of its own for one run of the program, with accessibility on and no session bus of
// the caller's.
QProcessEnvironment programEnvironment(const QString& prefix) {
  const QString home = QDir(TestEnvironment::home())
                           .filePath(prefix + QUuid::createUuid().toString(QUuid::Id128).left(8));
  for (const char* folder : {"/.config/Zelkora", "/.local/share", "/.cache", "/runtime"})
    QDir().mkpath(home + QLatin1String(folder));
  QFile::setPermissions(home + QStringLiteral("/runtime"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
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
  return environment;
}

}  // namespace

TEST(QuickPasteProgram, AltZOpensThePanelAtThePointerAndTwoPastesTheSecondItem) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server";
  for (const char* tool : {"dbus-run-session", "dbus-send", "bash", "xdotool"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
      GTEST_SKIP() << tool << " is not installed";
  if (QProcess::execute(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral("-c"), QStringLiteral("import pyatspi")}) != 0)
    GTEST_SKIP() << "python3-pyatspi is not installed";
  QProcess session;
  session.setProcessEnvironment(programEnvironment(QStringLiteral("quickpaste-")));
  session.setProcessChannelMode(QProcess::MergedChannels);
  session.start(QStringLiteral("dbus-run-session"),
                {QStringLiteral("--"), QStringLiteral("bash"), QStringLiteral("-c"),
                 QString::fromUtf8(kScript), QStringLiteral(ZELKORA_PROGRAM_PATH),
                 QStringLiteral(CLIPBOARD_OWNER_PATH), QString::fromUtf8(kReader)});
  QByteArray output;
  ASSERT_TRUE(TestEnvironment::waitForProcess(session, 90000, &output)) << output.toStdString();
  const std::string text = output.toStdString();
  const QString out = QString::fromUtf8(output);
  ASSERT_TRUE(out.contains(QStringLiteral("shown by Alt+Z"))) << text;
  // At the pointer (600, 300): the panel's corner just below and right of it.
  const QRegularExpressionMatch place =
      QRegularExpression(QStringLiteral("panel x=(\\d+) y=(\\d+) width=(\\d+) height=(\\d+)"))
          .match(out);
  ASSERT_TRUE(place.hasMatch()) << text;
  EXPECT_NEAR(place.captured(1).toInt(), 602, 12) << text;
  EXPECT_NEAR(place.captured(2).toInt(), 302, 40) << text;
  EXPECT_EQ(place.captured(3).toInt(), 350) << text;
  EXPECT_EQ(place.captured(4).toInt(), 600) << text;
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
set -u
program="$0"; owner_tool="$1"; reader="$2"; tools="$(dirname "$owner_tool")"
clip=""
finish() {
  [ -n "${first:-}" ] && kill -TERM "$first" 2>/dev/null && wait "$first" 2>/dev/null
  [ -n "$clip" ] && kill "$clip" 2>/dev/null
  [ -n "${standin:-}" ] && kill "$standin" 2>/dev/null
}
trap finish EXIT
owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.NameHasOwner string:com.brellow.Zelkora 2>/dev/null | grep -q true
}
copy() {
  [ -n "$clip" ] && kill "$clip" 2>/dev/null
  "$owner_tool" "$@" >/dev/null 2>&1 & clip=$!
  sleep 0.8
}
"$tools/secret_service_standin" --delay-ms 0 >/dev/null 2>&1 & standin=$!
for _ in $(seq 1 50); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q true && break
  sleep 0.1
done
"$program" >"$HOME/program.log" 2>&1 & first=$!
for _ in $(seq 1 150); do owned && break; sleep 0.1; done
owned || { echo "the program never took the bus name"; cat "$HOME/program.log"; exit 1; }
sleep 1
copy --target "text/plain=first item"
copy --target "text/plain=https://example.org/page"
kill "$clip"; clip=""
"$program" --action open; echo "open exited $?"
/usr/bin/python3 -c "$reader"
)SH";

// Right-clicks the row "first item" of the history window and prints the entries of the menu
// that opens, in order (separators are not read out).
const char* kMenuReader = R"PY(
import subprocess, sys, time
import pyatspi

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

def app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        a = desktop.getChildAtIndex(i)
        if a is not None and (a.name or "").lower() == "zelkora":
            return a
    return None

row = None
deadline = time.time() + 20
while time.time() < deadline and row is None:
    a = app()
    if a is not None:
        for lst in find(a, (pyatspi.ROLE_LIST,)):
            if lst.name == "History items":
                for item in find(lst, (pyatspi.ROLE_LIST_ITEM,)):
                    if item.name == "first item":
                        row = item
    time.sleep(0.25)
if row is None:
    print("no row", flush=True)
    sys.exit(1)
box = row.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)

# A popup menu is no child of the program's windows: it is met through the focus, which the
# first entry takes on Down.
from gi.repository import GLib

def focused(event):
    source = event.source
    if not event.detail1 or source is None or source.getRole() != pyatspi.ROLE_MENU_ITEM:
        return
    menu = source.parent
    names = [menu.getChildAtIndex(i).name for i in range(menu.childCount)]
    print("menu " + " | ".join(n for n in names if n), flush=True)
    subprocess.run(["xdotool", "key", "Escape"])
    pyatspi.Registry.stop()

def click():
    subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2),
                    str(box.y + box.height // 2), "click", "3"], check=True)
    time.sleep(0.8)
    subprocess.run(["xdotool", "key", "Down"], check=True)
    return False

def give_up():
    print("no menu", flush=True)
    pyatspi.Registry.stop()
    return False

pyatspi.Registry.registerEventListener(focused, "object:state-changed:focused")
GLib.timeout_add(300, click)
GLib.timeout_add(12000, give_up)
pyatspi.Registry.start()
)PY";

}  // namespace

TEST(QuickPasteProgram, TheHistoryWindowsRowMenuListsItsEntriesByKind) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server";
  for (const char* tool : {"dbus-run-session", "dbus-send", "bash", "xdotool"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
      GTEST_SKIP() << tool << " is not installed";
  if (QProcess::execute(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral("-c"), QStringLiteral("import pyatspi")}) != 0)
    GTEST_SKIP() << "python3-pyatspi is not installed";
  QProcess session;
  session.setProcessEnvironment(programEnvironment(QStringLiteral("menu-")));
  session.setProcessChannelMode(QProcess::MergedChannels);
  session.start(QStringLiteral("dbus-run-session"),
                {QStringLiteral("--"), QStringLiteral("bash"), QStringLiteral("-c"),
                 QString::fromUtf8(kMenuScript), QStringLiteral(ZELKORA_PROGRAM_PATH),
                 QStringLiteral(CLIPBOARD_OWNER_PATH), QString::fromUtf8(kMenuReader)});
  QByteArray output;
  ASSERT_TRUE(TestEnvironment::waitForProcess(session, 90000, &output)) << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  const QRegularExpressionMatch menu = QRegularExpression(QStringLiteral("menu (.*)")).match(out);
  ASSERT_TRUE(menu.hasMatch()) << text;
  const QStringList names = menu.captured(1).split(QStringLiteral(" | "));
  // Copying first, then the item's own actions, its text actions, its tags and order, and
  // deleting last. The right press selected the row, so the menu offers to deselect it.
  const QStringList expected = {QStringLiteral("Copy"), QStringLiteral("Copy as Plain Text"),
                                QStringLiteral("Pin"), QStringLiteral("Share"),
                                QStringLiteral("Conceal"), QStringLiteral("Add Tag…"),
                                QStringLiteral("Move to Category"), QStringLiteral("Deselect"),
                                QStringLiteral("Arrange"), QStringLiteral("Delete")};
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
