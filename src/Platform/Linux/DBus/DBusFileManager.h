// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <functional>

#include "Platform/FileManager.h"

// The file manager of the desktop over the session bus (org.freedesktop.FileManager1, which
// Nautilus, Dolphin, Nemo, Caja, Thunar and PCManFM answer, started on demand). Where no file
// manager answers, or it refuses, the folder of the first file is opened instead.
class DBusFileManager : public QObject, public FileManager {
  Q_OBJECT
 public:
  using FolderOpener = std::function<void(const QList<QUrl>&)>;

  explicit DBusFileManager(QDBusConnection bus = QDBusConnection::sessionBus(),
                           FolderOpener openFolder = &FileManager::openFolderOf,
                           QObject* parent = nullptr);

  void showItems(const QList<QUrl>& files) override;

  // How long a file manager may take to answer before the folder is opened instead.
  static constexpr int kAnswerTimeoutMs = 5000;

 signals:
  // The call ended: `shown` true when a file manager took the files.
  void finished(bool shown);

 private:
  QDBusConnection m_bus;
  FolderOpener m_openFolder;
};
