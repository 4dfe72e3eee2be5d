// SPDX-License-Identifier: GPL-3.0-or-later
// The program as the desktop's clipboard manager, under the test X server: a copy stays on the
// clipboard after the program that made it ends (killed, so it hands nothing over), a Qt program
// that quits hands its clipboard over (SAVE_TARGETS) with every kind it offered, and with the
// setting off none of it happens. A clipboard its program cleared stays empty however it was
// cleared (a password manager's empty text with its hint, an empty text, no owner), and concealed
// content is never put back, handed over or not.
#include <gtest/gtest.h>

#include <QJsonObject>

#include "Support/ProgramSession.h"

namespace {

const char* kKeeper = R"SH(
clipboard() { xclip -selection clipboard -o "$@" 2>/dev/null; }
wait_clipboard() { for _ in $(seq 1 30); do [ "$(clipboard)" = "$1" ] && return 0; sleep 0.1; done; return 1; }
refuse_secrets
start_program
copy --target "text/plain=kept after its owner"
kill "$clip"; wait "$clip" 2>/dev/null; clip=""
wait_clipboard "kept after its owner"
echo "after the owner ended: [$(clipboard)]"
echo "offers again: $(grep -c 'lost its owner' "$HOME/program.log")"

"$tools/qt_copy_and_quit" "handed over words" --html >"$HOME/qt.log" 2>&1; echo "qt exited $?"
cat "$HOME/qt.log"
echo "after the Qt program: [$(clipboard)]"
echo "its HTML: [$(clipboard -t text/html)]"
echo "offers again: $(grep -c 'lost its owner' "$HOME/program.log")"

copy --target "text/plain=hunter2 secret" --target "x-kde-passwordManagerHint=secret"
kill "$clip"; wait "$clip" 2>/dev/null; clip=""
# A second for an offer that would come.
# stays-unchanged: no offer comes
sleep 1
echo "concealed: [$(clipboard)] hint [$(clipboard -t x-kde-passwordManagerHint)]"

# Programs that clear their clipboard after 2 s, then quit: the way of clearing, and the text.
n=0
for how in "--secret --clear-after 2000" "--clear-after 2000" "--give-up-after 2000" "--secret"; do
  n=$((n + 1))
  # shellcheck disable=SC2086
  "$tools/qt_copy_and_quit" "password $n" $how >"$HOME/pm.log" 2>&1
  # A second for an offer that would come.
  # stays-unchanged: no offer comes
  sleep 1
  echo "after [$how]: [$(clipboard)]"
done
echo "offers in all: $(grep -c 'lost its owner' "$HOME/program.log")"
kill -0 "$zelkora" 2>/dev/null && echo "still runs"
)SH";

// KeePassXC itself: it copies a password (with its hint), clears it after 2 s as it does after its
// timeout (an empty text it still owns) and quits with Ctrl+Q; the clipboard stays empty. An
// ordinary copy whose program was killed is kept as before.
const char* kPasswordManager = R"SH(
clipboard() { xclip -selection clipboard -o "$@" 2>/dev/null; }
wait_clipboard() { for _ in $(seq 1 50); do [ "$(clipboard)" = "$1" ] && return 0; sleep 0.1; done; return 1; }
mkdir -p "$HOME/.config/keepassxc"
cat >"$HOME/.config/keepassxc/keepassxc.ini" <<'INI'
[General]
ConfigVersion=2
UpdateCheckMessageShown=true
[GUI]
CheckForUpdates=false
ShowTrayIcon=false
MinimizeOnClose=false
[Security]
ClearClipboard=true
ClearClipboardTimeout=2
INI
printf 'pw\npw\n' | keepassxc-cli db-create --set-password "$HOME/vault.kdbx" >/dev/null 2>&1
printf 'pw\nthe manager password\n' | keepassxc-cli add -p "$HOME/vault.kdbx" entry >/dev/null 2>&1
refuse_secrets
start_program
copy --target "text/plain=an ordinary copy"
kill "$clip"; wait "$clip" 2>/dev/null; clip=""
wait_clipboard "an ordinary copy"
echo "ordinary: [$(clipboard)]"

echo pw | keepassxc --pw-stdin "$HOME/vault.kdbx" >"$HOME/keepassxc.log" 2>&1 & manager=$!
remember "$manager"
for _ in $(seq 1 100); do window=$(xdotool search --onlyvisible --name 'vault.kdbx - KeePassXC' | head -1); [ -n "$window" ] && break; sleep 0.1; done
[ -n "$window" ] || { echo "no KeePassXC window"; cat "$HOME/keepassxc.log"; exit 1; }
xdotool windowactivate --sync "$window"
wait_until 30 has_focus "$window"
# Ctrl+C copies the entry's password once KeePassXC has the entry in its list (asked again until
# the clipboard holds it).
_copy_entry() {
  xdotool key ctrl+c
  for _ in 1 2 3 4 5; do [ "$(clipboard)" = "the manager password" ] && return 0; sleep 0.1; done
  return 1
}
wait_until 10 _copy_entry
wait_clipboard "the manager password" && echo "copied: hint [$(clipboard -t x-kde-passwordManagerHint)]"
# The program keeps nothing of the empty text KeePassXC offers then, so its reading shows
# nowhere: half a second for it.
wait_clipboard "" && sleep 0.5 && echo "cleared"
xdotool windowactivate --sync "$window"
wait_until 30 has_focus "$window"
xdotool key ctrl+q
for _ in $(seq 1 50); do kill -0 "$manager" 2>/dev/null || break; sleep 0.1; done
kill -0 "$manager" 2>/dev/null && echo "KeePassXC still runs"
# A second and a half for an offer that would come.
# stays-unchanged: no offer comes
sleep 1.5
echo "after KeePassXC: [$(clipboard)]"
echo "offers: $(grep -c 'lost its owner' "$HOME/program.log")"
)SH";

// A killed program's copy comes back with every kind it offered, its own private one among them,
// byte for byte; a clipboard manager that ran before Zelkora leaves its place to Zelkora when it
// quits.
const char* kKeeperKinds = R"SH(
clipboard() { xclip -selection clipboard -o "$@" 2>/dev/null; }
hex() { od -An -tx1 | tr -d ' \n'; }
wait_clipboard() { for _ in $(seq 1 30); do [ "$(clipboard)" = "$1" ] && return 0; sleep 0.1; done; return 1; }
refuse_secrets
# Another clipboard manager holds the manager's selection when Zelkora starts.
"$tools/clipboard_owner" --selection CLIPBOARD_MANAGER --target "SAVE_TARGETS=" >"$HOME/other.out" 2>&1 &
other=$!
wait_until 50 grep -q '^ready' "$HOME/other.out"
start_program
wait_until 30 grep -q 'another clipboard manager runs' "$HOME/program.log"
echo "other manager seen: $(grep -c 'another clipboard manager runs' "$HOME/program.log")"
kill "$other"; wait "$other" 2>/dev/null
wait_until 30 grep -q 'the other clipboard manager has gone' "$HOME/program.log"
printf 'state\000\001\377 of the program' >"$HOME/private.bin"
printf '<meta charset="utf-8"><h1>Heading</h1><ul><li>one</li></ul>' >"$HOME/page.html"
copy --target "text/plain=copied by a program killed then" --target "text/html=@$HOME/page.html" \
  --target "application/x-zelkora-state=@$HOME/private.bin"
kill -KILL "$clip"; wait "$clip" 2>/dev/null; clip=""
wait_clipboard "copied by a program killed then"
echo "after the owner was killed: [$(clipboard)]"
echo "private kind: $(clipboard -t application/x-zelkora-state | hex)"
echo "private kind offered: $(hex <"$HOME/private.bin")"
echo "html: $(clipboard -t text/html | hex)"
echo "html offered: $(hex <"$HOME/page.html")"
echo "rich kinds: $(clipboard -t TARGETS | grep -i -e rtf -e html | sort | tr '\n' ',')"
echo "offers again: $(grep -c 'lost its owner' "$HOME/program.log")"
)SH";

class ClipboardKeeperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString missing = ProgramSession::unavailable({QStringLiteral("xclip")}, false);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  }
  QString runSession(const QJsonObject& settings, const char* script = kKeeper) {
    const QString home = ProgramSession::freshHome(QStringLiteral("keeper"));
    if (!settings.isEmpty()) ProgramSession::writeSettings(home, settings);
    QByteArray output;
    int exitCode = -1;
    ProgramSession::runProgram(home, QString::fromUtf8(script), {}, 60000, &output, &exitCode);
    EXPECT_GE(exitCode, 0) << "the session did not end: " << output.toStdString();
    return QString::fromUtf8(output);
  }
};

}  // namespace

TEST_F(ClipboardKeeperTest, CopiesOutliveTheProgramsThatMadeThem) {
  const QString out = runSession({});
  const std::string text = out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("after the owner ended: [kept after its owner]"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("offers again: 1\n"))) << text;
  // Handed over at its exit, promptly and with the HTML it offered; nothing offered again.
  EXPECT_TRUE(out.contains(QStringLiteral("qt exited 0"))) << text;
  EXPECT_FALSE(out.contains(QStringLiteral("clipboard manager"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("after the Qt program: [handed over words]"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("its HTML: [<b>handed over words</b>]"))) << text;
  EXPECT_FALSE(out.contains(QStringLiteral("offers again: 2"))) << text;
  // A password manager's copy that ended with its program stays gone.
  EXPECT_TRUE(out.contains(QStringLiteral("concealed: [] hint []"))) << text;
  for (const char* how : {"--secret --clear-after 2000", "--clear-after 2000",
                          "--give-up-after 2000", "--secret"})
    EXPECT_TRUE(out.contains(QStringLiteral("after [%1]: []").arg(QLatin1String(how)))) << how << "\n"
                                                                                       << text;
  // Only the ordinary program's copy was offered again.
  EXPECT_TRUE(out.contains(QStringLiteral("offers in all: 1\n"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("still runs"))) << text;
}

TEST_F(ClipboardKeeperTest, WithTheSettingOffTheClipboardGoesWithItsProgram) {
  const QString out = runSession({{QStringLiteral("keepClipboardWhenOwnerQuits"), false}});
  const std::string text = out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("after the owner ended: []"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("offers again: 0"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("qt exited 0"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("after the Qt program: []"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("concealed: [] hint []"))) << text;
}

TEST_F(ClipboardKeeperTest, KeePassXCsClearedPasswordStaysGoneAfterItQuits) {
  const QString missing = ProgramSession::unavailable(
      {QStringLiteral("keepassxc"), QStringLiteral("keepassxc-cli"), QStringLiteral("xdotool")},
      false);
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString out = runSession({}, kPasswordManager);
  const std::string text = out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("ordinary: [an ordinary copy]"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("copied: hint [secret]"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("cleared"))) << text;
  EXPECT_FALSE(out.contains(QStringLiteral("KeePassXC still runs"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("after KeePassXC: []"))) << text;
  // Only the ordinary copy was offered again.
  EXPECT_TRUE(out.contains(QStringLiteral("offers: 1\n"))) << text;
}

TEST_F(ClipboardKeeperTest, AKilledProgramsCopyComesBackWithEveryKindAfterAnotherManagerQuit) {
  const QString out = runSession({}, kKeeperKinds);
  const std::string text = out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("other manager seen: 1\n"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("after the owner was killed: [copied by a program killed then]")))
      << "the manager's place was taken when the other manager quit\n"
      << text;
  const auto line = [&](const QString& prefix) {
    const qsizetype at = out.indexOf(prefix);
    return at < 0 ? QString() : out.mid(at + prefix.size()).section(u'\n', 0, 0);
  };
  EXPECT_FALSE(line(QStringLiteral("private kind offered: ")).isEmpty()) << text;
  EXPECT_EQ(line(QStringLiteral("private kind: ")), line(QStringLiteral("private kind offered: ")))
      << text;
  EXPECT_EQ(line(QStringLiteral("html: ")), line(QStringLiteral("html offered: "))) << text;
  EXPECT_EQ(line(QStringLiteral("rich kinds: ")), QStringLiteral("text/html,"))
      << "no RTF made of the owner's HTML\n"
      << text;
  EXPECT_TRUE(out.contains(QStringLiteral("offers again: 1\n"))) << text;
}
