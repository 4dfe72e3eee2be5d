// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QSet>
#include <QToolButton>
#include <QUuid>
#include <functional>

class HistoryCategories;
class HistoryFeed;
class PopoverHost;
class RevealGate;
class ThemeManager;
class UserDefaults;
class VaultStore;
class QVBoxLayout;

// The "More options" button of the horizontal tray: a popover of overflow rows with the view
// modes, the list-style chooser, sync, screen capture, the categories and vault submenus, the
// toolbar switch, the window position, clearing the history, pausing capture and quitting.
// Which entries show follows the footer switches, the tab and the sync setting.
class OverflowMenuButton : public QToolButton {
  Q_OBJECT
 public:
  // `categories` is the part of the history `manager` that sets the category filter (null with
  // it).
  OverflowMenuButton(UserDefaults& defaults, ThemeManager* themeManager, HistoryFeed* manager,
                     HistoryCategories* categories, VaultStore* vault, QWidget* parent = nullptr);

  // The creator's state.
  bool historyTab = true;
  QSet<QUuid> selectedItemIds;
  bool showExpandedTray = true;
  std::function<void(bool)> setShowExpandedTray;
  std::function<void()> onClearHistory;
  // Without it the menu offers no screen text capture.
  std::function<void()> onScreenCapture;
  std::function<void()> onQuit;
  // Shows a folder in the file manager; the desktop's when not given.
  std::function<void(const QString& folder)> openFolder;
  // Asked once per save that holds concealed items; the process-wide gate when not given.
  RevealGate* revealGate = nullptr;

  bool isShowingMenu() const { return m_showing; }
  void setShowingMenu(bool showing);
  PopoverHost* host() const { return m_host; }
  // The text of the last vault result alert (empty before the first save).
  QString lastVaultResult() const { return m_lastVaultResult; }

  // The submenu expansions, which outlive the popover.
  bool showCategorySubmenu = false;
  bool showVaultSubmenu = false;
  bool showWindowPositionSubmenu = false;

 signals:
  // A vault save started here finished; the owner shows the result.
  void vaultResult(const QString& summary);

 private:
  struct MenuBuilder;
  QWidget* makeContent();
  // The sections of the menu, top to bottom.
  void addViewModes(const MenuBuilder& b);
  void addSyncAndCapture(const MenuBuilder& b);
  void addCategories(const MenuBuilder& b);
  void addVault(const MenuBuilder& b);
  void addToolbarAndPosition(const MenuBuilder& b);
  void addBottomSection(const MenuBuilder& b);
  void saveToVault(bool selectedOnly);
  void confirmClearVault();
  void openVaultFolder();
  void syncIcon();

  UserDefaults& m_defaults;
  ThemeManager* m_themeManager;
  HistoryFeed* m_manager;
  HistoryCategories* m_categories;
  QPointer<VaultStore> m_vault;
  PopoverHost* m_host;
  bool m_showing = false;
  QString m_lastVaultResult;
};
