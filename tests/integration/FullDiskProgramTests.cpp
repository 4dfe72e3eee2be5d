// SPDX-License-Identifier: GPL-3.0-or-later
// The real program with its data folder on a file system that is full from the start: a copy
// that cannot be saved before quitting is told lost (standard error and a notification) instead
// of vanishing; at the next start the copies are listed and kept in memory, a notification (once)
// and a mark in the history window say they are not being saved, and once there is room the
// next copy brings every one of them into the store, where the start after finds them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QRegularExpression>

#include "Support/FullFileSystem.h"
#include "Support/ProgramSession.h"

namespace {

const char* kScript = R"SH(
reader="$1"; filler="$2"
start_notifications
store="$HOME/.local/share/Zelkora/ClipboardModel.sqlite"
stored() { sqlite3 "$store" "SELECT count(*) FROM ClipboardItem WHERE content LIKE 'zkfull %'" 2>/dev/null || echo 0; }
start_desktop
copy --target "text/plain=zkfull lost at quit"
kill "$clip"; clip=""
# Until the program has the copy and could not save it: it says so.
wait_until 100 grep -q "Copies Are Not Being Saved" "$HOME/notifications.log"
kill -TERM "$zelkora"; wait "$zelkora" 2>/dev/null; zelkora=""
grep -q "1 copy could not be saved and is lost" "$HOME/program.log" && echo "loss told on standard error"
grep -q "notification: Copies Lost | 1 copy could not be saved" "$HOME/notifications.log" &&
  echo "loss told by a notification"
grep -q "Kept .* unsaved items" "$HOME/program.log" && echo "claimed kept"

before=$(grep -c 'notification: Copies Are Not Being Saved' "$HOME/notifications.log")
start_program
copy --target "text/plain=zkfull one"
copy --target "text/plain=zkfull two"
kill "$clip"; clip=""
for _ in $(seq 1 100); do grep -q "Copies Are Not Being Saved" "$HOME/notifications.log" && break; sleep 0.1; done
grep "notification: Copies Are Not Being Saved" "$HOME/notifications.log" | head -1
open_and_read_rows
atspi "$reader" mark
shot full-disk-mark-light "$(shown)"
set_theme Dark
shot full-disk-mark-dark "$(shown)"
set_theme Light
echo "store bytes $(stat -c %s "$store" 2>/dev/null || echo none) rows $(stored)"

rm -f "$filler"
copy --target "text/plain=zkfull three"
kill "$clip"; clip=""
for _ in $(seq 1 300); do [ "$(stored)" = 3 ] && break; sleep 0.1; done
echo "stored $(stored)"
atspi "$reader" nomark
echo "not-saved notifications $(( $(grep -c 'notification: Copies Are Not Being Saved' "$HOME/notifications.log") - before ))"
kill -TERM "$zelkora"; wait "$zelkora" 2>/dev/null; zelkora=""

start_program
echo "after restart:"
open_and_read_rows
)SH";

const char* kReader = R"PY(
def mark():
    found = named("Copies not saved")
    return found[0] if found else None

if sys.argv[1] == "mark":
    found = wait_for(mark, 10)
    print("mark: " + (found.description if found is not None else "none"), flush=True)
else:
    gone = wait_for(lambda: mark() is None, 10)
    print("mark gone" if gone else "mark stays", flush=True)
)PY";


}  // namespace

TEST(FullDiskProgram, CopiesWaitInMemoryWithAMarkAndReachTheStoreOnceThereIsRoom) {
  const QString missing =
      ProgramSession::unavailable({QStringLiteral("trayer"), QStringLiteral("sqlite3")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  FullFileSystem disk(1024);
  if (!disk.mounted()) GTEST_SKIP() << disk.failure().toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("full-disk"));
  ProgramSession::writeSettings(home, QJsonObject{{"hasSeenWelcomeScreen", true},
                                                  {"selectedTheme", "Light"}});
  // The data folder lies on the full file system; the settings stay where they can be written.
  const QString data = home + QStringLiteral("/.local/share");
  ASSERT_TRUE(QDir(data).removeRecursively());
  ASSERT_TRUE(QFile::link(disk.path(), data));
  ASSERT_TRUE(disk.fillLeaving(0));
  QByteArray output;
  ASSERT_TRUE(ProgramSession::runProgram(
      home, QString::fromUtf8(kScript),
      {QString::fromUtf8(kReader), disk.filePath(QStringLiteral(".filler"))},
      240000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  // Quitting with a copy that cannot be written says so, and claims nothing.
  EXPECT_TRUE(out.contains(QStringLiteral("loss told on standard error"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("loss told by a notification"))) << text;
  EXPECT_FALSE(out.contains(QStringLiteral("claimed kept"))) << text;
  // While the disk is full: told once, marked, listed, and nothing in the store.
  EXPECT_TRUE(out.contains(QStringLiteral("notification: Copies Are Not Being Saved | Copies are "
                                          "not being saved: the disk is full.")))
      << text;
  EXPECT_TRUE(out.contains(QStringLiteral("mark: Copies are not being saved: the disk is full.")))
      << text;
  EXPECT_TRUE(QRegularExpression(QStringLiteral("rows [^\\n]*zkfull two[^\\n]*zkfull one"))
                  .match(out)
                  .hasMatch())
      << text;
  EXPECT_TRUE(QRegularExpression(QStringLiteral("store bytes (0|none) rows 0")).match(out).hasMatch())
      << text;
  // Once there is room, every waiting copy is written and the mark goes.
  EXPECT_TRUE(out.contains(QStringLiteral("stored 3"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("mark gone"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("not-saved notifications 1"))) << text;
  // And they are there at the next start.
  const QString after = out.mid(out.indexOf(QStringLiteral("after restart:")));
  for (const char* copy : {"zkfull one", "zkfull two", "zkfull three"})
    EXPECT_TRUE(after.contains(QLatin1String(copy))) << copy << "\n" << text;
  EXPECT_FALSE(after.contains(QStringLiteral("zkfull lost at quit"))) << text;
}
