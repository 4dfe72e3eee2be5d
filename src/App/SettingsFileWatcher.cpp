// SPDX-License-Identifier: GPL-3.0-or-later
#include "App/SettingsFileWatcher.h"

#include <QFileInfo>

#include "Base/UserDefaults.h"

SettingsFileWatcher::SettingsFileWatcher(UserDefaults& defaults, const QString& filePath,
                                         QObject* parent)
    : QObject(parent), m_defaults(defaults), m_filePath(filePath) {
  m_settle.setSingleShot(true);
  m_settle.setInterval(kSettleMs);
  connect(&m_settle, &QTimer::timeout, this, [this] {
    watch();
    // Read on a thread of its own; the values come a turn of the event loop later.
    m_defaults.reloadFromStorageInBackground();
  });
  // A file replaced by a rename is a new file: its folder tells, and the file is watched anew.
  connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this] { m_settle.start(); });
  connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { m_settle.start(); });
  watch();
}

void SettingsFileWatcher::watch() {
  const QString folder = QFileInfo(m_filePath).absolutePath();
  if (!m_watcher.directories().contains(folder) && QFileInfo::exists(folder))
    m_watcher.addPath(folder);
  if (!m_watcher.files().contains(m_filePath) && QFileInfo::exists(m_filePath))
    m_watcher.addPath(m_filePath);
}
