// SPDX-License-Identifier: GPL-3.0-or-later
// "Read Aloud" in the item menu of the real program under the test X server: the text goes to the
// desktop's speech service (a stand-in for speech-dispatcher on the session's own socket, which
// speaks the protocol's commands and logs them), in the voice, rate and language the user set for
// that service: the program sets none of them.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "Support/ProgramSession.h"
#include "Support/SpeechServiceStandIn.h"

namespace {

const char* kScript = R"SH(
finder="$1"; standin="$2"
mkdir -p "$XDG_RUNTIME_DIR/speech-dispatcher"
python3 -c "$standin" "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" "$HOME/speechd.log" &
remember $!
for _ in $(seq 1 50); do [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] && break; sleep 0.1; done
start_desktop
copy --target "text/plain=Zebras read aloud"
kill "$clip"; clip=""
open_history
where=$(atspi "$finder" row) || { echo "no row"; exit 1; }
choose_menu_entry "$where" "Read Aloud" || exit 1
for _ in $(seq 1 100); do grep -q '^END' "$HOME/speechd.log" 2>/dev/null && break; sleep 0.1; done
sed 's/^/speechd: /' "$HOME/speechd.log"
)SH";

const char* kFinder = R"PY(
def row():
    rows = [n for app in program_apps() for n in walk(app)
            if (n.name or "").startswith("Zebras read") and n.getRole() == pyatspi.ROLE_LIST_ITEM and showing(n)]
    return centre(rows[0]) if rows else None
where = wait_for(row)
print(where or "", flush=True)
sys.exit(0 if where else 1)
)PY";

}  // namespace

TEST(SpeechProgram, ReadAloudSpeaksThroughTheDesktopsSpeechServiceWithTheUsersSettings) {
  const QString missing = ProgramSession::unavailable(
      {QStringLiteral("trayer"), QStringLiteral("xdotool"), QStringLiteral("python3")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  QByteArray output;
  ProgramSession::runProgram(ProgramSession::freshHome(QStringLiteral("speech")),
                             QString::fromUtf8(kScript),
                             {QString::fromUtf8(kFinder), QString::fromUtf8(SpeechServiceStandIn::kScript)}, 90000,
                             &output);
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("speechd: TEXT Zebras read aloud"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("speechd: END 1"))) << text;
  // The program names itself and asks for the notices, and leaves voice, rate, pitch, volume
  // and language to what the user set for the service.
  EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("CMD SET self CLIENT_NAME [^\\n]*zelkora"),
                                              QRegularExpression::CaseInsensitiveOption)))
      << text;
  EXPECT_FALSE(out.contains(QRegularExpression(
      QStringLiteral("CMD SET self (RATE|PITCH|VOLUME|VOICE|LANGUAGE|SYNTHESIS_VOICE|OUTPUT_MODULE)"),
      QRegularExpression::CaseInsensitiveOption)))
      << text;
}
