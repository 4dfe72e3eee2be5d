// SPDX-License-Identifier: GPL-3.0-or-later
#include "App/AppLaunchGuards.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QSocketNotifier>
#include <algorithm>
#include <csignal>
#include <cstdio>

#include "App/AppIntents.h"
#include "App/InstanceBus.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "History/HistoryLoader.h"
#include "Platform/Linux/JsonDefaultsStorage.h"
#include "Platform/Linux/X11/X11HeldKeys.h"
#include "Store/HistoryStore.h"
#include "Store/StoreInstanceLock.h"
#include "Ui/Kit/AppIcon.h"

namespace AppLaunchGuards {
namespace {

// SIGINT and SIGTERM end the program through the event loop: the handler only writes to a pipe
// that a socket notifier on the main thread reads, so termination runs its normal clean-up. The
// notifier ends every event loop at once, a modal dialog's included: quit() would first ask the
// windows to close, and a message box without an escape button refuses, so a question left open
// (the crash report's, at a start after an unclean exit) would hold up a logout.
int quitPipe[2] = {-1, -1};
void quitOnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] ssize_t written = ::write(quitPipe[1], &byte, 1);
}

void printUsage() {
  std::fprintf(stderr, "usage: zelkora [--action %s|transformation-ID]\n",
               qUtf8Printable(AppIntents::actionNames().join(QLatin1Char('|'))));
}

// `zelkora --action NAME`: runs the action in the running program. Returns the exit status, or
// -1 when the program should start (the open action with no program running).
int runAction(int argc, char** argv, const QString& action) {
  QCoreApplication app(argc, argv);
  if (!AppIntents::isActionName(action)) {
    printUsage();
    return 2;
  }
  QString answer;
  const InstanceBus::ActionCall call = InstanceBus::callAction(action, &answer);
  if (call == InstanceBus::ActionCall::noInstance) {
    if (action == QLatin1String("open")) return -1;
    std::fprintf(
        stderr, "zelkora: %s\n",
        qUtf8Printable(QCoreApplication::translate("AppLaunchGuards", "Zelkora is not running")));
    return 1;
  }
  const bool ok = call == InstanceBus::ActionCall::answered;
  std::fprintf(ok ? stdout : stderr, "%s\n", qUtf8Printable(answer));
  return ok ? 0 : 1;
}

// A message fit to show: one line of at most kLongestReport characters. What a setting or a
// path put into it shows safely: line breaks, control characters and the invisible format
// characters (the bidirectional overrides among them, which would turn the rest around) each
// become one U+FFFD; a longer message ends in an ellipsis.
constexpr qsizetype kLongestReport = 200;
QString shownSafely(const QString& message) {
  QString line;
  line.reserve(std::min<qsizetype>(message.size(), kLongestReport));
  for (qsizetype i = 0; i < message.size(); ++i) {
    if (line.size() >= kLongestReport) {
      line.truncate(kLongestReport - 1);
      // Never half a surrogate pair before the ellipsis.
      if (!line.isEmpty() && line.back().isHighSurrogate()) line.chop(1);
      line.append(QChar(0x2026));
      break;
    }
    const char32_t c = message.at(i).isHighSurrogate() && i + 1 < message.size()
                           ? QChar::surrogateToUcs4(message.at(i), message.at(i + 1))
                           : char32_t(message.at(i).unicode());
    const QChar::Category category = QChar::category(c);
    const bool hidden = category == QChar::Other_Control || category == QChar::Other_Format ||
                        category == QChar::Separator_Line ||
                        category == QChar::Separator_Paragraph ||
                        category == QChar::Other_Surrogate;
    const qsizetype width = c > 0xFFFF ? 2 : 1;
    if (hidden)
      line.append(QChar(QChar::ReplacementCharacter));
    else
      line.append(message.mid(i, width));
    i += width - 1;
  }
  return line;
}

}  // namespace

void reportStartFailure(const QString& message) {
  reportOnTheWayOut(QCoreApplication::translate("AppLaunchGuards", "Zelkora could not start"),
                    message);
}

std::optional<int> runActionCommand(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (qstrcmp(argv[i], "--action") != 0) continue;
    if (i + 1 >= argc) {
      printUsage();
      return 2;
    }
    const int status = runAction(argc, argv, QString::fromLocal8Bit(argv[i + 1]));
    if (status >= 0) return status;
  }
  return std::nullopt;
}

bool chooseDisplay() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (qEnvironmentVariableIsEmpty("DISPLAY") && (platform.isEmpty() || platform.startsWith("xcb"))) {
    // Zelkora speaks X11; in a Wayland session it runs through Xwayland, which sets DISPLAY.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
      std::fprintf(stderr, "zelkora: %s\n",
                   qUtf8Printable(QCoreApplication::translate(
                       "AppLaunchGuards",
                       "no X display (DISPLAY is not set): Zelkora needs Xwayland in a Wayland "
                       "session. Start it in a Wayland session with Xwayland, or in an X11 "
                       "session.")));
    else
      std::fprintf(stderr, "zelkora: %s\n",
                   qUtf8Printable(QCoreApplication::translate(
                       "AppLaunchGuards",
                       "no X display (DISPLAY is not set); start Zelkora from an X11 session "
                       "or from a Wayland session with Xwayland.")));
    return false;
  }
  if (platform.isEmpty()) qputenv("QT_QPA_PLATFORM", "xcb");
  return true;
}

void nameProgram() {
  QCoreApplication::setApplicationName(QStringLiteral("Zelkora"));
  QCoreApplication::setApplicationVersion(QStringLiteral(ZELKORA_VERSION));
  // A tray program: no window closing, and no helper object of Qt's letting go of the event loop
  // with no window shown (a tray icon that comes, a dialog's), ends it; only a quit does.
  QApplication::setQuitOnLastWindowClosed(false);
  QCoreApplication::setQuitLockEnabled(false);
  AppIcon::install();
}

void quitOnSignals(QApplication& app) {
  if (::pipe2(quitPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
    auto* notifier = new QSocketNotifier(quitPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::exit(0); });
    std::signal(SIGINT, quitOnSignal);
    std::signal(SIGTERM, quitOnSignal);
  }
}

AppDelegate::LaunchState launchState() {
  AppDelegate::LaunchState launch;
  launch.arguments = QCoreApplication::arguments();
  if (!launch.arguments.contains(QStringLiteral("--action"))) {
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    const bool otherKeyHeld =
        (held & (Qt::AltModifier | Qt::MetaModifier)) && x11NonModifierKeyHeld();
    launch.takeHeldModifiers(held, otherKeyHeld, false);
  }
  return launch;
}

void reportOnTheWayOut(const QString& title, const QString& givenMessage) {
  const QString message = shownSafely(givenMessage);
  std::fprintf(stderr, "zelkora: %s\n", qUtf8Printable(message));
  std::fflush(stderr);
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  QDBusMessage notify = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
      QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
  const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("com.brellow.Zelkora")}};
  notify << QStringLiteral("Zelkora") << uint(0) << QStringLiteral("dialog-error") << title
         << message << QStringList() << hints << int(-1);
  bus.call(notify, QDBus::Block, 2000);
}

// The program's object is served before this runs, so a start that finds the name taken by a
// launching instance finds its object too (and waits for its answer).
std::optional<int> settleRunningInstance() {
  if (!QDBusConnection::sessionBus().isConnected()) return std::nullopt;
  std::optional<InstanceBus::Peer> peer = InstanceBus::runningInstance();
  // Two starts at once: the one that did not get the name treats the other as running.
  for (int attempt = 0; !peer && attempt < 3; ++attempt) {
    if (InstanceBus::claimName()) return std::nullopt;
    peer = InstanceBus::runningInstance();
  }
  if (!peer) {
    reportStartFailure(
        QCoreApplication::translate("AppLaunchGuards",
                                    "could not take the bus name %1; a second start and "
                                    "`zelkora --action` cannot reach this instance, which quits.")
            .arg(InstanceBus::kServiceName));
    return 1;
  }
  if (!InstanceBus::isOurProgram(peer->pid)) {
    reportStartFailure(
        QCoreApplication::translate("AppLaunchGuards",
                                    "the bus name %1 is held by a process that is not Zelkora "
                                    "(pid %2); this instance quits.")
            .arg(InstanceBus::kServiceName)
            .arg(peer->pid));
    return 1;
  }
  // An instance still launching answers once its launch lets it: it is asked once more.
  if (peer->version.isEmpty()) {
    if (const std::optional<InstanceBus::Peer> again = InstanceBus::runningInstance())
      if (again->pid == peer->pid) peer = again;
  }
  QString error;
  if (peer->version == QLatin1String(ZELKORA_VERSION)) {
    bool locked = false;
    if (InstanceBus::callReopen(&error, &locked)) {
      if (locked)
        std::printf("zelkora: %s\n",
                    qUtf8Printable(QCoreApplication::translate(
                                       "AppLaunchGuards",
                                       "Zelkora is already running (pid %1); its history is "
                                       "locked, so it asks for your password before showing it.")
                                       .arg(peer->pid)));
      else
        std::printf("zelkora: %s\n",
                    qUtf8Printable(QCoreApplication::translate(
                                       "AppLaunchGuards",
                                       "Zelkora is already running (pid %1); its history window "
                                       "is shown.")
                                       .arg(peer->pid)));
      return 0;
    }
    reportStartFailure(QCoreApplication::translate(
                           "AppLaunchGuards", "the running Zelkora (pid %1) did not answer: %2")
                           .arg(QString::number(peer->pid), error));
    return 1;
  }
  DebugLog::console(QString::asprintf(
      "[INSTANCE CLEANUP] Zelkora %s is running as pid %lld - ending it",
      qUtf8Printable(peer->version.isEmpty() ? QStringLiteral("(not answering)") : peer->version),
      static_cast<long long>(peer->pid)));
  InstanceBus::callPrepareForTermination(&error);
  if (!InstanceBus::endInstance(peer->pid, 1000) || !InstanceBus::claimName()) {
    reportStartFailure(
        QCoreApplication::translate("AppLaunchGuards",
                                    "Unable to end the running Zelkora (pid %1). Quit it, then "
                                    "start Zelkora again.")
            .arg(peer->pid));
    return 1;
  }
  DebugLog::console(QStringLiteral("[INSTANCE CLEANUP] All instances successfully terminated"));
  return std::nullopt;
}

StoreLock::StoreLock() {
  UserDefaults::setStandardStorage([] { return std::make_unique<JsonDefaultsStorage>(); });
  m_storePath = HistoryStore::customStoreURL().value_or(HistoryStore::storeURL());
  m_lock = StoreInstanceLock::acquire(m_storePath, nullptr);
  if (m_lock) HistoryLoader::readStoredHistoryAhead(m_storePath);
}

StoreLock::~StoreLock() { HistoryLoader::dropStoredHistoryReadAhead(); }

bool StoreLock::hold() {
  QString lockError;
  if (!m_lock) m_lock = StoreInstanceLock::acquire(m_storePath, &lockError);
  if (!m_lock) {
    reportStartFailure(
        QCoreApplication::translate("AppLaunchGuards", "%1; this instance quits.").arg(lockError));
    return false;
  }
  return true;
}

}  // namespace AppLaunchGuards
