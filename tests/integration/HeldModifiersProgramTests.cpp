// SPDX-License-Identifier: GPL-3.0-or-later
// The keys held as the program starts, on an X server of the test's own (a key held down there
// reaches no other test): Alt asks for Safe Mode and Super for a reset of the history window's
// place only at a start the user made; a start for `--action open` (a desktop shortcut's, its
// keys still down) leaves the settings alone, and opens the history.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include "Support/ProgramSession.h"

namespace {

// $1: the key held (or "none"); the rest: the program's arguments. The settings file is copied
// while the program runs, before its quit writes anything.
const char* kHeldKeyStart = R"SH(
key="$1"; shift
Xvfb -displayfd 5 -screen 0 1280x800x24 -nolisten tcp 5>"$HOME/display" >/dev/null 2>&1 &
remember $!
for _ in $(seq 1 50); do [ -s "$HOME/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$HOME/display")"
refuse_secrets
# Whether the server holds the key $1 (alt or super) down: its bit in the keymap.
_key_down() {
  /usr/bin/python3 - "$1" <<'PY'
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XStringToKeysym.argtypes = [ctypes.c_char_p]
x.XStringToKeysym.restype = ctypes.c_ulong
x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XKeysymToKeycode.restype = ctypes.c_ubyte
x.XQueryKeymap.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
display = x.XOpenDisplay(None)
if not display:
    sys.exit(1)
code = x.XKeysymToKeycode(display, x.XStringToKeysym({"alt": b"Alt_L", "super": b"Super_L"}[sys.argv[1]]))
keys = ctypes.create_string_buffer(32)
x.XQueryKeymap(display, keys)
sys.exit(0 if code and keys.raw[code // 8] & (1 << (code % 8)) else 1)
PY
}
# The server lets go of the keys a test client holds when it disconnects: xdotool stays.
if [ "$key" != none ]; then
  # dwell: the key stays held
  xdotool keydown "$key" sleep 30 keyup "$key" & held=$!; remember $held
  wait_until 50 _key_down "$key" || { echo "the key $key was never held"; exit 1; }
fi
start_program "$@"
# (Three seconds of running with the key held: what the program changes meanwhile is kept.)
# dwell: the program runs with the key held
sleep 3
[ "$key" = none ] || kill "$held"
cp "$HOME/.config/Zelkora/defaults.json" "$HOME/settings-while-running.json"
kill -0 "$zelkora" 2>/dev/null && echo "the program runs"
grep -q '^\[SafeMode\]' "$HOME/program.log" && echo "safe mode entered"
xdotool search --onlyvisible --name '^Clipboard History$' >/dev/null 2>&1 && echo "history shown"
exit 0
)SH";

const QJsonObject kSettings{{"hasSeenWelcomeScreen", true},
                            {"maxClipboardItems", 77},
                            {"copyHistoryDockPosition", "right"},
                            {"floatingWindowX", 123},
                            {"floatingWindowY", 45},
                            {"floatingWindowWidth", 500},
                            {"floatingWindowHeight", 600}};

struct Start {
  const char* key;
  QStringList arguments;
  bool safeMode;
  bool windowReset;
};

}  // namespace

TEST(HeldModifiersProgramTest, OnlyAStartTheUserMadeReadsTheKeysHeld) {
  const QString missing = ProgramSession::unavailable(
      {QStringLiteral("Xvfb"), QStringLiteral("xdotool")}, false);
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QStringList open{QStringLiteral("--action"), QStringLiteral("open")};
  const Start starts[] = {
      {"none", open, false, false},
      {"alt", open, false, false},
      {"super", open, false, false},
      // The same keys at a start the user made (the program's menu entry, a terminal).
      {"alt", {}, true, false},
      {"super", {}, false, true},
  };
  for (const Start& start : starts) {
    const QString description =
        QStringLiteral("%1 held, zelkora %2").arg(QLatin1String(start.key), start.arguments.join(' '));
    SCOPED_TRACE(description.toStdString());
    const QString home = ProgramSession::freshHome(QStringLiteral("held-keys"));
    ProgramSession::writeSettings(home, kSettings);
    QByteArray output;
    int exitCode = -1;
    ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH),
                        QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(),
                        QString::fromUtf8(kHeldKeyStart),
                        QStringList{QString::fromUtf8(start.key)} + start.arguments, 60000,
                        &output, &exitCode);
    const std::string log = output.toStdString();
    ASSERT_EQ(exitCode, 0) << log;
    EXPECT_TRUE(output.contains("the program runs")) << log;
    EXPECT_EQ(output.contains("safe mode entered"), start.safeMode) << log;
    // With nothing running, `--action open` starts the program and opens its history.
    if (!start.arguments.isEmpty()) {
      EXPECT_TRUE(output.contains("history shown")) << log;
    }

    QFile file(home + QStringLiteral("/settings-while-running.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << log;
    const QJsonObject settings = QJsonDocument::fromJson(file.readAll()).object();
    // Safe Mode backs the settings up (and removes them).
    EXPECT_EQ(settings.contains("settingsBackup"), start.safeMode) << log;
    if (start.safeMode) continue;
    EXPECT_EQ(settings.value("maxClipboardItems").toInt(), 77);
    EXPECT_EQ(settings.value("copyHistoryDockPosition").toString(),
              start.windowReset ? "none" : "right");
    EXPECT_EQ(settings.contains("floatingWindowX"), !start.windowReset);
    if (!start.windowReset) {
      EXPECT_EQ(settings.value("floatingWindowX").toInt(), 123);
    }
  }
}
