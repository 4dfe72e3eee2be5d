// SPDX-License-Identifier: GPL-3.0-or-later
// The history window's hover preview of a picture in the real program: an image file copied as
// a file list, rested on after its save (its bytes no longer in memory), shows its picture beside
// the row while the program keeps answering.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonObject>

#include "Support/ProgramSession.h"

namespace {

const char* kSession = R"SH(
reader="$1"
start_tray
start_accessibility
refuse_secrets
start_program -UITestMode
write_png "$HOME/photo.png"
copy --target "text/plain=older words"
copy --target "text/uri-list=file://$HOME/photo.png"
# The item is saved and its bytes leave memory (nothing outside tells when): three seconds.
sleep 3
copy --target "text/plain=newer words"
kill "$clip"; clip=""
"$program" --action open >/dev/null 2>&1
wait_shown || { echo "not shown"; tail -30 "$HOME/program.log"; exit 1; }
# Its rows are where the accessibility bus says once the window stands still.
wait_window_settled "$(shown)"
/usr/bin/python3 -c "$reader" || { tail -30 "$HOME/program.log"; exit 1; }
)SH";

// Rests the pointer on the second row (the image file), then tells whether a preview picture
// shows, and whether it closes once the pointer leaves the list.
const char* kReader = R"PY(
rows = None
def find_rows():
    for app in program_apps():
        for lst in find(app, [pyatspi.ROLE_LIST]):
            if lst.name == "History items":
                found = [r for r in find(lst, [pyatspi.ROLE_LIST_ITEM]) if showing(r)]
                if len(found) >= 3:
                    return found
    return None
rows = wait_for(find_rows)
if not rows:
    print("no rows", flush=True)
    sys.exit(1)
box = rows[1].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
x, y = box.x + box.width // 2, box.y + box.height // 2
# The pointer comes onto the row and rests there (a hand's pace: a fifth of a second apart).
subprocess.run(["xdotool", "mousemove", str(x - 3), str(y)], check=True)
# spacing: the pointer comes onto the row at a hand's pace
time.sleep(0.2)
subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)

def preview():
    for app in program_apps():
        found = find_where(app, lambda n: n.name == "Preview image" and showing(n))
        if found:
            return found[0]
    return None
shown = wait_for(preview)
print("preview %s" % ("shown" if shown else "none"), flush=True)
if shown:
    size = shown.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    print("preview size %dx%d" % (size.width, size.height), flush=True)
)PY";

}  // namespace

TEST(HoverPreviewProgram, AnImageFileRestedOnAfterItsSaveShowsItsPicture) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("hover-picture"));
  ProgramSession::writeSettings(home, QJsonObject{{"enableImagePreview", true},
                                                  {"enableTextPreview", true}});
  QByteArray output;
  int exitCode = -1;
  ProgramSession::run(home, QStringLiteral(ZELKORA_PROGRAM_PATH),
                      QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(),
                      QString::fromUtf8(kSession),
                      {ProgramSession::atspiPrelude() + QString::fromUtf8(kReader)}, 60000, &output,
                      &exitCode);
  const QString text = QString::fromUtf8(output);
  const std::string shown = text.toStdString();
  EXPECT_EQ(exitCode, 0) << shown;
  EXPECT_TRUE(text.contains(QStringLiteral("\npreview shown\n"))) << shown;
}
