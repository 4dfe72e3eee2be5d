// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QMutex>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Platform/Linux/Xdg/DesktopEntry.h"

// Finds installed applications' desktop entries in the "applications" folders of the XDG data
// folders. Folders earlier in the list take precedence: the first entry with a given id wins, and
// a Hidden entry there hides the same id in later folders. Only entries of type "Application"
// are returned. A plain index reads the file system on every call; the shared one reads each
// desktop file once and again only when the folders' files change. Safe on any thread.
class DesktopEntryIndex {
 public:
  // The standard folders (as the environment names them at the call), shared by the whole
  // process. Every lookup lists the folders and compares the files' names, sizes and change times
  // with those of the last reading; only a difference makes it read the desktop files again.
  static const DesktopEntryIndex& shared();

  // $XDG_DATA_HOME/applications, then $XDG_DATA_DIRS/applications (defaults per the XDG base
  // directory rules).
  DesktopEntryIndex();
  explicit DesktopEntryIndex(QStringList applicationFolders);

  static QStringList standardApplicationFolders();
  // $XDG_DATA_HOME, then $XDG_DATA_DIRS.
  static QStringList dataFolders();

  const QStringList& applicationFolders() const { return folders_; }

  // An index over the desktop files this one sees now, read once and never again: for many
  // lookups in a row. Its signature names the files' names, sizes and change times, so two
  // readings of unchanged folders have the same one.
  std::unique_ptr<DesktopEntryIndex> frozen() const;
  QString signature() const;

  // By desktop-file id, with or without the ".desktop" suffix ("org.gnome.TextEditor").
  std::optional<DesktopEntry> findById(const QString& id) const;
  // The first entry whose StartupWMClass equals `wmClass` exactly.
  std::optional<DesktopEntry> findByStartupWMClass(const QString& wmClass) const;
  // The first entry whose localized or unlocalized Name equals `name` exactly.
  std::optional<DesktopEntry> findByName(const QString& name) const;
  // Every usable entry, in precedence order.
  QList<DesktopEntry> entries() const;

 private:
  struct FileRef {
    QString id;
    QString path;
  };
  // Every desktop file, ids unique, in precedence order.
  QList<FileRef> files() const;
  static std::optional<DesktopEntry> usable(std::optional<DesktopEntry> entry);
  // The first usable entry, in precedence order, that `matches`.
  std::optional<DesktopEntry> findFirst(
      const std::function<bool(const DesktopEntry&)>& matches) const;

  // What the shared or a frozen index read: every desktop file with its parsed entry.
  struct Snapshot;
  std::shared_ptr<const Snapshot> snapshot() const;
  // The folders' files now; `reuse` when its listing is the same.
  static std::shared_ptr<const Snapshot> readSnapshot(const QStringList& folders,
                                                      std::shared_ptr<const Snapshot> reuse);
  // The folders this index reads (the standard ones for the shared index, as of now).
  QStringList currentFolders() const;
  bool usesSnapshot() const { return shared_ || frozen_; }

  QStringList folders_;
  bool shared_ = false;
  bool frozen_ = false;
  mutable QMutex snapshotMutex_;
  mutable std::shared_ptr<const Snapshot> snapshot_;
};
