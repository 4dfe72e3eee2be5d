// SPDX-License-Identifier: GPL-3.0-or-later
// The real program with its data folder on a file system that is full from the start: a copy
// that cannot be saved before quitting is kept for the next start in the runtime folder when
// that has room, and is told lost (standard error and a notification) instead of vanishing when
// no folder has; at the next start the copies are listed and kept in memory, a notification
// (once) and a mark in the history window say they are not being saved, and once there is room
// the next copy brings every one of them into the store, where the start after finds them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QRegularExpression>

#include "Support/FullFileSystem.h"
#include "Support/ProgramSession.h"

namespace {

const char* kScript = R"SH(
reader="$1"; filler="$2"; full_cache="$3"; full_runtime="$4"
start_notifications
store="$HOME/.local/share/Zelkora/ClipboardModel.sqlite"
stored() { sqlite3 "$store" "SELECT count(*) FROM ClipboardItem WHERE content LIKE 'zkfull %'" 2>/dev/null || echo 0; }
start_tray
start_accessibility
refuse_secrets
# This run's cache and runtime folders lie on the full file system as well: nowhere has room.
XDG_CACHE_HOME="$full_cache" XDG_RUNTIME_DIR="$full_runtime" start_program
wait_until 30 _has_icon
copy --target "text/plain=zkfull lost at quit"
kill "$clip"; clip=""
# Until the program has the copy and could not save it: it says so.
wait_until 100 grep -q "Copies Are Not Being Saved" "$HOME/notifications.log"
kill -TERM "$zelkora"; wait "$zelkora" 2>/dev/null; zelkora=""
# With why, not the count once more.
grep -q "1 copy could not be saved and is lost: [^0-9 ]" "$HOME/program.log" && echo "loss told on standard error"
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


// The data and cache folders are full, the runtime folder has room: the copy waiting at quit is
// kept there and reaches the store at the next start with room.
const char* kRuntimeScript = R"SH(
filler="$1"; full_cache="$2"
start_notifications
store="$HOME/.local/share/Zelkora/ClipboardModel.sqlite"
stored() { sqlite3 "$store" "SELECT count(*) FROM ClipboardItem WHERE content LIKE 'zkfull %'" 2>/dev/null || echo 0; }
start_tray
start_accessibility
refuse_secrets
export XDG_CACHE_HOME="$full_cache"
start_program
wait_until 30 _has_icon
copy --target "text/plain=zkfull kept at quit"
kill "$clip"; clip=""
wait_until 100 grep -q "Copies Are Not Being Saved" "$HOME/notifications.log"
kill -TERM "$zelkora"; wait "$zelkora" 2>/dev/null; zelkora=""
grep -q "could not be saved and is lost" "$HOME/program.log" && echo "loss told"
grep -q "notification: Copies Lost" "$HOME/notifications.log" && echo "loss notified"
[ -s "$XDG_RUNTIME_DIR/Zelkora/ClipboardModel.recovery" ] && echo "kept in the runtime folder"
echo "store rows $(stored)"

rm -f "$filler"
start_program
stored_is() { [ "$(stored)" = "$1" ]; }
wait_until 100 stored_is 1 && echo "restored into the store"
[ ! -e "$XDG_RUNTIME_DIR/Zelkora/ClipboardModel.recovery" ] && echo "runtime file gone"
open_and_read_rows
)SH";

// A folder on the full file system made while it still has room (owner only, as a runtime
// folder must be).
QString folderOn(const FullFileSystem& disk, const QString& name) {
  const QString path = disk.filePath(name);
  QDir().mkpath(path);
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner);
  return path;
}

}  // namespace

TEST(FullDiskProgram, ACopyWaitingAtQuitIsKeptInTheRuntimeFolderAndRestoredAtTheNextStart) {
  const QString missing =
      ProgramSession::unavailable({QStringLiteral("trayer"), QStringLiteral("sqlite3")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  FullFileSystem disk(1024);
  if (!disk.mounted()) GTEST_SKIP() << disk.failure().toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("full-disk-runtime"));
  ProgramSession::writeSettings(home, QJsonObject{{"hasSeenWelcomeScreen", true},
                                                  {"selectedTheme", "Light"}});
  const QString data = home + QStringLiteral("/.local/share");
  ASSERT_TRUE(QDir(data).removeRecursively());
  ASSERT_TRUE(QFile::link(disk.path(), data));
  const QString cache = folderOn(disk, QStringLiteral(".cache"));
  ASSERT_TRUE(disk.fillLeaving(0));
  QByteArray output;
  ASSERT_TRUE(ProgramSession::runProgram(home, QString::fromUtf8(kRuntimeScript),
                                         {disk.filePath(QStringLiteral(".filler")), cache},
                                         240000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("kept in the runtime folder"))) << text;
  EXPECT_FALSE(out.contains(QStringLiteral("loss told"))) << text;
  EXPECT_FALSE(out.contains(QStringLiteral("loss notified"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("store rows 0"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("restored into the store"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("runtime file gone"))) << text;
  EXPECT_TRUE(QRegularExpression(QStringLiteral("rows [^\\n]*zkfull kept at quit")).match(out).hasMatch())
      << text;
}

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
  const QString cache = folderOn(disk, QStringLiteral(".cache"));
  const QString runtime = folderOn(disk, QStringLiteral(".runtime"));
  ASSERT_TRUE(disk.fillLeaving(0));
  QByteArray output;
  ASSERT_TRUE(ProgramSession::runProgram(
      home, QString::fromUtf8(kScript),
      {QString::fromUtf8(kReader), disk.filePath(QStringLiteral(".filler")), cache, runtime},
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
