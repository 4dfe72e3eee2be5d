// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QApplication>
#include <QThread>
#include <cstdio>
#include <cstdlib>

#include "App/AppHotkeys.h"
#include "App/AppIntents.h"
#include "App/AppLaunch.h"
#include "App/HistoryWindowController.h"
#include "App/HotkeyActions.h"
#include "App/InstanceBus.h"
#include "App/LinuxPlatform.h"
#include "App/SettingsFileNotices.h"
#include "App/SettingsFileWatcher.h"
#include "App/SettingsRevealGate.h"
#include "Base/Dispatch.h"
#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Capture/AppTrackingService.h"
#include "Diagnostics/DebugLog.h"
#include "History/ClipboardManager.h"
#include "History/HistoryCopy.h"
#include "History/HistoryLoader.h"
#include "Items/ClipboardItem.h"
#include "Media/AudioMetadataService.h"
#include "Media/AudioPlayerManager.h"
#include "Media/TextToSpeechManager.h"
#include "Platform/KeystrokeSender.h"
#include "Platform/Linux/DBus/TrayHostWatcher.h"
#include "Platform/Linux/JsonDefaultsStorage.h"
#include "Platform/Linux/Portal/RemoteDesktopPortal.h"
#include "Platform/Linux/X11/DisplayHangupWatcher.h"
#include "Platform/MediaPlayback.h"
#include "Platform/PasteboardOutlet.h"
#include "Snippets/SnippetManager.h"
#include "Store/HistoryStore.h"
#include "Sync/CloudStoreMirror.h"
#include "Text/TransformationManager.h"
#include "Text/TransformationPasteHotkey.h"
#include "Ui/ContextMenu/TextTransformations.h"
#include "Ui/HistoryList/SourceAppIcons.h"
#include "Ui/Kit/WidgetPrompts.h"
#include "Ui/Welcome/WelcomeWindow.h"
#include "Ui/About/WhatsNewWindow.h"
#include "Ui/Settings/SettingsWindowController.h"
#include "Vault/PasswordAuthenticationManager.h"

namespace {
// The delegate while the event loop runs, for the ways out that pass the loop's end.
AppDelegate* runningDelegate = nullptr;
QtMessageHandler qtMessages = nullptr;
}  // namespace

void AppLaunch::makeDelegate() {
  appDelegate = std::make_unique<AppDelegate>(std::move(services), launch);
  delegate = appDelegate.get();
}

void AppLaunch::setUpPrompts() {
  itemPrompts = std::make_unique<WidgetItemActionPrompts>([delegate = delegate]() -> QWidget* {
    HistoryWindowController* window = delegate->historyWindowController();
    return window ? window->window() : nullptr;
  });
  ItemActionPrompts::setShared(itemPrompts.get());
  notifications = itemPrompts.get();
  // A launch that found no tray shows its icon once one comes.
  QObject::connect(trayHosts.get(), &TrayHostWatcher::changed, delegate,
                   [delegate = delegate] { delegate->trayHostChanged(); });
  // Settings written to the file by another program take effect in the open windows.
  settingsWatcher = std::make_unique<SettingsFileWatcher>(UserDefaults::standard(),
                                                          JsonDefaultsStorage::defaultFilePath());
  // What the log says of the settings file the user is told too (a small window of ours where
  // no notification service answers).
  settingsNotices = std::make_unique<SettingsFileNotices>(
      UserDefaults::standard(), [prompts = itemPrompts.get()](const QString& title, const QString& body) {
        prompts->deliverNotification(title, body, [title, body] {
          WidgetItemActionPrompts::showMessageWindow(title, body);
        });
      });
}

void AppLaunch::answerOtherProcesses() {
  AppIntents::Services intentServices;
  intentServices.history = [delegate = delegate] { return delegate->clipboardManager(); };
  intentServices.open = [delegate = delegate] { delegate->showClipboardHistoryWindow(); };
  intentServices.quitAfter = [this](int delayMs) {
    const quint64 turn = ++quitTurn;
    Dispatch::mainAsyncAfter(delayMs, delegate, [this, turn] {
      if (turn == quitTurn) QCoreApplication::quit();
    });
  };
  intentServices.keepRunning = [this] { ++quitTurn; };
  intentServices.paste = [this]() { return pasteIntoActiveWindow(desktop); };
  intentServices.pasteReachesFront = [this] {
    return desktop.keystrokeSender().reachesFrontWindow();
  };
  intentServices.pasteLeftToUser = [this] { return desktop.keystrokeSender().leftLastToUser(); };
  intentServices.pasteAsksFirst = [this] { return desktop.keystrokeSender().asksBeforeTyping(); };
  intentServices.hotkeys = hotkeyActions->hotkeySetActions();
  intentServices.transformationHotkeys = [this] {
    return AppHotkeys::transformationHotkeys(*pasteHotkeys);
  };
  intents = std::make_unique<AppIntents>(std::move(intentServices));
  // While the desktop asks the user whether the program may type (GNOME's portal, after every
  // start of the program there), the user is told what waits, whatever asked for the paste: its
  // question may open behind the window in front, and a hotkey has no terminal to say it in.
  NotificationCenter::defaultCenter().addObserver(
      RemoteDesktopPortal::kConsentAwaitedNotification, delegate, [this](const Notification&) {
        if (notifications)
          notifications->deliverNotification(
              QCoreApplication::translate("AppLaunch", "Zelkora asks to type the paste"),
              QCoreApplication::translate(
                  "AppLaunch",
                  "Answer the desktop's question whether Zelkora may use your "
                  "keyboard. The item is copied: press Ctrl+V to paste it this "
                  "time; once allowed, Zelkora pastes for you."));
      });

  InstanceService::Handlers handlers;
  handlers.reopen = [delegate = delegate] { delegate->applicationShouldHandleReopen(); };
  handlers.prepareForTermination = [delegate = delegate] {
    delegate->prepareForNewInstanceTermination();
  };
  handlers.runAction = [this](const QString& action, AppIntents::Answer answer) {
    intents->run(action, std::move(answer));
  };
  instanceService.setHandlers(std::move(handlers));
  if (servesBus)
    instanceRequests = &instanceService;
  else
    std::fprintf(stderr,
                 "zelkora: no session bus; a second start and `zelkora --action` cannot reach "
                 "this instance.\n");
}

void AppLaunch::keepClipboardWhenOwnerQuits() {
  // A copy outlives the program that made it. A program that quits hands its clipboard over;
  // one that ends without doing so leaves the clipboard empty, and the newest item of the
  // history is offered again. The platform asks for this only when the program that went had
  // left a copy on the clipboard: one it cleared (a password manager after its time) stays
  // empty, and so does one of concealed content. A concealed newest item is never put back on
  // its own either, and nothing is while the history is locked (the copy goes out through the
  // history's gates).
  const auto offerNewestItem = [delegate = delegate] {
    ClipboardManager* history = delegate->clipboardManager();
    if (!history || !PasteboardOutlet::isOpen()) return;
    ClipboardItemPtr newest;
    for (const ClipboardItemPtr& item : history->clipboardItems())
      if (!newest || item->date() > newest->date()) newest = item;
    if (!newest || newest->isConcealed()) return;
    DebugLog::console(QStringLiteral("[ClipboardManager] The clipboard lost its owner; the newest item "
                                "is offered again"));
    history->copyBack().copyItemToPasteboard(newest);
  };
  desktop.setClipboardManager(Settings::keepClipboardWhenOwnerQuits.get(), offerNewestItem);
  QObject::connect(&UserDefaults::standard(), &UserDefaults::valueChanged, delegate,
                   [this](const QString& key) {
                     if (key == Settings::keepClipboardWhenOwnerQuits.key())
                       desktop.setClipboardManager(Settings::keepClipboardWhenOwnerQuits.get());
                   });
}

void AppLaunch::finishLaunchingSoon() {
  QObject::connect(&app, &QGuiApplication::applicationStateChanged, delegate,
                   [delegate = delegate](Qt::ApplicationState state) {
                     if (state == Qt::ApplicationActive) delegate->applicationDidBecomeActive();
                   });
  QObject::connect(&app, &QCoreApplication::aboutToQuit, delegate,
                   [delegate = delegate] { delegate->applicationWillTerminate(); });
  // `zelkora --action open` with nothing running starts the program (the other actions end in
  // the launcher): the start still opens the history, as the call would have.
  const bool openAtStart = launch.arguments.contains(QStringLiteral("--action"));
  Dispatch::mainAsync(delegate, [this, openAtStart] {
    delegate->applicationDidFinishLaunching();
    // What came in over the bus during the launch and still waits is answered now.
    instanceService.startAnsweringEveryCall();
    bool opened = false;
    if (openAtStart) intents->run(QStringLiteral("open"), &opened);
  });
}

void AppLaunch::endWithTheDisplay() {
  // At logout the X server may go before the session asks the program to quit: Qt then ends the
  // process with exit() from inside the event loop, past aboutToQuit. The termination saves and
  // clears before that. When the watcher sees the hang-up first, the event loop then ends as at a
  // quit. When Qt sees it first (its warning comes just before its exit()), the steps run from
  // the message handler, and the process ends there: exit()'s clean-up would race the worker
  // threads. The exit handlers run the same steps for any other way out.
  runningDelegate = delegate;
  displayHangup = std::make_unique<const DisplayHangupWatcher>([delegate = delegate] {
    std::fprintf(stderr, "zelkora: the X server closed the connection; quitting.\n");
    delegate->applicationWillTerminateWithoutDisplay();
    QCoreApplication::exit(1);
  });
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
}

void AppLaunch::tearDown() {
  runningDelegate = nullptr;
  qInstallMessageHandler(qtMessages);
  HistoryLoader::dropStoredHistoryReadAhead();
  togglePopupHistory = nullptr;
  delete welcomeWindow.data();
  delete whatsNewWindow.data();
  // Its pages hold the hotkeys, the rules and the paste hotkeys, which go before it.
  settingsWindow.reset();
  appDelegate->setHotkeyRegistrar(nullptr);
  ItemActionPrompts::setShared(nullptr);
  PasteboardOutlet::setGates({});
  RevealGate::setShared(nullptr);
  AuthenticationManager::setShared(nullptr);
  SnippetCreator::setShared(nullptr);
  SnippetLibrary::setShared(nullptr);
  speech->stop();
  TextToSpeechManager::setShared(nullptr);
  audioPlayer->stop();
  AudioPlayerManager::setShared(nullptr);
  AudioMetadataService::setShared(nullptr);
  MediaPlaybackFactory::setShared(nullptr);
  TextTransformations::setShared(nullptr);
  TransformationPasteHotkeyStore::setShared(nullptr);
  TransformationManager::setShared(nullptr);
  stack->setMirror(nullptr);
  if (mirror) mirror->stop();
  AppTrackingService::setShared(nullptr);
  SourceAppIcons::setProvider({});
}
