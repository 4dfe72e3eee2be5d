// The footer of the real program's history window under the test X server: its controls are
// named for a screen reader, and the pause button pressed over AT-SPI stops the capture (a copy
// made then does not join the history) and turns into the resume button.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "Support/ProgramSession.h"

namespace {

const char* kScript = R"SH(
reader="$1"
refuse_secrets
start_program
sleep 1
copy --target "text/plain=first item"
kill "$clip"; clip=""
"$program" --action open; echo "open exited $?"
wait_shown && echo "shown" || { echo "not shown"; cat "$HOME/program.log"; exit 1; }
/usr/bin/python3 -c "$reader" pause >"$HOME/reader.log"; cat "$HOME/reader.log"
copy --target "text/plain=copied while paused"
sleep 1.5
kill "$clip"; clip=""
/usr/bin/python3 -c "$reader" rows >"$HOME/reader2.log"; cat "$HOME/reader2.log"
)SH";

const char* kReader = R"PY(
def footer_buttons():
    for app in program_apps():
        for footer in find(app, (pyatspi.ROLE_FILLER, pyatspi.ROLE_PANEL)):
            if footer.name == "Footer":
                names = [b.name for b in find(footer, (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON))
                         if b.getState().contains(pyatspi.STATE_SHOWING)]
                if names:
                    return (footer, names)
    return None

def rows():
    for app in program_apps():
        for lst in find(app, (pyatspi.ROLE_LIST,)):
            if lst.name == "History items":
                return [item.name for item in find(lst, (pyatspi.ROLE_LIST_ITEM,))]
    return None

if sys.argv[1] == "pause":
    found = wait_for(footer_buttons)
    if not found:
        print("no footer", flush=True)
        sys.exit(1)
    footer, names = found
    print("buttons " + " | ".join(names), flush=True)
    pause = [b for b in find(footer, (pyatspi.ROLE_PUSH_BUTTON,)) if b.name == "Disable Zelkora"]
    if not pause:
        sys.exit(1)
    pause[0].queryAction().doAction(0)
    resumed = wait_for(lambda: "Enable Zelkora" in (footer_buttons() or (None, []))[1])
    print("after pause " + ("Enable Zelkora" if resumed else "unchanged"), flush=True)
else:
    names = wait_for(rows)
    print("rows " + " | ".join(names or []), flush=True)
)PY";

}  // namespace

TEST(FooterProgram, ThePauseButtonStopsTheCaptureAndBecomesResume) {
  const QString missing = ProgramSession::unavailable({});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  QByteArray output;
  ASSERT_TRUE(ProgramSession::run(
      ProgramSession::freshHome(QStringLiteral("footer")), QStringLiteral(ZELKORA_PROGRAM_PATH),
      QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(), QString::fromUtf8(kScript),
      {ProgramSession::atspiPrelude() + QString::fromUtf8(kReader)}, 90000, &output))
      << output.toStdString();
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("shown"))) << text;
  // The footer's icon buttons carry names.
  EXPECT_TRUE(out.contains(QStringLiteral("Disable Zelkora"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("Clear History"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("after pause Enable Zelkora"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("rows first item"))) << text;
  EXPECT_FALSE(out.contains(QStringLiteral("copied while paused"))) << text;
}
