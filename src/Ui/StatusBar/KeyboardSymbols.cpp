// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/StatusBar/KeyboardSymbols.h"

#include <QAction>
#include <QCoreApplication>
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
         {QStringLiteral("control"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl")},
         {QStringLiteral("alt"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Alt")},
         {QStringLiteral("altgr"), QT_TRANSLATE_NOOP("KeyboardSymbols", "AltGr")},
         {QStringLiteral("shift"), QStringLiteral("⇧")},
         {QStringLiteral("capslock"), QStringLiteral("⇪")},
         {QStringLiteral("compose"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Compose")},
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
         {QStringLiteral("screenshot.tool"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Print")},
         {QStringLiteral("screenshot.screen"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Shift+Print")},
         {QStringLiteral("screenshot.window"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Alt+Print")},
         {QStringLiteral("screenshot.area"),
          QT_TRANSLATE_NOOP("KeyboardSymbols", "Shift+Super+Print")},
         {},
         {QStringLiteral("screencast"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+Alt+Shift+R")},
     }},
    {QStringLiteral("system"),
     {
         {QStringLiteral("overview"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Super")},
         {QStringLiteral("runcommand"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Alt+F2")},
         {QStringLiteral("terminal"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+Alt+T")},
         {QStringLiteral("switchapps"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Alt+Tab")},
         {QStringLiteral("switchwindows"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Alt+`")},
         {QStringLiteral("showdesktop"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Super+D")},
         {},
         {QStringLiteral("lockscreen"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Super+L")},
         {QStringLiteral("logout"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+Alt+Del")},
         {QStringLiteral("textconsole"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+Alt+F3")},
         {},
         {QStringLiteral("unicode"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+Shift+U")},
         {QStringLiteral("emoji"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+.")},
     }},
    {QStringLiteral("file"),
     {
         {QStringLiteral("new"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+N")},
         {QStringLiteral("open"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+O")},
         {QStringLiteral("save"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+S")},
         {QStringLiteral("saveas"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+Shift+S")},
         {QStringLiteral("print"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+P")},
         {},
         {QStringLiteral("closewindow"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+W")},
         {QStringLiteral("quit"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+Q")},
         {QStringLiteral("closeapp"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Alt+F4")},
     }},
    {QStringLiteral("editclipboard"),
     {
         {QStringLiteral("copy"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+C")},
         {QStringLiteral("paste"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+V")},
         {QStringLiteral("cut"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+X")},
         {QStringLiteral("pasteplain"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+Shift+V")},
         {QStringLiteral("undo"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+Z")},
         {QStringLiteral("redo"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+Shift+Z")},
         {QStringLiteral("selectall"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+A")},
         {},
         {QStringLiteral("terminalcopy"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+Shift+C")},
         {QStringLiteral("terminalpaste"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+Shift+V")},
         {QStringLiteral("pasteselection"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Shift+Ins")},
     }},
    {QStringLiteral("find"),
     {
         {QStringLiteral("find"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+F")},
         {QStringLiteral("findnext"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+G")},
         {QStringLiteral("findprevious"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+Shift+G")},
         {QStringLiteral("findnextkey"), QStringLiteral("F3")},
         {QStringLiteral("findandreplace"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+H")},
     }},
  };
}

// Windows, the file manager, formatting, moving in text, the browser and accessibility.
QList<Category> windowAndTextCategories() {
  return {
    {QStringLiteral("window"),
     {
         {QStringLiteral("maximize"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Super+Up")},
         {QStringLiteral("restore"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Super+Down")},
         {QStringLiteral("minimize"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Super+H")},
         {QStringLiteral("fullscreen"), QStringLiteral("F11")},
         {},
         {QStringLiteral("tilewindowleft"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Super+Left")},
         {QStringLiteral("tilewindowright"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Super+Right")},
         {QStringLiteral("movewindow"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Alt+F7")},
         {QStringLiteral("resizewindow"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Alt+F8")},
         {},
         {QStringLiteral("workspaceup"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Super+PgUp")},
         {QStringLiteral("workspacedown"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Super+PgDown")},
         {QStringLiteral("workspaceleft"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+Alt+Left")},
         {QStringLiteral("workspaceright"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+Alt+Right")},
     }},
    {QStringLiteral("filemanager"),
     {
         {QStringLiteral("homefolder"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Alt+Home")},
         {QStringLiteral("parentfolder"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Alt+Up")},
         {QStringLiteral("goback"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Alt+Left")},
         {QStringLiteral("goforward"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Alt+Right")},
         {QStringLiteral("location"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+L")},
         {},
         {QStringLiteral("hiddenfiles"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+H")},
         {QStringLiteral("newfolder"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+Shift+N")},
         {QStringLiteral("rename"), QStringLiteral("F2")},
         {QStringLiteral("movetotrash"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Del")},
         {QStringLiteral("deletenow"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Shift+Del")},
         {QStringLiteral("properties"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Alt+Return")},
         {},
         {QStringLiteral("newtabfiles"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+T")},
         {QStringLiteral("reloadfolder"), QStringLiteral("F5")},
     }},
    {QStringLiteral("formatting"),
     {
         {QStringLiteral("bold"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+B")},
         {QStringLiteral("italic"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+I")},
         {QStringLiteral("underline"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+U")},
         {QStringLiteral("insertlink"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+K")},
         {},
         {QStringLiteral("alignleft"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+L")},
         {QStringLiteral("aligncenter"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+E")},
         {QStringLiteral("alignright"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+R")},
         {QStringLiteral("justify"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+J")},
         {},
         {QStringLiteral("increasefont"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+]")},
         {QStringLiteral("decreasefont"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+[")},
         {QStringLiteral("clearformatting"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+M")},
     }},
    {QStringLiteral("textnav"),
     {
         {QStringLiteral("linestart"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Home")},
         {QStringLiteral("lineend"), QT_TRANSLATE_NOOP("KeyboardSymbols", "End")},
         {QStringLiteral("docstart"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+Home")},
         {QStringLiteral("docend"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+End")},
         {QStringLiteral("wordleft"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+Left")},
         {QStringLiteral("wordright"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+Right")},
         {},
         {QStringLiteral("selectlinestart"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Shift+Home")},
         {QStringLiteral("selectlineend"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Shift+End")},
         {QStringLiteral("selectdocstart"),
          QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+Shift+Home")},
         {QStringLiteral("selectdocend"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+Shift+End")},
         {QStringLiteral("selectwordleft"),
          QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+Shift+Left")},
         {QStringLiteral("selectwordright"),
          QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+Shift+Right")},
         {},
         {QStringLiteral("deletewordleft"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+Backspace")},
         {QStringLiteral("deletewordright"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+Del")},
     }},
    {QStringLiteral("browser"),
     {
         {QStringLiteral("newtab"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+T")},
         {QStringLiteral("reopentab"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+Shift+T")},
         {QStringLiteral("closetab"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+W")},
         {QStringLiteral("addressbar"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+L")},
         {QStringLiteral("reload"), QStringLiteral("F5")},
         {QStringLiteral("reloadnocache"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+Shift+R")},
         {},
         {QStringLiteral("browserback"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Alt+Left")},
         {QStringLiteral("browserforward"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Alt+Right")},
         {QStringLiteral("nexttab"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+Tab")},
         {QStringLiteral("previoustab"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+Shift+Tab")},
         {QStringLiteral("gototab"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Alt+1…8")},
         {},
         {QStringLiteral("privatewindow"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+Shift+P")},
         {QStringLiteral("incognitowindow"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+Shift+N")},
         {QStringLiteral("addbookmark"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+D")},
         {QStringLiteral("showhistory"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+H")},
         {QStringLiteral("showdownloads"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+Shift+Y")},
     }},
    {QStringLiteral("accessibility"),
     {
         {QStringLiteral("screenreader"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Alt+Super+S")},
         {QStringLiteral("togglezoom"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Alt+Super+8")},
         {QStringLiteral("zoomin"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Alt+Super+=")},
         {QStringLiteral("zoomout"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Alt+Super+-")},
         {},
         {QStringLiteral("zoominkde"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Super+=")},
         {QStringLiteral("zoomoutkde"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Super+-")},
         {QStringLiteral("invertcolors"), QT_TRANSLATE_NOOP("KeyboardSymbols", "Ctrl+Super+I")},
     }},
  };
}

}  // namespace

const QList<Category>& categories() {
  static const QList<Category> table = keyCategories() + sessionCategories() +
                                       windowAndTextCategories();
  return table;
}

namespace {

// The entry's keys as the desktop's language writes them ("Strg+C" in German).
QString entryText(const Entry& entry) {
  return QCoreApplication::translate("KeyboardSymbols", entry.text.toUtf8().constData());
}

}  // namespace

QString entryTitle(const Entry& entry) {
  return entryText(entry) + QStringLiteral("  ") + StatusBarStrings::text(QStringLiteral("keyboard.") + entry.name);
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
      action->setData(entryText(entry));
      QObject::connect(action, &QAction::triggered, submenu, [copy, text = entryText(entry)] {
        if (copy) copy(text);
      });
    }
    top->addMenu(submenu);
    if (category.name == QLatin1String("editing")) top->addSeparator();
  }
  return top;
}

}  // namespace KeyboardSymbols
