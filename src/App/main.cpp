#include <fcntl.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QNetworkInformation>
#include <QSocketNotifier>
#include <QSystemTrayIcon>
#include <csignal>
#include <cstdio>
#include <memory>

#include "App/AppServices.h"
#include "App/LinuxPlatform.h"
#include "App/UiKitServices.h"
#include "Capture/AppTrackingService.h"
#include "Capture/PasteboardCaptureControl.h"
#include "History/ClipboardManager.h"
#include "LinkPreview/LinkPreviewCapture.h"
#include "Media/ImageTextExtractor.h"
#include "Platform/Pasteboard.h"
#include "Platform/SystemAppearance.h"
#include "Platform/WindowSystem.h"
#include "Store/CoreDataStack.h"
#include "Store/StoreInstanceLock.h"
#include "Sync/CloudKitSubscriptionManager.h"
#include "Sync/CloudPushHandler.h"
#include "Sync/CloudStoreMirror.h"
#include "Sync/SyncStatusToasts.h"

namespace {
// SIGINT and SIGTERM end the program through the event loop: the handler only writes to a pipe
// that a socket notifier on the main thread reads, so termination runs its normal clean-up.
int quitPipe[2] = {-1, -1};
void quitOnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] ssize_t written = ::write(quitPipe[1], &byte, 1);
}
}  // namespace

int main(int argc, char** argv) {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (qEnvironmentVariableIsEmpty("DISPLAY") && (platform.isEmpty() || platform.startsWith("xcb"))) {
    std::fprintf(stderr,
                 "zelkora: no X display (DISPLAY is not set); start Zelkora from an X11 session.\n");
    return 1;
  }
  if (platform.isEmpty()) qputenv("QT_QPA_PLATFORM", "xcb");

  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Zelkora"));
  QCoreApplication::setApplicationVersion(QStringLiteral(ZELKORA_VERSION));
  QApplication::setQuitOnLastWindowClosed(false);
  if (::pipe2(quitPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
    auto* notifier = new QSocketNotifier(quitPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
    std::signal(SIGINT, quitOnSignal);
    std::signal(SIGTERM, quitOnSignal);
  }

  LinuxPlatform desktop;

  // One instance per store: a second one would record every copy a second time.
  QString lockError;
  const std::unique_ptr<StoreInstanceLock> storeLock = StoreInstanceLock::acquire(
      CoreDataStack::customStoreURL().value_or(CoreDataStack::storeURL()), &lockError);
  if (!storeLock) {
    std::fprintf(stderr, "zelkora: %s; this instance quits.\n", qUtf8Printable(lockError));
    return 1;
  }

  // Themes and toasts, before anything can post a toast.
  const std::unique_ptr<UiKitServices> uiKit =
      UiKitServices::install(desktop.makeSystemAppearance(), desktop.compositingManagerRuns());

  // Until the application shell exists: open the store, create the history and record every copy.
  Pasteboard* pasteboard = desktop.clipboard();
  if (!pasteboard) {
    std::fprintf(stderr, "zelkora: cannot reach the X clipboard; is this an X11 session?\n");
    return 1;
  }

  // The cloud mirror starts once the local store has loaded, when sync is on; the local store
  // never waits for it. With sync off no cloud database is opened in this process.
  CoreDataStack& stack = CoreDataStack::shared();
  std::unique_ptr<CloudDatabase> cloud = desktop.makeCloudDatabaseForLaunch();
  std::unique_ptr<CloudStoreMirror> mirror;
  if (cloud) {
    mirror = std::make_unique<CloudStoreMirror>(*cloud);
    stack.setMirror(mirror.get());
  }
  SyncStatusToasts::installOn(stack);
  stack.persistentContainer();
  std::unique_ptr<AppTrackingService> tracking;
  if (WindowSystem* windowSystem = desktop.windowSystem()) {
    tracking = std::make_unique<AppTrackingService>(*windowSystem, desktop.appDirectory());
    AppTrackingService::setShared(tracking.get());
  }
  desktop.soundPlayer();
  LinkPreviewCapture linkPreviews;
  PasteboardCaptureControl capture(
      *pasteboard, AppServices::captureServices(tracking.get(), desktop.videoThumbnails()), nullptr,
      &desktop.pasteKeyMonitor());
  AppServices::installAppColorIcons();
  ClipboardManager manager(
      &capture, AppServices::historyServices(
                    linkPreviews, std::make_shared<ImageTextExtractor>(desktop.textRecognizer())));
  AppServices::connectHistory(manager, linkPreviews);
  manager.startNetworkMonitor();
  CloudPushHandler pushHandler(AppServices::pushServices(manager));
  const auto setUpPushes = [&pushHandler, &mirror] {
    if (!mirror || !mirror->isRunning()) return;
    CloudKitSubscriptionManager::shared().setupSubscriptions();
    pushHandler.setupCloudKitNotifications(nullptr);
  };
  stack.whenStoreLoaded(setUpPushes);
  if (mirror) {
    // A server that was not reachable at start: once it answers, the subscription and the
    // device token are set up as at a start with the server up. A network that comes or changes
    // makes the mirror ask again at once (where a reachability backend loads).
    QObject::connect(mirror.get(), &CloudStoreMirror::accountBecameAvailable, mirror.get(),
                     setUpPushes);
    mirror->followNetworkChanges(QNetworkInformation::instance());
  }
  if (!capture.isPasteKeyMonitorInstalled())
    std::fprintf(stderr,
                 "zelkora: the X server offers no raw key events (XInput 2); sequential paste "
                 "and the paste stack do not follow Ctrl+V.\n");
  QObject::connect(&app, &QCoreApplication::aboutToQuit, &manager,
                   [&manager] { manager.prepareForTermination(); });

  QSystemTrayIcon tray(QIcon::fromTheme(QStringLiteral("edit-paste")));
  QMenu menu;
  QObject::connect(menu.addAction(QStringLiteral("Quit Zelkora")), &QAction::triggered, &app,
                   &QCoreApplication::quit);
  tray.setContextMenu(&menu);
  tray.setToolTip(QStringLiteral("Zelkora"));
  if (QSystemTrayIcon::isSystemTrayAvailable())
    tray.show();
  else
    std::fprintf(stderr, "zelkora: no system tray host found; running without a status icon.\n");
  QObject::connect(&stack, &CoreDataStack::storeKeptAside, &tray,
                   [&tray](const QString& asidePath, const QString&) {
                     if (!tray.isVisible()) return;
                     tray.showMessage(
                         QStringLiteral("Zelkora"),
                         QStringLiteral("The clipboard history could not be read. It was kept as "
                                        "%1 and a new history was started.")
                             .arg(QFileInfo(asidePath).fileName()),
                         QSystemTrayIcon::Warning, 15000);
                   });

  const int status = app.exec();
  stack.setMirror(nullptr);
  if (mirror) mirror->stop();
  AppTrackingService::setShared(nullptr);
  return status;
}
