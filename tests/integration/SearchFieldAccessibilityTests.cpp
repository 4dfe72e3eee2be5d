// SPDX-License-Identifier: GPL-3.0-or-later
// The header's search as a user meets it: a window of the header over a history list on a real
// store, started in a D-Bus session of its own with accessibility on. A user types into the
// search field with the keyboard; a reader on the AT-SPI bus sees the suggestion list open under
// the field and the rows of the list follow the tokens. The clear button, the Escape steps, the
// filter button's list and Backspace on an empty text act on the tokens and the text.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>

#include "Support/ProgramSession.h"

namespace {

// The user, after the session's Python helpers: types with xdotool and reads over AT-SPI. Prints
// "rows N" after each step, "suggestions A,B" when the list shows, and fails with a message when
// a step does not come about within its time.
const char* kUser = R"PY(
def app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        a = desktop.getChildAtIndex(i)
        if a is not None and (a.name or "") == "zelkora-search-field":
            return a
    return None

def rows():
    return find(app(), (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_CELL))

ALL_ROLES = tuple(range(0, 200))

def named(name):
    return [n for n in find(app(), ALL_ROLES) if (n.name or "") == name]

def wait(what, test, seconds=15):
    value = wait_for(test, seconds)
    if value:
        return value
    print("timeout " + what, flush=True)
    sys.exit(1)

def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "60"] + list(keys), check=True)

def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "80", text], check=True)

all_rows = wait("rows", lambda: len(rows()) >= 3 and rows())
print("rows %d" % len(all_rows), flush=True)
field = wait("search text", lambda: named("Search text"))[0]
box = field.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2),
                str(box.y + box.height // 2), "click", "1"], check=True)
wait("search text focused", lambda: field.getState().contains(pyatspi.STATE_FOCUSED) or None)

type_text("imag")
lists = wait("suggestion list", lambda: named("Filter suggestions"))
names = [n.name for n in find(lists[0], (pyatspi.ROLE_PUSH_BUTTON,))]
print("suggestions " + ",".join(names), flush=True)
# The text keeps the keyboard while the list shows: more typing goes on into it.
text = field.queryText()
print("text " + text.getText(0, text.characterCount), flush=True)

key("Return")
one = wait("rows after the token", lambda: len(rows()) == 1 and rows())
print("rows %d" % len(one), flush=True)
wait("capsule", lambda: named("Remove filter Images"))

key("BackSpace")
wait("rows after removing the token", lambda: len(rows()) >= 3)
print("rows %d" % len(rows()), flush=True)

type_text("type:image")
one = wait("rows after type:image", lambda: len(rows()) == 1 and rows())
print("rows %d" % len(one), flush=True)
text = field.queryText()
print("text after " + text.getText(0, text.characterCount), flush=True)

def shown(name, role=pyatspi.ROLE_PUSH_BUTTON):
    return [n for n in named(name) if n.getRole() == role and showing(n)]

def field_text():
    t = field.queryText()
    return t.getText(0, t.characterCount)

# The clear button shows while there is a token or text; it empties both.
clear = wait("clear button", lambda: shown("Clear search"))
press(clear[0])
wait("rows after the clear button", lambda: len(rows()) >= 3)
wait("capsule gone after the clear button", lambda: not named("Remove filter Images") or None)
print("rows after clear %d" % len(rows()), flush=True)
wait_for(lambda: not shown("Clear search"), 5)
print("clear button " + ("shown" if shown("Clear search") else "hidden"), flush=True)

# Escape first closes the suggestions and keeps the text, then empties the text.
type_text("imag")
wait("suggestions again", lambda: named("Filter suggestions"))
key("Escape")
wait("suggestions closed by Escape", lambda: not named("Filter suggestions") or None)
print("text after one Escape " + field_text(), flush=True)
key("Escape")
wait("text emptied by Escape", lambda: field_text() == "" or None)
print("text after two Escapes " + field_text(), flush=True)

# The filter button's list: a pick becomes a token, and Backspace in the empty text takes the
# last token off again.
filters = wait("filter button", lambda: shown("Filters"))
menu = popup_after(lambda: press(filters[0]), app_name="zelkora-search-field")
if menu is None:
    print("timeout filter list", flush=True)
    sys.exit(1)
picks = [n.name for n in walk(menu) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name]
print("filter list " + ",".join(picks), flush=True)
images = [n for n in walk(menu) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "Images"]
press(images[0])
one = wait("rows after the filter pick", lambda: len(rows()) == 1 and rows())
print("rows after pick %d" % len(one), flush=True)
wait("capsule after the pick", lambda: named("Remove filter Images"))
key("BackSpace")
wait("rows after Backspace", lambda: len(rows()) >= 3)
print("rows after Backspace %d" % len(rows()), flush=True)
)PY";

}  // namespace

TEST(SearchFieldAccessibility, TypingATokenShowsSuggestionsAndFiltersTheRows) {
  const QString missing = ProgramSession::unavailable({});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();

  // Under a Secret Service that refuses at once: a keyring dialog would take the keys.
  const QString script = QStringLiteral(
      "refuse_secrets\n"
      "\"$program\" \"Shopping: milk, eggs\" \"Meeting moved to room 4B\" "
      ">\"$HOME/program.log\" 2>&1 & remember $!\n"
      "/usr/bin/python3 -c \"$1\" || { cat \"$HOME/program.log\"; exit 1; }\n");
  QByteArray output;
  int exitCode = -1;
  ProgramSession::run(ProgramSession::freshHome(QStringLiteral("search")),
                      QStringLiteral(SEARCH_FIELD_WINDOW_PATH),
                      QFileInfo(QStringLiteral(SEARCH_FIELD_WINDOW_PATH)).absolutePath(), script,
                      {ProgramSession::atspiPrelude() + QString::fromUtf8(kUser)}, 90000, &output,
                      &exitCode);
  const QString text = QString::fromUtf8(output);
  EXPECT_EQ(exitCode, 0) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("rows 3"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("suggestions Images"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("text imag"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("rows 1"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("text after \n"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("rows after clear 3"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("clear button hidden"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("text after one Escape imag\n"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("text after two Escapes \n"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("filter list [^\\n]*\\bImages\\b"))))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("rows after pick 1"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("rows after Backspace 3"))) << text.toStdString();
}
