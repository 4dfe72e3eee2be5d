// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/StatusBar/KeyboardSymbols.h"

#include <QAction>
#include <QMenu>

#include "Ui/StatusBar/StatusBarStrings.h"

namespace KeyboardSymbols {

namespace {

// The keyboard's own keys: modifiers, arrows, navigation and editing keys.
QList<Category> keyCategories() {
  return {
    {QStringLiteral("modifier"),
     {
         {QStringLiteral("super"), QStringLiteral("❖")},
         {QStringLiteral("control"), QStringLiteral("Ctrl")},
         {QStringLiteral("alt"), QStringLiteral("Alt")},
         {QStringLiteral("altgr"), QStringLiteral("AltGr")},
         {QStringLiteral("shift"), QStringLiteral("⇧")},
         {QStringLiteral("capslock"), QStringLiteral("⇪")},
         {QStringLiteral("compose"), QStringLiteral("Compose")},
         {QStringLiteral("menukey"), QStringLiteral("▤")},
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
         {QStringLiteral("return"), QStringLiteral("↵")},
         {QStringLiteral("enter"), QStringLiteral("⌤")},
         {QStringLiteral("tab"), QStringLiteral("⇥")},
         {QStringLiteral("backtab"), QStringLiteral("⇤")},
         {QStringLiteral("escape"), QStringLiteral("⎋")},
         {QStringLiteral("space"), QStringLiteral("␣")},
         {},
         {QStringLiteral("pageup"), QStringLiteral("⇞")},
         {QStringLiteral("pagedown"), QStringLiteral("⇟")},
         {QStringLiteral("home"), QStringLiteral("⇱")},
         {QStringLiteral("end"), QStringLiteral("⇲")},
     }},
    {QStringLiteral("editing"),
     {
         {QStringLiteral("backspace"), QStringLiteral("⌫")},
         {QStringLiteral("delete"), QStringLiteral("⌦")},
         {QStringLiteral("insert"), QStringLiteral("⎀")},
         {QStringLiteral("printscreen"), QStringLiteral("⎙")},
     }},
  };
}

// Screen capture, the session, files, the clipboard and finding.
QList<Category> sessionCategories() {
  return {
    {QStringLiteral("screencapture"),
     {
         {QStringLiteral("screenshot.tool"), QStringLiteral("Print")},
         {QStringLiteral("screenshot.screen"), QStringLiteral("Shift+Print")},
         {QStringLiteral("screenshot.window"), QStringLiteral("Alt+Print")},
         {QStringLiteral("screenshot.area"), QStringLiteral("Shift+Super+Print")},
         {},
         {QStringLiteral("screencast"), QStringLiteral("Ctrl+Alt+Shift+R")},
     }},
    {QStringLiteral("system"),
     {
         {QStringLiteral("overview"), QStringLiteral("Super")},
         {QStringLiteral("runcommand"), QStringLiteral("Alt+F2")},
         {QStringLiteral("terminal"), QStringLiteral("Ctrl+Alt+T")},
         {QStringLiteral("switchapps"), QStringLiteral("Alt+Tab")},
         {QStringLiteral("switchwindows"), QStringLiteral("Alt+`")},
         {QStringLiteral("showdesktop"), QStringLiteral("Super+D")},
         {},
         {QStringLiteral("lockscreen"), QStringLiteral("Super+L")},
         {QStringLiteral("logout"), QStringLiteral("Ctrl+Alt+Del")},
         {QStringLiteral("textconsole"), QStringLiteral("Ctrl+Alt+F3")},
         {},
         {QStringLiteral("unicode"), QStringLiteral("Ctrl+Shift+U")},
         {QStringLiteral("emoji"), QStringLiteral("Ctrl+.")},
     }},
    {QStringLiteral("file"),
     {
         {QStringLiteral("new"), QStringLiteral("Ctrl+N")},
         {QStringLiteral("open"), QStringLiteral("Ctrl+O")},
         {QStringLiteral("save"), QStringLiteral("Ctrl+S")},
         {QStringLiteral("saveas"), QStringLiteral("Ctrl+Shift+S")},
         {QStringLiteral("print"), QStringLiteral("Ctrl+P")},
         {},
         {QStringLiteral("closewindow"), QStringLiteral("Ctrl+W")},
         {QStringLiteral("quit"), QStringLiteral("Ctrl+Q")},
         {QStringLiteral("closeapp"), QStringLiteral("Alt+F4")},
     }},
    {QStringLiteral("editclipboard"),
     {
         {QStringLiteral("copy"), QStringLiteral("Ctrl+C")},
         {QStringLiteral("paste"), QStringLiteral("Ctrl+V")},
         {QStringLiteral("cut"), QStringLiteral("Ctrl+X")},
         {QStringLiteral("pasteplain"), QStringLiteral("Ctrl+Shift+V")},
         {QStringLiteral("undo"), QStringLiteral("Ctrl+Z")},
         {QStringLiteral("redo"), QStringLiteral("Ctrl+Shift+Z")},
         {QStringLiteral("selectall"), QStringLiteral("Ctrl+A")},
         {},
         {QStringLiteral("terminalcopy"), QStringLiteral("Ctrl+Shift+C")},
         {QStringLiteral("terminalpaste"), QStringLiteral("Ctrl+Shift+V")},
         {QStringLiteral("pasteselection"), QStringLiteral("Shift+Ins")},
     }},
    {QStringLiteral("find"),
     {
         {QStringLiteral("find"), QStringLiteral("Ctrl+F")},
         {QStringLiteral("findnext"), QStringLiteral("Ctrl+G")},
         {QStringLiteral("findprevious"), QStringLiteral("Ctrl+Shift+G")},
         {QStringLiteral("findnextkey"), QStringLiteral("F3")},
         {QStringLiteral("findandreplace"), QStringLiteral("Ctrl+H")},
     }},
  };
}

// Windows, the file manager, formatting, moving in text, the browser and accessibility.
QList<Category> windowAndTextCategories() {
  return {
    {QStringLiteral("window"),
     {
         {QStringLiteral("maximize"), QStringLiteral("Super+Up")},
         {QStringLiteral("restore"), QStringLiteral("Super+Down")},
         {QStringLiteral("minimize"), QStringLiteral("Super+H")},
         {QStringLiteral("fullscreen"), QStringLiteral("F11")},
         {},
         {QStringLiteral("tilewindowleft"), QStringLiteral("Super+Left")},
         {QStringLiteral("tilewindowright"), QStringLiteral("Super+Right")},
         {QStringLiteral("movewindow"), QStringLiteral("Alt+F7")},
         {QStringLiteral("resizewindow"), QStringLiteral("Alt+F8")},
         {},
         {QStringLiteral("workspaceup"), QStringLiteral("Super+PgUp")},
         {QStringLiteral("workspacedown"), QStringLiteral("Super+PgDown")},
         {QStringLiteral("workspaceleft"), QStringLiteral("Ctrl+Alt+Left")},
         {QStringLiteral("workspaceright"), QStringLiteral("Ctrl+Alt+Right")},
     }},
    {QStringLiteral("filemanager"),
     {
         {QStringLiteral("homefolder"), QStringLiteral("Alt+Home")},
         {QStringLiteral("parentfolder"), QStringLiteral("Alt+Up")},
         {QStringLiteral("goback"), QStringLiteral("Alt+Left")},
         {QStringLiteral("goforward"), QStringLiteral("Alt+Right")},
         {QStringLiteral("location"), QStringLiteral("Ctrl+L")},
         {},
         {QStringLiteral("hiddenfiles"), QStringLiteral("Ctrl+H")},
         {QStringLiteral("newfolder"), QStringLiteral("Ctrl+Shift+N")},
         {QStringLiteral("rename"), QStringLiteral("F2")},
         {QStringLiteral("movetotrash"), QStringLiteral("Del")},
         {QStringLiteral("deletenow"), QStringLiteral("Shift+Del")},
         {QStringLiteral("properties"), QStringLiteral("Alt+Return")},
         {},
         {QStringLiteral("newtabfiles"), QStringLiteral("Ctrl+T")},
         {QStringLiteral("reloadfolder"), QStringLiteral("F5")},
     }},
    {QStringLiteral("formatting"),
     {
         {QStringLiteral("bold"), QStringLiteral("Ctrl+B")},
         {QStringLiteral("italic"), QStringLiteral("Ctrl+I")},
         {QStringLiteral("underline"), QStringLiteral("Ctrl+U")},
         {QStringLiteral("insertlink"), QStringLiteral("Ctrl+K")},
         {},
         {QStringLiteral("alignleft"), QStringLiteral("Ctrl+L")},
         {QStringLiteral("aligncenter"), QStringLiteral("Ctrl+E")},
         {QStringLiteral("alignright"), QStringLiteral("Ctrl+R")},
         {QStringLiteral("justify"), QStringLiteral("Ctrl+J")},
         {},
         {QStringLiteral("increasefont"), QStringLiteral("Ctrl+]")},
         {QStringLiteral("decreasefont"), QStringLiteral("Ctrl+[")},
         {QStringLiteral("clearformatting"), QStringLiteral("Ctrl+M")},
     }},
    {QStringLiteral("textnav"),
     {
         {QStringLiteral("linestart"), QStringLiteral("Home")},
         {QStringLiteral("lineend"), QStringLiteral("End")},
         {QStringLiteral("docstart"), QStringLiteral("Ctrl+Home")},
         {QStringLiteral("docend"), QStringLiteral("Ctrl+End")},
         {QStringLiteral("wordleft"), QStringLiteral("Ctrl+Left")},
         {QStringLiteral("wordright"), QStringLiteral("Ctrl+Right")},
         {},
         {QStringLiteral("selectlinestart"), QStringLiteral("Shift+Home")},
         {QStringLiteral("selectlineend"), QStringLiteral("Shift+End")},
         {QStringLiteral("selectdocstart"), QStringLiteral("Ctrl+Shift+Home")},
         {QStringLiteral("selectdocend"), QStringLiteral("Ctrl+Shift+End")},
         {QStringLiteral("selectwordleft"), QStringLiteral("Ctrl+Shift+Left")},
         {QStringLiteral("selectwordright"), QStringLiteral("Ctrl+Shift+Right")},
         {},
         {QStringLiteral("deletewordleft"), QStringLiteral("Ctrl+Backspace")},
         {QStringLiteral("deletewordright"), QStringLiteral("Ctrl+Del")},
     }},
    {QStringLiteral("browser"),
     {
         {QStringLiteral("newtab"), QStringLiteral("Ctrl+T")},
         {QStringLiteral("reopentab"), QStringLiteral("Ctrl+Shift+T")},
         {QStringLiteral("closetab"), QStringLiteral("Ctrl+W")},
         {QStringLiteral("addressbar"), QStringLiteral("Ctrl+L")},
         {QStringLiteral("reload"), QStringLiteral("F5")},
         {QStringLiteral("reloadnocache"), QStringLiteral("Ctrl+Shift+R")},
         {},
         {QStringLiteral("browserback"), QStringLiteral("Alt+Left")},
         {QStringLiteral("browserforward"), QStringLiteral("Alt+Right")},
         {QStringLiteral("nexttab"), QStringLiteral("Ctrl+Tab")},
         {QStringLiteral("previoustab"), QStringLiteral("Ctrl+Shift+Tab")},
         {QStringLiteral("gototab"), QStringLiteral("Alt+1…8")},
         {},
         {QStringLiteral("privatewindow"), QStringLiteral("Ctrl+Shift+P")},
         {QStringLiteral("incognitowindow"), QStringLiteral("Ctrl+Shift+N")},
         {QStringLiteral("addbookmark"), QStringLiteral("Ctrl+D")},
         {QStringLiteral("showhistory"), QStringLiteral("Ctrl+H")},
         {QStringLiteral("showdownloads"), QStringLiteral("Ctrl+Shift+Y")},
     }},
    {QStringLiteral("accessibility"),
     {
         {QStringLiteral("screenreader"), QStringLiteral("Alt+Super+S")},
         {QStringLiteral("togglezoom"), QStringLiteral("Alt+Super+8")},
         {QStringLiteral("zoomin"), QStringLiteral("Alt+Super+=")},
         {QStringLiteral("zoomout"), QStringLiteral("Alt+Super+-")},
         {},
         {QStringLiteral("zoominkde"), QStringLiteral("Super+=")},
         {QStringLiteral("zoomoutkde"), QStringLiteral("Super+-")},
         {QStringLiteral("invertcolors"), QStringLiteral("Ctrl+Super+I")},
     }},
  };
}

}  // namespace

const QList<Category>& categories() {
  static const QList<Category> table = keyCategories() + sessionCategories() +
                                       windowAndTextCategories();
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
