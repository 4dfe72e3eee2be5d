// SPDX-License-Identifier: GPL-3.0-or-later
// What a user reads in the real program under the test X server, read over AT-SPI as a screen
// reader reads it: the tray menu with every Keyboard Symbols submenu, the settings window (its
// sidebar and header), the Help page, What's New and the welcome. None of it names another
// platform's services, programs or keys, nor links to an address that cannot resolve.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>

#include "Support/ProgramSession.h"

namespace {

// Reads the texts of the program's menus and windows over AT-SPI and reports those that contain a
// word from another platform. A shell script opens the tray menu and the settings window and runs
// the Python reader once per step; the reader prints how many texts it walked, each foreign word
// it met and the menus it saw. The test then requires that no foreign word was printed and,
// because an empty reading would pass that check too, that every part yielded enough texts. The
// steps run in a fixed order, as the later ones press buttons in the settings window that the
// earlier ones opened. The tools folder is taken from the path of one helper program.
QString toolsFolder() { return QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(); }

// The whole reader arrives as the first argument and is handed to python3 -c with the name of a
// step. The tray menu is closed and confirmed gone before it is opened again, so that Down and
// Return start from a fresh menu and choose its first entry, Settings. The settings step leaves
// the window on the Help page, where the What's New and welcome steps go on. The final exit 0
// keeps the status of the last screenshot from deciding the result.
const char* kScript = R"SH(
reader="$1"
settings() { visible_window '^Settings$'; }
wait_settings() { for _ in $(seq 1 50); do [ -n "$(settings)" ] && return 0; sleep 0.1; done; return 1; }
start_desktop
open_tray_menu || exit 1
/usr/bin/python3 -c "$reader" traymenu || { tail -30 "$HOME/program.log"; exit 1; }
xdotool key Escape Escape Escape
wait_no_menu
open_tray_menu || exit 1
xdotool key Down Return
wait_settings && echo "settings shown" || { echo "no settings window"; tail -30 "$HOME/program.log"; exit 1; }
shot settings-header
/usr/bin/python3 -c "$reader" settings || { tail -30 "$HOME/program.log"; exit 1; }
shot help
/usr/bin/python3 -c "$reader" whatsnew || { tail -30 "$HOME/program.log"; exit 1; }
shot whats-new
/usr/bin/python3 -c "$reader" welcome || { tail -30 "$HOME/program.log"; exit 1; }
shot welcome
exit 0
)SH";

// Needs the AT-SPI prelude in front of it, which supplies walk, showing, press, wait_for and the
// imports. The tray menu is read from focus and selection events: each one notes the names in the
// item's parent menu, once per distinct menu. Keys go out every 350 ms, and the 8 + 15 * 4 = 68
// steps take about 24 s, within the 60 s after which the loop is stopped anyway. Pages that fill
// in late are read until two readings 0.3 s apart agree. "Dock Left" and its like are allowed,
// while "Dock" alone is reported.
const char* kReader = R"PY(
import os, re
step = sys.argv[1]
foreign = re.compile(r"iCloud|CloudKit|Core ?Data|Finder|Siri|Apple|macOS|\biOS\b|⌘|⌥|\.invalid|Quick ?Look|"
                     r"\bDock\b(?! (Left|Right|Top|Bottom))")

def shot(name):
    if os.environ.get("SCREENSHOT_DIR"):
        try:
            subprocess.call([os.environ["ZELKORA_TEST_TOOLS"] + "/screen_grab", os.path.join(os.environ["SCREENSHOT_DIR"], name + ".png")], env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
        except Exception:
            pass

def check(where, texts):
    texts = [t for t in texts if t]
    print("walked %s: %d texts" % (where, len(texts)), flush=True)
    for text in texts:
        if foreign.search(text):
            print("foreign word in %s: %s" % (where, text.replace("\n", " ")), flush=True)

# The texts of ROOT once two readings a moment apart agree (its page has filled in).
def settled_texts(root, seconds=10):
    last = None
    deadline = time.time() + seconds
    while time.time() < deadline:
        now = texts_of(root)
        if now == last and any(now):
            return now
        last = now
        time.sleep(0.3)
    return last or []

def texts_of(root):
    out = []
    for node in walk(root):
        try:
            if not showing(node):
                continue
            out.append(node.name or "")
            out.append(node.description or "")
        except Exception:
            pass
    return out

def top_level(name):
    for app in program_apps():
        for i in range(app.childCount):
            try:
                child = app.getChildAtIndex(i)
                if child is not None and child.name == name:
                    return child
            except Exception:
                pass
    return None

def shown_named(name, top_name="Settings"):
    def look():
        root = top_level(top_name)
        if root is None:
            return None
        for node in walk(root):
            try:
                if node.name == name and showing(node):
                    return node
            except Exception:
                pass
        return None
    return look

def read_tray_menu():
    # The menus a screen reader meets while the arrow keys walk the tray menu: the top level, the
    # Keyboard Symbols submenu and each of its categories.
    from gi.repository import GLib
    seen = []
    def on_event(event):
        try:
            source = event.source
            if source is None or event.detail1 != 1 or source.getRole() != pyatspi.ROLE_MENU_ITEM:
                return
            app = source.getApplication()
            if app is None or (app.name or "").lower() != "zelkora":
                return
            menu = source.parent
            names = [menu.getChildAtIndex(j).name for j in range(menu.childCount)]
            line = " | ".join(n for n in names if n)
            if line not in seen:
                seen.append(line)
        except Exception:
            pass
    keys = ["Down"]
    top = None
    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:focused",
                                           "object:state-changed:selected")
    steps = ["Down"] + ["Down"] * 6 + ["Right"]
    for _ in range(15):
        steps += ["Right", "shot", "Left", "Down"]
    def run(index):
        if index >= len(steps):
            pyatspi.Registry.stop()
            return False
        if steps[index] == "shot":
            if len(seen) == 3:
                shot("keyboard-symbols")
        else:
            subprocess.call(["xdotool", "key", steps[index]])
        GLib.timeout_add(350, run, index + 1)
        return False
    GLib.timeout_add(700, run, 0)
    GLib.timeout_add(60000, lambda: pyatspi.Registry.stop() or False)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_event, "object:state-changed:focused",
                                             "object:state-changed:selected")
    return seen

if step == "traymenu":
    menus = read_tray_menu()
    for line in menus:
        print("menu " + line, flush=True)
    check("tray menu", [n for line in menus for n in line.split(" | ")])
elif step == "settings":
    root = wait_for(lambda: top_level("Settings"), 10)
    check("settings window", texts_of(root))
    tab = wait_for(shown_named("Help"), 10)
    if tab is None:
        print("no help tab", flush=True)
        sys.exit(1)
    press(tab)
    wait_for(shown_named("Generate Bug Report"), 10)
    check("help page", settled_texts(top_level("Settings")))
elif step == "whatsnew":
    button = wait_for(shown_named("What's New"), 10)
    press(button)
    window = wait_for(lambda: top_level("What's New in Zelkora"), 10)
    if window is None:
        print("no what's new window", flush=True)
        sys.exit(1)
    texts = settled_texts(window)
    print("what's new " + " | ".join(t for t in texts if t.startswith("Version ")), flush=True)
    check("what's new", texts)
elif step == "welcome":
    button = wait_for(shown_named("Show Welcome"), 10)
    press(button)
    window = wait_for(lambda: top_level("Welcome to Zelkora"), 10)
    if window is None:
        print("no welcome window", flush=True)
        sys.exit(1)
    check("welcome", settled_texts(window))
)PY";

}  // namespace

TEST(DesktopWordsProgram, TheTrayMenuSettingsHelpWhatsNewAndWelcomeSpeakThisDesktopsWords) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("desktop-words"));
  // The welcome is marked as seen because the script opens it itself later, through the Show
  // Welcome button.
  QJsonObject settings{{"hasSeenWelcomeScreen", true}};
  // The screenshots can be taken in the light or the dark appearance.
  const QString appearance = qEnvironmentVariable("ZELKORA_SCREENSHOT_APPEARANCE");
  // Any other value, or none, leaves both settings out and the program with its own appearance.
  if (appearance == QLatin1String("dark") || appearance == QLatin1String("light")) {
    settings.insert(QStringLiteral("settingsAppearanceMode"), appearance);
    // The theme is set along with the mode so that the two agree; the mode takes the lower-case
    // word and the theme the capitalised one.
    settings.insert(QStringLiteral("selectedTheme"),
                    appearance == QLatin1String("dark") ? QStringLiteral("Dark") : QStringLiteral("Light"));
  }
  ProgramSession::writeSettings(home, settings);
  QByteArray output;
  // The prelude and the reader are joined into one string, which the script receives as $1. The
  // prelude has to come first because the reader uses its names from the first lines on.
  ASSERT_TRUE(ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH), toolsFolder(),
                                  QString::fromUtf8(kScript),
                                  {ProgramSession::atspiPrelude() + QString::fromUtf8(kReader)},
                                  150000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  // Passes on empty output as well, so it counts only together with the checks below.
  EXPECT_FALSE(out.contains(QStringLiteral("foreign word"))) << text;
  // Every part was read, and with something in it.
  for (const char* where : {"tray menu", "settings window", "help page", "what's new", "welcome"}) {
    // Picks the count out of the reader's report: "walked help page: 42 texts" gives 42. The names
    // in the list must match those passed to check() in the reader.
    const QRegularExpression walked(QStringLiteral("walked %1: (\\d+) texts").arg(QLatin1String(where)));
    const QRegularExpressionMatch match = walked.match(out);
    // Stops the test here, since without a match the captured text is empty and would be compared
    // as 0.
    ASSERT_TRUE(match.hasMatch()) << where << "\n" << text;
    // At least six texts. Names and descriptions count separately, so one element can add two.
    EXPECT_GT(match.captured(1).toInt(), 5) << where;
  }
  // The top level, Keyboard Symbols' categories and the categories' entries were all walked.
  EXPECT_TRUE(out.contains(QStringLiteral("menu Settings… | Window Position"))) << text;
  // The names of a menu are joined with " | " in their order, so this also fixes which two
  // categories stand next to each other.
  EXPECT_TRUE(out.contains(QStringLiteral("menu Modifier Keys | Arrow Keys"))) << text;
  // An entry can appear only if its category was opened with Right and one of its items was
  // focused or selected. The two spaces between key and name are part of the entry's text.
  EXPECT_TRUE(out.contains(QStringLiteral("❖  Super (the Windows or logo key)"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("Ctrl+Alt+T  Open a Terminal"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("Ctrl+H  Show Hidden Files"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("Alt+Super+S  Screen Reader On or Off (GNOME)"))) << text;
  // The reader prints the texts that begin with "Version " in the order they are shown, so this
  // expects 0.1.0 to be the first one listed. A newer entry above it needs a new value here.
  EXPECT_TRUE(out.contains(QStringLiteral("what's new Version 0.1.0"))) << text;
}
