// SPDX-License-Identifier: GPL-3.0-or-later
// The Import/Export and Sync pages of the real program under the test X server, driven as a user
// drives them: the Settings window opened from the tray menu, the Import/Export page chosen in
// its sidebar, the history exported through the file dialog into an owner-only file, then the
// Sync page and its diagnostics sheet, stepped forward with Return.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonObject>

#include "Support/ProgramSession.h"

namespace {

QString toolsFolder() { return QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(); }

const char* kPagesScript = R"SH(
reader="$1"
settings() { visible_window '^Settings$'; }
wait_settings() { for _ in $(seq 1 50); do [ -n "$(settings)" ] && return 0; sleep 0.1; done; return 1; }
shot() { [ -n "${SCREENSHOT_DIR:-}" ] && import -window root "$SCREENSHOT_DIR/$1.png" 2>/dev/null; true; }
start_desktop
for n in 1 2 3; do copy --target "text/plain=export item $n"; done
kill "$clip"; clip=""
sleep 1
icon=$(tray_icon)
[ -n "$icon" ] || { echo "no tray icon"; cat "$HOME/program.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$icon")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
sleep 0.3
xdotool click 3
sleep 1
xdotool key Down Return
wait_settings || { echo "no settings window"; tail -30 "$HOME/program.log"; exit 1; }
sleep 1
/usr/bin/python3 -c "$reader" page "Import/Export" "Export Clipboard History" || { tail -30 "$HOME/program.log"; exit 1; }
sleep 0.5
shot settings-import-export
/usr/bin/python3 -c "$reader" press "Export Clipboard History" || exit 1
sleep 2
shot settings-export-dialog
xdotool key ctrl+a
xdotool type --delay 30 "$HOME/history.json"
xdotool key Return
for _ in $(seq 1 50); do [ -f "$HOME/history.json" ] && break; sleep 0.1; done
sleep 1
shot settings-export-done
xdotool key Return
stat -c 'mode %a' "$HOME/history.json"
grep -o '"content":"export item [0-9]"' "$HOME/history.json" | sort | tr '\n' ' ' | sed 's/^/exported /'; echo
sleep 0.5
/usr/bin/python3 -c "$reader" page "Sync" "Diagnose Sync Issues" || { tail -30 "$HOME/program.log"; exit 1; }
sleep 0.5
shot settings-sync
/usr/bin/python3 -c "$reader" press "Diagnose Sync Issues" || exit 1
for _ in $(seq 1 50); do [ -n "$(visible_window '^Sync Diagnostics$')" ] && break; sleep 0.1; done
[ -n "$(visible_window '^Sync Diagnostics$')" ] && echo "diagnostics shown"
sleep 1
shot settings-sync-diagnostics
xdotool key Return
sleep 1
shot settings-sync-diagnostics-step2
xdotool key Escape
for _ in $(seq 1 30); do [ -z "$(visible_window '^Sync Diagnostics$')" ] && break; sleep 0.1; done
[ -z "$(visible_window '^Sync Diagnostics$')" ] && echo "diagnostics closed"
)SH";

const char* kPagesReader = R"PY(
step = sys.argv[1]

def settings_window():
    for app in program_apps():
        for i in range(app.childCount):
            try:
                child = app.getChildAtIndex(i)
                if child is not None and child.name == "Settings":
                    return child
            except Exception:
                pass
    return None

def named(name, roles=(pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_RADIO_BUTTON,
                        pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_CELL)):
    def look():
        top = settings_window()
        if top is None:
            return None
        for node in find(top, roles):
            try:
                if node.name == name and showing(node):
                    return node
            except Exception:
                pass
        return None
    return look

if step == "page":
    button = wait_for(named(sys.argv[2]), 10)
    if button is None:
        print("no sidebar entry " + sys.argv[2], flush=True)
        sys.exit(1)
    press(button)
    shown = wait_for(named(sys.argv[3]), 10)
    print(("page %s shows %s" % (sys.argv[2], sys.argv[3])) if shown else "page not shown", flush=True)
elif step == "press":
    button = wait_for(named(sys.argv[2]), 10)
    if button is None:
        print("no button " + sys.argv[2], flush=True)
        sys.exit(1)
    press(button)
)PY";

}  // namespace

TEST(TransferPagesProgram, TheHistoryIsExportedFromTheImportExportPageAndTheSyncSheetOpens) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("transfer-pages"));
  ProgramSession::writeSettings(home, QJsonObject{{"hasSeenWelcomeScreen", true}});
  QByteArray output;
  ASSERT_TRUE(ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH), toolsFolder(),
                                  QString::fromUtf8(kPagesScript),
                                  {ProgramSession::atspiPrelude() + QString::fromUtf8(kPagesReader)},
                                  120000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("page Import/Export shows Export Clipboard History"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("mode 600"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("exported \"content\":\"export item 1\" \"content\":\"export "
                                          "item 2\" \"content\":\"export item 3\"")))
      << text;
  EXPECT_TRUE(out.contains(QStringLiteral("page Sync shows Diagnose Sync Issues"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("diagnostics shown"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("diagnostics closed"))) << text;
}
