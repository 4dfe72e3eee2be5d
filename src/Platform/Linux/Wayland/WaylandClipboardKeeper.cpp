// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/Wayland/WaylandClipboardKeeper.h"

#include <QCoreApplication>

#include "Platform/Linux/Wayland/WaylandSession.h"

WaylandClipboardKeeper::WaylandClipboardKeeper(std::shared_ptr<WaylandSession> session,
                                               std::function<void()> ownerGone)
    : m_session(std::move(session)), m_ownerGone(std::move(ownerGone)) {
  m_ownerGoneTimer.setSingleShot(true);
  m_ownerGoneTimer.setInterval(kOwnerGoneDelayMs);
  QObject::connect(&m_ownerGoneTimer, &QTimer::timeout, [this] {
    if (m_active && m_session->isClipboardEmpty() && m_ownerGone) m_ownerGone();
  });
  QCoreApplication* application = QCoreApplication::instance();
  std::weak_ptr<bool> alive = m_alive;
  m_session->setEmptied([this, application, alive] {
    if (!application) return;
    QMetaObject::invokeMethod(
        application,
        [this, alive] {
          if (!alive.expired() && m_active) m_ownerGoneTimer.start();
        },
        Qt::QueuedConnection);
  });
}

WaylandClipboardKeeper::~WaylandClipboardKeeper() { m_session->setEmptied(nullptr); }

bool WaylandClipboardKeeper::setActive(bool active) {
  m_active = active;
  if (!active) m_ownerGoneTimer.stop();
  return m_active;
}
