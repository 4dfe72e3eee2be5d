// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/Kde/KGlobalAccelHotkeys.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>

#include "Platform/Linux/X11/DesktopShortcutKeys.h"

namespace {

const QString kPath = QStringLiteral("/kglobalaccel");
const QString kInterface = QStringLiteral("org.kde.KGlobalAccel");
const QString kComponentInterface = QStringLiteral("org.kde.kglobalaccel.Component");
// The service's flags of setShortcut: the keys are the action's now (not the ones saved from
// an earlier run), and the action is present.
constexpr uint kSetPresent = 2;
constexpr uint kNoAutoloading = 4;
constexpr int kCallTimeoutMs = 3000;

}  // namespace

bool KGlobalAccelHotkeys::isRunning(const QDBusConnection& bus) {
  if (!bus.isConnected() || !bus.interface()) return false;
  return bus.interface()->isServiceRegistered(kService).value();
}

KGlobalAccelHotkeys::KGlobalAccelHotkeys(const QDBusConnection& bus, const QString& component,
                                         const QString& componentTitle, QObject* parent)
    : GlobalHotkeys(parent), m_bus(bus), m_component(component), m_componentTitle(componentTitle) {
  qDBusRegisterMetaType<QList<int>>();
}

KGlobalAccelHotkeys::~KGlobalAccelHotkeys() {
  for (auto it = m_grabbed.constBegin(); it != m_grabbed.constEnd(); ++it)
    forget(actionId(it.value()));
}

bool KGlobalAccelHotkeys::isAvailable() { return isRunning(m_bus); }

void KGlobalAccelHotkeys::describe(quint32 identifier, const QString& name, const QString& title) {
  m_names.insert(identifier, {name, title});
}

QString KGlobalAccelHotkeys::actionName(quint32 identifier) const {
  const auto it = m_names.constFind(identifier);
  return it != m_names.constEnd() ? it->first : QStringLiteral("hotkey.%1").arg(identifier);
}

// The service's action id: component, action, and the names System Settings shows for them.
QStringList KGlobalAccelHotkeys::actionId(quint32 identifier) const {
  const auto it = m_names.constFind(identifier);
  const QString title = it != m_names.constEnd() && !it->second.isEmpty() ? it->second
                                                                          : actionName(identifier);
  return {m_component, actionName(identifier), m_componentTitle, title};
}

int KGlobalAccelHotkeys::grab(quint32 identifier, int keyCode, qint64 modifierMask) {
  if (!isValidCombination(keyCode, modifierMask)) return invalidCombination;
  for (auto it = m_grabbed.constBegin(); it != m_grabbed.constEnd(); ++it)
    if (it.value() == identifier) return identifierInUse;
  const QList<int> keys = DesktopShortcutKeys::qtCombinations(keyCode, modifierMask);
  if (keys.isEmpty()) return unknownKey;
  if (!isRunning(m_bus)) return unavailable;
  const QStringList action = actionId(identifier);

  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                     QStringLiteral("doRegister"));
  call << action;
  if (m_bus.call(call, QDBus::Block, kCallTimeoutMs).type() == QDBusMessage::ErrorMessage)
    return failed;
  call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("setShortcut"));
  call << action << QVariant::fromValue(keys) << (kSetPresent | kNoAutoloading);
  const QDBusReply<QList<int>> set = m_bus.call(call, QDBus::Block, kCallTimeoutMs);
  if (!set.isValid()) {
    forget(action);
    return failed;
  }
  // The service leaves out a combination another action holds: none left is a conflict.
  QList<int> taken = set.value();
  taken.removeAll(0);
  if (taken.isEmpty()) {
    forget(action);
    return conflict;
  }
  if (!listenToComponent()) {
    forget(action);
    return failed;
  }
  m_grabbed.insert(action.at(1), identifier);
  return ok;
}

int KGlobalAccelHotkeys::release(quint32 identifier) {
  for (auto it = m_grabbed.begin(); it != m_grabbed.end(); ++it)
    if (it.value() == identifier) {
      m_grabbed.erase(it);
      m_down.remove(identifier);
      forget(actionId(identifier));
      return ok;
    }
  return notGrabbed;
}

// The action leaves the service altogether (and System Settings' list).
void KGlobalAccelHotkeys::forget(const QStringList& action) {
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                     QStringLiteral("unregister"));
  call << action.at(0) << action.at(1);
  m_bus.call(call, QDBus::Block, kCallTimeoutMs);
}

bool KGlobalAccelHotkeys::listenToComponent() {
  // System Settings changing one of the component's shortcuts: the service tells the
  // component's owner on its main object.
  if (!m_watchingChanges)
    m_watchingChanges =
        m_bus.connect(kService, kPath, kInterface, QStringLiteral("yourShortcutsChanged"), this,
                      SLOT(handleShortcutsChanged(QDBusMessage)));
  if (m_listening) return true;
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                     QStringLiteral("getComponent"));
  call << m_component;
  const QDBusReply<QDBusObjectPath> path = m_bus.call(call, QDBus::Block, kCallTimeoutMs);
  if (!path.isValid()) return false;
  const QString object = path.value().path();
  m_listening =
      m_bus.connect(kService, object, kComponentInterface, QStringLiteral("globalShortcutPressed"),
                    this, SLOT(handlePressed(QString, QString, qlonglong))) &&
      m_bus.connect(kService, object, kComponentInterface, QStringLiteral("globalShortcutReleased"),
                    this, SLOT(handleReleased(QString, QString, qlonglong)));
  return m_listening;
}

void KGlobalAccelHotkeys::handlePressed(const QString& component, const QString& action,
                                        qlonglong) {
  if (component != m_component) return;
  const auto it = m_grabbed.constFind(action);
  if (it != m_grabbed.constEnd()) m_down.insert(*it);
}

// Once per press, when its key is let go.
void KGlobalAccelHotkeys::handleReleased(const QString& component, const QString& action,
                                         qlonglong) {
  if (component != m_component) return;
  const auto it = m_grabbed.constFind(action);
  if (it != m_grabbed.constEnd() && m_down.remove(*it)) emit pressed(*it);
}

// (as actionId, a(ai) keys): each key sequence of the action as up to four Qt key combinations.
// The first single-combination sequence this program can store is the hotkey's combination now;
// none left (the user cleared the shortcut, or gave it only chords) leaves the hotkey without a
// working key.
void KGlobalAccelHotkeys::handleShortcutsChanged(const QDBusMessage& message) {
  const QList<QVariant> arguments = message.arguments();
  if (arguments.size() < 2) return;
  const QStringList action = arguments.at(0).toStringList();
  if (action.size() < 2 || action.at(0) != m_component) return;
  const auto grabbed = m_grabbed.constFind(action.at(1));
  if (grabbed == m_grabbed.constEnd()) return;
  const quint32 identifier = *grabbed;
  std::optional<QPair<int, qint64>> combination;
  const QVariant keys = arguments.at(1);
  if (keys.userType() == qMetaTypeId<QDBusArgument>()) {
    const QDBusArgument argument = keys.value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
      QList<int> sequence;
      argument.beginStructure();
      argument >> sequence;
      argument.endStructure();
      sequence.removeAll(0);
      if (!combination && sequence.size() == 1)
        combination = DesktopShortcutKeys::fromQtCombination(sequence.constFirst());
    }
    argument.endArray();
  }
  if (!combination) {
    m_down.remove(identifier);
    emit grabStatusChanged(identifier, refused);
    return;
  }
  emit combinationChanged(identifier, combination->first, combination->second);
}
