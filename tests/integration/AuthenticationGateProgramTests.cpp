// SPDX-License-Identifier: GPL-3.0-or-later
// The password gate in the real program under the test X server: with "requireAuthOnOpen" on,
// the tray click, Alt+Z (Quick Paste) and `zelkora --action paste-last-item` show or paste
// nothing until the right password is typed into the program's prompt, and a wrong one is
// refused with a message. PAM runs for real through pam_wrapper, on a "zelkora" service of the
// test's own (pam_matrix with a password file of its own): /etc/pam.d is not touched.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>

#include "Platform/Linux/PamPasswordVerifier.h"
#include "Support/ProgramSession.h"

namespace {

// Takes the reader, the service folder and the wrapper library as $1 to $3. The wrapper's
// variables are exported for the whole session, but the library is handed over only where restart
// starts the program. Each part begins with a restart, so no password accepted earlier can open
// the gate; the item copied in the first part is the one pasted in the second. That nothing was
// pasted gives no event to wait for, hence the fixed second, and after a wrong password the reader
// waits for the refusal first. The closing exit 0 is needed because the last grep fails when it
// finds nothing.
const char* kScript = R"SH(
reader="$1"
export PAM_WRAPPER=1 PAM_WRAPPER_SERVICE_DIR="$2"
wrapper="$3"
panel() { visible_window '^Quick Paste$'; }
restart() {
  [ -n "$zelkora" ] && { kill "$zelkora"; wait "$zelkora" 2>/dev/null; }
  program_preload="$wrapper" start_program
  wait_until 30 _has_icon
}

start_tray
start_accessibility
refuse_secrets
restart
copy --target "text/plain=locked words"
kill "$clip"; clip=""

# The tray click.
icon=$(tray_icon)
[ -n "$icon" ] || { echo "no tray icon"; cat "$HOME/program.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$icon")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
wait_prompt && echo "tray: prompt shown" || { echo "tray: no prompt"; cat "$HOME/program.log"; exit 1; }
# The screen settles with the prompt alone (a history window coming would change it).
wait_painted
[ -z "$(shown)" ] && echo "tray: no history while asking"
shot password-prompt
type_password "wrong guess"
/usr/bin/python3 -c "$reader"
shot password-prompt-refused
[ -n "$(prompt)" ] && echo "tray: the prompt stays after a wrong password" || tail -20 "$HOME/program.log"
[ -z "$(shown)" ] && echo "tray: no history after a wrong password"
xdotool key Escape
wait_no_prompt && echo "tray: cancelled"
wait_painted
[ -z "$(shown)" ] && echo "tray: no history after cancelling"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
wait_prompt || { echo "tray: no second prompt"; exit 1; }
type_password "right password"
wait_shown && echo "tray: history shown after the right password"

# The paste action, from a fresh start.
restart
"$tools/paste_target" >"$HOME/target.log" 2>&1 & remember $!
wait_until 100 grep -q '^ready' "$HOME/target.log" || { echo "the paste target never took the keyboard"; exit 1; }
target_window=$(sed -n 's/^ready //p' "$HOME/target.log" | head -1)
"$program" --action paste-last-item; echo "paste action exited $?"
wait_prompt && echo "paste: prompt shown" || { echo "paste: no prompt"; cat "$HOME/program.log"; exit 1; }
# A second for a paste that would come while the prompt asks.
# stays-unchanged: no paste comes while the prompt asks
sleep 1
grep -q '^text:' "$HOME/target.log" || echo "paste: nothing pasted while asking"
type_password "wrong guess"
# The prompt has refused it (the verdict is in).
/usr/bin/python3 -c "$reader" >/dev/null
grep -q '^text:' "$HOME/target.log" || echo "paste: nothing pasted after a wrong password"
type_password "right password"
wait_no_prompt
wait_until 50 grep -q '^text:locked words$' "$HOME/target.log"
grep -q '^text:locked words$' "$HOME/target.log" && echo "paste: pasted after the right password"

# Alt+Z, from a fresh start.
restart
xdotool windowactivate --sync "$target_window" 2>/dev/null
wait_until 30 has_focus "$target_window"
xdotool key alt+z
wait_prompt && echo "alt+z: prompt shown" || { echo "alt+z: no prompt"; cat "$HOME/program.log"; exit 1; }
wait_painted
[ -z "$(panel)" ] && echo "alt+z: no Quick Paste while asking"
type_password "right password"
wait_window '^Quick Paste$'
[ -n "$(panel)" ] && echo "alt+z: Quick Paste shown after the right password"
grep -c "Authentication failed" "$HOME/program.log" | sed 's/^/log failures /'
grep -qi "right password" "$HOME/program.log" && echo "the password was logged"
exit 0
)SH";

// Reads the prompt's refusal over AT-SPI.
const char* kReader = R"PY(
def refusal():
    for app in program_apps():
        for node in walk(app):
            name = node.name or ""
            if "not right" in name:
                return name
    return None

line = wait_for(refusal)
print(("refused: " + line) if line else "no refusal shown", flush=True)
)PY";

}  // namespace

// Takes the three ways in one after another in a single session: the tray click with a wrong, a
// cancelled and a right answer, the paste action with a wrong and a right one, and Alt+Z with the
// right one alone.
TEST(AuthenticationGateProgram, TrayAltZAndThePasteActionWaitForTheRightPassword) {
  const QString missing = ProgramSession::unavailable(
      {QStringLiteral("xclip"), QStringLiteral("trayer"), QStringLiteral("xdotool")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  // Fails instead of skipping. The dynamic loader only warns about a preload library it cannot
  // find and starts the program all the same, which would then ask the system's own PAM setup.
  ASSERT_TRUE(QFile::exists(QStringLiteral(PAM_WRAPPER_LIBRARY)));
  const QString home = ProgramSession::freshHome(QStringLiteral("authgate"));
  // Written before the session, so that all three starts of the program in the script find the
  // gate switched on.
  ProgramSession::writeSettings(home, QJsonObject{{QStringLiteral("requireAuthOnOpen"), true}});
  // pam_wrapper reads service files from this folder in place of the system's; a file's name in it
  // is the name of the service.
  const QString services = home + QStringLiteral("/pam-services");
  ASSERT_TRUE(QDir().mkpath(services));
  const QString passdb = home + QStringLiteral("/pam-passwords");
  {
    // The braces matter here and in the next block: the file is flushed and closed when it goes
    // out of scope, before the session reads it.
    QFile file(passdb);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One entry in pam_matrix's form, name:password:service, so a user ada gets a line that starts
    // with ada: and ends with :zelkora. The name comes from the program's own verifier class, the
    // password has to match the one the script types as the right one, and the last field has to
    // match the service file's name below.
    file.write(PamPasswordVerifier::currentUserName() + ":right password:zelkora\n");
  }
  {
    QFile file(services + QStringLiteral("/zelkora"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The module path is a string literal joined at compile time. Wrapping it in a QByteArray
    // first makes the plus signs append text; between a bare literal and a char they would do
    // pointer arithmetic.
    file.write(QByteArray("auth required " PAM_MATRIX_MODULE " passdb=") + passdb.toUtf8() +
               '\n');
  }
  QByteArray output;
  // The list's order is the script's $1, $2 and $3. Neither the result nor an exit code is looked
  // at: a session that stops early is caught by the lines it did not print.
  ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH),
                      QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(),
                      QString::fromUtf8(kScript),
                      {ProgramSession::atspiPrelude() + QString::fromUtf8(kReader), services,
                       QStringLiteral(PAM_WRAPPER_LIBRARY)},
                      150000, &output);
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  // An expectation in a loop, so one run reports all the missing lines, each named before the
  // output. The refusal is matched with its full wording, while the paste action's line is matched
  // without its exit code.
  for (const char* line :
       {"tray: prompt shown", "tray: no history while asking",
        "refused: That password is not right. Try again.",
        "tray: the prompt stays after a wrong password", "tray: no history after a wrong password",
        "tray: cancelled", "tray: no history after cancelling",
        "tray: history shown after the right password", "paste action exited",
        "paste: prompt shown", "paste: nothing pasted while asking",
        "paste: nothing pasted after a wrong password", "paste: pasted after the right password",
        "alt+z: prompt shown", "alt+z: no Quick Paste while asking",
        "alt+z: Quick Paste shown after the right password"})
    EXPECT_TRUE(out.contains(QLatin1String(line))) << line << "\n" << text;
  // A line that must be absent proves something only if the script got as far as looking for it.
  // The last expected line above is printed shortly before that search of the program's log, so
  // both checks belong together.
  EXPECT_FALSE(out.contains(QStringLiteral("the password was logged"))) << text;
}
