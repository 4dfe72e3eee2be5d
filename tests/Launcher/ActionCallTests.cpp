// SPDX-License-Identifier: GPL-3.0-or-later
// The launcher's own bus call, against a real dbus-daemon of the test's own and a Qt service in
// the place of the instance.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <functional>
#include <future>
#include <string>

#include "Launcher/ActionCall.h"

namespace {

// Answers RunAction as the instance does: a text, an error reply, or (`silent`) nothing.
class FakeInstance : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "com.brellow.Zelkora.Application")
 public:
  QString answer;
  QString error;
  bool silent = false;
  QString lastAction;
  // Runs when a call comes in, before it is answered.
  std::function<void()> onCall;
  // Answers this long after the call, through the connection given (0: at once).
  int answerAfterMs = 0;
  QString connectionName;

 public slots:
  Q_SCRIPTABLE QString RunAction(const QString& action) {
    lastAction = action;
    if (onCall) onCall();
    if (answerAfterMs > 0) {
      setDelayedReply(true);
      const QDBusMessage reply = message().createReply(answer);
      const QString name = connectionName;
      QTimer::singleShot(answerAfterMs, [reply, name] { QDBusConnection(name).send(reply); });
      return QString();
    }
    if (silent) {
      setDelayedReply(true);
      return QString();
    }
    if (!error.isEmpty()) sendErrorReply(QDBusError::Failed, error);
    return answer;
  }
};

class ActionCallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) GTEST_SKIP() << "dbus-daemon is not installed";
    ASSERT_TRUE(folder.isValid());
    // A space in the socket's name: the address carries it escaped.
    socketPath = folder.filePath(QStringLiteral("bus socket"));
    address = QStringLiteral("unix:path=") + folder.path() + QStringLiteral("/bus%20socket");
    bus.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                       QStringLiteral("--address=") + address});
    ASSERT_TRUE(bus.waitForStarted(5000));
    for (int i = 0; i < 200 && !QFileInfo::exists(socketPath); ++i) QThread::msleep(10);
    ASSERT_TRUE(QFileInfo::exists(socketPath));
  }

  void TearDown() override {
    if (connected) QDBusConnection::disconnectFromBus(kConnection);
    if (bus.state() != QProcess::NotRunning) {
      bus.terminate();
      bus.waitForFinished(5000);
    }
  }

  // Serves `instance` under the program's name on the test's bus.
  void serve(FakeInstance& instance) {
    QDBusConnection connection = QDBusConnection::connectToBus(address, kConnection);
    connected = true;
    ASSERT_TRUE(connection.isConnected());
    ASSERT_TRUE(connection.registerService(QStringLiteral("com.brellow.Zelkora")));
    ASSERT_TRUE(connection.registerObject(QStringLiteral("/com/brellow/Zelkora"), &instance,
                                          QDBusConnection::ExportScriptableSlots));
  }

  struct Outcome {
    ZelkoraActionResult result;
    std::string answer;
  };

  // The call on a thread of its own while this one serves the fake instance.
  Outcome call(const QString& to, const char* action, int timeoutMs = 5000,
               int waitingTimeoutMs = -1) {
    const std::string target = to.toStdString();
    const int waitingMs = waitingTimeoutMs < 0 ? timeoutMs : waitingTimeoutMs;
    auto pending = std::async(std::launch::async, [target, action, timeoutMs, waitingMs] {
      char answer[256];
      const ZelkoraActionResult result =
          zelkoraCallAction(target.empty() ? nullptr : target.c_str(), action, timeoutMs,
                            waitingMs, nullptr, answer, sizeof answer);
      return Outcome{result, answer};
    });
    while (pending.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
      QCoreApplication::processEvents();
    return pending.get();
  }

  static inline const QString kConnection = QStringLiteral("action-call-test");
  QTemporaryDir folder;
  QString socketPath;
  QString address;
  QProcess bus;
  bool connected = false;
};

TEST_F(ActionCallTest, TheRunningInstanceAnswersOrRefuses) {
  FakeInstance instance;
  serve(instance);
  struct Case {
    QString answer, error;
    ZelkoraActionResult expected;
    std::string text;
  };
  const Case cases[] = {
      {QStringLiteral("Opened"), QString(), kZelkoraActionAnswered, "Opened"},
      {QStringLiteral("Copied: Bild — Größe"), QString(), kZelkoraActionAnswered,
       "Copied: Bild — Größe"},
      {QString(), QString(), kZelkoraActionAnswered, ""},
      {QString(), QStringLiteral("This shortcut has been disabled in Zelkora settings"),
       kZelkoraActionFailed, "This shortcut has been disabled in Zelkora settings"},
  };
  for (const Case& c : cases) {
    instance.answer = c.answer;
    instance.error = c.error;
    const Outcome outcome = call(address, "copy-last-item");
    EXPECT_EQ(outcome.result, c.expected) << c.text;
    EXPECT_EQ(outcome.answer, c.text);
    EXPECT_EQ(instance.lastAction, QStringLiteral("copy-last-item"));
  }
  // The first unix entry of a list of addresses.
  instance.error.clear();
  instance.answer = QStringLiteral("Closing");
  const Outcome listed = call(QStringLiteral("tcp:host=localhost,port=1;") + address, "close");
  EXPECT_EQ(listed.result, kZelkoraActionAnswered);
  EXPECT_EQ(listed.answer, "Closing");
}

TEST_F(ActionCallTest, NoInstanceIsToldApartFromABusThatCannotBeReached) {
  EXPECT_EQ(call(address, "open").result, kZelkoraActionNoInstance);
  const QString unreachable[] = {
      QString(),
      QStringLiteral("tcp:host=localhost,port=1"),
      QStringLiteral("unix:path=") + folder.filePath(QStringLiteral("no such socket")),
      QStringLiteral("unix:path=/tmp/bad%zzescape"),
      QStringLiteral("unix:guid=0123"),
  };
  for (const QString& to : unreachable)
    EXPECT_EQ(call(to, "open").result, kZelkoraActionUnreachable) << to.toStdString();
}

TEST_F(ActionCallTest, AnInstanceThatNeverAnswersFailsTheCallInTime) {
  FakeInstance instance;
  instance.silent = true;
  serve(instance);
  QElapsedTimer clock;
  clock.start();
  const Outcome outcome = call(address, "open", 300);
  EXPECT_EQ(outcome.result, kZelkoraActionFailed);
  EXPECT_FALSE(outcome.answer.empty());
  EXPECT_LT(clock.elapsed(), 3000);
}

// Only the instance that holds the name can say it waits for the user: another program on the
// bus sending the same signal does not hold the call open.
TEST_F(ActionCallTest, OnlyTheInstanceCanMakeTheCallWaitForTheUser) {
  const auto waitingSignal = [] {
    return QDBusMessage::createSignal(QStringLiteral("/com/brellow/Zelkora"),
                                      QStringLiteral("com.brellow.Zelkora.Application"),
                                      QStringLiteral("ActionWaiting"));
  };
  QDBusConnection other = QDBusConnection::connectToBus(address, QStringLiteral("other-program"));
  ASSERT_TRUE(other.isConnected());
  FakeInstance instance;
  instance.silent = true;
  instance.onCall = [&] { other.send(waitingSignal()); };
  serve(instance);
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(call(address, "paste-last-item", 300, 20000).result, kZelkoraActionFailed);
  EXPECT_LT(clock.elapsed(), 3000);

  // The instance's own word keeps the call open past its first deadline, until the answer.
  instance.silent = false;
  instance.answer = QStringLiteral("Pasted");
  instance.answerAfterMs = 900;
  instance.connectionName = kConnection;
  instance.onCall = [&] { QDBusConnection(kConnection).send(waitingSignal()); };
  const Outcome waited = call(address, "paste-last-item", 300, 20000);
  EXPECT_EQ(waited.result, kZelkoraActionAnswered);
  EXPECT_EQ(waited.answer, "Pasted");
  QDBusConnection::disconnectFromBus(QStringLiteral("other-program"));
}

}  // namespace

#include "ActionCallTests.moc"
