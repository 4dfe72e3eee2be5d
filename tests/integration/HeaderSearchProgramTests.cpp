// SPDX-License-Identifier: GPL-3.0-or-later
// The search in the header of the real program's history window under the test X server: with
// three texts and one image copied, typing in the window starts the search (the first letter
// goes to the field), a reader on the AT-SPI bus sees the suggestion list open while the text
// keeps the keyboard, Return makes the suggestion a token and the rows narrow to the image;
// typing "type:image" becomes that token at once; Escape ends the search and every row is back.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "Support/ProgramSession.h"

namespace {

const char* kScript = R"SH(
reader="$1"
write_png "$HOME/dot.png"
refuse_secrets
start_program
copy --target "text/plain=first note"
copy --target "image/png=@$HOME/dot.png"
copy --target "text/plain=second note"
copy --target "text/plain=third note"
kill "$clip"; clip=""
open_history
window=$(shown)
xdotool windowactivate --sync "$window" 2>/dev/null
wait_active "$window"
/usr/bin/python3 -c "$reader" rows 4 || { cat "$HOME/program.log"; exit 1; }
xdotool type --delay 120 "imag"
/usr/bin/python3 -c "$reader" suggestions || { cat "$HOME/program.log"; exit 1; }
xdotool key Return
/usr/bin/python3 -c "$reader" rows 1 || exit 1
/usr/bin/python3 -c "$reader" capsule || exit 1
# Backspace in the empty text takes the token away.
xdotool key BackSpace
/usr/bin/python3 -c "$reader" rows 4 || exit 1
xdotool type --delay 120 "type:image"
/usr/bin/python3 -c "$reader" rows 1 || exit 1
/usr/bin/python3 -c "$reader" capsule || exit 1
# Escape with only a token left ends the search: no token, all rows, the magnifier back.
xdotool key Escape
/usr/bin/python3 -c "$reader" rows 4 || exit 1
/usr/bin/python3 -c "$reader" header || exit 1
)SH";

const char* kReader = R"PY(
def rows():
    for app in program_apps():
        for lst in find(app, (pyatspi.ROLE_LIST,)):
            if lst.name == "History items" and showing(lst):
                return [item.name for item in find(lst, (pyatspi.ROLE_LIST_ITEM,))]
    return None

def field_text():
    fields = named("Search text")
    if not fields:
        return None
    text = fields[0].queryText()
    return text.getText(0, text.characterCount)

step = sys.argv[1]
if step == "rows":
    want = int(sys.argv[2])
    names = wait_for(lambda: (lambda r: r if r is not None and len(r) == want else None)(rows()))
    print("rows %d: %s" % (want, " | ".join(names)) if names else
          "rows not %d: %s" % (want, " | ".join(rows() or [])), flush=True)
    sys.exit(0 if names else 1)
elif step == "suggestions":
    lists = wait_for(lambda: named("Filter suggestions"))
    if not lists:
        print("no suggestion list; text %s; rows %s" % (field_text(), rows()), flush=True)
        sys.exit(1)
    names = [n.name for n in walk(lists[0]) if n.getRole() in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_LIST_ITEM)]
    print("suggestions " + ",".join(names), flush=True)
    # The text has the keyboard while the list shows.
    fields = named("Search text")
    focused = bool(fields) and fields[0].getState().contains(pyatspi.STATE_FOCUSED)
    print("text %s %s" % (field_text(), "focused" if focused else "unfocused"), flush=True)
elif step == "capsule":
    found = wait_for(lambda: named("Remove filter Images"))
    print("capsule " + ("Remove filter Images" if found else "missing") +
          ", text '%s'" % field_text(), flush=True)
    sys.exit(0 if found else 1)
elif step == "header":
    found = wait_for(lambda: named("Search"))
    print("magnifier " + ("shown" if found else "missing") +
          ", field " + ("shown" if named("Search text") else "hidden"), flush=True)
    sys.exit(0 if found else 1)
)PY";

}  // namespace

TEST(HeaderSearchProgram, TypingATokenShowsSuggestionsAndFiltersTheRowsToTheImage) {
  const QString missing = ProgramSession::unavailable({});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  QByteArray output;
  const bool ran = ProgramSession::run(
      ProgramSession::freshHome(QStringLiteral("header")), QStringLiteral(ZELKORA_PROGRAM_PATH),
      QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(), QString::fromUtf8(kScript),
      {ProgramSession::atspiPrelude() + QString::fromUtf8(kReader)}, 120000, &output);
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  ASSERT_TRUE(ran) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("rows 4:"))) << text;
  // The suggestion list opened under the field while the text kept the keyboard.
  EXPECT_TRUE(out.contains(QStringLiteral("suggestions "))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("Images"))) << text;
  EXPECT_TRUE(out.contains(QStringLiteral("text imag focused"))) << text;
  // The token narrowed the rows to the image item, twice (chosen and typed), the text empty.
  EXPECT_EQ(out.count(QStringLiteral("rows 1:")), 2) << text;
  EXPECT_EQ(out.count(QStringLiteral("capsule Remove filter Images, text ''")), 2) << text;
  EXPECT_FALSE(out.section(QStringLiteral("rows 1:"), 1, 1).section(QLatin1Char('\n'), 0, 0)
                   .contains(QStringLiteral("note")))
      << text;
  EXPECT_TRUE(out.contains(QStringLiteral("magnifier shown, field hidden"))) << text;
}
