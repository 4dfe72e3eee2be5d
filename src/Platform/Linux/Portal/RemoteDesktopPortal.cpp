// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/Portal/RemoteDesktopPortal.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QEventLoop>
#include <QTimer>

#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.RemoteDesktop");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString kSessionInterface = QStringLiteral("org.freedesktop.portal.Session");

constexpr uint kKeyboardDevice = 1;
// Kept until the user takes the grant back.
constexpr uint kPersistUntilRevoked = 2;
// A modifier is sent as its own key press, so each one needs a keysym; the letters need no
// constant here, since sendControlChord() derives theirs from the character.
constexpr int kKeysymControlL = 0xffe3;
constexpr int kKeysymShiftL = 0xffe1;
constexpr int kCallTimeoutMs = 5000;

// A value of the portal's answers: variants opened, an object path as its text.
QVariant unwrap(QVariant value) {
  // The variant is opened first, so that a variant holding an object path also ends up as text.
  // One layer is opened; any other type passes through unchanged.
  if (value.userType() == qMetaTypeId<QDBusVariant>()) value = value.value<QDBusVariant>().variant();
  if (value.userType() == qMetaTypeId<QDBusObjectPath>()) return value.value<QDBusObjectPath>().path();
  return value;
}

// With base "request", process id 4211 and n 3 this gives "zelkora_request_4211_3". The result
// becomes an element of a D-Bus object path, so it may hold only letters, digits and underscores.
QString tokenString(const QString& base, int n) {
  return QStringLiteral("zelkora_%1_%2_%3").arg(base).arg(QCoreApplication::applicationPid()).arg(n);
}

}  // namespace

RemoteDesktopPortal::RemoteDesktopPortal() = default;

// Tells the portal to close a session still held; this can block for up to half a second.
RemoteDesktopPortal::~RemoteDesktopPortal() { closeSession(); }

// Asks the bus once and remembers the answer for the life of the object. The cache is set to false
// before the checks, so the early returns are remembered too: a portal that appears later is not
// noticed by this object.
bool RemoteDesktopPortal::isOffered() {
  if (m_offered) return *m_offered;
  m_offered = false;
  QDBusConnection bus = QDBusConnection::sessionBus();
  // The portal may be started by the bus on the first call (where it is installed).
  if (!bus.isConnected() || !bus.interface() ||
      (!bus.interface()->isServiceRegistered(kService).value() &&
       !bus.interface()->activatableServiceNames().value().contains(kService)))
    return false;
  QDBusMessage call = QDBusMessage::createMethodCall(
      kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  call << kInterface << QStringLiteral("AvailableDeviceTypes");
  const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
  // The property is a bit set: 3 & 1 is not zero, so a keyboard is offered; 2 & 1 is zero, so none
  // is.
  m_offered = (unwrap(reply.arguments().constFirst()).toUInt() & kKeyboardDevice) != 0;
  return *m_offered;
}

// Only stores the answer. The poll timer in request() sees m_response filled and ends the wait.
void RemoteDesktopPortal::requestAnswered(uint response, const QVariantMap& results) {
  m_response = response;
  m_results = results;
}

// With the handle gone, isGranted() turns false and the next sendControlChord() starts a new
// session.
void RemoteDesktopPortal::sessionClosed() {
  qInfo("Remote desktop: the portal closed the session");
  m_session.clear();
}

// Turns the portal's two-step answer into one blocking call: the method call itself returns at
// once, and the real result comes later as a Response signal on a request object. There is one
// m_response for the whole object, so two requests must not overlap; m_starting in ensureSession()
// sees to that.
std::optional<QVariantMap> RemoteDesktopPortal::request(const QString& method,
                                                        QVariantList arguments,
                                                        QVariantMap options, int timeoutMs) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  // Requests and sessions draw on the same counter, so no number is used twice by this object.
  const QString token = tokenString(QStringLiteral("request"), ++m_tokens);
  options.insert(QStringLiteral("handle_token"), token);
  // The request's path is known before the call: its answer cannot come before we listen.
  QString sender = bus.baseService().mid(1);
  // A unique name ":1.42" has lost its colon above and becomes "1_42" here, which gives a path
  // such as ".../request/1_42/zelkora_request_4211_3".
  sender.replace(u'.', u'_');
  const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
  // An answer left from the previous request would otherwise end this wait at once.
  m_response.reset();
  m_results.clear();
  bus.connect(kService, path, kRequestInterface, QStringLiteral("Response"), this,
              SLOT(requestAnswered(uint, QVariantMap)));
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
  arguments.append(options);
  call.setArguments(arguments);
  const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
  bool ok = reply.type() == QDBusMessage::ReplyMessage;
  if (!ok) qWarning("Remote desktop: %s failed: %s", qPrintable(method), qPrintable(reply.errorMessage()));
  if (ok && !m_response) {
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    QTimer poll;
    // The loop is the context object, so this connection ends with it. The slot knows nothing of
    // the loop, hence the poll, which adds about 10 ms at most.
    QObject::connect(&poll, &QTimer::timeout, &loop, [this, &loop] {
      if (m_response) loop.quit();
    });
    poll.start(10);
    // A question to the user: whoever waits for this paste is told that it waits for the user.
    QTimer asked;
    asked.setSingleShot(true);
    QObject::connect(&asked, &QTimer::timeout, &loop, [] {
      NotificationCenter::defaultCenter().post(kConsentAwaitedNotification);
    });
    // CreateSession and SelectDevices wait exactly kCallTimeoutMs and so never announce a
    // question; Start, with 120000 ms, does.
    if (timeoutMs > kCallTimeoutMs) asked.start(kConsentAskedAfterMs);
    // User input is held back, but timers and D-Bus signals run on, so other code of the program
    // can call in here during the wait.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  // Done ahead of the returns below, so that no path leaves a subscription to a finished request
  // behind.
  bus.disconnect(kService, path, kRequestInterface, QStringLiteral("Response"), this,
                 SLOT(requestAnswered(uint, QVariantMap)));
  if (!ok) return std::nullopt;
  if (!m_response) {
    qWarning("Remote desktop: no answer to %s", qPrintable(method));
    return std::nullopt;
  }
  // In the portal's Request interface 0 means success, 1 that the user cancelled, and other values
  // that the interaction ended in some other way.
  if (*m_response != 0) {
    qInfo("Remote desktop: %s was %s", qPrintable(method),
          *m_response == 1 ? "refused" : "not answered");
    return std::nullopt;
  }
  return m_results;
}

bool RemoteDesktopPortal::ensureSession() {
  // A paste asked for while the user is still answering (the wait runs the event loop) sends
  // nothing: the session is not granted yet.
  if (m_starting) return false;
  // Tested after m_starting on purpose: startSession() fills m_session before the user has granted
  // anything, so a handle alone does not prove a grant.
  if (!m_session.isEmpty()) return true;
  if (!isOffered()) return false;
  m_starting = true;
  const bool started = startSession();
  m_starting = false;
  return started;
}

// Runs CreateSession, SelectDevices and Start in the order the portal demands, each waiting for
// the one before. Once m_session is set, every failure goes through closeSession(), so no
// half-started session is taken for a granted one.
bool RemoteDesktopPortal::startSession() {
  QVariantMap create;
  create.insert(QStringLiteral("session_handle_token"), tokenString(QStringLiteral("session"), ++m_tokens));
  const std::optional<QVariantMap> created =
      request(QStringLiteral("CreateSession"), {}, create, kCallTimeoutMs);
  if (!created) return false;
  const QString session = unwrap(created->value(QStringLiteral("session_handle"))).toString();
  if (session.isEmpty()) return false;
  const QDBusObjectPath sessionPath(session);
  QDBusConnection::sessionBus().connect(kService, session, kSessionInterface,
                                        QStringLiteral("Closed"), this, SLOT(sessionClosed()));
  // Stored before the grant so that closeSession() can end the session on the failure paths below.
  m_session = session;

  QVariantMap select;
  select.insert(QStringLiteral("types"), kKeyboardDevice);
  select.insert(QStringLiteral("persist_mode"), kPersistUntilRevoked);
  const QString stored = Settings::remoteDesktopRestoreToken.get();
  if (!stored.isEmpty()) select.insert(QStringLiteral("restore_token"), stored);
  if (!request(QStringLiteral("SelectDevices"), {QVariant::fromValue(sessionPath)}, select,
               kCallTimeoutMs)) {
    closeSession();
    return false;
  }
  // The desktop asks the user here, unless the restore token stands for a grant.
  const std::optional<QVariantMap> started =
      request(QStringLiteral("Start"), {QVariant::fromValue(sessionPath), QString()}, {},
              kConsentTimeoutMs);
  // The user may grant a session without a keyboard: devices 2 & 1 is zero, which counts as a
  // refusal.
  if (!started || (unwrap(started->value(QStringLiteral("devices"))).toUInt() & kKeyboardDevice) == 0) {
    closeSession();
    return false;
  }
  const QString token = unwrap(started->value(QStringLiteral("restore_token"))).toString();
  if (!token.isEmpty())
    Settings::remoteDesktopRestoreToken.set(token);
  // `stored` is the token read before the start, not the one just saved.
  qInfo("Remote desktop: the keyboard was granted%s", stored.isEmpty() ? "" : " (restored)");
  // Mutter drops the first keys of a session's new keyboard (a whole Ctrl+V, however long after
  // the start): a lone Control_L press and release brings the keyboard in, so the next paste's
  // keys arrive. A lone Ctrl does nothing in the window that gets it.
  if (!key(kKeysymControlL, true) || !key(kKeysymControlL, false)) {
    qWarning("Remote desktop: the session's keyboard took no key");
    closeSession();
    return false;
  }
  return true;
}

// The Closed signal is disconnected first, so this close is not reported as the portal's own. The
// reply to Close is ignored and the handle is dropped either way; the short timeout limits how
// long a silent portal can hold up the caller. Does nothing without a session.
void RemoteDesktopPortal::closeSession() {
  if (m_session.isEmpty()) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  bus.disconnect(kService, m_session, kSessionInterface, QStringLiteral("Closed"), this,
                 SLOT(sessionClosed()));
  bus.call(QDBusMessage::createMethodCall(kService, m_session, kSessionInterface,
                                          QStringLiteral("Close")),
           QDBus::Block, 500);
  m_session.clear();
}

// True means that the portal accepted the call, not that a window received the key. It needs the
// handle in m_session; state 1 presses, 0 releases.
bool RemoteDesktopPortal::key(int keysym, bool pressed) {
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                     QStringLiteral("NotifyKeyboardKeysym"));
  call << QVariant::fromValue(QDBusObjectPath(m_session)) << QVariantMap() << keysym
       << uint(pressed ? 1 : 0);
  const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, kCallTimeoutMs);
  return reply.type() == QDBusMessage::ReplyMessage;
}

// Types Ctrl+letter or Ctrl+Shift+letter into a session granted earlier. False means the caller
// cannot count on the chord having arrived; leftLastToUser() then tells a session that has just
// started from the other failures.
bool RemoteDesktopPortal::sendControlChord(char letter, bool withShift) {
  m_leftToUser = false;
  if (letter != 'v' && letter != 'x') return false;
  // Must be read before ensureSession(), which fills m_session and so hides whether the session is
  // new.
  const bool started = m_session.isEmpty();
  if (!ensureSession()) return false;
  if (started) {
    qInfo("Remote desktop: the session has just started; this paste is left to the user");
    m_leftToUser = true;
    return false;
  }
  const int letterKeysym = letter;  // v and x are their Latin-1 codes
  // Each press is sent only if the one before it was accepted, so the letter never goes out
  // without its modifiers.
  bool sent = key(kKeysymControlL, true);
  if (sent && withShift) sent = key(kKeysymShiftL, true);
  if (sent) sent = key(letterKeysym, true) && key(letterKeysym, false);
  // The keys pressed are released whatever failed on the way.
  if (withShift) key(kKeysymShiftL, false);
  // Modifiers go up in reverse order, Shift and then Control. The results of these releases do not
  // count towards `sent`.
  key(kKeysymControlL, false);
  // A session that refused a key is given up: the next chord starts a fresh one and is itself left
  // to the user.
  if (!sent) closeSession();
  return sent;
}
