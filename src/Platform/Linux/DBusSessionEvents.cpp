#include "Platform/Linux/DBusSessionEvents.h"

namespace {

// The screen savers' names, object paths and interfaces.
struct ScreenSaver {
  const char* service;
  const char* path;
};
constexpr ScreenSaver kScreenSavers[] = {
    {"org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver"},
    {"org.freedesktop.ScreenSaver", "/ScreenSaver"},
    {"org.gnome.ScreenSaver", "/org/gnome/ScreenSaver"},
};

}  // namespace

// QDBusConnection::connect with a well-known name follows that name's owner and delivers only
// the signals whose sender is the owner's unique name.
DBusSessionEvents::DBusSessionEvents(QDBusConnection systemBus, QDBusConnection sessionBus,
                                     QObject* parent)
    : SessionEvents(parent), m_system(std::move(systemBus)), m_session(std::move(sessionBus)) {
  if (m_system.isConnected())
    m_sleep = m_system.connect(kLogindService, QStringLiteral("/org/freedesktop/login1"),
                               QStringLiteral("org.freedesktop.login1.Manager"),
                               QStringLiteral("PrepareForSleep"), this,
                               SLOT(prepareForSleep(bool)));
  if (m_session.isConnected())
    for (const ScreenSaver& saver : kScreenSavers) {
      const QString service = QLatin1String(saver.service);
      m_lock |= m_session.connect(service, QLatin1String(saver.path), service,
                                  QStringLiteral("ActiveChanged"), this,
                                  SLOT(activeChanged(bool)));
    }
}

DBusSessionEvents::~DBusSessionEvents() {
  if (m_sleep)
    m_system.disconnect(kLogindService, QStringLiteral("/org/freedesktop/login1"),
                        QStringLiteral("org.freedesktop.login1.Manager"),
                        QStringLiteral("PrepareForSleep"), this, SLOT(prepareForSleep(bool)));
  if (m_lock)
    for (const ScreenSaver& saver : kScreenSavers) {
      const QString service = QLatin1String(saver.service);
      m_session.disconnect(service, QLatin1String(saver.path), service,
                           QStringLiteral("ActiveChanged"), this, SLOT(activeChanged(bool)));
    }
}

void DBusSessionEvents::prepareForSleep(bool start) {
  if (start)
    emit willSleep();
  else
    emit didWake();
}

void DBusSessionEvents::activeChanged(bool active) {
  if (active) emit screenLocked();
}
