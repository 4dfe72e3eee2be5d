// SPDX-License-Identifier: GPL-3.0-or-later
// Owns org.freedesktop.secrets on the session bus and answers every call only after a delay, the
// way a Secret Service that waits on a prompt or is slow to start behaves. With a program after
// "--" it starts that program once the name is owned and ends when it ends.
//
//   secret_service_standin [--delay-ms N] [-- program arguments...]
//
// Prints "ready" once the name is owned, "started <pid>" once the program runs, and a line
// "call <interface>.<member>" for every call it receives. Each call is answered after N ms
// (30000 by default) with the error org.freedesktop.DBus.Error.Failed.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QTimer>
#include <cstdio>

namespace {

class DelayingService : public QDBusVirtualObject {
 public:
  explicit DelayingService(int delayMs) : m_delayMs(delayMs) {}

  QString introspect(const QString&) const override { return {}; }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.type() != QDBusMessage::MethodCallMessage) return false;
    std::printf("call %s.%s\n", qPrintable(message.interface()), qPrintable(message.member()));
    std::fflush(stdout);
    message.setDelayedReply(true);
    QDBusConnection bus = connection;
    QTimer::singleShot(m_delayMs, this, [message, bus]() mutable {
      bus.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.Failed"),
                                        QStringLiteral("the stand-in secret service gave up")));
    });
    return true;
  }

 private:
  int m_delayMs;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList arguments = QCoreApplication::arguments().mid(1);
  int delayMs = 30000;
  QStringList program;
  while (!arguments.isEmpty()) {
    const QString argument = arguments.takeFirst();
    if (argument == QLatin1String("--delay-ms") && !arguments.isEmpty()) {
      delayMs = arguments.takeFirst().toInt();
    } else if (argument == QLatin1String("--")) {
      program = arguments;
      break;
    } else {
      std::fprintf(stderr, "usage: secret_service_standin [--delay-ms N] [-- program...]\n");
      return 2;
    }
  }

  QDBusConnection bus = QDBusConnection::sessionBus();
  DelayingService service(delayMs);
  if (!bus.isConnected() ||
      !bus.registerVirtualObject(QStringLiteral("/"), &service, QDBusConnection::SubPath) ||
      !bus.registerService(QStringLiteral("org.freedesktop.secrets"))) {
    std::fprintf(stderr, "secret_service_standin: cannot own org.freedesktop.secrets\n");
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  if (program.isEmpty()) return app.exec();

  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedChannels);
  child.setInputChannelMode(QProcess::ForwardedInputChannel);
  QObject::connect(&child, &QProcess::finished, &app, [&](int code, QProcess::ExitStatus status) {
    app.exit(status == QProcess::NormalExit ? code : 128);
  });
  child.start(program.first(), program.mid(1));
  if (!child.waitForStarted(10000)) {
    std::fprintf(stderr, "secret_service_standin: cannot start %s\n", qPrintable(program.first()));
    return 1;
  }
  std::printf("started %lld\n", static_cast<long long>(child.processId()));
  std::fflush(stdout);
  return app.exec();
}
