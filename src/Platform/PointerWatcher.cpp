// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/PointerWatcher.h"

bool PointerWatcher::startWatching(QObject* client) {
  if (!client) return false;
  if (isWatchingFor(client)) return true;
  if (!m_watching) {
    if (!beginWatching()) return false;
    m_watching = true;
  }
  m_clients.append({client, connect(client, &QObject::destroyed, this,
                                    [this, client] { dropClient(client); })});
  return true;
}

void PointerWatcher::stopWatching(QObject* client) { dropClient(client); }

bool PointerWatcher::isWatchingFor(const QObject* client) const {
  for (const Client& each : m_clients)
    if (each.object == client) return true;
  return false;
}

void PointerWatcher::dropClient(const QObject* client) {
  for (qsizetype i = 0; i < m_clients.size(); ++i) {
    if (m_clients[i].object != client) continue;
    disconnect(m_clients[i].destroyed);
    m_clients.removeAt(i);
    break;
  }
  if (m_clients.isEmpty() && m_watching) {
    m_watching = false;
    endWatching();
  }
}
