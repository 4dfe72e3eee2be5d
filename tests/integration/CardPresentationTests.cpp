// SPDX-License-Identifier: GPL-3.0-or-later
// The history window of the real program with the card presentation chosen in the settings, as a
// user meets it: three copies from the real X clipboard (the last one concealed), `zelkora
// --action open` shows the cards, a reader on the AT-SPI bus finds each card by its text (the
// concealed one only as bullets), a click on an older card copies it, and the clipboard then
// holds that card's text. The cards' title-bar buttons are push buttons to the reader, described
// by their card: pressing a card's "Pin" pins that item, whose button then reads "Unpin". The
// cards, copied while the window was hidden, take the shown window's width.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "Support/ProgramSession.h"

namespace {

const char* kSession = R"SH(
reader="$1"; wanted="$2"
start_tray
# The accessibility bus first, so that the program joins it as it starts; a Secret Service that
# refuses at once keeps the desktop keyring's prompt (which would take the click) away.
start_accessibility
refuse_secrets
start_program
copy --target "text/plain=$wanted"
copy --target "text/plain=Shopping: milk, eggs"
copy --target "text/plain=hunter2 secret" --target "x-kde-passwordManagerHint=secret"
# The clipboard stays owned by the last copy's owner until the click takes it over.

"$program" --action open; echo "open exited $?"
wait_shown && echo "history shown" || { echo "not shown"; cat "$HOME/program.log"; exit 1; }
wait_painted "$(shown)"
/usr/bin/python3 -c "$reader" "$wanted"; status=$?
[ $status -eq 0 ] || tail -30 "$HOME/program.log"
exit $status
)SH";

// Prints "row <name>" for each card, clicks the card named by argv[1] with xdotool and prints
// "clipboard <text>"; then presses that card's "Pin" button over AT-SPI and prints
// "button <name>" for its button once the press took effect.
const char* kReader = R"PY(
wanted = sys.argv[1]

def history_list():
    for app in program_apps():
        for lst in find(app, [pyatspi.ROLE_LIST]):
            if lst.name == "History items":
                return app, lst
    return None, None

def read_rows():
    app, lst = history_list()
    return find(lst, [pyatspi.ROLE_LIST_ITEM]) if lst else []

def card_button(name):
    app, lst = history_list()
    if app is None:
        return None
    for button in find(app, [pyatspi.ROLE_PUSH_BUTTON]):
        if button.name == name and button.description == wanted:
            return button
    return None

rows = wait_for(lambda: (lambda r: r if len(r) >= 3 else None)(read_rows())) or read_rows()
for row in rows:
    print("row " + (row.name or ""), flush=True)
# The copies came while the window was hidden; each is one line at the shown width, so the
# cards are as high as one another (measured at the hidden list's width they were not).
heights = [row.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).height for row in rows[:3]]
print("card heights %s equal %s" % (heights, len(set(heights)) == 1), flush=True)
target = [row for row in rows if row.name == wanted]
if not target:
    print("no row " + wanted, flush=True)
    sys.exit(1)
box = target[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
# Low in the card, away from its title bar.
x, y = box.x + box.width // 2, box.y + box.height - 12
subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
# spacing: the pointer rests before the click, as a hand's does
time.sleep(0.3)
subprocess.run(["xdotool", "click", "1"], check=True)
text = ""
for _ in range(40):
    time.sleep(0.25)
    out = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                         text=True, timeout=5)
    text = out.stdout
    if text == wanted:
        break
print("clipboard " + text, flush=True)

pin = wait_for(lambda: card_button("Pin"))
if pin is None:
    print("no Pin button for " + wanted, flush=True)
    app, lst = history_list()
    for button in find(app, [pyatspi.ROLE_PUSH_BUTTON]) if app else []:
        print("  button %r %r" % (button.name, button.description), flush=True)
    sys.exit(1)
extents = pin.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
print("pin inside card %s" % (box.x <= extents.x and extents.x + extents.width <= box.x + box.width),
      flush=True)
action = pin.queryAction()
names = [action.getName(i) for i in range(action.nActions)]
action.doAction(names.index("Press") if "Press" in names else 0)
unpin = wait_for(lambda: card_button("Unpin"), 10)
print("button " + (unpin.name if unpin else "none"), flush=True)
sys.exit(0 if text == wanted and unpin else 1)
)PY";

}  // namespace

TEST(CardPresentation, TheProgramsCardsReadCopyOnAClickAndTheirButtonsPress) {
  const QString missing =
      ProgramSession::unavailable({QStringLiteral("xclip"), QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("cards"));
  QDir().mkpath(home + QStringLiteral("/.config/Zelkora"));
  {
    QFile settings(home + QStringLiteral("/.config/Zelkora/defaults.json"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // Cards, and a click copies at once.
    settings.write(QJsonDocument(QJsonObject{{"useMinimalListStyle", false},
                                             {"useCardBasedLayout", true},
                                             {"singleClickAction", "copy"},
                                             {"doubleClickAction", "disabled"}})
                       .toJson());
  }
  const QString wanted = QStringLiteral("Meeting moved to room 4B");
  QByteArray output;
  int exitCode = -1;
  ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH),
                      QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(),
                      QString::fromUtf8(kSession),
                      {ProgramSession::atspiPrelude() + QString::fromUtf8(kReader), wanted}, 90000,
                      &output, &exitCode);
  const QString text = QString::fromUtf8(output);
  EXPECT_EQ(exitCode, 0) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("history shown"))) << text.toStdString();
  // Newest first: the concealed copy as bullets, never as its text, then the two older cards.
  const QString bullets = QStringLiteral("row ") + QString(6, QChar(0x2022));
  const qsizetype concealed = text.indexOf(bullets);
  const qsizetype shopping = text.indexOf(QStringLiteral("row Shopping: milk, eggs"));
  const qsizetype meeting = text.indexOf(QStringLiteral("row ") + wanted);
  EXPECT_GE(concealed, 0) << text.toStdString();
  EXPECT_GT(shopping, concealed) << text.toStdString();
  EXPECT_GT(meeting, shopping) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("hunter2"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("clipboard ") + wanted)) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("pin inside card True"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("card heights .* equal True"))))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("button Unpin"))) << text.toStdString();
}
