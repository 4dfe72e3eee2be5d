// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include "App/HistoryWindowController.h"
#include "App/PressTurns.h"
#include "App/StatusItem.h"
#include "Base/NotificationCenter.h"
#include "Diagnostics/CrashReport.h"
#include "Diagnostics/CrashReportPrompts.h"
#include "History/ClipboardManagerDelegate.h"

class ClipboardManager;
class CopyStackWindowController;
class HistoryErase;
class HistoryFeed;
class HistoryWindowEdges;
class PasteStackWindowController;
class PointerWatcher;
class UserDefaults;

// The global hotkeys and monitors as the application shell switches them: registered after
// launch and on every settings change, released while a shortcut is being recorded and at quit.
class HotkeyRegistrar {
 public:
  virtual ~HotkeyRegistrar() = default;
  // Registers what the settings ask for, changing only what differs from what is registered.
  virtual void registerHotkeys() = 0;
  // Releases every global hotkey and monitor.
  virtual void releaseAll() = 0;
};

// The one object that owns the running program: it starts it (settings repair, store, services,
// history, status item, windows, observers), turns copies into feedback, opens and closes the
// history window, answers a later start of the program and the actions, and shuts down.
// Main thread.
class CollectionWindowController;

class AppDelegate : public QObject, public ClipboardManagerDelegate {
  Q_OBJECT
 public:
  // What the launch builds and calls; tests hand in fakes. Each may be empty.
  struct Services {
    // First half of the launch.
    std::function<void()> runMigration;
    std::function<std::optional<CrashReport>()> beginCrashSession;
    std::function<void(const CrashReport&)> shareCrashReport;
    // Whether a shared crash report opens a mail draft (a support address is set), or only goes
    // to the clipboard; the prompt says which.
    bool crashReportsAreMailed = false;
    std::function<void()> markCleanExit;
    std::function<void(qint64 ageSeconds)> cleanupTemporaryFiles;
    std::function<void()> openStore;
    std::function<void()> startSettingsBackup;
    std::function<void()> startAnalytics;
    // Second half.
    std::function<std::unique_ptr<ClipboardManager>()> makeHistory;
    // Null (with the error) when the desktop offers no place for the status item.
    std::function<std::unique_ptr<StatusItem>(StatusItem::Actions, QString* error)> makeStatusItem;
    std::function<std::unique_ptr<HistoryWindowController>(ClipboardManager&)> makeHistoryWindow;
    // Answers the requests of other processes (`zelkora --action`, a second start) that came in
    // while the launch ran; called once the history window exists, before the rest of the launch.
    std::function<void()> answerPendingRequests;
    // Answers, between the steps of the launch, what other processes may ask meanwhile (whether
    // the program runs); their requests wait for answerPendingRequests or the launch's end.
    std::function<void()> answerQuestionsMeanwhile;
    std::function<void()> trackAppLaunch;
    std::function<void(HistoryErase&)> cleanupStaleLinkPreviews;
    // Frontmost-application tracking and the privacy clear on sleep and lock.
    std::function<void()> setupAppTracking;
    std::function<void()> setupPrivacyClearObservers;
    // The welcome and What's New windows; empty: not available. The welcome is shown at the
    // user's request (`fromHelpCenter`) or by the launch.
    std::function<void(bool fromHelpCenter)> showWelcomeWindow;
    std::function<void()> closeWelcomeWindow;
    std::function<void()> showWhatsNewWindow;
    // The About window (a new one on every request) and a user-initiated update check.
    std::function<void()> showAboutWindow;
    std::function<void()> checkForUpdates;
    // The Settings window on the page named by its raw value ("general", ...), placed near
    // `anchor` (the status icon) when given; empty: not available.
    std::function<void(std::optional<QRect> anchor, const QString& section)> showSettingsWindow;
    // A file to save to, chosen by the user; nothing when cancelled.
    std::function<std::optional<QString>(const QString& title, const QString& suggestedName)>
        chooseSaveFile;
    // The middle mouse button's way into Quick Paste: installs (once) and removes its watches.
    std::function<void()> registerMiddleMouseButtonMonitor;
    std::function<void()> removeMiddleMouseButtonMonitor;
    // The text-selection popup: follows its setting (asked at launch and after every settings
    // change; acts only on a change), and stops with its popup at quit or for a newer instance.
    std::function<void()> updateTextSelectionMonitoring;
    std::function<void()> stopTextSelectionMonitor;
    // Registers (true) or removes (false) the program's start at login; false when it could not
    // (the service says why to the user).
    std::function<bool(bool enabled)> setLoginItemEnabled;
    // Ends the program.
    std::function<void()> quit;
    // A desktop notification (title, body); empty: none.
    std::function<void(const QString& title, const QString& body)> notify;
    // Modal alerts (not owned); without one an alert answers with its first button.
    CrashReportPrompts* alerts = nullptr;
    // The pointer across the desktop (not owned); null: no hot edges, corners or indicator.
    PointerWatcher* pointerWatcher = nullptr;
    // The copy preview; empty: no preview. Made at the launch (and again on
    // use after the launch was cut short or the controller was dropped).
    std::function<std::unique_ptr<CopyStackWindowController>(HistoryFeed&)>
        makeCopyStackWindowController;
    // Runs right after each copy preview controller is made.
    std::function<void(CopyStackWindowController&)> copyStackWindowControllerCreated;
  };

  // What the platform told at launch.
  struct LaunchState {
    bool alternateHeld = false;  // Alt: Safe Mode
    bool superHeld = false;      // Super: reset and show the history window
    QStringList arguments;
    QString version = QStringLiteral(ZELKORA_VERSION);
    // Set by enterSafeModeIfRequested (which the initializer runs unless it ran before).
    bool safeModeHandled = false;
    bool safeModeTriggeredByAlternate = false;
    bool safeModeActivated = false;

    // Alt and Super as held when the user started the program on purpose: only for a start of
    // the program itself (not one that runs `--action`, as a desktop shortcut does), with no
    // other key held (a shortcut's own key) and no other modifier with them.
    void takeHeldModifiers(Qt::KeyboardModifiers held, bool otherKeyHeld, bool startedForAction);
  };

  // Safe Mode, when Alt asks for it or the settings do: backs up and removes the settings. Runs
  // before anything reads them (the theme manager among them); the initializer runs it when the
  // program has not.
  static void enterSafeModeIfRequested(LaunchState& launch);

  // The initializer: Safe Mode, the settings repair, the defaults and the observers.
  AppDelegate(Services services, LaunchState launch, QObject* parent = nullptr);
  ~AppDelegate() override;

  static AppDelegate* shared();

  // The launch: the first half, then (unless authentication is asked for) the second.
  void applicationDidFinishLaunching();
  void completeLaunchInitialization();

  // A newer instance takes over: gives up capture, hotkeys, the status item and the history.
  void prepareForNewInstanceTermination();
  // The last code of the program before it exits.
  void applicationWillTerminate();
  // The program ends because the display went first (the X server at logout): what the
  // termination saves and clears, without the windows, whose display is gone. Once.
  void applicationWillTerminateWithoutDisplay();
  // What every Quit entry asks for: the program ends through the quit service, after which
  // applicationWillTerminate runs.
  void terminate();

  // The program became the active application (one of its windows took the keyboard): the
  // hotkeys are registered again, and a pause for a shortcut recording that is still held ends.
  void applicationDidBecomeActive();

  // A tray host came or went on the desktop: a launch that found none shows its icon now.
  void trayHostChanged();

  // The program was started again while running: shows the history window.
  void applicationShouldHandleReopen();
  void showClipboardHistoryWindow();
  void toggleClipboardHistoryWindow(const std::optional<Notification>& notification = {});

  // The collection window, made on the first request and kept ("openOmniscientView", the
  // history toggle while the collections view is the active mode): the history window hides
  // and comes back when the collection window is closed ("closeOmniscientView").
  void showCollectionView();
  void restoreAfterCollectionsView();
  CollectionWindowController* collectionWindowController() const { return m_collection.get(); }

  // The global hotkeys (not owned; null: none).
  void setHotkeyRegistrar(HotkeyRegistrar* hotkeys) { m_hotkeys = hotkeys; }
  void registerHotkeys();
  void disableHotkeysForRecording();

  // Copy feedback.
  void clipboardManagerDidCopyFiles(const QList<QUrl>& urls, const std::optional<QString>& source,
                                    bool ignoresPreview) override;
  void clipboardManagerDidCopyText(ClipboardManager& manager, const QString& text,
                                   const std::optional<QString>& source,
                                   bool ignoresPreview) override;
  void clipboardManagerDidCopyImage(ClipboardManager& manager,
                                    const std::optional<QString>& source,
                                    bool ignoresPreview) override;

  // Safe Mode dialogs.
  void showSafeModeRecoveryDialog();
  void showRestoreInBatchesDialog();
  void showSafeModeOptionsDialog(int count);
  void exportSettingsBackup();

  // The system is about to sleep, or the screen was locked: the unpinned history is cleared
  // when the matching setting is on.
  void handleSystemSleep();
  void handleScreenLock();
  // The history needs the password again (with Settings::requireAuthOnOpen): the screen locked, the
  // machine goes to sleep. Every window that shows it closes (through the history gate).
  void lockHistory();

  // The paste stack panel. The hotkey closes a shown panel, or starts a new, empty stack and
  // opens a new panel at the pointer; the status menu brings a shown panel to the front, or
  // opens one keeping a stack that is already collecting.
  void togglePasteStackWindow();
  void showPasteStackWindowFromMenu();
  bool isPasteStackWindowVisible() const;

  // Welcome and What's New.
  void checkAndShowWelcomeScreen();
  void checkAndShowWhatsNew();
  void closeWelcomeScreen();

  ClipboardManager* clipboardManager() const { return m_clipboardManager.get(); }
  StatusItem* statusItem() const { return m_statusItem.get(); }
  HistoryWindowController* historyWindowController() const { return m_historyWindow.get(); }
  // The copy preview's controller, made on first use; null without a history or a maker.
  CopyStackWindowController* copyStackWindowController();
  // The "reopen copy preview" hotkey: closes a shown copy preview, else shows the newest item again
  // as a copy preview that stays until it is closed.
  void copyPreviewReopenHotkeyAction();
  // The file-shelf hotkey: the detached "File Shelf" window.
  void fileShelfHotkeyAction();
  // The history window controller, made on first use (none before the history exists).
  HistoryWindowController* ensureHistoryWindow();
  bool safeModeTriggeredByAlternate() const { return m_safeModeTriggeredByAlternate; }

  // The launch's settings steps, also used on their own.
  static void migrateClickActions(UserDefaults& defaults);
  static void applyUITestLaunchArguments(UserDefaults& defaults, const QStringList& arguments);

 private:
  // The launch after the history and its window: the status item, the observers, the hotkeys.
  void finishLaunch();
  // Runs `next` once the shown history window has drawn its first frame, or after a bound.
  void afterFirstFrameOfHistoryWindow(std::function<void()> next);
  void answerQuestionsMeanwhile();
  void handleUserDefaultsChange();
  // Installs or removes the middle button's watch by Settings::enableMiddleMouseButtonQuickPaste.
  void updateMiddleButtonMonitor();
  // Removes stale temporary files every six hours for as long as the program runs.
  void scheduleTemporaryFileSweep();
  void registerLaunchObservers();
  void presentCrashReportPrompt(const CrashReport& report);
  void showCrashReportPrompt(const CrashReport& report);
  StatusItem::Actions statusItemActions();
  // Makes the status item unless it exists; false (with `error`) when the desktop has no tray.
  bool installStatusItem(QString* error);
  // The launch goes on without a tray: the history is reached through the bus and the hotkeys,
  // and one desktop notification says so unless a tray comes first.
  void runWithoutStatusItem(const QString& error);
  void showHistoryWindowAfterWindowReset();
  void performToggleRequest(const std::optional<Notification>& notification,
                            const PressTurns::Finish& finish);
  void showHistoryWindowOnCopyIfNeeded();
  // The copy preview for the history items that stand for a copy, when the settings
  // ask for one. Runs a turn of the event loop after the copy was reported.
  enum class CopyKind { files, text, image };
  void showCopyPreviewIfNeeded(CopyKind kind, const QList<QUrl>& urls, const QString& trimmedText);
  // Queues the copy preview on the main queue, or only notes that the source application's
  // copies show none.
  void queueCopyPreview(CopyKind kind, bool ignoresPreview, const QList<QUrl>& urls,
                        const QString& trimmedText);
  void animateStatusItemForCopy();
  void releaseHotkeys();
  // The history locked: the windows held here are let go (made again when asked for).
  void dropWindowsOfLockedHistory();
  // The termination's records: the clean exit, the notes, the history's last writes and the
  // clear on quit.
  void saveForTermination();
  CrashReportPrompts::Answer ask(const CrashReportPrompts::Alert& alert);

  Services m_services;
  LaunchState m_launch;
  std::unique_ptr<ClipboardManager> m_clipboardManager;
  std::unique_ptr<StatusItem> m_statusItem;
  std::unique_ptr<HistoryWindowController> m_historyWindow;
  std::unique_ptr<CollectionWindowController> m_collection;
  bool m_mainWindowWasVisibleBeforeCollections = false;
  std::unique_ptr<HistoryWindowEdges> m_windowEdges;
  std::unique_ptr<CopyStackWindowController> m_copyStackWindowController;
  std::unique_ptr<PasteStackWindowController> m_pasteStackWindowController;
  HotkeyRegistrar* m_hotkeys = nullptr;

  bool m_hasCompletedInitialLaunch = false;
  bool m_hotkeysTemporarilyDisabled = false;
  // The history window's toggles (its hotkey, the tray icon's clicks), one after another.
  PressTurns m_historyToggles;
  bool m_isProcessingUserDefaultsChange = false;
  bool m_userDefaultsChangedDuringPass = false;
  // The Settings::startAtLogin value applied last; none before the first.
  std::optional<bool> m_lastLoginItemSetting;
  bool m_safeModeTriggeredByAlternate = false;
  bool m_safeModeActivatedThisLaunch = false;
  bool m_windowResetTriggered = false;
  bool m_terminated = false;
  // The launch has come to the status item (and wants it, when a tray comes later).
  bool m_statusItemWanted = false;
  // A second start asked for the history window before the launch was done.
  bool m_reopenAfterLaunch = false;
  QList<NotificationObserverToken> m_observers;
};
