// SPDX-License-Identifier: GPL-3.0-or-later
// The detail panel and the link preview inside the real program, driven as a user would: copies
// taken from the real X clipboard, the history window opened, the panel and the preview windows
// read over AT-SPI and moved with the keyboard.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QRegularExpression>

#include "Support/ProgramSession.h"

namespace {

// Two copies that offer rich text beside a different plain text, so that the panel's text tells
// which of the two it draws.
const char* kRichScript = R"SH(
reader="$1"
start_desktop
copy --target "text/plain=plain older" --target "text/rtf={\rtf1\ansi Rich older}"
copy --target "text/plain=plain newest" --target "text/rtf={\rtf1\ansi Rich newest}"
"$program" --action open; echo "open exited $?"
wait_shown && echo "history shown" || { echo "not shown"; tail -30 "$HOME/program.log"; exit 1; }
wait_window_settled "$(shown)"
atspi "$reader" "$(shown)"; status=$?
[ $status -eq 0 ] || tail -30 "$HOME/program.log"
exit $status
)SH";

// Reads the rich text of the newest copy, presses Down and reads until the panel draws the older
// copy's rich text again once the keys rest. The plain text seen in between is printed.
const char* kRichReader = R"PY(
window = sys.argv[1]
if not read_detail_panel_until("Rich newest"):
    sys.exit(1)
if not activate(window):
    sys.exit(1)
subprocess.run(["xdotool", "key", "--window", window, "Down"], check=True)
sys.exit(0 if read_detail_panel_until("Rich older") else 1)
)PY";

// A page served on this machine, copied as a link; the history window opens, Space previews the
// selected link, and the reader finds the page's window and its title, then closes it with Escape.
const char* kLinkScript = R"SH(
reader="$1"; page="$2"
# The web engine's sandbox does not start for the superuser.
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
cd "$(dirname "$page")"
/usr/bin/python3 -m http.server --bind 127.0.0.1 0 > "$HOME/http.log" 2>&1 & remember $!
port=""
for _ in $(seq 1 50); do
  port=$(sed -n 's/.*port \([0-9][0-9]*\).*/\1/p' "$HOME/http.log" | head -1)
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "no web server"; cat "$HOME/http.log"; exit 1; }
# The desktop's browser is the tests' own: it notes the address it is given in
# $HOME/browser.log.
start_desktop
copy --target "text/plain=http://127.0.0.1:$port/$(basename "$page")"
"$program" --action open; echo "open exited $?"
wait_shown && echo "history shown" || { echo "not shown"; tail -30 "$HOME/program.log"; exit 1; }
wait_window_settled "$(shown)"
atspi "$reader" "$(shown)"; status=$?
[ $status -eq 0 ] || tail -40 "$HOME/program.log"
exit $status
)SH";

#ifdef ZELKORA_WEB_PAGE_VIEW_BUILT
const char* kLinkReader = R"PY(
window = sys.argv[1]

def preview():
    for app in program_apps():
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            if w is not None and w.name == "Web Preview" and w.getState().contains(pyatspi.STATE_SHOWING):
                return w
    return None

def bar_title():
    p = preview()
    if p is None:
        return None
    labels = find_where(p, lambda n: n.getRole() == pyatspi.ROLE_LABEL and (n.name or "") != "")
    return labels[0].name if labels else ""

if not activate(window):
    sys.exit(1)
subprocess.run(["xdotool", "key", "--window", window, "space"], check=True)
title = wait_for(lambda: bar_title() == "Preview Page" and "Preview Page", 40)
print("title " + str(bar_title()), flush=True)
if not title:
    for app in program_apps():
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            print("window %s '%s' showing=%s" % (w.getRoleName(), w.name, w.getState().contains(pyatspi.STATE_SHOWING)), flush=True)
    sys.exit(1)
for b in find(preview(), (pyatspi.ROLE_PUSH_BUTTON,)):
    print("button " + (b.name or ""), flush=True)
subprocess.run(["xdotool", "key", "Escape"], check=True)
gone = wait_for(lambda: preview() is None, 10)
print("closed " + str(bool(gone)), flush=True)
sys.exit(0 if gone else 1)
)PY";
#else
// Built without the page view, Space on a link hands the address to the desktop's browser.
const char* kBrowserReader = R"PY(
import os
window = sys.argv[1]
log = os.path.join(os.environ["HOME"], "browser.log")

def opened():
    try:
        with open(log) as f:
            return f.read().strip()
    except OSError:
        return ""

if not activate(window):
    sys.exit(1)
subprocess.run(["xdotool", "key", "--window", window, "space"], check=True)
address = wait_for(lambda: opened(), 20)
print("browser " + str(address), flush=True)
sys.exit(0 if address else 1)
)PY";
#endif

}  // namespace

TEST(PreviewProgram, RichTextDrawnPlainlyWhileTheKeysMoveComesBackWhenTheyRest) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("richnav"));
  ProgramSession::writeSettings(home, {{"detailPanelExpanded", true}});
  QByteArray output;
  int exitCode = -1;
  const bool ended = ProgramSession::runProgram(home, QString::fromUtf8(kRichScript),
                                                {QString::fromUtf8(kRichReader)}, 90000, &output,
                                                &exitCode);
  const QString text = QString::fromUtf8(output);
  EXPECT_TRUE(ended) << text.toStdString();
  EXPECT_EQ(exitCode, 0) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("panel Rich newest"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("panel Rich older"))) << text.toStdString();
}

TEST(PreviewProgram, SpaceOnALinkShowsItsPageOrHandsItToTheBrowser) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("webpreview"));
  ProgramSession::writeSettings(home, {{"detailPanelExpanded", true}});
  const QString site = home + QStringLiteral("/site");
  ASSERT_TRUE(QDir().mkpath(site));
  QFile page(site + QStringLiteral("/page.html"));
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.write("<html><head><title>Preview Page</title></head><body><h1>Hello</h1></body></html>");
  page.close();
  QByteArray output;
  int exitCode = -1;
#ifdef ZELKORA_WEB_PAGE_VIEW_BUILT
  const char* reader = kLinkReader;
#else
  const char* reader = kBrowserReader;
#endif
  const bool ended = ProgramSession::runProgram(home, QString::fromUtf8(kLinkScript),
                                                {QString::fromUtf8(reader), page.fileName()},
                                                100000, &output, &exitCode);
  const QString text = QString::fromUtf8(output);
  EXPECT_TRUE(ended) << text.toStdString();
  EXPECT_EQ(exitCode, 0) << text.toStdString();
#ifndef ZELKORA_WEB_PAGE_VIEW_BUILT
  const QRegularExpression browsed(
      QStringLiteral("browser http://127\\.0\\.0\\.1:\\d+/page\\.html"));
  EXPECT_TRUE(browsed.match(text).hasMatch()) << text.toStdString();
#else
  EXPECT_TRUE(text.contains(QStringLiteral("title Preview Page"))) << text.toStdString();
  for (const char* name : {"Close", "Open in Browser"})
    EXPECT_TRUE(text.contains(QStringLiteral("button ") + QString::fromLatin1(name)))
        << name << "\n" << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("closed True"))) << text.toStdString();
#endif
}
