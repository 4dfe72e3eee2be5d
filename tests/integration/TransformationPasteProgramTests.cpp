// SPDX-License-Identifier: GPL-3.0-or-later
// Transformation paste hotkeys in the real program under the test X server (openbox): with a
// small X client in front, the hotkey pastes the clipboard text through its transformation into
// that client; a hotkey whose rule is gone pastes nothing.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include "Support/ProgramSession.h"

namespace {

// The target must be ready and active before a key is sent, so its log is polled for "ready", up
// to 100 times 0.1 s, and the window id is cut from that same line. The hotkey without a rule goes
// first: a wrong paste from it would add a second "text:" line to the log. The log is printed
// last, after the closing second, so a late extra paste is still counted by the test.
const char* kScript = R"SH(
refuse_secrets
start_program
copy --target "text/plain=hello world"
"$tools/paste_target" >"$HOME/target.log" 2>&1 & remember $!
for _ in $(seq 1 100); do grep -q '^ready' "$HOME/target.log" && break; sleep 0.1; done
grep -q '^ready' "$HOME/target.log" || { echo "the paste target never took the keyboard"; exit 1; }
target_window=$(sed -n 's/^ready //p' "$HOME/target.log" | head -1)
xdotool windowactivate --sync "$target_window" 2>/dev/null
wait_active "$target_window"
# The rule of this hotkey does not exist: nothing is pasted.
xdotool key ctrl+alt+j
# (A second for a paste that must not come.)
# stays-unchanged: no paste comes
sleep 1
xdotool key ctrl+alt+u
for _ in $(seq 1 50); do grep -q '^text:' "$HOME/target.log" && break; sleep 0.1; done
# (A second for the keyboard to go where it must not after the paste.)
# stays-unchanged: the keyboard stays where it was
sleep 1
echo "active after: $(xdotool getactivewindow getwindowname 2>/dev/null)"
cat "$HOME/target.log"
)SH";

// Builds one entry of the stored hotkey list. The modifiers are fixed, so callers choose just the
// key and the action; a new UUID per call keeps two entries from sharing an id.
QJsonObject hotkey(qint64 keyCode, const QJsonObject& action) {
  return {{"id", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
          {"modifiers", 0x100000 | 0x80000},  // Command and Option: Ctrl+Alt here
          {"keyCode", keyCode},
          {"action", action},
          {"isEnabled", true}};
}

}  // namespace

TEST(TransformationPasteProgram, TheHotkeyPastesTheTransformedClipboardIntoTheClientInFront) {
  const QString missing = ProgramSession::unavailable({}, false);
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("transformation-paste"));
  // The first entry carries its whole template and is the one the script expects to paste. The
  // second names a rule by an id made up here and stored nowhere, so looking it up finds nothing.
  const QJsonArray hotkeys = {
      hotkey(32,
             {{"kind", "template"},
              {"templateConfig", QJsonObject{{"templateID", "uppercase"},
                                             {"name", "UPPERCASE"},
                                             {"type", "text_formatting"},
                                             {"parameters", QJsonObject{{"action", "uppercase"}}}}}}),
      hotkey(38,
             {{"kind", "transformationRule"},
              {"ruleID", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()}}),
  };
  // The list is stored wrapped: compact JSON, then Base64, then a string under "$data". Base64 is
  // plain ASCII, so the Latin-1 conversion loses nothing.
  ProgramSession::writeSettings(
      home, {{"transformations_enabled", true},
             {"transformationPasteHotkeys",
              QJsonObject{{"$data", QString::fromLatin1(
                                        QJsonDocument(hotkeys).toJson(QJsonDocument::Compact).toBase64())}}}});
  QByteArray output;
  const bool ran = ProgramSession::run(
      home, QStringLiteral(ZELKORA_PROGRAM_PATH),
      QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(), QString::fromUtf8(kScript), {},
      60000, &output);
  const std::string text = output.toStdString();
  const QString out = QString::fromUtf8(output);
  ASSERT_TRUE(ran) << text;
  // One paste, of the transformed text; the hotkey of the missing rule pasted nothing.
  EXPECT_EQ(out.count(QStringLiteral("text:")), 1) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("text:HELLO WORLD"))) << text;
  // The title is read a second after the paste, so this fails if pasting leaves another window
  // active.
  EXPECT_TRUE(out.contains(QStringLiteral("active after: paste target"))) << text;
}
