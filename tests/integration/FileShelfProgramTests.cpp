// SPDX-License-Identifier: GPL-3.0-or-later
// The "File Shelf" window of the real program under the test X server: its hotkey opens it with
// the stored active board's file, the board bar makes a new board over AT-SPI, Escape closes the
// window and the boards are in the settings file afterwards.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "Support/ProgramSession.h"

namespace {

// The test prepares a home folder, this script drives the desktop inside the session, and the
// Python reader, handed over as $1, works the window while it is open. Each stage prints plain
// lines, and the test only searches the collected output for them. The settings file's mark is
// taken before Escape, since one taken later could already include the write that
// wait_file_changed waits for. Only after that wait are the boards decoded from the file and
// printed as name:count. A missing window ends the script with status 1, while a failing reader is
// reported and the closing steps still run.
const char* kScript = R"SH(
reader="$1"
start_desktop
xdotool key ctrl+alt+shift+f
shelf=""
for i in $(seq 1 50); do
  shelf=$(visible_window '^File Shelf$')
  [ -n "$shelf" ] && break
  sleep 0.2
done
[ -n "$shelf" ] && echo "file shelf shown" || { echo "no file shelf"; cat "$HOME/program.log"; exit 1; }
atspi "$reader" || { echo "reader failed"; cat "$HOME/program.log"; }
xdotool windowactivate --sync "$shelf" 2>/dev/null
wait_active "$shelf"
# The shelf's boards are stored as it closes.
before=$(file_mark "$HOME/.config/Zelkora/defaults.json")
xdotool key Escape
for i in $(seq 1 25); do
  [ -n "$(visible_window '^File Shelf$')" ] || { echo "file shelf closed"; break; }
  sleep 0.2
done
wait_file_changed "$HOME/.config/Zelkora/defaults.json" "$before"
/usr/bin/python3 - "$HOME/.config/Zelkora/defaults.json" <<'PY'
import base64, json, sys
settings = json.load(open(sys.argv[1]))
boards = json.loads(base64.b64decode(settings["detachedFileShelfBoards.v1"]["$data"]))
print("stored boards " + " | ".join(b["name"] + ":" + str(len(b["files"])) for b in boards))
PY
kill -0 "$zelkora" 2>/dev/null && echo "still running"
)SH";

// Runs behind the prelude the test puts in front of it, which has to supply names such as
// wait_for, walk, showing and press. The order matters: the count, tile and chip of the stored
// board are read before Create Board is pressed, because the new board then takes over the view
// and the count is read again. first() passes over nodes that are not showing, and the count is
// taken from the node's description, not its name.
const char* kReader = R"PY(
def shelf_window():
    for app in program_apps():
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            if window is not None and window.name == "File Shelf" and showing(window):
                return window
    return None

def first(window, name):
    nodes = [n for n in walk(window) if (n.name or "") == name and showing(n)]
    return nodes[0] if nodes else None

def text_of(node):
    return node.description or ""

window = wait_for(shelf_window)
if window is None:
    print("no File Shelf window over AT-SPI", flush=True)
    sys.exit(1)
count = wait_for(lambda: first(window, "File Count"))
print("count " + (text_of(count) if count else "none"), flush=True)
print("tile report.txt" if wait_for(lambda: first(window, "report.txt"), 5) else "no tile", flush=True)
print("board Default" if first(window, "Default") else "no board chip", flush=True)

press(first(window, "Create Board"))
field = wait_for(lambda: first(window, "New Board Name"), 5)
if field is None:
    print("no board name field", flush=True)
    sys.exit(1)
field.queryEditableText().setTextContents("Trip")
press(first(window, "Save Board"))
print("board Trip" if wait_for(lambda: first(window, "Trip"), 5) else "no Trip chip", flush=True)
count = first(window, "File Count")
print("count after new board " + (text_of(count) if count else "none"), flush=True)
print("empty shelf" if wait_for(lambda: first(window, "Drop files or text here"), 5) else "not empty", flush=True)
)PY";

}  // namespace

TEST(FileShelfProgram, TheHotkeyOpensTheShelfWithItsBoardAndTheBoardBarMakesBoards) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("shelf"));
  // The same path is written to disk, stored in the board and checked at the end.
  const QString report = home + QStringLiteral("/Documents/report.txt");
  QDir().mkpath(home + QStringLiteral("/Documents"));
  QFile file(report);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("quarterly figures");
  // Closing flushes the text, so the file is complete before the program starts.
  file.close();
  // One board with one file: this is what later gives "count 1" and "Default:1", while the board
  // made in the window adds "Trip:0".
  const QJsonArray boards{QJsonObject{
      {QStringLiteral("id"), QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF")},
      {QStringLiteral("name"), QStringLiteral("Default")},
      {QStringLiteral("files"), QJsonArray{QJsonObject{{QStringLiteral("path"), report}}}}}};
  // The boards are stored as compact JSON, in base64, under a "$data" key; the script undoes the
  // same steps in reverse when it reads them back.
  ProgramSession::writeSettings(
      home, {{QStringLiteral("enableFileShelfHotkey"), true},
             {QStringLiteral("isCloudKitSyncEnabled"), false},
             {QStringLiteral("detachedFileShelfBoards.v1"),
              QJsonObject{{QStringLiteral("$data"),
                           QString::fromLatin1(QJsonDocument(boards)
                                                   .toJson(QJsonDocument::Compact)
                                                   .toBase64())}}}});

  QByteArray output;
  // The result is not asserted here; the expectations below judge the run by its output and print
  // all of it when one fails.
  ProgramSession::runProgram(home, QString::fromUtf8(kScript),
                             {ProgramSession::atspiPrelude() + QString::fromUtf8(kReader)}, 90000,
                             &output);
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("file shelf shown"))) << text;
  // The line end keeps a count such as 10 from matching.
  EXPECT_TRUE(out.contains(QStringLiteral("count 1\n"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("tile report.txt"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("board Default"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("board Trip"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("count after new board 0"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("empty shelf"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("file shelf closed"))) << text;
  // Both boards in one string, so their order is checked along with their counts.
  EXPECT_TRUE(out.contains(QStringLiteral("stored boards Default:1 | Trip:0"))) << text;
  // Printed when `kill -0`, which sends no signal, still finds the process after the window has
  // closed.
  EXPECT_TRUE(out.contains(QStringLiteral("still running"))) << text;
  EXPECT_TRUE(QFile::exists(report)) << "a user's file is never deleted";
}
