// SPDX-License-Identifier: GPL-3.0-or-later
// "Split Text…" in the item menu of the real program under the test X server (openbox, a tray):
// the split window opens for the row's text, a typed delimiter and Return replace the item by its
// pieces in the history, and the window closes.
#include <gtest/gtest.h>

#include "Support/ProgramSession.h"

namespace {

const char* kScript = R"SH(
finder="$1"
split_window() { visible_window '^Split Text$'; }
wait_split() { for _ in $(seq 1 60); do [ -n "$(split_window)" ] && return 0; sleep 0.1; done; return 1; }
start_desktop
copy --target "text/plain=red;green;blue"
kill "$clip"; clip=""
open_history
where=$(atspi "$finder" row) || { echo "no row"; exit 1; }
choose_menu_entry "$where" "Split Text…" || exit 1
wait_split && echo "split window shown" || { echo "no split window"; tail -40 "$HOME/program.log"; exit 1; }
xdotool windowactivate --sync "$(split_window)" 2>/dev/null
wait_active "$(split_window)"
xdotool type --delay 80 ";"
# Until the window's preview follows the separator typed: "blue" a piece of its own.
atspi 'wait_for(lambda: any((c.name or "").endswith("blue") and ";" not in (c.name or "")
                            for n in named("Preview") for c in walk(n)), 10)'
shot split-text-program
xdotool key Return
for _ in $(seq 1 30); do [ -z "$(split_window)" ] && break; sleep 0.1; done
[ -z "$(split_window)" ] && echo "split window closed"
open_and_read_rows
)SH";

const char* kFinder = R"PY(
def row():
    rows = [n for app in program_apps() for n in walk(app)
            if (n.name or "").startswith("red;green") and n.getRole() == pyatspi.ROLE_LIST_ITEM and showing(n)]
    return centre(rows[0]) if rows else None
where = wait_for(row)
print(where or "", flush=True)
sys.exit(0 if where else 1)
)PY";

}  // namespace

TEST(SplitTextProgram, TheItemMenuSplitsARowIntoItsPieces) {
  const QString missing =
      ProgramSession::unavailable({QStringLiteral("trayer"), QStringLiteral("xdotool")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  QByteArray output;
  ProgramSession::runProgram(ProgramSession::freshHome(QStringLiteral("split")),
                             QString::fromUtf8(kScript), {QString::fromUtf8(kFinder)}, 90000,
                             &output);
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("split window shown"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("split window closed"))) << text;
  // The pieces take the item's place, first piece first.
  EXPECT_TRUE(out.contains(QStringLiteral("rows red | green | blue"))) << text;
}
