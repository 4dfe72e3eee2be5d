// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/DBus/DBusSessionEvents.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace {

// Turns logind's D-Bus signals into willSleep, didWake and screenLocked. The constructor
// subscribes to the sleep signal, asks for a delay lock and starts the session search; the last
// two finish in pending-call callbacks, so the lock's descriptor and the session path arrive only
// after construction. findSession works through its candidates until one yields a path for
// followSession, which subscribes to that session's signals. Both sources of lock news meet in
// m_locked, and m_sleepDelay holds the delay lock from its grant until the next sleep.
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kManagerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

}  // namespace

// QDBusConnection::connect with a well-known name follows that name's owner and delivers only
// the signals whose sender is the owner's unique name.
DBusSessionEvents::DBusSessionEvents(QDBusConnection systemBus, QObject* parent)
    : SessionEvents(parent), m_system(std::move(systemBus)) {
  // Without a bus nothing is subscribed, so watchesSleep() and watchesLock() stay false and the
  // destructor has nothing to undo.
  if (!m_system.isConnected()) return;
  m_sleep = m_system.connect(kLogindService, kManagerPath, kManagerInterface,
                             QStringLiteral("PrepareForSleep"), this, SLOT(prepareForSleep(bool)));
  takeSleepDelay();
  findSession(0);
}

DBusSessionEvents::~DBusSessionEvents() {
  if (m_sleep)
    m_system.disconnect(kLogindService, kManagerPath, kManagerInterface,
                        QStringLiteral("PrepareForSleep"), this, SLOT(prepareForSleep(bool)));
  // The path is set once at least one of the three subscriptions succeeded; disconnecting one that
  // did not merely returns false.
  if (!m_sessionPath.isEmpty()) {
    m_system.disconnect(kLogindService, m_sessionPath, kSessionInterface, QStringLiteral("Lock"),
                        this, SLOT(sessionLock()));
    m_system.disconnect(kLogindService, m_sessionPath, kSessionInterface, QStringLiteral("Unlock"),
                        this, SLOT(sessionUnlock()));
    m_system.disconnect(kLogindService, m_sessionPath, kProperties,
                        QStringLiteral("PropertiesChanged"), this,
                        SLOT(sessionPropertiesChanged(QString, QVariantMap, QStringList)));
  }
}

// Only builds the message; callers append the arguments in the method's order and send it
// themselves.
QDBusMessage DBusSessionEvents::managerCall(const QString& method) const {
  return QDBusMessage::createMethodCall(kLogindService, kManagerPath, kManagerInterface, method);
}

void DBusSessionEvents::takeSleepDelay() {
  // One lock at a time: a second request is refused both while a lock is held and while an answer
  // is pending.
  if (m_sleepDelay.isValid() || m_takingSleepDelay) return;
  // logind hands the lock over as a file descriptor, which a connection without descriptor passing
  // cannot receive.
  if (!(m_system.connectionCapabilities() & QDBusConnection::UnixFileDescriptorPassing)) return;
  QDBusMessage inhibit = managerCall(QStringLiteral("Inhibit"));
  inhibit << QStringLiteral("sleep") << QStringLiteral("Zelkora")
          << QCoreApplication::translate(
                 "DBusSessionEvents",
                 "Clears the clipboard history before the machine sleeps, when asked to")
          << QStringLiteral("delay");
  m_takingSleepDelay = true;
  auto* watcher = new QDBusPendingCallWatcher(m_system.asyncCall(inhibit), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
    call->deleteLater();
    m_takingSleepDelay = false;
    const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *call;
    // On an error reply m_sleepDelay stays invalid, so the next wake asks again.
    if (reply.isValid() && reply.value().isValid()) m_sleepDelay = reply.value();
  });
}

void DBusSessionEvents::findSession(int attempt) {
  QDBusMessage ask;
  if (attempt == 0) {
    ask = managerCall(QStringLiteral("GetSessionByPID"));
    // The cast matters: the argument must be marshalled as D-Bus type "u", and a plain pid_t would
    // go out as a signed "i".
    ask << uint(::getpid());
  } else if (attempt == 1 && !qEnvironmentVariableIsEmpty("XDG_SESSION_ID")) {
    ask = managerCall(QStringLiteral("GetSession"));
    ask << qEnvironmentVariable("XDG_SESSION_ID");
  } else if (attempt <= 2) {
    // Started outside a session (a user service): the user's display session.
    ask = managerCall(QStringLiteral("GetSession"));
    ask << QStringLiteral("auto");
    // Reached with attempt 1 when XDG_SESSION_ID is empty. Setting 2 makes a failure continue with
    // 3, which ends the search, instead of asking for "auto" a second time.
    attempt = 2;
  } else {
    return;
  }
  auto* watcher = new QDBusPendingCallWatcher(m_system.asyncCall(ask), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, attempt](QDBusPendingCallWatcher* call) {
            call->deleteLater();
            const QDBusPendingReply<QDBusObjectPath> reply = *call;
            // An error reply and an empty path both move on to the next candidate.
            if (reply.isValid() && !reply.value().path().isEmpty())
              followSession(reply.value().path());
            else
              findSession(attempt + 1);
          });
}

void DBusSessionEvents::followSession(const QString& path) {
  if (!m_sessionPath.isEmpty()) return;
  const bool lock = m_system.connect(kLogindService, path, kSessionInterface,
                                     QStringLiteral("Lock"), this, SLOT(sessionLock()));
  const bool unlock = m_system.connect(kLogindService, path, kSessionInterface,
                                       QStringLiteral("Unlock"), this, SLOT(sessionUnlock()));
  const bool properties = m_system.connect(
      kLogindService, path, kProperties, QStringLiteral("PropertiesChanged"), this,
      SLOT(sessionPropertiesChanged(QString, QVariantMap, QStringList)));
  // With no subscription at all the path stays empty, so watchesLock() does not claim a lock that
  // nobody reports.
  if (!lock && !unlock && !properties) return;
  m_sessionPath = path;
  // Whether the session is locked now: a lock already there is not a new one.
  QDBusMessage get =
      QDBusMessage::createMethodCall(kLogindService, path, kProperties, QStringLiteral("Get"));
  get << kSessionInterface << QStringLiteral("LockedHint");
  // Asked after subscribing, so a change that happens while the answer is on its way still arrives
  // as a signal.
  auto* watcher = new QDBusPendingCallWatcher(m_system.asyncCall(get), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
    call->deleteLater();
    const QDBusPendingReply<QDBusVariant> reply = *call;
    // The "or" keeps a lock signalled while this call was pending: an answer of false must not
    // undo it. No screenLocked is emitted from here.
    if (reply.isValid()) m_locked = m_locked || reply.value().variant().toBool();
  });
}

void DBusSessionEvents::prepareForSleep(bool start) {
  if (!start) {
    emit didWake();
    takeSleepDelay();
    return;
  }
  // The receivers run now, on this thread; only then may the machine go.
  emit willSleep();
  // Dropping the descriptor releases the delay lock and lets logind go on. Doing it before
  // willSleep would let the machine sleep while receivers still work.
  m_sleepDelay = QDBusUnixFileDescriptor();
}

// Lock asks the session's locker to lock: each one counts. LockedHint is the locker's word that
// the screen is locked: it counts unless the lock was already seen.
void DBusSessionEvents::sessionLock() {
  m_locked = true;
  emit screenLocked();
}

// Announces nothing, but clears m_locked so that the next LockedHint of true is reported again.
void DBusSessionEvents::sessionUnlock() { setLocked(false); }

void DBusSessionEvents::sessionPropertiesChanged(const QString& interface,
                                                 const QVariantMap& changed, const QStringList&) {
  // PropertiesChanged on this path can also speak for other interfaces of the object.
  if (interface != kSessionInterface) return;
  const auto hint = changed.constFind(QStringLiteral("LockedHint"));
  if (hint != changed.constEnd()) setLocked(hint->toBool());
}

// Emits only on the change from unlocked to locked. After a Lock signal has set m_locked, a
// LockedHint of true returns at the first line, so that lock is not announced twice.
void DBusSessionEvents::setLocked(bool locked) {
  if (locked == m_locked) return;
  m_locked = locked;
  if (locked) emit screenLocked();
}
