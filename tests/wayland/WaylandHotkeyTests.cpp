// SPDX-License-Identifier: GPL-3.0-or-later
// The program's global hotkeys in Wayland sessions: on KDE through KWin's global shortcuts
// service, pressed as a keyboard would (KWin's fake input) while a Wayland program is in front.
#include <gtest/gtest.h>

#include <QJsonObject>

#include "Support/ProgramSession.h"
#include "wayland/WaylandSessionScript.h"

namespace {

using namespace WaylandSessionScript;

// KDE: with a Wayland line edit in front (a key typed reaches it), Alt+Z opens Quick Paste and
// types nothing into the line edit (KWin keeps the key); Ctrl+Alt+Shift+2, a numbered paste
// hotkey whose digit Shift turns into "@", puts the second item on the clipboard. The hotkeys are
// actions of the program's component in KDE's list.
TEST(WaylandHotkeyTest, KdeHotkeysFireWithAWaylandWindowInFront) {
  QString missing;
  if (!hasTools({QStringLiteral("kwin_wayland"), QStringLiteral("Xwayland"), QStringLiteral("wl-copy"),
                 QStringLiteral("sqlite3"), QStringLiteral("xhost"), QStringLiteral("xdotool")},
                &missing))
    GTEST_SKIP() << "needs " << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("wayland-kde-hotkeys"));
  ProgramSession::writeSettings(home, QJsonObject{{"enableHotkeyPaste", true}});
  QByteArray output;
  int exitCode = -1;
  ProgramSession::runProgram(home, QString::fromUtf8(kWaylandPrelude) + QStringLiteral(R"SH(
export KWIN_WAYLAND_NO_PERMISSION_CHECKS=1
start_compositor kwin
QT_QPA_PLATFORM=wayland "$tools/paste_target" >"$HOME/target.log" 2>&1 & remember $!
for _ in $(seq 1 100); do grep -q '^ready' "$HOME/target.log" && break; sleep 0.1; done
start_program
sleep 1
grep -a -o "Hotkeys: .*" "$HOME/program.log"
echo "actions: $(dbus-send --session --print-reply --dest=org.kde.kglobalaccel /kglobalaccel \
  org.kde.KGlobalAccel.allActionsForComponent array:string:com.brellow.Zelkora |
  grep -o 'string "\(popup\|paste\.[0-9]\)"' | sort | tr '\n' ' ')"
wl-copy "the older copy"
wait_rows 1
wl-copy "the newest copy"
wait_rows 2
"$tools/kwin_fake_keys" x
for _ in $(seq 1 30); do grep -q '^text:x$' "$HOME/target.log" && break; sleep 0.1; done
echo "line edit before the hotkey: [$(grep '^text:' "$HOME/target.log" | tail -1)]"
"$tools/kwin_fake_keys" alt+z
for _ in $(seq 1 50); do [ -n "$(visible_window '^Quick Paste$')" ] && break; sleep 0.1; done
[ -n "$(visible_window '^Quick Paste$')" ] && echo "Quick Paste shown"
sleep 0.5
echo "line edit after the hotkey: [$(grep '^text:' "$HOME/target.log" | tail -1)]"
"$tools/kwin_fake_keys" escape
for _ in $(seq 1 50); do [ -z "$(visible_window '^Quick Paste$')" ] && break; sleep 0.1; done
"$tools/kwin_fake_keys" ctrl+alt+shift+2
for _ in $(seq 1 50); do [ "$(wl-paste --no-newline 2>/dev/null)" = "the older copy" ] && break; sleep 0.1; done
echo "clipboard after the paste hotkey: $(wl-paste --no-newline 2>&1)"
)SH"),
                             {}, 120000, &output, &exitCode);
  ASSERT_EQ(exitCode, 0) << output.constData();
  const QString text = QString::fromUtf8(output);
  EXPECT_TRUE(text.contains(QStringLiteral("Hotkeys: KDE's global shortcuts\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral(
      "actions: string \"paste.0\" string \"paste.1\" string \"paste.2\" string \"paste.3\" "
      "string \"paste.4\" string \"paste.5\" string \"paste.6\" string \"paste.7\" "
      "string \"paste.8\" string \"paste.9\" string \"popup\" \n")))
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("line edit before the hotkey: [text:x]\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("Quick Paste shown\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("line edit after the hotkey: [text:x]\n")))
      << "KWin keeps the hotkey's key\n"
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("clipboard after the paste hotkey: the older copy\n")))
      << output.constData();
}

}  // namespace
