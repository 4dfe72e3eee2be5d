// SPDX-License-Identifier: GPL-3.0-or-later
// What the real program writes about the copies it takes, read where a user or a bug report
// finds it: a marked text, a marked file and a marked link (served on this machine, so its
// preview is looked for, and Space opens it) are copied while the debug log records; then Copy
// Logs, the bug report, standard output and standard error (the journal's lines among them)
// hold none of the marks, nor the link's host. And a copy of every kind, each shown in the detail
// panel and one of them edited there, with every log line on: none of their marks reaches
// standard output, standard error, the journal's lines or the debug log; nor do the marked names
// and paths of the user's settings: an ignored application's name, id and path, a transformation
// rule's name, the auto-export folder (the image and the files are exported into it) and the
// store's own folder (also where Qt's own lines name the folders watched).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "Base/FileBookmark.h"
#include "Support/ProgramSession.h"

namespace {

// Takes the reader text as $1 and a page path as $2, of which just the folder (the web server's
// root) and the base name are used. Port 0 lets the system pick a free port, read back from the
// server's log. The debuglog step comes before the copies, since it presses the Clear buttons and
// one of them empties the entries. Copied logs are fetched while the program runs, because an X11
// clipboard is served by the process that owns it. The program is stopped and waited for before
// the search, so lines written while closing are searched too.
const char* kScript = R"SH(
reader="$1"; page="$2"
# The web engine's sandbox does not start for the superuser.
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
# The journal's lines go to standard error with the rest.
export ZELKORA_LOG_STDERR=1
cd "$(dirname "$page")"
/usr/bin/python3 -m http.server --bind 127.0.0.1 0 > "$HOME/http.log" 2>&1 & remember $!
port=""
for _ in $(seq 1 50); do
  port=$(sed -n 's/.*port \([0-9][0-9]*\).*/\1/p' "$HOME/http.log" | head -1)
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "no web server"; cat "$HOME/http.log"; exit 1; }
echo "host 127.0.0.1:$port"
printf '#!/bin/sh\necho "$1" >> "%s/browser.log"\n' "$HOME" > "$HOME/browser"
chmod +x "$HOME/browser"
export BROWSER="$HOME/browser"
settings() { visible_window '^Settings$'; }
wait_settings() { for _ in $(seq 1 50); do [ -n "$(settings)" ] && return 0; sleep 0.1; done; return 1; }
start_desktop
open_tray_menu || exit 1
xdotool key Down Return
wait_settings || { echo "no settings window"; tail -30 "$HOME/program.log"; exit 1; }
atspi "$reader" debuglog || { tail -30 "$HOME/program.log"; exit 1; }
copy --target "text/plain=ZKLOGMARKTEXT words from a private chat"
file="$HOME/zklogmarkfile plan.txt"
echo "a plan" > "$file"
copy --target "text/uri-list=file://$HOME/zklogmarkfile%20plan.txt"
copy --target "text/plain=http://127.0.0.1:$port/zklogmarkpath/$(basename "$page")?zklogmarkquery=1"
kill "$clip"; clip=""
# The link's preview is looked for (its fetch's lines name the link).
for _ in $(seq 1 100); do grep -q "\[Link Preview\] Fetching for: " "$HOME/program.log" && break; sleep 0.1; done
grep -q "\[Link Preview\] Fetching for: a link (" "$HOME/program.log" && echo "preview fetched"
open_and_read_rows
atspi "$reader" preview "$(shown)"
atspi "$reader" copylogs || { tail -30 "$HOME/program.log"; exit 1; }
xclip -o -selection clipboard > "$HOME/copied-logs.txt" 2>/dev/null
echo "copied logs $(wc -l < "$HOME/copied-logs.txt") lines"
atspi "$reader" report || { tail -30 "$HOME/program.log"; exit 1; }
folder="$HOME/Documents/Zelkora Bug Reports"
for _ in $(seq 1 50); do ls "$folder"/Zelkora_BugReport_*.txt >/dev/null 2>&1 && break; sleep 0.1; done
report=$(ls "$folder"/Zelkora_BugReport_*.txt 2>/dev/null | head -1)
[ -n "$report" ] && echo "report saved" || echo "no report file"
kill -TERM "$zelkora"; wait "$zelkora" 2>/dev/null; zelkora=""
echo "program lines $(wc -l < "$HOME/program.log")"
for where in "$HOME/copied-logs.txt" "$report" "$HOME/program.log"; do
  for mark in ZKLOGMARKTEXT zklogmarkfile zklogmarkpath zklogmarkquery ZKLOGMARKTITLE "127.0.0.1:$port"; do
    grep -n -- "$mark" "$where" | head -3 | sed "s|^|leak $(basename "$where") $mark: |"
  done
done
echo "looked"
# The kinds a copy offered are named as this desktop names them, never by another platform's
# type names.
grep -m1 -o 'Clipboard offers: .*' "$HOME/copied-logs.txt" | sed 's/^/kinds /'
grep -n -e 'public\.' -e 'com\.apple\.' -e 'com\.microsoft\.' -e 'org\.nspasteboard' -e 'NSImage' \
  -e 'UTType' "$HOME/copied-logs.txt" | head -5 | sed 's/^/foreign /'
)SH";

// Takes the reader text as $1 and on or off as $2. Eight copies are made, from ZKMARKPLAIN to
// ZKMARKSECRET. The walk starts at the newest and goes down, so after seven changes the panel
// stands on ZKMARKPLAIN, the text the edit step then replaces: walk has to run before edit. With
// debug off, copied-logs.txt is made empty, so the later searches still have a file to read. The
// colour is searched for by its digits, as it has no room for a mark. Lines starting with "said:"
// show what a quiet run wrote.
const char* kKindsScript = R"SH(
reader="$1"; debug="$2"
# The store lies in the folder the settings name.
store="$HOME/zkmarkstore folder/ClipboardModel.sqlite"
# The journal's lines go to standard error with the rest.
export ZELKORA_LOG_STDERR=1
# Without debug logging, the program is as quiet as a user's: no debug lines asked for. With it,
# Qt's own lines about the folders watched as well (the store's, a marked one, among them).
if [ "$debug" = on ]; then
  export QT_LOGGING_RULES="$QT_LOGGING_RULES;qt.core.filesystemwatcher.debug=true"
else
  unset QT_LOGGING_RULES
fi
settings() { visible_window '^Settings$'; }
wait_settings() { for _ in $(seq 1 50); do [ -n "$(settings)" ] && return 0; sleep 0.1; done; return 1; }
# Every copy below is kept: each waits until the store has it, also on a busy machine.
copy_patience=150
start_desktop
if [ "$debug" = on ]; then
  open_tray_menu || exit 1
  xdotool key Down Return
  wait_settings || { echo "no settings window"; tail -30 "$HOME/program.log"; exit 1; }
  atspi "$reader" debuglog || { tail -30 "$HOME/program.log"; exit 1; }
  xdotool windowclose "$(settings)" 2>/dev/null
fi
copy --target "text/plain=ZKMARKPLAIN words of a letter"
copy --target "text/plain=ZKMARKRICH bold words" \
  --target "text/html=<p><b>ZKMARKRICH</b> bold words</p>"
copy --target "text/plain=https://zkmarklinkhost.example/zkmarklinkpath?zkmarklinkquery=1"
copy --target "text/plain=#1a2b3c"
copy --target "text/plain=function zkmarkcode(value) { return value + 1; }"
echo one > "$HOME/zkmarklistone.txt"; echo two > "$HOME/zkmarklisttwo.pdf"
copy --target "text/uri-list=$(printf 'file://%s/zkmarklistone.txt\r\nfile://%s/zkmarklisttwo.pdf' "$HOME" "$HOME")"
write_png "$HOME/zkmarkimage.png"
copy --target "image/png=@$HOME/zkmarkimage.png" --target "text/uri-list=file://$HOME/zkmarkimage.png"
copy --target "text/plain=ZKMARKSECRET hunter2zk" --target "x-kde-passwordManagerHint=secret"
kill "$clip"; clip=""
echo "items $(count_rows)"
open_and_read_rows >/dev/null
atspi "$reader" walk "$(shown)" 8 || { tail -30 "$HOME/program.log"; exit 1; }
atspi "$reader" edit || { tail -30 "$HOME/program.log"; exit 1; }
: > "$HOME/copied-logs.txt"
if [ "$debug" = on ]; then
  atspi "$reader" copylogs || { tail -30 "$HOME/program.log"; exit 1; }
  xclip -o -selection clipboard > "$HOME/copied-logs.txt" 2>/dev/null
fi
echo "copied logs $(wc -l < "$HOME/copied-logs.txt") lines"
kill -TERM "$zelkora"; wait "$zelkora" 2>/dev/null; zelkora=""
echo "program lines $(wc -l < "$HOME/program.log")"
[ "$debug" = on ] || sed 's/^/said: /' "$HOME/program.log" | head -40
grep -c 'READ-VIEW render' "$HOME/program.log" | sed 's/^/panel renders /'
[ -e "$store" ] && echo "store in the chosen folder"
# Lines that once carried marked names were written, to the console or the debug log (the
# launch's own lines come before the debug log records).
for said in 'Trying rule' 'into the export folder' 'qt.core.filesystemwatcher: '; do
  cat "$HOME/program.log" "$HOME/copied-logs.txt" | grep -q -- "$said" && echo "wrote: $said"
done
echo "exported $(ls "$HOME/zkmarkexport folder" 2>/dev/null | wc -l) files"
for where in "$HOME/copied-logs.txt" "$HOME/program.log"; do
  grep -n -i -e zkmark -e 1a2b3c -e hunter2zk "$where" | head -5 | sed "s|^|leak $(basename "$where"): |"
done
echo "looked"
)SH";

// Python run once for each step named on its command line. It uses sys, time, subprocess and
// pyatspi without importing them, so it needs text in front that does. settings() and debug_log()
// return a function that looks for a control when called, which is what wait_for polls. open_help
// presses the Help tab only if the bug report button is not in view yet. walk takes a digest of
// the panel's roles, names and text after each Down and counts a move only if the digest differs
// from the last one within the wait.
const char* kReader = R"PY(
import os
step = sys.argv[1]
settings = lambda name: shown_in("Settings", name)
debug_log = lambda name: shown_in("Debug Log Capture", name)

def open_help():
    if settings("Generate Bug Report")() is None:
        tab = wait_for(settings("Help"), 10)
        if tab is None:
            print("no help tab", flush=True)
            sys.exit(1)
        press(tab)

if step == "debuglog":
    open_help()
    press(wait_for(settings("Open Sync Debug Log"), 10))
    recording = wait_for(debug_log("Recording"), 10)
    print("debug log recording" if recording is not None else "no debug log", flush=True)
    # Every category, not only the sync trace's (the entries are empty yet: either Clear does).
    for node in walk(top_level("Debug Log Capture")):
        try:
            if node.name == "Clear" and showing(node):
                press(node)
        except Exception:
            pass
    categories = wait_for(debug_log("All Categories"), 10)
    print("all categories" if categories is not None else "some categories", flush=True)
    # Every line, not only the sync trace's: the filter's text goes.
    for node in walk(top_level("Debug Log Capture")):
        try:
            if node.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY) and showing(node):
                node.queryEditableText().setTextContents("")
                print("filter cleared", flush=True)
                break
        except Exception:
            pass
elif step == "preview":
    window = sys.argv[2]
    log = os.path.join(os.environ["HOME"], "browser.log")
    def opened():
        page = top_level("Web Preview")
        if page is not None and showing(page):
            return "page"
        try:
            with open(log) as f:
                return "browser" if f.read().strip() else None
        except OSError:
            return None
    if not activate(window):
        sys.exit(1)
    subprocess.run(["xdotool", "key", "--window", window, "space"], check=True)
    how = wait_for(opened, 40)
    print("preview opened: %s" % how, flush=True)
    time.sleep(2)
    subprocess.run(["xdotool", "key", "Escape"], check=False)
elif step == "walk":
    # From the newest row down through `count` more, each shown in the detail panel.
    window, count = sys.argv[2], int(sys.argv[3])
    def digest():
        panel = detail_panel()
        if panel is None:
            return None
        parts = []
        for node in walk(panel):
            try:
                parts.append((node.getRoleName(), node.name or ""))
            except Exception:
                pass
        return (tuple(parts), detail_panel_text())
    subprocess.run(["xdotool", "windowactivate", "--sync", window], check=False)
    before = wait_for(digest, 20)
    print("panel shown" if before is not None else "no panel", flush=True)
    moved = 0
    for _ in range(count):
        subprocess.run(["xdotool", "key", "--window", window, "Down"], check=True)
        after = wait_for(lambda: (lambda d: d if d is not None and d != before else None)(digest()), 10)
        if after is not None:
            moved += 1
            before = after
    print("panel changed %d times" % moved, flush=True)
elif step == "edit":
    panel = detail_panel()
    edit = [n for n in find(panel, (pyatspi.ROLE_PUSH_BUTTON,)) if n.name == "Edit"] if panel else []
    if not edit:
        print("no edit button", flush=True)
        sys.exit(1)
    press(edit[0])
    editor = wait_for(lambda: next(iter(named("Edit text")), None), 10)
    if editor is None:
        print("no editor", flush=True)
        sys.exit(1)
    editor.queryEditableText().setTextContents("ZKMARKEDITED words of a letter")
    save = wait_for(lambda: next(iter(named("Save Changes")), None), 10)
    press(save)
    print("edited" if read_detail_panel_until("ZKMARKEDITED words of a letter") else "not edited",
          flush=True)
elif step == "copylogs":
    button = wait_for(debug_log("Copy Logs"), 10)
    if button is None:
        print("no copy logs button", flush=True)
        sys.exit(1)
    press(button)
    copied = wait_for(debug_log("Copied!"), 10)
    print("logs copied" if copied is not None else "logs not copied", flush=True)
elif step == "report":
    open_help()
    press(wait_for(settings("Generate Bug Report"), 10))
    viewer = wait_for(lambda: named("Copy to Clipboard"), 60)
    print("viewer shown" if viewer else "no viewer", flush=True)
)PY";

}  // namespace

// Finding no mark proves something only if the marked things were handled and the logs were
// written, so the words that show this are checked before the leak lines. Marks differ by source:
// ZKLOGMARKTEXT is in the text, zklogmarkfile in the file's name, zklogmarkpath and zklogmarkquery
// in the link, ZKLOGMARKTITLE in the page's title. A leak line thus tells where its words came
// from.
TEST(PrivateLogsProgram, NoCopiedTextFileOrLinkReachesTheLogsTheBugReportOrTheConsole) {
  // An empty answer means the test can run; otherwise it is the reason printed with the skip.
  // xclip is asked for because the script reads the copied logs back with it.
  const QString missing =
      ProgramSession::unavailable({QStringLiteral("trayer"), QStringLiteral("xclip")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  // The name given here holds none of the marks searched for, so it cannot itself cause a leak
  // line when a log gives a path under this home.
  const QString home = ProgramSession::freshHome(QStringLiteral("private-logs"));
  // Written before the program starts, so the first launch already reads them. The capture setting
  // alone does not fix which lines are recorded: the debuglog step still has to open up the
  // categories and empty the filter.
  ProgramSession::writeSettings(home, QJsonObject{{"hasSeenWelcomeScreen", true},
                                                  {"debugLogCaptureEnabled", true}});
  // The linked page, whose title is marked too.
  const QString site = QDir(home).filePath(QStringLiteral("site/zklogmarkpath"));
  // The folder's name is itself a mark. As the server's root is its parent, "site", the name
  // becomes part of the link: /zklogmarkpath/page.html.
  ASSERT_TRUE(QDir().mkpath(site));
  const QString page = QDir(site).filePath(QStringLiteral("page.html"));
  QFile file(page);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The title stands both in the title element and in og:title, so whichever of the two a preview
  // reads, it gets the mark.
  file.write("<html><head><title>ZKLOGMARKTITLE Preview Page</title>"
             "<meta property=\"og:title\" content=\"ZKLOGMARKTITLE Preview Page\"></head>"
             "<body><p>A page</p></body></html>");
  // Closing writes out what QFile still buffers. The page is read by another process, the web
  // server, which could otherwise find it empty or cut short.
  file.close();
  QByteArray output;
  // The second argument, site/page.html, names no file that was written. The script takes "site"
  // from it as the server's root and "page.html" as the last part of the link, and puts
  // zklogmarkpath between them, which leads to the page written above.
  ASSERT_TRUE(ProgramSession::runProgram(home, QString::fromUtf8(kScript),
                                         {QString::fromUtf8(kReader),
                                          QDir(home).filePath(QStringLiteral("site/page.html"))},
                                         240000, &output))
      << output.toStdString();
  // The script's output is kept twice: as a QString for searching and matching, and as a
  // std::string to print with a failed check, since the whole transcript is needed to see which
  // step went wrong.
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  // (The page's own window needs the web engine and a sandbox this machine may lack: whether
  // Space showed it is printed, not required.)
  for (const char* expected : {"debug log recording", "all categories", "filter cleared",
                               "preview fetched",
                               "rows http://127.0.0.1:", "logs copied", "viewer shown",
                               "report saved", "looked"})
    EXPECT_TRUE(out.contains(QLatin1String(expected))) << expected << "\n" << text;
  // The logs were there to look at, and said something.
  const QRegularExpression copied(QStringLiteral("copied logs (\\d+) lines"));
  // The line count comes from wc -l on the file that xclip filled. An xclip that got nothing
  // leaves an empty file and a count of 0, which the check on the number below turns into a
  // failure.
  const QRegularExpressionMatch lines = copied.match(out);
  // This has to stop the test: with no match, captured(1) is an empty string and toInt() gives 0,
  // which would read like an empty log and not like a script that ended early.
  ASSERT_TRUE(lines.hasMatch()) << text;
  // Four lines are the least that pass. Without this, empty copied logs would hold no marks and
  // the leak check would pass without having looked at anything.
  EXPECT_GT(lines.captured(1).toInt(), 3) << text;
  EXPECT_FALSE(out.contains(QStringLiteral("leak "))) << text;
  // The script prints the first "Clipboard offers:" line of the copied logs, and the first copy
  // made after the Clear offers text/plain, so that name is expected right after the colon.
  EXPECT_TRUE(out.contains(QStringLiteral("kinds Clipboard offers: text/plain"))) << text;
  // Only the copied logs are searched for these type names, and up to five hits are printed, each
  // starting with "foreign". The check on "kinds" before it shows that a line naming types was
  // there to be searched.
  EXPECT_FALSE(out.contains(QStringLiteral("foreign "))) << text;
}

// Each kind copied, shown in the detail panel and edited there, with debug logging off (as a
// user runs it) and on (every level of every category written, the debug log recording).
class PrivateLogsKinds : public testing::TestWithParam<bool> {};

// Runs twice, with the same copies, settings and marks; the parameter changes only how much the
// program is asked to log. The quiet run shows that the marks stay out of a user's output, the
// loud run that they stay out even when the lines about rules, exports and watched folders are
// written. The checks common to both runs stand outside the if.
TEST_P(PrivateLogsKinds, NoMarkOfAnyKindShownOrEditedReachesAnyLog) {
  const bool debug = GetParam();
  const QString missing =
      ProgramSession::unavailable({QStringLiteral("trayer"), QStringLiteral("xclip")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  // This name must not contain "zkmark": the search ignores case and looks for that word alone, so
  // a home folder holding it would turn a log line with a plain path into a leak.
  const QString home = ProgramSession::freshHome(QStringLiteral("private-kinds"));
  // The folder's name is a mark and has a space in it. The script counts the files in a folder of
  // this same name under its home, so the two have to be changed together.
  const QString exportFolder = QDir(home).filePath(QStringLiteral("zkmarkexport folder"));
  ASSERT_TRUE(QDir().mkpath(exportFolder));
  // The bookmark is made from a folder that exists by now, and goes into the settings beside the
  // plain path. Both therefore point to the same marked folder.
  const std::optional<QByteArray> bookmark = FileBookmark::create(exportFolder);
  // Needed before the value is used in the settings below: dereferencing an empty optional is
  // undefined behaviour.
  ASSERT_TRUE(bookmark.has_value());
  // Wraps raw bytes for a JSON settings file, which can hold text but not bytes. The two bytes
  // "[]" become {"$data": "W10="}. Base64 is plain ASCII, so fromLatin1 loses nothing.
  const auto data = [](const QByteArray& bytes) {
    return QJsonObject{{"$data", QString::fromLatin1(bytes.toBase64())}};
  };
  // An ignored application no copy comes from, and a rule run on every copy whose condition
  // never holds: both are read and named in the logs, by their marked names never.
  const QJsonArray ignored{QJsonObject{{"id", "6A1E2B3C-0000-4000-8000-00000000A001"},
                                       {"bundleIdentifier", "org.zkmarkappid.Notes"},
                                       {"name", "ZKMARKAPPNAME Notes"},
                                       {"path", "/opt/zkmarkapppath/notes"},
                                       {"ignoresCopies", true},
                                       {"ignoresSound", true},
                                       {"ignoresPreview", true}}};
  // The condition text is in none of the copies the script makes, so the rule is tried and its
  // uppercase action changes nothing. The rule must stay enabled and automatic: the loud run
  // expects a "Trying rule" line, the one that could give the rule's name away.
  const QJsonArray rules{QJsonObject{{"id", "6A1E2B3C-0000-4000-8000-00000000B001"},
                                     {"name", "ZKMARKRULE tidy my letters"},
                                     {"type", "text_formatting"},
                                     {"isEnabled", true},
                                     {"trigger", "automatic"},
                                     {"condition", "contains_text"},
                                     {"conditionValue", "nothing copied holds this"},
                                     {"parameters", QJsonObject{{"action", "uppercase"}}},
                                     {"priority", 0},
                                     {"createdDate", 0},
                                     {"modifiedDate", 0}}};
  // The detail panel is open from the start, because the walk and edit steps read it and never
  // open it. The store's folder is only named here, not made; the script looks for
  // ClipboardModel.sqlite in it at the end. The applications and rules are JSON turned into bytes
  // and wrapped, not nested as plain arrays.
  ProgramSession::writeSettings(
      home,
      QJsonObject{{"hasSeenWelcomeScreen", true},
                  {"debugLogCaptureEnabled", debug},
                  {"detailPanelExpanded", true},
                  {"clipboardStorageFolderPath", QDir(home).filePath("zkmarkstore folder")},
                  {"autoExportEnabled", true},
                  {"autoExportClipboardImages", true},
                  {"autoExportFiles", true},
                  {"autoExportFolderPath", exportFolder},
                  {"autoExportFolderBookmark", data(*bookmark)},
                  {"ignoredApps", data(QJsonDocument(ignored).toJson(QJsonDocument::Compact))},
                  {"transformations_enabled", true},
                  {"transform_rules", data(QJsonDocument(rules).toJson(QJsonDocument::Compact))}});
  QByteArray output;
  // The script compares its second argument with the word "on"; any other word gives the quiet
  // run. That run drops QT_LOGGING_RULES altogether and never opens the debug log.
  ASSERT_TRUE(ProgramSession::runProgram(
      home, QString::fromUtf8(kKindsScript),
      {QString::fromUtf8(kReader), debug ? QStringLiteral("on") : QStringLiteral("off")}, 240000,
      &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  // The line break after "items 8" keeps a count such as 80 from passing. Eight rows allow seven
  // moves: the walk presses Down eight times, and the last press, made on the bottom row, changes
  // nothing and is not counted. A result of 6 would mean that a row was not shown, or looked the
  // same as the one before it.
  for (const char* expected : {"items 8\n", "panel shown", "panel changed 7 times", "edited",
                               "store in the chosen folder", "looked"})
    EXPECT_TRUE(out.contains(QLatin1String(expected))) << expected << "\n" << text;
  // The number of lines is judged differently in the two runs: a floor with debug logging on and a
  // ceiling with it off.
  const QRegularExpressionMatch lines =
      QRegularExpression(QStringLiteral("program lines (\\d+)")).match(out);
  ASSERT_TRUE(lines.hasMatch()) << text;
  // Counts the "READ-VIEW render" lines in the program's log. grep -c prints 0 when there are
  // none, so the number is there in the quiet run as well, and a missing one means that the script
  // did not get this far.
  const QRegularExpressionMatch renders =
      QRegularExpression(QStringLiteral("panel renders (\\d+)")).match(out);
  ASSERT_TRUE(renders.hasMatch()) << text;
  // The loud run has to show that it was loud. These checks are about lines being there; that the
  // lines hold no marks is checked after the if, for both runs.
  if (debug) {
    for (const char* expected :
         {"debug log recording", "all categories", "filter cleared", "logs copied"})
      EXPECT_TRUE(out.contains(QLatin1String(expected))) << expected << "\n" << text;
    // The lines were written, and the panel's among them.
    EXPECT_GT(lines.captured(1).toInt(), 20) << text;
    // The walk and the edit make the panel show marked content, so at least one render line is
    // expected. It shows that logging was on while the marks were on screen.
    EXPECT_GT(renders.captured(1).toInt(), 0) << text;
    // Each is a kind of line with a marked name close at hand: the rule, the export folder and the
    // watched folders. The script looks for them in the program's log and the copied logs
    // together, so either place will do.
    for (const char* wrote : {"wrote: Trying rule", "wrote: into the export folder",
                              "wrote: qt.core.filesystemwatcher: "})
      EXPECT_TRUE(out.contains(QLatin1String(wrote))) << wrote << "\n" << text;
  } else {
    // Nothing went wrong, so nothing was said.
    EXPECT_LE(lines.captured(1).toInt(), 3) << text;
    // Render lines are debug output. One of them here would mean that debug lines are written
    // without being asked for, even if the total stays under the limit above.
    EXPECT_EQ(renders.captured(1).toInt(), 0) << text;
  }
  // The image and the two listed files went into the export folder.
  EXPECT_TRUE(out.contains(QStringLiteral("exported 3 files"))) << text;
  // Here the search ignores case, so "zkmark" alone finds ZKMARKPLAIN, zkmarklinkhost and the
  // marked folders. The colour's digits and the password are searched for separately, so a line
  // that drops the marked word but keeps the password is still found.
  EXPECT_FALSE(out.contains(QStringLiteral("leak "))) << text;
}

// testing::Bool() gives false and then true, so the quiet run is listed first. Each run is a test
// of its own with its own call to freshHome.
INSTANTIATE_TEST_SUITE_P(PrivateLogsProgram, PrivateLogsKinds, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           // The returned text ends the test's name, so that a failure reads
                           // DebugLoggingOn and not a bare index. GoogleTest requires these names
                           // to be unique and made of letters, digits and underscores.
                           return info.param ? "DebugLoggingOn" : "DebugLoggingOff";
                         });
