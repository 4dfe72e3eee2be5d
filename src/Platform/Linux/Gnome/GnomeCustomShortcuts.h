// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Platform/DesktopShortcuts.h"

// GNOME's custom keyboard shortcuts (Settings › Keyboard › Custom Shortcuts): the settings of
// gnome-settings-daemon's media keys, through GSettings (GIO, opened on first use), so they go
// wherever GSettings keeps them (dconf in a GNOME session). The program's shortcuts live under
// paths of their own (…/custom-keybindings/zelkora-NAME/) in the list of custom shortcuts.
class GnomeCustomShortcuts : public DesktopShortcuts {
 public:
  static inline const QString kListSchema =
      QStringLiteral("org.gnome.settings-daemon.plugins.media-keys");
  static inline const QString kShortcutSchema =
      QStringLiteral("org.gnome.settings-daemon.plugins.media-keys.custom-keybinding");
  static inline const QString kPathPrefix =
      QStringLiteral("/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/");

  // Whether GIO can be opened and gnome-settings-daemon's schemas are installed.
  static bool isOffered();

  QString desktopName() const override { return QStringLiteral("GNOME"); }
  bool isAvailable() override { return isOffered(); }
  bool isInstalled(const Shortcut& shortcut) override;
  bool install(const QList<Shortcut>& shortcuts) override;

  // The path of the program's shortcut `id`.
  static QString pathOf(const QString& id);
};
