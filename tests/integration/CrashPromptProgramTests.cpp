// SPDX-License-Identifier: GPL-3.0-or-later
// The real program's crash-report question, asked at the first start after an unclean exit:
// SIGTERM (a logout) ends the program while the question is up, cleanly.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "Support/ProgramSession.h"

namespace {

// Leaves the program in an unclean state with SIGKILL, starts it again so that it asks its crash
// question, and ends it with SIGTERM while the question is up. SIGKILL cannot be handled, so the
// "exitedCleanly":false noted in CrashState.json stays behind; the script waits for that note
// before it kills, or the next start would have nothing to ask about. A third start checks that
// the orderly end was recorded.
const char* kTermAtCrashPromptScript = R"SH(
prompt() { visible_window '^Zelkora$'; }
start_program
# The program has noted that it runs.
wait_until 50 grep -q '"exitedCleanly":false' "$XDG_DATA_HOME/Zelkora/CrashState.json"
# An unclean exit: the next start asks about it.
kill -KILL "$zelkora"; wait "$zelkora" 2>/dev/null; zelkora=""
start_program
for _ in $(seq 1 100); do [ -n "$(prompt)" ] && break; sleep 0.1; done
[ -n "$(prompt)" ] && echo "prompt shown" || { echo "no prompt"; cat "$HOME/program.log"; exit 1; }
kill -TERM "$zelkora"
for _ in $(seq 1 30); do kill -0 "$zelkora" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$zelkora" 2>/dev/null; then
  echo "still running 3 s after SIGTERM"
else
  wait "$zelkora"; echo "ended with status $?"; zelkora=""
fi
grep -q '"exitedCleanly":true' "$XDG_DATA_HOME/Zelkora/CrashState.json" && echo "clean exit recorded"
# The next start has nothing to ask about.
start_program
# Two seconds for a question that would come.
# stays-hidden: no question comes
sleep 2
[ -z "$(prompt)" ] && echo "no prompt at the next start"
)SH";

}  // namespace

TEST(CrashPromptProgram, TermEndsTheProgramWhileTheCrashQuestionIsUp) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("xdotool")}, false);
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  QByteArray output;
  ASSERT_TRUE(ProgramSession::runProgram(ProgramSession::freshHome(QStringLiteral("crash-prompt")),
                                         QString::fromUtf8(kTermAtCrashPromptScript), {}, 90000,
                                         &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("prompt shown"))) << text;
  // The status comes from the shell's wait. A program that SIGTERM kills outright gives 128 + 15 =
  // 143, so 0 means that it took the signal and left by itself.
  EXPECT_TRUE(out.contains(QStringLiteral("ended with status 0"))) << text;
  // Read from CrashState.json only after the wait for the program's end, so the note had to be
  // written before it exited.
  EXPECT_TRUE(out.contains(QStringLiteral("clean exit recorded"))) << text;
  // The opposite case to the first prompt: with the clean exit on record, two seconds pass without
  // a question.
  EXPECT_TRUE(out.contains(QStringLiteral("no prompt at the next start"))) << text;
}
