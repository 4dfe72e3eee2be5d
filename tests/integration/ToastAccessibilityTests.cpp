// SPDX-License-Identifier: GPL-3.0-or-later
// The program's toasts as a screen reader meets them: started in a D-Bus session of its own
// with accessibility on, it shows the sync toasts of its start, and a reader on the AT-SPI bus
// finds the toast as an alert named by its message.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include "Support/ProgramSession.h"

namespace {

// Lists, once a second for up to 20 s, the alerts of the application named Zelkora; prints
// "alert <name>" for each new one and ends after the first. It says "ready" once it can look, so
// that the program starts after it: the start's toasts are up for 2-3 s, and a reader started
// after the program could still be loading on a busy machine when they were gone again.
const char* kReader = R"PY(
print("ready", flush=True)
def alert():
    for app in program_apps():
        names = [node.name for node in find(app, [pyatspi.ROLE_ALERT]) if node.name]
        if names:
            return names[0]
    return None

name = wait_for(alert)
print(("alert " + name) if name else "no alert", flush=True)
sys.exit(0 if name else 1)
)PY";

// The reader first, the program once the reader is ready; the reader's verdict is the script's.
const char* kScript = R"SH(
/usr/bin/python3 -c "$1" >"$HOME/reader.out" 2>&1 & reader=$!
for _ in $(seq 1 300); do grep -q '^ready' "$HOME/reader.out" 2>/dev/null && break; sleep 0.1; done
start_program
wait "$reader"; status=$?
cat "$HOME/reader.out"
exit $status
)SH";

}  // namespace

TEST(ToastAccessibility, AToastOfTheRunningProgramIsReadAsAnAlert) {
  const QString missing = ProgramSession::unavailable({});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("toast"));
  {
    QFile settings(home + QStringLiteral("/.config/Zelkora/defaults.json"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // Sync on (the embedded container of this home) with its toasts: the start shows them.
    settings.write(QJsonDocument(QJsonObject{{"isCloudKitSyncEnabled", true},
                                             {"enableCloudKitToasts", true}})
                       .toJson());
  }
  QByteArray output;
  int exitCode = -1;
  ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH),
                      QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(),
                      QString::fromUtf8(kScript),
                      {ProgramSession::atspiPrelude() + QString::fromUtf8(kReader)}, 40000,
                      &output, &exitCode);
  const QString text = QString::fromUtf8(output);
  EXPECT_EQ(exitCode, 0) << text.toStdString();
  // A sync toast, in this program's words.
  EXPECT_TRUE(text.contains(QStringLiteral("alert ")) &&
              (text.contains(QStringLiteral("sync"), Qt::CaseInsensitive) ||
               text.contains(QStringLiteral("cloud database"), Qt::CaseInsensitive)))
      << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("iCloud"))) << text.toStdString();
}
