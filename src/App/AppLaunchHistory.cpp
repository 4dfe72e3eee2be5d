// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QPointer>
#include <cstdio>

#include "App/AppLaunch.h"
#include "App/AppLaunchGuards.h"
#include "App/AppServices.h"
#include "App/DirectMigration.h"
#include "App/LinuxPlatform.h"
#include "Base/TemporaryFileArea.h"
#include "Base/UserDefaults.h"
#include "Capture/AppTrackingService.h"
#include "Capture/PasteboardCaptureControl.h"
#include "Diagnostics/AnalyticsManager.h"
#include "Diagnostics/CrashMonitor.h"
#include "History/ClipboardManager.h"
#include "LinkPreview/LinkPreviewCapture.h"
#include "Media/ImageTextExtractor.h"
#include "Snippets/SnippetMigration.h"
#include "Store/HistoryStore.h"
#include "Store/SettingsSyncManager.h"
#include "Sync/SyncStatusToasts.h"
#include "Ui/Kit/WidgetPrompts.h"
#include "Ui/Root/UnwrittenCopiesMark.h"

void AppLaunch::setUpStoreAndHistory() {
  linkPreviews = std::make_unique<LinkPreviewCapture>();
  services.runMigration = [] {
    DirectMigration::Locations locations =
        DirectMigration::currentLocations(UserDefaults::standard());
    locations.destination.clear();
    DirectMigration::runIfNeeded(UserDefaults::standard(), locations);
  };
  services.beginCrashSession = [] { return CrashMonitor::shared().beginSession(); };
  services.shareCrashReport = [](const CrashReport& report) { CrashMonitor::shared().share(report); };
  services.crashReportsAreMailed = crashReportsAreMailed;
  services.markCleanExit = [] { CrashMonitor::shared().markCleanExit(); };
  services.cleanupTemporaryFiles = [](qint64 age) { TemporaryFileArea::cleanupStaleFiles(age); };
  services.openStore = [this] {
    // The cloud mirror starts once the local store has loaded, when sync is on; the local store
    // never waits for it. With sync off no cloud database is opened in this process.
    openCloudMirror();
    SyncStatusToasts::installOn(*stack);
    stack->persistentContainer();
    SnippetMigration::migrateIfNeeded(*stack, UserDefaults::standard());
    describeSyncToDiagnostics();
  };
  services.startSettingsBackup = [] { SettingsSyncManager::shared().start(); };
  services.startAnalytics = [] { AnalyticsManager::shared(); };
  services.trackAppLaunch = [] { AnalyticsManager::shared().trackAppLaunch(); };
  services.makeHistory = [this] { return makeHistory(); };
}

std::unique_ptr<ClipboardManager> AppLaunch::makeHistory() {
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
          *linkPreviews, std::make_shared<ImageTextExtractor>(desktop.textRecognizer())));
  AppServices::connectHistory(*manager, *linkPreviews);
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
              QCoreApplication::translate("AppLaunch", "Copies Are Not Being Saved"),
              UnwrittenCopiesMark::text(reason));
      });
  QObject::connect(
      manager.get(), &ClipboardManager::unwrittenCopiesLost, manager.get(),
      [](int count, const QString& reason) {
        AppLaunchGuards::reportOnTheWayOut(
            QCoreApplication::translate("AppLaunch", "Copies Lost"),
            count == 1 ? QCoreApplication::translate("AppLaunch",
                                                     "1 copy could not be saved and is lost: %1")
                             .arg(reason)
                       : QCoreApplication::translate("AppLaunch",
                                                     "%1 copies could not be saved and are lost: %2")
                             .arg(QString::number(count), reason));
      });
  followSync(*manager);
  if (!capture->isPasteKeyMonitorInstalled())
    std::fprintf(stderr,
                 "zelkora: the X server offers no raw key events (XInput 2); sequential paste "
                 "and the paste stack do not follow Ctrl+V.\n");
  return manager;
}
