#pragma once

#include <QStringList>
#include <optional>

#include "Platform/Linux/DesktopEntry.h"

// Finds installed applications' desktop entries in the "applications" folders of the XDG data
// folders. Folders earlier in the list take precedence: the first entry with a given id wins, and
// a Hidden entry there hides the same id in later folders. Only entries of type "Application"
// are returned. Reads the file system on every call; safe on any thread.
class DesktopEntryIndex {
 public:
  // $XDG_DATA_HOME/applications, then $XDG_DATA_DIRS/applications (defaults per the XDG base
  // directory rules).
  DesktopEntryIndex();
  explicit DesktopEntryIndex(QStringList applicationFolders);

  static QStringList standardApplicationFolders();
  // $XDG_DATA_HOME, then $XDG_DATA_DIRS.
  static QStringList dataFolders();

  const QStringList& applicationFolders() const { return folders_; }

  // By desktop-file id, with or without the ".desktop" suffix ("org.gnome.TextEditor").
  std::optional<DesktopEntry> findById(const QString& id) const;
  // The first entry whose StartupWMClass equals `wmClass` exactly.
  std::optional<DesktopEntry> findByStartupWMClass(const QString& wmClass) const;
  // The first entry whose localized or unlocalized Name equals `name` exactly.
  std::optional<DesktopEntry> findByName(const QString& name) const;

 private:
  struct FileRef {
    QString id;
    QString path;
  };
  // Every desktop file, ids unique, in precedence order.
  QList<FileRef> files() const;
  static std::optional<DesktopEntry> usable(std::optional<DesktopEntry> entry);

  QStringList folders_;
};
