// SPDX-License-Identifier: GPL-3.0-or-later
#include "App/AppDelegate.h"

#include "Base/Settings.h"
#include "History/HistoryWarmup.h"
#include "Ui/Collection/CollectionWindowController.h"
#include "Ui/Collection/CollectionContentView.h"
#include "App/CollectionGridServices.h"
#include "App/StatusBarHistoryWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <QWidget>
#include <cstdio>
#include <limits>
#include <utility>

#include "App/CopyFeedback.h"
#include "App/HistoryWindowEdges.h"
#include "App/IgnoredApps.h"
#include "App/SafeMode.h"
#include "App/SettingsRevealGate.h"
#include "History/HistoryEditing.h"
#include "Vault/AuthenticationManager.h"
#include "Ui/Kit/ItemFreeWindows.h"
#include "Vault/HistoryGate.h"
#include "App/SettingsSanitizer.h"
#include "Base/Clock.h"
#include "Base/CountText.h"
#include "Base/Dispatch.h"
#include "Base/SaveFileWriting.h"
#include "Base/SettingsDefaults.h"
#include "Base/TemporaryFileArea.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "Export/SettingsDocument.h"
#include "History/ClipboardManager.h"
#include "History/HistoryPaste.h"
#include "History/HistorySavePipeline.h"
#include "Ui/CopyPreview/CopyStackWindowController.h"
#include "Items/AppNotifications.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Shelves/PasteStackWindowController.h"
#include "Diagnostics/ReviewManager.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Root/DetachedCardWindowManager.h"
#include "Ui/Kit/ScreensLeft.h"
#include "Ui/HistoryList/ItemDragCoordinator.h"

using LogType = DebugConfig::LogType;
namespace Log = DebugLog;

namespace {

AppDelegate* g_shared = nullptr;

constexpr int kStoreWaitMs = 100;
constexpr int kHotkeyRecordingLimitMs = 30000;
constexpr qint64 kTemporaryFileAgeSeconds = TemporaryFileArea::kStaleAgeSeconds;
constexpr int kTemporaryFileSweepMs = int(TemporaryFileArea::kSweepIntervalSeconds * 1000);
constexpr int kSafeModeDialogDelayMs = 2000;
constexpr int kWindowResetDelayMs = 800;
constexpr int kUITestWindowDelayMs = 500;
constexpr int kCrashPromptDelayMs = 100;
constexpr int kStickyNotesRestoreDelayMs = 500;
constexpr int kStickyNotesRestoreRetries = 5;
constexpr int kWelcomeDelayMs = 500;
constexpr int kWhatsNewDelayMs = 1000;
// How long a launch without a tray waits for one before it says how to reach the history.
constexpr int kNoTrayNoticeDelayMs = 5000;
// How long the launch waits for the first frame of a history window shown during it.
constexpr int kFirstFrameWaitMs = 250;

const QString kToggleNotification = QStringLiteral("ToggleClipboardHistoryWindow");
const QString kCloseNotification = QStringLiteral("CloseClipboardHistoryWindow");

UserDefaults& defaults() { return UserDefaults::standard(); }

void print(const QString& line) { DebugLog::console(line); }

}  // namespace

AppDelegate* AppDelegate::shared() { return g_shared; }

void AppDelegate::LaunchState::takeHeldModifiers(Qt::KeyboardModifiers held, bool otherKeyHeld,
                                                 bool startedForAction) {
  const Qt::KeyboardModifiers others =
      held & ~(Qt::AltModifier | Qt::MetaModifier | Qt::KeypadModifier | Qt::GroupSwitchModifier);
  const bool onPurpose = !startedForAction && !otherKeyHeld && others == Qt::NoModifier;
  alternateHeld = onPurpose && held.testFlag(Qt::AltModifier);
  superHeld = onPurpose && held.testFlag(Qt::MetaModifier);
}

void AppDelegate::enterSafeModeIfRequested(LaunchState& launch) {
  if (launch.safeModeHandled) return;
  launch.safeModeHandled = true;
  UserDefaults& settings = defaults();
  if (launch.alternateHeld) {
    SafeMode::requestFromModifierKey(settings);
    launch.safeModeTriggeredByAlternate = true;
  }
  if (SafeMode::enterIfRequested(settings)) launch.safeModeActivated = true;
}

AppDelegate::AppDelegate(Services services, LaunchState launch, QObject* parent)
    : QObject(parent), m_services(std::move(services)), m_launch(std::move(launch)) {
  UserDefaults& settings = defaults();
  enterSafeModeIfRequested(m_launch);
  m_safeModeTriggeredByAlternate = m_launch.safeModeTriggeredByAlternate;
  m_safeModeActivatedThisLaunch = m_launch.safeModeActivated;
  m_windowResetTriggered = m_launch.superHeld;

  const QStringList repaired = SettingsSanitizer::sanitizeStoredSettings(settings);
  if (!repaired.isEmpty())
    print(QStringLiteral("[SettingsSanitizer] Sanitized keys at launch: ") +
          SettingsSanitizer::describe(repaired));

  // Every setting's default, from the one table that the settings window reads too.
  SettingsDefaults::registerDefaults(settings);
  if (!Settings::enableImageTextSearch.isStored(settings))
    Settings::enableImageTextSearch.set(true, settings);

  NotificationCenter& center = NotificationCenter::defaultCenter();
  m_observers.append(center.addObserver(UserDefaults::didChangeNotification(), this,
                                        [this](const Notification&) {
                                          handleUserDefaultsChange();
                                        }));
  m_observers.append(center.addObserver(
      AppNotifications::settingsRestoredFromSecretStore(), this, [](const Notification&) {
        const QStringList keys = SettingsSanitizer::sanitizeStoredSettings(defaults());
        if (!keys.isEmpty())
          print(QStringLiteral("[SettingsSanitizer] Sanitized keys after the settings were restored from the keyring: ") +
                SettingsSanitizer::describe(keys));
      }));
  HistoryGate::shared().guard(this, [this] { dropWindowsOfLockedHistory(); });
  // Once every guard has emptied its window, whatever window is still open closes too unless
  // its class declared it holds no item (the analysis and translation windows, the Writing
  // Tools, a dialog of an item's).
  connect(&HistoryGate::shared(), &HistoryGate::openChanged, this, [](bool open) {
    if (!open) ItemFreeWindows::closeUndeclared();
  });
  // Opened again, the history gets its window back as the launch made it (the hot edges follow
  // it).
  connect(&HistoryGate::shared(), &HistoryGate::openChanged, this, [this](bool open) {
    if (!open) return;
    Dispatch::mainAsync(this, [this] {
      if (m_hasCompletedInitialLaunch && !m_terminated && HistoryGate::shared().isOpen())
        ensureHistoryWindow();
    });
  });
}

void AppDelegate::togglePasteStackWindow() {
  if (!m_clipboardManager) return;
  // The stack collects and shows history items: it starts after the password while locked.
  if (!HistoryGate::shared().isOpen()) {
    QPointer<AppDelegate> weak(this);
    HistoryGate::shared().whenOpen(this, [weak] {
      if (weak) weak->togglePasteStackWindow();
    });
    return;
  }
  if (isPasteStackWindowVisible()) {
    m_pasteStackWindowController->close();
    m_pasteStackWindowController.reset();
    return;
  }
  m_clipboardManager->paste().activatePasteStack();
  m_pasteStackWindowController =
      PasteStackWindowController::initNearMouse(*m_clipboardManager, ThemeManager::shared());
  m_pasteStackWindowController->showWindow();
}

void AppDelegate::showPasteStackWindowFromMenu() {
  if (!m_clipboardManager) return;
  if (!HistoryGate::shared().isOpen()) {
    QPointer<AppDelegate> weak(this);
    HistoryGate::shared().whenOpen(this, [weak] {
      if (weak) weak->showPasteStackWindowFromMenu();
    });
    return;
  }
  if (isPasteStackWindowVisible()) {
    m_pasteStackWindowController->showWindow();
    return;
  }
  if (!m_clipboardManager->paste().isPasteStackActive()) m_clipboardManager->paste().activatePasteStack();
  m_pasteStackWindowController =
      PasteStackWindowController::initNearMouse(*m_clipboardManager, ThemeManager::shared());
  m_pasteStackWindowController->showWindow();
}

bool AppDelegate::isPasteStackWindowVisible() const {
  return m_pasteStackWindowController && m_pasteStackWindowController->isWindowVisible();
}

void AppDelegate::scheduleTemporaryFileSweep() {
  Dispatch::mainAsyncAfter(kTemporaryFileSweepMs, this, [this] {
    if (m_services.cleanupTemporaryFiles) m_services.cleanupTemporaryFiles(kTemporaryFileAgeSeconds);
    scheduleTemporaryFileSweep();
  });
}

AppDelegate::~AppDelegate() {
  NotificationCenter::defaultCenter().removeObservers(this);
  releaseHotkeys();
  if (m_clipboardManager && m_clipboardManager->delegate() == this)
    m_clipboardManager->setDelegate(nullptr);
  if (g_shared == this) g_shared = nullptr;
}

void AppDelegate::handleUserDefaultsChange() {
  // Changes in the 100 ms after a pass are taken together by one more pass when they end, so a
  // change made then is not lost; the pass's own writes are not followed up.
  if (m_isProcessingUserDefaultsChange) {
    m_userDefaultsChangedDuringPass = true;
    return;
  }
  m_isProcessingUserDefaultsChange = true;
  m_userDefaultsChangedDuringPass = false;
  // The start at login follows its setting once it is stored; a value that did not change is
  // not applied again, and a failure is not retried until the value changes. A setting removed
  // after it was applied (Reset All Settings) is back at its default, off.
  if (Settings::startAtLogin.isStored(defaults()) || m_lastLoginItemSetting) {
    const bool enabled = Settings::startAtLogin.get(defaults());
    if (m_lastLoginItemSetting != enabled) {
      m_lastLoginItemSetting = enabled;
      // A start at login that could not be written is not on: the setting says so too, and the
      // switches showing it turn off.
      if (m_services.setLoginItemEnabled && !m_services.setLoginItemEnabled(enabled) && enabled) {
        m_lastLoginItemSetting = false;
        Settings::startAtLogin.set(false, defaults());
      }
    }
  }
  // The launch registers the hotkeys itself, after the history and its window: a setting it
  // writes before that has nothing to bring in line yet.
  if (m_hasCompletedInitialLaunch) registerHotkeys();
  if (m_hasCompletedInitialLaunch && !m_terminated && m_services.updateTextSelectionMonitoring)
    m_services.updateTextSelectionMonitoring();
  // The middle button follows its switch at once, not only from the next start.
  if (m_hasCompletedInitialLaunch && !m_terminated) updateMiddleButtonMonitor();
  m_userDefaultsChangedDuringPass = false;
  Dispatch::mainAsyncAfter(100, this, [this] {
    m_isProcessingUserDefaultsChange = false;
    if (m_userDefaultsChangedDuringPass) handleUserDefaultsChange();
  });
}

void AppDelegate::updateMiddleButtonMonitor() {
  if (Settings::enableMiddleMouseButtonQuickPaste.get(defaults())) {
    if (m_services.registerMiddleMouseButtonMonitor) m_services.registerMiddleMouseButtonMonitor();
  } else if (m_services.removeMiddleMouseButtonMonitor) {
    m_services.removeMiddleMouseButtonMonitor();
  }
}

// ---- the launch --------------------------------------------------------------------------------

void AppDelegate::applicationDidFinishLaunching() {
  g_shared = this;
  Log::debug(LogType::startup, "[STARTUP DEBUG] 🚀 applicationDidFinishLaunching started");
  if (m_services.runMigration) m_services.runMigration();

  UserDefaults& settings = defaults();
  if (m_windowResetTriggered) {
    Settings::copyHistoryDockPosition.set(QStringLiteral("none"), settings);
    Settings::dockedWindowAlwaysOnTop.set(true, settings);
    for (const Settings::Setting<double>* frame :
         {&Settings::floatingWindowX, &Settings::floatingWindowY, &Settings::floatingWindowWidth,
          &Settings::floatingWindowHeight, &Settings::floatingWindowLastSaved})
      frame->reset(settings);
    settings.synchronize();
  }

  // The crash monitor judges the previous run and records this one as running in any case.
  const bool promptEnabled = Settings::enableCrashReportPrompt.get(settings);
  std::optional<CrashReport> report;
  if (m_services.beginCrashSession) report = m_services.beginCrashSession();
  if (promptEnabled && report) presentCrashReportPrompt(*report);

  if (m_services.cleanupTemporaryFiles) m_services.cleanupTemporaryFiles(kTemporaryFileAgeSeconds);
  scheduleTemporaryFileSweep();

  applyUITestLaunchArguments(settings, m_launch.arguments);
  migrateClickActions(settings);
  if (settings.synchronize())
    Log::debug(LogType::startup, "[STARTUP DEBUG] 🔧 UserDefaults registered and synchronized early");
  else
    Log::debug(LogType::startup, "[STARTUP DEBUG] ⚠️ WARNING: UserDefaults synchronization failed");
  m_hasCompletedInitialLaunch = false;

  Log::debug(LogType::startup, "[STARTUP DEBUG] 💾 Initializing store...");
  answerQuestionsMeanwhile();
  if (m_services.openStore) m_services.openStore();
  answerQuestionsMeanwhile();
  Log::debug(LogType::startup, "[STARTUP DEBUG] ✅ Store initialized");
  if (m_services.startSettingsBackup) m_services.startSettingsBackup();
  if (m_services.startAnalytics) m_services.startAnalytics();

  // With Settings::requireAuthOnOpen the history would wait for an authentication; until the
  // program can authenticate, the history loads and stays behind the closed open gate instead.
  if (!HistoryGate::shared().isOpen())
    Log::debug(LogType::startup,
               "[STARTUP] Authentication required on open - history stays locked");
  completeLaunchInitialization();
}

void AppDelegate::completeLaunchInitialization() {
  if (m_services.makeHistory) m_clipboardManager = m_services.makeHistory();
  answerQuestionsMeanwhile();
  if (m_clipboardManager) m_clipboardManager->setDelegate(this);
  // The item caches' warm-up hands nothing over on the main thread until the launch is done.
  if (m_clipboardManager) m_clipboardManager->warmup().hold(true);
  if (m_clipboardManager)
    DetachedCardWindowManager::shared().configure(m_clipboardManager.get(), ThemeManager::shared(),
                                                  &m_clipboardManager->categoryManager());
  // A drag from a view without notes of its own (Quick Paste, a note, the collection window)
  // that ends as a sticky note opens it centred where it was let go.
  ItemDragCoordinator::shared().setDefaultStickyEnd([](const ClipboardItemPtr& item, QPoint drop) {
    DetachedCardWindowManager::shared().createDetachedWindow(item, std::nullopt, drop);
  });
  Dispatch::mainAsync(this, [this] {
    IgnoredAppList::Push push;
    if (ClipboardManager* manager = m_clipboardManager.get())
      push = [manager](const QStringList& copies, const QStringList& sounds,
                       const QStringList& previews) {
        manager->updateIgnoredApps(copies, sounds, previews);
      };
    IgnoredApps::load(defaults(), push);
  });
  // A history already in gets its window first: a request for it that came in meanwhile (the
  // launch runs in one go) is answered now, and a window it showed draws its first frame before
  // the status item and the rest of the launch.
  if (m_clipboardManager && !m_clipboardManager->isLoadingFromStorage() && ensureHistoryWindow() &&
      m_services.answerPendingRequests) {
    m_services.answerPendingRequests();
    // A newer instance that took over meanwhile has ended the history and its window.
    if (m_terminated) return;
    if (m_historyWindow && m_historyWindow->isWindowVisible()) {
      afterFirstFrameOfHistoryWindow([this] {
        if (!m_terminated) finishLaunch();
      });
      return;
    }
  }
  finishLaunch();
}

void AppDelegate::answerQuestionsMeanwhile() {
  if (m_services.answerQuestionsMeanwhile) m_services.answerQuestionsMeanwhile();
}

void AppDelegate::afterFirstFrameOfHistoryWindow(std::function<void()> next) {
  // Whichever comes first: the window's first paint or the bound, for a window the display
  // never draws. After the paint the step waits two turns of the event loop: one for the frame to
  // finish, one for what its views queued as it was drawn.
  class FirstFrame : public QObject {
   public:
    explicit FirstFrame(std::function<void()> next) : m_next(std::move(next)) {}
    void run() {
      if (!m_next) return;
      std::function<void()> next = std::exchange(m_next, nullptr);
      deleteLater();
      next();
    }

   protected:
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint && m_next && !m_painted) {
        m_painted = true;
        Dispatch::mainAsync(this, [this] { Dispatch::mainAsync(this, [this] { run(); }); });
      }
      return false;
    }

   private:
    std::function<void()> m_next;
    bool m_painted = false;
  };
  auto* watch = new FirstFrame(std::move(next));
  watch->setParent(this);
  if (QWidget* window = m_historyWindow ? m_historyWindow->window() : nullptr)
    window->installEventFilter(watch);
  Dispatch::mainAsyncAfter(kFirstFrameWaitMs, watch, [watch] { watch->run(); });
}

void AppDelegate::finishLaunch() {
  const auto releaseWarmup = qScopeGuard([this] {
    if (m_clipboardManager) m_clipboardManager->warmup().hold(false);
  });
  m_statusItemWanted = true;
  QString error;
  if (!installStatusItem(&error)) runWithoutStatusItem(error);
  // The rate-the-app prompt's thresholds, and this launch as one significant event.
  ReviewManager::configure({5, 0});
  ReviewManager::incrementSignificantEventCount();

  // The copy preview exists from the launch on: its preview hover answers before the first copy.
  copyStackWindowController();
  if (m_services.pointerWatcher && m_clipboardManager)
    m_windowEdges = std::make_unique<HistoryWindowEdges>(
        *m_services.pointerWatcher, defaults(), [this] { return m_historyWindow.get(); },
        [this] { return ensureHistoryWindow(); });
  // A history still loading gets its window once its stored items are in, unless it is asked
  // for sooner: made now, it would hold the main thread while the load hands its items over, and
  // lay its list out again at each step.
  if (m_clipboardManager && m_clipboardManager->isLoadingFromStorage()) {
    auto* manager = m_clipboardManager.get();
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(manager, &ClipboardManager::isLoadingFromStorageChanged, this,
                          [this, connection](bool loading) {
                            if (loading) return;
                            disconnect(*connection);
                            Dispatch::mainAsync(this, [this] {
                              if (!m_terminated) ensureHistoryWindow();
                            });
                          });
  }

  if (m_windowResetTriggered)
    Dispatch::mainAsyncAfter(kWindowResetDelayMs, this,
                             [this] { showHistoryWindowAfterWindowReset(); });
  if (m_launch.arguments.contains(QStringLiteral("-UITestMode")))
    Dispatch::mainAsyncAfter(kUITestWindowDelayMs, this, [this] {
      if (HistoryWindowController* window = ensureHistoryWindow()) window->showWindow();
    });

  if (m_services.trackAppLaunch) m_services.trackAppLaunch();
  registerLaunchObservers();

  Log::debug(LogType::startup, "[STARTUP DEBUG] 🎉 Checking welcome screen...");
  checkAndShowWelcomeScreen();
  Log::debug(LogType::startup, "[STARTUP DEBUG] ✨ Checking What's New window...");
  checkAndShowWhatsNew();

  Log::debug(LogType::startup, "[STARTUP DEBUG] 🔑 Registering hotkeys");
  m_hotkeysTemporarilyDisabled = false;
  registerHotkeys();
  Log::debug(LogType::startup, "[STARTUP DEBUG] 🖱️ Updating middle mouse button monitor");
  updateMiddleButtonMonitor();
  if (m_services.updateTextSelectionMonitoring) m_services.updateTextSelectionMonitoring();
  Log::debug(LogType::startup, "[STARTUP DEBUG] 🎯 Setting up app tracking");
  if (m_services.setupAppTracking) m_services.setupAppTracking();
  Log::debug(LogType::startup, "[STARTUP DEBUG] 🔒 Setting up privacy clear observers");
  if (m_services.setupPrivacyClearObservers) m_services.setupPrivacyClearObservers();
  Log::debug(LogType::startup,
             "[STARTUP] Window will not auto-show on startup - waiting for user to click the tray "
             "icon");
  m_hasCompletedInitialLaunch = true;
  if (std::exchange(m_reopenAfterLaunch, false)) applicationShouldHandleReopen();
  // A window left on a monitor that is unplugged comes onto one that is left.
  ScreensLeft::watch();
  // The notes open when the program last quit come back where they were.
  Dispatch::mainAsyncAfter(kStickyNotesRestoreDelayMs, this, [] {
    DetachedCardWindowManager::shared().restoreStickyNotes(kStickyNotesRestoreRetries);
  });

  // Stale link previews go once the start-up's work on the history is over (the warm-up, which
  // waits for the end of this launch), with the store's own upkeep, not in a quiet session later.
  if (m_clipboardManager)
    connect(
        m_clipboardManager.get(), &ClipboardManager::warmUpFinished, this,
        [this] {
          if (m_clipboardManager && m_services.cleanupStaleLinkPreviews)
            m_services.cleanupStaleLinkPreviews(*m_clipboardManager);
        },
        Qt::SingleShotConnection);

  if (SafeMode::isRecoveryDialogDue(defaults(), m_safeModeActivatedThisLaunch)) {
    m_safeModeActivatedThisLaunch = false;
    Dispatch::mainAsyncAfter(kSafeModeDialogDelayMs, this, [this] { showSafeModeRecoveryDialog(); });
  }
  Log::debug(LogType::startup, "[STARTUP DEBUG] 🏁 App launch initialization completed successfully");
}

void AppDelegate::migrateClickActions(UserDefaults& settings) {
  const Settings::Setting<QString>& single = Settings::singleClickAction;
  // Raw: an action stored as anything but text is none (the migration writes over it).
  const auto hasText = [&settings](const Settings::Setting<QString>& action) {
    return settings.storedValue(action.key()).typeId() == QMetaType::QString;
  };
  if (Settings::autoPasteOnHistoryClick.get(settings) && !hasText(single)) {
    single.set(QStringLiteral("paste"), settings);
    Settings::autoPasteOnHistoryClick.reset(settings);
  }
  if (!hasText(single) && hasText(Settings::doubleClickAction)) {
    const QString doubleClick = Settings::doubleClickAction.get(settings);
    if (doubleClick == QLatin1String("copy"))
      single.set(QStringLiteral("select"), settings);
    else if (doubleClick == QLatin1String("paste"))
      single.set(QStringLiteral("copy"), settings);
  }
}

void AppDelegate::applyUITestLaunchArguments(UserDefaults& settings, const QStringList& arguments) {
  if (!arguments.contains(QStringLiteral("-UITestMode"))) return;
  Settings::hasSeenWelcomeScreen.set(true, settings);
  Settings::enableCrashReportPrompt.set(false, settings);
  Settings::debugShowSplashAtStartup.set(false, settings);
  Settings::debugAlwaysShowWelcome.set(false, settings);
  for (const Settings::Setting<QString>* option :
       {&Settings::singleClickAction, &Settings::doubleClickAction}) {
    const qsizetype at = arguments.indexOf(QLatin1Char('-') + option->key());
    // An action longer than any text setting holds is not taken.
    if (at >= 0 && at + 1 < arguments.size()) option->set(arguments.at(at + 1), settings);
  }
}

void AppDelegate::registerLaunchObservers() {
  NotificationCenter& center = NotificationCenter::defaultCenter();
  QPointer<AppDelegate> weak(this);
  // The stack ran empty: the panel closes shortly after and the delegate lets go of it.
  m_observers.append(center.addObserver(
      AppNotifications::pasteStackEmpty(), this, [weak](const Notification&) {
        Dispatch::mainAsyncAfter(PasteStackWindowController::emptyCloseDelayMs, weak, [weak] {
          if (!weak) return;
          if (weak->m_pasteStackWindowController) weak->m_pasteStackWindowController->close();
          weak->m_pasteStackWindowController.reset();
        });
      }));
  m_observers.append(center.addObserver(QStringLiteral("com.brellow.Zelkora.closeWelcomeScreen"),
                                        this, [weak](const Notification&) {
                                          if (weak) weak->closeWelcomeScreen();
                                        }));
  m_observers.append(center.addObserver(kToggleNotification, this,
                                        [weak](const Notification& notification) {
                                          Log::debug(LogType::window, [&] {
                                            return QStringLiteral(
                                                "[ToggleRequest] received "
                                                "ToggleClipboardHistoryWindow notification");
                                          });
                                          if (weak) weak->toggleClipboardHistoryWindow(notification);
                                        }));
  m_observers.append(center.addObserver(AppNotifications::openOmniscientView(), this,
                                        [weak](const Notification&) {
                                          Log::debug(LogType::appDelegate,
                                                     "[AppDelegate] Received openOmniscientView "
                                                     "notification");
                                          if (weak) weak->showCollectionView();
                                        }));
  m_observers.append(center.addObserver(
      QStringLiteral("com.brellow.Zelkora.closeOmniscientView"), this,
      [weak](const Notification&) {
        if (weak) weak->restoreAfterCollectionsView();
      }));
  // The window closes and keeps what it shows (its list laid out, its rows drawn): opened again,
  // it is on screen at once. A locked history and the end of the program still let it go.
  m_observers.append(center.addObserver(kCloseNotification, this, [weak](const Notification&) {
    if (!weak || !weak->m_historyWindow) return;
    weak->m_historyWindow->closeWindow();
  }));
  // The gears of the history window and of its tray, and requests for one page of Settings
  // (user info "section": the page's raw value).
  const auto showSettings = [weak](const QString& section) {
    if (!weak || !weak->m_services.showSettingsWindow) return;
    const std::optional<QRect> frame =
        weak->m_statusItem ? weak->m_statusItem->buttonFrame() : std::nullopt;
    weak->m_services.showSettingsWindow(frame, section);
  };
  m_observers.append(center.addObserver(QStringLiteral("showSettings"), this,
                                        [showSettings](const Notification&) {
                                          showSettings(QStringLiteral("general"));
                                        }));
  m_observers.append(center.addObserver(
      QStringLiteral("showSettingsWithSection"), this, [showSettings](const Notification& note) {
        showSettings(note.userInfo.value(QStringLiteral("section")).toString());
      }));
  m_observers.append(center.addObserver(QStringLiteral("DisableHotkeysForRecording"), this,
                                        [weak](const Notification&) {
                                          if (weak) weak->disableHotkeysForRecording();
                                        }));
  m_observers.append(center.addObserver(QStringLiteral("EnableHotkeysAfterRecording"), this,
                                        [weak](const Notification&) {
                                          if (!weak) return;
                                          weak->m_hotkeysTemporarilyDisabled = false;
                                          weak->registerHotkeys();
                                        }));
}

// ---- hotkeys -----------------------------------------------------------------------------------

void AppDelegate::registerHotkeys() {
  if (m_hotkeysTemporarilyDisabled || m_terminated) return;
  if (m_hotkeys) m_hotkeys->registerHotkeys();
}

void AppDelegate::disableHotkeysForRecording() {
  m_hotkeysTemporarilyDisabled = true;
  if (m_hotkeys) m_hotkeys->releaseAll();
  Dispatch::mainAsyncAfter(kHotkeyRecordingLimitMs, this, [this] {
    if (!m_hotkeysTemporarilyDisabled) return;
    m_hotkeysTemporarilyDisabled = false;
    registerHotkeys();
  });
}

void AppDelegate::applicationDidBecomeActive() {
  Log::debug(LogType::appDelegate, "[STARTUP DEBUG] 🔄 applicationDidBecomeActive called");
  if (!m_hasCompletedInitialLaunch || m_terminated) return;
  registerHotkeys();
  if (m_hotkeysTemporarilyDisabled) {
    m_hotkeysTemporarilyDisabled = false;
    registerHotkeys();
  }
}

void AppDelegate::releaseHotkeys() {
  if (m_hotkeys) m_hotkeys->releaseAll();
}

// ---- alerts ------------------------------------------------------------------------------------

CrashReportPrompts::Answer AppDelegate::ask(const CrashReportPrompts::Alert& alert) {
  if (m_services.alerts) return m_services.alerts->showAlert(alert);
  // The headline only: the informative text may name the user's files.
  print(QStringLiteral("Zelkora: ") + alert.message + QStringLiteral(" (no window to ask in)"));
  return {};
}

StatusItem::Actions AppDelegate::statusItemActions() {
  StatusItem::Actions actions;
  QPointer<AppDelegate> weak(this);
  actions.history = m_clipboardManager.get();
  actions.quit = [weak] {
    if (weak) weak->terminate();
  };
  actions.showPasteStackWindow = [weak] {
    if (weak) weak->showPasteStackWindowFromMenu();
  };
  actions.isPasteStackWindowVisible = [weak] { return weak && weak->isPasteStackWindowVisible(); };
  if (m_services.showWelcomeWindow)
    actions.showWelcome = [weak] {
      if (weak && weak->m_services.showWelcomeWindow) weak->m_services.showWelcomeWindow(true);
    };
  if (m_services.showWhatsNewWindow) actions.showWhatsNew = m_services.showWhatsNewWindow;
  if (m_services.showAboutWindow) actions.showAbout = m_services.showAboutWindow;
  if (m_services.checkForUpdates) actions.checkForUpdates = m_services.checkForUpdates;
  actions.rateApp = [] { ReviewManager::openReviewPage(); };
  if (m_services.showSettingsWindow)
    actions.openSettings = [weak](std::optional<QRect> statusIconFrame) {
      if (weak) weak->m_services.showSettingsWindow(statusIconFrame, QStringLiteral("general"));
    };
  return actions;
}

bool AppDelegate::installStatusItem(QString* error) {
  if (m_statusItem) return true;
  *error = QStringLiteral("no status item");
  if (m_services.makeStatusItem) m_statusItem = m_services.makeStatusItem(statusItemActions(), error);
  if (!m_statusItem) return false;
  Log::debug(LogType::startup, "[STARTUP DEBUG] ✅ StatusBarController created");
  return true;
}

void AppDelegate::runWithoutStatusItem(const QString& error) {
  Log::debug(LogType::startup, [&] {
    return QStringLiteral("[STARTUP DEBUG] ❌ Failed to create StatusBarController: ") + error;
  });
  std::fprintf(stderr,
               "zelkora: no system tray (%s); Zelkora runs on and shows its icon once a tray "
               "comes. Open the history with `zelkora --action open`.\n",
               qUtf8Printable(error));
  std::fflush(stderr);
  // A panel that comes a moment after the login is given the time to come before anything is
  // said; then it is said once for good (a desktop without a tray would repeat it at each login).
  Dispatch::mainAsyncAfter(kNoTrayNoticeDelayMs, this, [this] {
    if (m_statusItem || m_terminated || !m_services.notify) return;
    if (Settings::hasShownNoTrayNotice.get(defaults())) return;
    Settings::hasShownNoTrayNotice.set(true, defaults());
    m_services.notify(tr("Zelkora runs without a tray icon"),
                      tr("Your desktop shows no system tray. Open the clipboard history with "
                         "“zelkora --action open”, by starting Zelkora again, or with "
                         "its hotkey when one is set. The icon appears once a tray is there."));
  });
}

void AppDelegate::trayHostChanged() {
  if (!m_statusItemWanted || m_statusItem || m_terminated) return;
  QString error;
  if (!installStatusItem(&error)) return;
  DebugLog::console(QStringLiteral("zelkora: a system tray came; the status icon is shown."));
}

void AppDelegate::presentCrashReportPrompt(const CrashReport& report) {
  Dispatch::mainAsyncAfter(kCrashPromptDelayMs, this,
                           [this, report] { showCrashReportPrompt(report); });
}

void AppDelegate::showCrashReportPrompt(const CrashReport& report) {
  const bool mailed = m_services.crashReportsAreMailed;
  const CrashReportPrompts::Answer answer =
      ask({tr("Zelkora detected an unexpected quit last time"),
           mailed ? tr("Would you like to send a crash report to help us fix the issue? "
                       "The details will be copied to your clipboard and an email "
                       "draft will open.")
                  : tr("Would you like to copy a crash report to your clipboard, to "
                       "send it to the developers yourself?"),
           {mailed ? tr("Send Report") : tr("Copy Report"), tr("Not Now")},
           tr("Don't show this again"),
           tr("You can re-enable this in Settings → Support")});
  if (answer.checkboxChecked) Settings::enableCrashReportPrompt.set(false, defaults());
  if (answer.buttonIndex == 0 && m_services.shareCrashReport) m_services.shareCrashReport(report);
}

// ---- Safe Mode ---------------------------------------------------------------------------------

void AppDelegate::showSafeModeRecoveryDialog() {
  // Escape (and the window's close button) keeps the factory defaults, as the text says.
  constexpr int kKeepFactoryDefaults = 2;
  for (;;) {
    const int count = SafeMode::backupCount(defaults());
    QStringList lines = {
        tr("Your settings (%1 values) were backed up and reset to factory defaults.").arg(count),
        QString(),
        tr("Recommended:"),
        tr("• Restore All Settings — put everything back the way it was."),
        QString(),
        tr("Other options:"),
        tr("• Restore In Batches — restore groups one at a time to isolate issues."),
        tr("• Keep Factory Defaults — continue with a clean slate and keep your backup."),
        tr("• More Options — export backup or open delete action."),
        QString(),
        tr("Press Esc to keep factory defaults and continue.")};
    if (m_safeModeTriggeredByAlternate) {
      lines << QString() << tr("Safe Mode was triggered because you held Alt at launch.");
      m_safeModeTriggeredByAlternate = false;
    }
    const int answer = ask({tr("Safe Mode Recovery"),
                            lines.join(QLatin1Char('\n')),
                            {tr("Restore All Settings"), tr("Restore In Batches…"),
                             tr("Keep Factory Defaults"), tr("More Options…")},
                            {},
                            {},
                            kKeepFactoryDefaults})
                           .buttonIndex;
    if (answer == 0) {
      SafeMode::restoreAllSettingsFromBackup(defaults());
      return;
    }
    if (answer == 1) {
      showRestoreInBatchesDialog();
      return;
    }
    if (answer == 3) {
      showSafeModeOptionsDialog(count);
      continue;
    }
    print(QStringLiteral("[SafeMode] User chose to keep factory defaults (backup preserved)"));
    return;
  }
}

void AppDelegate::showRestoreInBatchesDialog() {
  QStringList buttons;
  for (const auto& group : SafeMode::restoreGroups())
    buttons.append(
        tr("Restore %1")
            .arg(QCoreApplication::translate("SafeMode", group.first.toUtf8().constData())));
  buttons.append(tr("Back"));
  const int answer =
      ask({tr("Restore Settings In Batches"),
           tr("Choose a group to restore. After restoring, quit and relaunch to test. "
              "Repeat until you find the group that causes the issue."),
           buttons,
           {},
           {}})
          .buttonIndex;
  if (answer >= 0 && answer < SafeMode::restoreGroups().size()) {
    const auto& group = SafeMode::restoreGroups().at(answer);
    const int restored = SafeMode::restoreBackupKeys(defaults(), group.second);
    print(QStringLiteral("[SafeMode] Restored batch '%1' (%2 keys)").arg(group.first).arg(restored));
    ask({tr("Batch Restored"),
         tr("Restored %1 of %2. Quit and relaunch to test, or restore another "
            "batch.")
             .arg(CountText::count(restored, tr("setting"), tr("settings")),
                  QCoreApplication::translate("SafeMode", group.first.toUtf8().constData())),
         {tr("OK")},
         {},
         {}});
  } else {
    print(QStringLiteral("[SafeMode] Batch restore canceled"));
  }
  showSafeModeRecoveryDialog();
}

void AppDelegate::showSafeModeOptionsDialog(int count) {
  const int answer =
      ask({tr("Safe Mode Options"),
           tr("Additional actions:\n• Export Backup to File — save backup as a JSON "
              "file you can import from Settings.\n\nDanger Zone:\n• Delete Backup — "
              "permanently remove your backed-up settings."),
           {tr("Export Backup to File…"), tr("Delete Backup…"), tr("Back")},
           {},
           {}})
          .buttonIndex;
  if (answer == 0) {
    exportSettingsBackup();
  } else if (answer == 1) {
    const int confirm = ask({tr("Delete Settings Backup?"),
                             tr("This will permanently delete your backed-up settings (%1 values). "
                                "You cannot undo this.")
                                 .arg(count),
                             {tr("Delete Backup"), tr("Cancel")},
                             {},
                             {}})
                            .buttonIndex;
    if (confirm == 0) {
      SafeMode::deleteBackup(defaults());
      print(QStringLiteral("[SafeMode] Backup deleted by user"));
    }
  }
}

void AppDelegate::exportSettingsBackup() {
  if (Settings::settingsBackup.get(defaults()).isEmpty()) {
    ask({tr("No Backup Found"), tr("There is no settings backup to export."), {tr("OK")}, {}, {}});
    return;
  }
  const std::optional<QString> path =
      m_services.chooseSaveFile
          ? m_services.chooseSaveFile(tr("Export Backup Settings"), SafeMode::exportFileName())
          : std::nullopt;
  if (!path || path->isEmpty()) return;
  int count = 0;
  const QByteArray document = SafeMode::exportDocument(defaults(), m_launch.version, &count);
  QString failure;
  if (!SettingsDocument::writePrivateFile(*path, document, &failure)) {
    ask({tr("Export Failed"),
         tr("Failed to export settings: %1").arg(failure),
         {tr("OK")},
         {},
         {}});
    return;
  }
  ask({tr("Export Successful"),
       tr("Backed-up settings exported to %1\n\n%2.")
           .arg(QFileInfo(*path).fileName(),
                CountText::count(count, tr("setting saved"), tr("settings saved"))),
       {tr("OK")},
       {},
       {}});
  print(QStringLiteral("[SafeMode] Exported %1 backup settings to the chosen file").arg(count));
}

// ---- privacy clear -----------------------------------------------------------------------------

void AppDelegate::handleSystemSleep() {
  lockHistory();
  if (!Settings::clearHistoryOnSleep.get(defaults())) return;
  Log::debug(LogType::appDelegate,
             "[AppDelegate] 🔒💤 Going to sleep - clearing clipboard history");
  // Written before this returns: the machine sleeps once it has.
  if (m_clipboardManager) {
    m_clipboardManager->clearHistory(false, std::nullopt);
    m_clipboardManager->saves().waitForPendingSaves();
  }
}

void AppDelegate::handleScreenLock() {
  lockHistory();
  if (!Settings::clearHistoryOnScreenLock.get(defaults())) return;
  Log::debug(LogType::appDelegate, "[AppDelegate] 🔒🔐 Screen locked - clearing clipboard history");
  if (m_clipboardManager) m_clipboardManager->clearHistory(false, std::nullopt);
}

void AppDelegate::lockHistory() {
  if (AuthenticationManager::hasShared()) AuthenticationManager::shared().lockHistory();
}

void AppDelegate::dropWindowsOfLockedHistory() {
  // Each window closes itself as the history locks; the ones held here also go, so that no
  // hidden window keeps an item's text (the detail panel's, a grid's) on the accessibility bus.
  // They are made again when next asked for.
  Log::debug(LogType::appDelegate, "[AppDelegate] 🔒 History locked - dropping its windows");
  if (m_historyWindow) {
    m_historyWindow->closeWindow();
    m_historyWindow.reset();
  }
  if (m_collection) {
    m_mainWindowWasVisibleBeforeCollections = false;
    m_collection.reset();
  }
  if (m_pasteStackWindowController) {
    m_pasteStackWindowController->close();
    m_pasteStackWindowController.reset();
  }
}

// ---- welcome and What's New --------------------------------------------------------------------

void AppDelegate::checkAndShowWelcomeScreen() {
  if (Settings::hasSeenWelcomeScreen.get(defaults())) {
    Log::debug(LogType::startup, "[STARTUP DEBUG] 🎉 Welcome screen not needed, skipping");
    return;
  }
  Log::debug(LogType::startup, "[STARTUP DEBUG] 🎉 Scheduling welcome screen to show in 0.5s");
  Dispatch::mainAsyncAfter(kWelcomeDelayMs, this, [this] {
    if (m_services.showWelcomeWindow) m_services.showWelcomeWindow(false);
  });
}

void AppDelegate::closeWelcomeScreen() {
  if (m_services.closeWelcomeWindow) m_services.closeWelcomeWindow();
}

void AppDelegate::checkAndShowWhatsNew() {
  UserDefaults& settings = defaults();
  const QString version = m_launch.version.isEmpty() ? QStringLiteral("Unknown") : m_launch.version;
  const bool due = version != QLatin1String("Unknown") &&
                   Settings::lastShownWhatsNewVersion.get(settings) != version &&
                   Settings::hasOpenedPopoverBefore.get(settings);
  if (!due) {
    Log::debug(LogType::startup,
               "[STARTUP DEBUG] ✨ What's New not needed - version unchanged or first launch");
    return;
  }
  Log::debug(LogType::startup, "[STARTUP DEBUG] ✨ Version changed, scheduling What's New window");
  Dispatch::mainAsyncAfter(kWhatsNewDelayMs, this, [this, version] {
    if (!m_services.showWhatsNewWindow) return;
    m_services.showWhatsNewWindow();
    Settings::lastShownWhatsNewVersion.set(version, defaults());
  });
}

// ---- the history window ------------------------------------------------------------------------

HistoryWindowController* AppDelegate::ensureHistoryWindow() {
  if (!m_historyWindow && m_clipboardManager && m_services.makeHistoryWindow) {
    m_historyWindow = m_services.makeHistoryWindow(*m_clipboardManager);
    if (m_windowEdges) m_windowEdges->attach();
  }
  return m_historyWindow.get();
}

void AppDelegate::showHistoryWindowAfterWindowReset() {
  if (HistoryWindowController* window = ensureHistoryWindow()) {
    window->showWindow();
    window->bringToFront();
  }
}

void AppDelegate::toggleClipboardHistoryWindow(const std::optional<Notification>& notification) {
  QPointer<AppDelegate> weak(this);
  Dispatch::mainAsync(this, [weak, notification] {
    if (!weak) return;
    AppDelegate& self = *weak;
    if (!self.m_clipboardManager) {
      Log::debug(LogType::window,
                 "[ToggleRequest] blocked because clipboardManager is missing; retrying in 0.1s");
      Dispatch::mainAsyncAfter(kStoreWaitMs, &self, [weak, notification] {
        if (weak) weak->toggleClipboardHistoryWindow(notification);
      });
      return;
    }
    // A press while the window still shows or hides from the last one waits for it; two
    // waiting presses cancel out (the window ends as the presses leave it).
    if (self.m_historyToggles.isBusy())
      Log::debug(LogType::window, "[ToggleRequest] waits for the window action in progress");
    self.m_historyToggles.press(
        0, PressTurns::Meeting::cancel, [weak, notification](const PressTurns::Finish& finish) {
          if (!weak) return finish(false);
          weak->performToggleRequest(notification, finish);
        });
  });
}

void AppDelegate::showCollectionView() {
  // The collection window opens after the password while the history is locked.
  if (!HistoryGate::shared().isOpen()) {
    QPointer<AppDelegate> weak(this);
    HistoryGate::shared().whenOpen(this, [weak] {
      if (weak) weak->showCollectionView();
    });
    return;
  }
  HistoryWindowController* history = m_historyWindow.get();
  m_mainWindowWasVisibleBeforeCollections = history && history->isWindowVisible();
  if (m_mainWindowWasVisibleBeforeCollections) history->animatedHide();
  if (!m_collection && m_clipboardManager) {
    m_collection = std::make_unique<CollectionWindowController>(
        *m_clipboardManager, ThemeManager::shared(), m_clipboardManager->categoryManager());
    // The grid's commands are the history window's (saving goes through its item commands).
    m_collection->setViewSetup([this](CollectionContentView& view) {
      if (!m_clipboardManager) return;
      CollectionGridServices::install(view, *m_clipboardManager, [this]() -> ItemCommands* {
        auto* window = dynamic_cast<StatusBarHistoryWindow*>(ensureHistoryWindow());
        return window ? window->itemCommands() : nullptr;
      });
    });
  }
  if (m_collection) m_collection->showWindow();
  NotificationCenter::defaultCenter().post(
      QStringLiteral("com.brellow.Zelkora.clipboardHistoryWindowVisibilityChanged"), nullptr,
      {{QStringLiteral("visible"), true}});
}

void AppDelegate::restoreAfterCollectionsView() {
  Settings::activeViewMode.set(QStringLiteral("list"), defaults());
  NotificationCenter::defaultCenter().post(
      QStringLiteral("com.brellow.Zelkora.clipboardHistoryWindowVisibilityChanged"), nullptr,
      {{QStringLiteral("visible"), false}});
  if (m_mainWindowWasVisibleBeforeCollections) {
    m_mainWindowWasVisibleBeforeCollections = false;
    showClipboardHistoryWindow();
  }
}

void AppDelegate::performToggleRequest(const std::optional<Notification>& notification,
                                       const PressTurns::Finish& finish) {
  Q_UNUSED(notification);
  // While the collections view is the active mode the history toggle opens and closes it.
  if (Settings::activeViewMode.get(defaults()) == QLatin1String("collections")) {
    if (m_collection && m_collection->isVisible()) {
      m_collection->window()->hide();
      NotificationCenter::defaultCenter().post(
          QStringLiteral("com.brellow.Zelkora.clipboardHistoryWindowVisibilityChanged"), nullptr,
          {{QStringLiteral("visible"), false}});
    } else {
      showCollectionView();
    }
    finish(false);
    return;
  }
  HistoryWindowController* window = ensureHistoryWindow();
  if (!window || !window->window()) {
    Log::debug(LogType::window,
               "[ToggleRequest] aborting because controller window is missing after creation");
    finish(false);
    return;
  }
  window->resetAutoDismiss();
  const bool visible = window->isWindowVisible();
  if (visible && !window->isAnimatingHide()) {
    Log::debug(LogType::window,
               "[ToggleRequest] decision=hide because window is already visible and not hiding");
    window->animatedHide();
  } else if (!visible) {
    Log::debug(LogType::window, "[ToggleRequest] decision=show because window is not visible");
    window->showWindow();
    NotificationCenter::defaultCenter().post(
        QStringLiteral("com.brellow.Zelkora.statusBarPopoverDidShow"));
  } else {
    Log::debug(LogType::window, "[ToggleRequest] decision=recover because window is visible but mid-hide");
    window->resetAnimationState();
    if (!window->isWindowVisible())
      window->showWindow();
    else
      window->bringToFront();
  }
  // The window shows or hides meanwhile.
  finish(true);
}

void AppDelegate::applicationShouldHandleReopen() {
  // A second start while this one launches: the window shows once the launch is done.
  if (!m_hasCompletedInitialLaunch) {
    Log::debug(LogType::appDelegate, "[AppDelegate] App reopen during startup - shown after it");
    m_reopenAfterLaunch = true;
    return;
  }
  Log::debug(LogType::appDelegate, "[AppDelegate] App icon clicked - handling reopen event");
  QPointer<AppDelegate> weak(this);
  Dispatch::mainAsync(this, [weak] {
    if (weak) weak->showClipboardHistoryWindow();
  });
}

void AppDelegate::showClipboardHistoryWindow() {
  if (m_historyWindow && m_historyWindow->window()) {
    if (m_historyWindow->isWindowVisible())
      m_historyWindow->bringToFront();
    else
      m_historyWindow->showWindow();
    return;
  }
  if (HistoryWindowController* window = ensureHistoryWindow()) window->showWindow();
}

// ---- copy feedback -----------------------------------------------------------------------------

void AppDelegate::animateStatusItemForCopy() {
  const QString style =
      Settings::copyAnimationStyle.get(defaults());
  if (style == QLatin1String("none")) return;
  QPointer<AppDelegate> weak(this);
  Dispatch::mainAsync(this, [weak, style] {
    if (weak && weak->m_statusItem) weak->m_statusItem->animateCopy(style);
  });
}

void AppDelegate::showHistoryWindowOnCopyIfNeeded() {
  if (!Settings::showHistoryWindowOnCopy.get(defaults())) return;
  // A copy opens nothing of a locked history and asks for no password.
  if (!HistoryGate::shared().isOpen() || !m_clipboardManager) return;
  if (m_historyWindow && m_historyWindow->isWindowVisible()) {
    if (m_historyWindow->wasOpenedOnCopy()) m_historyWindow->startAutoDismissTimer();
    return;
  }
  HistoryWindowController* window = ensureHistoryWindow();
  if (!window) return;
  window->setWasOpenedOnCopy(true);
  window->showWindow();
  window->setupAutoHideTrackingArea();
  window->startAutoDismissTimer();
}

void AppDelegate::clipboardManagerDidCopyFiles(const QList<QUrl>& urls,
                                               const std::optional<QString>&,
                                               bool ignoresPreview) {
  animateStatusItemForCopy();
  showHistoryWindowOnCopyIfNeeded();
  queueCopyPreview(CopyKind::files, ignoresPreview, urls, {});
}

void AppDelegate::clipboardManagerDidCopyText(ClipboardManager&, const QString& text,
                                              const std::optional<QString>&,
                                              bool ignoresPreview) {
  animateStatusItemForCopy();
  showHistoryWindowOnCopyIfNeeded();
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) {
    Log::debug(LogType::clipboard,
               "[AppDelegate] Ignoring empty/whitespace-only text copy for preview.");
    return;
  }
  queueCopyPreview(CopyKind::text, ignoresPreview, {}, trimmed);
}

void AppDelegate::clipboardManagerDidCopyImage(ClipboardManager&,
                                               const std::optional<QString>&,
                                               bool ignoresPreview) {
  animateStatusItemForCopy();
  showHistoryWindowOnCopyIfNeeded();
  queueCopyPreview(CopyKind::image, ignoresPreview, {}, {});
}

void AppDelegate::queueCopyPreview(CopyKind kind, bool ignoresPreview, const QList<QUrl>& urls,
                                   const QString& trimmedText) {
  if (ignoresPreview) {
    Log::debug(kind == CopyKind::files ? LogType::ui : LogType::clipboard, [&] {
      return QStringLiteral("[AppDelegate] Copy preview suppressed for an ignored app");
    });
    return;
  }
  QPointer<AppDelegate> weak(this);
  Dispatch::mainAsync(this, [weak, kind, urls, trimmedText] {
    if (weak) weak->showCopyPreviewIfNeeded(kind, urls, trimmedText);
  });
}

// ---- copy preview -----------------------------------------------------------------

CopyStackWindowController* AppDelegate::copyStackWindowController() {
  if (m_copyStackWindowController) return m_copyStackWindowController.get();
  if (!m_clipboardManager) {
    Log::debug(LogType::appDelegate,
               "[AppDelegate] Unable to recreate copy preview controller: clipboardManager is missing");
    return nullptr;
  }
  if (!m_services.makeCopyStackWindowController) return nullptr;
  m_copyStackWindowController = m_services.makeCopyStackWindowController(*m_clipboardManager);
  if (m_copyStackWindowController && m_services.copyStackWindowControllerCreated)
    m_services.copyStackWindowControllerCreated(*m_copyStackWindowController);
  return m_copyStackWindowController.get();
}

void AppDelegate::showCopyPreviewIfNeeded(CopyKind kind, const QList<QUrl>& urls,
                                          const QString& trimmedText) {
  if (m_terminated || !m_clipboardManager) return;
  UserDefaults& d = defaults();
  if (!Settings::showCopyStackOnCopy.get(d)) {
    Log::debug(LogType::appDelegate, "[AppDelegate] Copy preview skipped: showCopyStackOnCopy off");
    return;
  }
  // The queue being collected is the feedback while the paste stack runs.
  if (m_clipboardManager->paste().isPasteStackActive()) return;
  // A window the user has open is feedback enough, unless the copy preview was pinned to stay. A window
  // whose hide animation runs is on its way out and no longer counts as open.
  const bool copyPreviewPinned =
      m_copyStackWindowController &&
      m_copyStackWindowController->previewState() == CopyStackWindowController::PreviewState::pinned;
  if (m_historyWindow && m_historyWindow->window() && m_historyWindow->isWindowVisible() &&
      !m_historyWindow->isAnimatingHide() && !copyPreviewPinned) {
    Log::debug(LogType::appDelegate, "[AppDelegate] Copy preview skipped: history window visible");
    return;
  }
  if (kind != CopyKind::files && !Settings::enableCopyPreview.get(d)) {
    Log::debug(LogType::appDelegate,
               "[AppDelegate] Copy preview skipped: enableCopyPreview off");
    return;
  }
  if (kind == CopyKind::text && !Settings::enableCopyPreviewText.get(d)) {
    Log::debug(LogType::appDelegate,
               "[AppDelegate] Copy preview skipped: enableCopyPreviewText off");
    return;
  }

  const QList<ClipboardItemPtr>& items = m_clipboardManager->clipboardItems();
  const HistoryDuplicateIndex* index = m_clipboardManager->duplicateIndexIfCurrent();
  QList<ClipboardItemPtr> shown;
  if (kind == CopyKind::files) {
    if (ClipboardItemPtr item = CopyFeedback::itemForCopiedFiles(items, urls)) shown = {item};
  } else if (kind == CopyKind::text) {
    shown = CopyFeedback::itemsForCopiedText(items, trimmedText, index);
    if (shown.isEmpty()) {
      Log::debug(LogType::clipboard,
                 "[AppDelegate] No matching ClipboardItem found for copied text; skipping preview.");
      return;
    }
    // A concealed item's text is never put on the screen.
    for (const ClipboardItemPtr& item : shown)
      if (item->isConcealed()) return;
  } else {
    ClipboardItemPtr item = CopyFeedback::itemForCopiedImage(items, index);
    if (!item) {
      Log::debug(LogType::clipboard,
                 "[AppDelegate] No image item found in clipboard; skipping preview.");
      return;
    }
    shown = {item};
  }
  CopyStackWindowController* controller = copyStackWindowController();
  if (!controller) return;
  controller->showAppropriateCopyPreview(shown, kind == CopyKind::files ? urls : QList<QUrl>());
}

void AppDelegate::copyPreviewReopenHotkeyAction() {
  CopyStackWindowController* controller = copyStackWindowController();
  if (!controller) return;
  if (controller->window() && controller->window()->isVisible()) {
    controller->closeCopyStackWindow();
    return;
  }
  if (!m_clipboardManager || m_clipboardManager->clipboardItems().isEmpty()) return;
  controller->showCopyPreviewWindow({m_clipboardManager->clipboardItems().first()}, {});
  controller->markInteracted();
}

void AppDelegate::fileShelfHotkeyAction() {
  if (CopyStackWindowController* controller = copyStackWindowController())
    controller->showDetachedShelfWindow(nullptr);
}

// ---- termination -------------------------------------------------------------------------------

void AppDelegate::prepareForNewInstanceTermination() {
  Log::debug(LogType::appDelegate,
             "[AppDelegate] Preparing for termination due to new instance launch");
  if (m_clipboardManager) m_clipboardManager->capture().stopPolling(*m_clipboardManager);
  releaseHotkeys();
  if (m_services.stopTextSelectionMonitor) m_services.stopTextSelectionMonitor();
  m_terminated = true;
  if (m_statusItem) {
    m_statusItem->cleanup();
    m_statusItem.reset();
  }
  if (m_copyStackWindowController) {
    m_copyStackWindowController->closeWindowImmediately();
    m_copyStackWindowController.reset();
  }
  Log::debug(LogType::appDelegate,
             "[AppDelegate] Successfully cleaned up UI resources before termination");
  if (m_clipboardManager) {
    // What was handed to the store before now is written before the history goes.
    m_clipboardManager->prepareForTermination();
    m_clipboardManager->setDelegate(nullptr);
  }
  m_windowEdges.reset();
  m_pasteStackWindowController.reset();
  if (m_historyWindow) {
    m_historyWindow->closeWindow();
    m_historyWindow.reset();
  }
  m_clipboardManager.reset();
}

void AppDelegate::terminate() {
  if (m_services.quit) m_services.quit();
}

void AppDelegate::saveForTermination() {
  if (m_services.markCleanExit) m_services.markCleanExit();
  // Saved before the windows close: the notes closing while the program quits stay saved.
  DetachedCardWindowManager::shared().prepareForTermination();
  if (m_clipboardManager) {
    m_clipboardManager->prepareForTermination();
    m_clipboardManager->editing().emptyUndoStack();
  }
  if (Settings::clearHistoryOnQuit.get(defaults())) {
    Log::debug(LogType::clipboard,
               "[AppDelegate] Clearing clipboard history due to clearHistoryOnQuit setting");
    if (m_clipboardManager) {
      m_clipboardManager->clearHistory(false, std::nullopt);
      m_clipboardManager->saves().waitForPendingSaves();
    }
  }
}

void AppDelegate::applicationWillTerminateWithoutDisplay() {
  if (m_terminated) return;
  m_terminated = true;
  // Nothing may draw any more: the views stop following the settings and the history.
  NotificationCenter::defaultCenter().removeAllObservers();
  m_observers.clear();
  if (m_clipboardManager) m_clipboardManager->blockSignals(true);
  saveForTermination();
  if (m_clipboardManager) m_clipboardManager->saves().waitForPendingSaves();
  // No later turn of the event loop writes the settings changed above.
  defaults().synchronize();
}

void AppDelegate::applicationWillTerminate() {
  saveForTermination();
  m_windowEdges.reset();
  if (m_historyWindow) {
    m_historyWindow->closeWindow();
    m_historyWindow.reset();
  }
  if (m_statusItem) {
    m_statusItem->cleanup();
    m_statusItem.reset();
  }
  if (m_copyStackWindowController) m_copyStackWindowController->closeWindowImmediately();
  // The copy preview's text preview files hold copied text: none outlives the program.
  TemporaryFileArea::removeFiles(TemporaryFileArea::Purpose::copyPreviewText);
  for (NotificationObserverToken token : m_observers)
    NotificationCenter::defaultCenter().removeObserver(token);
  m_observers.clear();
  releaseHotkeys();
  if (m_services.removeMiddleMouseButtonMonitor) m_services.removeMiddleMouseButtonMonitor();
  if (m_services.stopTextSelectionMonitor) m_services.stopTextSelectionMonitor();
  m_terminated = true;
}
