// Screen text capture in the real program, as a user meets it: with a window showing known words
// on screen, the user presses the capture hotkey, drags a rectangle over the words on the dimmed
// screen, and finds them on the clipboard and at the top of the history.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "Support/ProgramSession.h"

namespace {

const char* kScript = R"SH(
rows_reader="$1"
start_tray
refuse_secrets
start_program
sleep 1

"$tools/text_poster" "INVOICE 4217" >"$HOME/poster.log" 2>&1 & remember $!
for _ in $(seq 1 100); do grep -q '^ready' "$HOME/poster.log" && break; sleep 0.1; done
poster=$(sed -n 's/^ready //p' "$HOME/poster.log" | head -1)
[ -n "$poster" ] || { echo "the poster never showed"; exit 1; }
xdotool windowmove --sync "$poster" 400 300 2>/dev/null
xdotool windowactivate --sync "$poster" 2>/dev/null
sleep 0.5

# The capture hotkey (Ctrl+Shift+T), then a drag over the poster's words.
xdotool key ctrl+shift+t
sleep 1.5
grep -q "Starting screen capture" "$HOME/program.log" && echo "capture started" || echo "no capture"
xdotool mousemove --window "$poster" 20 20; sleep 0.2
xdotool mousedown 1; sleep 0.1
for step in $(seq 1 10); do xdotool mousemove --window "$poster" "$((20 + step * 66))" "$((20 + step * 12))"; sleep 0.03; done
xdotool mouseup 1
text=""
for _ in $(seq 1 100); do
  sleep 0.2
  text=$(xclip -o -selection clipboard 2>/dev/null)
  case "$text" in *4217*) break ;; esac
done
echo "clipboard $text"
grep -q "Added OCR text to history" "$HOME/program.log" && echo "added to history"

"$program" --action open >/dev/null
wait_shown || { echo "not shown"; exit 1; }
/usr/bin/python3 -c "$rows_reader"
exit 0
)SH";

const char* kRowsReader = R"PY(
def rows():
    for app in program_apps():
        for lst in find(app, (pyatspi.ROLE_LIST,)):
            if lst.name == "History items" and lst.getState().contains(pyatspi.STATE_SHOWING):
                names = [item.name for item in find(lst, (pyatspi.ROLE_LIST_ITEM,))]
                if names:
                    return names
    return None
names = wait_for(rows) or []
print("rows " + " | ".join(names), flush=True)
)PY";

}  // namespace

TEST(ScreenTextCapture, TheHotkeyAndADragOverWordsOnScreenPutTheirTextInTheHistory) {
  const QString missing =
      ProgramSession::unavailable({QStringLiteral("trayer"), QStringLiteral("xclip")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("capture"));
  QFile settings(home + QStringLiteral("/.config/Zelkora/defaults.json"));
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
  settings.write(R"({"enableScreenCaptureHotkey": true, "windowAppearAnimation": "instant"})");
  settings.close();
  QByteArray output;
  ASSERT_TRUE(ProgramSession::run(
      home, QStringLiteral(ZELKORA_PROGRAM_PATH),
      QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(), QString::fromUtf8(kScript),
      {ProgramSession::atspiPrelude() + QString::fromUtf8(kRowsReader)}, 120000, &output))
      << output.toStdString();
  const std::string text = output.toStdString();
  const QString out = QString::fromUtf8(output);
  EXPECT_TRUE(out.contains(QStringLiteral("capture started"))) << text;
  EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("clipboard [^\\n]*INVOICE 4217"))))
      << text;
  EXPECT_TRUE(out.contains(QStringLiteral("added to history"))) << text;
  const QRegularExpressionMatch rows =
      QRegularExpression(QStringLiteral("rows ([^\\n]*)")).match(out);
  ASSERT_TRUE(rows.hasMatch()) << text;
  EXPECT_TRUE(rows.captured(1).section(QStringLiteral(" | "), 0, 0).contains(
      QStringLiteral("INVOICE 4217")))
      << text;
}
