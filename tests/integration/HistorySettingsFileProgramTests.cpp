// SPDX-License-Identifier: GPL-3.0-or-later
// The history window of the real program follows its settings file while it is open: with a
// long text, a link and a short text copied, the rows are read over AT-SPI and the window's
// background is read from a screenshot; then another program writes "maxTextPreviewLines" and
// "selectedTheme" into the settings file, and the same rows come back shorter and the window in
// the new theme's colours. SCREENSHOT_DIR, when set, keeps the screenshots.
#include <gtest/gtest.h>

#include <QColor>
#include <QJsonObject>
#include <QRegularExpression>

#include "Support/ProgramSession.h"

namespace {

const char* kSession = R"SH(
reader="$1"
shots="${SCREENSHOT_DIR:-$HOME/shots}"; mkdir -p "$shots"
start_desktop
copy --target "text/plain=$(printf 'line one\nline two\nline three\nline four\nline five\nline six\nline seven\nline eight')"
copy --target "text/plain=https://example.com/articles/clipboard"
copy --target "text/plain=Short note"
open_history
window=$(shown)
wait_window_settled "$window"
wait_painted
eval "$(xdotool getwindowgeometry --shell "$window")"
# A point of the window's background: low in the list column, below the three rows.
px=$((X + 24)); py=$((Y + HEIGHT * 3 / 4))
# The screen is taken twice: as a PNG to look at, and as a plain PPM whose pixel is read here.
sample() {
  QT_QPA_PLATFORM=xcb "$tools/screen_grab" "$shots/$1.ppm" >/dev/null 2>&1
  QT_QPA_PLATFORM=xcb "$tools/screen_grab" "$shots/$1.png" >/dev/null 2>&1
  echo "pixel $1 $(/usr/bin/python3 - "$shots/$1.ppm" "$px" "$py" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
fields, at = [], 0
while len(fields) < 4:  # P6, width, height, maximum, each after white space
    while data[at:at + 1].isspace():
        at += 1
    end = at
    while not data[end:end + 1].isspace():
        end += 1
    fields.append(data[at:end])
    at = end
at += 1
width, x, y = int(fields[1]), int(sys.argv[2]), int(sys.argv[3])
print("#%02X%02X%02X" % tuple(data[at + (y * width + x) * 3:at + (y * width + x) * 3 + 3]))
PY
)"
  rm -f "$shots/$1.ppm"
}
/usr/bin/python3 -c "$reader" before || { tail -30 "$HOME/program.log"; exit 1; }
sample dark
# A click on the short note copies it back: the screenshot catches its row's flash.
click_and_sample() { xdotool mousemove $((X + WIDTH / 2)) $((Y + 80)) click 1; sample "$1-copied"; }
click_and_sample dark
# Another program writes the settings file while the window is open.
edit() { /usr/bin/python3 - "$HOME/.config/Zelkora/defaults.json" "$@" <<'PY'
import json, os, sys
path = sys.argv[1]
with open(path) as f:
    values = json.load(f)
for pair in sys.argv[2:]:
    key, value = pair.split("=", 1)
    values[key] = int(value) if value.isdigit() else value
with open(path + ".new", "w") as f:
    json.dump(values, f)
os.replace(path + ".new", path)
PY
}
edit "maxTextPreviewLines=2" "selectedTheme=Lava Lamp"
wait_settings_read
wait_painted
[ -n "$(shown)" ] && echo "still shown"
/usr/bin/python3 -c "$reader" after || { tail -30 "$HOME/program.log"; exit 1; }
sample lava-lamp
click_and_sample lava-lamp
edit "selectedTheme=Frosted Glass"
wait_settings_read
wait_painted
sample frosted-glass
click_and_sample frosted-glass
exit 0
)SH";

// Prints "<phase> row <name> <height>" for each history row.
const char* kReader = R"PY(
phase = sys.argv[1]
rows = wait_for(lambda: (lambda r: r if len(r) >= 3 else None)(
    [row for app in program_apps() for lst in find(app, [pyatspi.ROLE_LIST])
     if lst.name == "History items" for row in find(lst, [pyatspi.ROLE_LIST_ITEM])]))
if not rows:
    print(phase + " no rows", flush=True)
    sys.exit(1)
for row in rows:
    box = row.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    print("%s row %s %d" % (phase, (row.name or "").split("\n")[0], box.height), flush=True)
)PY";

int rowHeight(const QString& output, const QString& phase, const QString& firstLine) {
  const QRegularExpression line(QStringLiteral("^%1 row %2 (\\d+)$")
                                    .arg(phase, QRegularExpression::escape(firstLine)),
                                QRegularExpression::MultilineOption);
  const QRegularExpressionMatch match = line.match(output);
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString pixel(const QString& output, const QString& shot) {
  const QRegularExpression line(QStringLiteral("^pixel %1 (#[0-9A-F]{6})$").arg(shot),
                                QRegularExpression::MultilineOption);
  const QRegularExpressionMatch match = line.match(output);
  return match.hasMatch() ? match.captured(1) : QString();
}

}  // namespace

TEST(HistorySettingsFile, TheOpenWindowTakesTheLinesAndTheThemeWrittenToTheSettingsFile) {
  const QString missing = ProgramSession::unavailable(
      {QStringLiteral("xclip"), QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("settings-file"));
  // The list style's rows, which show as many lines as the setting allows, in the dark theme.
  ProgramSession::writeSettings(home, QJsonObject{{"useMinimalListStyle", false},
                                                  {"useCardBasedLayout", false},
                                                  {"maxTextPreviewLines", 8},
                                                  // The link's smart category shows as a chip.
                                                  {"showIndicatorsForSmartCategories", true},
                                                  {"singleClickAction", "copy"},
                                                  {"selectedTheme", "Dark"}});
  QByteArray output;
  int exitCode = -1;
  ProgramSession::runProgram(home, QString::fromUtf8(kSession),
                             {ProgramSession::atspiPrelude() + QString::fromUtf8(kReader)}, 90000,
                             &output, &exitCode);
  const QString text = QString::fromUtf8(output);
  ASSERT_EQ(exitCode, 0) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("still shown"))) << text.toStdString();
  const int before = rowHeight(text, QStringLiteral("before"), QStringLiteral("line one"));
  const int after = rowHeight(text, QStringLiteral("after"), QStringLiteral("line one"));
  ASSERT_GT(before, 0) << text.toStdString();
  ASSERT_GT(after, 0) << text.toStdString();
  // Eight lines, then two: the long text's row is much lower.
  EXPECT_LT(after, before - 40) << text.toStdString();
  // The short rows keep their height.
  EXPECT_EQ(rowHeight(text, QStringLiteral("after"), QStringLiteral("Short note")),
            rowHeight(text, QStringLiteral("before"), QStringLiteral("Short note")))
      << text.toStdString();
  const QString dark = pixel(text, QStringLiteral("dark"));
  const QString lava = pixel(text, QStringLiteral("lava-lamp"));
  ASSERT_FALSE(dark.isEmpty()) << text.toStdString();
  ASSERT_FALSE(lava.isEmpty()) << text.toStdString();
  EXPECT_NE(dark, lava) << text.toStdString();
  // The dark theme's background is dark.
  const QColor darkColour(dark);
  EXPECT_LT(darkColour.lightness(), 110) << dark.toStdString();
}
