// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/DBus/DBusFileManager.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>

DBusFileManager::DBusFileManager(QDBusConnection bus, FolderOpener openFolder, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)), m_openFolder(std::move(openFolder)) {}

void DBusFileManager::showItems(const QList<QUrl>& files) {
  QList<QUrl> local;
  QStringList uris;
  for (const QUrl& file : files) {
    if (!file.isLocalFile()) continue;
    local.append(file);
    uris.append(QString::fromUtf8(file.toEncoded()));
  }
  if (local.isEmpty()) return;

  auto fallBack = [this, local] {
    if (m_openFolder) m_openFolder(local);
    emit finished(false);
  };
  if (!m_bus.isConnected()) return fallBack();

  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
  call << uris << QString();
  auto* watcher =
      new QDBusPendingCallWatcher(m_bus.asyncCall(call, kAnswerTimeoutMs), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, fallBack](QDBusPendingCallWatcher* done) {
            done->deleteLater();
            if (done->isError())
              fallBack();
            else
              emit finished(true);
          });
}
