// Sleep and screen lock over a real session bus: the names of logind and the screen saver are
// held by connections of the test, and another connection sends the same signals.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QSignalSpy>

#include "Platform/Linux/DBusSessionEvents.h"
#include "Support/TestEnvironment.h"

namespace {

QDBusMessage signalMessage(const QString& path, const QString& interface, const QString& name,
                           bool value) {
  QDBusMessage message = QDBusMessage::createSignal(path, interface, name);
  message << value;
  return message;
}

class SessionEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!QDBusConnection::sessionBus().isConnected()) GTEST_SKIP() << "needs a session bus";
    owner = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("events-owner")));
    spoof = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("events-spoof")));
    ASSERT_TRUE(owner->isConnected() && spoof->isConnected());
  }
  void TearDown() override {
    if (owner) {
      for (const QString& name : names) owner->unregisterService(name);
      owner.reset();
      QDBusConnection::disconnectFromBus(QStringLiteral("events-owner"));
    }
    spoof.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("events-spoof"));
  }

  void own(const QString& name) {
    ASSERT_TRUE(owner->registerService(name)) << name.toStdString();
    names.append(name);
  }

  // Sends from `from`, then gives the bus time to deliver (a round trip on the watched
  // connection, then the event loop).
  static void send(QDBusConnection& from, const QDBusMessage& message) {
    ASSERT_TRUE(from.send(message));
    QDBusConnection::sessionBus().interface()->isServiceRegistered(QStringLiteral("org.example"));
    TestEnvironment::processEvents();
    QDBusConnection::sessionBus().interface()->isServiceRegistered(QStringLiteral("org.example"));
    TestEnvironment::processEvents();
  }

  std::unique_ptr<QDBusConnection> owner;
  std::unique_ptr<QDBusConnection> spoof;
  QStringList names;
};

}  // namespace

TEST_F(SessionEventsTest, OnlyTheOwnerOfTheNameSleepsOrLocks) {
  own(DBusSessionEvents::kLogindService);
  own(DBusSessionEvents::kFreedesktopScreenSaver);
  own(DBusSessionEvents::kGnomeScreenSaver);
  // The session bus stands in for the system bus.
  DBusSessionEvents events(QDBusConnection::sessionBus(), QDBusConnection::sessionBus());
  ASSERT_TRUE(events.watchesSleep());
  ASSERT_TRUE(events.watchesLock());
  QSignalSpy sleeps(&events, &SessionEvents::willSleep);
  QSignalSpy locks(&events, &SessionEvents::screenLocked);
  QSignalSpy wakes(&events, &SessionEvents::didWake);

  const QDBusMessage sleep =
      signalMessage(QStringLiteral("/org/freedesktop/login1"),
                    QStringLiteral("org.freedesktop.login1.Manager"),
                    QStringLiteral("PrepareForSleep"), true);
  const QDBusMessage lock = signalMessage(QStringLiteral("/org/freedesktop/ScreenSaver"),
                                          QStringLiteral("org.freedesktop.ScreenSaver"),
                                          QStringLiteral("ActiveChanged"), true);
  const QDBusMessage gnomeLock = signalMessage(QStringLiteral("/org/gnome/ScreenSaver"),
                                               QStringLiteral("org.gnome.ScreenSaver"),
                                               QStringLiteral("ActiveChanged"), true);
  for (const QDBusMessage& message : {sleep, lock, gnomeLock}) send(*spoof, message);
  EXPECT_EQ(sleeps.count(), 0) << "a signal from another connection is not the owner's";
  EXPECT_EQ(locks.count(), 0);

  send(*owner, sleep);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return sleeps.count() == 1; }));
  send(*owner, lock);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return locks.count() == 1; }));
  send(*owner, gnomeLock);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return locks.count() == 2; }));

  // Waking up is its own event (and only the owner's counts); unlocking is none.
  const QDBusMessage wake = signalMessage(QStringLiteral("/org/freedesktop/login1"),
                                          QStringLiteral("org.freedesktop.login1.Manager"),
                                          QStringLiteral("PrepareForSleep"), false);
  send(*spoof, wake);
  send(*owner, wake);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return wakes.count() == 1; }));
  send(*owner, signalMessage(QStringLiteral("/org/freedesktop/ScreenSaver"),
                             QStringLiteral("org.freedesktop.ScreenSaver"),
                             QStringLiteral("ActiveChanged"), false));
  EXPECT_EQ(sleeps.count(), 1);
  EXPECT_EQ(locks.count(), 2);
  EXPECT_EQ(wakes.count(), 1);
}

TEST_F(SessionEventsTest, WithoutAnOwnerNoSignalCounts) {
  DBusSessionEvents events(QDBusConnection::sessionBus(), QDBusConnection::sessionBus());
  QSignalSpy locks(&events, &SessionEvents::screenLocked);
  send(*spoof, signalMessage(QStringLiteral("/org/freedesktop/ScreenSaver"),
                             QStringLiteral("org.freedesktop.ScreenSaver"),
                             QStringLiteral("ActiveChanged"), true));
  EXPECT_EQ(locks.count(), 0);
}
