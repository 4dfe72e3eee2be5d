// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QList>
#include <QMutex>

#include "Platform/AppDirectory.h"

// Installed applications held in memory, with icons by their icon name. Any thread.
class MemoryAppDirectory : public AppDirectory {
 public:
  MemoryAppDirectory();
  explicit MemoryAppDirectory(QList<Application> applications);

  // Adds (or replaces, by id) an application, with the image its icon name stands for.
  void install(const Application& application, const QImage& icon = QImage());
  void uninstall(const QString& id);

  std::optional<Application> findById(const QString& id) const override;
  std::optional<Application> findByWindowClass(const QString& windowClass) const override;
  std::optional<Application> findByName(const QString& name) const override;
  std::optional<QImage> loadIcon(const Application& application, int size,
                                 const QString& themeName) const override;
  QList<Application> applications() const override;
  std::unique_ptr<const AppDirectory> snapshot() const override;
  QString signature() const override;

  // How many find calls were answered.
  int lookups() const;

 private:
  mutable QMutex m_mutex;
  QList<Application> m_applications;
  QHash<QString, QImage> m_icons;
  // Which directory this is (its snapshots share it), and how often it changed.
  int m_identity;
  int m_generation = 0;
  mutable int m_lookups = 0;
};
