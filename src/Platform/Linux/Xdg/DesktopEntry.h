// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

// One application's desktop entry (a ".desktop" file), as far as finding the application and its
// icon needs it. Entries are read by GLib's GDesktopAppInfo (libgio, opened on first use), which
// applies the rules the desktop's menus apply. The key-file reader below serves the other files
// of the format (icon-theme indexes, the autostart entry).
class DesktopEntry {
 public:
  // Groups of a key file: group name -> key (with its locale suffix, if any) -> raw value.
  using Groups = QHash<QString, QHash<QString, QString>>;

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

  // Parses a key file (desktop entries and icon-theme index files share the format). Comment
  // and blank lines are skipped; string escapes (\s \n \t \r \\) are decoded; the first value of
  // a key in a group wins.
  static Groups parseKeyFile(const QByteArray& contents);
};
