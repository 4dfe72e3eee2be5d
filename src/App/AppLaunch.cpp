// SPDX-License-Identifier: GPL-3.0-or-later
#include "App/AppLaunch.h"

#include <QApplication>

#include "App/AppHotkeys.h"
#include "App/AppLaunchGuards.h"
#include "App/AppIntents.h"
#include "App/FrontmostAppTracking.h"
#include "App/HotkeyActions.h"
#include "App/InstanceBus.h"
#include "App/LinuxPlatform.h"
#include "App/MiddleButtonMonitor.h"
#include "App/PasswordPromptDialog.h"
#include "App/QuickPastePanel.h"
#include "App/SettingsFileNotices.h"
#include "App/SettingsFileWatcher.h"
#include "App/SettingsRevealGate.h"
#include "App/TextSelectionHooks.h"
#include "App/UiKitServices.h"
#include "Base/UserDefaults.h"
#include "Capture/AppIconCache.h"
#include "Capture/AppTrackingService.h"
#include "Capture/PasteboardCaptureControl.h"
#include "Diagnostics/CrashMonitor.h"
#include "Export/AutoExporter.h"
#include "LinkPreview/LinkPreviewCapture.h"
#include "Media/AudioMetadataExtractor.h"
#include "Media/AudioMetadataService.h"
#include "Media/AudioPlayerManager.h"
#include "Media/ImageTextExtractor.h"
#include "Media/TextToSpeechManager.h"
#include "Platform/KeyPressWatcher.h"
#include "Platform/Linux/DBus/TrayHostWatcher.h"
#include "Platform/Linux/X11/DisplayHangupWatcher.h"
#include "Platform/Linux/X11/X11PrimarySelection.h"
#include "Platform/MediaPlayback.h"
#include "Platform/PasteboardOutlet.h"
#include "Platform/SystemAppearance.h"
#include "Snippets/SnippetManager.h"
#include "Store/HistoryStore.h"
#include "Sync/CloudPushHandler.h"
#include "Sync/CloudStoreMirror.h"
#include "Text/TransformationManager.h"
#include "Text/TransformationPasteHotkey.h"
#include "Ui/About/AboutWindow.h"
#include "Ui/About/UpdateController.h"
#include "Ui/About/WhatsNewWindow.h"
#include "Ui/ContextMenu/TextTransformations.h"
#include "Ui/HistoryList/SourceAppIcons.h"
#include "Ui/Kit/WidgetPrompts.h"
#include "Ui/ScreenText/ScreenTextCaptureManager.h"
#include "Ui/Settings/SettingsWindowController.h"
#include "Ui/Shelves/FileDragShakeMonitor.h"
#include "Ui/StatusBar/ViewModes.h"
#include "Ui/Welcome/WelcomeWindow.h"
#include "Vault/PasswordAuthenticationManager.h"

AppLaunch::AppLaunch(QApplication& app, LinuxPlatform& desktop, AppDelegate::LaunchState& launch,
                     InstanceService& instanceService, bool servesBus, const QString& storePath)
    : app(app),
      desktop(desktop),
      launch(launch),
      instanceService(instanceService),
      servesBus(servesBus),
      storePath(storePath) {}

AppLaunch::~AppLaunch() = default;

AppLaunch::ForgetFailureReporter::~ForgetFailureReporter() {
  AutoExporter::setFailureReporter({});
}

bool AppLaunch::setUpDesktop() {
  // Safe Mode before the theme manager reads the theme.
  AppDelegate::enterSafeModeIfRequested(launch);
  // Themes and toasts, before anything can post a toast.
  // The cards and rows show the source application's icon from its desktop entry.
  SourceAppIcons::setProvider([](const QString& bundle, bool cachedOnly) {
    return cachedOnly ? AppIconCache::shared().cachedIcon(bundle)
                      : AppIconCache::shared().icon(bundle);
  });
  uiKit = UiKitServices::install(desktop.makeSystemAppearance(), desktop.compositingManagerRuns());

  pasteboard = desktop.clipboard();
  // The paste key's watcher sets up its X connection on a thread while the launch goes on.
  desktop.pasteKeyMonitor();
  desktop.fileManager();
  if (!pasteboard) {
    AppLaunchGuards::reportStartFailure(
        QStringLiteral("cannot reach the X clipboard; is this an X11 session?"));
    return false;
  }
  return true;
}

void AppLaunch::setUpSharedServices() {
  stack = &HistoryStore::shared();

  alerts = std::make_unique<WidgetAlerts>();
  revealGate = std::make_unique<SettingsRevealGate>();
  RevealGate::setShared(revealGate.get());
  // The one way items leave for the clipboard asks these gates.
  PasteboardOutlet::setGates(OpenGate::outletGates(*revealGate));
  // The password gates: the user's own password, typed into the program's prompt and checked by
  // PAM on a worker thread.
  passwordPrompt = std::make_unique<PasswordPromptDialog>();
  authentication = std::make_unique<PasswordAuthenticationManager>(
      desktop.passwordVerifier(), *passwordPrompt, UserDefaults::standard());
  AuthenticationManager::setShared(authentication.get());
  // The snippet library on the store; it loads once the store has.
  snippetLibrary = std::make_unique<SnippetManager>(*stack, UserDefaults::standard());
  SnippetLibrary::setShared(snippetLibrary.get());
  SnippetCreator::setShared(snippetLibrary.get());
  // The one reader of item text for every view (the engine starts on the first reading).
  speech = std::make_unique<TextToSpeechManager>(desktop.speechSynthesizer());
  TextToSpeechManager::setShared(speech.get());
  // The audio cards' one player and metadata, and Quick Look's media player.
  audioPlayer = std::make_unique<AudioPlayerManager>(desktop.audioPlayback());
  AudioPlayerManager::setShared(audioPlayer.get());
  audioMetadata = std::make_unique<AudioMetadataService>(
      std::make_shared<AudioMetadataExtractor>(desktop.audioTagReader()));
  AudioMetadataService::setShared(audioMetadata.get());
  mediaPlayback = desktop.makeMediaPlayback();
  MediaPlaybackFactory::setShared(mediaPlayback.get());
  CrashMonitor::Services crashServices = CrashMonitor::Services::system();
  crashServices.prompts = alerts.get();
  crashReportsAreMailed = !crashServices.supportAddress.isEmpty();
  CrashMonitor::shared().setServices(crashServices);
}

void AppLaunch::setUpTransformations() {
  // The user's text transformations, for the item menu, the capture and the paste hotkeys.
  transformations = std::make_unique<TransformationManager>(UserDefaults::standard());
  TransformationManager::setShared(transformations.get());
  pasteHotkeys = std::make_unique<TransformationPasteHotkeyStore>(UserDefaults::standard());
  TransformationPasteHotkeyStore::setShared(pasteHotkeys.get());
  menuTransformations = std::make_unique<ManagedTextTransformations>(*transformations);
  TextTransformations::setShared(menuTransformations.get());
}
