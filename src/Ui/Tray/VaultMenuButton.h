// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QSet>
#include <QToolButton>
#include <QUuid>
#include <functional>

class HistoryFeed;
class PopoverHost;
class QMessageBox;
class RevealGate;
class ThemeManager;
class VaultStore;

// The two questions around the vault, asked as window-modal sheets of the anchor's window. They
// open on the next turn of the event loop, so the click that asked for them has returned (and
// its menu or popover has closed) first.
namespace VaultAlerts {
// "Clear Vault" with the file count; `clear` runs when the user confirms. The box is returned
// once it is open (null before).
void confirmClear(QWidget* anchor, int fileCount, std::function<void()> clear);
// The report of one save: its summary, and OK.
void showSaveResult(QWidget* anchor, const QString& summary);
// The box now asking on `anchor`'s window, if any (tests).
QMessageBox* openAlert(QWidget* anchor);
// Shows the vault's folder through `opener`, else the desktop's file manager; nothing without
// a vault or a folder.
void openFolder(const VaultStore* vault, const std::function<void(const QString&)>& opener);
}  // namespace VaultAlerts

// The vault's menu in the footer: an icon that opens a popover with Save All, Save Selected, the
// switch for text items, Show in Files, the vault's size and Clear. Saving reports its result
// in an alert; clearing asks first. Everything it shows is the vault's published state.
class VaultMenuButton : public QToolButton {
  Q_OBJECT
 public:
  VaultMenuButton(VaultStore* vault, HistoryFeed* manager, ThemeManager* themeManager,
                  QWidget* parent = nullptr);

  // The history list's selection, read when the popover is drawn and when a save starts.
  std::function<QSet<QUuid>()> selectedItemIds;
  // Asked once per save that holds concealed items; the process-wide gate when not given.
  RevealGate* revealGate = nullptr;
  // Shows a folder in the file manager; the desktop's when not given.
  std::function<void(const QString& folder)> openFolder;

  bool isShowingPopover() const { return m_showing; }
  void setShowingPopover(bool showing);
  PopoverHost* host() const { return m_host; }
  // The summary of the last save started here (empty before the first).
  QString lastResult() const { return m_lastResult; }

  // The rows' actions.
  void saveAllItems();
  void saveSelectedItems();
  void revealFolder();
  void requestClear();

 signals:
  void saveFinished(const QString& summary);

 private:
  QWidget* makeContent();
  void save(bool selectedOnly);
  void sync();

  QPointer<VaultStore> m_vault;
  QPointer<HistoryFeed> m_manager;
  ThemeManager* m_themeManager;
  PopoverHost* m_host;
  bool m_showing = false;
  QString m_lastResult;
};
