// SPDX-License-Identifier: GPL-3.0-or-later
#include "App/InstanceBus.h"
#include "Vault/HistoryGate.h"

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "Base/NotificationCenter.h"
#include "Base/ProgramInstallation.h"
#include "Platform/Linux/Portal/RemoteDesktopPortal.h"

namespace InstanceBus {

constexpr int kCallTimeoutMs = 5000;
// An action answers once its work is on disk: the clear of a large history takes a while.
constexpr int kActionCallTimeoutMs = 120000;

namespace {

QDBusMessage methodCall(const QString& method) {
  return QDBusMessage::createMethodCall(kServiceName, kObjectPath, kInterface, method);
}

bool callWithoutAnswer(const QString& method, QString* error) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    if (error) *error = QStringLiteral("no session bus");
    return false;
  }
  const QDBusMessage reply = bus.call(methodCall(method), QDBus::Block, kCallTimeoutMs);
  if (reply.type() == QDBusMessage::ErrorMessage) {
    if (error) *error = reply.errorMessage();
    return false;
  }
  return true;
}

int pidfdOpen(qint64 pid) { return int(::syscall(SYS_pidfd_open, pid_t(pid), 0)); }

int pidfdSignal(int fd, int signal) {
  return int(::syscall(SYS_pidfd_send_signal, fd, signal, nullptr, 0));
}

// Waits up to `ms` for the process behind `fd` to end.
bool waitForExit(int fd, int ms) {
  pollfd entry{fd, POLLIN, 0};
  return ::poll(&entry, 1, ms) > 0;
}

uint processOwner(qint64 pid) {
  struct stat info {};
  if (::stat(QStringLiteral("/proc/%1").arg(pid).toLocal8Bit().constData(), &info) != 0)
    return uint(-1);
  return info.st_uid;
}

}  // namespace

QString executableOf(qint64 pid) {
  QString target = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
  const QString deleted = QStringLiteral(" (deleted)");
  if (target.endsWith(deleted)) target.chop(deleted.size());
  return target;
}

namespace {

// The file `path` names (links followed), as device and inode.
std::optional<std::pair<dev_t, ino_t>> fileIdentity(const QString& path) {
  struct stat info {};
  if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
  return std::make_pair(info.st_dev, info.st_ino);
}

std::optional<std::pair<dev_t, ino_t>> ownIdentity() {
  return fileIdentity(QStringLiteral("/proc/%1/exe").arg(QCoreApplication::applicationPid()));
}

// The paths an installed Zelkora starts from: this program's own installation's launcher and
// the packaged one. A process still running one replaced by an update is ours too.
bool isInstalledLauncher(const QString& executable) {
  if (executable.isEmpty()) return false;
  if (const std::optional<ProgramInstallation::Layout>& layout = ProgramInstallation::installed();
      layout && QDir::cleanPath(layout->launcher) == QDir::cleanPath(executable))
    return true;
  return QDir::cleanPath(executable) == QLatin1String("/usr/bin/zelkora");
}

}  // namespace

bool isZelkoraExecutable(const QString& executable) {
  if (executable.isEmpty()) return false;
  // The very file this process runs (whatever its name), not merely one called "zelkora".
  const std::optional<std::pair<dev_t, ino_t>> own = ownIdentity();
  const std::optional<std::pair<dev_t, ino_t>> other = fileIdentity(executable);
  if (own && other && *own == *other) return true;
  return isInstalledLauncher(executable);
}

bool isOurProgram(qint64 pid) {
  if (pid <= 0 || processOwner(pid) != ::getuid()) return false;
  // The process's own link: it leads to the file it runs even when that file was replaced.
  if (isZelkoraExecutable(QStringLiteral("/proc/%1/exe").arg(pid))) return true;
  return isInstalledLauncher(executableOf(pid));
}

std::optional<Peer> runningInstance() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return std::nullopt;
  QDBusConnectionInterface* daemon = bus.interface();
  if (!daemon || !daemon->isServiceRegistered(kServiceName).value()) return std::nullopt;
  Peer peer;
  peer.pid = daemon->servicePid(kServiceName).value();
  peer.uid = daemon->serviceUid(kServiceName).value();
  const QDBusReply<QString> version =
      bus.call(methodCall(QStringLiteral("Version")), QDBus::Block, kCallTimeoutMs);
  if (version.isValid()) peer.version = version.value();
  return peer;
}

bool claimName() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  return bus.isConnected() && bus.registerService(kServiceName);
}

bool callReopen(QString* error, bool* locked) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    if (error) *error = QStringLiteral("no session bus");
    return false;
  }
  const QDBusMessage reply =
      bus.call(methodCall(QStringLiteral("Reopen")), QDBus::Block, kCallTimeoutMs);
  if (reply.type() == QDBusMessage::ErrorMessage) {
    if (error) *error = reply.errorMessage();
    return false;
  }
  if (locked)
    *locked = !reply.arguments().isEmpty() && reply.arguments().constFirst().toBool();
  return true;
}

bool callPrepareForTermination(QString* error) {
  return callWithoutAnswer(QStringLiteral("PrepareForTermination"), error);
}

namespace {

// How long a quitting instance may keep the name after its object is gone (its store's close
// and the quit's last writes come in between).
constexpr int kQuittingInstanceGraceMs = 10000;

// Waits until nobody holds the program's name on `bus`, up to `timeoutMs`; true once free.
bool waitForNameToGo(QDBusConnection& bus, int timeoutMs) {
  QDBusConnectionInterface* daemon = bus.interface();
  if (!daemon) return false;
  QElapsedTimer waited;
  waited.start();
  while (daemon->isServiceRegistered(kServiceName).value()) {
    if (waited.elapsed() >= timeoutMs) return false;
    QThread::msleep(50);
  }
  return true;
}

}  // namespace

ActionCall callAction(const QString& action, QString* answer) {
  // A connection of its own, closed after the call. The shared session bus connection, made
  // here under the short-lived application of this call, would be the one the program starting
  // next (`open` with nobody running) serves its object on: Qt holds back the calls that come in
  // on it until the application that made it runs its event loop, which this one never does, so
  // the new instance would never answer a call.
  const QString name = QStringLiteral("zelkora-action-call");
  struct Close {
    QString name;
    ~Close() { QDBusConnection::disconnectFromBus(name); }
  } close{name};
  QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
  if (!bus.isConnected()) return ActionCall::noInstance;
  // Straight to the name: the bus answers at once when nobody holds it, which spares the
  // questions runningInstance asks first (and waiting twice for a busy instance).
  QDBusMessage call = methodCall(QStringLiteral("RunAction"));
  call.setAutoStartService(false);
  call << action;
  const QDBusMessage reply = bus.call(call, QDBus::Block, kActionCallTimeoutMs);
  if (reply.type() == QDBusMessage::ErrorMessage) {
    const QString name = reply.errorName();
    if (name == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
        name == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
      return ActionCall::noInstance;
    // An instance that is quitting has taken its object off the bus but still holds the name
    // for a moment: the action did not run there. Once the name is free it is as if none ran
    // (an `open` then starts a new one); an instance that keeps the name says why it failed.
    if (name == QLatin1String("org.freedesktop.DBus.Error.UnknownObject") &&
        waitForNameToGo(bus, kQuittingInstanceGraceMs))
      return ActionCall::noInstance;
    if (answer) *answer = reply.errorMessage();
    return ActionCall::failed;
  }
  if (answer && !reply.arguments().isEmpty()) *answer = reply.arguments().first().toString();
  return ActionCall::answered;
}

bool endInstance(qint64 pid, int graceMs) {
  // The pidfd pins the process: once the checks pass, the signals cannot reach another process
  // that took the number meanwhile.
  const int fd = pidfdOpen(pid);
  if (fd < 0) return errno == ESRCH;
  bool gone = false;
  if (isOurProgram(pid)) {
    pidfdSignal(fd, SIGTERM);
    gone = waitForExit(fd, graceMs);
    if (!gone) {
      pidfdSignal(fd, SIGKILL);
      gone = waitForExit(fd, 1000);
    }
  }
  ::close(fd);
  return gone;
}

}  // namespace InstanceBus

InstanceService::InstanceService(Handlers handlers, QObject* parent)
    : QObject(parent), m_handlers(std::move(handlers)) {
  NotificationCenter::defaultCenter().addObserver(
      RemoteDesktopPortal::kConsentAwaitedNotification, this,
      [this](const Notification&) { tellCallersTheyWait(); });
}

void InstanceService::tellCallersTheyWait() {
  for (const QString& caller : std::as_const(m_actionCallers)) {
    QDBusMessage signal = QDBusMessage::createTargetedSignal(
        caller, InstanceBus::kObjectPath, InstanceBus::kInterface,
        InstanceBus::kActionWaitingSignal);
    signal << tr(
        "Waiting for your answer to the desktop's question whether Zelkora may type the paste "
        "(Remote desktop)…");
    QDBusConnection::sessionBus().send(signal);
  }
}

void InstanceService::setHandlers(Handlers handlers) {
  m_handlers = std::move(handlers);
  if (std::exchange(m_reopenPending, false) && m_handlers.reopen) m_handlers.reopen();
}

bool InstanceService::registerObject() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  return bus.isConnected() &&
         bus.registerObject(InstanceBus::kObjectPath, this, QDBusConnection::ExportScriptableSlots);
}

void InstanceService::answerPendingCalls() {
  // The bus connection's thread hands each call to this object as a posted meta-call.
  QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void InstanceService::answerEveryPendingCall() {
  startAnsweringEveryCall();
  answerPendingCalls();
}

bool InstanceService::senderCredentials(const QString& sender, uint* uid, qint64* pid) {
  // Both in one question to the bus while the caller waits.
  QDBusMessage ask = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionCredentials"));
  ask << sender;
  const QDBusMessage reply =
      QDBusConnection::sessionBus().call(ask, QDBus::Block, InstanceBus::kCallTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
  const QVariantMap credentials = qdbus_cast<QVariantMap>(reply.arguments().constFirst());
  const QString user = QStringLiteral("UnixUserID"), process = QStringLiteral("ProcessID");
  if (!credentials.contains(user) || !credentials.contains(process)) return false;
  *uid = credentials.value(user).toUInt();
  *pid = credentials.value(process).toLongLong();
  return true;
}

bool InstanceService::isTrusted(const QString& sender) {
  uint uid = uint(-1);
  qint64 pid = 0;
  if (!senderCredentials(sender, &uid, &pid)) {
    QDBusConnectionInterface* daemon = QDBusConnection::sessionBus().interface();
    uid = daemon ? daemon->serviceUid(sender).value() : uint(-1);
    pid = daemon ? daemon->servicePid(sender).value() : 0;
  }
  return uid == ::getuid() && pid != QCoreApplication::applicationPid() &&
         InstanceBus::isOurProgram(pid);
}

namespace {
const char* const kRefusal = "Only Zelkora itself, run by the same user, may call this.";
}  // namespace

bool InstanceService::callerIsTrusted() {
  if (!calledFromDBus() || isTrusted(message().service())) return true;
  sendErrorReply(QDBusError::AccessDenied, QString::fromLatin1(kRefusal));
  return false;
}

QString InstanceService::Version() { return QStringLiteral(ZELKORA_VERSION); }

bool InstanceService::holdUntilLaunched() {
  if (m_launched || !calledFromDBus()) return false;
  setDelayedReply(true);
  m_held.append(message());
  return true;
}

void InstanceService::startAnsweringEveryCall() {
  if (std::exchange(m_launched, true)) return;
  const QList<QDBusMessage> held = std::exchange(m_held, {});
  for (const QDBusMessage& call : held) {
    QDBusMessage reply;
    if (!isTrusted(call.service())) {
      reply = call.createErrorReply(QDBusError::AccessDenied, QString::fromLatin1(kRefusal));
    } else if (call.member() == QLatin1String("Reopen")) {
      reply = call.createReply(reopen());
    } else if (call.member() == QLatin1String("PrepareForTermination")) {
      if (m_handlers.prepareForTermination) m_handlers.prepareForTermination();
      reply = call.createReply();
    } else {
      // Answered by runAction, now or once the action has its answer.
      runAction(call.service(), call.arguments().value(0).toString(), call);
      continue;
    }
    QDBusConnection::sessionBus().send(reply);
  }
}

bool InstanceService::reopen() {
  const bool locked = !HistoryGate::shared().isOpen();
  if (m_handlers.reopen)
    m_handlers.reopen();
  else
    m_reopenPending = true;
  return locked;
}

InstanceService::ActionAnswer InstanceService::runAction(const QString& caller,
                                                         const QString& action,
                                                         const std::optional<QDBusMessage>& call) {
  struct Pending {
    ActionAnswer answer;
    // The call, once it waits for an answer that comes later.
    std::optional<QDBusMessage> waiting;
  };
  auto pending = std::make_shared<Pending>();
  const auto answer = [pending](bool ok, const QString& text) {
    if (std::exchange(pending->answer.answered, true)) return;
    pending->answer.ok = ok;
    pending->answer.text = text;
    if (pending->waiting)
      QDBusConnection::sessionBus().send(
          ok ? pending->waiting->createReply(text)
             : pending->waiting->createErrorReply(QDBusError::Failed, text));
  };
  // A paste may wait for the user's answer to the desktop, with the event loop running.
  if (!caller.isEmpty()) m_actionCallers.append(caller);
  if (m_handlers.runAction)
    m_handlers.runAction(action, answer);
  else
    answer(false, tr("Not ready"));
  if (!caller.isEmpty()) m_actionCallers.removeLast();
  if (call && pending->answer.answered) {
    QDBusConnection::sessionBus().send(
        pending->answer.ok ? call->createReply(pending->answer.text)
                           : call->createErrorReply(QDBusError::Failed, pending->answer.text));
  } else if (call) {
    pending->waiting = call;
  }
  return pending->answer;
}

bool InstanceService::Reopen() {
  if (holdUntilLaunched() || !callerIsTrusted()) return false;
  return reopen();
}

void InstanceService::PrepareForTermination() {
  if (holdUntilLaunched() || !callerIsTrusted()) return;
  if (m_handlers.prepareForTermination) m_handlers.prepareForTermination();
}

QString InstanceService::RunAction(const QString& action) {
  if (holdUntilLaunched() || !callerIsTrusted()) return QString();
  if (!calledFromDBus()) return runAction(QString(), action, std::nullopt).text;
  // Answered by runAction as a delayed reply, at once or when the action has its answer.
  const QDBusMessage call = message();
  setDelayedReply(true);
  const ActionAnswer answer = runAction(call.service(), action, call);
  return answer.text;
}
