// The program's toasts as a screen reader meets them: started in a D-Bus session of its own
// with accessibility on, it shows the sync toasts of its start, and a reader on the AT-SPI bus
// finds the toast as an alert named by its message.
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

// Lists, once a second for up to 20 s, the alerts of the application named Zelkora; prints
// "alert <name>" for each new one and ends after the first.
const char* kReader = R"PY(
import sys, time
import pyatspi

def alerts(node, depth=0):
    found = []
    if node is None or depth > 12:
        return found
    try:
        if node.getRole() == pyatspi.ROLE_ALERT:
            found.append(node.name)
        for i in range(node.childCount):
            found += alerts(node.getChildAtIndex(i), depth + 1)
    except Exception:
        pass
    return found

deadline = time.time() + 20
while time.time() < deadline:
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and (app.name or "").lower() == "zelkora":
            names = [n for n in alerts(app) if n]
            if names:
                print("alert " + names[0], flush=True)
                sys.exit(0)
    time.sleep(0.25)
print("no alert", flush=True)
sys.exit(1)
)PY";

}  // namespace

TEST(ToastAccessibility, AToastOfTheRunningProgramIsReadAsAnAlert) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server";
  for (const char* tool : {"dbus-run-session", "bash"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
      GTEST_SKIP() << tool << " is not installed";
  if (QProcess::execute(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral("-c"), QStringLiteral("import pyatspi")}) != 0)
    GTEST_SKIP() << "python3-pyatspi is not installed";

  const QString home = QDir(TestEnvironment::home())
                           .filePath(QStringLiteral("toast-") +
                                     QUuid::createUuid().toString(QUuid::Id128).left(8));
  for (const char* folder : {"/.config/Zelkora", "/.local/share", "/.cache", "/runtime"})
    QDir().mkpath(home + QLatin1String(folder));
  QFile::setPermissions(home + QStringLiteral("/runtime"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  {
    QFile settings(home + QStringLiteral("/.config/Zelkora/defaults.json"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // Sync on (the embedded container of this home) with its toasts: the start shows them.
    settings.write(QJsonDocument(QJsonObject{{"isCloudKitSyncEnabled", true},
                                             {"enableCloudKitToasts", true}})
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

  const QString script = QStringLiteral(
      "\"$0\" & program=$!\n"
      "/usr/bin/python3 -c \"$1\"; status=$?\n"
      "kill -TERM $program; wait $program\n"
      "exit $status\n");
  QProcess session;
  session.setProcessEnvironment(environment);
  session.setProcessChannelMode(QProcess::MergedChannels);
  session.start(QStringLiteral("dbus-run-session"),
                {QStringLiteral("--"), QStringLiteral("bash"), QStringLiteral("-c"), script,
                 QStringLiteral(ZELKORA_PROGRAM_PATH), QString::fromUtf8(kReader)});
  QByteArray output;
  ASSERT_TRUE(TestEnvironment::waitForProcess(session, 40000, &output)) << output.toStdString();
  const QString text = QString::fromUtf8(output);
  EXPECT_EQ(session.exitCode(), 0) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("alert ")) && text.contains(QStringLiteral("iCloud")))
      << text.toStdString();
}
