// The detail panel inside the real program, as a user meets it: two copies taken from the real X
// clipboard, the history window opened with the panel beside its list, the panel's text read over
// AT-SPI, then the arrow key moves the selection and the panel shows the other copy.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include "Support/ProgramSession.h"

namespace {

const char* kScript = R"SH(
reader="$1"; newest="$2"; older="$3"
start_tray
start_accessibility
refuse_secrets
start_program
sleep 1
copy --target "text/plain=$older"
copy --target "text/plain=$newest"

"$program" --action open; echo "open exited $?"
wait_shown && echo "history shown" || { echo "not shown"; tail -30 "$HOME/program.log"; exit 1; }
sleep 0.5
/usr/bin/python3 -c "$reader" "$newest" "$older" "$(shown)"; status=$?
[ $status -eq 0 ] || tail -30 "$HOME/program.log"
exit $status
)SH";

// Reads the panel's text until it is argv[1], presses Down in the window argv[3], then reads it
// until it is argv[2]. Prints "panel <text>" for each text read and the names of the panel's
// buttons as "button <name>".
const char* kReader = R"PY(
newest, older, window = sys.argv[1], sys.argv[2], sys.argv[3]

def find_where(node, test, depth=0):
    if node is None or depth > 20:
        return []
    found = []
    try:
        if test(node):
            found.append(node)
        for i in range(node.childCount):
            found += find_where(node.getChildAtIndex(i), test, depth + 1)
    except Exception:
        pass
    return found

def panel():
    for app in program_apps():
        panels = find_where(app, lambda n: n.name == "Detail Preview" and n.getRole() != pyatspi.ROLE_LABEL)
        if panels:
            return panels[0]
    return None

def panel_text():
    p = panel()
    views = find_where(p, lambda n: n.name == "Item text") if p is not None else []
    if not views:
        return None
    t = views[0].queryText()
    return t.getText(0, t.characterCount)

def read_until(expected):
    seen = []
    def matches():
        seen.append(panel_text())
        return seen[-1] == expected
    ok = wait_for(matches)
    print("panel " + str(seen[-1] if seen else None), flush=True)
    return bool(ok)

if not read_until(newest):
    sys.exit(1)
buttons = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON)
for b in find(panel(), buttons):
    print("button " + (b.name or ""), flush=True)
subprocess.run(["xdotool", "windowactivate", "--sync", window], check=False)
time.sleep(0.3)
subprocess.run(["xdotool", "key", "--window", window, "Down"], check=True)
sys.exit(0 if read_until(older) else 1)
)PY";

}  // namespace

TEST(DetailPanelAccessibility, SelectingARowShowsItsTextInTheDetailPanel) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("detail"));
  {
    QFile settings(home + QStringLiteral("/.config/Zelkora/defaults.json"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(QJsonDocument(QJsonObject{{"detailPanelExpanded", true}}).toJson());
  }
  const QString newest = QStringLiteral("Agenda: budget, hiring <b>plan</b>");
  const QString older = QStringLiteral("Meeting moved to room 4B");
  QByteArray output;
  int exitCode = -1;
  const bool ended = ProgramSession::run(
      home, QStringLiteral(ZELKORA_PROGRAM_PATH),
      QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(), QString::fromUtf8(kScript),
      {ProgramSession::atspiPrelude() + QString::fromUtf8(kReader), newest, older}, 90000, &output,
      &exitCode);
  const QString text = QString::fromUtf8(output);
  EXPECT_TRUE(ended) << text.toStdString();
  EXPECT_EQ(exitCode, 0) << text.toStdString();
  // The newest copy first (its markup as plain text), then the older one after the arrow key.
  EXPECT_TRUE(text.contains(QStringLiteral("panel ") + newest)) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("panel ") + older)) << text.toStdString();
  // The icon-only actions are named.
  for (const char* name : {"Copy", "Delete", "Save as File", "Plain Text"})
    EXPECT_TRUE(text.contains(QStringLiteral("button ") + QString::fromLatin1(name)))
        << name << "\n" << text.toStdString();
}
