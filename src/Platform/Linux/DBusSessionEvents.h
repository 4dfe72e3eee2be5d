#pragma once

#include <QDBusConnection>

#include "Platform/SessionEvents.h"

// Sleep from logind (PrepareForSleep with true, on the system bus) and the screen lock from
// the screen saver (ActiveChanged with true, freedesktop and GNOME names, on the session bus).
// A signal counts only when it comes from the current owner of the service's bus name; the
// same signal sent by any other connection is ignored.
class DBusSessionEvents : public SessionEvents {
  Q_OBJECT
 public:
  static inline const QString kLogindService = QStringLiteral("org.freedesktop.login1");
  static inline const QString kFreedesktopScreenSaver = QStringLiteral("org.freedesktop.ScreenSaver");
  static inline const QString kGnomeScreenSaver = QStringLiteral("org.gnome.ScreenSaver");

  DBusSessionEvents(QDBusConnection systemBus, QDBusConnection sessionBus,
                    QObject* parent = nullptr);
  ~DBusSessionEvents() override;

  // Whether the sleep and the lock signals are subscribed.
  bool watchesSleep() const { return m_sleep; }
  bool watchesLock() const { return m_lock; }

 private slots:
  void prepareForSleep(bool start);
  void activeChanged(bool active);

 private:
  QDBusConnection m_system;
  QDBusConnection m_session;
  bool m_sleep = false;
  bool m_lock = false;
};
