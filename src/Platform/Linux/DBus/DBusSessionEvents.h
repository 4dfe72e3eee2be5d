// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QVariantMap>

#include "Platform/SessionEvents.h"

class QDBusPendingCallWatcher;

// Sleep and the screen lock from logind on the system bus. Sleep: the manager's PrepareForSleep,
// held back by a delay inhibitor that is given up only once the program has done what it does
// before sleep (and taken again on waking). The lock: the Lock and Unlock signals and the
// LockedHint property of this process's session (GetSessionByPID, else XDG_SESSION_ID, else the
// user's display session). A screen saver that only blanks the screen is no lock.
// A signal counts only when it comes from the current owner of logind's bus name; the same
// signal sent by any other connection is ignored.
class DBusSessionEvents : public SessionEvents {
  Q_OBJECT
 public:
  static inline const QString kLogindService = QStringLiteral("org.freedesktop.login1");

  DBusSessionEvents(QDBusConnection systemBus, QObject* parent = nullptr);
  ~DBusSessionEvents() override;

  // Whether the sleep signal is subscribed, and the session's lock (once its session is known).
  bool watchesSleep() const { return m_sleep; }
  bool watchesLock() const { return !m_sessionPath.isEmpty(); }

 private slots:
  void prepareForSleep(bool start);
  void sessionLock();
  void sessionUnlock();
  void sessionPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                const QStringList& invalidated);

 private:
  void takeSleepDelay();
  // Asks logind for this process's session: its process (attempt 0), XDG_SESSION_ID (1), the
  // user's display session (2).
  void findSession(int attempt);
  void followSession(const QString& path);
  void setLocked(bool locked);
  QDBusMessage managerCall(const QString& method) const;

  QDBusConnection m_system;
  bool m_sleep = false;
  QDBusUnixFileDescriptor m_sleepDelay;
  bool m_takingSleepDelay = false;
  QString m_sessionPath;
  bool m_locked = false;
};
