// SPDX-License-Identifier: GPL-3.0-or-later
// The real program started in a German session (LANG=de_DE.UTF-8, nothing else set) speaks
// German: its tray menu, the Settings window and every page of its sidebar, the history
// window's search field and the size of a copied picture in its details (a count in the plural),
// read over AT-SPI as a screen reader reads them.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "Support/ProgramSession.h"

namespace {

const char* kScript = R"SH(
reader="$1"
unset LC_ALL LC_MESSAGES LANGUAGE ZELKORA_TEST_KEEP_LOCALE
export LANG=de_DE.UTF-8
write_png "$HOME/dot.png"
start_desktop
copy --target "text/plain=erster Eintrag"
copy --target "image/png=@$HOME/dot.png"
kill "$clip"; clip=""
open_tray_menu || exit 1
atspi 'print(read_menu() or "no menu read", flush=True)'
xdotool key Escape
wait_no_menu
"$program" --action open; echo "open exited $?"
/usr/bin/python3 -c "$reader" history || { tail -30 "$HOME/program.log"; exit 1; }
# Settings from the history window's own shortcut (the window, in front, may lie over the tray
# icon, whose click would then reach the window).
xdotool key ctrl+comma
/usr/bin/python3 -c "$reader" settings || { tail -30 "$HOME/program.log"; exit 1; }
)SH";

const char* kReader = R"PY(
import re

def showing_names(root):
    names = []
    for node in walk(root):
        try:
            if showing(node):
                for text in (node.name, node.description):
                    if text:
                        names.append(" ".join(text.split()))
        except Exception:
            pass
    return names

def search_fields():
    fields = []
    for app in program_apps():
        for node in find(app, (pyatspi.ROLE_ENTRY, pyatspi.ROLE_TEXT)):
            if showing(node):
                fields.append(node)
    return fields or None

def all_names():
    return [n for app in program_apps() for n in showing_names(app)]

step = sys.argv[1]
if step == "history":
    # The details of the newest item (the picture) with its size.
    wait_for(lambda: [n for n in all_names() if re.search(r"\d+ Bytes?$", n)], 10)
    print("names " + " | ".join(all_names()), flush=True)
    # The search field opens from its button (named in English until its folder is translated).
    button = wait_for(lambda: [n for name in ("Suchen", "Search") for n in named(name)
                               if n.getRole() == pyatspi.ROLE_PUSH_BUTTON], 10)
    if button:
        press(button[0])
    fields = wait_for(search_fields, 20)
    if not fields:
        print("no search field among: " + " | ".join(
            "%s:%s" % (n.getRoleName(), n.name) for app in program_apps() for n in walk(app)
            if showing(n)), flush=True)
        sys.exit(1)
    for field in fields:
        attributes = dict(a.split(":", 1) for a in field.getAttributes() if ":" in a)
        print("field %s|%s|%s" % (field.name, field.description,
                                  attributes.get("placeholder-text", "")), flush=True)
elif step == "settings":
    # (Named in English until the window's folder is translated.)
    window = wait_for(lambda: top_level("Einstellungen") or top_level("Settings"), 20)
    if window is None:
        print("no settings window: " + " | ".join(
            (app.getChildAtIndex(i).name or "") for app in program_apps()
            for i in range(app.childCount)), flush=True)
        sys.exit(1)
    print("settings window " + window.name, flush=True)
    # The sidebar once it has its entries.
    wait_for(lambda: "Allgemein" in showing_names(window), 10)
    print("pages " + " | ".join(showing_names(window)), flush=True)
)PY";

}  // namespace

TEST(GermanProgram, TheTrayMenuSettingsPagesSearchFieldAndSizesReadInGerman) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("xclip")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("german"));
  // The detail panel beside the list, where the newest item's size shows.
  ProgramSession::writeSettings(home, {{"detailPanelExpanded", true}});
  QByteArray output;
  const bool ran = ProgramSession::runProgram(
      home, QString::fromUtf8(kScript),
      {ProgramSession::atspiPrelude() + QString::fromUtf8(kReader)}, 180000, &output);
  const QString out = QString::fromUtf8(output);
  const std::string text = output.toStdString();
  ASSERT_TRUE(ran) << text;
  const auto line = [&out](const QString& start) {
    return out.section(QLatin1Char('\n') + start, 1, 1).section(QLatin1Char('\n'), 0, 0);
  };

  // The tray menu.
  const QString menu = line(QStringLiteral("menu "));
  for (const char* entry :
       {"Fensterposition", "Text vom Bildschirm erfassen", "Neuigkeiten", "Zelkora beenden"})
    EXPECT_TRUE(menu.contains(QString::fromUtf8(entry))) << entry << "\n" << menu.toStdString();
  for (const char* english : {"Window Position", "What's New", "Quit Zelkora", "Settings"})
    EXPECT_FALSE(menu.contains(QString::fromUtf8(english))) << english << "\n"
                                                            << menu.toStdString();

  // The history window's search field (its placeholder, or its name where Qt names the field by
  // it), and the picture's size among the details of the newest item ("73 Bytes").
  EXPECT_TRUE(line(QStringLiteral("field ")).contains(QStringLiteral("Suchen"))) << text;
  const QString names = line(QStringLiteral("names "));
  EXPECT_TRUE(names.contains(QRegularExpression(QStringLiteral("\\b\\d+ Bytes\\b"))))
      << names.toStdString();
  EXPECT_FALSE(names.contains(QRegularExpression(QStringLiteral("\\b\\d+ bytes\\b"))))
      << names.toStdString();

  // The Settings window and the title of every page of its sidebar.
  EXPECT_TRUE(out.contains(QStringLiteral("settings window Einstellungen"))) << text;
  const QString pages = line(QStringLiteral("pages "));
  for (const char* title :
       {"Allgemein", "Schnelleinfügen", "Kopiervorschau", "Tastenkürzel", "Synchronisierung",
        "Textbausteine", "Ignorieren", "Kategorien", "Import/Export", "Umwandlungen", "Hilfe"})
    EXPECT_TRUE(pages.contains(QString::fromUtf8(title))) << title << "\n" << pages.toStdString();
}
