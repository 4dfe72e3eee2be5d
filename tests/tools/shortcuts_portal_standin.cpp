// SPDX-License-Identifier: GPL-3.0-or-later
// Owns org.freedesktop.portal.Desktop on the session bus and answers the global shortcuts
// portal as a desktop does once the user has answered its dialog:
//
//   shortcuts_portal_standin [--refuse ID]... [--cancel]
//
// CreateSession makes a session; BindShortcuts binds every shortcut asked for but the refused
// ones (--cancel: the user cancelled, nothing is bound) and prints "bind ID=TRIGGER ..." (sorted).
// The host registry's Register prints "registered APP-ID". Prints "ready" once the name is owned.
// Each line "activate ID" read from standard input presses the shortcut in the last session
// (Activated, then Deactivated); "change ID TEXT" says the user changed its trigger, described
// as TEXT, in the desktop's settings (ShortcutsChanged); "quit" ends it.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDateTime>
#include <QSet>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace {

// Plays the desktop side of the global shortcuts portal over D-Bus, with one Portal object
// answering calls at kPath and below it. Method calls arrive in handleMessage(), which replies at
// once; the outcome of CreateSession and BindShortcuts follows a little later as a Response signal
// sent by answer(). Commands on standard input drive press() and change(), whose signals carry the
// session path that CreateSession stored. main() sets the options before the object goes on the
// bus, then runs both sides on one event loop.
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

struct Shortcut {
  QString id;
  QVariantMap properties;
};

// Writes the id before the properties, the order operator>> reads them in. QtDBus also derives the
// D-Bus signature of the type, (sa{sv}), from this operator when the type is registered.
QDBusArgument& operator<<(QDBusArgument& argument, const Shortcut& shortcut) {
  argument.beginStructure();
  argument << shortcut.id << shortcut.properties;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Shortcut& shortcut) {
  argument.beginStructure();
  argument >> shortcut.id >> shortcut.properties;
  argument.endStructure();
  return argument;
}

}  // namespace

// The macro specialises a Qt template and has to stand at global scope, so the unnamed namespace
// is closed before it and opened again after it.
Q_DECLARE_METATYPE(Shortcut)

namespace {

// Flushes after each line, because a reader on a pipe would otherwise see nothing until the buffer
// fills.
void print(const QString& line) {
  std::printf("%s\n", qUtf8Printable(line));
  std::fflush(stdout);
}

// Turns the caller's unique bus name into a path element, where colons and dots are not allowed:
// ":1.42" loses its first character and becomes "1_42".
QString senderPart(const QDBusMessage& message) {
  return message.service().mid(1).replace(u'.', u'_');
}

class Portal : public QDBusVirtualObject {
 public:
  QSet<QString> refused;
  bool cancel = false;
  // Path of the session made last. A further CreateSession replaces it, and a call on the Session
  // interface at this path empties it.
  QString session;

  QString introspect(const QString&) const override { return {}; }

  // Sorts a call by interface first and by member second. Returning true tells Qt the call is
  // dealt with, so each such branch has to send a reply itself, if only an error; otherwise the
  // caller waits until its timeout.
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.type() != QDBusMessage::MethodCallMessage) return false;
    const QList<QVariant> arguments = message.arguments();
    const QString member = message.member();
    // Whatever property of the shortcuts interface is asked for reads as unsigned 1.
    // Properties.Get returns a variant, hence the QDBusVariant around the number.
    if (message.interface() == QLatin1String("org.freedesktop.DBus.Properties") &&
        member == QLatin1String("Get") && arguments.value(0).toString() == kInterface) {
      connection.send(message.createReply(QVariant::fromValue(QDBusVariant(uint(1)))));
      return true;
    }
    if (message.interface() == QLatin1String("org.freedesktop.host.portal.Registry")) {
      print(QStringLiteral("registered ") + arguments.value(0).toString());
      connection.send(message.createReply());
      return true;
    }
    if (message.interface() == QLatin1String("org.freedesktop.portal.Session")) {
      // A call addressed to an earlier session still gets its reply but leaves the current one in
      // place.
      if (message.path() == session) session.clear();
      connection.send(message.createReply());
      return true;
    }
    if (message.interface() != kInterface) {
      connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                               QStringLiteral("not here")));
      return true;
    }
    if (member == QLatin1String("CreateSession")) {
      const QVariantMap options = qdbus_cast<QVariantMap>(arguments.value(0));
      // Caller ":1.42" with the token "abc" gets kPath followed by /session/1_42/abc. The path is
      // stored before answer() runs because the results carry it.
      session = kPath + QStringLiteral("/session/") + senderPart(message) + u'/' +
                options.value(QStringLiteral("session_handle_token")).toString();
      answer(message, connection, options, 0,
             {{QStringLiteral("session_handle"), QVariant::fromValue(QDBusObjectPath(session))}});
      return true;
    }
    if (member == QLatin1String("BindShortcuts")) {
      QList<Shortcut> asked;
      // QtDBus hands over an array of structures undecoded, as a QDBusArgument that operator>> for
      // Shortcut takes apart. The arguments are session, shortcuts, parent window and options,
      // hence the indexes 1 and 3.
      arguments.value(1).value<QDBusArgument>() >> asked;
      const QVariantMap options = qdbus_cast<QVariantMap>(arguments.value(3));
      QStringList said;
      QList<Shortcut> bound;
      for (const Shortcut& shortcut : asked) {
        // Noted before the refusal check, so the printed line names refused shortcuts too.
        said.append(shortcut.id + u'=' +
                    shortcut.properties.value(QStringLiteral("preferred_trigger")).toString());
        if (!refused.contains(shortcut.id))
          bound.append({shortcut.id,
                        {{QStringLiteral("description"),
                          shortcut.properties.value(QStringLiteral("description"))},
                         {QStringLiteral("trigger_description"),
                          shortcut.properties.value(QStringLiteral("preferred_trigger"))}}});
      }
      // Makes the printed line independent of the order asked for: b then a still prints a first.
      said.sort();
      print(QStringLiteral("bind ") + said.join(u' '));
      if (cancel)
        answer(message, connection, options, 1, {});
      else
        answer(message, connection, options, 0,
               {{QStringLiteral("shortcuts"), QVariant::fromValue(bound)}});
      return true;
    }
    connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                             QStringLiteral("not here")));
    return true;
  }

  // Replies with the request's path, then answers on it, as a portal does.
  void answer(const QDBusMessage& message, const QDBusConnection& connection,
              const QVariantMap& options, uint response, const QVariantMap& results) {
    // The path follows from the caller's name and its own handle_token, so a client can work it
    // out and subscribe to Response before it makes the call.
    const QString request = kPath + QStringLiteral("/request/") + senderPart(message) + u'/' +
                            options.value(QStringLiteral("handle_token")).toString();
    connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
    QDBusConnection bus = connection;
    // The delay lets the method reply go out first and gives a client time to subscribe to the
    // returned path. The lambda holds copies because the references passed in do not outlive the
    // call.
    QTimer::singleShot(50, [bus, request, response, results]() mutable {
      QDBusMessage signal = QDBusMessage::createSignal(
          request, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
      signal << response << results;
      bus.send(signal);
    });
  }

  void change(const QString& id, const QString& description) {
    QDBusMessage signal =
        QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("ShortcutsChanged"));
    const QList<Shortcut> changed{
        {id, {{QStringLiteral("description"), id},
              {QStringLiteral("trigger_description"), description}}}};
    signal << QVariant::fromValue(QDBusObjectPath(session)) << QVariant::fromValue(changed);
    QDBusConnection::sessionBus().send(signal);
  }

  void press(const QString& id) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    const qulonglong now = qulonglong(QDateTime::currentMSecsSinceEpoch());
    // Both signals carry the same timestamp, so a press has no measurable length.
    for (const char* name : {"Activated", "Deactivated"}) {
      QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, QLatin1String(name));
      signal << QVariant::fromValue(QDBusObjectPath(session)) << id << now << QVariantMap();
      bus.send(signal);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // QtDBus can marshal neither the structure nor its list until they are registered, so this comes
  // before the object is put on the bus.
  qDBusRegisterMetaType<Shortcut>();
  qDBusRegisterMetaType<QList<Shortcut>>();
  Portal portal;
  const QStringList arguments = app.arguments();
  for (int i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == QLatin1String("--refuse") && i + 1 < arguments.size())
      portal.refused.insert(arguments[++i]);
    else if (arguments[i] == QLatin1String("--cancel"))
      portal.cancel = true;
  }
  QDBusConnection bus = QDBusConnection::sessionBus();
  // The object is registered before the name, so a client that reacts to the name appearing finds
  // it answering. SubPath brings calls on session paths below kPath to the same object.
  if (!bus.registerVirtualObject(kPath, &portal, QDBusConnection::SubPath) ||
      !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
    std::fprintf(stderr, "shortcuts_portal_standin: cannot own org.freedesktop.portal.Desktop\n");
    return 1;
  }
  print(QStringLiteral("ready"));
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char line[256];
    const ssize_t got = ::read(STDIN_FILENO, line, sizeof line - 1);
    if (got <= 0) {
      // A descriptor at end of input stays readable and would fire the notifier without pause.
      // Switching it off leaves the D-Bus side running.
      input.setEnabled(false);
      return;
    }
    // The read takes at most 255 bytes, which leaves room for this terminator.
    line[got] = 0;
    for (const QString& command : QString::fromUtf8(line).split(u'\n', Qt::SkipEmptyParts)) {
      if (command == QLatin1String("quit")) app.quit();
      if (command.startsWith(QLatin1String("activate "))) portal.press(command.mid(9).trimmed());
      if (command.startsWith(QLatin1String("change "))) {
        const QString rest = command.mid(7).trimmed();
        // "change copy Ctrl+Alt+C" splits into the id "copy" and the text "Ctrl+Alt+C". Without a
        // space the index is -1, for which left() returns the whole string, so the id stays intact
        // and the text is empty.
        const qsizetype space = rest.indexOf(u' ');
        portal.change(rest.left(space), space < 0 ? QString() : rest.mid(space + 1));
      }
    }
  });
  return app.exec();
}
