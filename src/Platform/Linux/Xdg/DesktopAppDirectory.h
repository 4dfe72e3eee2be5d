// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <memory>

#include "Platform/AppDirectory.h"

class DesktopEntryIndex;

// The applications of the desktop entries in the XDG application folders, with their icons from
// the freedesktop icon themes (DesktopEntryIndex, IconThemeLookup). Safe on any thread.
class DesktopAppDirectory : public AppDirectory {
 public:
  // Over the standard folders as the environment names them at each look, read again only when
  // their files change (DesktopEntryIndex::shared()).
  DesktopAppDirectory();
  // Over these application folders, read at every look.
  explicit DesktopAppDirectory(QStringList applicationFolders);
  explicit DesktopAppDirectory(std::unique_ptr<const DesktopEntryIndex> index);
  ~DesktopAppDirectory() override;

  std::optional<Application> findById(const QString& id) const override;
  std::optional<Application> findByWindowClass(const QString& windowClass) const override;
  std::optional<Application> findByName(const QString& name) const override;
  std::optional<QImage> loadIcon(const Application& application, int size,
                                 const QString& themeName) const override;
  QList<Application> applications() const override;
  std::unique_ptr<const AppDirectory> snapshot() const override;
  QString signature() const override;

 private:
  const DesktopEntryIndex& m_index;
  std::unique_ptr<const DesktopEntryIndex> m_ownIndex;
};
