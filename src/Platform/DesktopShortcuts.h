// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include "Base/ProcessWideInstance.h"

// The desktop's own keyboard shortcuts that run a command: where a desktop lets no program have
// global hotkeys (GNOME before its global shortcuts portal, in a Wayland session), the user can
// have the program's hotkeys added there, each running `zelkora --action NAME`. Only the
// program's own shortcuts are written; the user's others are left as they are. Main thread.
// shared(): the process-wide one (not owned; set at start-up where the desktop has them, or by
// a test); none elsewhere.
class DesktopShortcuts : public ProcessWideInstance<DesktopShortcuts> {
 public:
  struct Shortcut {
    // The program's lasting name of the shortcut ("quick-paste", the action's name).
    QString id;
    // The name the desktop's settings show.
    QString title;
    QString command;
    // The stored combination (see GlobalHotkeys).
    int keyCode = 0;
    qint64 modifiers = 0;
  };

  virtual ~DesktopShortcuts() = default;

  // The desktop's name in the settings ("GNOME").
  virtual QString desktopName() const = 0;
  // Whether the desktop's shortcuts can be read and written here.
  virtual bool isAvailable() = 0;
  // Whether the desktop has the shortcut with this command and combination now.
  virtual bool isInstalled(const Shortcut& shortcut) = 0;
  // Makes the program's shortcuts there exactly `shortcuts`: each is added or brought up to
  // date, the program's others are removed. False when the desktop's settings could not be
  // written (a combination without a form there changes nothing).
  virtual bool install(const QList<Shortcut>& shortcuts) = 0;
};
