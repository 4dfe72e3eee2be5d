// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <QWidget>
#include <functional>

#include "Ui/Settings/SettingsPageServices.h"

class ClipboardManager;

class AppDirectory;
class GlobalHotkeyRegistry;
class SnippetLibrary;

class SettingsGroupBox;
class SettingsRow;
class TransformationManager;
class TransformationPasteHotkeyStore;

// What the pages of the Settings window work on, handed down from the program. Not owned; any
// may be null (a window opened without a history, a test that needs one page only), and a page
// leaves out what it cannot reach.
struct SettingsPageServices {
  ClipboardManager* history = nullptr;
  // The program of a build folder that the start at login starts; empty when installed.
  QString loginItemBuildProgram{};
  // The global hotkeys' registrations: the shortcut rows say which could not be set up.
  GlobalHotkeyRegistry* hotkeys = nullptr;
  // The text transformation rules and the transformation paste hotkeys.
  TransformationManager* transformations = nullptr;
  TransformationPasteHotkeyStore* pasteHotkeys = nullptr;
  // The installed applications, offered to the ignore list.
  const AppDirectory* applications = nullptr;
  // Whether key presses can be sent to other programs (the paste hotkeys need it).
  std::function<bool()> canSendKeystrokes{};
  // The snippet library the Snippets page manages.
  SnippetLibrary* snippets = nullptr;
  // The Import/Export and Sync pages.
  SettingsTransferServices transfer{};
  SyncPageServices sync{};
  // The help page: its guides, and the desktop facts its bug reports carry.
  std::function<void()> showWhatsNew{};
  std::function<void()> showWelcome{};
  std::function<QString()> windowManagerName{};
  std::function<QString()> trayHost{};
  // The General page's "Check Now": an update check the user asked for.
  std::function<void()> checkForUpdates{};
  // Help's "Reset Size & Position": the history window placed anew at its default frame.
  std::function<void()> resetHistoryWindow{};
};

// One page of the Settings window. Rows that search can point at are registered under their
// anchor id, so the window can find, mark and scroll to them. Main thread.
class SettingsPage : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;

  // The row that carries `anchorId`, or null.
  SettingsRow* row(const QString& anchorId) const { return m_rows.value(anchorId); }
  // Makes the row that carries `anchorId` reachable before search points at it: opens the
  // disclosures it sits in. Pages without disclosures have nothing to do.
  virtual void revealRow(const QString& anchorId) { Q_UNUSED(anchorId); }

 protected:
  void registerRow(const QString& anchorId, SettingsRow* row) {
    if (!anchorId.isEmpty() && row) m_rows.insert(anchorId, row);
  }
  // A row of `title` and `help` with `control` at its end, added to `group` and registered under
  // `anchorId` (none when empty); `indent` steps it in under the row it depends on.
  SettingsRow* addRow(SettingsGroupBox* group, const QString& anchorId, const QString& title,
                      const QString& help, QWidget* control, int indent = 0);

 private:
  QHash<QString, SettingsRow*> m_rows;
};
