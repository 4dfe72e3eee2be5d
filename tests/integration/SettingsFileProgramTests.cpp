// SPDX-License-Identifier: GPL-3.0-or-later
// The real program with a settings file it cannot read, then with its settings folder on a
// file system that is full: each is told by a notification, not only in the log.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QRegularExpression>

#include "Support/FullFileSystem.h"
#include "Support/ProgramSession.h"

namespace {

// The JSON breaks off inside "true", so it cannot be parsed. The output gives the test three
// things to match: the notification lines, each entry of the settings folder behind "file ", and
// the exit status behind "quit ". A program ended by the TERM signal itself would show 143 (128 +
// 15), so "quit 0" means it handled the signal and exited in order.
const char* kUnreadableScript = R"SH(
# Broken after the session's set-up wrote the file (the start then also shows the welcome).
printf '{"hasSeenWelcomeScreen": tru' >"$XDG_CONFIG_HOME/Zelkora/defaults.json"
start_notifications
start_tray
start_program
wait_until 30 _has_icon
wait_until 300 grep -q "Settings Could Not Be Read" "$HOME/notifications.log"
grep "notification: Settings" "$HOME/notifications.log"
ls "$HOME/.config/Zelkora" | sed 's/^/file /'
kill -TERM "$zelkora"; wait "$zelkora" 2>/dev/null; echo "quit $?"; zelkora=""
)SH";

// The settings file is left intact here; only writing fails. The notification is waited for before
// the TERM signal, so it stems from the running program and not from its last write on quitting.
const char* kFullScript = R"SH(
start_notifications
start_tray
start_program
wait_until 30 _has_icon
# The start itself writes the settings (its launch count).
wait_until 300 grep -q "Settings Are Not Being Saved" "$HOME/notifications.log"
grep "notification: Settings" "$HOME/notifications.log"
# It still quits when asked (its last write fails as well).
kill -TERM "$zelkora"; wait "$zelkora" 2>/dev/null; echo "quit $?"; zelkora=""
)SH";

}  // namespace

TEST(SettingsFileProgram, AnUnreadableSettingsFileIsToldAndKeptAside) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("settings-unreadable"));
  // This valid file is overwritten by the script before the program starts.
  ProgramSession::writeSettings(home, QJsonObject{{"hasSeenWelcomeScreen", true}});
  QByteArray output;
  ASSERT_TRUE(
      ProgramSession::runProgram(home, QString::fromUtf8(kUnreadableScript), {}, 120000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  // The capture takes the name of the kept copy from the notification's text, so the next check
  // can look for that very file in the folder listing and not just for some copy.
  const QRegularExpression told(QStringLiteral(
      "notification: Settings Could Not Be Read \\| [^\\n]*default settings[^\\n]* as "
      "(defaults\\.json\\.corrupt-[0-9-]+)\\."));
  const QRegularExpressionMatch match = told.match(out);
  ASSERT_TRUE(match.hasMatch()) << output.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("file ") + match.captured(1))) << output.toStdString();
  // The script prints every notification whose title starts with "Settings", so a repeat or a
  // second kind of settings notice would raise the count above 1.
  EXPECT_EQ(out.count(QStringLiteral("notification: Settings")), 1) << output.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("quit 0"))) << output.toStdString();
}

TEST(SettingsFileProgram, SettingsThatCannotBeWrittenAreTold) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  FullFileSystem disk(1024);
  if (!disk.mounted()) GTEST_SKIP() << disk.failure().toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("settings-full"));
  ProgramSession::writeSettings(
      home, QJsonObject{{"hasSeenWelcomeScreen", true}, {"selectedTheme", "Light"}});
  // The settings folder lies on the full file system, with the file in it.
  const QString config = home + QStringLiteral("/.config");
  // The order matters: the file is copied while there is still room, the original folder is
  // removed because a link cannot be made over an existing entry, and the disk is filled last.
  ASSERT_TRUE(QDir().mkpath(disk.filePath(QStringLiteral("Zelkora"))));
  ASSERT_TRUE(QFile::copy(config + QStringLiteral("/Zelkora/defaults.json"),
                          disk.filePath(QStringLiteral("Zelkora/defaults.json"))));
  ASSERT_TRUE(QDir(config + QStringLiteral("/Zelkora")).removeRecursively());
  ASSERT_TRUE(
      QFile::link(disk.filePath(QStringLiteral("Zelkora")), config + QStringLiteral("/Zelkora")));
  ASSERT_TRUE(disk.fillLeaving(0));
  QByteArray output;
  ASSERT_TRUE(ProgramSession::runProgram(home, QString::fromUtf8(kFullScript), {}, 60000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  EXPECT_TRUE(out.contains(QStringLiteral(
      "notification: Settings Are Not Being Saved | Zelkora could not write its settings file.")))
      << output.toStdString();
  // The write on quitting fails too, yet the notice must not appear a second time.
  EXPECT_EQ(out.count(QStringLiteral("notification: Settings")), 1) << output.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("quit 0"))) << output.toStdString();
}
