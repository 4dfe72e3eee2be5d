// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <unistd.h>

#include <QDesktopServices>
#include <QApplication>
#include <QClipboard>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileDialog>
#include <QBuffer>
#include <QFileInfo>
#include <QIcon>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "Actions/PasteIntoPreviousApplication.h"
#include "App/AppDelegate.h"
#include "Base/FreedMemory.h"
#include "App/AppHotkeys.h"
#include "App/AppIntents.h"
#include "App/AppServices.h"
#include "App/DirectMigration.h"
#include "App/FrontmostAppTracking.h"
#include "App/HotkeyActions.h"
#include "App/InstanceBus.h"
#include "App/LinuxPlatform.h"
#include "App/MiddleButtonMonitor.h"
#include "App/StatusBarHistoryWindow.h"
#include "App/TextSelectionHooks.h"
#include "Ui/Root/UnwrittenCopiesMark.h"
#include "Ui/ScreenText/ScreenTextCaptureManager.h"
#include "Ui/HistoryList/SourceAppIcons.h"
#include "Ui/Welcome/WelcomeFlow.h"
#include "Ui/Welcome/WelcomeWindow.h"
#include "Ui/About/AboutWindow.h"
#include "Ui/About/UpdateController.h"
#include "App/AppUpdates.h"
#include "Ui/About/WhatsNewWindow.h"
#include "Ui/Settings/SettingsWindowController.h"
#include "Media/AudioMetadataExtractor.h"
#include "Media/AudioMetadataService.h"
#include "Media/AudioPlayerManager.h"
#include "Media/TextToSpeechManager.h"
#include "Platform/MediaPlayback.h"
#include "Platform/NetworkStatus.h"
#include "Platform/PasteboardOutlet.h"
#include "Text/TransformationManager.h"
#include "Text/TransformationPasteHotkey.h"
#include "Ui/ContextMenu/TextTransformations.h"
#include "Ui/Kit/AppIcon.h"
#include "Ui/Island/CopyStackWindowController.h"
#include "Ui/Island/IslandViews.h"
#include "Ui/Shelves/FileDragShakeMonitor.h"
#include "Platform/Linux/DesktopFacts.h"
#include "Platform/Linux/DisplayHangupWatcher.h"
#include "Platform/Linux/TrayHostWatcher.h"
#include "Platform/Linux/X11HeldKeys.h"
#include "Platform/Linux/X11KeyTable.h"
#include "Platform/Linux/X11PrimarySelection.h"
#include "Ui/Kit/ScreenGeometry.h"
#include "Ui/Preview/TextPreviewPopoverManager.h"
#include "Ui/QuickPaste/QuickPasteFiles.h"
#include "Ui/QuickPaste/QuickPasteWindowController.h"
#include "App/QuickPastePanel.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/StatusBar/ViewModes.h"
#include "Ui/Omniscient/OmniscientWindowController.h"
#include "Ui/StatusBar/WindowPositionManager.h"
#include "App/SettingsRevealGate.h"
#include "App/UiKitServices.h"
#include "Ui/Kit/WidgetPrompts.h"
#include "Base/Dispatch.h"
#include "Base/NotificationCenter.h"
#include "Base/ProgramInstallation.h"
#include "Base/TemporaryFileArea.h"
#include "Base/UserDefaults.h"
#include "Capture/AppIconCache.h"
#include "Capture/AppTrackingService.h"
#include "Capture/PasteboardCaptureControl.h"
#include "Diagnostics/AnalyticsManager.h"
#include "Diagnostics/CrashMonitor.h"
#include "Diagnostics/DebugLog.h"
#include "History/ClipboardManager.h"
#include "Items/AppNotifications.h"
#include "LinkPreview/LinkPreviewCapture.h"
#include "Media/ImageTextExtractor.h"
#include "Platform/KeystrokeSender.h"
#include "Platform/KeyPressWatcher.h"
#include "Platform/PrimarySelection.h"
#include "Items/ClipboardItem.h"
#include "Platform/LoginItem.h"
#include "Platform/Pasteboard.h"
#include "Platform/SessionEvents.h"
#include "Base/NotificationCenter.h"
#include "Platform/SystemAppearance.h"
#include "Platform/WindowSystem.h"
#include "Snippets/SnippetManager.h"
#include "Snippets/SnippetMigration.h"
#include "Store/ForeignStoreCheck.h"
#include "Store/HistoryStore.h"
#include "Ui/Kit/PasswordPromptDialog.h"
#include "Vault/PasswordAuthenticationManager.h"
#include "Store/SettingsSyncManager.h"
#include "Store/StoreContext.h"
#include "Store/StoreInstanceLock.h"
#include "Platform/Linux/JsonDefaultsStorage.h"
#include "App/SettingsFileWatcher.h"
#include "Sync/SyncSubscriptionManager.h"
#include "Sync/CloudPushHandler.h"
#include "Sync/CloudStoreMirror.h"
#include "Sync/SyncDebugHelper.h"
#include "Sync/SyncDeletionTracker.h"
#include "Platform/SecretStore.h"
#include "Export/AutoExporter.h"
#include "Sync/SyncStatusToasts.h"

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
int runActionCommand(int argc, char** argv, const QString& action) {
  QCoreApplication app(argc, argv);
  if (!AppIntents::isActionName(action)) {
    printUsage();
    return 2;
  }
  QString answer;
  const InstanceBus::ActionCall call = InstanceBus::callAction(action, &answer);
  if (call == InstanceBus::ActionCall::noInstance) {
    if (action == QLatin1String("open")) return -1;
    std::fprintf(stderr, "zelkora: Zelkora is not running\n");
    return 1;
  }
  const bool ok = call == InstanceBus::ActionCall::answered;
  std::fprintf(ok ? stdout : stderr, "%s\n", qUtf8Printable(answer));
  return ok ? 0 : 1;
}

// Why this start ends, where the user sees it: on standard error, and as a desktop
// notification for a start from the menu or at login, which has no terminal. The notification
// is sent before the process ends.
void reportOnTheWayOut(const QString& title, const QString& message) {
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

void reportStartFailure(const QString& message) {
  reportOnTheWayOut(QStringLiteral("Zelkora could not start"), message);
}

// A running instance of this user: the same version shows its history window and this start
// ends; another version gives way to this one. Returns the exit status when this start ends.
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
    reportStartFailure(QStringLiteral("could not take the bus name %1; a second start and "
                                      "`zelkora --action` cannot reach this instance, which quits.")
                           .arg(InstanceBus::kServiceName));
    return 1;
  }
  if (!InstanceBus::isOurProgram(peer->pid)) {
    reportStartFailure(QStringLiteral("the bus name %1 is held by a process that is not Zelkora "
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
        std::printf("zelkora: Zelkora is already running (pid %lld); its history is locked, so "
                    "it asks for your password before showing it.\n",
                    static_cast<long long>(peer->pid));
      else
        std::printf("zelkora: Zelkora is already running (pid %lld); its history window is "
                    "shown.\n",
                    static_cast<long long>(peer->pid));
      return 0;
    }
    reportStartFailure(QStringLiteral("the running Zelkora (pid %1) did not answer: %2")
                           .arg(peer->pid)
                           .arg(error));
    return 1;
  }
  std::printf("[INSTANCE CLEANUP] Zelkora %s is running as pid %lld - ending it\n",
              qUtf8Printable(peer->version.isEmpty() ? QStringLiteral("(not answering)")
                                                     : peer->version),
              static_cast<long long>(peer->pid));
  InstanceBus::callPrepareForTermination(&error);
  if (!InstanceBus::endInstance(peer->pid, 1000) || !InstanceBus::claimName()) {
    reportStartFailure(QStringLiteral("Unable to end the running Zelkora (pid %1). Quit it, then "
                                      "start Zelkora again.")
                           .arg(peer->pid));
    return 1;
  }
  std::printf("[INSTANCE CLEANUP] All instances successfully terminated\n");
  return std::nullopt;
}

// Sends the paste shortcut to the window that has the keyboard: Ctrl+Shift+V for terminals,
// Ctrl+V for the rest, after the modifier keys the user still holds are released.
bool pasteIntoActiveWindow(LinuxPlatform& desktop) {
  KeystrokeSender& keys = desktop.keystrokeSender();
  if (!keys.isAvailable()) return false;
  KeystrokeSender::PasteChord chord = KeystrokeSender::PasteChord::ctrlV;
  if (WindowSystem* windows = desktop.windowSystem())
    if (const auto active = windows->activeWindow())
      if (const auto classes = windows->windowClass(*active))
        if (PasteIntoPreviousApplication::terminalWindowClasses().contains(
                classes->second.toLower()))
          chord = KeystrokeSender::PasteChord::ctrlShiftV;
  keys.releaseHeldModifiers();
  return keys.sendPaste(chord);
}

// Whether the window that has the keyboard is a terminal's.
bool activeWindowIsTerminal(LinuxPlatform& desktop) {
  WindowSystem* windows = desktop.windowSystem();
  if (!windows) return false;
  const auto active = windows->activeWindow();
  const auto classes = active ? windows->windowClass(*active) : std::nullopt;
  return classes &&
         PasteIntoPreviousApplication::terminalWindowClasses().contains(classes->second.toLower());
}

}  // namespace

int main(int argc, char** argv) {
  FreedMemory::shareHeaps();
  FreedMemory::keepLargeBlocksMapped();
  // Qt's own messages carry no address either (a failed request names its link).
  DebugLog::filterQtMessages();
  for (int i = 1; i < argc; ++i) {
    if (qstrcmp(argv[i], "--action") != 0) continue;
    if (i + 1 >= argc) {
      printUsage();
      return 2;
    }
    const int status = runActionCommand(argc, argv, QString::fromLocal8Bit(argv[i + 1]));
    if (status >= 0) return status;
  }

  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (qEnvironmentVariableIsEmpty("DISPLAY") && (platform.isEmpty() || platform.startsWith("xcb"))) {
    std::fprintf(stderr,
                 "zelkora: no X display (DISPLAY is not set); start Zelkora from an X11 session.\n");
    return 1;
  }
  if (platform.isEmpty()) qputenv("QT_QPA_PLATFORM", "xcb");

  // The stored history is read from here on, on threads of its own, while the launch goes on,
  // when the store's instance lock can be had at once: no other process writes the store then.
  // The history made by the launch takes what was read when the store it opens is that file.
  // Otherwise another instance holds the lock: it is dealt with below, and the history is read
  // once the lock is held.
  UserDefaults::setStandardStorage([] { return std::make_unique<JsonDefaultsStorage>(); });
  const QString storePath = HistoryStore::customStoreURL().value_or(HistoryStore::storeURL());
  std::unique_ptr<StoreInstanceLock> storeLock = StoreInstanceLock::acquire(storePath, nullptr);
  if (storeLock) ClipboardManager::readStoredHistoryAhead(storePath);
  // A start that ends early (another instance takes over, no X clipboard) stops that read
  // before the program's statics go.
  struct StopReadAhead {
    ~StopReadAhead() { ClipboardManager::dropStoredHistoryReadAhead(); }
  } stopReadAhead;

  // No shared GL context at start: it would load the system's GL driver (a fifth of the start
  // and tens of MB). The web preview makes it before its engine loads (WebPageLibrary).
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Zelkora"));
  QCoreApplication::setApplicationVersion(QStringLiteral(ZELKORA_VERSION));
  // A tray program: no window closing, and no helper object of Qt's letting go of the event loop
  // with no window shown (a tray icon that comes, a dialog's), ends it; only a quit does.
  QApplication::setQuitOnLastWindowClosed(false);
  QCoreApplication::setQuitLockEnabled(false);
  AppIcon::install();
  if (::pipe2(quitPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
    auto* notifier = new QSocketNotifier(quitPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::exit(0); });
    std::signal(SIGINT, quitOnSignal);
    std::signal(SIGTERM, quitOnSignal);
  }

  // The modifiers held as the user starts the program: Alt asks for Safe Mode, Super for a reset
  // of the history window's place. A start for `--action open` (a desktop shortcut's, with its
  // keys still down) asks for neither.
  AppDelegate::LaunchState launch;
  launch.arguments = QCoreApplication::arguments();
  if (!launch.arguments.contains(QStringLiteral("--action"))) {
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    const bool otherKeyHeld =
        (held & (Qt::AltModifier | Qt::MetaModifier)) && x11NonModifierKeyHeld();
    launch.takeHeldModifiers(held, otherKeyHeld, false);
  }

  // The program's object is served before the name is taken (a start that finds the name must
  // find the object); its calls wait for the launch, which answers them.
  InstanceService instanceService;
  const bool servesBus = instanceService.registerObject();
  if (const std::optional<int> status = settleRunningInstance()) return *status;

  LinuxPlatform desktop;

  // One instance per store: a second one would record every copy a second time.
  QString lockError;
  if (!storeLock) storeLock = StoreInstanceLock::acquire(storePath, &lockError);
  if (!storeLock) {
    reportStartFailure(lockError + QStringLiteral("; this instance quits."));
    return 1;
  }

  // Safe Mode before the theme manager reads the theme.
  AppDelegate::enterSafeModeIfRequested(launch);
  // Themes and toasts, before anything can post a toast.
  // The cards and rows show the source application's icon from its desktop entry.
  SourceAppIcons::setProvider([](const QString& bundle, bool cachedOnly) {
    return cachedOnly ? AppIconCache::shared().cachedIcon(bundle)
                      : AppIconCache::shared().icon(bundle);
  });
  const std::unique_ptr<UiKitServices> uiKit =
      UiKitServices::install(desktop.makeSystemAppearance(), desktop.compositingManagerRuns());

  Pasteboard* pasteboard = desktop.clipboard();
  // The paste key's watcher sets up its X connection on a thread while the launch goes on.
  desktop.pasteKeyMonitor();
  desktop.fileManager();
  if (!pasteboard) {
    reportStartFailure(QStringLiteral("cannot reach the X clipboard; is this an X11 session?"));
    return 1;
  }

  HistoryStore& stack = HistoryStore::shared();

  WidgetAlerts alerts;
  SettingsRevealGate revealGate;
  RevealGate::setShared(&revealGate);
  // The one way items leave for the clipboard asks these gates.
  PasteboardOutlet::setGates(OpenGate::outletGates(revealGate));
  // The password gates: the user's own password, typed into the program's prompt and checked by
  // PAM on a worker thread.
  PasswordPromptDialog passwordPrompt;
  PasswordAuthenticationManager authentication(desktop.passwordVerifier(), passwordPrompt,
                                               UserDefaults::standard());
  AuthenticationManager::setShared(&authentication);
  // The snippet library on the store; it loads once the store has.
  SnippetManager snippetLibrary(stack, UserDefaults::standard());
  SnippetLibrary::setShared(&snippetLibrary);
  SnippetCreator::setShared(&snippetLibrary);
  // The one reader of item text for every view (the engine starts on the first reading).
  TextToSpeechManager speech(desktop.speechSynthesizer());
  TextToSpeechManager::setShared(&speech);
  // The audio cards' one player and metadata, and Quick Look's media player.
  AudioPlayerManager audioPlayer(desktop.audioPlayback());
  AudioPlayerManager::setShared(&audioPlayer);
  AudioMetadataService audioMetadata(
      std::make_shared<AudioMetadataExtractor>(desktop.audioTagReader()));
  AudioMetadataService::setShared(&audioMetadata);
  const std::unique_ptr<MediaPlaybackFactory> mediaPlayback = desktop.makeMediaPlayback();
  MediaPlaybackFactory::setShared(mediaPlayback.get());
  CrashMonitor::Services crashServices = CrashMonitor::Services::system();
  crashServices.prompts = &alerts;
  CrashMonitor::shared().setServices(crashServices);

  std::unique_ptr<CloudDatabase> cloud;
  std::unique_ptr<CloudStoreMirror> mirror;
  std::unique_ptr<AppTrackingService> tracking;
  std::unique_ptr<FrontmostAppTracking> appTracking;
  std::unique_ptr<PasteboardCaptureControl> capture;
  LinkPreviewCapture linkPreviews;
  std::unique_ptr<CloudPushHandler> pushHandler;
  AppDelegate* delegate = nullptr;
  InstanceService* instanceRequests = nullptr;

  AppDelegate::Services services;
  services.runMigration = [] {
    DirectMigration::Locations locations =
        DirectMigration::currentLocations(UserDefaults::standard());
    locations.destination.clear();
    DirectMigration::runIfNeeded(UserDefaults::standard(), locations);
  };
  services.beginCrashSession = [] { return CrashMonitor::shared().beginSession(); };
  services.shareCrashReport = [](const CrashReport& report) { CrashMonitor::shared().share(report); };
  services.crashReportsAreMailed = !crashServices.supportAddress.isEmpty();
  services.markCleanExit = [] { CrashMonitor::shared().markCleanExit(); };
  services.cleanupTemporaryFiles = [](qint64 age) { TemporaryFileArea::cleanupStaleFiles(age); };
  services.openStore = [&] {
    // The cloud mirror starts once the local store has loaded, when sync is on; the local store
    // never waits for it. With sync off no cloud database is opened in this process.
    cloud = desktop.makeCloudDatabaseForLaunch();
    if (cloud) {
      mirror = std::make_unique<CloudStoreMirror>(*cloud);
      stack.setMirror(mirror.get());
    }
    SyncStatusToasts::installOn(stack);
    stack.persistentContainer();
    SnippetMigration::migrateIfNeeded(stack, UserDefaults::standard());
    // The sync diagnostics read the program's own store, cloud database and deletion journal.
    SyncDebugHelper& diagnostics = SyncDebugHelper::shared();
    diagnostics.setHistoryStore(&stack);
    diagnostics.setDatabaseProvider([&cloud]() -> CloudDatabase* { return cloud.get(); });
    diagnostics.setDeletionJournalProvider([] {
      QSet<QString> keys;
      for (const SyncDeletionTracker::Entry& entry : SyncDeletionTracker::shared().entries()) {
        keys.insert(SyncDebugHelper::journalKey(entry.recordName));
        if (entry.localUUID) keys.insert(SyncDebugHelper::journalKey(*entry.localUUID));
      }
      return keys;
    });
  };
  services.startSettingsBackup = [] { SettingsSyncManager::shared().start(); };
  services.startAnalytics = [] { AnalyticsManager::shared(); };
  services.trackAppLaunch = [] { AnalyticsManager::shared().trackAppLaunch(); };
  services.makeHistory = [&]() -> std::unique_ptr<ClipboardManager> {
    if (WindowSystem* windowSystem = desktop.windowSystem()) {
      tracking = std::make_unique<AppTrackingService>(*windowSystem, desktop.appDirectory());
      AppTrackingService::setShared(tracking.get());
    }
    desktop.soundPlayer();
    capture = std::make_unique<PasteboardCaptureControl>(
        *pasteboard, AppServices::captureServices(tracking.get(), desktop.videoThumbnails()),
        nullptr, &desktop.pasteKeyMonitor());
    AppServices::installAppColorIcons();
    auto manager = std::make_unique<ClipboardManager>(
        capture.get(),
        AppServices::historyServices(
            linkPreviews, std::make_shared<ImageTextExtractor>(desktop.textRecognizer())));
    AppServices::connectHistory(*manager, linkPreviews);
    // Copies that wait in memory for a store that cannot be written are told once each time it
    // begins (the history window shows a mark meanwhile); copies lost at quit are told as the
    // program goes, before the process ends.
    QObject::connect(
        manager.get(), &ClipboardManager::unwrittenCopiesChanged, manager.get(),
        [told = false](bool waiting, const QString& reason) mutable {
          if (!waiting) {
            told = false;
            return;
          }
          if (told) return;
          told = true;
          if (ItemActionPrompts::hasShared())
            ItemActionPrompts::shared().deliverNotification(
                QStringLiteral("Copies Are Not Being Saved"), UnwrittenCopiesMark::text(reason));
        });
    QObject::connect(manager.get(), &ClipboardManager::unwrittenCopiesLost, manager.get(),
                     [](int count, const QString& reason) {
                       reportOnTheWayOut(
                           QStringLiteral("Copies Lost"),
                           (count == 1 ? QStringLiteral("1 copy could not be saved and is lost: %2")
                                       : QStringLiteral("%1 copies could not be saved and are "
                                                        "lost: %2"))
                               .arg(count)
                               .arg(reason));
                     });
    pushHandler = std::make_unique<CloudPushHandler>(AppServices::pushServices(*manager));
    const auto setUpPushes = [&pushHandler, &mirror] {
      if (!mirror || !mirror->isRunning() || !pushHandler) return;
      SyncSubscriptionManager::shared().setupSubscriptions();
      pushHandler->setupCloudNotifications(nullptr);
    };
    stack.whenStoreLoaded(setUpPushes);
    if (mirror) {
      // A server that was not reachable at start: once it answers, the subscription and the
      // device token are set up as at a start with the server up. A network that comes or
      // changes makes the mirror ask again at once (where a reachability backend loads).
      QObject::connect(mirror.get(), &CloudStoreMirror::accountBecameAvailable, mirror.get(),
                       setUpPushes);
    }
    // Loading the network information backends loads plugins on the main thread, so it waits
    // until the history is in; until then the network counts as available. Only sync asks
    // whether the network is there: with sync off (no mirror in this process) the backends and
    // the network library stay unloaded.
    const auto followNetwork = [history = QPointer<ClipboardManager>(manager.get()), &mirror] {
      if (!history || !mirror) return;
      history->startNetworkMonitor();
      mirror->followNetworkChanges(NetworkStatus::shared());
    };
    const auto followNetworkSoon = [history = manager.get(), followNetwork] {
      QTimer::singleShot(200, history, followNetwork);
    };
    if (!manager->isLoadingFromStorage()) {
      followNetworkSoon();
    } else {
      auto connection = std::make_shared<QMetaObject::Connection>();
      *connection = QObject::connect(manager.get(), &ClipboardManager::isLoadingFromStorageChanged,
                                     manager.get(), [connection, followNetworkSoon](bool loading) {
                                       if (loading) return;
                                       QObject::disconnect(*connection);
                                       followNetworkSoon();
                                     });
    }
    if (!capture->isPasteKeyMonitorInstalled())
      std::fprintf(stderr,
                   "zelkora: the X server offers no raw key events (XInput 2); sequential paste "
                   "and the paste stack do not follow Ctrl+V.\n");
    return manager;
  };
  // Screen text capture: the hotkey, the tray menu, the footer and the edge menu start it for
  // the history (made below). Text recognition loads on the first capture.
  std::shared_ptr<ImageTextExtractor> captureRecognizer;
  ScreenTextCaptureManager::Services captureServices;
  captureServices.recognize = [&desktop, &captureRecognizer](const QImage& image,
                                                           TextRecognizer::Completion done) {
    if (!captureRecognizer)
      captureRecognizer = std::make_shared<ImageTextExtractor>(desktop.textRecognizer());
    captureRecognizer->extractText(image, std::move(done));
  };
  captureServices.applicationIconPNGData = []() -> std::optional<QByteArray> {
    const QPixmap icon = QIcon(QStringLiteral(":/statusbar/menubar-icon.svg")).pixmap(128, 128);
    QByteArray png;
    QBuffer buffer(&png);
    if (icon.isNull() || !buffer.open(QIODevice::WriteOnly) || !icon.save(&buffer, "PNG"))
      return std::nullopt;
    return png;
  };
  ScreenTextCaptureManager screenCapture(std::move(captureServices));
  const std::function<void()> startScreenCapture = [&screenCapture, &delegate] {
    if (ClipboardManager* manager = delegate ? delegate->clipboardManager() : nullptr)
      screenCapture.startCapture(*manager);
  };
  // The view modes act on the history window the delegate holds (made below, before the launch).
  ViewModes* viewModes = nullptr;
  TrayHostWatcher trayHosts(QDBusConnection::sessionBus());
  services.makeStatusItem = [&viewModes, &trayHosts, startScreenCapture](
                                StatusItem::Actions actions, QString* error) {
    // Qt is asked about the tray only once a host is there (it keeps its first answer on the
    // StatusNotifier host for good).
    if (!trayHosts.isHostPresent()) {
      *error = QStringLiteral("no system tray host is running");
      return std::unique_ptr<StatusItem>();
    }
    actions.showScreenTextCapture = startScreenCapture;
    actions.switchToListView = [&viewModes] {
      if (viewModes) viewModes->switchToListView();
    };
    actions.switchToStudioView = [&viewModes] {
      if (viewModes) viewModes->switchToStudioView();
    };
    actions.openCollectionView = [&viewModes] {
      if (viewModes) viewModes->openCollectionView();
    };
    return makeTrayStatusItem(std::move(actions), error);
  };
  services.makeHistoryWindow = [&desktop, &tracking, &appTracking, startScreenCapture,
                                &delegate](ClipboardManager& manager) {
    StatusBarHistoryWindow::PasteServices paste;
    paste.startScreenTextCapture = startScreenCapture;
    paste.keystrokes = &desktop.keystrokeSender();
    paste.tracking = tracking.get();
    paste.resolvePreviouslyActiveApp = [&appTracking]() -> std::optional<RunningApplication> {
      return appTracking ? appTracking->resolvePreviouslyActiveApp() : std::nullopt;
    };
    paste.unseenWindowWasInFront = [&appTracking] {
      return appTracking && appTracking->unseenWindowWasInFront();
    };
    return std::make_unique<StatusBarHistoryWindow>(
        manager, desktop.windowSystem(), &desktop.pointerWatcher(), std::move(paste),
        [&delegate] {
          if (delegate) delegate->terminate();
        });
  };
  services.answerPendingRequests = [&instanceRequests] {
    if (instanceRequests) instanceRequests->answerEveryPendingCall();
  };
  services.answerQuestionsMeanwhile = [&instanceRequests] {
    if (instanceRequests) instanceRequests->answerPendingCalls();
  };
  services.cleanupStaleLinkPreviews = [](ClipboardManager& manager) {
    manager.cleanupStaleLinkPreviewsInBackground();
  };
  services.chooseSaveFile = [](const QString& title, const QString& suggestedName) {
    const QString path = QFileDialog::getSaveFileName(nullptr, title, suggestedName,
                                                      QStringLiteral("JSON (*.json)"));
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
  };
  services.setupAppTracking = [&desktop, &tracking, &appTracking] {
    WindowSystem* windows = desktop.windowSystem();
    if (!tracking || !windows) return;
    appTracking = std::make_unique<FrontmostAppTracking>(*windows, *tracking);
    if (!appTracking->setupAppTracking())
      std::fprintf(stderr,
                   "zelkora: the active window cannot be followed; pastes go to the window that "
                   "has the keyboard.\n");
  };
  services.setupPrivacyClearObservers = [&desktop, &delegate] {
    SessionEvents& events = desktop.sessionEvents();
    QObject::connect(&events, &SessionEvents::willSleep, delegate,
                     [&delegate] { delegate->handleSystemSleep(); });
    QObject::connect(&events, &SessionEvents::screenLocked, delegate,
                     [&delegate] { delegate->handleScreenLock(); });
    // The views re-measure themselves when the machine wakes.
    QObject::connect(&events, &SessionEvents::didWake, delegate, [] {
      NotificationCenter::defaultCenter().post(QStringLiteral("screensDidWake"));
    });
    DebugLog::debug(DebugConfig::LogType::appDelegate,
                    "[AppDelegate] 🔒 Privacy clear observers set up");
  };
  services.setLoginItemEnabled = [&desktop](bool enabled) {
    QString error;
    if (desktop.loginItem().setEnabled(enabled, &error)) return true;
    std::fprintf(stderr, "zelkora: the start at login could not be %s: %s\n",
                 enabled ? "turned on" : "turned off", qUtf8Printable(error));
    // The settings window shows it beside its switch.
    NotificationCenter::defaultCenter().post(QStringLiteral("startAtLoginFailed"), nullptr,
                                             {{QStringLiteral("error"), error}});
    return false;
  };
  // The middle mouse button opens and closes Quick Paste on the hotkeys' gate (made below).
  std::function<void()> togglePopupHistory;
  MiddleButtonMonitor middleButton(&desktop.pointerWatcher(), [&togglePopupHistory] {
    if (togglePopupHistory) togglePopupHistory();
  });
  services.registerMiddleMouseButtonMonitor = [&middleButton] { middleButton.registerMonitor(); };
  services.removeMiddleMouseButtonMonitor = [&middleButton] { middleButton.removeMonitor(); };
  // The popup over text selected in other applications. Copy takes the selected text itself
  // into the clipboard and the history (no copy shortcut is sent: in a terminal it would be an
  // interrupt); Cut sends Ctrl+X, whose copy the capture records, except to a terminal, whose
  // text cannot be cut and is copied instead; Paste sends the paste shortcut.
  TextSelectionHooks::Services selectionServices;
  selectionServices.monitor.pointer = &desktop.pointerWatcher();
  selectionServices.monitor.selection = &desktop.primarySelection();
  selectionServices.monitor.frontmostBundleIdentifier = [&tracking]() -> std::optional<QString> {
    const std::optional<RunningApplication> app =
        tracking ? tracking->frontmostApplication() : std::nullopt;
    return app ? app->bundleIdentifier : std::nullopt;
  };
  selectionServices.popup.pointer = &desktop.pointerWatcher();
  selectionServices.popup.keys = &desktop.keyPressWatcher();
  const auto copySelectedText = [&delegate, &tracking](const QString& text) {
    ClipboardManager* manager = delegate ? delegate->clipboardManager() : nullptr;
    if (!manager) return;
    const std::optional<RunningApplication> app =
        tracking ? tracking->frontmostApplication() : std::nullopt;
    if (!manager->copyText(text, QStringLiteral("text_selection_popup_copy"), false)) {
      QApplication::beep();
      return;
    }
    ClipboardItem::Basics basics;
    basics.sourceAppBundleIdentifier = app ? app->bundleIdentifier : std::nullopt;
    manager->addClipboardItem(ClipboardItem::initWithText(basics, text));
  };
  selectionServices.actionsFor = [&desktop, copySelectedText](const QString& text) {
    TextSelectionPopupController::Actions actions;
    actions.copy = [copySelectedText, text] { copySelectedText(text); };
    actions.cut = [&desktop, copySelectedText, text] {
      KeystrokeSender& keys = desktop.keystrokeSender();
      if (activeWindowIsTerminal(desktop) || !keys.isAvailable()) {
        copySelectedText(text);
        return;
      }
      keys.releaseHeldModifiers();
      if (!keys.sendCut()) QApplication::beep();
    };
    actions.paste = [&desktop] {
      if (!pasteIntoActiveWindow(desktop)) QApplication::beep();
    };
    return actions;
  };
  TextSelectionHooks textSelection(UserDefaults::standard(), std::move(selectionServices));
  services.updateTextSelectionMonitoring = [&textSelection] {
    textSelection.updateTextSelectionMonitoring();
  };
  services.stopTextSelectionMonitor = [&textSelection] { textSelection.stopTextSelectionMonitor(); };
  // The welcome window, made on first use and dropped when the flow ends; What's New likewise
  // until its window is closed.
  QPointer<WelcomeWindow> welcomeWindow;
  QPointer<WhatsNewWindow> whatsNewWindow;
  // The welcome's sync page links to the cloud database settings (set once the window exists).
  std::function<void()> openSyncSettings;
  services.showWelcomeWindow = [&welcomeWindow, &delegate, &openSyncSettings](bool fromHelpCenter) {
    std::printf("[welcome][AppDelegate] showWelcomeScreen called (fromHelpCenter: %s)\n",
                fromHelpCenter ? "true" : "false");
    std::fflush(stdout);
    WelcomeFlow::shared().showWelcomeScreen(fromHelpCenter);
    if (!welcomeWindow)
      welcomeWindow = new WelcomeWindow(WelcomeFlow::shared(), [&delegate] {
        // The welcome is closed at once; the history comes a moment later.
        Dispatch::mainAsyncAfter(300, delegate, [] {
          NotificationCenter::defaultCenter().post(AppNotifications::showStatusBarPopover());
        });
      }, [&openSyncSettings] {
        if (openSyncSettings) openSyncSettings();
      });
    welcomeWindow->present();
  };
  services.closeWelcomeWindow = [&welcomeWindow] {
    QWidget* window = welcomeWindow.data();
    if (!window)
      for (QWidget* candidate : QApplication::topLevelWidgets())
        if (candidate->objectName() == WelcomeWindow::kIdentifier ||
            candidate->windowTitle() == WelcomeWindow::kTitle) {
          window = candidate;
          break;
        }
    if (window) {
      window->close();
      window->deleteLater();
    } else {
      std::printf("[AppDelegate] No welcome window to close\n");
    }
    welcomeWindow.clear();
  };
  services.showWhatsNewWindow = [&whatsNewWindow] {
    if (whatsNewWindow && whatsNewWindow->isVisible()) {
      whatsNewWindow->raise();
      whatsNewWindow->activateWindow();
      return;
    }
    if (whatsNewWindow) whatsNewWindow->deleteLater();
    whatsNewWindow = new WhatsNewWindow;
    whatsNewWindow->setAttribute(Qt::WA_DeleteOnClose);
    whatsNewWindow->present();
  };
  // The automatic exporter's folder panel.
  AutoExporter::setFolderPanelPresenter(
      [](const AutoExporter::FolderPanel& panel, std::function<void(std::optional<QString>)> done) {
        auto* dialog = new QFileDialog(nullptr, panel.title, panel.startDirectory);
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        auto answered = std::make_shared<bool>(false);
        QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                         [done, answered](const QString& folder) {
                           *answered = true;
                           done(folder);
                         });
        QObject::connect(dialog, &QDialog::finished, dialog, [done, answered](int) {
          if (*answered) return;
          *answered = true;
          done(std::nullopt);
        });
        dialog->open();
      });
  // The Settings window's controller, made on the first request (the history exists by then).
  std::unique_ptr<SettingsWindowController> settingsWindow;
  // What the pages reach besides the history, filled in once those exist (below).
  SettingsPageServices settingsPages;
  settingsPages.showWhatsNew = services.showWhatsNewWindow;
  settingsPages.showWelcome = [welcome = services.showWelcomeWindow] {
    if (welcome) welcome(true);
  };
  settingsPages.windowManagerName = &DesktopFacts::windowManagerName;
  settingsPages.trayHost = &DesktopFacts::trayHost;
  settingsPages.resetHistoryWindow = [&delegate] {
    if (HistoryWindowController* window = delegate ? delegate->historyWindowController() : nullptr)
      window->resetPlacement();
  };
  services.showSettingsWindow = [&settingsWindow, &delegate, &settingsPages, &stack,
                                 &snippetLibrary](
                                    std::optional<QRect> anchor, const QString& section) {
    if (!settingsWindow) {
      SettingsPageServices pages = settingsPages;
      pages.history = delegate ? delegate->clipboardManager() : nullptr;
      if (!ProgramInstallation::installed())
        pages.loginItemBuildProgram = QCoreApplication::applicationFilePath();
      pages.snippets = &snippetLibrary;
      pages.transfer.store = &stack;
      pages.transfer.snippets = SnippetLibrary::shared();
      pages.transfer.appVersion = QStringLiteral(ZELKORA_VERSION);
      pages.sync.secrets = &SecretStore::shared();
      pages.sync.diagnostics = &SyncDebugHelper::shared();
      pages.sync.copyText = [](const QString& text) { QGuiApplication::clipboard()->setText(text); };
      settingsWindow = std::make_unique<SettingsWindowController>(pages);
    }
    settingsWindow->showSettingsWindow(
        anchor, SettingsSections::fromRawValue(section).value_or(SettingsSection::general));
  };
  openSyncSettings = [show = services.showSettingsWindow] {
    show(std::nullopt, QStringLiteral("icloudSync"));
  };
  services.quit = [] { QCoreApplication::quit(); };
  WidgetItemActionPrompts* notifications = nullptr;
  services.notify = [&notifications](const QString& title, const QString& body) {
    if (notifications) notifications->deliverNotification(title, body);
  };
  // Update checks: asked for, every result is told; by itself, only a newer release.
  AppUpdates::Services updateServices;
  updateServices.notify = [&notifications](const QString& title, const QString& body,
                                           std::function<void()> undelivered) {
    if (notifications)
      notifications->deliverNotification(title, body, std::move(undelivered));
    else if (undelivered)
      undelivered();
  };
  updateServices.showMessage = &WidgetItemActionPrompts::showMessageWindow;
  updateServices.openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
  UpdateController updates(
      AppUpdates::config(QCoreApplication::applicationFilePath(), std::move(updateServices)));
  updates.startAutomaticChecks();
  services.checkForUpdates = [&updates] { updates.checkForUpdates(); };
  settingsPages.checkForUpdates = services.checkForUpdates;
  // The About window: a new one on every opening from the tray.
  AboutWindow::Services aboutServices;
  aboutServices.checkForUpdates = [&updates] { updates.checkForUpdates(); };
  AboutWindowController aboutWindow(aboutServices);
  services.showAboutWindow = [&aboutWindow] { aboutWindow.showAboutFromMenu(); };
  services.pointerWatcher = &desktop.pointerWatcher();
  TextPreviewPopoverManager::setPointerWatcher(&desktop.pointerWatcher());
  services.alerts = &alerts;
  // The copy preview: the island at the top centre of the screen after each copy.
  std::unique_ptr<KeyPressWatcher> islandKeys = desktop.makeKeyPressWatcher();
  services.makeCopyStackWindowController =
      [&desktop, &islandKeys, &delegate](
          ClipboardManager& manager) -> std::unique_ptr<CopyStackWindowController> {
    CopyStackWindowController::Services island;
    island.pointer = &desktop.pointerWatcher();
    island.keys = islandKeys.get();
    island.windowSystem = desktop.windowSystem();
    return std::make_unique<CopyStackWindowController>(
        &manager,
        [&delegate]() -> std::optional<QRectF> {
          const StatusItem* item = delegate ? delegate->statusItem() : nullptr;
          const std::optional<QRect> frame = item ? item->buttonFrame() : std::nullopt;
          if (!frame) return std::nullopt;
          return ScreenGeometry::fromQt(QRectF(*frame), ScreenProvider::shared().primaryHeight());
        },
        island);
  };
  // The notch hover of the controller once it exists. The first controller also gets the shake
  // of a file drag: shaking files dragged out of the file manager opens the island pinned with
  // them. The files come from the drag itself.
  std::unique_ptr<X11PrimarySelection> draggedFiles;
  std::unique_ptr<FileDragShakeMonitor> shakeMonitor;
  services.copyStackWindowControllerCreated = [&desktop, &tracking, &draggedFiles, &shakeMonitor](
                                                  CopyStackWindowController& controller) {
    IslandViews::installNotchHover(controller, &desktop.pointerWatcher());
    if (shakeMonitor) return;
    QPointer<CopyStackWindowController> island(&controller);
    FileDragShakeMonitor::Target target;
    target.isAvailable = [island] { return !island.isNull(); };
    target.isPinned = [island] {
      return island && island->notchState() == CopyStackWindowController::NotchState::pinned;
    };
    target.setPendingPinOnOpen = [island] {
      if (island) island->setPendingPinOnOpen(true);
    };
    target.showDynamicIslandWindow = [island](const QList<ClipboardItemPtr>& items,
                                              const QList<QUrl>& fallbackURLs) {
      if (island) island->showDynamicIslandWindow(items, fallbackURLs, false, true, false);
    };
    FileDragShakeMonitor::Services shake;
    shake.pointer = &desktop.pointerWatcher();
    shake.frontmostFileManager = [&tracking]() -> std::optional<QString> {
      const std::optional<RunningApplication> app =
          tracking ? tracking->frontmostApplication() : std::nullopt;
      if (!app || !app->bundleIdentifier || !QuickPasteFiles::isFileManager(*app->bundleIdentifier))
        return std::nullopt;
      return app->bundleIdentifier;
    };
    shake.readDraggedFiles = [&draggedFiles](QObject* context,
                                             std::function<void(QList<QUrl>)> done) {
      if (!draggedFiles)
        draggedFiles = std::make_unique<X11PrimarySelection>("XdndSelection", "text/uri-list");
      draggedFiles->readText(context, [done = std::move(done)](std::optional<QString> text) {
        done(text ? FileDragShakeMonitor::parseUriList(*text) : QList<QUrl>());
      });
    };
    shakeMonitor = std::make_unique<FileDragShakeMonitor>(std::move(target), std::move(shake));
    shakeMonitor->start();
  };

  // The user's text transformations, for the item menu, the capture and the paste hotkeys.
  TransformationManager transformations(UserDefaults::standard());
  TransformationManager::setShared(&transformations);
  TransformationPasteHotkeyStore pasteHotkeys(UserDefaults::standard());
  TransformationPasteHotkeyStore::setShared(&pasteHotkeys);
  ManagedTextTransformations menuTransformations(transformations);
  TextTransformations::setShared(&menuTransformations);

  AppDelegate appDelegate(std::move(services), launch);
  delegate = &appDelegate;

  ViewModes::Services viewModeServices;
  viewModeServices.historyWindow = [delegate]() -> QWidget* {
    HistoryWindowController* window = delegate->historyWindowController();
    return window ? window->window() : nullptr;
  };
  viewModeServices.omniscientWindow = [delegate]() -> QWidget* {
    OmniscientWindowController* omniscient = delegate->omniscientWindowController();
    return omniscient ? omniscient->window() : nullptr;
  };
  viewModeServices.makeHistoryWindow = [delegate]() -> QWidget* {
    HistoryWindowController* window = delegate->ensureHistoryWindow();
    return window ? window->window() : nullptr;
  };
  viewModeServices.showHistoryWindow = [delegate] {
    if (HistoryWindowController* window = delegate->historyWindowController())
      window->showWindow();
  };
  viewModeServices.playCopyAnimation = [delegate] {
    if (StatusItem* item = delegate->statusItem()) item->playClickFeedback();
  };
  ViewModes viewModeSwitch(std::move(viewModeServices));
  viewModes = &viewModeSwitch;
  // The floating window opens on the screen of the tray icon.
  WindowPositionManager::setFallbackStatusBarFrame([delegate]() -> std::optional<QRectF> {
    const StatusItem* item = delegate->statusItem();
    const std::optional<QRect> frame = item ? item->buttonFrame() : std::nullopt;
    if (!frame) return std::nullopt;
    return ScreenGeometry::fromQt(QRectF(*frame), ScreenProvider::shared().primaryHeight());
  });

  // The global hotkeys: registered by the launch and after every settings change, released at
  // quit.
  // Quick Paste: made with the history, on first use (below, once the prompts exist).
  std::unique_ptr<QuickPastePanel> quickPaste;
  std::function<QuickPastePanel*()> ensureQuickPaste;

  HotkeyActions::Services hotkeyServices;
  hotkeyServices.history = [delegate] { return delegate->clipboardManager(); };
  // Quick Paste (its hotkey and the middle button): the panel asks the gate itself.
  hotkeyServices.openQuickPaste = [&ensureQuickPaste] {
    if (QuickPastePanel* panel = ensureQuickPaste ? ensureQuickPaste() : nullptr)
      panel->controller().showPanel();
  };
  hotkeyServices.toggleQuickPaste = [&ensureQuickPaste] {
    if (QuickPastePanel* panel = ensureQuickPaste ? ensureQuickPaste() : nullptr)
      panel->controller().togglePanel();
  };
  hotkeyServices.selection = &desktop.primarySelection();
  hotkeyServices.canSendKeystrokes = [&desktop] { return desktop.keystrokeSender().isAvailable(); };
  hotkeyServices.sendPaste = [&desktop] { return pasteIntoActiveWindow(desktop); };
  hotkeyServices.beep = [] { QApplication::beep(); };
  hotkeyServices.toggleHistoryWindow = [delegate] { delegate->toggleClipboardHistoryWindow(); };
  hotkeyServices.togglePasteStack = [delegate] { delegate->togglePasteStackWindow(); };
  hotkeyServices.startScreenCapture = startScreenCapture;
  hotkeyServices.transformations = [&transformations] { return &transformations; };
  hotkeyServices.reopenDynamicIsland = [delegate] { delegate->dynamicIslandReopenHotkeyAction(); };
  hotkeyServices.showFileShelf = [delegate] { delegate->fileShelfHotkeyAction(); };
  HotkeyActions hotkeyActions(std::move(hotkeyServices));
  togglePopupHistory = [&hotkeyActions] { hotkeyActions.togglePopupHistory(); };
  AppHotkeys hotkeys(desktop.globalHotkeys(), UserDefaults::standard(),
                     hotkeyActions.hotkeySetActions(), &pasteHotkeys);
  appDelegate.setHotkeyRegistrar(&hotkeys);
  settingsPages.hotkeys = &hotkeys.registry();
  settingsPages.transformations = &transformations;
  settingsPages.pasteHotkeys = &pasteHotkeys;
  settingsPages.applications = &desktop.appDirectory();
  settingsPages.canSendKeystrokes = [&desktop] { return desktop.keystrokeSender().isAvailable(); };

  WidgetItemActionPrompts itemPrompts([delegate]() -> QWidget* {
    HistoryWindowController* window = delegate->historyWindowController();
    return window ? window->window() : nullptr;
  });
  ItemActionPrompts::setShared(&itemPrompts);
  notifications = &itemPrompts;
  // A launch that found no tray shows its icon once one comes.
  QObject::connect(&trayHosts, &TrayHostWatcher::changed, delegate,
                   [delegate] { delegate->trayHostChanged(); });
  // Settings written to the file by another program take effect in the open windows.
  SettingsFileWatcher settingsWatcher(UserDefaults::standard(),
                                      JsonDefaultsStorage::defaultFilePath());

  // The paste of Quick Paste goes to the application that was active before the panel: its
  // window is activated through the window manager, then Ctrl+V is typed; with no known
  // application no key is sent.
  ensureQuickPaste = [&]() -> QuickPastePanel* {
    if (quickPaste) return quickPaste.get();
    ClipboardManager* manager = delegate->clipboardManager();
    WindowSystem* windows = desktop.windowSystem();
    if (!manager || !windows) return nullptr;
    QuickPastePanel::Services panel;
    panel.windows = windows;
    panel.keystrokes = &desktop.keystrokeSender();
    panel.prompts = &itemPrompts;
    panel.tracking = tracking.get();
    panel.previouslyActiveApp = [&appTracking]() -> std::optional<RunningApplication> {
      return appTracking ? appTracking->resolvePreviouslyActiveApp() : std::nullopt;
    };
    panel.unseenWindowWasInFront = [&appTracking] {
      return appTracking && appTracking->unseenWindowWasInFront();
    };
    panel.themes = ThemeManager::shared();
    panel.snippets = &snippetLibrary;
    panel.numberRowKey = [](quint32 keycode) { return X11KeyTable::numberRowIndex(keycode); };
    panel.appIcon = [](const QString& bundle) { return AppIconCache::shared().icon(bundle); };
    panel.chooseFolder = [](const QString& title, const QString& start) {
      return QFileDialog::getExistingDirectory(nullptr, title, start);
    };
    quickPaste = std::make_unique<QuickPastePanel>(*manager, UserDefaults::standard(),
                                                   std::move(panel));
    return quickPaste.get();
  };

  AppIntents::Services intentServices;
  intentServices.history = [delegate] { return delegate->clipboardManager(); };
  intentServices.open = [delegate] { delegate->showClipboardHistoryWindow(); };
  intentServices.quitAfter = [delegate](int delayMs) {
    Dispatch::mainAsyncAfter(delayMs, delegate, [] { QCoreApplication::quit(); });
  };
  intentServices.paste = [&desktop]() { return pasteIntoActiveWindow(desktop); };
  intentServices.pasteReachesFront = [&desktop] {
    return desktop.keystrokeSender().reachesFrontWindow();
  };
  intentServices.hotkeys = hotkeyActions.hotkeySetActions();
  intentServices.transformationHotkeys = [&pasteHotkeys] {
    return AppHotkeys::transformationHotkeys(pasteHotkeys);
  };
  AppIntents intents(std::move(intentServices));

  InstanceService::Handlers handlers;
  handlers.reopen = [delegate] { delegate->applicationShouldHandleReopen(); };
  handlers.prepareForTermination = [delegate] { delegate->prepareForNewInstanceTermination(); };
  handlers.runAction = [&intents](const QString& action, bool* ok) {
    return intents.run(action, ok);
  };
  instanceService.setHandlers(std::move(handlers));
  if (servesBus)
    instanceRequests = &instanceService;
  else
    std::fprintf(stderr,
                 "zelkora: no session bus; a second start and `zelkora --action` cannot reach "
                 "this instance.\n");

  // The desktop's clipboard manager: a copy outlives the program that made it. A program that
  // quits hands its clipboard over; one that ends without doing so leaves the clipboard empty,
  // and the newest item of the history is offered again. The platform asks for this only when
  // the program that went had left a copy on the clipboard: one it cleared (a password manager
  // after its time) stays empty, and so does one of concealed content. A concealed newest item
  // is never put back on its own either, and nothing is while the history is locked (the copy
  // goes out through the history's gates).
  const QString keepClipboardKey = QStringLiteral("keepClipboardWhenOwnerQuits");
  const auto offerNewestItem = [delegate] {
    ClipboardManager* history = delegate->clipboardManager();
    if (!history || !PasteboardOutlet::isOpen()) return;
    ClipboardItemPtr newest;
    for (const ClipboardItemPtr& item : history->clipboardItems())
      if (!newest || item->date() > newest->date()) newest = item;
    if (!newest || newest->isConcealed()) return;
    DebugLog::console(QStringLiteral("[ClipboardManager] The clipboard lost its owner; the newest item "
                                "is offered again"));
    history->copyItemToPasteboard(newest);
  };
  desktop.setClipboardManager(UserDefaults::standard().boolForKey(keepClipboardKey, true),
                              offerNewestItem);
  QObject::connect(&UserDefaults::standard(), &UserDefaults::valueChanged, delegate,
                   [&desktop, keepClipboardKey](const QString& key) {
                     if (key == keepClipboardKey)
                       desktop.setClipboardManager(
                           UserDefaults::standard().boolForKey(keepClipboardKey, true));
                   });

  QObject::connect(&app, &QGuiApplication::applicationStateChanged, delegate,
                   [delegate](Qt::ApplicationState state) {
                     if (state == Qt::ApplicationActive) delegate->applicationDidBecomeActive();
                   });
  QObject::connect(&app, &QCoreApplication::aboutToQuit, delegate,
                   [delegate] { delegate->applicationWillTerminate(); });
  // `zelkora --action open` with nothing running starts the program (the other actions end in
  // the launcher): the start still opens the history, as the call would have.
  const bool openAtStart = launch.arguments.contains(QStringLiteral("--action"));
  Dispatch::mainAsync(delegate, [delegate, &intents, &instanceService, openAtStart] {
    delegate->applicationDidFinishLaunching();
    // What came in over the bus during the launch and still waits is answered now.
    instanceService.startAnsweringEveryCall();
    bool opened = false;
    if (openAtStart) intents.run(QStringLiteral("open"), &opened);
  });

  // A failed automatic export is told as a notification: the copy that caused it was made in
  // another program, with the history window closed.
  AutoExporter::setFailureReporter([&itemPrompts](const QString& message) {
    itemPrompts.deliverNotification(QStringLiteral("Automatic Export Failed"), message);
  });
  struct ForgetFailureReporter {
    ~ForgetFailureReporter() { AutoExporter::setFailureReporter({}); }
  } forgetFailureReporter;

  // A store folder that another user can change (the data was put there by hand, or the folder
  // changed since the move) is told at every start: that user could delete or replace the
  // history.
  if (QString foreign; !ForeignStoreCheck::folderIsPrivate(QFileInfo(storePath).absolutePath(),
                                                           &foreign)) {
    const QString message =
        QStringLiteral("The clipboard data is in a folder other users can change. ") + foreign +
        QStringLiteral(" Move it to a folder of your own in Settings › General › Clipboard Data "
                       "Location.");
    std::fprintf(stderr, "zelkora: %s\n", qUtf8Printable(message));
    itemPrompts.deliverNotification(QStringLiteral("Clipboard Data in an Unsafe Folder"), message);
  }
  QObject::connect(&stack, &HistoryStore::storeKeptAside, &app,
                   [&itemPrompts](const QString& asidePath, const QString&) {
                     itemPrompts.deliverNotification(
                         QStringLiteral("Zelkora"),
                         QStringLiteral("The clipboard history could not be read. It was kept as "
                                        "%1 and a new history was started.")
                             .arg(QFileInfo(asidePath).fileName()));
                   });

  // At logout the X server may go before the session asks the program to quit: Qt then ends the
  // process with exit() from inside the event loop, past aboutToQuit. The termination saves and
  // clears before that. When the watcher sees the hang-up first, the event loop then ends as at a
  // quit. When Qt sees it first (its warning comes just before its exit()), the steps run from
  // the message handler, and the process ends there: exit()'s clean-up would race the worker
  // threads. The exit handlers run the same steps for any other way out.
  static AppDelegate* runningDelegate = nullptr;
  runningDelegate = delegate;
  const DisplayHangupWatcher displayHangup([delegate] {
    std::fprintf(stderr, "zelkora: the X server closed the connection; quitting.\n");
    delegate->applicationWillTerminateWithoutDisplay();
    QCoreApplication::exit(1);
  });
  static QtMessageHandler qtMessages = nullptr;
  qtMessages = qInstallMessageHandler(
      [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        qtMessages(type, context, message);
        if (type != QtWarningMsg || !runningDelegate || !QCoreApplication::instance() ||
            QThread::currentThread() != QCoreApplication::instance()->thread() ||
            !message.startsWith(QLatin1String("The X11 connection broke")))
          return;
        runningDelegate->applicationWillTerminateWithoutDisplay();
        std::fflush(nullptr);
        std::_Exit(1);
      });
  std::atexit([] {
    if (runningDelegate) runningDelegate->applicationWillTerminateWithoutDisplay();
  });
  const int status = app.exec();
  runningDelegate = nullptr;
  qInstallMessageHandler(qtMessages);
  ClipboardManager::dropStoredHistoryReadAhead();
  togglePopupHistory = nullptr;
  delete welcomeWindow.data();
  delete whatsNewWindow.data();
  // Its pages hold the hotkeys, the rules and the paste hotkeys, which go before it.
  settingsWindow.reset();
  appDelegate.setHotkeyRegistrar(nullptr);
  ItemActionPrompts::setShared(nullptr);
  PasteboardOutlet::setGates({});
  RevealGate::setShared(nullptr);
  AuthenticationManager::setShared(nullptr);
  SnippetCreator::setShared(nullptr);
  SnippetLibrary::setShared(nullptr);
  speech.stop();
  TextToSpeechManager::setShared(nullptr);
  audioPlayer.stop();
  AudioPlayerManager::setShared(nullptr);
  AudioMetadataService::setShared(nullptr);
  MediaPlaybackFactory::setShared(nullptr);
  TextTransformations::setShared(nullptr);
  TransformationPasteHotkeyStore::setShared(nullptr);
  TransformationManager::setShared(nullptr);
  stack.setMirror(nullptr);
  if (mirror) mirror->stop();
  AppTrackingService::setShared(nullptr);
  SourceAppIcons::setProvider({});
  return status;
}
