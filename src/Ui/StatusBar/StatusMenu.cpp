// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/StatusBar/StatusMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QMenu>
#include <QPalette>

#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/StatusBar/KeyboardSymbols.h"
#include "Ui/StatusBar/StatusBarStrings.h"

namespace StatusMenu {
namespace {

// Builds the status icon's context menu from two inputs: a State copied out of the settings and a
// Handlers struct of callbacks. State::read takes the snapshot, build makes an empty menu and
// hands it to fill, and fill appends the entries in display order through addEntry and addSubmenu.
// Check marks, enabled entries and the sound title are worked out once from the snapshot, so a
// later settings change does not show in a menu that is already built. An empty callback given to
// addEntry leaves that entry disabled.
constexpr int kSymbolSide = 16;

// The entry's symbol in the menu's own colours: text colour, the highlight's text colour under
// the pointer, the disabled text colour; a checked entry's symbol in the highlight colour (the
// style draws no check mark beside an icon, only a faint frame). The kit resolves the symbol (the icon theme's icon when
// it has one, else the glyph bundled with the program), so a bare desktop shows it too. The
// symbol's name stays on the action for whoever reads the menu back.
void setSymbol(QAction* action, QMenu* menu, const char* symbol) {
  const QString name = QLatin1String(symbol);
  const QPalette palette = menu->palette();
  const qreal dpr = menu->devicePixelRatioF();
  const auto tinted = [&](QPalette::ColorGroup group, QPalette::ColorRole role) {
    return SymbolIcon::pixmap(name, kSymbolSide, palette.color(group, role), dpr);
  };
  const QPixmap normal = tinted(QPalette::Active, QPalette::Text);
  const QPixmap highlighted = tinted(QPalette::Active, QPalette::HighlightedText);
  const QPixmap disabled = tinted(QPalette::Disabled, QPalette::Text);
  const QPixmap checked = tinted(QPalette::Active, QPalette::Highlight);
  QIcon icon;
  // QIcon looks a pixmap up by mode and state. Filling four modes for both states keeps Qt from
  // deriving a missing one itself, such as its own greyed copy of the normal pixmap. The check
  // state changes the Normal pixmap alone; hovered and disabled entries look the same checked or
  // not.
  for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
    icon.addPixmap(state == QIcon::On ? checked : normal, QIcon::Normal, state);
    icon.addPixmap(highlighted, QIcon::Active, state);
    icon.addPixmap(highlighted, QIcon::Selected, state);
    icon.addPixmap(disabled, QIcon::Disabled, state);
  }
  action->setIcon(icon);
  // Overrides the application-wide attribute that hides icons in menus, for this one action.
  action->setIconVisibleInMenu(true);
  action->setProperty(kSymbolProperty, name);
}

QString text(const char* key) { return StatusBarStrings::text(QLatin1String(key)); }

// One entry: its title, icon, the accessible description of the icon and its handler.
QAction* addEntry(QMenu* menu, const QString& title, const char* symbol,
                  const char* description, std::function<void()> handler, bool checked = false,
                  bool checkable = false) {
  // The menu owns the action, so callers use the returned pointer to adjust the entry and never
  // delete it.
  QAction* action = menu->addAction(title);
  setSymbol(action, menu, symbol);
  // Callers mark the description with QT_TRANSLATE_NOOP under the same "StatusMenu" context; the
  // lookup happens here, so the two context names have to stay equal.
  const QString tip = QCoreApplication::translate("StatusMenu", description);
  action->setToolTip(tip);
  action->setStatusTip(tip);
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

QMenu* addSubmenu(QMenu* parent, const QString& title, const char* symbol) {
  // QMenu::addMenu takes no ownership; the parent given here does. The symbol is tinted with the
  // parent's palette because the submenu's title row is drawn in the parent.
  auto* submenu = new QMenu(title, parent);
  setSymbol(submenu->menuAction(), parent, symbol);
  parent->addMenu(submenu);
  return submenu;
}

template <class Handler, class... Args>
std::function<void()> bind(const Handler& handler, Args... args) {
  // An empty handler must stay empty: wrapped in a lambda it would count as set, addEntry would
  // enable the entry, and a click would throw std::bad_function_call. The arguments are captured
  // by value, so a loop's local string may be passed.
  if (!handler) return {};
  return [handler, args...] { handler(args...); };
}

}  // namespace

State State::read(const UserDefaults& defaults, bool pasteStackActive) {
  State state;
  state.dockPosition = Settings::copyHistoryDockPosition.getUnchecked(defaults);
  state.viewMode = Settings::activeViewMode.get(defaults);
  state.pasteMode = Settings::pasteMode.get(defaults);
  state.sequentialNewestFirst =
      defaults.boolValue(Settings::sequentialPasteNewestFirst.key()).value_or(true);
  state.playCopySound = Settings::playCopySound.get(defaults);
  state.showInspector = Settings::enableDumpClipboardMenuOption.get(defaults);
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
  QAction* settings = addEntry(menu, text("statusbar.menu.settings"), "gearshape.fill",
                               QT_TRANSLATE_NOOP("StatusMenu", "Settings"), handlers.openSettings);
  settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
  menu->addSeparator();

  QMenu* position = addSubmenu(menu, text("statusbar.menu.windowposition"), "macwindow.on.rectangle");
  struct PositionRow {
    const char* key;
    const char* symbol;
    const char* description;
    const char* value;
  };
  // The value column serves twice: it is the string handed to setDockPosition and the one compared
  // with the snapshot for the check mark. A stored "left" marks the second row; a stored "popover"
  // equals no row and marks none.
  const PositionRow positions[] = {
      {"statusbar.menu.position.floating", "macwindow.badge.plus",
       QT_TRANSLATE_NOOP("StatusMenu", "Floating Position"), "none"},
      {"statusbar.menu.position.left", "sidebar.left",
       QT_TRANSLATE_NOOP("StatusMenu", "Left Position"), "left"},
      {"statusbar.menu.position.right", "sidebar.right",
       QT_TRANSLATE_NOOP("StatusMenu", "Right Position"), "right"},
      {"statusbar.menu.position.top", "rectangle.topthird.inset.filled",
       QT_TRANSLATE_NOOP("StatusMenu", "Top Position"), "top"},
      {"statusbar.menu.position.bottom", "rectangle.bottomthird.inset.filled",
       QT_TRANSLATE_NOOP("StatusMenu", "Bottom Position"), "bottom"},
  };
  for (const PositionRow& row : positions) {
    const QString value = QLatin1String(row.value);
    addEntry(position, text(row.key), row.symbol, row.description,
             bind(handlers.setDockPosition, value), state.dockPosition == value, true);
    if (value == QLatin1String("none")) position->addSeparator();
  }
  // Disabling the submenu's own action keeps the whole submenu from opening while the collections
  // view is active.
  position->menuAction()->setEnabled(state.viewMode != QLatin1String("collections"));
  menu->addSeparator();

  QMenu* view =
      addSubmenu(menu, QCoreApplication::translate("StatusMenu", "View"), "rectangle.3.group");
  addEntry(view, text("statusbar.menu.listview"), "list.bullet.rectangle",
           QT_TRANSLATE_NOOP("StatusMenu", "List View"), handlers.switchToListView,
           state.viewMode == QLatin1String("list"), true);
  addEntry(view, text("statusbar.menu.studioview"), "rectangle.split.2x1",
           QT_TRANSLATE_NOOP("StatusMenu", "Studio View"), handlers.switchToStudioView,
           state.viewMode == QLatin1String("studio"), true);
  addEntry(view, text("statusbar.menu.collectionview"), "square.grid.3x3",
           QT_TRANSLATE_NOOP("StatusMenu", "Collection View"), handlers.openCollectionView,
           state.viewMode == QLatin1String("collections"), true);
  menu->addSeparator();

  QMenu* paste = addSubmenu(menu, text("statusbar.menu.pastemode"), "list.clipboard");
  // Two settings decide three marks. "Sequential" with newest first true marks the newest entry,
  // with false the oldest entry; "Normal" marks the first entry whatever the order flag holds.
  const bool sequential = state.pasteMode == QLatin1String("Sequential");
  addEntry(paste, text("statusbar.menu.pastemode.normal"), "doc.on.clipboard",
           QT_TRANSLATE_NOOP("StatusMenu", "Normal Paste"), handlers.setNormalPasteMode,
           state.pasteMode == QLatin1String("Normal"), true);
  addEntry(paste, text("statusbar.menu.pastemode.sequential.newest"), "arrow.down.circle",
           QT_TRANSLATE_NOOP("StatusMenu", "Sequential Newest First"),
           handlers.setSequentialNewestFirst, sequential && state.sequentialNewestFirst, true);
  addEntry(paste, text("statusbar.menu.pastemode.sequential.oldest"), "arrow.up.circle",
           QT_TRANSLATE_NOOP("StatusMenu", "Sequential Oldest First"),
           handlers.setSequentialOldestFirst, sequential && !state.sequentialNewestFirst, true);
  paste->addSeparator();
  addEntry(paste, text("statusbar.menu.pastemode.openpastestack"), "square.stack.3d.up",
           QT_TRANSLATE_NOOP("StatusMenu", "Open Paste Stack"), handlers.openPasteStack,
           state.pasteStackActive, true);
  menu->addSeparator();

  // Title and symbol name what the click will do, not the present state: with sounds on the entry
  // offers to mute.
  const QString soundTitle =
      text(state.playCopySound ? "statusbar.menu.mute" : "statusbar.menu.unmute");
  QAction* sound =
      addEntry(menu, soundTitle, state.playCopySound ? "speaker.slash.fill" : "speaker.fill",
               "", handlers.toggleCopySounds);
  // Replaces the tips addEntry has set, since this entry's wording depends on the state and its
  // title serves as the description.
  sound->setToolTip(soundTitle);
  sound->setStatusTip(soundTitle);
  menu->addSeparator();

  addEntry(menu, text("statusbar.menu.screencapture"), "viewfinder.circle",
           QT_TRANSLATE_NOOP("StatusMenu", "Screen Text Capture"), handlers.showScreenTextCapture);
  // This submenu comes ready made, so the title, symbol and insertion that addSubmenu gives the
  // others are done by hand here.
  QMenu* symbols = KeyboardSymbols::buildMenu(menu, handlers.copyKeyboardSymbol);
  symbols->setTitle(text("statusbar.menu.keyboardsymbols"));
  setSymbol(symbols->menuAction(), menu, "keyboard");
  menu->addMenu(symbols);
  menu->addSeparator();

  addEntry(menu, text("statusbar.menu.welcome"), "hand.wave.fill",
           QT_TRANSLATE_NOOP("StatusMenu", "Welcome Screen"), handlers.showWelcome);
  addEntry(menu, text("statusbar.menu.whatsnew"), "star.circle.fill",
           QT_TRANSLATE_NOOP("StatusMenu", "What's New"), handlers.showWhatsNew);
  addEntry(menu, QCoreApplication::translate("StatusMenu", "Check for Updates..."),
           "arrow.triangle.2.circlepath", QT_TRANSLATE_NOOP("StatusMenu", "Check for Updates"),
           handlers.checkForUpdates);
  menu->addSeparator();

  // Without a handler this entry is left out altogether, where the others would be shown disabled.
  if (handlers.rateApp)
    addEntry(menu, text("statusbar.menu.rate"), "star.fill",
             QT_TRANSLATE_NOOP("StatusMenu", "Rate App"), handlers.rateApp);
  addEntry(menu, text("statusbar.menu.about"), "info.circle.fill",
           QT_TRANSLATE_NOOP("StatusMenu", "About"), handlers.showAbout);
  QAction* quit = addEntry(menu, text("statusbar.menu.quit"), "power.circle.fill",
                           QT_TRANSLATE_NOOP("StatusMenu", "Quit"), handlers.quit);
  quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

  if (state.showInspector) {
    menu->addSeparator();
    addEntry(menu, QCoreApplication::translate("StatusMenu", "Dump Clipboard Data"),
             "doc.text.magnifyingglass", QT_TRANSLATE_NOOP("StatusMenu", "Dump Clipboard"),
             handlers.showInspector);
  }
}

}  // namespace StatusMenu
