// The header's search as a user meets it: a window of the header over a history list on a real
// store, started in a D-Bus session of its own with accessibility on. A user types into the
// search field with the keyboard; a reader on the AT-SPI bus sees the suggestion list open under
// the field and the rows of the list follow the tokens.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUuid>

#include "Support/TestEnvironment.h"

namespace {

// Prints "rows N" after each step, "suggestions A,B" when the list shows, and fails with a
// message when a step does not come about within its time.
const char* kUser = R"PY(
import subprocess, sys, time
import pyatspi

def walk(node, depth=0):
    if node is None or depth > 16:
        return
    yield node
    try:
        for i in range(node.childCount):
            yield from walk(node.getChildAtIndex(i), depth + 1)
    except Exception:
        return

def app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        a = desktop.getChildAtIndex(i)
        if a is not None and (a.name or "") == "zelkora-search-field":
            return a
    return None

def rows():
    a = app()
    return [n for n in walk(a) if n.getRole() in (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_CELL)] if a else []

def named(name):
    a = app()
    return [n for n in walk(a) if (n.name or "") == name] if a else []

def wait(what, test, seconds=15):
    deadline = time.time() + seconds
    while time.time() < deadline:
        value = test()
        if value:
            return value
        time.sleep(0.2)
    print("timeout " + what, flush=True)
    sys.exit(1)

def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "60"] + list(keys), check=True)

def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "80", text], check=True)

all_rows = wait("rows", lambda: len(rows()) >= 3 and rows())
print("rows %d" % len(all_rows), flush=True)
field = wait("search text", lambda: named("Search text"))[0]
box = field.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2),
                str(box.y + box.height // 2), "click", "1"], check=True)
time.sleep(0.5)

type_text("imag")
lists = wait("suggestion list", lambda: named("Filter suggestions"))
names = [n.name for n in walk(lists[0]) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON]
print("suggestions " + ",".join(names), flush=True)
# The text keeps the keyboard while the list shows: more typing goes on into it.
text = field.queryText()
print("text " + text.getText(0, text.characterCount), flush=True)

key("Return")
one = wait("rows after the token", lambda: len(rows()) == 1 and rows())
print("rows %d" % len(one), flush=True)
wait("capsule", lambda: named("Remove filter Images"))

key("BackSpace")
wait("rows after removing the token", lambda: len(rows()) >= 3)
print("rows %d" % len(rows()), flush=True)

type_text("type:image")
one = wait("rows after type:image", lambda: len(rows()) == 1 and rows())
print("rows %d" % len(one), flush=True)
text = field.queryText()
print("text after " + text.getText(0, text.characterCount), flush=True)
)PY";

}  // namespace

TEST(SearchFieldAccessibility, TypingATokenShowsSuggestionsAndFiltersTheRows) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server";
  for (const char* tool : {"dbus-run-session", "bash", "xdotool"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
      GTEST_SKIP() << tool << " is not installed";
  if (QProcess::execute(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral("-c"), QStringLiteral("import pyatspi")}) != 0)
    GTEST_SKIP() << "python3-pyatspi is not installed";

  const QString home = QDir(TestEnvironment::home())
                           .filePath(QStringLiteral("search-") +
                                     QUuid::createUuid().toString(QUuid::Id128).left(8));
  for (const char* folder : {"/.config/Zelkora", "/.local/share", "/.cache", "/runtime"})
    QDir().mkpath(home + QLatin1String(folder));
  QFile::setPermissions(home + QStringLiteral("/runtime"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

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

  // Under a Secret Service that refuses at once: a keyring dialog would take the keys.
  const QString script = QStringLiteral(
      "exec 3< <(exec \"$2\" --delay-ms 0); secrets=$!; read -r ready <&3\n"
      "\"$0\" \"Shopping: milk, eggs\" \"Meeting moved to room 4B\" & program=$!\n"
      "/usr/bin/python3 -c \"$1\"; status=$?\n"
      "kill -TERM $program; wait $program; kill -TERM $secrets\n"
      "exit $status\n");
  QProcess session;
  session.setProcessEnvironment(environment);
  session.setProcessChannelMode(QProcess::MergedChannels);
  session.start(QStringLiteral("dbus-run-session"),
                {QStringLiteral("--"), QStringLiteral("bash"), QStringLiteral("-c"), script,
                 QStringLiteral(SEARCH_FIELD_WINDOW_PATH), QString::fromUtf8(kUser),
                 QFileInfo(QStringLiteral(SEARCH_FIELD_WINDOW_PATH))
                     .dir()
                     .filePath(QStringLiteral("secret_service_standin"))});
  QByteArray output;
  ASSERT_TRUE(TestEnvironment::waitForProcess(session, 90000, &output)) << output.toStdString();
  const QString text = QString::fromUtf8(output);
  EXPECT_EQ(session.exitCode(), 0) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("rows 3"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("suggestions Images"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("text imag"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("rows 1"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("text after \n")) ||
              text.trimmed().endsWith(QStringLiteral("text after")))
      << text.toStdString();
}
