// SPDX-License-Identifier: GPL-3.0-or-later
// Sleep and the session's lock over a real bus: the session bus stands in for the system bus,
// a connection of the test holds logind's name and serves its manager and the session, and
// another connection sends the same signals.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QSignalSpy>

#include "Platform/Linux/DBus/DBusSessionEvents.h"
#include "Support/TestEnvironment.h"

namespace {

// The answer of GetSessionByPID, the registration of the fake session and the signals built below
// all use this one path, so they speak of the same object.
const QString kSessionPath = QStringLiteral("/org/freedesktop/login1/session/_32");

// logind's manager as the program asks it: its session, and a delay inhibitor whose other end
// the test keeps, to see when the program lets go of it.
class FakeManager : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
 public:
  // Only the read ends are left to close here; the write end made in Inhibit is closed there once
  // it has been handed over.
  ~FakeManager() override {
    for (int fd : inhibitorEnds) ::close(fd);
  }
  QList<uint> askedPids;
  QStringList inhibits;
  QList<int> inhibitorEnds;

  // Whether the program still holds the newest inhibitor (its end is open).
  bool inhibitorHeld() const {
    // Nothing is ever written to the pipe, so a poll that does not wait returns 0 while a write
    // end is open. Once the last write end closes, the read end reports a hang-up and poll returns
    // 1. Only the newest pipe is looked at: after a release this stays false until Inhibit is
    // called again.
    if (inhibitorEnds.isEmpty()) return false;
    pollfd entry{inhibitorEnds.last(), POLLIN, 0};
    return ::poll(&entry, 1, 0) == 0;
  }

 public slots:
  // Any pid gets the same session; the pid is recorded so that a test can check which process was
  // asked about.
  Q_SCRIPTABLE QDBusObjectPath GetSessionByPID(uint pid) {
    askedPids.append(pid);
    return QDBusObjectPath(kSessionPath);
  }
  // The unnamed third argument, the reason, is not recorded. The other three are joined by spaces,
  // as in "sleep Zelkora delay".
  Q_SCRIPTABLE QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who,
                                               const QString&, const QString& mode) {
    inhibits.append(what + QLatin1Char(' ') + who + QLatin1Char(' ') + mode);
    int ends[2];
    // Without a pipe the reply carries an invalid descriptor and no end is stored, though the call
    // is already listed in inhibits.
    if (::pipe(ends) != 0) return {};
    inhibitorEnds.append(ends[0]);
    // QDBusUnixFileDescriptor duplicates the descriptor it is given, so the original must be
    // closed as well. Left open, it would keep the pipe alive from the test's side and
    // inhibitorHeld() would never turn false.
    QDBusUnixFileDescriptor given(ends[1]);
    ::close(ends[1]);
    return given;
  }
};

// The session: its LockedHint over the properties interface.
class FakeSession : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Session")
  Q_PROPERTY(bool LockedHint READ lockedHint)
 public:
  bool lockedHint() const { return locked; }
  // Setting this sends no signal; it only changes what a read of the property returns. Tests
  // announce a change themselves with lockedHintChanged.
  bool locked = false;
};

QDBusMessage sessionSignal(const QString& name) {
  return QDBusMessage::createSignal(kSessionPath, QStringLiteral("org.freedesktop.login1.Session"),
                                    name);
}

// PropertiesChanged carries three arguments in a fixed order: the interface whose properties
// changed, the new values by name, and the names of invalidated properties, here none.
QDBusMessage lockedHintChanged(bool locked) {
  QDBusMessage message = QDBusMessage::createSignal(
      kSessionPath, QStringLiteral("org.freedesktop.DBus.Properties"),
      QStringLiteral("PropertiesChanged"));
  message << QStringLiteral("org.freedesktop.login1.Session")
          << QVariantMap{{QStringLiteral("LockedHint"), locked}} << QStringList();
  return message;
}

// True announces that the machine is about to sleep, false that it has woken.
QDBusMessage prepareForSleep(bool start) {
  QDBusMessage message = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                    QStringLiteral("org.freedesktop.login1.Manager"),
                                                    QStringLiteral("PrepareForSleep"));
  message << start;
  return message;
}

class SessionEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here leaves owner and spoof null, and TearDown still runs, hence its check of owner.
    if (!QDBusConnection::sessionBus().isConnected()) GTEST_SKIP() << "needs a session bus";
    // Each named connection has its own unique name on the bus, so a receiver can tell owner,
    // spoof and the watched session bus connection apart by sender.
    owner = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("events-owner")));
    spoof = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("events-spoof")));
    ASSERT_TRUE(owner->isConnected() && spoof->isConnected());
  }
  void TearDown() override {
    if (owner) {
      owner->unregisterObject(QStringLiteral("/org/freedesktop/login1"));
      owner->unregisterObject(kSessionPath);
      owner->unregisterService(DBusSessionEvents::kLogindService);
      owner.reset();
      // connectToBus returns an existing connection of the same name, so the names are given up
      // here and the next test starts with new connections.
      QDBusConnection::disconnectFromBus(QStringLiteral("events-owner"));
    }
    spoof.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("events-spoof"));
  }

  // The objects are registered before the service name, so whoever sees the name appear can
  // already call them.
  void serveLogind() {
    ASSERT_TRUE(owner->registerObject(QStringLiteral("/org/freedesktop/login1"), &manager,
                                      QDBusConnection::ExportScriptableSlots));
    ASSERT_TRUE(owner->registerObject(kSessionPath, &session,
                                      QDBusConnection::ExportAllProperties));
    ASSERT_TRUE(owner->registerService(DBusSessionEvents::kLogindService));
  }

  // Sends from `from`, then gives the bus time to deliver (a round trip on the watched
  // connection, then the event loop).
  static void send(QDBusConnection& from, const QDBusMessage& message) {
    // A failed assertion returns from this helper only; the calling test goes on.
    ASSERT_TRUE(from.send(message));
    for (int i = 0; i < 2; ++i) {
      // The name asked about does not matter: the call blocks until the bus replies, which gives
      // signals sent before it time to arrive.
      QDBusConnection::sessionBus().interface()->isServiceRegistered(QStringLiteral("org.example"));
      TestEnvironment::processEvents();
    }
  }

  FakeManager manager;
  FakeSession session;
  std::unique_ptr<QDBusConnection> owner;
  std::unique_ptr<QDBusConnection> spoof;
};

}  // namespace

TEST_F(SessionEventsTest, TheSessionsLockCountsOnceAndOnlyFromLogind) {
  serveLogind();
  DBusSessionEvents events(QDBusConnection::sessionBus());
  // The lock watch is not ready when the constructor returns, so signals are sent only after it
  // reports itself set up.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return events.watchesLock(); }));
  EXPECT_EQ(manager.askedPids, QList<uint>{uint(::getpid())});
  QSignalSpy locks(&events, &SessionEvents::screenLocked);

  send(*spoof, sessionSignal(QStringLiteral("Lock")));
  send(*spoof, lockedHintChanged(true));
  EXPECT_EQ(locks.count(), 0) << "a signal from another connection is not logind's";

  // Lock, then the locker's LockedHint: one lock.
  send(*owner, sessionSignal(QStringLiteral("Lock")));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return locks.count() == 1; }));
  send(*owner, lockedHintChanged(true));
  EXPECT_EQ(locks.count(), 1);
  // Unlocked, then locked by a locker that only sets the hint.
  send(*owner, sessionSignal(QStringLiteral("Unlock")));
  send(*owner, lockedHintChanged(false));
  send(*owner, lockedHintChanged(true));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return locks.count() == 2; }));
  // Another interface's properties are not the session's lock.
  send(*owner, lockedHintChanged(false));
  // The hint was set to false just before, so the session counts as unlocked. If this true were
  // wrongly taken for the session's, it would be a new lock and the count would go from 2 to 3.
  QDBusMessage other = QDBusMessage::createSignal(
      kSessionPath, QStringLiteral("org.freedesktop.DBus.Properties"),
      QStringLiteral("PropertiesChanged"));
  other << QStringLiteral("org.example.Other") << QVariantMap{{QStringLiteral("LockedHint"), true}}
        << QStringList();
  send(*owner, other);
  EXPECT_EQ(locks.count(), 2);
}

TEST_F(SessionEventsTest, ASessionLockedAlreadyIsNoNewLock) {
  // Set before the service appears, so the first read of the hint already finds the session
  // locked.
  session.locked = true;
  serveLogind();
  DBusSessionEvents events(QDBusConnection::sessionBus());
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return events.watchesLock(); }));
  QSignalSpy locks(&events, &SessionEvents::screenLocked);
  TestEnvironment::processEvents();
  // A repeated true is no change from unlocked to locked, so the count stays 0.
  send(*owner, lockedHintChanged(true));
  EXPECT_EQ(locks.count(), 0);
}

TEST_F(SessionEventsTest, SleepWaitsForTheReceiversAndTheDelayIsTakenAgainOnWaking) {
  serveLogind();
  DBusSessionEvents events(QDBusConnection::sessionBus());
  ASSERT_TRUE(events.watchesSleep());
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return manager.inhibitorHeld(); }));
  EXPECT_EQ(manager.inhibits, QStringList{QStringLiteral("sleep Zelkora delay")});
  bool heldWhileReceiving = false;
  // The lambda runs during the emission itself, so it records whether the pipe was open while
  // receivers were still being called.
  QObject::connect(&events, &SessionEvents::willSleep,
                   [&] { heldWhileReceiving = manager.inhibitorHeld(); });
  QSignalSpy sleeps(&events, &SessionEvents::willSleep);
  QSignalSpy wakes(&events, &SessionEvents::didWake);

  send(*spoof, prepareForSleep(true));
  EXPECT_EQ(sleeps.count(), 0);
  send(*owner, prepareForSleep(true));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return sleeps.count() == 1; }));
  EXPECT_TRUE(heldWhileReceiving) << "the delay is given up only after the receivers ran";
  EXPECT_FALSE(manager.inhibitorHeld());

  send(*owner, prepareForSleep(false));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return wakes.count() == 1; }));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return manager.inhibitorHeld(); }));
  // One call at the start and one after waking; the sleep itself asks for none.
  EXPECT_EQ(manager.inhibits.size(), 2);
}

TEST_F(SessionEventsTest, WithoutLogindNothingCounts) {
  // serveLogind is not called, so logind's name has no owner here and the Lock below comes from a
  // connection that does not hold it.
  DBusSessionEvents events(QDBusConnection::sessionBus());
  QSignalSpy locks(&events, &SessionEvents::screenLocked);
  TestEnvironment::processEvents();
  send(*spoof, sessionSignal(QStringLiteral("Lock")));
  EXPECT_EQ(locks.count(), 0);
  EXPECT_FALSE(events.watchesLock());
}

#include "SessionEventsTests.moc"
