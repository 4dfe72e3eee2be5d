// SPDX-License-Identifier: GPL-3.0-or-later
// What the real program said is on disk is in the store file: copies before a quit are in the
// store file alone (copied without its log), a clear answered by `zelkora --action
// clear-history` leaves nothing of the cleared texts in the store's files when the program is
// killed right after the answer, and nothing in any file at the next start, as a trim killed
// right after does; and a log damaged after a kill leaves the history that could be read, a copy
// kept aside and a notification.
#include <gtest/gtest.h>

#include <QJsonObject>

#include "Support/ProgramSession.h"

namespace {

const char* kHelpers = R"SH(
store="$HOME/.local/share/Zelkora/ClipboardModel.sqlite"
like_rows() { sqlite3 "$store" "SELECT count(*) FROM ClipboardItem WHERE content LIKE '%$1%'" 2>/dev/null; }
# The rows of the store file read on its own: copied without its log.
alone_rows() {
  rm -f "$HOME/alone.sqlite" "$HOME/alone.sqlite-wal" "$HOME/alone.sqlite-shm"
  cp "$store" "$HOME/alone.sqlite"
  sqlite3 "$HOME/alone.sqlite" "SELECT count(*) FROM ClipboardItem" 2>&1
}
# The files of the program's folders that hold TEXT: one "held TEXT FILE" line each.
held() {
  /usr/bin/python3 - "$@" <<'PY'
import os, sys
home = os.environ["HOME"]
folders = [os.environ.get(v, "") for v in ("XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
                                           "XDG_RUNTIME_DIR")]
for folder in [f for f in folders if f and os.path.isdir(f)]:
    for root, dirs, files in os.walk(folder):
        for name in files:
            path = os.path.join(root, name)
            try:
                data = open(path, "rb").read()
            except OSError:
                continue
            for marker in sys.argv[1:]:
                if marker.encode() in data:
                    print("held %s %s" % (marker, os.path.relpath(path, home)))
PY
}
nothing_held() { [ -z "$(held "$@")" ]; }
stop_killed() { kill -KILL "$zelkora"; wait "$zelkora" 2>/dev/null; zelkora=""; }
)SH";

const char* kQuit = R"SH(
start_desktop
for n in $(seq 1 20); do copy --target "text/plain=copied before the quit $n"; done
wait_until 100 test "$(like_rows 'before the quit')" = 20 && echo "copied 20"
kill -TERM "$zelkora"; wait "$zelkora"; zelkora=""
echo "the store file alone holds $(alone_rows)"
)SH";

const char* kDamagedLog = R"SH(
start_notifications
start_desktop
for n in $(seq 1 10); do copy --target "text/plain=kept in the store file $n"; done
wait_until 100 test "$(like_rows 'kept in the store file')" = 10
kill -TERM "$zelkora"; wait "$zelkora"; zelkora=""
start_program
for n in $(seq 1 20); do copy --target "text/plain=in the log only $n"; done
wait_until 100 test "$(like_rows 'in the log only')" = 20 && echo "copied into the log"
stop_killed
# 4 KB of damage halfway through the log's frames of this run (the frames after them, of an
# earlier pass through the file, were applied before; SQLite reads none of them).
/usr/bin/python3 - "$store-wal" <<'PY'
import os, struct, sys
path = sys.argv[1]
data = open(path, "rb").read()
page = struct.unpack(">I", data[8:12])[0]
salts = data[16:24]
frames = [i for i in range((len(data) - 32) // (24 + page))
          if data[32 + i * (24 + page) + 8:32 + i * (24 + page) + 16] == salts]
print("log of %d frames of this run" % len(frames))
with open(path, "r+b") as log:
    log.seek(32 + frames[len(frames) // 2] * (24 + page) + 100)
    log.write(b"\x5a" * 4096)
PY
start_program
told() { grep -q 'notification: Zelkora | Part of the clipboard history could not be read' "$HOME/notifications.log"; }
wait_until 100 told && echo "told"
grep 'notification: Zelkora' "$HOME/notifications.log"
ls "$HOME/.local/share/Zelkora" | grep unreadable | sed 's/^/kept: /'
kept=$(like_rows 'kept in the store file'); later=$(like_rows 'in the log only')
echo "read $kept of 10 and $later of 20"
# (Frames a checkpoint had copied into the store file before the kill are read from there.)
[ "$kept" = 10 ] && [ "$later" -gt 0 ] && [ "$later" -le 20 ] &&
  [ "$(sqlite3 "$store" 'PRAGMA integrity_check')" = ok ] && echo "the history that could be read"
copy --target "text/plain=copied after the damage"
wait_until 100 test "$(like_rows 'copied after the damage')" = 1 && echo "takes new copies"
)SH";

// Each of 20 tries: copies, the clear answered, a kill at once; then the store's files hold none
// of the texts, and at the next start no file does (the cloud container's deletion may still be
// on its way at the kill: it is finished at the next start).
const char* kClear = R"SH(
start_desktop
in_store=0
next_start=0
for try in $(seq 1 21); do
  [ -n "$zelkora" ] || start_program
  if [ "$try" -gt 1 ]; then
    prev=$((try - 1))
    if wait_until 50 nothing_held "cleared-$prev-text"; then next_start=$((next_start + 1)); else held "cleared-$prev-text"; fi
  fi
  [ "$try" -le 20 ] || break
  for n in 1 2 3; do copy --target "text/plain=cleared-$try-text-$n"; done
  wait_until 100 test "$(like_rows "cleared-$try-text")" = 3 || echo "try $try: not copied"
  answer=$("$program" --action clear-history 2>&1)
  stop_killed
  [ "$answer" = "Cleared" ] || echo "try $try answered: $answer"
  if [ -z "$(held "cleared-$try-text" | grep ClipboardModel)" ]; then in_store=$((in_store + 1)); else held "cleared-$try-text"; fi
done
echo "store files clean after $in_store of 20 clears"
echo "every file clean at the next start after $next_start of 20 clears"
)SH";

// Each of 20 tries: the oldest copy trimmed past the limit, a kill as soon as its row is gone;
// at the next start no file holds it.
const char* kTrim = R"SH(
start_desktop
clean=0
for try in $(seq 1 20); do
  [ -n "$zelkora" ] || start_program
  if [ "$try" -gt 1 ]; then
    prev=$((try - 1))
    if wait_until 50 nothing_held "trimmed-$prev-text"; then clean=$((clean + 1)); else held "trimmed-$prev-text"; fi
  fi
  copy --target "text/plain=trimmed-$try-text"
  for n in 1 2 3 4 5; do copy --target "text/plain=newer-$try-$n"; done
  wait_until 100 test "$(like_rows "trimmed-$try-text")" = 0 || echo "try $try: not trimmed"
  stop_killed
done
start_program
if wait_until 50 nothing_held "trimmed-20-text"; then clean=$((clean + 1)); else held "trimmed-20-text"; fi
echo "clean after $clean of 20 trims"
)SH";

class StoreDurabilityProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString missing = ProgramSession::unavailable(
        {QStringLiteral("sqlite3"), QStringLiteral("xdotool"), QStringLiteral("trayer")});
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  }

  static QString run(const char* name, const QJsonObject& settings, const char* script,
                     int timeoutMs = 150000) {
    const QString home = ProgramSession::freshHome(QLatin1String(name));
    ProgramSession::writeSettings(home, settings);
    QByteArray bytes;
    int exitCode = -1;
    ProgramSession::runProgram(home, QString::fromUtf8(kHelpers) + QString::fromUtf8(script), {},
                               timeoutMs, &bytes, &exitCode);
    EXPECT_EQ(exitCode, 0) << bytes.toStdString();
    return QString::fromUtf8(bytes);
  }
};

}  // namespace

TEST_F(StoreDurabilityProgramTest, CopiesBeforeAQuitAreInTheStoreFileWithoutItsLog) {
  const QString out = run("durable-quit", {}, kQuit);
  EXPECT_TRUE(out.contains(QStringLiteral("copied 20"))) << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("the store file alone holds 20\n"))) << out.toStdString();
}

TEST_F(StoreDurabilityProgramTest, ADamagedLogLeavesWhatCouldBeReadACopyAsideAndANotification) {
  const QString out = run("damaged-log", {}, kDamagedLog);
  for (const char* line : {"copied into the log", "told", "kept: ClipboardModel.sqlite.unreadable-",
                           "the history that could be read", "takes new copies"})
    EXPECT_TRUE(out.contains(QLatin1String(line))) << line << "\n" << out.toStdString();
}

TEST_F(StoreDurabilityProgramTest, AClearKilledRightAfterItsAnswerLeavesNoClearedTextInAnyFile) {
  const QString out = run("durable-clear", {}, kClear, 280000);
  EXPECT_TRUE(out.contains(QStringLiteral("store files clean after 20 of 20 clears")))
      << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("every file clean at the next start after 20 of 20")))
      << out.toStdString();
  EXPECT_FALSE(out.contains(QStringLiteral("answered:"))) << out.toStdString();
}

TEST_F(StoreDurabilityProgramTest, ATrimKilledRightAfterLeavesNoTrimmedTextAtTheNextStart) {
  const QString out = run("durable-trim", {{QStringLiteral("maxClipboardItems"), 5}}, kTrim, 280000);
  EXPECT_TRUE(out.contains(QStringLiteral("clean after 20 of 20 trims"))) << out.toStdString();
  EXPECT_FALSE(out.contains(QStringLiteral("not trimmed"))) << out.toStdString();
}
