// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "App/AppDelegate.h"
#include "Ui/Settings/SettingsPage.h"

class AboutWindowController;
class AppHotkeys;
class AppIntents;
class AppTrackingService;
class AudioMetadataService;
class AudioPlayerManager;
class CloudDatabase;
class CloudPushHandler;
class CloudStoreMirror;
class DisplayHangupWatcher;
class FileDragShakeMonitor;
class FrontmostAppTracking;
class HistoryStore;
class HotkeyActions;
class ImageTextExtractor;
class InstanceService;
class KeyPressWatcher;
class LinkPreviewCapture;
class LinuxPlatform;
class ManagedTextTransformations;
class MediaPlaybackFactory;
class MiddleButtonMonitor;
class Pasteboard;
class PasteboardCaptureControl;
class PasswordAuthenticationManager;
class PasswordPromptDialog;
class QApplication;
class QuickPastePanel;
class ScreenTextCaptureManager;
class SettingsFileWatcher;
class SettingsRevealGate;
class SettingsWindowController;
class SnippetManager;
class TextSelectionHooks;
class TextToSpeechManager;
class TransformationManager;
class TransformationPasteHotkeyStore;
class TrayHostWatcher;
class UiKitServices;
class UpdateController;
class ViewModes;
class WelcomeWindow;
class WhatsNewWindow;
class WidgetAlerts;
class WidgetItemActionPrompts;
class X11PrimarySelection;

// Sends the paste shortcut to the window that has the keyboard: Ctrl+Shift+V for terminals,
// Ctrl+V for the rest, after the modifier keys the user still holds are released.
bool pasteIntoActiveWindow(LinuxPlatform& desktop);
// Whether the window that has the keyboard is a terminal's.
bool activeWindowIsTerminal(LinuxPlatform& desktop);

// What the launch makes after its guards, and the steps that make it. main() calls the steps one
// after another, in this order: each step makes its parts and fills in the delegate's services,
// and a later step may use what an earlier one made. The parts are held in the order they are
// made, so they go in the reverse order at the end, as they would as main()'s own. Main thread.
class AppLaunch {
 public:
  AppLaunch(QApplication& app, LinuxPlatform& desktop, AppDelegate::LaunchState& launch,
            InstanceService& instanceService, bool servesBus, const QString& storePath);
  ~AppLaunch();
  AppLaunch(const AppLaunch&) = delete;
  AppLaunch& operator=(const AppLaunch&) = delete;

  // Safe Mode, the source applications' icons, themes and toasts, the clipboard and the paste
  // key's watcher. False (told to the user) when there is no X clipboard.
  bool setUpDesktop();
  // The gates of the clipboard and the password, the snippet library, speech, audio and media,
  // and the crash monitor's prompts.
  void setUpSharedServices();
  // The migration, the crash session, the store with the cloud mirror, the settings backup, the
  // analytics and the history with its capture.
  void setUpStoreAndHistory();
  // Screen text capture, started by the hotkey, the tray menu, the footer and the edge menu.
  void setUpScreenCapture();
  // The tray icon, made once a tray host is there.
  void setUpTray();
  // The history window.
  void setUpHistoryWindow();
  // The answers to other processes during the launch, the stale link previews, the file chooser
  // of a save, the tracking of the active application, the privacy clear on sleep and lock, and
  // the start at login.
  void setUpSession();
  // The middle mouse button's way into Quick Paste.
  void setUpMiddleButton();
  // The popup over text selected in other applications.
  void setUpSelectionPopup();
  // The welcome and What's New windows.
  void setUpOnboarding();
  // The automatic exporter's folder panel.
  void setUpExportPanel();
  // The Settings window, made on its first request.
  void setUpSettingsWindow();
  // Quit, notifications, update checks and the About window.
  void setUpUpdatesAndAbout();
  // The copy preview and the shake of a file drag.
  void setUpCopyPreview();
  // The user's text transformations and their paste hotkeys.
  void setUpTransformations();
  // The delegate that runs the launch.
  void makeDelegate();
  // The view modes of the tray menu and the floating window's place, acting on the delegate's
  // windows.
  void setUpViewModes();
  // The global hotkeys.
  void setUpHotkeys();
  // The prompts and notifications of the history, the tray's return, the settings file watch.
  void setUpPrompts();
  // Quick Paste, made on first use.
  void setUpQuickPaste();
  // The actions and the program's object on the bus.
  void answerOtherProcesses();
  // The desktop's clipboard manager: the newest item offered again when its owner goes.
  void keepClipboardWhenOwnerQuits();
  // The delegate's launch, once the event loop runs.
  void finishLaunchingSoon();
  // Failed automatic exports, a store folder others can change and a store kept aside.
  void reportStoreTrouble();
  // The termination steps when the X server goes, and at any other way out.
  void endWithTheDisplay();
  // After the event loop: what the launch set up is released, in its order.
  void tearDown();

 private:
  // The history with its capture, and what sync does with it.
  std::unique_ptr<ClipboardManager> makeHistory();
  // The cloud mirror of the store, when sync is on.
  void openCloudMirror();
  // The sync diagnostics read the program's own store, cloud database and deletion journal.
  void describeSyncToDiagnostics();
  // Cloud pushes into the history, and the network followed once the history is in.
  void followSync(ClipboardManager& manager);

  QApplication& app;
  LinuxPlatform& desktop;
  AppDelegate::LaunchState& launch;
  InstanceService& instanceService;
  const bool servesBus;
  const QString storePath;

  std::unique_ptr<UiKitServices> uiKit;
  Pasteboard* pasteboard = nullptr;
  HistoryStore* stack = nullptr;
  std::unique_ptr<WidgetAlerts> alerts;
  std::unique_ptr<SettingsRevealGate> revealGate;
  std::unique_ptr<PasswordPromptDialog> passwordPrompt;
  std::unique_ptr<PasswordAuthenticationManager> authentication;
  std::unique_ptr<SnippetManager> snippetLibrary;
  std::unique_ptr<TextToSpeechManager> speech;
  std::unique_ptr<AudioPlayerManager> audioPlayer;
  std::unique_ptr<AudioMetadataService> audioMetadata;
  std::unique_ptr<MediaPlaybackFactory> mediaPlayback;
  bool crashReportsAreMailed = false;

  std::unique_ptr<CloudDatabase> cloud;
  std::unique_ptr<CloudStoreMirror> mirror;
  std::unique_ptr<AppTrackingService> tracking;
  std::unique_ptr<FrontmostAppTracking> appTracking;
  std::unique_ptr<PasteboardCaptureControl> capture;
  std::unique_ptr<LinkPreviewCapture> linkPreviews;
  std::unique_ptr<CloudPushHandler> pushHandler;
  AppDelegate* delegate = nullptr;
  InstanceService* instanceRequests = nullptr;
  AppDelegate::Services services;

  std::shared_ptr<ImageTextExtractor> captureRecognizer;
  std::unique_ptr<ScreenTextCaptureManager> screenCapture;
  std::function<void()> startScreenCapture;
  // The view modes act on the history window the delegate holds (made before the launch runs).
  ViewModes* viewModes = nullptr;
  std::unique_ptr<TrayHostWatcher> trayHosts;
  // The middle mouse button opens and closes Quick Paste on the hotkeys' gate.
  std::function<void()> togglePopupHistory;
  std::unique_ptr<MiddleButtonMonitor> middleButton;
  std::unique_ptr<TextSelectionHooks> textSelection;
  // The welcome window, made on first use and dropped when the flow ends; What's New likewise
  // until its window is closed.
  QPointer<WelcomeWindow> welcomeWindow;
  QPointer<WhatsNewWindow> whatsNewWindow;
  // The welcome's sync page links to the cloud database settings (set once the window exists).
  std::function<void()> openSyncSettings;
  // The Settings window's controller, made on the first request (the history exists by then).
  std::unique_ptr<SettingsWindowController> settingsWindow;
  // What the pages reach besides the history, filled in as those exist.
  SettingsPageServices settingsPages;
  WidgetItemActionPrompts* notifications = nullptr;
  std::unique_ptr<UpdateController> updates;
  std::unique_ptr<AboutWindowController> aboutWindow;
  std::unique_ptr<KeyPressWatcher> copyPreviewKeys;
  std::unique_ptr<X11PrimarySelection> draggedFiles;
  std::unique_ptr<FileDragShakeMonitor> shakeMonitor;
  std::unique_ptr<TransformationManager> transformations;
  std::unique_ptr<TransformationPasteHotkeyStore> pasteHotkeys;
  std::unique_ptr<ManagedTextTransformations> menuTransformations;
  std::unique_ptr<AppDelegate> appDelegate;
  std::unique_ptr<ViewModes> viewModeSwitch;
  std::unique_ptr<QuickPastePanel> quickPaste;
  std::function<QuickPastePanel*()> ensureQuickPaste;
  std::unique_ptr<HotkeyActions> hotkeyActions;
  std::unique_ptr<AppHotkeys> hotkeys;
  std::unique_ptr<WidgetItemActionPrompts> itemPrompts;
  std::unique_ptr<SettingsFileWatcher> settingsWatcher;
  std::unique_ptr<AppIntents> intents;
  // The quit a "close" asked for comes only while this is still the turn it was asked in (a
  // later action calls it off by moving it on).
  quint64 quitTurn = 0;
  // The exporter's failure reporter is dropped here at the end, before what it reaches.
  struct ForgetFailureReporter {
    ~ForgetFailureReporter();
  };
  std::unique_ptr<ForgetFailureReporter> forgetFailureReporter;
  std::unique_ptr<const DisplayHangupWatcher> displayHangup;
};
