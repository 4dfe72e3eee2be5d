// SPDX-License-Identifier: GPL-3.0-or-later
// The history list as a user meets it: a window of the list over a real store and the real X
// clipboard, started in a D-Bus session of its own with accessibility on. A reader on the
// AT-SPI bus finds the rows by their text (a concealed one only as bullets), clicks one with the
// pointer, and the clipboard then holds that row's text.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include "Support/ProgramSession.h"

namespace {

// Waits up to 30 s for the rows of the list window, prints "row <name>" for each, clicks the row
// named by argv[1] with xdotool and prints "clipboard <text>" with what the clipboard then holds.
const char* kUser = R"PY(
wanted = sys.argv[1]

def find_rows():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and (app.name or "") == "zelkora-history-list":
            return find(app, (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_CELL))
    return []

deadline = time.time() + 30
found = []
while time.time() < deadline:
    found = find_rows()
    if len(found) >= 3:
        break
    time.sleep(0.25)
for row in found:
    print("row " + (row.name or ""), flush=True)
target = [row for row in found if row.name == wanted]
if not target:
    print("no row " + wanted, flush=True)
    sys.exit(1)
box = target[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
x, y = box.x + box.width // 2, box.y + box.height // 2
subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)
text = ""
for _ in range(40):
    time.sleep(0.25)
    out = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                         text=True, timeout=5)
    text = out.stdout
    if text == wanted:
        break
print("clipboard " + text, flush=True)
sys.exit(0 if text == wanted else 1)
)PY";

}  // namespace

TEST(HistoryListAccessibility, AUserReadsTheRowsAndCopiesOneByClickingIt) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("xclip")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("list"));
  {
    QFile settings(home + QStringLiteral("/.config/Zelkora/defaults.json"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // A click copies at once.
    settings.write(QJsonDocument(QJsonObject{{"singleClickAction", "copy"},
                                             {"doubleClickAction", "disabled"}})
                       .toJson());
  }

  const QString wanted = QStringLiteral("Meeting moved to room 4B");
  // The window runs under a Secret Service that refuses every call at once: a keyring daemon
  // started on demand in a fresh session puts up its "create a keyring" dialog, and that dialog
  // would take the click meant for the row.
  const QString script = QStringLiteral(
      "refuse_secrets\n"
      "\"$program\" \"Shopping: milk, eggs\" --concealed \"hunter2 secret\" \"$2\" & remember $!\n"
      "/usr/bin/python3 -c \"$1\" \"$2\"\n");
  QByteArray output;
  int exitCode = -1;
  ProgramSession::run(home, QStringLiteral(HISTORY_LIST_WINDOW_PATH),
                      QFileInfo(QStringLiteral(HISTORY_LIST_WINDOW_PATH)).absolutePath(), script,
                      {ProgramSession::atspiPrelude() + QString::fromUtf8(kUser), wanted}, 60000,
                      &output, &exitCode);
  const QString text = QString::fromUtf8(output);
  EXPECT_EQ(exitCode, 0) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("row ") + wanted)) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("row Shopping: milk, eggs"))) << text.toStdString();
  // The concealed row reads as bullets, never as its text.
  EXPECT_FALSE(text.contains(QStringLiteral("hunter2"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("row ") + QString(6, QChar(0x2022))))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("clipboard ") + wanted)) << text.toStdString();
}
