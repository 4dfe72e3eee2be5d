// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/Xdg/DesktopAppDirectory.h"

#include <QFileInfo>

#include "Platform/Linux/Xdg/DesktopEntryIcon.h"
#include "Platform/Linux/Xdg/DesktopEntryIndex.h"

namespace {

std::optional<AppDirectory::Application> application(const std::optional<DesktopEntry>& entry) {
  if (!entry) return std::nullopt;
  AppDirectory::Application app;
  app.id = entry->id;
  app.name = entry->name;
  app.localizedName = entry->localizedName;
  app.fileName = QFileInfo(entry->path).completeBaseName();
  app.windowClass = entry->startupWMClass;
  app.icon = entry->icon;
  app.path = entry->path;
  app.noDisplay = entry->noDisplay;
  return app;
}

}  // namespace

DesktopAppDirectory::DesktopAppDirectory() : m_index(DesktopEntryIndex::shared()) {}

DesktopAppDirectory::DesktopAppDirectory(QStringList applicationFolders)
    : DesktopAppDirectory(std::make_unique<DesktopEntryIndex>(std::move(applicationFolders))) {}

DesktopAppDirectory::DesktopAppDirectory(std::unique_ptr<const DesktopEntryIndex> index)
    : m_index(*index), m_ownIndex(std::move(index)) {}

DesktopAppDirectory::~DesktopAppDirectory() = default;

std::optional<AppDirectory::Application> DesktopAppDirectory::findById(const QString& id) const {
  return application(m_index.findById(id));
}

std::optional<AppDirectory::Application> DesktopAppDirectory::findByWindowClass(
    const QString& windowClass) const {
  return application(m_index.findByStartupWMClass(windowClass));
}

std::optional<AppDirectory::Application> DesktopAppDirectory::findByName(
    const QString& name) const {
  return application(m_index.findByName(name));
}

std::optional<QImage> DesktopAppDirectory::loadIcon(const Application& application, int size,
                                                    const QString& themeName) const {
  if (application.icon.isEmpty()) return std::nullopt;
  return DesktopEntryIcon::loadIcon(application.icon, size, themeName);
}

QList<AppDirectory::Application> DesktopAppDirectory::applications() const {
  QList<Application> all;
  for (const DesktopEntry& entry : m_index.entries()) all.append(*application(entry));
  return all;
}

std::unique_ptr<const AppDirectory> DesktopAppDirectory::snapshot() const {
  return std::make_unique<DesktopAppDirectory>(m_index.frozen());
}

QString DesktopAppDirectory::signature() const { return m_index.signature(); }
