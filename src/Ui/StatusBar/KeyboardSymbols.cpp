// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/StatusBar/KeyboardSymbols.h"

#include <QAction>
#include <QMenu>

#include "Ui/StatusBar/StatusBarStrings.h"

namespace KeyboardSymbols {

const QList<Category>& categories() {
  static const QList<Category> table = {
      {QStringLiteral("modifier"),
       {
           {QStringLiteral("command"), QStringLiteral("⌘")},
           {QStringLiteral("option"), QStringLiteral("⌥")},
           {QStringLiteral("control"), QStringLiteral("⌃")},
           {QStringLiteral("shift"), QStringLiteral("⇧")},
           {QStringLiteral("capslock"), QStringLiteral("⇪")},
           {QStringLiteral("function"), QStringLiteral("fn")},
       }},
      {QStringLiteral("arrow"),
       {
           {QStringLiteral("leftarrow"), QStringLiteral("←")},
           {QStringLiteral("rightarrow"), QStringLiteral("→")},
           {QStringLiteral("uparrow"), QStringLiteral("↑")},
           {QStringLiteral("downarrow"), QStringLiteral("↓")},
       }},
      {QStringLiteral("navigation"),
       {
           {QStringLiteral("return"), QStringLiteral("↩")},
           {QStringLiteral("enter"), QStringLiteral("⏎")},
           {QStringLiteral("tab"), QStringLiteral("⇥")},
           {QStringLiteral("backtab"), QStringLiteral("⇤")},
           {QStringLiteral("escape"), QStringLiteral("⎋")},
           {QStringLiteral("space"), QStringLiteral("␣")},
           {},
           {QStringLiteral("pageup"), QStringLiteral("⇞")},
           {QStringLiteral("pagedown"), QStringLiteral("⇟")},
           {QStringLiteral("home"), QStringLiteral("↖")},
           {QStringLiteral("end"), QStringLiteral("↘")},
       }},
      {QStringLiteral("editing"),
       {
           {QStringLiteral("delete"), QStringLiteral("⌫")},
           {QStringLiteral("forwarddelete"), QStringLiteral("⌦")},
           {QStringLiteral("clear"), QStringLiteral("⌧")},
           {QStringLiteral("eject"), QStringLiteral("⏏")},
       }},
      {QStringLiteral("screencapture"),
       {
           {QStringLiteral("screenshot.screen"), QStringLiteral("⇧⌘3")},
           {QStringLiteral("screenshot.selection"), QStringLiteral("⇧⌘4")},
           {QStringLiteral("screenshot.window"), QStringLiteral("⇧⌘4 Space")},
           {QStringLiteral("screenshot.options"), QStringLiteral("⇧⌘5")},
           {QStringLiteral("screenshot.touchbar"), QStringLiteral("⇧⌘6")},
           {},
           {QStringLiteral("screenshot.copy.screen"), QStringLiteral("⌃⇧⌘3")},
           {QStringLiteral("screenshot.copy.selection"), QStringLiteral("⌃⇧⌘4")},
       }},
      {QStringLiteral("system"),
       {
           {QStringLiteral("spotlight"), QStringLiteral("⌘Space")},
           {QStringLiteral("emoji"), QStringLiteral("⌃⌘Space")},
           {QStringLiteral("switchapps"), QStringLiteral("⌘⇥")},
           {QStringLiteral("switchwindows"), QStringLiteral("⌘`")},
           {QStringLiteral("quit"), QStringLiteral("⌘Q")},
           {QStringLiteral("forcequit"), QStringLiteral("⌥⌘⎋")},
           {QStringLiteral("lockscreen"), QStringLiteral("⌃⌘Q")},
           {QStringLiteral("logout"), QStringLiteral("⇧⌘Q")},
           {QStringLiteral("sleep"), QStringLiteral("⌥⌘⏏")},
           {QStringLiteral("restart"), QStringLiteral("⌃⌘⏏")},
           {QStringLiteral("shutdown"), QStringLiteral("⌃⌥⌘⏏")},
           {},
           {QStringLiteral("hide"), QStringLiteral("⌘H")},
           {QStringLiteral("hideothers"), QStringLiteral("⌥⌘H")},
           {QStringLiteral("preferences"), QStringLiteral("⌘,")},
           {QStringLiteral("toggledock"), QStringLiteral("⌥⌘D")},
       }},
      {QStringLiteral("file"),
       {
           {QStringLiteral("new"), QStringLiteral("⌘N")},
           {QStringLiteral("open"), QStringLiteral("⌘O")},
           {QStringLiteral("save"), QStringLiteral("⌘S")},
           {QStringLiteral("saveas"), QStringLiteral("⇧⌘S")},
           {QStringLiteral("saveall"), QStringLiteral("⌥⌘S")},
           {QStringLiteral("print"), QStringLiteral("⌘P")},
           {QStringLiteral("closewindow"), QStringLiteral("⌘W")},
           {QStringLiteral("closeall"), QStringLiteral("⌥⌘W")},
           {},
           {QStringLiteral("duplicate"), QStringLiteral("⌘D")},
           {QStringLiteral("getinfo"), QStringLiteral("⌘I")},
           {QStringLiteral("movetotrash"), QStringLiteral("⌘⌫")},
           {QStringLiteral("emptytrash"), QStringLiteral("⇧⌘⌫")},
           {QStringLiteral("emptytrash.noconfirm"), QStringLiteral("⌥⇧⌘⌫")},
       }},
      {QStringLiteral("editclipboard"),
       {
           {QStringLiteral("copy"), QStringLiteral("⌘C")},
           {QStringLiteral("paste"), QStringLiteral("⌘V")},
           {QStringLiteral("cut"), QStringLiteral("⌘X")},
           {QStringLiteral("pastematchstyle"), QStringLiteral("⌥⇧⌘V")},
           {QStringLiteral("undo"), QStringLiteral("⌘Z")},
           {QStringLiteral("redo"), QStringLiteral("⇧⌘Z")},
           {QStringLiteral("selectall"), QStringLiteral("⌘A")},
           {},
           {QStringLiteral("copystyle"), QStringLiteral("⌥⌘C")},
           {QStringLiteral("pastestyle"), QStringLiteral("⌥⌘V")},
           {QStringLiteral("copyformatting"), QStringLiteral("⌃⌘C")},
           {QStringLiteral("pasteformatting"), QStringLiteral("⌃⌘V")},
       }},
      {QStringLiteral("find"),
       {
           {QStringLiteral("find"), QStringLiteral("⌘F")},
           {QStringLiteral("findnext"), QStringLiteral("⌘G")},
           {QStringLiteral("findprevious"), QStringLiteral("⇧⌘G")},
           {QStringLiteral("useselectforfind"), QStringLiteral("⌘E")},
           {QStringLiteral("jumptoselection"), QStringLiteral("⌘J")},
           {QStringLiteral("findandreplace"), QStringLiteral("⌥⌘F")},
           {QStringLiteral("findinproject"), QStringLiteral("⇧⌘F")},
       }},
      {QStringLiteral("window"),
       {
           {QStringLiteral("minimize"), QStringLiteral("⌘M")},
           {QStringLiteral("minimizeall"), QStringLiteral("⌥⌘M")},
           {QStringLiteral("fullscreen"), QStringLiteral("⌃⌘F")},
           {QStringLiteral("newwindow"), QStringLiteral("⌘N")},
           {QStringLiteral("newfolder"), QStringLiteral("⇧⌘N")},
           {},
           {QStringLiteral("missioncontrol"), QStringLiteral("⌃↑")},
           {QStringLiteral("appexpose"), QStringLiteral("⌃↓")},
           {QStringLiteral("showdesktop"), QStringLiteral("F11")},
           {QStringLiteral("moveleftspace"), QStringLiteral("⌃←")},
           {QStringLiteral("moverightspace"), QStringLiteral("⌃→")},
           {},
           {QStringLiteral("tilewindowleft"), QStringLiteral("⌃⌘←")},
           {QStringLiteral("tilewindowright"), QStringLiteral("⌃⌘→")},
           {QStringLiteral("fillwindow"), QStringLiteral("⌃⌥⌘F")},
       }},
      {QStringLiteral("finder"),
       {
           {QStringLiteral("applications"), QStringLiteral("⇧⌘A")},
           {QStringLiteral("computer"), QStringLiteral("⇧⌘C")},
           {QStringLiteral("desktop"), QStringLiteral("⇧⌘D")},
           {QStringLiteral("recents"), QStringLiteral("⇧⌘F")},
           {QStringLiteral("gotofolder"), QStringLiteral("⇧⌘G")},
           {QStringLiteral("homefolder"), QStringLiteral("⇧⌘H")},
           {QStringLiteral("icloud"), QStringLiteral("⇧⌘I")},
           {QStringLiteral("network"), QStringLiteral("⇧⌘K")},
           {QStringLiteral("downloads"), QStringLiteral("⇧⌘L")},
           {QStringLiteral("documents"), QStringLiteral("⇧⌘O")},
           {QStringLiteral("airdrop"), QStringLiteral("⇧⌘R")},
           {QStringLiteral("utilities"), QStringLiteral("⇧⌘U")},
           {},
           {QStringLiteral("goback"), QStringLiteral("⌘[")},
           {QStringLiteral("goforward"), QStringLiteral("⌘]")},
           {QStringLiteral("parentfolder"), QStringLiteral("⌘↑")},
           {QStringLiteral("openitem"), QStringLiteral("⌘↓")},
           {},
           {QStringLiteral("viewicons"), QStringLiteral("⌘1")},
           {QStringLiteral("viewlist"), QStringLiteral("⌘2")},
           {QStringLiteral("viewcolumns"), QStringLiteral("⌘3")},
           {QStringLiteral("viewgallery"), QStringLiteral("⌘4")},
           {QStringLiteral("quicklook"), QStringLiteral("Space")},
       }},
      {QStringLiteral("formatting"),
       {
           {QStringLiteral("bold"), QStringLiteral("⌘B")},
           {QStringLiteral("italic"), QStringLiteral("⌘I")},
           {QStringLiteral("underline"), QStringLiteral("⌘U")},
           {QStringLiteral("insertlink"), QStringLiteral("⌘K")},
           {},
           {QStringLiteral("increasefont"), QStringLiteral("⌘+")},
           {QStringLiteral("decreasefont"), QStringLiteral("⌘-")},
           {QStringLiteral("showfonts"), QStringLiteral("⌘T")},
           {QStringLiteral("showcolors"), QStringLiteral("⇧⌘C")},
           {},
           {QStringLiteral("alignleft"), QStringLiteral("⌘{")},
           {QStringLiteral("aligncenter"), QStringLiteral("⌘|")},
           {QStringLiteral("alignright"), QStringLiteral("⌘}")},
           {QStringLiteral("justify"), QStringLiteral("⌥⌘|")},
       }},
      {QStringLiteral("textnav"),
       {
           {QStringLiteral("linestart"), QStringLiteral("⌘←")},
           {QStringLiteral("lineend"), QStringLiteral("⌘→")},
           {QStringLiteral("docstart"), QStringLiteral("⌘↑")},
           {QStringLiteral("docend"), QStringLiteral("⌘↓")},
           {QStringLiteral("wordleft"), QStringLiteral("⌥←")},
           {QStringLiteral("wordright"), QStringLiteral("⌥→")},
           {},
           {QStringLiteral("selectlinestart"), QStringLiteral("⇧⌘←")},
           {QStringLiteral("selectlineend"), QStringLiteral("⇧⌘→")},
           {QStringLiteral("selectdocstart"), QStringLiteral("⇧⌘↑")},
           {QStringLiteral("selectdocend"), QStringLiteral("⇧⌘↓")},
           {QStringLiteral("selectwordleft"), QStringLiteral("⇧⌥←")},
           {QStringLiteral("selectwordright"), QStringLiteral("⇧⌥→")},
           {},
           {QStringLiteral("deletewordleft"), QStringLiteral("⌥⌫")},
           {QStringLiteral("deletewordright"), QStringLiteral("⌥⌦")},
           {QStringLiteral("deletelinestart"), QStringLiteral("⌘⌫")},
       }},
      {QStringLiteral("browser"),
       {
           {QStringLiteral("newtab"), QStringLiteral("⌘T")},
           {QStringLiteral("reopentab"), QStringLiteral("⇧⌘T")},
           {QStringLiteral("closetab"), QStringLiteral("⌘W")},
           {QStringLiteral("closeothertabs"), QStringLiteral("⌥⌘W")},
           {QStringLiteral("addressbar"), QStringLiteral("⌘L")},
           {QStringLiteral("reload"), QStringLiteral("⌘R")},
           {QStringLiteral("reloadnocache"), QStringLiteral("⇧⌘R")},
           {},
           {QStringLiteral("browserback"), QStringLiteral("⌘[")},
           {QStringLiteral("browserforward"), QStringLiteral("⌘]")},
           {QStringLiteral("scrolltop"), QStringLiteral("⌘↑")},
           {QStringLiteral("scrollbottom"), QStringLiteral("⌘↓")},
           {},
           {QStringLiteral("nexttab"), QStringLiteral("⌃⇥")},
           {QStringLiteral("previoustab"), QStringLiteral("⌃⇧⇥")},
           {QStringLiteral("gototab"), QStringLiteral("⌘1-9")},
           {QStringLiteral("showalltabs"), QStringLiteral("⇧⌘\\")},
           {},
           {QStringLiteral("privatewindow"), QStringLiteral("⇧⌘N")},
           {QStringLiteral("addbookmark"), QStringLiteral("⌘D")},
           {QStringLiteral("readinglist"), QStringLiteral("⇧⌘D")},
           {QStringLiteral("showbookmarks"), QStringLiteral("⌥⌘B")},
           {QStringLiteral("showdownloads"), QStringLiteral("⌥⌘L")},
       }},
      {QStringLiteral("accessibility"),
       {
           {QStringLiteral("voiceover"), QStringLiteral("⌘F5")},
           {QStringLiteral("accessibilityshortcuts"), QStringLiteral("⌥⌘F5")},
           {QStringLiteral("togglezoom"), QStringLiteral("⌥⌘8")},
           {QStringLiteral("zoomin"), QStringLiteral("⌥⌘+")},
           {QStringLiteral("zoomout"), QStringLiteral("⌥⌘-")},
           {QStringLiteral("invertcolors"), QStringLiteral("⌃⌥⌘8")},
           {QStringLiteral("reducecontrast"), QStringLiteral("⌃⌥⌘,")},
           {QStringLiteral("increasecontrast"), QStringLiteral("⌃⌥⌘.")},
       }},
  };
  return table;
}

QString entryTitle(const Entry& entry) {
  return entry.text + QStringLiteral("  ") + StatusBarStrings::text(QStringLiteral("keyboard.") + entry.name);
}

QMenu* buildMenu(QWidget* parent, const std::function<void(const QString& text)>& copy) {
  auto* top = new QMenu(StatusBarStrings::text(QStringLiteral("keyboard.menu.title")), parent);
  for (const Category& category : categories()) {
    auto* submenu = new QMenu(
        StatusBarStrings::text(QStringLiteral("keyboard.category.") + category.name), top);
    for (const Entry& entry : category.entries) {
      if (entry.isSeparator()) {
        submenu->addSeparator();
        continue;
      }
      QAction* action = submenu->addAction(entryTitle(entry));
      action->setData(entry.text);
      QObject::connect(action, &QAction::triggered, submenu, [copy, text = entry.text] {
        if (copy) copy(text);
      });
    }
    top->addMenu(submenu);
    if (category.name == QLatin1String("editing")) top->addSeparator();
  }
  return top;
}

}  // namespace KeyboardSymbols
