// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

// One application's desktop entry (a ".desktop" file), as far as finding the application and its
// icon needs it. The reader is our own: the format is a key file with groups, string escapes and
// localized keys ("Name[de]"), which QSettings does not read faithfully.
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
  bool noDisplay = false;  // NoDisplay=true: not shown in menus

  // Reads the file; absent when it cannot be read or has no [Desktop Entry] group.
  static std::optional<DesktopEntry> fromFile(const QString& path, const QString& id);
  // Reads the [Desktop Entry] group of a key file's contents.
  static std::optional<DesktopEntry> fromContents(const QByteArray& contents, const QString& id,
                                                  const QString& path = QString());

  // Parses a key file (desktop entries and icon-theme index files share the format). Comment
  // and blank lines are skipped; string escapes (\s \n \t \r \\) are decoded; the first value of
  // a key in a group wins.
  static Groups parseKeyFile(const QByteArray& contents);

  // The value of `key` in `group` for the current locale: key[lang_COUNTRY], key[lang], key.
  static QString localizedValue(const QHash<QString, QString>& group, const QString& key);
};
