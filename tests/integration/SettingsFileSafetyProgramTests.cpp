// SPDX-License-Identifier: GPL-3.0-or-later
// The real program and what stands in its settings file's place, under the test X server: a
// FIFO, a sparse gigabyte and a link to a device, at the start and put there while it runs,
// never hold its main thread (measured by bus_heartbeat); the settings are the defaults at the
// start and the ones in use while it runs, and no more than one small copy is kept aside. A
// store folder setting of 10 MB starts the program on the default folder with a one-line
// warning; a history limit written into the file once while the program runs trims the history
// and stays in the file, as another key of that edit does.
#include <gtest/gtest.h>

#include <QJsonObject>
#include <QRegularExpression>

#include "Support/ProgramSession.h"

namespace {

const char* kHostile = R"SH(
kind="$1"; when="$2"
settings="$XDG_CONFIG_HOME/Zelkora/defaults.json"
folder=$(dirname "$settings")
# Made beside the file and moved into its place at once: the program sees it whole.
make_hostile() {
  local made="$HOME/hostile"
  rm -f "$made"
  case "$kind" in
    fifo) mkfifo "$made" ;;
    sparse) printf '{"maxClipboardItems": 7, "pad": "' >"$made"; truncate -s 1G "$made" ;;
    devlink) ln -s /dev/zero "$made" ;;
  esac
  mv -f "$made" "$settings"
}
beat() {
  "$tools/bus_heartbeat" --seconds 60 --until "$HOME/beat-done" --call-timeout-ms 3000 \
    --report-over-ms 50 --pid "$(program_pid)" >"$HOME/beat.txt" 2>&1 & beat=$!
}
# A regular file of settings stands in the place again.
_replaced() {
  [ -f "$settings" ] && [ ! -L "$settings" ] && [ ! -p "$settings" ] &&
    [ "$(stat -c %s "$settings")" -lt 1000000 ]
}
if [ "$when" = start ]; then
  make_hostile
  start_program
  beat
  copy --target "text/plain=copied after the start"
else
  start_program
  copy --target "text/plain=copied before the change"
  beat
  # A setting the program writes before it sees the change replaces the file unread: put it
  # there again until the program has read it.
  _warned() { grep -aqs 'Settings file changed but could not be read' "$HOME/program.log"; }
  for try in 1 2 3; do
    make_hostile
    wait_until 100 _replaced || echo "the settings file was not replaced"
    _warned && break
  done
  copy --target "text/plain=copied after the change"
fi
touch "$HOME/beat-done"; wait "$beat"; cat "$HOME/beat.txt"
echo "rows $(count_rows)"
echo "aside $(ls "$folder" | grep -c '^defaults.json.corrupt-')"
for f in "$folder"/defaults.json.corrupt-*; do [ -e "$f" ] && echo "aside size $(stat -c %s "$f")"; done
echo "limit $(/usr/bin/python3 -c 'import json, sys; print(json.load(open(sys.argv[1])).get("maxClipboardItems"))' "$settings" 2>&1)"
echo "warnings $(grep -ac 'Settings could not be read\|Settings file changed but could not be read' "$HOME/program.log")"
exit 0
)SH";

qint64 number(const QString& output, const QString& pattern) {
  const QRegularExpressionMatch match =
      QRegularExpression(pattern, QRegularExpression::MultilineOption).match(output);
  return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

class SettingsFileSafetyProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString missing =
        ProgramSession::unavailable({QStringLiteral("xclip"), QStringLiteral("sqlite3")}, false);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  }

  QString run(const char* script, const QStringList& arguments, const QJsonObject& settings) {
    const QString home = ProgramSession::freshHome(QStringLiteral("settings-safety"));
    ProgramSession::writeSettings(home, settings);
    QByteArray output;
    int exitCode = -1;
    ProgramSession::runProgram(home, QString::fromUtf8(script), arguments, 120000, &output,
                               &exitCode);
    EXPECT_EQ(exitCode, 0) << output.toStdString();
    return QString::fromUtf8(output);
  }
};

}  // namespace

TEST_F(SettingsFileSafetyProgram, WhatIsNoSettingsFileNeverHoldsTheProgram) {
  for (const char* when : {"start", "running"}) {
    for (const char* kind : {"fifo", "sparse", "devlink"}) {
      SCOPED_TRACE(std::string(kind) + " at " + when);
      const bool running = QLatin1String(when) == QLatin1String("running");
      const QString output =
          run(kHostile, {QString::fromLatin1(kind), QString::fromLatin1(when)},
              QJsonObject{{"maxClipboardItems", 40}});
      const std::string shown = output.toStdString();
      // Every call answered, none held for long: a read of the FIFO would hold the main thread
      // for good, one of the gigabyte for seconds. (The bound leaves room for a loaded machine;
      // the answers slower than 50 ms are listed in the output.)
      const qint64 calls = number(output, QStringLiteral("^heartbeat calls=(\\d+)"));
      EXPECT_GT(calls, 0) << shown;
      EXPECT_EQ(number(output, QStringLiteral("^heartbeat calls=\\d+ answered=(\\d+)")), calls)
          << shown;
      const qint64 longest = number(output, QStringLiteral("longest_ms=(\\d+)"));
      EXPECT_GE(longest, 0) << shown;
      EXPECT_LT(longest, 1000) << shown;
      // Nothing of the gigabyte is taken into memory (a read of it would take more than that).
      const qint64 peakKb = number(output, QStringLiteral("peak_rss_kb=(-?\\d+)"));
      EXPECT_GT(peakKb, 0) << shown;
      EXPECT_LT(peakKb, 512 * 1024) << shown;
      EXPECT_FALSE(output.contains(QStringLiteral("was not replaced"))) << shown;
      EXPECT_EQ(number(output, QStringLiteral("^rows (\\d+)")), running ? 2 : 1) << shown;
      EXPECT_LE(number(output, QStringLiteral("^aside (\\d+)")), 1) << shown;
      const QRegularExpression asideSize(QStringLiteral("^aside size (\\d+)$"),
                                         QRegularExpression::MultilineOption);
      for (auto it = asideSize.globalMatch(output); it.hasNext();)
        EXPECT_LE(it.next().captured(1).toLongLong(), 1024 * 1024) << shown;
      // The defaults at the start (the gigabyte's 7 is not taken), the limit in use while running.
      EXPECT_EQ(number(output, QStringLiteral("^limit (\\d+)")) == 40, running) << shown;
      EXPECT_FALSE(output.contains(QStringLiteral("limit 7"))) << shown;
      EXPECT_EQ(number(output, QStringLiteral("^warnings (\\d+)")), 1) << shown;
    }
  }
}

const char* kStoreFolder = R"SH(
start_program
copy --target "text/plain=copied into the default folder"
[ -f "$HOME/.local/share/Zelkora/ClipboardModel.sqlite" ] && echo "default store"
echo "rows $(count_rows)"
/usr/bin/python3 - "$HOME/program.log" <<'PY'
import sys
lines = open(sys.argv[1], encoding="utf-8", errors="replace").read().split("\n")
told = [l for l in lines if "clipboardStorageFolderPath" in l]
print("told %d" % len(told))
for l in told:
    print("told line: " + l[:300])
print("longest told %d" % max([len(l) for l in told] + [0]))
print("longest line %d" % max(len(l) for l in lines))
print("longest line is: " + max(lines, key=len)[:300])
print("override %d" % sum(l.count("\u202e") for l in lines))
PY
exit 0
)SH";

// A store folder value far past any path (with a right-to-left override) is refused where it is
// read: the program starts on its default folder and says so in one short line.
TEST_F(SettingsFileSafetyProgram, AStoreFolderValueOfTenMegabytesStartsOnTheDefaultFolder) {
  const QString folder = QChar(0x202E) + QStringLiteral("A").repeated(10 * 1024 * 1024);
  const QString output = run(kStoreFolder, {}, QJsonObject{{"clipboardStorageFolderPath", folder}});
  const std::string shown = output.left(4000).toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("default store"))) << shown;
  EXPECT_EQ(number(output, QStringLiteral("^rows (\\d+)")), 1) << shown;
  // The refusal where the value is read, and the launch's repair of the file: a line each.
  EXPECT_GE(number(output, QStringLiteral("^told (\\d+)")), 1) << shown;
  EXPECT_LE(number(output, QStringLiteral("^longest told (\\d+)")), 200) << shown;
  EXPECT_LT(number(output, QStringLiteral("^longest line (\\d+)")), 4096) << shown;
  EXPECT_EQ(number(output, QStringLiteral("^override (\\d+)")), 0) << shown;
}

const char* kLimit = R"SH(
start_program
for i in 1 2 3 4 5 6 7 8; do copy --target "text/plain=copy number $i"; done
echo "rows before $(count_rows)"
settings="$HOME/.config/Zelkora/defaults.json"
stored() { /usr/bin/python3 -c 'import json, sys; print(json.load(open(sys.argv[1])).get(sys.argv[2]))' "$settings" "$1"; }
# Edited once, by a rename as an editor saves, while the program takes a copy in: the edit is
# taken, and nothing the program writes afterwards puts the old values back.
/usr/bin/python3 - "$settings" <<'PY' &
import json, os, sys
path = sys.argv[1]
with open(path) as f:
    values = json.load(f)
values["maxClipboardItems"] = 5
values["maxTextPreviewLines"] = 2
with open(path + ".new", "w") as f:
    json.dump(values, f)
os.replace(path + ".new", path)
PY
editing=$!
copy --target "text/plain=a copy as the file is edited"
wait "$editing"
wait_settings_read
copy --target "text/plain=the copy after the change"
_trimmed() { [ "$(count_rows)" -eq 5 ]; }
wait_until 50 _trimmed
echo "rows after $(count_rows)"
echo "stored limit $(stored maxClipboardItems)"
echo "stored lines $(stored maxTextPreviewLines)"
exit 0
)SH";

// A history limit written into the settings file while the program runs is the history's limit
// from then on, as one set in the Settings window is.
TEST_F(SettingsFileSafetyProgram, AHistoryLimitWrittenIntoTheFileWhileRunningTrimsTheHistory) {
  const QString output = run(kLimit, {}, QJsonObject{{"maxClipboardItems", 30}});
  EXPECT_EQ(number(output, QStringLiteral("^rows before (\\d+)")), 8) << output.toStdString();
  EXPECT_EQ(number(output, QStringLiteral("^rows after (\\d+)")), 5) << output.toStdString();
  EXPECT_EQ(number(output, QStringLiteral("^stored limit (\\d+)")), 5) << output.toStdString();
  EXPECT_EQ(number(output, QStringLiteral("^stored lines (\\d+)")), 2) << output.toStdString();
}
