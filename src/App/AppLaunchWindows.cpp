// SPDX-License-Identifier: GPL-3.0-or-later
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QPointer>

#include "App/AppLaunch.h"
#include "App/AppUpdates.h"
#include "App/LinuxPlatform.h"
#include "App/StatusBarHistoryWindow.h"
#include "App/StatusItem.h"
#include "Base/ProgramInstallation.h"
#include "Capture/AppTrackingService.h"
#include "App/FrontmostAppTracking.h"
#include "Platform/KeyPressWatcher.h"
#include "Platform/Linux/X11/DesktopFacts.h"
#include "Platform/Linux/X11/X11PrimarySelection.h"
#include "Platform/SecretStore.h"
#include "Snippets/SnippetManager.h"
#include "Store/HistoryStore.h"
#include "Sync/SyncDebugHelper.h"
#include "Ui/About/AboutWindow.h"
#include "Ui/About/UpdateController.h"
#include "Ui/CopyPreview/CopyStackWindowController.h"
#include "Ui/CopyPreview/CopyPreviewViews.h"
#include "Ui/Kit/ScreenGeometry.h"
#include "Ui/Kit/ScreenProvider.h"
#include "Ui/Kit/WidgetPrompts.h"
#include "Ui/Preview/TextPreviewPopoverManager.h"
#include "Ui/QuickPaste/QuickPasteFiles.h"
#include "Ui/Settings/SettingsWindowController.h"
#include "Ui/Shelves/FileDragShakeMonitor.h"

// Prepares the windows that are built on demand: the history, the settings, About and the copy
// preview, together with the update checks. Each method stores factories or callbacks in the
// services, so all of them must run before makeDelegate moves these into the delegate.
// setUpOnboarding has to come before setUpSettingsWindow, which copies its callbacks.
// settingsPages collects entries from several methods and is read when the settings are first
// shown.
void AppLaunch::setUpHistoryWindow() {
  services.makeHistoryWindow = [this, startScreenCapture = startScreenCapture](
                                   ClipboardManager& manager) {
    StatusBarHistoryWindow::PasteServices paste;
    paste.startScreenTextCapture = startScreenCapture;
    paste.keystrokes = &desktop.keystrokeSender();
    // Taken as a plain pointer when the window is made, so the tracking has to outlive the window.
    paste.tracking = tracking.get();
    // appTracking is looked up at the time of the paste, since setupAppTracking may create it
    // later or not at all; without it no earlier application is named.
    paste.resolvePreviouslyActiveApp = [this]() -> std::optional<RunningApplication> {
      return appTracking ? appTracking->resolvePreviouslyActiveApp() : std::nullopt;
    };
    paste.unseenWindowWasInFront = [this] {
      return appTracking && appTracking->unseenWindowWasInFront();
    };
    return std::make_unique<StatusBarHistoryWindow>(
        manager, desktop.windowSystem(), &desktop.pointerWatcher(), std::move(paste), [this] {
          // The window ends the program through the delegate and not with a direct quit, so the
          // delegate's own way of terminating applies.
          if (delegate) delegate->terminate();
        });
  };
}

void AppLaunch::setUpSettingsWindow() {
  // This copies the callback as it is now. If setUpOnboarding had not run yet, the settings page
  // would keep an empty one.
  settingsPages.showWhatsNew = services.showWhatsNewWindow;
  settingsPages.showWelcome = [welcome = services.showWelcomeWindow] {
    if (welcome) welcome(true);
  };
  settingsPages.windowManagerName = &DesktopFacts::windowManagerName;
  settingsPages.trayHost = &DesktopFacts::trayHost;
  // Without a history window there is no placement to reset, and the call does nothing.
  settingsPages.resetHistoryWindow = [this] {
    if (HistoryWindowController* window = delegate ? delegate->historyWindowController() : nullptr)
      window->resetPlacement();
  };
  services.showSettingsWindow = [this](std::optional<QRect> anchor, const QString& section) {
    // The controller is built on the first call and kept until tearDown; later calls only show it.
    // Whatever its pages need must be in settingsPages by then, because they get a copy.
    if (!settingsWindow) {
      SettingsPageServices pages = settingsPages;
      // Read here and not in setUpSettingsWindow, because the delegate and its history do not
      // exist yet when that runs.
      pages.history = delegate ? delegate->clipboardManager() : nullptr;
      // Only a program that is not installed passes its own path for the start at login; an
      // installed one leaves the field as it is.
      if (!ProgramInstallation::installed())
        pages.loginItemBuildProgram = QCoreApplication::applicationFilePath();
      pages.snippets = snippetLibrary.get();
      pages.transfer.store = stack;
      pages.transfer.snippets = SnippetLibrary::shared();
      pages.transfer.appVersion = QStringLiteral(ZELKORA_VERSION);
      pages.sync.secrets = &SecretStore::shared();
      pages.sync.diagnostics = &SyncDebugHelper::shared();
      pages.sync.copyText = [](const QString& text) { QGuiApplication::clipboard()->setText(text); };
      settingsWindow = std::make_unique<SettingsWindowController>(pages);
    }
    // An unknown section name opens the general page, so a wrong name still shows the settings.
    settingsWindow->showSettingsWindow(
        anchor, SettingsSections::fromRawValue(section).value_or(SettingsSection::general));
  };
  // Holds its own copy of the callback, because services is emptied by makeDelegate while the
  // welcome window still calls this afterwards.
  openSyncSettings = [show = services.showSettingsWindow] {
    show(std::nullopt, QStringLiteral("sync"));
  };
}

// The update controller is made first, since the tray, the settings and the About window all lead
// to the same one. The lambdas reach it through this, so it must stay alive as long as they can be
// called.
void AppLaunch::setUpUpdatesAndAbout() {
  services.quit = [] { QCoreApplication::quit(); };
  // notifications is set by setUpPrompts, after the delegate exists; until then a message sent
  // this way is dropped.
  services.notify = [this](const QString& title, const QString& body) {
    if (notifications) notifications->deliverNotification(title, body);
  };
  // Update checks: asked for, every result is told; by itself, only a newer release.
  AppUpdates::Services updateServices;
  // Unlike services.notify, this one loses nothing: with no notifier yet, the undelivered callback
  // runs at once, and otherwise it is handed on for the notifier to use.
  updateServices.notify = [this](const QString& title, const QString& body,
                                 std::function<void()> undelivered) {
    if (notifications)
      notifications->deliverNotification(title, body, std::move(undelivered));
    else if (undelivered)
      undelivered();
  };
  updateServices.showMessage = &WidgetItemActionPrompts::showMessageWindow;
  updateServices.openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
  updates = std::make_unique<UpdateController>(
      AppUpdates::config(QCoreApplication::applicationFilePath(), std::move(updateServices)));
  updates->startAutomaticChecks();
  services.checkForUpdates = [this] { updates->checkForUpdates(); };
  // The settings get the same callback as the tray. It must be stored before the settings window
  // is first opened, which copies settingsPages.
  settingsPages.checkForUpdates = services.checkForUpdates;
  // The About window: a new one on every opening from the tray.
  AboutWindow::Services aboutServices;
  aboutServices.checkForUpdates = [this] { updates->checkForUpdates(); };
  aboutWindow = std::make_unique<AboutWindowController>(aboutServices);
  services.showAboutWindow = [this] { aboutWindow->showAboutFromMenu(); };
}

// Hands the pointer watcher and the alerts to the parts that need them, then installs the factory
// for the copy preview and the hook that runs once a controller exists. alerts must have been
// created before, because its plain pointer is taken here.
void AppLaunch::setUpCopyPreview() {
  services.pointerWatcher = &desktop.pointerWatcher();
  TextPreviewPopoverManager::setPointerWatcher(&desktop.pointerWatcher());
  services.alerts = alerts.get();
  // The copy preview at the top centre of the screen after each copy.
  copyPreviewKeys = desktop.makeKeyPressWatcher();
  services.makeCopyStackWindowController =
      [this](HistoryFeed& manager) -> std::unique_ptr<CopyStackWindowController> {
    CopyStackWindowController::Services copyPreview;
    copyPreview.pointer = &desktop.pointerWatcher();
    // This watcher belongs to the copy preview alone, apart from desktop.keyPressWatcher(), which
    // the selection popup uses. The controller gets a plain pointer, so copyPreviewKeys must
    // outlive it.
    copyPreview.keys = copyPreviewKeys.get();
    copyPreview.windowSystem = desktop.windowSystem();
    return std::make_unique<CopyStackWindowController>(
        &manager,
        [this]() -> std::optional<QRectF> {
          // Asked again on each call, because the tray icon can come later or be missing; without
          // an icon or a known frame the answer is nullopt.
          const StatusItem* item = delegate ? delegate->statusItem() : nullptr;
          const std::optional<QRect> frame = item ? item->buttonFrame() : std::nullopt;
          if (!frame) return std::nullopt;
          // The frame is in Qt's coordinates and is converted with the height of the primary
          // screen before the controller gets it.
          return ScreenGeometry::fromQt(QRectF(*frame), ScreenProvider::shared().primaryHeight());
        },
        copyPreview);
  };
  // The preview hover of the controller once it exists. The first controller also gets the shake
  // of a file drag: shaking files dragged out of the file manager opens the copy preview pinned with
  // them. The files come from the drag itself.
  services.copyStackWindowControllerCreated = [this](CopyStackWindowController& controller) {
    CopyPreviewViews::installPreviewHover(controller, &desktop.pointerWatcher());
    // The hover above is installed for each controller, the shake monitor only once.
    if (shakeMonitor) return;
    // QPointer turns null when the controller is destroyed. The monitor may live longer, and its
    // callbacks then report the preview as unavailable and do nothing instead of using a dead
    // object.
    QPointer<CopyStackWindowController> copyPreview(&controller);
    FileDragShakeMonitor::Target target;
    target.isAvailable = [copyPreview] { return !copyPreview.isNull(); };
    target.isPinned = [copyPreview] {
      return copyPreview && copyPreview->previewState() == CopyStackWindowController::PreviewState::pinned;
    };
    target.setPendingPinOnOpen = [copyPreview] {
      if (copyPreview) copyPreview->setPendingPinOnOpen(true);
    };
    target.showCopyPreviewWindow = [copyPreview](const QList<ClipboardItemPtr>& items,
                                              const QList<QUrl>& fallbackURLs) {
      if (copyPreview) copyPreview->showCopyPreviewWindow(items, fallbackURLs, false, true, false);
    };
    FileDragShakeMonitor::Services shake;
    shake.pointer = &desktop.pointerWatcher();
    shake.frontmostFileManager = [this]() -> std::optional<QString> {
      const std::optional<RunningApplication> app =
          tracking ? tracking->frontmostApplication() : std::nullopt;
      // Only a drag from a known file manager counts; no front application, one without an
      // identifier or any other program gives nullopt.
      if (!app || !app->bundleIdentifier || !QuickPasteFiles::isFileManager(*app->bundleIdentifier))
        return std::nullopt;
      return app->bundleIdentifier;
    };
    shake.readDraggedFiles = [this](QObject* context, std::function<void(QList<QUrl>)> done) {
      // In X11 drag and drop the dragged data is offered through the XdndSelection selection, so
      // the reader for selections is pointed at that one and asks for the list of URIs. It is
      // created at the first shake that needs it and then reused.
      if (!draggedFiles)
        draggedFiles = std::make_unique<X11PrimarySelection>("XdndSelection", "text/uri-list");
      draggedFiles->readText(context, [done = std::move(done)](std::optional<QString> text) {
        // A read that brings no text still calls done, with an empty list, so the monitor is not
        // left waiting.
        done(text ? FileDragShakeMonitor::parseUriList(*text) : QList<QUrl>());
      });
    };
    // From here on shakeMonitor is set, which makes the check above return early for later
    // controllers.
    shakeMonitor = std::make_unique<FileDragShakeMonitor>(std::move(target), std::move(shake));
    shakeMonitor->start();
  };
}
