// SPDX-License-Identifier: GPL-3.0-or-later
// The tray of the real program, as a user meets it under the test X server: with the history
// window docked at the bottom edge, `zelkora --action open` shows the tray along the bottom of
// the screen, its cards read over AT-SPI newest first (a concealed one as bullets), a click on a
// card copies it and Right then Return copies the card after it. In the tray's search field,
// typing "type:image" makes the Images token and the cards narrow to the image; Escape takes
// the token away and every card is back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>

#include "Support/ProgramSession.h"

namespace {

const char* kScript = R"SH(
reader="$1"
clipboard_is() {
  for _ in $(seq 1 40); do
    [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ] && { echo "clipboard $1"; return 0; }
    sleep 0.25
  done
  echo "clipboard holds: $(xclip -o -selection clipboard 2>/dev/null)"
  return 1
}
write_png "$HOME/dot.png"
refuse_secrets
start_program
copy --target "text/plain=hunter2 secret" --target "x-kde-passwordManagerHint=secret"
copy --target "image/png=@$HOME/dot.png"
copy --target "text/plain=first item"
copy --target "text/plain=second item"
kill "$clip"; clip=""

open_history
eval "$(xdotool getwindowgeometry --shell "$(shown)")"
# The bottom of the screen's visible area: the top of the tray panel, which keeps its strip.
panel=$(x_search --classname '^panel$' | head -1)
if [ -n "$panel" ]; then
  area_bottom=$(xdotool getwindowgeometry --shell "$panel" | sed -n 's/^Y=//p')
else
  area_bottom=$(xdotool getdisplaygeometry | cut -d' ' -f2)
fi
echo "window y=$Y height=$HEIGHT bottom_gap=$((area_bottom - Y - HEIGHT)) width=$WIDTH"
/usr/bin/python3 -c "$reader" cards 4 >"$HOME/reader.log"; status=$?; cat "$HOME/reader.log"
[ $status -eq 0 ] || { cat "$HOME/program.log"; exit 1; }
point=$(grep '^point second item ' "$HOME/reader.log" | cut -d' ' -f4-)
xdotool mousemove $point click 1
clipboard_is "second item" || exit 1
wait_active "$(shown)"
xdotool key Right Return
clipboard_is "first item" || exit 1

# The tray's own search field.
field=$(/usr/bin/python3 -c "$reader" field) || { echo "no search field"; exit 1; }
xdotool mousemove $field click 1
xdotool type --delay 120 "type:image"
/usr/bin/python3 -c "$reader" cards 1 || { cat "$HOME/program.log"; exit 1; }
/usr/bin/python3 -c "$reader" capsule || exit 1
xdotool key Escape
/usr/bin/python3 -c "$reader" cards 4 quiet || { xdotool key Escape; /usr/bin/python3 -c "$reader" cards 4 || exit 1; }
echo "search ended"
)SH";

const char* kReader = R"PY(
def strip():
    for app in program_apps():
        for lst in find(app, (pyatspi.ROLE_LIST,)):
            if lst.name == "History cards" and showing(lst):
                return lst
    return None

def cards():
    lst = strip()
    return None if lst is None else find(lst, (pyatspi.ROLE_LIST_ITEM,))

step = sys.argv[1]
if step == "cards":
    want = int(sys.argv[2])
    found = wait_for(lambda: (lambda c: c if c is not None and len(c) == want else None)(cards()),
                     8 if len(sys.argv) > 3 else 20)
    if not found:
        if len(sys.argv) <= 3:
            print("cards not %d: %s" % (want, " | ".join(c.name for c in (cards() or []))),
                  flush=True)
        sys.exit(1)
    print("cards %d: %s" % (want, " | ".join(card.name for card in found)), flush=True)
    if want > 1:
        for card in found:
            print("point %s %s" % (card.name, centre(card)), flush=True)
        app = program_apps()[0]
        controls = [n.name for n in walk(app) if n.name and showing(n) and n.getRole() in (
            pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
            pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)]
        print("controls " + " | ".join(controls), flush=True)
elif step == "field":
    fields = wait_for(lambda: named("Search text"))
    if not fields:
        sys.exit(1)
    print(centre(fields[0]), flush=True)
elif step == "capsule":
    found = wait_for(lambda: named("Remove filter Images"))
    print("capsule " + ("Remove filter Images" if found else "missing"), flush=True)
    sys.exit(0 if found else 1)
)PY";

// Docked at the top or the bottom: every card a reader finds in the program (showing or not)
// with its extents on the screen, and the window's frame beside them.
const char* kPlacesScript = R"SH(
reader="$1"
start_desktop
for n in 1 2 3; do copy --target "text/plain=placed item $n"; done
kill "$clip"; clip=""
open_history
eval "$(xdotool getwindowgeometry --shell "$(shown)")"
echo "window $X $Y $WIDTH $HEIGHT"
/usr/bin/python3 -c "$reader" || { cat "$HOME/program.log"; exit 1; }
)SH";

const char* kPlacesReader = R"PY(
def placed():
    found = []
    for app in program_apps():
        for card in find(app, (pyatspi.ROLE_LIST_ITEM,)):
            if (card.name or "").startswith("placed item"):
                found.append(card)
    return found if len([c for c in found if showing(c)]) >= 3 else None

cards = wait_for(placed) or []
for card in cards:
    box = card.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    print("card %s|%d %d %d %d" % (card.name, box.x, box.y, box.width, box.height), flush=True)
sys.exit(0 if cards else 1)
)PY";

}  // namespace

TEST(TrayAccessibility, DockedAtTheBottomTheCardsCopyByClickAndReturnAndTheSearchTakesATypeToken) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("xclip")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  // Docked at the bottom, expanded, held open, a click copies.
  const QString home = ProgramSession::freshHome(QStringLiteral("tray"));
  ProgramSession::writeSettings(home, QJsonObject{{"copyHistoryDockPosition", "bottom"},
                                                  {"horizontalTrayExpanded", true},
                                                  {"dockedWindowAutoHide", false},
                                                  {"singleClickAction", "copy"},
                                                  {"doubleClickAction", "disabled"}});
  QByteArray output;
  const bool ran = ProgramSession::run(
      home, QStringLiteral(ZELKORA_PROGRAM_PATH),
      QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(), QString::fromUtf8(kScript),
      {ProgramSession::atspiPrelude() + QString::fromUtf8(kReader)}, 120000, &output);
  const std::string text = output.toStdString();
  const QString out = QString::fromUtf8(output);
  ASSERT_TRUE(ran) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("shown"))) << text;
  // Docked at the bottom edge, standing on the tray panel.
  EXPECT_TRUE(out.contains(QStringLiteral("bottom_gap=0"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("cards 4: second item | first item | "))) << text;
  EXPECT_TRUE(out.contains(QString(6, QChar(0x2022)))) << text;
  EXPECT_FALSE(out.contains(QStringLiteral("hunter2"))) << text;
  for (const char* control :
       {"Pin Window", "History", "Snippets", "Search text", "Create Board", "All"})
    EXPECT_TRUE(out.contains(QString::fromLatin1(control))) << control << "\n" << text;
  EXPECT_TRUE(out.contains(QStringLiteral("clipboard second item"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("clipboard first item"))) << text;
  // The token narrowed the cards to the image; Escape brought every card back.
  EXPECT_TRUE(out.contains(QStringLiteral("cards 1: "))) << text;
  EXPECT_FALSE(out.section(QStringLiteral("cards 1: "), 1, 1).section(QLatin1Char('\n'), 0, 0)
                   .contains(QStringLiteral("item")))
      << text;
  EXPECT_TRUE(out.contains(QStringLiteral("capsule Remove filter Images"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("search ended"))) << text;
}

// Docked at the top or the bottom, the history window's cards are the strip's alone over AT-SPI,
// each where it shows: inside the window on the screen.
TEST(TrayAccessibility, DockedAtTheTopOrBottomEveryCardAReaderFindsLiesInsideTheWindow) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("xclip"), QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  for (const char* edge : {"top", "bottom"}) {
    const QString home = ProgramSession::freshHome(QStringLiteral("tray-places"));
    ProgramSession::writeSettings(home, QJsonObject{{"copyHistoryDockPosition", edge},
                                                    {"horizontalTrayExpanded", true},
                                                    {"dockedWindowAutoHide", false}});
    QByteArray output;
    const bool ran = ProgramSession::run(
        home, QStringLiteral(ZELKORA_PROGRAM_PATH),
        QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(),
        QString::fromUtf8(kPlacesScript),
        {ProgramSession::atspiPrelude() + QString::fromUtf8(kPlacesReader)}, 120000, &output);
    const QString out = QString::fromUtf8(output);
    const std::string text = edge + std::string(":\n") + output.toStdString();
    ASSERT_TRUE(ran) << text;
    QRect window;
    QList<QRect> cards;
    for (const QString& line : out.split(QLatin1Char('\n'))) {
      const QStringList numbers = line.section(QLatin1Char('|'), -1).split(QLatin1Char(' '));
      if (line.startsWith(QStringLiteral("window ")) && numbers.size() == 5)
        window = QRect(numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt(), numbers[4].toInt());
      else if (line.startsWith(QStringLiteral("card ")) && numbers.size() == 4)
        cards << QRect(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt());
    }
    ASSERT_FALSE(window.isEmpty()) << text;
    ASSERT_GE(cards.size(), 3) << text;
    for (const QRect& card : cards) {
      EXPECT_FALSE(card.isEmpty()) << text;
      EXPECT_TRUE(window.contains(card)) << text;
    }
  }
}
