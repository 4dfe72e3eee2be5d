// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/Kde/KWinFrontWindow.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QStandardPaths>

namespace {

const QString kKWinService = QStringLiteral("org.kde.KWin");
const QString kScriptingPath = QStringLiteral("/Scripting");
const QString kScriptingInterface = QStringLiteral("org.kde.kwin.Scripting");

QDBusMessage scripting(const QString& method, const QVariantList& arguments) {
  QDBusMessage call =
      QDBusMessage::createMethodCall(kKWinService, kScriptingPath, kScriptingInterface, method);
  call.setArguments(arguments);
  return QDBusConnection::sessionBus().call(call, QDBus::Block, 2000);
}

// The script KWin runs: each activation, and the window active when it starts, reported to the
// bus name of this process (%1) at our object. Whether a window is an X11 one is not reported:
// Xwayland's _NET_ACTIVE_WINDOW tells that (see WaylandWindowSystem).
const char* kScript = R"JS(
function report(window) {
  if (!window) {
    callDBus("%1", "%2", "com.brellow.Zelkora.FrontWindow", "activated", "", 0, "", false, "");
    return;
  }
  callDBus("%1", "%2", "com.brellow.Zelkora.FrontWindow", "activated",
           String(window.resourceClass), window.pid, String(window.caption), false,
           String(window.internalId));
}
workspace.clientActivated.connect(report);
workspace.clientRemoved.connect(function(window) {
  callDBus("%1", "%2", "com.brellow.Zelkora.FrontWindow", "removed", String(window.internalId));
});
report(workspace.activeClient);
)JS";

// Activates the window whose internal id is %1, once.
const char* kActivationScript = R"JS(
var windows = workspace.clientList();
for (var i = 0; i < windows.length; ++i) {
  if (String(windows[i].internalId) === "%1") {
    workspace.activeClient = windows[i];
    break;
  }
}
)JS";

constexpr const char* kActivationPluginName = "zelkora-activate-window";

}  // namespace

bool KWinFrontWindow::activate(quint32 id) {
  if (!m_loaded) return false;
  QString internalId;
  for (auto it = m_windows.cbegin(); it != m_windows.cend(); ++it)
    if (it->id == id) internalId = it.key();
  if (internalId.isEmpty()) return false;
  if (m_activationPath.isEmpty())
    m_activationPath = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
                       QStringLiteral("/zelkora-activate-window-%1.js").arg(QCoreApplication::applicationPid());
  QFile file(m_activationPath);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  file.write(QString::fromLatin1(kActivationScript).arg(internalId).toUtf8());
  file.close();
  // The last one's run is over: it goes, and the new one runs once.
  scripting(QStringLiteral("unloadScript"), {QString::fromLatin1(kActivationPluginName)});
  const QDBusMessage loaded = scripting(QStringLiteral("loadScript"),
                                        {m_activationPath, QString::fromLatin1(kActivationPluginName)});
  if (loaded.type() != QDBusMessage::ReplyMessage || loaded.arguments().isEmpty() ||
      loaded.arguments().first().toInt() < 0)
    return false;
  scripting(QStringLiteral("start"), {});
  return true;
}

bool KWinFrontWindow::start() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface() ||
      !bus.interface()->isServiceRegistered(kKWinService).value())
    return false;
  if (!bus.registerObject(QString::fromLatin1(kObjectPath), this,
                          QDBusConnection::ExportScriptableSlots))
    return false;
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  m_scriptPath = folder + QStringLiteral("/zelkora-front-window-%1.js").arg(QCoreApplication::applicationPid());
  QFile file(m_scriptPath);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  file.write(QString::fromLatin1(kScript)
                 .arg(bus.baseService(), QString::fromLatin1(kObjectPath))
                 .toUtf8());
  file.close();
  // One left by an instance that ended without unloading it goes first.
  scripting(QStringLiteral("unloadScript"), {QString::fromLatin1(kPluginName)});
  const QDBusMessage loaded = scripting(QStringLiteral("loadScript"),
                                        {m_scriptPath, QString::fromLatin1(kPluginName)});
  if (loaded.type() != QDBusMessage::ReplyMessage || loaded.arguments().isEmpty() ||
      loaded.arguments().first().toInt() < 0) {
    qWarning("KWinFrontWindow: KWin did not load the script: %s",
             qPrintable(loaded.errorMessage()));
    QFile::remove(m_scriptPath);
    return false;
  }
  m_loaded = true;
  scripting(QStringLiteral("start"), {});
  return true;
}

KWinFrontWindow::~KWinFrontWindow() {
  if (m_loaded) {
    QDBusMessage call = QDBusMessage::createMethodCall(kKWinService, kScriptingPath,
                                                       kScriptingInterface,
                                                       QStringLiteral("unloadScript"));
    call.setArguments({QString::fromLatin1(kPluginName)});
    QDBusConnection::sessionBus().call(call, QDBus::Block, 500);
  }
  if (!m_activationPath.isEmpty()) {
    scripting(QStringLiteral("unloadScript"), {QString::fromLatin1(kActivationPluginName)});
    QFile::remove(m_activationPath);
  }
  if (!m_scriptPath.isEmpty()) QFile::remove(m_scriptPath);
  QDBusConnection::sessionBus().unregisterObject(QString::fromLatin1(kObjectPath));
}

std::optional<KWinFrontWindow::Window> KWinFrontWindow::window(quint32 id) const {
  for (const Window& window : m_windows)
    if (window.id == id) return window;
  return std::nullopt;
}

void KWinFrontWindow::activated(const QString& resourceClass, int pid, const QString& caption,
                                bool x11, const QString& internalId) {
  if (resourceClass.isEmpty() && pid <= 0) {
    m_active.reset();
  } else {
    Window window;
    // One id for the window's lifetime (a KWin without internal ids: one per activation).
    const auto known = m_windows.constFind(internalId);
    window.id = !internalId.isEmpty() && known != m_windows.cend() ? known->id : ++m_ids;
    window.resourceClass = resourceClass;
    window.pid = pid;
    window.caption = caption;
    window.x11 = x11;
    if (!internalId.isEmpty()) m_windows.insert(internalId, window);
    m_active = window;
  }
  if (m_changed) m_changed();
}

void KWinFrontWindow::removed(const QString& internalId) { m_windows.remove(internalId); }
