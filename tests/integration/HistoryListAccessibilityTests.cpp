// The history list as a user meets it: a window of the list over a real store and the real X
// clipboard, started in a D-Bus session of its own with accessibility on. A reader on the
// AT-SPI bus finds the rows by their text (a concealed one only as bullets), clicks one with the
// pointer, and the clipboard then holds that row's text.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QUuid>

#include "Support/TestEnvironment.h"

namespace {

// Waits up to 30 s for the rows of the list window, prints "row <name>" for each, clicks the row
// named by argv[1] with xdotool and prints "clipboard <text>" with what the clipboard then holds.
const char* kUser = R"PY(
import subprocess, sys, time
import pyatspi

wanted = sys.argv[1]

def rows(node, depth=0):
    found = []
    if node is None or depth > 14:
        return found
    try:
        if node.getRole() in (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_CELL):
            found.append(node)
        for i in range(node.childCount):
            found += rows(node.getChildAtIndex(i), depth + 1)
    except Exception:
        pass
    return found

def find_rows():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and (app.name or "") == "zelkora-history-list":
            return rows(app)
    return []

deadline = time.time() + 30
found = []
while time.time() < deadline:
    found = find_rows()
    if len(found) >= 3:
        break
    time.sleep(0.25)
for row in found:
    print("row " + (row.name or ""), flush=True)
target = [row for row in found if row.name == wanted]
if not target:
    print("no row " + wanted, flush=True)
    sys.exit(1)
box = target[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
x, y = box.x + box.width // 2, box.y + box.height // 2
subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)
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

TEST(HistoryListAccessibility, AUserReadsTheRowsAndCopiesOneByClickingIt) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server";
  for (const char* tool : {"dbus-run-session", "bash", "xdotool", "xclip"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
      GTEST_SKIP() << tool << " is not installed";
  if (QProcess::execute(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral("-c"), QStringLiteral("import pyatspi")}) != 0)
    GTEST_SKIP() << "python3-pyatspi is not installed";

  const QString home = QDir(TestEnvironment::home())
                           .filePath(QStringLiteral("list-") +
                                     QUuid::createUuid().toString(QUuid::Id128).left(8));
  for (const char* folder : {"/.config/Zelkora", "/.local/share", "/.cache", "/runtime"})
    QDir().mkpath(home + QLatin1String(folder));
  QFile::setPermissions(home + QStringLiteral("/runtime"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  {
    QFile settings(home + QStringLiteral("/.config/Zelkora/defaults.json"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // A click copies at once.
    settings.write(QJsonDocument(QJsonObject{{"singleClickAction", "copy"},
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

  const QString wanted = QStringLiteral("Meeting moved to room 4B");
  // The window runs under a Secret Service that refuses every call at once: a keyring daemon
  // started on demand in a fresh session puts up its "create a keyring" dialog, and that dialog
  // would take the click meant for the row.
  const QString script = QStringLiteral(
      "exec 3< <(exec \"$3\" --delay-ms 0); secrets=$!; read -r ready <&3\n"
      "\"$0\" \"Shopping: milk, eggs\" --concealed \"hunter2 secret\" \"$2\" & program=$!\n"
      "/usr/bin/python3 -c \"$1\" \"$2\"; status=$?\n"
      "kill -TERM $program; wait $program; kill -TERM $secrets\n"
      "exit $status\n");
  QProcess session;
  session.setProcessEnvironment(environment);
  session.setProcessChannelMode(QProcess::MergedChannels);
  session.start(QStringLiteral("dbus-run-session"),
                {QStringLiteral("--"), QStringLiteral("bash"), QStringLiteral("-c"), script,
                 QStringLiteral(HISTORY_LIST_WINDOW_PATH), QString::fromUtf8(kUser), wanted,
                 QFileInfo(QStringLiteral(HISTORY_LIST_WINDOW_PATH))
                     .dir()
                     .filePath(QStringLiteral("secret_service_standin"))});
  QByteArray output;
  ASSERT_TRUE(TestEnvironment::waitForProcess(session, 60000, &output)) << output.toStdString();
  const QString text = QString::fromUtf8(output);
  EXPECT_EQ(session.exitCode(), 0) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("row ") + wanted)) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("row Shopping: milk, eggs"))) << text.toStdString();
  // The concealed row reads as bullets, never as its text.
  EXPECT_FALSE(text.contains(QStringLiteral("hunter2"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("row ") + QString(6, QChar(0x2022))))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("clipboard ") + wanted)) << text.toStdString();
}
