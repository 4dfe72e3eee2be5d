#include "Ui/StatusBar/StatusMenu.h"

#include <QAction>
#include <QIcon>
#include <QMenu>

#include "Base/UserDefaults.h"
#include "Ui/StatusBar/KeyboardSymbols.h"
#include "Ui/StatusBar/StatusBarStrings.h"

namespace StatusMenu {
namespace {

// The icon-theme names standing for the entries' symbols; a bare desktop shows text only.
QIcon themeIcon(const char* themeName) { return QIcon::fromTheme(QLatin1String(themeName)); }

QString text(const char* key) { return StatusBarStrings::text(QLatin1String(key)); }

// One entry: its title, icon, the accessible description of the icon and its handler.
QAction* addEntry(QMenu* menu, const QString& title, const char* themeName,
                  const char* description, std::function<void()> handler, bool checked = false,
                  bool checkable = false) {
  QAction* action = menu->addAction(themeIcon(themeName), title);
  action->setToolTip(QLatin1String(description));
  action->setStatusTip(QLatin1String(description));
  action->setIconVisibleInMenu(true);
  if (checkable) {
    action->setCheckable(true);
    action->setChecked(checked);
  }
  if (handler)
    QObject::connect(action, &QAction::triggered, menu, [handler] { handler(); });
  else
    action->setEnabled(false);
  return action;
}

QMenu* addSubmenu(QMenu* parent, const QString& title, const char* themeName) {
  auto* submenu = new QMenu(title, parent);
  submenu->setIcon(themeIcon(themeName));
  parent->addMenu(submenu);
  return submenu;
}

template <class Handler, class... Args>
std::function<void()> bind(const Handler& handler, Args... args) {
  if (!handler) return {};
  return [handler, args...] { handler(args...); };
}

}  // namespace

State State::read(const UserDefaults& defaults, bool pasteStackActive) {
  State state;
  state.dockPosition = defaults.stringValue(QStringLiteral("copyHistoryDockPosition"))
                           .value_or(QStringLiteral("popover"));
  state.viewMode =
      defaults.stringValue(QStringLiteral("activeViewMode")).value_or(QStringLiteral("list"));
  state.pasteMode =
      defaults.stringValue(QStringLiteral("pasteMode")).value_or(QStringLiteral("Normal"));
  state.sequentialNewestFirst =
      defaults.boolValue(QStringLiteral("sequentialPasteNewestFirst")).value_or(true);
  state.playCopySound = defaults.boolValue(QStringLiteral("playCopySound")).value_or(true);
  state.showInspector = defaults.boolForKey(QStringLiteral("enableDumpClipboardMenuOption"));
  state.pasteStackActive = pasteStackActive;
  return state;
}

QMenu* build(const State& state, const Handlers& handlers, QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setAccessibleName(QStringLiteral("Zelkora"));
  menu->setTitle(QStringLiteral("Zelkora"));
  fill(menu, state, handlers);
  return menu;
}

void fill(QMenu* menu, const State& state, const Handlers& handlers) {

  QAction* settings = addEntry(menu, text("statusbar.menu.settings"), "preferences-system",
                               "Settings", handlers.openSettings);
  settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
  menu->addSeparator();

  QMenu* position = addSubmenu(menu, text("statusbar.menu.windowposition"), "view-restore");
  struct PositionRow {
    const char* key;
    const char* themeName;
    const char* description;
    const char* value;
  };
  const PositionRow positions[] = {
      {"statusbar.menu.position.floating", "window-new", "Floating Position", "none"},
      {"statusbar.menu.position.left", "go-first", "Left Position", "left"},
      {"statusbar.menu.position.right", "go-last", "Right Position", "right"},
      {"statusbar.menu.position.top", "go-top", "Top Position", "top"},
      {"statusbar.menu.position.bottom", "go-bottom", "Bottom Position", "bottom"},
  };
  for (const PositionRow& row : positions) {
    const QString value = QLatin1String(row.value);
    addEntry(position, text(row.key), row.themeName, row.description,
             bind(handlers.setDockPosition, value), state.dockPosition == value, true);
    if (value == QLatin1String("none")) position->addSeparator();
  }
  position->menuAction()->setEnabled(state.viewMode != QLatin1String("collections"));
  menu->addSeparator();

  QMenu* view = addSubmenu(menu, QStringLiteral("View"), "view-grid");
  addEntry(view, text("statusbar.menu.listview"), "view-list-details", "List View",
           handlers.switchToListView, state.viewMode == QLatin1String("list"), true);
  addEntry(view, text("statusbar.menu.studioview"), "view-split-left-right", "Studio View",
           handlers.switchToStudioView, state.viewMode == QLatin1String("studio"), true);
  addEntry(view, text("statusbar.menu.collectionview"), "view-grid", "Collection View",
           handlers.openCollectionView, state.viewMode == QLatin1String("collections"), true);
  menu->addSeparator();

  QMenu* paste = addSubmenu(menu, text("statusbar.menu.pastemode"), "edit-paste");
  const bool sequential = state.pasteMode == QLatin1String("Sequential");
  addEntry(paste, text("statusbar.menu.pastemode.normal"), "edit-paste", "Normal Paste",
           handlers.setNormalPasteMode, state.pasteMode == QLatin1String("Normal"), true);
  addEntry(paste, text("statusbar.menu.pastemode.sequential.newest"), "go-down",
           "Sequential Newest First", handlers.setSequentialNewestFirst,
           sequential && state.sequentialNewestFirst, true);
  addEntry(paste, text("statusbar.menu.pastemode.sequential.oldest"), "go-up",
           "Sequential Oldest First", handlers.setSequentialOldestFirst,
           sequential && !state.sequentialNewestFirst, true);
  paste->addSeparator();
  addEntry(paste, text("statusbar.menu.pastemode.openpastestack"), "view-list-icons",
           "Open Paste Stack", handlers.openPasteStack, state.pasteStackActive, true);
  menu->addSeparator();

  const QString soundTitle =
      text(state.playCopySound ? "statusbar.menu.mute" : "statusbar.menu.unmute");
  QAction* sound =
      addEntry(menu, soundTitle, state.playCopySound ? "audio-volume-muted" : "audio-volume-high",
               "", handlers.toggleCopySounds);
  sound->setToolTip(soundTitle);
  sound->setStatusTip(soundTitle);
  menu->addSeparator();

  addEntry(menu, text("statusbar.menu.screencapture"), "edit-find", "Screen Text Capture",
           handlers.showScreenTextCapture);
  QMenu* symbols = KeyboardSymbols::buildMenu(menu, handlers.copyKeyboardSymbol);
  symbols->setTitle(text("statusbar.menu.keyboardsymbols"));
  symbols->setIcon(themeIcon("input-keyboard"));
  menu->addMenu(symbols);
  menu->addSeparator();

  addEntry(menu, text("statusbar.menu.welcome"), "help-browser", "Welcome Screen",
           handlers.showWelcome);
  addEntry(menu, text("statusbar.menu.whatsnew"), "help-about", "What's New",
           handlers.showWhatsNew);
  addEntry(menu, QStringLiteral("Check for Updates..."), "system-software-update",
           "Check for Updates", handlers.checkForUpdates);
  menu->addSeparator();

  addEntry(menu, text("statusbar.menu.rate"), "emblem-favorite", "Rate App", handlers.rateApp);
  addEntry(menu, text("statusbar.menu.about"), "help-about", "About", handlers.showAbout);
  QAction* quit =
      addEntry(menu, text("statusbar.menu.quit"), "application-exit", "Quit", handlers.quit);
  quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

  if (state.showInspector) {
    menu->addSeparator();
    addEntry(menu, QStringLiteral("Dump Clipboard Data"), "edit-find", "Dump Clipboard",
             handlers.showInspector);
  }
}

}  // namespace StatusMenu
