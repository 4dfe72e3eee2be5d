// SPDX-License-Identifier: GPL-3.0-or-later
// A theme change in the real program with the Settings and collection windows open: the theme is
// switched Dark → Light → Dark by writing the settings file (the program follows it while it
// runs), and each window is pictured after each switch. A window left in the old palette shows
// as a dark window under the light theme (or a light one under the dark theme); each picture's
// mean lightness says which theme it was drawn in. The collection window's Snippets page (with a
// snippet saved from its grid) and the Settings window's Snippets page are pictured under both
// themes too. The sidebar's section symbols stand out from its ground in each
// picture of the Settings window.
#include <gtest/gtest.h>

#include <QHash>
#include <QImage>
#include <QJsonObject>
#include <QRegularExpression>

#include "Support/ProgramSession.h"

namespace {

const char* kScript = R"SH(
reader="$1"
settings() { visible_window '^Settings$'; }
collection() { visible_window '^Collection View$'; }
wait_for_window() { for _ in $(seq 1 50); do [ -n "$($1)" ] && return 0; sleep 0.1; done; return 1; }
# A picture of the screen once what it shows is painted.
grab() {
  wait_painted
  QT_QPA_PLATFORM=xcb "$tools/screen_grab" "$HOME/$1.png"
  [ -n "${SCREENSHOT_DIR:-}" ] && cp "$HOME/$1.png" "$SCREENSHOT_DIR/$1.png"
  true
}
theme() { set_setting selectedTheme "\"$1\""; }
tray_menu() { open_tray_menu || { tail -30 "$HOME/program.log"; exit 1; }; }
where() {
  eval "$(xdotool getwindowgeometry --shell "$2")"
  echo "window $1 $X $Y $WIDTH $HEIGHT"
}
picture() {
  xdotool windowactivate --sync "$(settings)" 2>/dev/null; wait_active "$(settings)"
  where settings "$(settings)"; grab "settings-$1"
  xdotool windowactivate --sync "$(collection)" 2>/dev/null; wait_active "$(collection)"
  where collection "$(collection)"; grab "collection-$1"
}
start_desktop
for word in apple berry cherry; do copy --target "text/plain=$word pie"; done
kill "$clip"; clip=""
theme Dark
tray_menu
xdotool key Down Return
wait_for_window settings || { echo "no settings window"; tail -30 "$HOME/program.log"; exit 1; }
wait_active "$(settings)"
tray_menu
xdotool key Down Down Down Right
wait_menu 2 || echo "no View menu"
xdotool key Down Down Return
wait_for_window collection || { echo "no collection window"; tail -30 "$HOME/program.log"; exit 1; }
# A snippet saved from the grid (Ctrl+Shift+S on a card), so that the Snippets pages show one:
# until the settings file, which keeps the snippets, has changed.
xdotool windowactivate --sync "$(collection)" 2>/dev/null; wait_active "$(collection)"
before=$(file_mark "$XDG_CONFIG_HOME/Zelkora/defaults.json")
xdotool key Right ctrl+shift+s
wait_file_changed "$XDG_CONFIG_HOME/Zelkora/defaults.json" "$before" || echo "no snippet stored"
eval "$(xdotool getwindowgeometry --shell "$(settings)")"
echo "root $(xdotool getdisplaygeometry)"
picture 1-dark
theme Light
picture 2-light
theme Dark
picture 3-dark
# The Snippets page of the collection window, under both themes.
xdotool windowactivate --sync "$(collection)" 2>/dev/null
at=$(/usr/bin/python3 -c "$reader" "All Snippets"); echo "$at"; set -- $at
[ "$1" = "at" ] && xdotool mousemove "$2" "$3" click 1
where collection "$(collection)"; grab snippets-3-dark
theme Light
xdotool windowactivate --sync "$(collection)" 2>/dev/null; wait_active "$(collection)"
where collection "$(collection)"; grab snippets-4-light
theme Dark
xdotool windowactivate --sync "$(collection)" 2>/dev/null; wait_active "$(collection)"
where collection "$(collection)"; grab snippets-5-dark
# The Settings window's Snippets page (its header symbols), under both themes: a view made again
# on that page follows the next switch too.
xdotool windowactivate --sync "$(settings)" 2>/dev/null
at=$(/usr/bin/python3 -c "$reader" Snippets button); echo "$at"; set -- $at
[ "$1" = "at" ] && xdotool mousemove "$2" "$3" click 1
where settings "$(settings)"; grab settings-snippets-5-dark
theme Light
xdotool windowactivate --sync "$(settings)" 2>/dev/null; wait_active "$(settings)"
where settings "$(settings)"; grab settings-snippets-6-light
theme Dark
xdotool windowactivate --sync "$(settings)" 2>/dev/null; wait_active "$(settings)"
where settings "$(settings)"; grab settings-snippets-7-dark
echo "pictures taken"
)SH";

// Prints "at X Y" with the middle of the row named argv[1] (of the Settings window's sidebar button
// so named when argv[2] is "button").
const char* kReader = R"PY(
button = sys.argv[2:] == ["button"]
roles = ((pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_PUSH_BUTTON,
          pyatspi.ROLE_PAGE_TAB) if button else
         (pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_TREE_ITEM, pyatspi.ROLE_LIST_ITEM))
def windows():
    for app in program_apps():
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            if window is not None and (not button or window.name == "Settings"):
                yield window
def row_at(name):
    # The leftmost one so named (a page's switch may share the sidebar entry's name).
    points = []
    for window in windows():
        for node in find_where(window, lambda n: n.name == name and n.getRole() in roles):
            box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            if box.width > 0:
                points.append((box.x + box.width // 2, box.y + box.height // 2))
    if not points:
        return None
    return min(points) if button else points[0]
point = wait_for(lambda: row_at(sys.argv[1]), 10)
print("at %d %d" % point if point else "no row " + sys.argv[1], flush=True)
)PY";

// The mean lightness (0 to 255) of `rect` in the picture at `path`; -1 when it cannot be read.
double meanLightness(const QString& path, const QRect& rect) {
  const QImage image(path);
  if (image.isNull()) return -1;
  const QRect area = rect.intersected(image.rect());
  if (area.isEmpty()) return -1;
  double total = 0;
  qint64 count = 0;
  for (int y = area.top(); y <= area.bottom(); y += 2)
    for (int x = area.left(); x <= area.right(); x += 2) {
      total += image.pixelColor(x, y).lightness();
      ++count;
    }
  return count ? total / double(count) : -1;
}

// How many pixels of `rect` in the picture at `path` differ in lightness by more than 120 from the
// colour most of the rect has (its ground): a column of symbols drawn in the ground's own
// lightness (white on white) has next to none. -1 when the picture cannot be read.
int contrastingPixels(const QString& path, const QRect& rect) {
  const QImage image(path);
  if (image.isNull()) return -1;
  const QRect area = rect.intersected(image.rect());
  if (area.isEmpty()) return -1;
  QHash<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y)];
  QRgb ground = 0;
  int most = -1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > most) most = it.value(), ground = it.key();
  const int groundLightness = QColor(ground).lightness();
  int contrasting = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (std::abs(QColor(it.key()).lightness() - groundLightness) > 120) contrasting += it.value();
  return contrasting;
}

}  // namespace

TEST(LiveThemeProgram, TheOpenSettingsAndCollectionWindowsFollowEachThemeSwitch) {
  const QString missing = ProgramSession::unavailable({});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("live-theme"));
  ProgramSession::writeSettings(home, QJsonObject{{"selectedTheme", "Dark"}});
  QByteArray output;
  ASSERT_TRUE(ProgramSession::runProgram(home, QString::fromUtf8(kScript),
                                         {ProgramSession::atspiPrelude() + QString::fromUtf8(kReader)},
                                         150000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  ASSERT_TRUE(out.contains(QStringLiteral("pictures taken"))) << text;
  ASSERT_FALSE(out.contains(QStringLiteral("no row"))) << text;
  // Each picture after the line that says where its window was.
  static const QRegularExpression line(QStringLiteral("window (\\w+) (\\d+) (\\d+) (\\d+) (\\d+)"));
  QList<QRect> frames;
  QRegularExpressionMatchIterator it = line.globalMatch(out);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    frames.append(QRect(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(),
                        m.captured(5).toInt()));
  }
  const QStringList pictures = {"settings-1-dark",   "collection-1-dark", "settings-2-light",
                                "collection-2-light", "settings-3-dark",  "collection-3-dark",
                                "snippets-3-dark",   "snippets-4-light",  "snippets-5-dark",
                                "settings-snippets-5-dark", "settings-snippets-6-light",
                                "settings-snippets-7-dark"};
  ASSERT_EQ(frames.size(), pictures.size()) << text;
  for (qsizetype i = 0; i < pictures.size(); ++i) {
    const double lightness =
        meanLightness(home + QLatin1Char('/') + pictures[i] + QStringLiteral(".png"), frames[i]);
    ASSERT_GE(lightness, 0) << pictures[i].toStdString() << "\n" << text;
    if (pictures[i].endsWith(QLatin1String("light")))
      EXPECT_GT(lightness, 150) << pictures[i].toStdString();
    else
      EXPECT_LT(lightness, 110) << pictures[i].toStdString();
    // The sidebar's column of section symbols (left of their names) stands out from its ground.
    if (pictures[i].startsWith(QLatin1String("settings"))) {
      const QRect symbols(frames[i].x() + 8, frames[i].y() + 45, 22, 380);
      EXPECT_GT(contrastingPixels(home + QLatin1Char('/') + pictures[i] + QStringLiteral(".png"), symbols),
                300)
          << pictures[i].toStdString();
    }
  }
}
