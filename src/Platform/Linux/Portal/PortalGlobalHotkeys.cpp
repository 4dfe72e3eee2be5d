// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/Portal/PortalGlobalHotkeys.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

#include "Platform/Linux/X11/DesktopShortcutKeys.h"

namespace {

// Binds the program's hotkeys through the desktop portal over D-Bus. Grabs and releases only edit
// the wanted set and start a timer; bind() then closes the old session and asks for a new one, and
// handleResponse() carries the exchange on from CreateSession to BindShortcuts to the reported
// results. One request is under way at a time, marked by a non-empty m_requestPath, and changes
// made meanwhile set m_dirty. Activated and Deactivated signals of the current session are paired
// through m_down to make one press.
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString kSessionInterface = QStringLiteral("org.freedesktop.portal.Session");
constexpr int kCallTimeoutMs = 3000;

// One shortcut as the portal takes and answers it: (sa{sv}).
struct PortalShortcut {
  QString id;
  QVariantMap properties;
};
using PortalShortcutList = QList<PortalShortcut>;

// The order of the fields is the wire format: the id (s), then the properties (a{sv}). The reading
// operator must keep the same order.
QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut) {
  argument.beginStructure();
  argument << shortcut.id << shortcut.properties;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut) {
  argument.beginStructure();
  argument >> shortcut.id >> shortcut.properties;
  argument.endStructure();
  return argument;
}

// A session handle the portal answers as an object path or (older ones) a string.
QString pathOf(const QVariant& value) {
  if (value.userType() == qMetaTypeId<QDBusObjectPath>()) return value.value<QDBusObjectPath>().path();
  return value.toString();
}

}  // namespace

// Stands outside the unnamed namespace because the macro specialises a Qt template, which has to
// be done at global scope.
Q_DECLARE_METATYPE(PortalShortcut)

bool PortalGlobalHotkeys::isOffered(const QDBusConnection& bus) {
  // Any proper reply counts as offered; the version number itself is not looked at. An error or a
  // timeout means no.
  if (!bus.isConnected()) return false;
  QDBusMessage call = QDBusMessage::createMethodCall(
      kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  call << kInterface << QStringLiteral("version");
  // A short wait: a desktop without a portal answers at once, a hung one must not hold the start.
  return bus.call(call, QDBus::Block, 1000).type() == QDBusMessage::ReplyMessage;
}

PortalGlobalHotkeys::PortalGlobalHotkeys(const QDBusConnection& bus, const QString& appId,
                                         QObject* parent)
    : GlobalHotkeys(parent), m_bus(bus) {
  // Both types must be registered before the first BindShortcuts call, or Qt D-Bus cannot marshal
  // the list.
  qDBusRegisterMetaType<PortalShortcut>();
  qDBusRegisterMetaType<PortalShortcutList>();
  // The bus name in the form the portal uses in request paths: ":1.42" becomes "1_42".
  m_sender = m_bus.baseService().mid(1).replace(u'.', u'_');
  // A program outside a sandbox tells the portal who it is (portals that know no such call
  // answer with an error, and then know it by its process).
  QDBusMessage registry = QDBusMessage::createMethodCall(
      kService, kPath, QStringLiteral("org.freedesktop.host.portal.Registry"),
      QStringLiteral("Register"));
  registry << appId << QVariantMap();
  m_bus.call(registry, QDBus::Block, kCallTimeoutMs);
  // Both signals are needed, since a press is noted on the first and fired on the second. The
  // result is not worked out again later.
  m_available = m_bus.connect(kService, kPath, kInterface, QStringLiteral("Activated"), this,
                              SLOT(handleActivated(QDBusMessage))) &&
                m_bus.connect(kService, kPath, kInterface, QStringLiteral("Deactivated"), this,
                              SLOT(handleDeactivated(QDBusMessage)));
  // Older portals have no such signal: the hotkeys work without it.
  m_bus.connect(kService, kPath, kInterface, QStringLiteral("ShortcutsChanged"), this,
                SLOT(handleShortcutsChanged(QDBusMessage)));
  // With a zero interval the timer fires once control is back in the event loop, so several grabs
  // in a row lead to one bind.
  m_bindLater.setSingleShot(true);
  m_bindLater.setInterval(0);
  connect(&m_bindLater, &QTimer::timeout, this, &PortalGlobalHotkeys::bind);
}

PortalGlobalHotkeys::~PortalGlobalHotkeys() { closeSession(); }

bool PortalGlobalHotkeys::isAvailable() { return m_available; }

// grab() copies the name and title, so a description has to come before the grab it is meant for.
void PortalGlobalHotkeys::describe(quint32 identifier, const QString& name, const QString& title) {
  m_names.insert(identifier, {name, title});
}

// The id that links a hotkey to the portal's answers and signals. Without a description,
// identifier 7 becomes "hotkey.7".
QString PortalGlobalHotkeys::shortcutId(quint32 identifier) const {
  const auto it = m_names.constFind(identifier);
  return it != m_names.constEnd() ? it->first : QStringLiteral("hotkey.%1").arg(identifier);
}

// Errors that can be known at once are returned here and leave the wanted set untouched. Otherwise
// the hotkey is stored and the result is `pending`; the final status comes through
// grabStatusChanged.
int PortalGlobalHotkeys::grab(quint32 identifier, int keyCode, qint64 modifierMask) {
  if (!isValidCombination(keyCode, modifierMask)) return invalidCombination;
  if (m_wanted.contains(identifier)) return identifierInUse;
  // The portal takes triggers as text, so a key without such a spelling cannot be asked for.
  const std::optional<QString> trigger = DesktopShortcutKeys::trigger(keyCode, modifierMask);
  if (!trigger) return unknownKey;
  if (!m_available) return unavailable;
  const auto name = m_names.constFind(identifier);
  m_wanted.insert(identifier, {shortcutId(identifier),
                               name != m_names.constEnd() ? name->second : shortcutId(identifier),
                               *trigger});
  scheduleBind();
  return pending;
}

// A single shortcut is not taken out of a session: the remaining set is bound anew, or the session
// just closed when none remain. Forgetting the key in m_down keeps a press under way from firing.
int PortalGlobalHotkeys::release(quint32 identifier) {
  if (!m_wanted.remove(identifier)) return notGrabbed;
  m_down.remove(identifier);
  scheduleBind();
  return ok;
}

// Starting a running timer restarts it, so repeated calls still give one timeout.
void PortalGlobalHotkeys::scheduleBind() { m_bindLater.start(); }

// The whole set in a new session: the portal binds a session's shortcuts once.
void PortalGlobalHotkeys::bind() {
  // A request is still unanswered, and its path and kind are the only record of it. A second one
  // would overwrite them, so the change is only noted for handleResponse() to pick up.
  if (!m_requestPath.isEmpty()) {
    m_dirty = true;
    return;
  }
  closeSession();
  if (m_wanted.isEmpty()) return;
  QVariantMap options;
  // Session and request tokens share one counter, so none repeats: a first bind uses zelkora1 for
  // the session, zelkora2 for its request and zelkora3 for BindShortcuts.
  options.insert(QStringLiteral("session_handle_token"), QStringLiteral("zelkora%1").arg(++m_tokens));
  if (!request(QStringLiteral("CreateSession"), {options}, 0, QStringLiteral("session")))
    refuseAll(failed);
}

void PortalGlobalHotkeys::closeSession() {
  if (m_session.isEmpty()) return;
  // Sent without waiting for a reply, so neither the destructor nor a new bind is held up by the
  // portal.
  m_bus.call(QDBusMessage::createMethodCall(kService, m_session, kSessionInterface,
                                            QStringLiteral("Close")),
             QDBus::NoBlock);
  // With the path gone, late signals of the old session no longer match. A key held down across
  // the change is forgotten and does not fire.
  m_session.clear();
  m_down.clear();
}

// `optionsIndex` says which argument is the options map, as its place differs by method: 0 for
// CreateSession, 3 for BindShortcuts. True means only that the portal took the call; the outcome
// comes later in handleResponse().
bool PortalGlobalHotkeys::request(const QString& method, QList<QVariant> arguments,
                                  int optionsIndex, const QString& kind) {
  const QString token = QStringLiteral("zelkora%1").arg(++m_tokens);
  // The path the portal is expected to build from sender and token, such as
  // /org/freedesktop/portal/desktop/request/1_42/zelkora2. Knowing it beforehand is what allows
  // listening early.
  QString path = kPath + QStringLiteral("/request/") + m_sender + u'/' + token;
  // Listened to before the call: the answer may come before the call returns.
  m_bus.connect(kService, path, kRequestInterface, QStringLiteral("Response"), this,
                SLOT(handleResponse(QDBusMessage)));
  // toMap() returns a copy, so the map has to be put back after the token is added.
  QVariantMap options = arguments[optionsIndex].toMap();
  options.insert(QStringLiteral("handle_token"), token);
  arguments[optionsIndex] = options;
  // Set before the call, as handleResponse() drops answers whose path differs from this one.
  m_requestPath = path;
  m_requestKind = kind;
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
  call.setArguments(arguments);
  const QDBusMessage reply = m_bus.call(call, QDBus::Block, kCallTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
    m_bus.disconnect(kService, path, kRequestInterface, QStringLiteral("Response"), this,
                     SLOT(handleResponse(QDBusMessage)));
    // No Response will be handled for this call; a path left here would make every later bind()
    // wait for it.
    m_requestPath.clear();
    return false;
  }
  const QString answered = pathOf(reply.arguments().constFirst());
  if (answered != path && !answered.isEmpty() && m_requestPath == path) {
    // An older portal chose the request's path itself.
    m_bus.disconnect(kService, path, kRequestInterface, QStringLiteral("Response"), this,
                     SLOT(handleResponse(QDBusMessage)));
    m_bus.connect(kService, answered, kRequestInterface, QStringLiteral("Response"), this,
                  SLOT(handleResponse(QDBusMessage)));
    m_requestPath = answered;
  }
  return true;
}

void PortalGlobalHotkeys::handleResponse(const QDBusMessage& message) {
  // Answers to requests no longer waited for are dropped.
  if (message.path() != m_requestPath) return;
  m_bus.disconnect(kService, m_requestPath, kRequestInterface, QStringLiteral("Response"), this,
                   SLOT(handleResponse(QDBusMessage)));
  // Cleared before anything below runs, since both the BindShortcuts request and a renewed bind()
  // need the place free.
  m_requestPath.clear();
  const QList<QVariant> arguments = message.arguments();
  const uint response = arguments.value(0).toUInt();
  QVariantMap results;
  if (arguments.size() > 1) {
    const QVariant value = arguments.at(1);
    // A nested map may arrive still marshalled, as a QDBusArgument, or already as a map; both
    // forms are read.
    results = value.userType() == qMetaTypeId<QDBusArgument>()
                  ? qdbus_cast<QVariantMap>(value.value<QDBusArgument>())
                  : value.toMap();
  }
  if (m_requestKind == QLatin1String("session")) {
    // Any response other than 0 means that the user cancelled or the request ended some other way,
    // so there is no session to bind in.
    if (response != 0) return refuseAll(refused);
    m_session = pathOf(results.value(QStringLiteral("session_handle")));
    // A change made meanwhile is in the set this session binds.
    m_dirty = false;
    // Built from the wanted set as it is now, not as it was when the session was asked for.
    PortalShortcutList shortcuts;
    for (auto it = m_wanted.constBegin(); it != m_wanted.constEnd(); ++it)
      shortcuts.append({it->id,
                        {{QStringLiteral("description"), it->title},
                         {QStringLiteral("preferred_trigger"), it->trigger}}});
    // The options map is the fourth argument here, hence index 3. The answer comes back to this
    // method with the kind "bind".
    if (!request(QStringLiteral("BindShortcuts"),
                 {QVariant::fromValue(QDBusObjectPath(m_session)), QVariant::fromValue(shortcuts),
                  QString(), QVariantMap()},
                 3, QStringLiteral("bind")))
      refuseAll(failed);
    return;
  }
  bound(response, results);
  // The set changed while BindShortcuts was waiting. The results just reported belong to the old
  // set, so all of it is bound again in a new session.
  if (m_dirty) {
    m_dirty = false;
    bind();
  }
}

// What the desktop bound: each hotkey it answered with works, every other one was refused.
void PortalGlobalHotkeys::bound(uint response, const QVariantMap& results) {
  if (response != 0) return refuseAll(refused);
  QSet<QString> ids;
  const QVariant list = results.value(QStringLiteral("shortcuts"));
  // The list too may come marshalled or already converted. A missing one gives an empty list, and
  // so every hotkey is reported refused.
  const PortalShortcutList shortcuts =
      list.userType() == qMetaTypeId<QDBusArgument>()
          ? qdbus_cast<PortalShortcutList>(list.value<QDBusArgument>())
          : list.value<PortalShortcutList>();
  for (const PortalShortcut& shortcut : shortcuts) ids.insert(shortcut.id);
  // A copy of the keys, because a receiver of the signal may grab or release and so change
  // m_wanted during the loop. If 1 and 2 are wanted and only the id of 1 was answered, 1 gets ok
  // and 2 refused.
  const QList<quint32> identifiers = m_wanted.keys();
  for (quint32 identifier : identifiers)
    emit grabStatusChanged(identifier, ids.contains(m_wanted.value(identifier).id) ? ok : refused);
}

// Only reports the status: the hotkeys stay in the wanted set, so the next bind asks for them
// again. Walks a copy of the keys for the same reason as bound().
void PortalGlobalHotkeys::refuseAll(int status) {
  const QList<quint32> identifiers = m_wanted.keys();
  for (quint32 identifier : identifiers) emit grabStatusChanged(identifier, status);
}

// Notes the press without emitting anything. Signals for other sessions are ignored by comparing
// the handle.
void PortalGlobalHotkeys::handleActivated(const QDBusMessage& message) {
  const QList<QVariant> arguments = message.arguments();
  if (arguments.size() < 2 || pathOf(arguments.at(0)) != m_session) return;
  const QString id = arguments.at(1).toString();
  for (auto it = m_wanted.constBegin(); it != m_wanted.constEnd(); ++it)
    if (it->id == id) m_down.insert(it.key());
}

// Once per press, when its keys are let go.
void PortalGlobalHotkeys::handleDeactivated(const QDBusMessage& message) {
  const QList<QVariant> arguments = message.arguments();
  if (arguments.size() < 2 || pathOf(arguments.at(0)) != m_session) return;
  const QString id = arguments.at(1).toString();
  // remove() is true only if an Activated came first in this session, so a stray or repeated
  // Deactivated fires nothing.
  for (auto it = m_wanted.constBegin(); it != m_wanted.constEnd(); ++it)
    if (it->id == id && m_down.remove(it.key())) {
      emit pressed(it.key());
      // Leaves at once, as a receiver of `pressed` may have changed m_wanted and made the iterator
      // invalid.
      return;
    }
}

// (o session_handle, a(sa{sv}) shortcuts): the session's shortcuts the user changed, each with
// the desktop's description of its trigger now.
void PortalGlobalHotkeys::handleShortcutsChanged(const QDBusMessage& message) {
  const QList<QVariant> arguments = message.arguments();
  if (arguments.size() < 2 || m_session.isEmpty() || pathOf(arguments.at(0)) != m_session) return;
  const QVariant list = arguments.at(1);
  const PortalShortcutList shortcuts =
      list.userType() == qMetaTypeId<QDBusArgument>()
          ? qdbus_cast<PortalShortcutList>(list.value<QDBusArgument>())
          : list.value<PortalShortcutList>();
  // Ids that are not in the wanted set are passed over. Only the description is reported; the
  // stored preferred trigger stays as it was.
  for (const PortalShortcut& shortcut : shortcuts)
    for (auto it = m_wanted.constBegin(); it != m_wanted.constEnd(); ++it)
      if (it->id == shortcut.id)
        emit triggerDescribed(
            it.key(), shortcut.properties.value(QStringLiteral("trigger_description")).toString());
}
