// SPDX-License-Identifier: GPL-3.0-or-later
#include "Support/Fakes/MemoryAppDirectory.h"

#include <QMutexLocker>
#include <atomic>

namespace {
// Shared by the whole process and atomic, so directories made on different threads still get
// different numbers.
std::atomic<int> directoriesMade{0};
}

MemoryAppDirectory::MemoryAppDirectory() : m_identity(++directoriesMade) {}

MemoryAppDirectory::MemoryAppDirectory(QList<Application> applications) : MemoryAppDirectory() {
  m_applications = std::move(applications);
}

void MemoryAppDirectory::install(const Application& application, const QImage& icon) {
  QMutexLocker lock(&m_mutex);
  // Installing a known id replaces its entry and puts it last, which matters to the finders: they
  // return the first match.
  for (qsizetype i = 0; i < m_applications.size(); ++i) {
    if (m_applications[i].id == application.id) {
      m_applications.removeAt(i);
      break;
    }
  }
  m_applications.append(application);
  // Without an image or an icon name, an icon stored earlier stays as it is.
  if (!icon.isNull() && !application.icon.isEmpty()) m_icons.insert(application.icon, icon);
  ++m_generation;
}

void MemoryAppDirectory::uninstall(const QString& id) {
  QMutexLocker lock(&m_mutex);
  m_applications.removeIf([&](const Application& app) { return app.id == id; });
  // Counts up even when no application had this id, so the signature changes anyway.
  ++m_generation;
}

std::optional<AppDirectory::Application> MemoryAppDirectory::findById(const QString& id) const {
  // "editor.desktop" is looked up as "editor"; the suffix has eight characters.
  const QString bare = id.endsWith(QLatin1String(".desktop")) ? id.chopped(8) : id;
  QMutexLocker lock(&m_mutex);
  // Misses count as lookups too.
  ++m_lookups;
  for (const Application& app : m_applications)
    if (app.id == bare) return app;
  return std::nullopt;
}

std::optional<AppDirectory::Application> MemoryAppDirectory::findByWindowClass(
    const QString& windowClass) const {
  QMutexLocker lock(&m_mutex);
  ++m_lookups;
  // Applications without a window class are skipped, so an empty argument finds nothing.
  for (const Application& app : m_applications)
    if (!app.windowClass.isEmpty() && app.windowClass == windowClass) return app;
  return std::nullopt;
}

std::optional<AppDirectory::Application> MemoryAppDirectory::findByName(const QString& name) const {
  QMutexLocker lock(&m_mutex);
  ++m_lookups;
  for (const Application& app : m_applications)
    if (app.localizedName == name || app.name == name) return app;
  return std::nullopt;
}

std::optional<QImage> MemoryAppDirectory::loadIcon(const Application& application, int size,
                                                   const QString&) const {
  QMutexLocker lock(&m_mutex);
  const QImage image = m_icons.value(application.icon);
  if (image.isNull()) return std::nullopt;
  // `size` is an upper limit: a 16x16 image is returned unscaled for 32, while 64x32 becomes
  // 32x16.
  if (image.width() <= size && image.height() <= size) return image;
  return image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

std::unique_ptr<const AppDirectory> MemoryAppDirectory::snapshot() const {
  QMutexLocker lock(&m_mutex);
  auto copy = std::make_unique<MemoryAppDirectory>(m_applications);
  copy->m_icons = m_icons;
  // Replaces the number the constructor just gave the copy, so its signature equals the source's
  // until one of them changes. The lookup count is not carried over.
  copy->m_identity = m_identity;
  copy->m_generation = m_generation;
  return copy;
}

QString MemoryAppDirectory::signature() const {
  QMutexLocker lock(&m_mutex);
  // Identity 2 at generation 5 gives "2:5"; the identity keeps apart two directories with equal
  // generations.
  return QStringLiteral("%1:%2").arg(m_identity).arg(m_generation);
}

int MemoryAppDirectory::lookups() const {
  QMutexLocker lock(&m_mutex);
  return m_lookups;
}

QList<AppDirectory::Application> MemoryAppDirectory::applications() const {
  QMutexLocker lock(&m_mutex);
  return m_applications;
}
