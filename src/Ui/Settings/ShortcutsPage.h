// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QStringList>
#include <functional>

#include "Actions/GlobalHotkeyRegistry.h"
#include "Base/Settings.h"
#include "Platform/GlobalHotkeys.h"
#include "Ui/Settings/SettingsPage.h"
class HotkeyField;
class QLabel;
class QVBoxLayout;
class SettingsGroupBox;
class SettingsRow;

// The Shortcuts page: the numbered paste hotkeys, one group per feature hotkey, the desktop
// actions of `zelkora --action` and the reset of every hotkey. Each control writes its setting
// at once; the global hotkeys follow the settings by themselves. Main thread.
class ShortcutsPage : public SettingsPage {
  Q_OBJECT
 public:
  // `registry` (not owned, may be null) says which hotkeys could not be set up.
  explicit ShortcutsPage(GlobalHotkeyRegistry* registry, QWidget* parent = nullptr);

  QStringList groupTitles() const;
  // The recorder field of a hotkey by its debug id ("historyWindowHotkey", "customPasteHotkey3").
  HotkeyField* field(const QString& debugId) const;

  // Every hotkey back to its default combination: the history window, reopen preview, paste
  // stack, file shelf and clear history hotkeys off, Quick Paste and append on, the numbered
  // paste hotkeys to their own combinations; the screen capture hotkey and the numbered paste
  // switch stay as they are.
  static void resetAllHotkeys();

  // The five actions of `zelkora --action NAME`: its name, title and the switch that allows it
  // (none for none).
  struct DesktopAction {
    QString name;
    QString title;
    QString description;
    const Settings::Setting<bool>* enable = nullptr;
  };
  static QList<DesktopAction> desktopActions();

  // How the hotkeys are bound in this session and whether they work, for the desktop named by
  // `currentDesktop` (XDG_CURRENT_DESKTOP) in a Wayland session or not; empty in an X11 session,
  // where the program's own hotkeys work whatever window is in front.
  // `binding`: how the hotkeys are bound there (KDE's global shortcuts or the portal's work in
  // every window).
  static QString sessionNote(const QString& currentDesktop, bool waylandSession,
                             GlobalHotkeys::Binding binding =
                                 GlobalHotkeys::Binding::x11GrabsInWaylandSession);
  // A stored combination as sway's bindsym writes it ("Ctrl+Mod1+z"); nothing for a key sway's
  // config cannot name here.
  static std::optional<QString> swayBinding(int keyCode, qint64 modifiers);

 private:
  SettingsGroupBox* addGroup(const QString& title);
  void buildPasteSlots();
  void buildFeature(const QString& title, const QString& anchorId, const QString& label,
                    const QString& description, const QString& help,
                    const Settings::Setting<bool>& enable,
                    const Settings::Setting<qint64>& modifiers,
                    const Settings::Setting<qint64>& keyCode, const QString& debugId,
                    const QString& registryName);
  void buildDesktopActions();
  // sway's config lines for the hotkeys that are on (in a sway session, where the program's own
  // hotkeys reach no Wayland window), kept up to date, with a button that copies them.
  void buildSwayBindings();
  QString swayLines() const;
  // GNOME's custom shortcuts for the hotkeys, where the desktop has no global hotkeys for
  // programs: a button adds them (the user's consent), and says what it did.
  void buildDesktopShortcuts();
  void addDesktopShortcuts(QLabel* result);
  void buildReset();

  QPointer<GlobalHotkeyRegistry> m_registry;
  QVBoxLayout* m_column = nullptr;
  QList<SettingsGroupBox*> m_groups;
  QHash<QString, HotkeyField*> m_fields;
};
