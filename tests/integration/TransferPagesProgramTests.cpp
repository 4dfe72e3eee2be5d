// SPDX-License-Identifier: GPL-3.0-or-later
// The Import/Export and Sync pages of the real program under the test X server, driven as a user
// drives them: the Settings window opened from the tray menu, the Import/Export page chosen in
// its sidebar, the history exported through the file dialog into an owner-only file, then the
// Sync page and its diagnostics sheet, stepped forward with Return.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>

#include "Base/FileBookmark.h"
#include "Export/HistoryDocument.h"
#include "Support/ProgramSession.h"

namespace {

// Four tests each run a shell script against the real program in a fresh home and judge it by the
// text the script prints. A test first puts settings, an import file or an export folder into that
// home, because the script is what starts the program. Scripts that work the Settings window also
// get a Python reader as their first argument. Each check looks for a fixed phrase echoed by a
// script or its reader, so phrase and check have to change together, and a failed check prints the
// whole output. The tools folder handed to every run is found here from the path of one tool built
// into the test.
QString toolsFolder() { return QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(); }

// The export dialog is recognised by the keyboard moving to a window other than Settings, so its
// title doesn't matter. Ctrl+A makes the typed path replace whatever name the dialog offers,
// instead of being added to it. The file is inspected only after the success message has come and
// gone, since a file that merely exists may still be half written. A missed dialog or message is
// echoed and the script goes on, so the output shows how far it came; a failed reader call ends
// it.
const char* kPagesScript = R"SH(
reader="$1"
settings() { visible_window '^Settings$'; }
wait_settings() { for _ in $(seq 1 50); do [ -n "$(settings)" ] && return 0; sleep 0.1; done; return 1; }
# Until a window other than the Settings window has the keyboard: the dialog its button opened.
_dialog_active() { local active; active=$(xdotool getactivewindow 2>/dev/null) && [ -n "$active" ] && [ "$active" != "$(settings)" ]; }
start_desktop
for n in 1 2 3; do copy --target "text/plain=export item $n"; done
kill "$clip"; clip=""
open_tray_menu || exit 1
xdotool key Down Return
wait_settings || { echo "no settings window"; tail -30 "$HOME/program.log"; exit 1; }
/usr/bin/python3 -c "$reader" page "Import/Export" "Export Clipboard History" || { tail -30 "$HOME/program.log"; exit 1; }
shot settings-import-export
/usr/bin/python3 -c "$reader" press "Export Clipboard History" || exit 1
wait_until 100 _dialog_active || echo "no file dialog"
shot settings-export-dialog
xdotool key ctrl+a
xdotool type --delay 30 "$HOME/history.json"
xdotool key Return
for _ in $(seq 1 50); do [ -f "$HOME/history.json" ] && break; sleep 0.1; done
wait_window '^Export Successful$' 100 || echo "no message after the export"
wait_active "$(visible_window '^Export Successful$')"
shot settings-export-done
xdotool key Return
wait_no_window '^Export Successful$'
stat -c 'mode %a' "$HOME/history.json"
grep -o '"content":"export item [0-9]"' "$HOME/history.json" | sort | tr '\n' ' ' | sed 's/^/exported /'; echo
/usr/bin/python3 -c "$reader" page "Sync" "Diagnose Sync Issues" || { tail -30 "$HOME/program.log"; exit 1; }
shot settings-sync
/usr/bin/python3 -c "$reader" press "Diagnose Sync Issues" || exit 1
for _ in $(seq 1 50); do [ -n "$(visible_window '^Sync Diagnostics$')" ] && break; sleep 0.1; done
[ -n "$(visible_window '^Sync Diagnostics$')" ] && echo "diagnostics shown"
wait_active "$(visible_window '^Sync Diagnostics$')"
shot settings-sync-diagnostics
xdotool key Return
shot settings-sync-diagnostics-step2
xdotool key Escape
for _ in $(seq 1 30); do [ -z "$(visible_window '^Sync Diagnostics$')" ] && break; sleep 0.1; done
[ -z "$(visible_window '^Sync Diagnostics$')" ] && echo "diagnostics closed"
)SH";

// Not runnable alone: the tests put ProgramSession::atspiPrelude() in front, which supplies sys
// and the two functions called here. Under python3 -c, argv[0] is "-c", so the verb is argv[1].
// "page" takes a page name and the name of a control expected on it; "press" takes only a control
// name.
const char* kPagesReader = R"PY(
if sys.argv[1] == "page":
    open_page(sys.argv[2], sys.argv[3])
elif sys.argv[1] == "press":
    press_control(sys.argv[2])
)PY";

// The automatic export of the running program: a copied picture lands in the folder, whole and
// under its name; then the folder is swapped for a link to another one, and the next copied file
// is not written anywhere, and the user is told by a desktop notification.
const char* kAutoExportScript = R"SH(
start_notifications
refuse_secrets
start_program
write_png "$HOME/red.png"
copy --target "image/png=@$HOME/red.png"
for _ in $(seq 1 50); do ls "$HOME/Exports/"*.png >/dev/null 2>&1 && break; sleep 0.1; done
ls -A "$HOME/Exports" | sed 's/^/in the folder: /'
cmp -s "$HOME/red.png" "$HOME/Exports/"Zelkora_*.png && echo "the picture is whole"
mv "$HOME/Exports" "$HOME/Exports-before"
mkdir "$HOME/Elsewhere"
ln -s "$HOME/Elsewhere" "$HOME/Exports"
printf 'meeting notes\n' >"$HOME/notes.txt"
copy --target "text/uri-list=file://$HOME/notes.txt"
wait_until 100 grep -q "notification:" "$HOME/notifications.log"
cat "$HOME/notifications.log"
echo "elsewhere holds $(ls -A "$HOME/Elsewhere" | wc -l)"
)SH";


// A history file that is not a database: the start keeps it aside, begins a new history and
// says so in a notification, the history window being closed.
const char* kUnreadableStoreScript = R"SH(
start_notifications
mkdir -p "$HOME/.local/share/Zelkora"
head -c 65536 /dev/urandom >"$HOME/.local/share/Zelkora/ClipboardModel.sqlite"
refuse_secrets
start_program
wait_until 100 grep -q "notification:" "$HOME/notifications.log"
cat "$HOME/notifications.log"
ls -A "$HOME/.local/share/Zelkora" | grep -E '^ClipboardModel' | sed 's/^/kept: /'
[ -z "$(shown)" ] && echo "no window at launch"
)SH";

// A history file with three items and a library of 1,000 snippets imported through the page's
// file dialog, then the history exported: after each, the program shows the outcome alone (no
// progress window over it), and its OK closes it.
const char* kRoundTripScript = R"SH(
reader="$1"
settings() { visible_window '^Settings$'; }
# The program's windows on the screen but the Settings window and the status icon, in one line.
windows() {
  for w in $(x_search --onlyvisible --pid "$zelkora"); do xdotool getwindowname "$w"; done |
    grep -v -e '^Settings$' -e '^Zelkora Status Icon$' | sort | tr '\n' '|'
}
# Until a window other than the Settings window has the keyboard: the file dialog.
_dialog_active() { local active; active=$(xdotool getactivewindow 2>/dev/null) && [ -n "$active" ] && [ "$active" != "$(settings)" ]; }
choose_file() {
  wait_until 100 _dialog_active || echo "no file dialog"
  xdotool key ctrl+a
  xdotool type --delay 30 "$1"
  xdotool key Return
}
answer() {
  for _ in $(seq 1 300); do [ -n "$(visible_window "^$1\$")" ] && break; sleep 0.1; done
  # (Until the moment the progress window's own timer would show it again, which it must not.)
  # stays-hidden: the progress window does not show again
  sleep 1.5
  echo "$2 shows: $(windows)"
  shot "$3"
  xdotool windowactivate --sync "$(visible_window "^$1\$")" 2>/dev/null
  xdotool key Return
  for _ in $(seq 1 30); do [ -z "$(windows)" ] && break; sleep 0.1; done
  echo "$2 after OK: $(windows)"
}
start_desktop
open_tray_menu || exit 1
xdotool key Down Return
for _ in $(seq 1 50); do [ -n "$(settings)" ] && break; sleep 0.1; done
[ -n "$(settings)" ] || { echo "no settings window"; tail -30 "$HOME/program.log"; exit 1; }
/usr/bin/python3 -c "$reader" page "Import/Export" "Import Clipboard History" || { tail -30 "$HOME/program.log"; exit 1; }
/usr/bin/python3 -c "$reader" press "Import Clipboard History" || exit 1
choose_file "$HOME/library.json"
answer "Import Successful" import settings-import-done
/usr/bin/python3 -c "$reader" press "Export Clipboard History" || exit 1
choose_file "$HOME/exported.json"
answer "Export Successful" export settings-export-result
grep -o '"title":"snippet [0-9]*"' "$HOME/exported.json" | wc -l | sed 's/^/exported snippets /'
)SH";

// Builds the import file with the program's own encoder, so the test follows the file format when
// that changes.
QByteArray libraryFile() {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  HistoryDocument::Document document;
  document.exportDate = now;
  for (int i = 0; i < 3; ++i) {
    HistoryDocument::Item item;
    item.id = QUuid::createUuid();
    item.content = QStringLiteral("imported item %1").arg(i);
    // Gives each item its own date, the newest first: items 0, 1 and 2 are 0, 60 and 120 seconds
    // old.
    item.date = now.addSecs(-60 * i);
    document.items.append(item);
  }
  SnippetFolder folder;
  folder.id = QUuid::createUuid();
  folder.name = QStringLiteral("Replies");
  folder.createdAt = now;
  document.snippetFolders = QList<SnippetFolder>{folder};
  QList<Snippet> snippets;
  for (int i = 0; i < 1000; ++i) {
    Snippet snippet;
    snippet.id = QUuid::createUuid();
    // The script counts these titles in the exported file with the pattern "title":"snippet
    // [0-9]*", so a changed wording here must be changed there too. Titles run from snippet 0 to
    // snippet 999.
    snippet.title = QStringLiteral("snippet %1").arg(i);
    snippet.content = QStringLiteral("The text of snippet %1").arg(i);
    snippet.createdAt = now;
    snippet.lastUsedAt = now;
    // Every snippet points to the one folder above, whose id is in the same file, so the import
    // can resolve the link.
    snippet.folderId = folder.id;
    snippets.append(snippet);
  }
  document.snippets = snippets;
  return HistoryDocument::encode(document);
}

}  // namespace

// The export reads back what the import brought in, so the final count covers both directions.
// Each outcome is listed 1.5 seconds after its window appears, which gives a late progress window
// time to show up in the list.
TEST(TransferPagesProgram, AFinishedImportOrExportLeavesOnlyItsOutcomeWhoseOKClosesIt) {
  // The script opens Settings through the tray menu, so without a tray to hold the icon the test
  // is skipped and names what it lacks.
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("transfer-round-trip"));
  ProgramSession::writeSettings(home, QJsonObject{{"hasSeenWelcomeScreen", true}});
  QFile library(home + QStringLiteral("/library.json"));
  ASSERT_TRUE(library.open(QIODevice::WriteOnly));
  library.write(libraryFile());
  // Closing writes out the buffered bytes. The QFile lives until the end of the test, so its
  // destructor would do this only after the program had tried to read the file.
  library.close();
  QByteArray output;
  ASSERT_TRUE(ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH), toolsFolder(),
                                  QString::fromUtf8(kRoundTripScript),
                                  {ProgramSession::atspiPrelude() + QString::fromUtf8(kPagesReader)},
                                  150000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  // The script ends each window name with a bar and sorts them, so this text followed at once by a
  // newline means exactly one window. A second window named Progress would give "Import
  // Successful|Progress|" and fail.
  EXPECT_TRUE(out.contains(QStringLiteral("import shows: Import Successful|\n"))) << text;
  // With no window left the list is empty, and the newline comes straight after the space.
  EXPECT_TRUE(out.contains(QStringLiteral("import after OK: \n"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("export shows: Export Successful|\n"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("export after OK: \n"))) << text;
  // The pattern's matches are counted one per line, even where the file holds many titles on one
  // line. The newline here keeps a longer number such as 10000 from passing.
  EXPECT_TRUE(out.contains(QStringLiteral("exported snippets 1000\n"))) << text;
}

// The script fills the history file with 64 KiB of random bytes before the program starts. Neither
// the tray nor the reader is used, so nothing is checked for beforehand.
TEST(TransferPagesProgram, AnUnreadableStoreIsKeptAsideAndToldAsANotification) {
  const QString home = ProgramSession::freshHome(QStringLiteral("unreadable-store"));
  QByteArray output;
  ASSERT_TRUE(ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH), toolsFolder(),
                                  QString::fromUtf8(kUnreadableStoreScript),
                                  {}, 60000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  // Captures the name the user is told, so that it can be compared with the files really in the
  // folder. The name ends at the first space, just before "and a new history".
  const QRegularExpressionMatch told =
      QRegularExpression(QStringLiteral(
          "notification: Zelkora \\| The clipboard history could not be read. It was kept as "
          "(ClipboardModel\\.sqlite\\.unreadable-\\S+) and a new history was started\\."))
          .match(out);
  // Has to stop the test: without a match the captured name is empty, and the next check would
  // pass on any "kept: " line.
  ASSERT_TRUE(told.hasMatch()) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("kept: ") + told.captured(1))) << text;
  // The newline matters here. Without it the line of the file set aside, which begins with the
  // same name, would pass for the new history.
  EXPECT_TRUE(out.contains(QStringLiteral("kept: ClipboardModel.sqlite\n"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("no window at launch"))) << text;
}

// The same path is used twice: first as the real folder, where the picture must arrive, then as a
// link to another folder, where nothing may.
TEST(TransferPagesProgram, AFailedAutomaticExportIsToldAsANotification) {
  const QString home = ProgramSession::freshHome(QStringLiteral("auto-export"));
  const QString folder = home + QStringLiteral("/Exports");
  ASSERT_TRUE(QDir().mkpath(folder));
  // Taken while the path is still the real folder. The script later moves that folder away and
  // puts a link in its place, so the path stays the same while the bookmark belongs to the moved
  // folder.
  const std::optional<QByteArray> bookmark = FileBookmark::create(folder);
  ASSERT_TRUE(bookmark);
  // Path and bookmark are stored side by side. JSON has no type for raw bytes, so the bookmark
  // goes in as base64 text under "$data".
  ProgramSession::writeSettings(
      home, QJsonObject{{"hasSeenWelcomeScreen", true},
                        {"autoExportEnabled", true},
                        {"autoExportClipboardImages", true},
                        {"autoExportFiles", true},
                        {"autoExportFolderPath", folder},
                        {"autoExportFolderBookmark",
                         QJsonObject{{"$data", QString::fromLatin1(bookmark->toBase64())}}}});
  QByteArray output;
  ASSERT_TRUE(ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH), toolsFolder(),
                                  QString::fromUtf8(kAutoExportScript),
                                  {}, 60000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("in the folder: Zelkora_"))) << text;
  // The listing includes hidden files, so a temporary file left beside the picture would make this
  // 2.
  EXPECT_EQ(out.count(QStringLiteral("in the folder: ")), 1) << text;
  // Printed only when the exported file equals the source byte for byte.
  EXPECT_TRUE(out.contains(QStringLiteral("the picture is whole"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral(
      "notification: Automatic Export Failed | The export folder cannot be used: it was moved or "
      "replaced. Choose it again in Settings, Import/Export.")))
      << text;
  // Counted after the wait for the notification, so the failed export has normally been reported
  // by then. Hidden files count as well.
  EXPECT_TRUE(out.contains(QStringLiteral("elsewhere holds 0"))) << text;
}

// One run covers both pages: the export must be finished and its message closed before the script
// moves on to Sync in the same Settings window.
TEST(TransferPagesProgram, TheHistoryIsExportedFromTheImportExportPageAndTheSyncSheetOpens) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("transfer-pages"));
  ProgramSession::writeSettings(home, QJsonObject{{"hasSeenWelcomeScreen", true}});
  QByteArray output;
  ASSERT_TRUE(ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH), toolsFolder(),
                                  QString::fromUtf8(kPagesScript),
                                  {ProgramSession::atspiPrelude() + QString::fromUtf8(kPagesReader)},
                                  120000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("page Import/Export shows Export Clipboard History"))) << text;
  // Octal 600 is read and write for the owner (4 + 2) and nothing for the group or others.
  EXPECT_TRUE(out.contains(QStringLiteral("mode 600"))) << text;
  // The script sorts the matches and joins them with spaces, so the order of items in the file
  // doesn't matter. A lost item breaks the sequence, and so does a repeated first one: 1 1 2 3
  // does not contain this text.
  EXPECT_TRUE(out.contains(QStringLiteral("exported \"content\":\"export item 1\" \"content\":\"export "
                                          "item 2\" \"content\":\"export item 3\"")))
      << text;
  EXPECT_TRUE(out.contains(QStringLiteral("page Sync shows Diagnose Sync Issues"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("diagnostics shown"))) << text;
  // Echoed once the sheet has left the screen, for which the script waits about three seconds
  // after Escape.
  EXPECT_TRUE(out.contains(QStringLiteral("diagnostics closed"))) << text;
}
