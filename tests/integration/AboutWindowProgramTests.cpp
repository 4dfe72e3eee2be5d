// SPDX-License-Identifier: GPL-3.0-or-later
// The About window of the real program under the test X server (openbox and a tray): opened from
// the tray menu's "About Zelkora" and read over AT-SPI as a screen reader reads it; opening it
// again leaves one window.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonObject>

#include "Support/ProgramSession.h"

namespace {

// The scripts get their helper programs from the folder that holds the clipboard owner, whose full
// path is compiled into the test.
QString toolsFolder() { return QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(); }

// The Python reader arrives as the first argument. Each echoed line is matched word for word by
// the test below, so the two must change together. A step that fails prints the end of the
// program's log before it exits, which puts the reason into the output the assertion shows. The
// first wait polls 50 times with 0.1 s between, about 5 s, and the windows are counted only after
// the menu entry has been chosen a second time.
const char* kAboutScript = R"SH(
reader="$1"
about() { visible_window '^About Zelkora$'; }
wait_about() { for _ in $(seq 1 50); do [ -n "$(about)" ] && return 0; sleep 0.1; done; return 1; }
open_about() {
  open_tray_menu || return 1
  # The menu ends with "About Zelkora" and "Quit"; the arrow up from nothing selects the last.
  xdotool key Up Up Return
}
start_desktop
icon=$(tray_icon)
[ -n "$icon" ] || { echo "no tray icon"; cat "$HOME/program.log"; exit 1; }
open_about
wait_about && echo "about shown from the tray menu" || { echo "no about window"; tail -30 "$HOME/program.log"; exit 1; }
wait_painted "$(about)"
shot about-window
/usr/bin/python3 -c "$reader" || { tail -30 "$HOME/program.log"; exit 1; }
open_about
wait_about
# One window still: a second for another that would come.
# stays-hidden: no second window comes
sleep 1
x_search --onlyvisible --name '^About Zelkora$' | wc -l | sed 's/^/about windows /'
)SH";

// The names pyatspi, sys, named and wait_for come from the prelude put in front of this text.
// facts() gives None until all four labels are there, so wait_for keeps polling while the window
// fills in. Only nodes with the label role count, which leaves out other elements of the same
// name, and the value is read from the label's accessible description. Results are keyed by name,
// so a label found twice still counts once.
const char* kAboutReader = R"PY(
def facts():
    found = {}
    for node in named("Version") + named("Build") + named("Distribution") + named("Build Date"):
        if node.getRole() == pyatspi.ROLE_LABEL:
            found[node.name] = node.description
    return found if len(found) == 4 else None
values = wait_for(facts, 10)
if not values:
    print("no facts")
    sys.exit(1)
for name in ("Version", "Build", "Distribution", "Build Date"):
    print("fact %s=%s" % (name, values[name]))
for name in ("Check for Updates...", "Visit Website", "libsodium", "libsecret"):
    print("shown %s %s" % (name, "yes" if named(name) else "no"))
)PY";

TEST(AboutWindowProgram, TheTrayMenuOpensOneAboutWindowWithTheBuildsFacts) {
  // The returned text names what the machine lacks, and an empty one means the session can run.
  // Skipping keeps a machine without the tray program from reporting a failure.
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  // Each test in these groups uses a folder name of its own, so settings written for one program
  // run do not reach another.
  const QString home = ProgramSession::freshHome(QStringLiteral("about"));
  QByteArray output;
  // The run has to succeed before the output is worth reading, hence the fatal check. The prelude
  // must come before the reader in the joined text, since the reader uses its names from the first
  // lines on.
  ASSERT_TRUE(ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH), toolsFolder(),
                                  QString::fromUtf8(kAboutScript),
                                  {ProgramSession::atspiPrelude() + QString::fromUtf8(kAboutReader)},
                                  90000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("about shown from the tray menu"))) << text;
  // The line break in the expected text ends the value: if 1.2 were expected, a line with 1.20
  // would not match.
  EXPECT_TRUE(out.contains(QStringLiteral("fact Version=%1\n").arg(QStringLiteral(ZELKORA_VERSION))))
      << text;
  EXPECT_TRUE(out.contains(QStringLiteral("fact Distribution=Direct\n"))) << text;
  // A missing line would pass this check too, but the reader prints all four facts or none, and
  // the Distribution check above has shown that they were printed.
  EXPECT_FALSE(out.contains(QStringLiteral("fact Build Date=Unknown"))) << text;
  for (const char* name : {"Check for Updates...", "libsodium", "libsecret"})
    EXPECT_TRUE(out.contains(QStringLiteral("shown %1 yes").arg(QLatin1String(name)))) << text;
  // "Visit Website" only where the build names a web site.
  EXPECT_TRUE(out.contains(QStringLiteral("shown Visit Website %1")
                               .arg(QStringLiteral(ZELKORA_HOMEPAGE_URL).isEmpty() ? "no" : "yes")))
      << text;
  // The line break keeps a count such as 10 or 12 from matching.
  EXPECT_TRUE(out.contains(QStringLiteral("about windows 1\n"))) << text;
}

}  // namespace

namespace {

// No key or menu is used here: the window has to come up by itself after the start. The loop ends
// without an error when its time runs out, so the line after it looks once more and is the one
// that fails the script. The settings file is read last, when the window has been up for a while,
// and its line is printed with a "stored" prefix for the test to match.
const char* kWhatsNewScript = R"SH(
start_desktop
for _ in $(seq 1 50); do [ -n "$(visible_window "^What's New in Zelkora$")" ] && break; sleep 0.1; done
[ -n "$(visible_window "^What's New in Zelkora$")" ] && echo "whats new shown after the update" || { tail -30 "$HOME/program.log"; exit 1; }
wait_painted "$(visible_window "^What's New in Zelkora$")"
shot whats-new-window
atspi 'print("newest " + ("yes" if wait_for(lambda: named("Version 0.1.0"), 10) else "no"))'
grep -o '"lastShownWhatsNewVersion": "[^"]*"' "$XDG_CONFIG_HOME/Zelkora/defaults.json" | sed 's/^/stored /'
)SH";

TEST(WhatsNewWindowProgram, ANewVersionShowsItsReleaseNotesOnce) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("whatsnew"));
  // The settings must be on disk before the program starts. The stored version is the older 0.0.1,
  // which makes this start look like the first one after an update.
  ProgramSession::writeSettings(home, QJsonObject{{"hasSeenWelcomeScreen", true},
                                                  {"hasOpenedPopoverBefore", true},
                                                  {"lastShownWhatsNewVersion", "0.0.1"}});
  QByteArray output;
  ASSERT_TRUE(ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH), toolsFolder(),
                                  QString::fromUtf8(kWhatsNewScript), {}, 90000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  EXPECT_TRUE(out.contains(QStringLiteral("whats new shown after the update"))) << output.toStdString();
  // The entry looked for is the fixed name "Version 0.1.0" in the script and does not follow
  // ZELKORA_VERSION, so it has to stay among the release notes.
  EXPECT_TRUE(out.contains(QStringLiteral("newest yes"))) << output.toStdString();
  // The home began with 0.0.1, so finding the build's own version here means the program wrote it
  // back during the run. That stored value is what keeps the notes from showing again at the next
  // start.
  EXPECT_TRUE(out.contains(QStringLiteral("stored \"lastShownWhatsNewVersion\": \"%1\"")
                               .arg(QStringLiteral(ZELKORA_VERSION))))
      << output.toStdString();
}

}  // namespace

namespace {

// What's New opened from the tray menu, minimized, and asked for again from the tray menu: the
// same window comes back on the screen.
const char* kWhatsNewRestoreScript = R"SH(
whats_new() { visible_window "^What's New in Zelkora$"; }
_shown() { [ -n "$(whats_new)" ]; }
_gone() { [ -z "$(whats_new)" ]; }
open_whats_new() {
  open_tray_menu || return 1
  # From the end of the menu: Quit, About, Check for Updates..., What's New.
  xdotool key Up Up Up Up Return
}
start_desktop
open_whats_new || exit 1
wait_until 50 _shown && echo "whats new shown from the tray menu" || { echo "no whats new"; tail -30 "$HOME/program.log"; exit 1; }
window=$(whats_new)
wait_active "$window"
xdotool windowminimize --sync "$window" 2>/dev/null
wait_until 50 _gone && echo "whats new minimized" || echo "whats new not minimized"
open_whats_new || exit 1
wait_until 50 _shown && echo "whats new back from the tray menu" || echo "whats new still minimized"
shot whats-new-restored
[ "$(whats_new)" = "$window" ] && echo "the same window"
x_search --onlyvisible --name "^What's New in Zelkora$" | wc -l | sed 's/^/whats new windows /'
)SH";

// The script keeps the window's id from the first opening and compares it after the second, so a
// new window in place of the old one is noticed. The menu is walked from its end, four steps up,
// so adding or moving an entry near the end changes what the keys choose.
TEST(WhatsNewWindowProgram, AMinimizedWhatsNewComesBackFromTheTrayMenu) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("whatsnew-restore"));
  // With the build's own version stored there is no update to announce, so the window is expected
  // only when the menu asks for it.
  ProgramSession::writeSettings(home, QJsonObject{{"hasSeenWelcomeScreen", true},
                                                  {"hasOpenedPopoverBefore", true},
                                                  {"lastShownWhatsNewVersion", ZELKORA_VERSION}});
  QByteArray output;
  ASSERT_TRUE(ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH), toolsFolder(),
                                  QString::fromUtf8(kWhatsNewRestoreScript), {}, 90000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("whats new shown from the tray menu"))) << text;
  // This step gives the next one its meaning: if the window had never left the screen, "back from
  // the tray menu" would be printed without anything having been restored.
  EXPECT_TRUE(out.contains(QStringLiteral("whats new minimized\n"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("whats new back from the tray menu"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("the same window"))) << text;
  // The count covers visible windows only, so it tells that the restore did not put a second one
  // beside the first.
  EXPECT_TRUE(out.contains(QStringLiteral("whats new windows 1\n"))) << text;
}

}  // namespace
