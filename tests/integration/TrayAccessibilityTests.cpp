// The tray of the real program, as a user meets it under the test X server: with the history
// window docked at the bottom edge, `zelkora --action open` shows the tray along the bottom of
// the screen, its cards read over AT-SPI newest first (a concealed one as bullets), a click on a
// card copies it, and Right then Return copies the card after it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QUuid>

#include "Support/TestEnvironment.h"

namespace {

const char* kScript = R"SH(
set -u
program="$0"; owner_tool="$1"; reader="$2"
owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.NameHasOwner string:com.brellow.Zelkora 2>/dev/null | grep -q true
}
clip=""
finish() {
  [ -n "${first:-}" ] && kill -TERM "$first" 2>/dev/null && wait "$first" 2>/dev/null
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
wait_shown() { for _ in $(seq 1 50); do [ -n "$(shown)" ] && return 0; sleep 0.1; done; return 1; }
clipboard_is() {
  for _ in $(seq 1 40); do
    [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ] && { echo "clipboard $1"; return 0; }
    sleep 0.25
  done
  echo "clipboard holds: $(xclip -o -selection clipboard 2>/dev/null)"
  return 1
}

"$(dirname "$owner_tool")/secret_service_standin" --delay-ms 0 >/dev/null 2>&1 & standin=$!
for _ in $(seq 1 50); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q true && break
  sleep 0.1
done
"$program" >"$HOME/program.log" 2>&1 & first=$!
for _ in $(seq 1 150); do owned && break; sleep 0.1; done
owned || { echo "the program never took the bus name"; cat "$HOME/program.log"; exit 1; }
sleep 1
copy --target "text/plain=hunter2 secret" --target "x-kde-passwordManagerHint=secret"
copy --target "text/plain=first item"
copy --target "text/plain=second item"
kill "$clip"; clip=""

"$program" --action open; echo "open exited $?"
wait_shown && echo "shown" || { echo "not shown"; cat "$HOME/program.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$(shown)")"
root_height=$(xdotool getdisplaygeometry | cut -d' ' -f2)
echo "window y=$Y height=$HEIGHT bottom_gap=$((root_height - Y - HEIGHT)) width=$WIDTH"
/usr/bin/python3 -c "$reader" >"$HOME/reader.log"; status=$?; cat "$HOME/reader.log"
[ $status -eq 0 ] || exit 1
point=$(grep '^point second item ' "$HOME/reader.log" | cut -d' ' -f4-)
xdotool mousemove $point click 1
clipboard_is "second item" || exit 1
sleep 0.5
xdotool key Right
sleep 0.3
xdotool key Return
clipboard_is "first item" || exit 1
)SH";

const char* kReader = R"PY(
import sys, time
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

deadline = time.time() + 20
while time.time() < deadline:
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or (app.name or "").lower() != "zelkora":
            continue
        for lst in find(app, (pyatspi.ROLE_LIST,)):
            if lst.name != "History cards":
                continue
            cards = find(lst, (pyatspi.ROLE_LIST_ITEM,))
            if len(cards) < 3:
                continue
            print("cards " + " | ".join(card.name for card in cards), flush=True)
            for card in cards:
                box = card.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                print("point %s %d %d" % (card.name, box.x + box.width // 2,
                                          box.y + box.height // 2), flush=True)
            controls = [b.name for b in find(app, (pyatspi.ROLE_PUSH_BUTTON,
                                                   pyatspi.ROLE_TOGGLE_BUTTON,
                                                   pyatspi.ROLE_CHECK_BOX,
                                                   pyatspi.ROLE_TEXT,
                                                   pyatspi.ROLE_ENTRY)) if b.name]
            print("controls " + " | ".join(controls), flush=True)
            sys.exit(0)
    time.sleep(0.25)
print("no tray cards", flush=True)
sys.exit(1)
)PY";

}  // namespace

TEST(TrayAccessibility, DockedAtTheBottomTheCardsReadAndACardCopiesByClickAndByReturn) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server";
  for (const char* tool : {"dbus-run-session", "dbus-send", "bash", "xdotool", "xclip"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
      GTEST_SKIP() << tool << " is not installed";
  if (QProcess::execute(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral("-c"), QStringLiteral("import pyatspi")}) != 0)
    GTEST_SKIP() << "python3-pyatspi is not installed";
  const QString home = QDir(TestEnvironment::home())
                           .filePath(QStringLiteral("tray-") +
                                     QUuid::createUuid().toString(QUuid::Id128).left(8));
  for (const char* folder : {"/.config/Zelkora", "/.local/share", "/.cache", "/runtime"})
    QDir().mkpath(home + QLatin1String(folder));
  QFile::setPermissions(home + QStringLiteral("/runtime"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  {
    QFile settings(home + QStringLiteral("/.config/Zelkora/defaults.json"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(QJsonDocument(QJsonObject{{"copyHistoryDockPosition", "bottom"},
                                             {"horizontalTrayExpanded", true},
                                             {"dockedWindowAutoHide", false},
                                             {"singleClickAction", "copy"},
                                             {"doubleClickAction", "disabled"}})
                       .toJson());
  }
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
  EXPECT_EQ(session.exitCode(), 0) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("shown"))) << text;
  // Docked at the bottom edge.
  EXPECT_TRUE(out.contains(QStringLiteral("bottom_gap=0"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("cards second item | first item | ") +
                           QString(6, QChar(0x2022))))
      << text;
  EXPECT_FALSE(out.contains(QStringLiteral("hunter2"))) << text;
  for (const char* control : {"Pin Window", "History", "Snippets", "Search", "Create Board", "All"})
    EXPECT_TRUE(out.contains(QString::fromLatin1(control))) << control << "\n" << text;
  EXPECT_TRUE(out.contains(QStringLiteral("clipboard second item"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("clipboard first item"))) << text;
}
