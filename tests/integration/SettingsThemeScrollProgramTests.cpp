// SPDX-License-Identifier: GPL-3.0-or-later
// A theme change while the Settings window is open and its page scrolled down, in the real
// program on a 1366×768 screen with openbox and the tray's strip: the window is made again in
// the new colours, on the page it showed and scrolled where it was, whether the theme was picked
// in the General page's Theme menu or written into the settings file.
#include <gtest/gtest.h>

#include <QJsonObject>
#include <QRegularExpression>

#include "Support/ProgramSession.h"

namespace {

const char* kScript = R"SH(
reader="$1"
rm -f "$HOME/display"
Xvfb -displayfd 5 -screen 0 1366x768x24 -nolisten tcp 5>"$HOME/display" >/dev/null 2>&1 &
remember $!
for _ in $(seq 1 50); do [ -s "$HOME/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$HOME/display")"
openbox --sm-disable >/dev/null 2>&1 & remember $!
for _ in $(seq 1 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.05; done
page() { /usr/bin/python3 -c "$reader" "$@" || { tail -30 "$HOME/program.log"; exit 1; }; }
file="$XDG_CONFIG_HOME/Zelkora/defaults.json"
_stored() { grep -q "\"selectedTheme\": \"$1\"" "$file"; }
start_desktop
open_tray_menu || exit 1
# "Settings…" is the menu's first entry.
xdotool key Down Return
wait_window '^Settings$' || { echo "no settings window"; tail -30 "$HOME/program.log"; exit 1; }
settings=$(visible_window '^Settings$')
wait_window_settled "$settings"
wait_painted "$settings"

# The General page scrolled down by the wheel, then Light picked in its Theme menu (the entry
# above Dark).
at=$(page scroll General) || { echo "$at"; exit 1; }; echo "General $at"; set -- $at; scrolled=$2
shot settings-general-scrolled-dark
before=$(screen_digest "$settings")
at=$(page theme) || { echo "$at"; exit 1; }; set -- $at
xdotool mousemove "$2" "$3" click 1
wait_menu || echo "no theme list"
xdotool key Up Return
wait_until 50 _stored Light || echo "Light not stored"
painted_after "$before" "$(visible_window '^Settings$')"
page read General "$scrolled"
shot settings-general-after-menu-light

# The Shortcuts page scrolled down, then Dark written into the settings file.
page open Shortcuts "Reset All Hotkeys"
at=$(page scroll Shortcuts) || { echo "$at"; exit 1; }; echo "Shortcuts $at"; set -- $at
shot settings-shortcuts-scrolled-light
set_theme Dark
page read Shortcuts "$2"
shot settings-shortcuts-after-file-dark
)SH";

// "scroll PAGE": the page turned down by the wheel until it is well down (or at its end); prints
// "scrolled OFFSET", how far its content went up out of its view.
// "theme": prints "at X Y", the middle of the Theme menu on the screen.
// "read PAGE OFFSET": until the page shows scrolled to OFFSET (or ten seconds); prints "SHOWN at
// NOW", the page that shows and how far PAGE is scrolled.
// "open PAGE CONTROL": the sidebar's PAGE chosen, until its CONTROL shows.
const char* kReader = R"PY(
step = sys.argv[1]

def page(name):
    # The showing page of that name (its scroll area), or None.
    root = top_level("Settings")
    for node in (walk(root) if root is not None else []):
        try:
            if node.name == name + " page" and showing(node):
                return node
        except Exception:
            pass
    return None

def top(node):
    return node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).y

def scrolled(name):
    # How far the page's content is scrolled up out of its view (-1 when the page does not show).
    area = page(name)
    try:
        view = next(area.getChildAtIndex(i) for i in range(area.childCount)
                    if area.getChildAtIndex(i).childCount > 0)
        return top(view) - top(view.getChildAtIndex(0))
    except Exception:
        return -1

def shown_page():
    root = top_level("Settings")
    for node in (walk(root) if root is not None else []):
        try:
            if (node.name or "").endswith(" page") and showing(node):
                return node.name[:-len(" page")]
        except Exception:
            pass
    return None

if step == "scroll":
    area = wait_for(lambda: page(sys.argv[2]), 10)
    if area is None:
        print("no page " + sys.argv[2], flush=True)
        sys.exit(1)
    # The wheel turned over the page's left margin, where no control is to take it.
    box = area.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.call(["xdotool", "mousemove", str(box.x + 3), str(box.y + box.height // 2)])
    for _ in range(12):
        if scrolled(sys.argv[2]) >= 500:
            break
        now = scrolled(sys.argv[2])
        subprocess.call(["xdotool", "click", "5"])
        if not wait_for(lambda: scrolled(sys.argv[2]) != now, 2):
            break
    # Away from the page, so that nothing under the pointer takes a turn or a hover.
    subprocess.call(["xdotool", "mousemove", "0", "0"])
    print("scrolled %d" % scrolled(sys.argv[2]), flush=True)
    if scrolled(sys.argv[2]) <= 0:
        sys.exit(1)
elif step == "theme":
    # The menu beside the "Theme" label (it reads as the theme it shows).
    def theme_menu():
        for label in named("Theme"):
            if label.getRole() == pyatspi.ROLE_LABEL and label.parent is not None:
                for menu in find(label.parent, (pyatspi.ROLE_COMBO_BOX,)):
                    return menu
        return None
    menu = wait_for(theme_menu, 10)
    if menu is None:
        print("no Theme menu", flush=True)
        sys.exit(1)
    print("at " + centre(menu), flush=True)
elif step == "read":
    want = int(sys.argv[3])
    wait_for(lambda: scrolled(sys.argv[2]) == want, 10)
    print("%s at %d" % (shown_page(), scrolled(sys.argv[2])), flush=True)
elif step == "open":
    open_page(sys.argv[2], sys.argv[3])
)PY";

}  // namespace

TEST(SettingsThemeScrollProgram, AThemeChangeKeepsTheSettingsPageShownAndWhereItWasScrolled) {
  const QString missing = ProgramSession::unavailable(
      {QStringLiteral("Xvfb"), QStringLiteral("openbox"), QStringLiteral("trayer"),
       QStringLiteral("xprop")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("settings-theme-scroll"));
  ProgramSession::writeSettings(home, QJsonObject{{"selectedTheme", "Dark"}});
  QByteArray output;
  ASSERT_TRUE(ProgramSession::runProgram(home, QString::fromUtf8(kScript),
                                         {ProgramSession::atspiPrelude() + QString::fromUtf8(kReader)},
                                         150000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  EXPECT_FALSE(out.contains(QStringLiteral("not stored"))) << text;
  for (const char* page : {"General", "Shortcuts"}) {
    SCOPED_TRACE(page);
    const QRegularExpressionMatch scrolled =
        QRegularExpression(QStringLiteral("^%1 scrolled (\\d+)$").arg(QLatin1String(page)),
                           QRegularExpression::MultilineOption)
            .match(out);
    ASSERT_TRUE(scrolled.hasMatch()) << text;
    EXPECT_GT(scrolled.captured(1).toInt(), 100) << "the page went well down\n" << text;
    // The same page, at the same place, after the change.
    EXPECT_TRUE(out.contains(QStringLiteral("\n%1 at %2\n").arg(QLatin1String(page), scrolled.captured(1))))
        << text;
  }
}
