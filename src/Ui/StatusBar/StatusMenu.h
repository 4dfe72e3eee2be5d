// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

class QMenu;
class QWidget;
class UserDefaults;

// The menu of a right click on the status icon, built anew each time it opens from the settings
// of that moment. Each entry calls one handler; an entry whose handler is empty is shown
// disabled (its feature is not available in this build).
namespace StatusMenu {

// The property of each entry's action (a submenu's menu action too) naming its symbol.
inline constexpr char kSymbolProperty[] = "symbolName";

// What the check marks and the enabling read.
struct State {
  QString dockPosition;  // Settings::copyHistoryDockPosition; absent reads as "popover" (no mark)
  QString viewMode;      // Settings::activeViewMode; absent reads as "list"
  QString pasteMode;     // Settings::pasteMode; absent reads as "Normal"
  bool sequentialNewestFirst = true;
  bool playCopySound = true;
  bool showInspector = false;  // "enableDumpClipboardMenuOption"
  bool pasteStackActive = false;

  static State read(const UserDefaults& defaults, bool pasteStackActive);
};

struct Handlers {
  std::function<void()> openSettings;
  std::function<void(const QString& position)> setDockPosition;  // "none", "left", ...
  std::function<void()> switchToListView;
  std::function<void()> switchToStudioView;
  std::function<void()> openCollectionView;
  std::function<void()> setNormalPasteMode;
  std::function<void()> setSequentialNewestFirst;
  std::function<void()> setSequentialOldestFirst;
  std::function<void()> openPasteStack;
  std::function<void()> toggleCopySounds;
  std::function<void()> showScreenTextCapture;
  std::function<void(const QString& text)> copyKeyboardSymbol;
  std::function<void()> showWelcome;
  std::function<void()> showWhatsNew;
  std::function<void()> checkForUpdates;
  std::function<void()> rateApp;
  std::function<void()> showAbout;
  std::function<void()> quit;
  std::function<void()> showInspector;
};

// Appends the entries to `menu` (an empty one).
void fill(QMenu* menu, const State& state, const Handlers& handlers);
// A new menu (owned by `parent`, which may be null).
QMenu* build(const State& state, const Handlers& handlers, QWidget* parent = nullptr);

}  // namespace StatusMenu
