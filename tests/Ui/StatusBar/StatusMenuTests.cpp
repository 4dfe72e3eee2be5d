// SPDX-License-Identifier: GPL-3.0-or-later
// The status menu: entries, check marks and enabling from the settings, and the actions of the
// entries this folder carries out; the keyboard symbols palette.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QMutex>
#include <QPalette>
#include <QTemporaryDir>

#include "Base/Dispatch.h"
#include "History/HistoryPaste.h"
#include "Platform/PasteboardType.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/StatusBar/KeyboardSymbols.h"
#include "Ui/StatusBar/StatusBarStrings.h"
#include "Ui/StatusBar/StatusBarTestSupport.h"
#include "Ui/StatusBar/StatusMenu.h"

namespace {

QList<QAction*> entries(const QMenu* menu) { return menu->actions(); }

// Looks only at the menu's own actions, not inside submenus, and returns the first match. Null
// means no such entry, so a test that goes on to use the result asserts it first or relies on an
// earlier check.
QAction* entry(const QMenu* menu, const QString& title) {
  for (QAction* action : menu->actions())
    if (action->text() == title) return action;
  return nullptr;
}

// Goes through the string table, so the tests name an entry by key and keep working when its
// wording changes.
QAction* entryByKey(const QMenu* menu, const char* key) {
  return entry(menu, StatusBarStrings::text(QLatin1String(key)));
}

// Null has two meanings here: no entry for the key, or an entry that opens no submenu.
QMenu* submenu(const QMenu* menu, const char* key) {
  QAction* action = entryByKey(menu, key);
  return action ? action->menu() : nullptr;
}

// Titles come in menu order, so comparing with an expected list checks the order of the marks as
// well as which entries carry one.
QStringList checkedTitles(const QMenu* menu) {
  QStringList titles;
  for (QAction* action : menu->actions())
    if (action->isChecked()) titles.append(action->text());
  return titles;
}

// Every handler set, each recording its name.
StatusMenu::Handlers recordingHandlers(QStringList* calls) {
  StatusMenu::Handlers h;
  // Each handler keeps the raw `calls` pointer, so the list must outlive the menu built from these
  // handlers. `name` is kept as a pointer too, which works because the callers pass string
  // literals.
  const auto record = [calls](const char* name) {
    return [calls, name] { calls->append(QLatin1String(name)); };
  };
  h.openSettings = record("settings");
  // Records the argument instead of a fixed name, so a test can see which position was chosen;
  // `copyKeyboardSymbol` does the same with its text.
  h.setDockPosition = [calls](const QString& position) { calls->append(position); };
  h.switchToListView = record("list");
  h.switchToStudioView = record("studio");
  h.openCollectionView = record("collections");
  h.setNormalPasteMode = record("normal");
  h.setSequentialNewestFirst = record("newest");
  h.setSequentialOldestFirst = record("oldest");
  h.openPasteStack = record("stack");
  h.toggleCopySounds = record("sounds");
  h.showScreenTextCapture = record("screen");
  h.copyKeyboardSymbol = [calls](const QString& text) { calls->append(text); };
  h.showWelcome = record("welcome");
  h.showWhatsNew = record("whatsnew");
  h.checkForUpdates = record("updates");
  h.rateApp = record("rate");
  h.showAbout = record("about");
  h.quit = record("quit");
  h.showInspector = record("inspector");
  return h;
}

}  // namespace

TEST(StatusMenu, CheckMarksAndEnablingFollowTheSettings) {
  QStringList calls;
  StatusMenu::State state;
  // "popover" matches none of the submenu's entries: no position is marked, yet the submenu stays
  // enabled, unlike with "none" further down.
  state.dockPosition = QStringLiteral("popover");  // nothing stored
  state.viewMode = QStringLiteral("list");
  state.pasteMode = QStringLiteral("Normal");
  std::unique_ptr<QMenu> menu(StatusMenu::build(state, recordingHandlers(&calls)));
  QMenu* position = submenu(menu.get(), "statusbar.menu.windowposition");
  ASSERT_TRUE(position);
  EXPECT_TRUE(checkedTitles(position).isEmpty());
  EXPECT_TRUE(position->menuAction()->isEnabled());
  // The view submenu is reached by index, not by key. Index 4 counts separators: it is the third
  // entry, with two separators ahead of it. Moving anything above it breaks this lookup.
  EXPECT_EQ(checkedTitles(menu->actions().at(4)->menu()),
            QStringList{StatusBarStrings::text("statusbar.menu.listview")});
  QMenu* paste = submenu(menu.get(), "statusbar.menu.pastemode");
  ASSERT_TRUE(paste);
  EXPECT_EQ(checkedTitles(paste),
            QStringList{StatusBarStrings::text("statusbar.menu.pastemode.normal")});
  // With sounds on the entry offers to mute; the second state below turns them off and the same
  // entry is then found under the unmute key.
  EXPECT_TRUE(entryByKey(menu.get(), "statusbar.menu.mute"));

  // "none" has its own mark, the floating entry, and also greys out the whole position submenu.
  state.dockPosition = QStringLiteral("none");
  state.viewMode = QStringLiteral("collections");
  state.pasteMode = QStringLiteral("Sequential");
  state.playCopySound = false;
  // The mark on the paste stack entry follows this flag alone, so it can stand beside the mark of
  // a paste mode.
  state.pasteStackActive = true;
  menu.reset(StatusMenu::build(state, recordingHandlers(&calls)));
  // Submenu pointers taken from the earlier menu died with it in `reset`, so they are looked up
  // again after each rebuild.
  position = submenu(menu.get(), "statusbar.menu.windowposition");
  EXPECT_EQ(checkedTitles(position),
            QStringList{StatusBarStrings::text("statusbar.menu.position.floating")});
  EXPECT_FALSE(position->menuAction()->isEnabled());
  EXPECT_EQ(checkedTitles(menu->actions().at(4)->menu()),
            QStringList{StatusBarStrings::text("statusbar.menu.collectionview")});
  paste = submenu(menu.get(), "statusbar.menu.pastemode");
  // The extra parentheses keep the macro from splitting the braced list at its comma.
  // `sequentialNewestFirst` was not set above, so the newest mark also shows that a fresh State
  // starts with newest first.
  EXPECT_EQ(checkedTitles(paste),
            (QStringList{StatusBarStrings::text("statusbar.menu.pastemode.sequential.newest"),
                         StatusBarStrings::text("statusbar.menu.pastemode.openpastestack")}));
  EXPECT_TRUE(entryByKey(menu.get(), "statusbar.menu.unmute"));

  state.pasteMode = QStringLiteral("sequential");  // not an exact value: no mark
  menu.reset(StatusMenu::build(state, recordingHandlers(&calls)));
  paste = submenu(menu.get(), "statusbar.menu.pastemode");
  // The stack mark survives an unknown paste mode, since `pasteStackActive` is still true from the
  // state before.
  EXPECT_EQ(checkedTitles(paste),
            QStringList{StatusBarStrings::text("statusbar.menu.pastemode.openpastestack")});
}

TEST(StatusMenu, EntriesOrderShortcutsAndTheInspectorEntry) {
  QStringList calls;
  StatusMenu::State state;
  std::unique_ptr<QMenu> menu(StatusMenu::build(state, recordingHandlers(&calls)));
  QList<QAction*> all = entries(menu.get());
  // 13 entries and 7 separators. The rating entry is among them because the recording handlers
  // include `rateApp`; without it the count is 19, as in the controller tests below.
  EXPECT_EQ(all.size(), 20);
  EXPECT_EQ(all.last()->text(), StatusBarStrings::text("statusbar.menu.quit"));
  // Separators go through the shortcut check too and pass, having none. Entries inside submenus
  // are not visited.
  for (QAction* action : all) {
    if (action == all.first())
      EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    else if (action == all.last())
      EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    else
      EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();
    if (!action->isSeparator()) {
      EXPECT_FALSE(action->text().isEmpty());
    }
  }
  all.first()->trigger();
  all.last()->trigger();
  // Comparing the whole list also proves that building the menu called no handler by itself.
  EXPECT_EQ(calls, (QStringList{"settings", "quit"}));

  // The inspector entry comes after Quit, behind a separator of its own, which takes 20 actions to
  // 22. Quit is therefore the last action only while this flag is off.
  state.showInspector = true;
  menu.reset(StatusMenu::build(state, recordingHandlers(&calls)));
  all = entries(menu.get());
  // Stops the test here on a wrong size, because the lookups at 20 and 21 would run past the end
  // of a shorter list.
  ASSERT_EQ(all.size(), 22);
  EXPECT_TRUE(all.at(20)->isSeparator());
  EXPECT_EQ(all.at(21)->text(), QStringLiteral("Dump Clipboard Data"));

  // An entry without a handler is there, disabled.
  menu.reset(StatusMenu::build(state, {}));
  QAction* about = entryByKey(menu.get(), "statusbar.menu.about");
  ASSERT_TRUE(about);
  EXPECT_FALSE(about->isEnabled());
}

namespace {

// A desktop without an icon theme: no theme of the name, nothing in the search paths.
struct NoIconTheme {
  QTemporaryDir empty;
  // These members are initialised before the constructor's body runs, so they hold the settings
  // from before the change, ready for the destructor to put back.
  const QString theme = QIcon::themeName();
  const QString fallback = QIcon::fallbackThemeName();
  const QStringList paths = QIcon::themeSearchPaths();
  const QStringList fallbackPaths = QIcon::fallbackSearchPaths();
  NoIconTheme() {
    QIcon::setThemeSearchPaths({empty.path()});
    QIcon::setFallbackSearchPaths({});
    QIcon::setThemeName(QStringLiteral("zelkora-no-theme"));
    QIcon::setFallbackThemeName(QStringLiteral("zelkora-no-theme"));
    // Drops what was cached under the previous theme, so the icons made from here on are looked up
    // afresh. The destructor clears again so that nothing made without a theme reaches later
    // tests.
    SymbolIcon::clearCache();
  }
  ~NoIconTheme() {
    QIcon::setThemeSearchPaths(paths);
    QIcon::setFallbackSearchPaths(fallbackPaths);
    QIcon::setThemeName(theme);
    QIcon::setFallbackThemeName(fallback);
    SymbolIcon::clearCache();
  }
};

// Applies a palette to the whole application for one scope. `saved` is read before the
// constructor's body replaces the palette, and the destructor restores it even when an ASSERT
// leaves the test early.
struct AppPalette {
  const QPalette saved = QApplication::palette();
  explicit AppPalette(const QPalette& palette) { QApplication::setPalette(palette); }
  ~AppPalette() { QApplication::setPalette(saved); }
};

// Separators are left out, so an index into this list differs from one into `actions()`: here 4 is
// the sound entry, while `actions().at(4)` is the view submenu.
QStringList symbolsOf(const QMenu* menu) {
  QStringList names;
  for (QAction* action : menu->actions())
    if (!action->isSeparator()) names.append(action->property(StatusMenu::kSymbolProperty).toString());
  return names;
}

// The colour of the icon's most opaque pixel in `mode` (invalid when nothing is drawn).
QColor inkOf(const QIcon& icon, QIcon::Mode mode, QIcon::State state = QIcon::Off) {
  // A fixed size and a device pixel ratio of 1.0 keep the sampled pixels independent of the
  // screen.
  const QImage image = icon.pixmap(QSize(16, 16), 1.0, mode, state).toImage();
  QColor ink;
  // Goes row by row and keeps the first pixel with an alpha above 240. Edge pixels softened by
  // antialiasing fall below that and are skipped; if no pixel qualifies, the colour stays invalid
  // and `sameColour` rejects it.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y).alpha() > 240 && !ink.isValid()) ink = image.pixelColor(x, y);
  return ink;
}

// Equal but for the rounding of a partly transparent pixel.
bool sameColour(const QColor& a, const QColor& b) {
  // The validity check matters because an invalid colour reads as 0, 0, 0 and would pass for near
  // black. The tolerance is 3 per channel: 20 against 23 is equal, 20 against 24 is not.
  return a.isValid() && std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 &&
         std::abs(a.blue() - b.blue()) <= 3;
}

}  // namespace

// Every entry and submenu carries its symbol, drawn from the glyphs bundled with the program
// when there is no icon theme, in the menu's text colour of a light and of a dark palette.
TEST(StatusMenu, EveryEntryShowsItsSymbolWithoutAnIconTheme) {
  // Declared first, so it is in force before any icon is made and is undone only after the menus
  // below are destroyed.
  NoIconTheme bare;
  StatusMenu::State state;
  state.showInspector = true;
  // No handlers are given, which disables entries but must not cost them their symbols.
  std::unique_ptr<QMenu> menu(StatusMenu::build(state, {}));
  EXPECT_EQ(symbolsOf(menu.get()),
            (QStringList{"gearshape.fill", "macwindow.on.rectangle", "rectangle.3.group",
                         "list.clipboard", "speaker.slash.fill", "viewfinder.circle", "keyboard",
                         "hand.wave.fill", "star.circle.fill", "arrow.triangle.2.circlepath",
                         "info.circle.fill", "power.circle.fill",
                         "doc.text.magnifyingglass"}));
  EXPECT_EQ(symbolsOf(submenu(menu.get(), "statusbar.menu.windowposition")),
            (QStringList{"macwindow.badge.plus", "sidebar.left", "sidebar.right",
                         "rectangle.topthird.inset.filled", "rectangle.bottomthird.inset.filled"}));
  EXPECT_EQ(symbolsOf(menu->actions().at(4)->menu()),
            (QStringList{"list.bullet.rectangle", "rectangle.split.2x1", "square.grid.3x3"}));
  EXPECT_EQ(symbolsOf(submenu(menu.get(), "statusbar.menu.pastemode")),
            (QStringList{"doc.on.clipboard", "arrow.down.circle", "arrow.up.circle",
                         "square.stack.3d.up"}));
  state.playCopySound = false;
  std::unique_ptr<QMenu> unmute(StatusMenu::build(state, {}));
  // The symbol follows the action on offer: the crossed speaker while sounds play, the plain one
  // once they are off.
  EXPECT_EQ(symbolsOf(unmute.get()).at(4), QStringLiteral("speaker.fill"));

  struct Palette {
    const char* name;
    QColor window, text, disabledText, highlight;
  };
  // Within each palette the text, disabled and highlight colours lie much further apart than the
  // tolerance of `sameColour`, so an icon drawn in the wrong one cannot pass.
  const Palette palettes[] = {
      {"light", QColor(246, 245, 244), QColor(20, 20, 20), QColor(150, 150, 150), QColor(53, 132, 228)},
      {"dark", QColor(40, 40, 40), QColor(238, 238, 236), QColor(110, 110, 110), QColor(21, 83, 158)}};
  for (const Palette& p : palettes) {
    QPalette palette(p.text, p.window);
    // The two-colour constructor works out the remaining roles by itself, so the roles compared
    // below are set to exact values.
    palette.setColor(QPalette::All, QPalette::Text, p.text);
    // Must follow the line above: `QPalette::All` covers the disabled group as well and would
    // overwrite this colour.
    palette.setColor(QPalette::Disabled, QPalette::Text, p.disabledText);
    palette.setColor(QPalette::All, QPalette::Highlight, p.highlight);
    AppPalette applied(palette);
    state.playCopySound = true;
    // Rebuilt after the palette is applied, so that the icons are made under the colours they are
    // compared with.
    menu.reset(StatusMenu::build(state, {}));
    QList<QAction*> all;
    for (QAction* action : menu->actions()) {
      all.append(action);
      // Adds the contents of the position, view and paste mode submenus. The keyboard submenu
      // counts as an entry, but its contents are left out of the symbol check.
      if (action->menu() && action->property(StatusMenu::kSymbolProperty) != "keyboard")
        all.append(action->menu()->actions());
    }
    int checked = 0;
    for (QAction* action : all) {
      if (action->isSeparator()) continue;
      ++checked;
      const QString name = action->property(StatusMenu::kSymbolProperty).toString();
      SCOPED_TRACE(std::string(p.name) + " " + name.toStdString());
      EXPECT_TRUE(SymbolIcon::hasBundledGlyph(name));
      ASSERT_FALSE(action->icon().isNull());
      EXPECT_TRUE(sameColour(inkOf(action->icon(), QIcon::Normal), p.text));
      EXPECT_TRUE(sameColour(inkOf(action->icon(), QIcon::Disabled), p.disabledText));
      // A checked entry shows its state in the symbol's colour.
      EXPECT_TRUE(sameColour(inkOf(action->icon(), QIcon::Normal, QIcon::On), p.highlight));
    }
    // 13 entries at the top with the inspector, 5 positions, 3 views and 4 in the paste mode
    // submenu, 25 in all. The count keeps the loop from passing because it visited too little.
    EXPECT_EQ(checked, 13 + 5 + 3 + 4);  // no rating entry without a page to rate on
  }
}

TEST(StatusMenu, StateReadsTheSettingsWithTheirDefaults) {
  UserDefaults settings(std::make_unique<MemoryDefaultsStorage>());
  // The second argument becomes `pasteStackActive`: the stack's state is handed in by the caller,
  // while the other fields checked here come from the settings.
  StatusMenu::State state = StatusMenu::State::read(settings, false);
  EXPECT_EQ(state.dockPosition, QStringLiteral("right")) << "the setting's default";
  EXPECT_EQ(state.viewMode, QStringLiteral("list"));
  EXPECT_EQ(state.pasteMode, QStringLiteral("Normal"));
  EXPECT_TRUE(state.sequentialNewestFirst);
  EXPECT_TRUE(state.playCopySound);
  EXPECT_FALSE(state.showInspector);
  settings.set("sequentialPasteNewestFirst", "no");  // not a Boolean: newest first
  settings.set("playCopySound", false);
  settings.set("enableDumpClipboardMenuOption", true);
  state = StatusMenu::State::read(settings, true);
  EXPECT_TRUE(state.sequentialNewestFirst);
  EXPECT_FALSE(state.playCopySound);
  EXPECT_TRUE(state.showInspector);
  EXPECT_TRUE(state.pasteStackActive);
}

// The table names this desktop's keys in the notation of the Shortcuts page (Ctrl, Alt, Shift,
// Super and Qt's key names), with no key or habit of another platform.
TEST(KeyboardSymbols, TheTableAndItsMenu) {
  int count = 0;
  QHash<QString, QString> texts;
  for (const KeyboardSymbols::Category& category : KeyboardSymbols::categories())
    for (const KeyboardSymbols::Entry& entry : category.entries)
      if (!entry.isSeparator()) {
        ++count;
        // The category is part of the key, so entries of the same name in two categories do not
        // overwrite each other.
        texts.insert(category.name + QLatin1Char('/') + entry.name, entry.text);
        const QString label = StatusBarStrings::text(QStringLiteral("keyboard.") + entry.name);
        EXPECT_TRUE(StatusBarStrings::hasText(QStringLiteral("keyboard.") + entry.name))
            << entry.name.toStdString();
        // A case-sensitive substring search over the text and the label together, so "fn" is
        // caught inside a longer word but "Fn" is not.
        for (const char* foreign : {"⌘", "⌥", "⌃", "⏏", "Cmd", "Option", "Finder",
                                    "Dock", "Spotlight", "Mission Control", "iCloud", "fn"})
          EXPECT_FALSE((entry.text + QLatin1Char(' ') + label).contains(QString::fromUtf8(foreign)))
              << entry.name.toStdString() << " has " << foreign;
        // A shortcut is written as the Shortcuts page writes it: Ctrl, Alt, Shift, Super first.
        const QStringList parts = entry.text.split(QLatin1Char('+'));
        if (parts.size() > 1) {
          // Everything before the last part counts as a modifier: "Ctrl+Alt+T" gives Ctrl and Alt,
          // with T as the key.
          QStringList modifiers = parts.mid(0, parts.size() - 1);
          QStringList ordered;
          for (const char* name : {"Ctrl", "Alt", "Shift", "Super"})
            if (modifiers.contains(QLatin1String(name))) ordered << QLatin1String(name);
          // `ordered` holds only the four known names, in their fixed order. "Shift+Ctrl+X" fails
          // because the order differs, and an unknown or repeated modifier fails because the lists
          // differ in length.
          EXPECT_EQ(modifiers, ordered) << entry.text.toStdString();
        }
      }
  EXPECT_EQ(KeyboardSymbols::categories().size(), 15);
  EXPECT_EQ(count, 138);
  // A missing key yields an empty string, so renaming an entry or its category fails here as well.
  EXPECT_EQ(texts.value("modifier/super"), QStringLiteral("❖"));
  EXPECT_EQ(texts.value("modifier/altgr"), QStringLiteral("AltGr"));
  EXPECT_EQ(texts.value("modifier/compose"), QStringLiteral("Compose"));
  EXPECT_EQ(texts.value("system/terminal"), QStringLiteral("Ctrl+Alt+T"));
  EXPECT_EQ(texts.value("filemanager/hiddenfiles"), QStringLiteral("Ctrl+H"));
  EXPECT_EQ(texts.value("editclipboard/terminalpaste"), QStringLiteral("Ctrl+Shift+V"));

  QStringList copied;
  std::unique_ptr<QMenu> first(
      KeyboardSymbols::buildMenu(nullptr, [&copied](const QString& text) { copied.append(text); }));
  std::unique_ptr<QMenu> second(KeyboardSymbols::buildMenu(nullptr, {}));
  ASSERT_EQ(first->actions().size(), 16);  // 15 categories and the separator after "editing"
  EXPECT_TRUE(first->actions().at(4)->isSeparator());
  // The palette has the same entries whether or not a handler is given.
  for (int i = 0; i < first->actions().size(); ++i)
    EXPECT_EQ(first->actions().at(i)->text(), second->actions().at(i)->text());
  QMenu* modifiers = first->actions().at(0)->menu();
  ASSERT_TRUE(modifiers);
  EXPECT_EQ(modifiers->title(), StatusBarStrings::text("keyboard.category.modifier"));
  EXPECT_EQ(modifiers->actions().at(0)->text(),
            QStringLiteral("❖  ") + StatusBarStrings::text("keyboard.super"));
  modifiers->actions().at(0)->trigger();
  // The label reads symbol, two spaces, name, but the handler receives the symbol alone.
  EXPECT_EQ(copied, QStringList{QStringLiteral("❖")});
}

// ---- actions through the controller -------------------------------------------------------------

TEST_F(StatusBarTest, ChoosingAKeyboardSymbolPutsExactlyItsTextOnTheClipboard) {
  StatusBarController& status = makeController();
  // Starts with two representations so that the check of the types below shows the old HTML is
  // gone, not merely that the string was replaced.
  pasteboard.setExternalRepresentations(
      {{PasteboardType::string, "before"}, {PasteboardType::html, "<p>before</p>"}});
  status.copyKeyboardSymbol(QStringLiteral("Ctrl+Alt+T"));
  const QList<PasteboardItem> items = pasteboard.pasteboardItems();
  ASSERT_EQ(items.size(), 1);
  EXPECT_EQ(items.first().types(), QStringList{PasteboardType::string});
  EXPECT_EQ(items.first().stringForType(PasteboardType::string), QStringLiteral("Ctrl+Alt+T"));
  // An ordinary change: capture takes it like any other.
  EXPECT_FALSE(manager->captureState().ignoreNextPasteboardChange);
  TestEnvironment::processEvents();
  EXPECT_TRUE(status.isAnimating());  // the copy feedback
}

TEST_F(StatusBarTest, DockPositionPasteModeAndSoundEntries) {
  StatusBarController& status = makeController();
  QList<QVariantMap> posted;
  // Declared after `posted`, so it is destroyed before the list that its observer writes to.
  QObject context;
  NotificationCenter::defaultCenter().addObserver(
      QStringLiteral("ChangeDockPosition"), &context,
      [&posted](const Notification& n) { posted.append(n.userInfo); });
  status.setDockPosition(QStringLiteral("left"));
  status.setDockPosition(QStringLiteral("none"));
  UserDefaults& settings = UserDefaults::standard();
  // Only the last choice is stored, while each of the two calls posts its own notification.
  EXPECT_EQ(settings.stringForKey("copyHistoryDockPosition"), QStringLiteral("none"));
  ASSERT_EQ(posted.size(), 2);
  EXPECT_EQ(posted.at(0), (QVariantMap{{"position", "left"}, {"source", "statusBarMenu"}}));
  EXPECT_EQ(posted.at(1).value("position"), QStringLiteral("none"));
  // No tray on screen here: no icon frame to hand along.
  EXPECT_FALSE(posted.at(1).contains("statusBarButtonFrame"));

  // Oldest first from normal paste switches into sequential paste; again, it starts over.
  status.setSequentialPasteMode(false);
  TestEnvironment::processEvents();
  EXPECT_EQ(manager->pasteMode(), ClipboardManager::PasteMode::sequential);
  // The fallback passed in is true, so a false result can only come from a stored value.
  EXPECT_FALSE(settings.boolForKey("sequentialPasteNewestFirst", true));
  // Connected after the switch into sequential paste, so that change is not counted. Reversing the
  // order within the mode must leave the counter at 0 while the index goes back to the start.
  int pasteModeChanges = 0;
  QObject::connect(manager.get(), &ClipboardManager::pasteModeChanged, &context,
                   [&pasteModeChanges] { ++pasteModeChanges; });
  status.setSequentialPasteMode(true);
  TestEnvironment::processEvents();
  EXPECT_EQ(pasteModeChanges, 0);
  EXPECT_TRUE(settings.boolForKey("sequentialPasteNewestFirst"));
  EXPECT_EQ(manager->sequentialPasteIndex(), 0);
  status.setNormalPasteMode();
  TestEnvironment::processEvents();
  EXPECT_EQ(manager->pasteMode(), ClipboardManager::PasteMode::normal);

  // Mute: stores false and plays the feedback.
  EXPECT_FALSE(settings.hasStoredValue("playCopySound"));
  status.toggleCopySounds();
  EXPECT_EQ(settings.boolValue("playCopySound"), false);
  EXPECT_TRUE(status.isAnimating());
}

TEST_F(StatusBarTest, OpenPasteStackTurnsTheStackOnOnlyWhenItsWindowIsNotShown) {
  bool windowShown = false;
  int shows = 0;
  StatusBarController::Actions actions;
  // Reads the flag that `showPasteStackWindow` sets, so the second call to `openPasteStack` finds
  // the window already visible.
  actions.isPasteStackWindowVisible = [&windowShown] { return windowShown; };
  actions.showPasteStackWindow = [&] {
    ++shows;
    windowShown = true;
  };
  StatusBarController& status = makeController(actions);
  EXPECT_FALSE(manager->paste().isPasteStackActive());
  status.openPasteStack();
  EXPECT_TRUE(manager->paste().isPasteStackActive());
  EXPECT_EQ(shows, 1);
  // Turns the stack off while the fake window stays up. Were the stack switched on regardless of
  // the window, the second call would make it active again.
  manager->paste().deactivatePasteStack();
  status.openPasteStack();  // the window is up: only raised, the stack untouched
  EXPECT_FALSE(manager->paste().isPasteStackActive());
  EXPECT_EQ(shows, 2);
}

// Made while the stored history still loads, the menu is filled a second after the history is
// in; opened sooner, it fills itself then.
TEST_F(StatusBarTest, TheMenuMadeDuringTheLoadIsFilledOnceTheHistoryIsIn) {
  for (const bool openedSooner : {false, true}) {
    SCOPED_TRACE(openedSooner ? "opened during the load" : "left alone");
    // Taken down in the reverse of the order in which they are made below: stack, manager,
    // controller.
    controller.reset();
    manager.reset();
    stack.reset();
    makeStack();
    QMutex gate;
    gate.lock();
    // Occupies the save queue until the gate opens, which holds the load up. It has to be queued
    // before `makeManager`, and it uses `gate` by reference, so the mutex must outlive it.
    stack->saveQueue().async([&] { QMutexLocker wait(&gate); });
    makeManager();
    ASSERT_TRUE(manager->isLoadingFromStorage());
    StatusBarController& status = makeController();
    QMenu* menu = status.trayIcon().contextMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->actions().isEmpty());
    if (openedSooner) {
      // Qt emits this signal just before a menu is shown; sending it by hand stands in for the
      // user opening the menu.
      emit menu->aboutToShow();
      EXPECT_EQ(menu->actions().size(), 19);
    }
    gate.unlock();
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !manager->isLoadingFromStorage(); }));
    TestEnvironment::processEvents();
    if (!openedSooner) {
      EXPECT_TRUE(menu->actions().isEmpty());
      // Pins the delay to exactly 1000 ms on the test clock: still empty at 999, filled one later.
      // The clock is not moved before the load ends, so the wait is counted from there.
      clock.advance(999);
      EXPECT_TRUE(menu->actions().isEmpty());
      clock.advance(1);
    }
    // One less than the 20 of the full menu, as no page is set and the rating entry is left out.
    EXPECT_EQ(menu->actions().size(), 19);
  }
}

// Rating needs a page to rate on: without one the menu has no entry for it (never a greyed one),
// with one the entry opens it.
TEST_F(StatusBarTest, RateZelkoraIsOfferedOnlyWithAPageToRateOn) {
  int rated = 0;
  StatusBarController::Actions actions;
  // The action is supplied from the start, so the missing page alone accounts for the missing
  // entry.
  actions.rateApp = [&rated] { ++rated; };
  StatusBarController& status = makeController(actions);
  QMenu* menu = status.trayIcon().contextMenu();
  ASSERT_TRUE(menu);
  status.fillStatusMenu(menu);
  EXPECT_EQ(entryByKey(menu, "statusbar.menu.rate"), nullptr);
  UserDefaults::standard().set("reviewPageURL", "https://example.org/zelkora/reviews");
  status.fillStatusMenu(menu);
  // Looked up again after each fill, since filling replaces the menu's actions.
  QAction* rate = entryByKey(menu, "statusbar.menu.rate");
  ASSERT_NE(rate, nullptr);
  EXPECT_TRUE(rate->isEnabled());
  rate->trigger();
  EXPECT_EQ(rated, 1);
  // A stored value is not enough by itself: this one does not count as a page, and the entry
  // disappears again.
  UserDefaults::standard().set("reviewPageURL", "javascript:alert(1)");
  status.fillStatusMenu(menu);
  EXPECT_EQ(entryByKey(menu, "statusbar.menu.rate"), nullptr);
}

TEST_F(StatusBarTest, TheMenuIsRebuiltEachTimeItOpens) {
  StatusBarController& status = makeController();
  QMenu* menu = status.trayIcon().contextMenu();
  ASSERT_TRUE(menu);
  // Filled a moment after the launch, not as it runs.
  EXPECT_TRUE(menu->actions().isEmpty());
  clock.advance(1000);
  EXPECT_EQ(menu->actions().size(), 19);
  UserDefaults::standard().set("enableDumpClipboardMenuOption", true);
  UserDefaults::standard().set("copyHistoryDockPosition", "right");
  status.fillStatusMenu(menu);
  // 19 plus a separator and the inspector entry. Had the second fill added to the first instead of
  // replacing it, there would be 40.
  EXPECT_EQ(menu->actions().size(), 21);
  QMenu* position = submenu(menu, "statusbar.menu.windowposition");
  ASSERT_TRUE(position);
  EXPECT_EQ(checkedTitles(position),
            QStringList{StatusBarStrings::text("statusbar.menu.position.right")});
  // Entries whose features this build lacks are disabled, the others act.
  EXPECT_FALSE(entryByKey(menu, "statusbar.menu.about")->isEnabled());
  EXPECT_TRUE(entryByKey(menu, "statusbar.menu.mute")->isEnabled());
  // The controller was made without actions, so there is no paste stack window to open and the
  // entry is greyed.
  EXPECT_FALSE(entryByKey(submenu(menu, "statusbar.menu.pastemode"),
                          "statusbar.menu.pastemode.openpastestack")
                   ->isEnabled());
}
