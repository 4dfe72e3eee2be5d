// SPDX-License-Identifier: GPL-3.0-or-later
// Owns org.freedesktop.portal.Desktop on the session bus and answers the Settings portal's
// Read for "org.freedesktop.appearance" "color-scheme", as a desktop portal does.
//
//   portal_standin VALUE
//
// Prints "ready" once the name is owned. Each line "set N" read from standard input changes the
// value to N and sends the SettingChanged signal; "hold" keeps the answers to Read calls (as a
// portal still starting does) until "release" sends them; "quit" ends it.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>
#include <utility>

namespace {

const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

class SettingsPortal : public QDBusVirtualObject {
 public:
  uint value = 0;
  bool holding = false;
  QList<QDBusMessage> held;

  void answer(const QDBusMessage& message, const QDBusConnection& connection) const {
    // Read answers a variant holding the value's variant (the portal's older form).
    const QDBusVariant inner(QVariant::fromValue(value));
    connection.send(message.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(inner)))));
  }

  QString introspect(const QString&) const override { return {}; }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.type() != QDBusMessage::MethodCallMessage) return false;
    const QList<QVariant> arguments = message.arguments();
    if (message.interface() != kInterface || message.member() != QLatin1String("Read") ||
        arguments.size() != 2 || arguments[0].toString() != kNamespace ||
        arguments[1].toString() != kKey) {
      connection.send(message.createErrorReply(
          QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("no such setting")));
      return true;
    }
    if (holding) {
      message.setDelayedReply(true);
      held.append(message);
      std::printf("held\n");
      std::fflush(stdout);
      return true;
    }
    answer(message, connection);
    return true;
  }
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  SettingsPortal portal;
  portal.value = argc > 1 ? QByteArray(argv[1]).toUInt() : 0;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.registerVirtualObject(kPath, &portal) ||
      !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
    std::fprintf(stderr, "portal_standin: cannot own org.freedesktop.portal.Desktop\n");
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
    char line[64] = {};
    const ssize_t length = ::read(STDIN_FILENO, line, sizeof line - 1);
    const QByteArray command = QByteArray(line, length > 0 ? int(length) : 0).trimmed();
    if (length <= 0 || command == "quit") {
      QCoreApplication::quit();
      return;
    }
    if (command == "hold") {
      portal.holding = true;
      std::printf("holding\n");
      std::fflush(stdout);
    } else if (command == "release") {
      portal.holding = false;
      for (const QDBusMessage& message : std::as_const(portal.held)) portal.answer(message, bus);
      portal.held.clear();
      std::printf("released\n");
      std::fflush(stdout);
    } else if (command.startsWith("set ")) {
      portal.value = command.mid(4).toUInt();
      QDBusMessage signal =
          QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("SettingChanged"));
      signal << kNamespace << kKey << QVariant::fromValue(QDBusVariant(QVariant::fromValue(portal.value)));
      bus.send(signal);
      std::printf("changed %u\n", portal.value);
      std::fflush(stdout);
    }
  });
  return app.exec();
}
