// SPDX-License-Identifier: GPL-3.0-or-later
// Pastes with the real programs people copy from and paste into, where this machine has them
// (the stand-ins in RealProgramCopyTests and PasteIntoPreviousApplicationTests run everywhere):
// a page part copied in Firefox ESR goes out again as the HTML Firefox offered, byte for byte,
// and LibreOffice Writer takes an image pasted right after a text copy as an image, every time.
// Each program runs in the session's home with a profile of its own and ends with the session.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include "Support/ProgramSession.h"

namespace {

// Why `program` cannot be tried here, or an empty string.
QString missingProgram(const QString& program, const QString& what) {
  if (QStandardPaths::findExecutable(program).isEmpty())
    return what + QStringLiteral(" (") + program + QStringLiteral(") is not installed");
  return ProgramSession::unavailable({QStringLiteral("xclip"), QStringLiteral("sqlite3")}, false);
}

bool runSession(const QString& name, const char* script, QByteArray* output) {
  return ProgramSession::run(ProgramSession::freshHome(name), QStringLiteral(ZELKORA_PROGRAM_PATH),
                             QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(),
                             QString::fromUtf8(script), {}, 110000, output);
}

// A page with a heading, a list and a picture, opened in Firefox ESR (a profile of its own that
// asks nothing at its first start); everything selected and copied with Ctrl+A, Ctrl+C; what
// Firefox offers as HTML read back with xclip while it still owns the clipboard. Then the paste
// target (which asks for text/html on Ctrl+V and keeps the bytes) is in front and
// `--action paste-last-item` pastes the copy into it.
const char* kFirefoxScript = R"SH(
write_png "$HOME/red.png"
cat >"$HOME/page.html" <<'HTML'
<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Paste page</title></head>
<body><h1>Heading of the page</h1><ul><li>first point</li><li>second point</li></ul>
<p><img src="red.png" alt="red square" width="40" height="30"></p></body></html>
HTML
mkdir -p "$HOME/firefox"
cat >"$HOME/firefox/user.js" <<'PREFS'
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("startup.homepage_welcome_url", "");
user_pref("startup.homepage_welcome_url.additional", "");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("browser.sessionstore.resume_from_crash", false);
user_pref("app.update.auto", false);
PREFS
refuse_secrets
start_program
MOZ_CRASHREPORTER_DISABLE=1 firefox-esr --no-remote --new-instance --profile "$HOME/firefox" \
  "file://$HOME/page.html" >"$HOME/firefox.log" 2>&1 &
firefox=$!
remember $firefox
trap 'kill $firefox 2>/dev/null; wait $firefox 2>/dev/null; _session_finish' EXIT
page() { visible_window '^Paste page'; }
_page_shown() { [ -n "$(page)" ]; }
wait_until 600 _page_shown || { echo "Firefox did not show the page"; cat "$HOME/firefox.log"; exit 1; }
xdotool windowactivate --sync "$(page)" 2>/dev/null
_firefox_owns_html() {
  xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qx 'text/_moz_htmlcontext'
}
# Firefox takes the keys once its page has the focus: the two chords are sent until it owns the
# clipboard with its HTML.
_copied() { xdotool key ctrl+a ctrl+c; wait_until 10 _firefox_owns_html; }
wait_until 20 _copied || { echo "Firefox did not copy"; exit 1; }
xclip -selection clipboard -t text/html -o >"$HOME/offered.html"
echo "offered: $(wc -c <"$HOME/offered.html") bytes"
wait_rows 1 || { echo "the copy was not taken in"; cat "$HOME/program.log"; exit 1; }

"$tools/late_paste_target" --ask text/html --save "$HOME/pasted.html" >"$HOME/target.log" 2>&1 &
remember $!
_target_ready() { grep -q '^ready' "$HOME/target.log"; }
wait_until 100 _target_ready || { echo "the paste target never took the keyboard"; exit 1; }
echo "paste answer: $("$program" --action paste-last-item 2>&1) (exit $?)"
_pasted() { grep -q '^pasted:\|^failed:' "$HOME/target.log"; }
wait_until 100 _pasted
grep '^pasted:\|^failed:' "$HOME/target.log"
cmp -s "$HOME/offered.html" "$HOME/pasted.html" && echo "pasted: the HTML Firefox offered"
echo "heading: $(grep -c '<h1>Heading of the page</h1>' "$HOME/pasted.html")"
echo "list: $(grep -c '<li>second point</li>' "$HOME/pasted.html")"
echo "picture: $(grep -o "<img src=\"file://$HOME/red.png\"" "$HOME/pasted.html" | wc -l)"
)SH";

// LibreOffice Writer (the X11 build, a profile of its own that shows no tip or welcome) on a
// flat document of its own. Ten times: a text is copied, then Quick Paste (Alt+Z and the image's
// number) pastes the image; Ctrl+S saves the flat document, which is read for its pictures.
const char* kWriterScript = R"SH(
write_png "$HOME/red.png"
mkdir -p "$HOME/lo/user"
cat >"$HOME/lo/user/registrymodifications.xcu" <<'XCU'
<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Setup/Office"><prop oor:name="ooSetupInstCompleted" oor:op="fuse"><value>true</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="FirstRun" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="ShowTipOfTheDay" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Recovery/AutoSave"><prop oor:name="Enabled" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Recovery/RecoveryInfo"><prop oor:name="Enabled" oor:op="fuse"><value>false</value></prop></item>
</oor:items>
XCU
cat >"$HOME/pasted.fodt" <<'FODT'
<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text"><office:body><office:text><text:p/></office:text></office:body></office:document>
FODT
refuse_secrets
start_program
copy --target "image/png=@$HOME/red.png"
wait_rows 1 || { echo "the image was not taken in"; cat "$HOME/program.log"; exit 1; }
SAL_USE_VCLPLUGIN=gen soffice "-env:UserInstallation=file://$HOME/lo" --nologo --norestore \
  --nodefault --writer "$HOME/pasted.fodt" >"$HOME/writer.log" 2>&1 &
writer=$!
remember $writer
# The launcher starts the office itself as its child: both end with the session.
end_writer() {
  local office
  office=$(ps -o pid= --ppid "$writer" 2>/dev/null)
  kill $writer $office 2>/dev/null
  for pid in $writer $office; do wait_until 100 sh -c "! kill -0 $pid 2>/dev/null"; done
}
trap 'end_writer; _session_finish' EXIT
document() { visible_window '^pasted.fodt'; }
_document_shown() { [ -n "$(document)" ]; }
wait_until 600 _document_shown || { echo "Writer did not open the document"; cat "$HOME/writer.log"; exit 1; }
xdotool windowactivate --sync "$(document)" 2>/dev/null
panel() { visible_window '^Quick Paste$'; }
_panel_shown() { [ -n "$(panel)" ]; }
_panel_gone() { [ -z "$(panel)" ]; }
pictures() { grep -o '<draw:image' "$HOME/pasted.fodt" 2>/dev/null | wc -l; }
_has_pictures() { [ "$(pictures)" -ge "$1" ]; }
# Saved until the document holds N pictures: Ctrl+S again while the paste is still under way
# (an unchanged document is not saved again).
_saved_with() { xdotool key ctrl+s; wait_until 10 _has_pictures "$1"; }
# The image's number in Quick Paste: its row, newest first.
image_row() {
  sqlite3 "$store" "SELECT count(*) FROM ClipboardItem WHERE isLocallyDeleted = 0 AND date >=
    (SELECT max(date) FROM ClipboardItem WHERE coalesce(content, '') NOT LIKE 'text before %')"
}
for round in 1 2 3 4 5 6 7 8 9 10; do
  # Two texts by turns: the history stays three rows long, the image within the number keys.
  copy --target "text/plain=text before $((round % 2))"
  row=$(image_row)
  xdotool key alt+z
  wait_until 50 _panel_shown || { echo "round $round: no Quick Paste panel"; exit 1; }
  xdotool key "$row"
  wait_until 50 _panel_gone
  if wait_until 30 _saved_with "$round"; then
    echo "round $round: an image (row $row)"
  else
    echo "round $round: no image (row $row); windows: $(x_search --onlyvisible --name . | while read -r w; do xdotool getwindowname "$w"; done | tr '\n' '|')"
    break
  fi
  # Writer keeps the pasted picture selected, and a paste would replace it: back to the text.
  xdotool key Escape ctrl+End
done
echo "pictures in the document: $(pictures)"
)SH";

}  // namespace

TEST(RealProgramPaste, APagePartCopiedInFirefoxIsPastedAsTheHtmlFirefoxOffered) {
  const QString missing = missingProgram(QStringLiteral("firefox-esr"), QStringLiteral("Firefox ESR"));
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  QByteArray output;
  ASSERT_TRUE(runSession(QStringLiteral("firefox-paste"), kFirefoxScript, &output))
      << output.constData();
  const QString text = QString::fromUtf8(output);
  EXPECT_TRUE(text.contains(QStringLiteral("paste answer: Pasted: "))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("pasted: the HTML Firefox offered\n")))
      << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("heading: 1\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("list: 1\n"))) << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("picture: 1\n"))) << output.constData();
}

TEST(RealProgramPaste, WriterTakesAnImagePastedRightAfterATextAsAnImageTenTimes) {
  const QString missing =
      missingProgram(QStringLiteral("soffice"), QStringLiteral("LibreOffice Writer"));
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  QByteArray output;
  ASSERT_TRUE(runSession(QStringLiteral("writer-paste"), kWriterScript, &output))
      << output.constData();
  const QString text = QString::fromUtf8(output);
  for (int round = 1; round <= 10; ++round)
    EXPECT_TRUE(QRegularExpression(QStringLiteral("round %1: an image").arg(round)).match(text).hasMatch())
        << output.constData();
  EXPECT_TRUE(text.contains(QStringLiteral("pictures in the document: 10\n"))) << output.constData();
}
