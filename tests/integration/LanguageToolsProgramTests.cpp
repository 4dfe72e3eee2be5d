// SPDX-License-Identifier: GPL-3.0-or-later
// The language tools of the real program under the test X server (openbox, a tray): the item
// menu's "Analyze Text" opens the analysis window beside the pointer, which streams the answer
// of a chat-completions server on 127.0.0.1 (a stand-in written in Python here), and
// "Translate" shows the Apertium translation at the row.
#include <gtest/gtest.h>

#include <QJsonObject>
#include <QStandardPaths>

#include "Support/ProgramSession.h"

namespace {

const char* kScript = R"SH(
finder="$1"
server_code="$2"
port_file="$HOME/llm.port"
/usr/bin/python3 -c "$server_code" "$port_file" >"$HOME/llm.log" 2>&1 & remember $!
for _ in $(seq 1 50); do [ -s "$port_file" ] && break; sleep 0.1; done
port=$(cat "$port_file")
# The server is set before the start, as a user sets it in the settings.
/usr/bin/python3 - "$XDG_CONFIG_HOME/Zelkora/defaults.json" "$port" <<'PY'
import json, sys
path, port = sys.argv[1], sys.argv[2]
settings = json.load(open(path))
settings["languageModelServerURL"] = "http://127.0.0.1:%s" % port
json.dump(settings, open(path, "w"))
PY
analysis() { visible_window '^Language Model Analysis$'; }
choose() {
  xdotool mousemove $1 click 3
  wait_menu || echo "no menu"
  menu=$(atspi 'print(read_menu() or "", flush=True)')
  echo "$menu"
  downs=$(printf '%s\n' "${menu#menu }" | awk -F' \\| ' -v want="$2" '{for (i = 1; i <= NF; i++) { name = $i; sub(/\t.*/, "", name); if (name == want) { print i - 1; exit } }}')
  [ -n "$downs" ] || { echo "no entry $2"; xdotool key Escape; return 1; }
  # spacing: one key after the other
  for _ in $(seq 1 "$downs"); do xdotool key Down; sleep 0.1; done
  xdotool key Return
  wait_no_menu
}

start_desktop
copy --target "text/plain=The house is big."
kill "$clip"; clip=""
open_history
where=$(atspi "$finder" row) || { echo "no row"; exit 1; }
choose "$where" "Translate" || exit 1
# The translation opens as a pop-up once the menu has closed; Escape closes it (a click while it
# is open would only close it).
wait_menu || echo "no translation"
atspi "$finder" translation shown
shot translation
xdotool key Escape
wait_no_menu || echo "the translation stays"
atspi "$finder" translation gone
open_history
choose "$where" "Analyze Text" || exit 1
for _ in $(seq 1 50); do [ -n "$(analysis)" ] && break; sleep 0.1; done
[ -n "$(analysis)" ] && echo "analysis window shown" || { tail -30 "$HOME/program.log"; exit 1; }
atspi "$finder" answer
shot analysis
grep -c '"content": "Task: General Information' "$HOME/llm.log" | sed 's/^/requests /'
grep -c 'The house is big' "$HOME/program.log" | sed 's/^/item text in the log /'
exit 0
)SH";

// "row": the history row of the item. "answer": waits for the streamed answer's label.
const char* kFinder = R"PY(
def row():
    rows = [n for app in program_apps() for n in walk(app)
            if n.name == "The house is big." and n.getRole() == pyatspi.ROLE_LIST_ITEM and showing(n)]
    return centre(rows[0]) if rows else None

def answer():
    return [n for app in program_apps() for n in walk(app)
            if (n.name or "").startswith("A short answer") and showing(n)]

def translation_windows():
    # The application's windows that hold the translation (its title): a reader walking the
    # program's windows meets the pop-up there while it is shown.
    return [window for app in program_apps()
            for window in (app.getChildAtIndex(i) for i in range(app.childCount))
            if find_where(window, lambda n: n.name == "Translate" and
                          n.getRole() == pyatspi.ROLE_LABEL)]

if sys.argv[1] == "translation":
    if sys.argv[2] == "shown":
        found = wait_for(translation_windows, 10)
        print("translation among the windows: %d, parent %s" % (
            len(found or []), found[0].parent.getRoleName() if found else "none"), flush=True)
    else:
        gone = wait_for(lambda: not translation_windows(), 10)
        print("translation left the windows" if gone else "translation still among the windows",
              flush=True)
    sys.exit(0)
if sys.argv[1] == "row":
    where = wait_for(row)
    print(where or "", flush=True)
    sys.exit(0 if where else 1)
found = wait_for(lambda: [n for n in answer() if n.name.endswith("in three pieces.")], 20)
print("answer " + (found[0].name if found else "none"), flush=True)
)PY";

// A chat-completions server that streams its answer in three pieces, a moment apart, and logs
// the request bodies it got.
const char* kServer = R"PY(
import http.server, json, sys, time
class Handler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        print(json.dumps(json.loads(body), indent=1), flush=True)
        self.send_response(200)
        self.send_header("Content-Type", "text/event-stream")
        self.send_header("Connection", "close")
        self.end_headers()
        for piece in ["A short answer", ", streamed", " in three pieces."]:
            chunk = {"choices": [{"index": 0, "delta": {"content": piece}}]}
            self.wfile.write(b"data: " + json.dumps(chunk).encode() + b"\n\n")
            self.wfile.flush()
            # spacing: the streamed answer's pieces come apart
            time.sleep(0.3)
        self.wfile.write(b"data: [DONE]\n\n")
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
open(sys.argv[1], "w").write(str(server.server_address[1]))
server.serve_forever()
)PY";

}  // namespace

// Needs the desktop tools and Apertium, but no language model: the answer is fixed text from the
// server in kServer, so it can be compared word for word.
TEST(LanguageToolsProgram, TheItemMenuTranslatesAndAnalysesWithTheLocalTools) {
  const QString missing =
      ProgramSession::unavailable({QStringLiteral("trayer"), QStringLiteral("xdotool")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  // Looked up apart from the other tools so that the skip message can say how to install it.
  // Without it there would be no translation for the pop-up to show.
  if (QStandardPaths::findExecutable(QStringLiteral("apertium")).isEmpty())
    GTEST_SKIP() << "apertium is not installed (scripts/install-deps installs it)";
  // The settings file has to be written into this home before the session runs, because the script
  // loads the existing file, adds the server's address to it and saves it again.
  const QString home = ProgramSession::freshHome(QStringLiteral("language"));
  // The analysis entry rather than the Writing Tools.
  ProgramSession::writeSettings(home, {{QStringLiteral("useNativeAppleIntelligence"), false}});
  QByteArray output;
  // The order of the two extra arguments matters: the script reads the finder as $1 and the
  // server's source as $2, and runs the latter with python3 -c.
  ProgramSession::runProgram(home, QString::fromUtf8(kScript),
                             {QString::fromUtf8(kFinder), QString::fromUtf8(kServer)}, 120000,
                             &output);
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  // The script prints the menu's entries before it chooses one, so the entry's name shows up in
  // the output as well as in the window.
  EXPECT_TRUE(out.contains(QStringLiteral("Translate"))) << text;
  // These two lines are printed only when a wait ran out: the pop-up did not open after the menu
  // closed, or Escape did not close it. Their absence is therefore the good result.
  EXPECT_FALSE(out.contains(QStringLiteral("no translation"))) << text;
  EXPECT_FALSE(out.contains(QStringLiteral("the translation stays"))) << text;
  // The pop-up is one of the program's windows for a screen reader while it shows, and only then.
  EXPECT_TRUE(out.contains(QStringLiteral("translation among the windows: 1, parent application")))
      << text;
  // Checked after Escape by waiting until no window of the program holds the "Translate" label any
  // more, so a pop-up that is hidden but still listed for a reader would fail here.
  EXPECT_TRUE(out.contains(QStringLiteral("translation left the windows"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("analysis window shown"))) << text;
  // The server sends "A short answer", ", streamed" and " in three pieces." one after the other.
  // The finder waits for a label with both the beginning and the end, so the whole sentence shows
  // that the pieces were joined in order and none was lost.
  EXPECT_TRUE(out.contains(QStringLiteral("answer A short answer, streamed in three pieces."))) << text;
  // The server logs each request body as indented JSON, which puts the message content on a line
  // of its own, so counting matching lines counts requests. One means that the analysis was asked
  // for once and with the General Information task.
  EXPECT_TRUE(out.contains(QStringLiteral("requests 1"))) << text;
  // The copied text must not turn up in the program's log: clipboard contents can be private, and
  // neither language tool may write them there.
  EXPECT_TRUE(out.contains(QStringLiteral("item text in the log 0"))) << text;
}
