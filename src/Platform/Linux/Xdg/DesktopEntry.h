// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// One application's desktop entry (a ".desktop" file), as far as finding the application and its
// icon needs it. Entries are read by GLib's GDesktopAppInfo (libgio, opened on first use), which
// applies the rules the desktop's menus apply.
class DesktopEntry {
 public:
  QString id;             // desktop-file id without ".desktop" ("org.gnome.TextEditor")
  QString path;           // the file it was read from
  QString type;           // "Application", "Link", "Directory"
  QString name;           // Name, unlocalized
  QString localizedName;  // Name for the current locale, else Name
  QString icon;           // Icon: a theme icon name or an absolute path
  QString startupWMClass;
  bool hidden = false;  // Hidden=true: the entry counts as deleted
  // Not meant for this desktop's menus: NoDisplay=true, or OnlyShowIn/NotShowIn leave out the
  // desktop of XDG_CURRENT_DESKTOP.
  bool noDisplay = false;

  // Reads the file; absent when it cannot be read or GIO does not take it as an application:
  // no [Desktop Entry] group, a type other than Application, or a TryExec or Exec program that
  // is not installed. Absent as well when libgio cannot be opened (said once).
  static std::optional<DesktopEntry> fromFile(const QString& path, const QString& id);
  // The same for a key file's contents.
  static std::optional<DesktopEntry> fromContents(const QByteArray& contents, const QString& id,
                                                  const QString& path = QString());
};
