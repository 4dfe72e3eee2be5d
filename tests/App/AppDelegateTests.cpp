// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Ui/Settings/SettingsGuards.h"
#include "Base/Settings.h"

#include <QAbstractButton>
#include <functional>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "Actions/KeystrokePermission.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Kit/WidgetPrompts.h"
#include "App/UiKitServices.h"
#include "Support/Fakes/MemorySystemAppearance.h"

#include "App/AppDelegate.h"
#include "App/MiddleButtonMonitor.h"
#include "Ui/Kit/DialogTitleFit.h"
#include "Support/Fakes/MemoryPointerWatcher.h"
#include "App/StatusBarHistoryWindow.h"
#include "Support/Fakes/MemoryWindowSystem.h"
#include "Ui/Collection/CollectionContentView.h"
#include "Ui/Collection/CollectionWindowController.h"
#include "Ui/Collection/CollectionGridView.h"
#include "Ui/ContextMenu/PickerActivity.h"
#include "Actions/SnippetLibrary.h"
#include <QLineF>
#include <QStandardPaths>
#include "App/SafeMode.h"
#include "Base/NotificationCenter.h"
#include "Base/SettingsDefaults.h"
#include "Base/TemporaryFileArea.h"
#include "Base/UserDefaults.h"
#include "History/ClipboardManager.h"
#include "History/HistoryEditing.h"
#include "History/HistoryPaste.h"
#include "History/HistorySavePipeline.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/Fakes/MemoryCrashReportPrompts.h"
#include "Support/Fakes/MemoryPasswordPrompt.h"
#include "Support/Fakes/MemoryPasswordVerifier.h"
#include "Support/Fakes/MemoryPasteboard.h"
#include "Support/SharedSeams.h"
#include "Ui/HistoryList/CardListDelegate.h"
#include "Ui/HistoryList/CardView.h"
#include "Ui/HistoryList/ItemRowDelegate.h"
#include "Ui/CopyPreview/CopyStackWindowController.h"
#include "Ui/Root/ClipboardRootView.h"
#include "Ui/Root/DetachedCardView.h"
#include "Ui/Root/DetachedCardWindowController.h"
#include "Ui/Root/DetachedCardWindowManager.h"
#include "Vault/PasswordAuthenticationManager.h"
#include "Diagnostics/ReviewManager.h"

namespace {

class FakeStatusItem : public StatusItem {
 public:
  explicit FakeStatusItem(QStringList* animations) : m_animations(animations) {}
  void animateCopy(const QString& style) override { m_animations->append(style); }
  void cleanup() override { m_animations->append(QStringLiteral("cleanup")); }

 private:
  QStringList* m_animations;
};

class FakeHistoryWindow : public HistoryWindowController {
 public:
  QWidget* window() override { return &m_window; }
  void showWindow() override { m_window.show(); }
  void animatedHide() override { m_window.hide(); }
  bool isAnimatingHide() const override { return hiding; }
  // The window stays visible while its hide animation runs.
  bool hiding = false;

 private:
  QWidget m_window;
};

class FakeHotkeys : public HotkeyRegistrar {
 public:
  explicit FakeHotkeys(QStringList* steps) : m_steps(steps) {}
  void registerHotkeys() override { m_steps->append(QStringLiteral("hotkeys")); }
  void releaseAll() override { ++releases; }
  int releases = 0;

 private:
  QStringList* m_steps;
};

// The application shell over fake services that write down what the launch asks of them, with a
// real history over a store in the temporary home.
class AppDelegateTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    Pasteboard::setGeneral(&pasteboard);
    ASSERT_TRUE(loadStack());
  }

  void TearDown() override {
    delegate.reset();
    Pasteboard::setGeneral(nullptr);
    HistoryTest::TearDown();
  }

  AppDelegate::Services services() {
    AppDelegate::Services s;
    s.runMigration = [this] { steps << "migration"; };
    s.beginCrashSession = [this]() -> std::optional<CrashReport> {
      steps << "crash session";
      return pendingCrash;
    };
    s.shareCrashReport = [this](const CrashReport&) { steps << "crash report sent"; };
    s.crashReportsAreMailed = crashReportsAreMailed;
    s.markCleanExit = [this] { steps << "clean exit"; };
    s.cleanupTemporaryFiles = [this](qint64 age) {
      steps << QStringLiteral("temporary files %1").arg(age);
      // As the program sweeps.
      if (sweepTemporaryFiles) TemporaryFileArea::cleanupStaleFiles(age);
    };
    s.openStore = [this] { steps << "store"; };
    s.startSettingsBackup = [this] { steps << "settings backup"; };
    s.startAnalytics = [this] { steps << "analytics"; };
    s.makeHistory = [this] {
      steps << "history";
      ClipboardManager::Services history;
      history.loadInBackground = loadInBackground;
      return std::make_unique<ClipboardManager>(nullptr, std::move(history));
    };
    s.makeStatusItem = [this](StatusItem::Actions actions,
                              QString* error) -> std::unique_ptr<StatusItem> {
      steps << "status item";
      statusActions = actions;
      if (!trayAvailable) {
        *error = QStringLiteral("no tray");
        return nullptr;
      }
      return std::make_unique<FakeStatusItem>(&animations);
    };
    s.makeHistoryWindow = [this](ClipboardManager& manager) -> std::unique_ptr<HistoryWindowController> {
      steps << "history window";
      // The program's own window, where the history gate stands.
      if (realHistoryWindow) return std::make_unique<StatusBarHistoryWindow>(manager, &windows);
      auto window = std::make_unique<FakeHistoryWindow>();
      if (!windowIsDrawn) window->window()->setUpdatesEnabled(false);
      return window;
    };
    s.answerPendingRequests = [this] {
      steps << "requests";
      if (openRequestPending) delegate->showClipboardHistoryWindow();
      if (takeOverPending) delegate->prepareForNewInstanceTermination();
    };
    s.trackAppLaunch = [this] { steps << "launch counted"; };
    s.cleanupStaleLinkPreviews = [this](HistoryErase&) { steps << "stale link previews"; };
    s.setupAppTracking = [this] { steps << "app tracking"; };
    s.setupPrivacyClearObservers = [this] { steps << "privacy clear"; };
    s.quit = [this] { steps << "quit"; };
    s.notify = [this](const QString& title, const QString& body) {
      notifications << title + QStringLiteral(": ") + body;
    };
    s.setLoginItemEnabled = [this](bool enabled) {
      loginItemCalls << enabled;
      return !loginItemRefused;
    };
    if (middleButton) {
      s.registerMiddleMouseButtonMonitor = [this] { middleButton->registerMonitor(); };
      s.removeMiddleMouseButtonMonitor = [this] { middleButton->removeMonitor(); };
    }
    s.showWelcomeWindow = [this](bool fromHelpCenter) {
      steps << QStringLiteral("welcome%1").arg(fromHelpCenter ? " on request" : "");
    };
    s.closeWelcomeWindow = [this] { steps << "welcome closed"; };
    s.showWhatsNewWindow = [this] { steps << "whats new"; };
    s.showAboutWindow = [this] { steps << "about"; };
    s.checkForUpdates = [this] { steps << "update check"; };
    s.showSettingsWindow = [this](std::optional<QRect> anchor, const QString& section) {
      settingsRequests << QStringLiteral("%1%2").arg(section, anchor ? " at the icon" : "");
    };
    s.alerts = realAlerts ? realAlerts : &alerts;
    if (makeCopyStackWindowController)
      s.makeCopyStackWindowController = [](HistoryFeed& history) {
        return std::make_unique<CopyStackWindowController>(
            &history, [] { return std::optional<QRectF>(); },
            CopyStackWindowController::Services{});
      };
    return s;
  }

  AppDelegate& launch(AppDelegate::LaunchState state = {}) {
    delegate = std::make_unique<AppDelegate>(services(), state);
    delegate->setHotkeyRegistrar(&hotkeys);
    delegate->applicationDidFinishLaunching();
    TestEnvironment::processEvents();
    return *delegate;
  }

  QStringList steps;
  QStringList animations;
  bool trayAvailable = true;
  bool makeCopyStackWindowController = false;
  bool loadInBackground = false;
  // A `zelkora --action open` waiting when the launch answers the requests that came in.
  bool openRequestPending = false;
  // Whether the display draws the history window (false: it never gets a frame).
  bool windowIsDrawn = true;
  // The history window is the program's (StatusBarHistoryWindow), not the fake.
  bool realHistoryWindow = false;
  MemoryWindowSystem windows;
  // A newer instance asking this one to give way, waiting when the launch answers requests.
  bool takeOverPending = false;
  // The temporary-file clean-up removes files, as the program's does.
  bool sweepTemporaryFiles = false;
  std::optional<CrashReport> pendingCrash;
  bool crashReportsAreMailed = true;
  StatusItem::Actions statusActions;
  QList<bool> loginItemCalls;
  // Whether the desktop refuses the start at login (an autostart folder that cannot be written).
  bool loginItemRefused = false;
  // The program's middle-button watch, when a test gives one.
  MiddleButtonMonitor* middleButton = nullptr;
  QStringList notifications;
  QStringList settingsRequests;
  MemoryCrashReportPrompts alerts;
  // The program's own message boxes in place of the recorded alerts, when set.
  CrashReportPrompts* realAlerts = nullptr;
  MemoryPasteboard pasteboard;
  FakeHotkeys hotkeys{&steps};
  std::unique_ptr<AppDelegate> delegate;
};

}  // namespace

TEST_F(AppDelegateTest, TheLaunchRunsItsStepsInOrderAndItsDeferredStepsLater) {
  AppDelegate& app = launch();
  // The launch registers the hotkeys once, after the observers and before application tracking;
  // the settings it writes before that do not register them on their own.
  EXPECT_EQ(steps.count("hotkeys"), 1) << steps.join(", ").toStdString();
  QStringList order = steps;
  order.removeAll("hotkeys");
  EXPECT_EQ(order, (QStringList{"migration", "crash session", "temporary files 86400", "store",
                                "settings backup", "analytics", "history", "history window",
                                "requests", "status item", "launch counted", "app tracking",
                                "privacy clear"}))
      << steps.join(", ").toStdString();
  EXPECT_EQ(steps.lastIndexOf("hotkeys"), steps.indexOf("app tracking") - 1);
  ASSERT_TRUE(app.clipboardManager());
  EXPECT_EQ(app.clipboardManager()->delegate(), &app);
  // A completed launch is one significant event for the review prompt, at the launch's
  // thresholds.
  EXPECT_EQ(UserDefaults::standard().integerValue("significantEventCount"), 1);
  EXPECT_EQ(ReviewManager::configuration().minSignificantEvents, 5);
  EXPECT_EQ(ReviewManager::configuration().minDaysSinceFirstLaunch, 0);
  EXPECT_FALSE(app.historyWindowController()->isWindowVisible());
  EXPECT_TRUE(alerts.shownAlerts.isEmpty());

  steps.clear();
  clock.advance(30000);
  // A first launch: the welcome half a second after the launch. (Settings written late in the
  // launch get one more registration pass.)
  EXPECT_LE(steps.count("hotkeys"), 1);
  steps.removeAll("hotkeys");
  EXPECT_EQ(steps, QStringList{"welcome"});
  // The stale link previews go with the end of the history's warm-up, once, whenever it comes.
  steps.clear();
  emit app.clipboardManager()->warmUpFinished();
  emit app.clipboardManager()->warmUpFinished();
  EXPECT_EQ(steps, QStringList{"stale link previews"});
  steps.clear();
  clock.advance(6 * 3600 * 1000);
  EXPECT_EQ(steps, QStringList{"temporary files 86400"});
}

// The temporary files the program leaves (drag images, files for other programs) go once they
// are a day old: at the launch, then at each six-hourly sweep, for as long as the program runs.
TEST_F(AppDelegateTest, TemporaryFilesGoADayOldAtLaunchAndAtEachSixHourlySweep) {
  sweepTemporaryFiles = true;
  const QString folder = TemporaryFileArea::folderPath(TemporaryFileArea::Purpose::dragDrop);
  ASSERT_FALSE(folder.isEmpty());
  const auto fileAged = [&](const char* name, double hours) {
    const QString path = folder + QLatin1Char('/') + QLatin1String(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write("x") == 1);
    file.close();
    EXPECT_TRUE(file.open(QIODevice::ReadWrite));
    EXPECT_TRUE(file.setFileTime(clock.now().addSecs(qint64(-hours * 3600)),
                                 QFileDevice::FileModificationTime));
    return path;
  };
  const QString day = fileAged("day.png", 25);
  const QString twenty = fileAged("twenty.png", 20);
  const QString fresh = fileAged("fresh.png", 0.5);

  launch();
  EXPECT_FALSE(QFile::exists(day)) << "swept at launch";
  EXPECT_TRUE(QFile::exists(twenty));
  clock.advance(6 * 3600 * 1000 - 1000);
  EXPECT_TRUE(QFile::exists(twenty)) << "not before six hours";
  clock.advance(1000);
  EXPECT_FALSE(QFile::exists(twenty)) << "26 hours old at the first timed sweep";
  EXPECT_TRUE(QFile::exists(fresh));
  clock.advance(6 * 3600 * 1000);
  clock.advance(6 * 3600 * 1000);
  EXPECT_TRUE(QFile::exists(fresh)) << "18 hours old";
  clock.advance(6 * 3600 * 1000);
  EXPECT_FALSE(QFile::exists(fresh)) << "24 hours and more";

  // No sweeps once the program has ended.
  const QString later = fileAged("later.png", 30);
  delegate.reset();
  clock.advance(6 * 3600 * 1000);
  EXPECT_TRUE(QFile::exists(later));
}

TEST_F(AppDelegateTest, AHistoryLoadingInTheBackgroundGetsItsWindowOnceLoadedOrWhenAskedFor) {
  loadInBackground = true;
  for (const bool askedDuringLoad : {false, true}) {
    SCOPED_TRACE(askedDuringLoad ? "asked for during the load" : "not asked for");
    steps.clear();
    delegate = std::make_unique<AppDelegate>(services(), AppDelegate::LaunchState{});
    delegate->setHotkeyRegistrar(&hotkeys);
    delegate->applicationDidFinishLaunching();
    AppDelegate& app = *delegate;
    ASSERT_TRUE(app.clipboardManager()->isLoadingFromStorage());
    EXPECT_TRUE(steps.contains("privacy clear")) << "the launch went to its end";
    EXPECT_FALSE(app.historyWindowController());
    EXPECT_FALSE(steps.contains("history window"));
    if (askedDuringLoad) {
      ASSERT_TRUE(app.ensureHistoryWindow());
      EXPECT_EQ(steps.count("history window"), 1);
    }
    ASSERT_TRUE(TestEnvironment::waitUntil(
        [&] { return !app.clipboardManager()->isLoadingFromStorage(); }));
    TestEnvironment::processEvents();
    ASSERT_TRUE(app.historyWindowController());
    EXPECT_EQ(steps.count("history window"), 1) << "made once";
    EXPECT_FALSE(app.historyWindowController()->isWindowVisible());
    app.toggleClipboardHistoryWindow();
    TestEnvironment::processEvents();
    EXPECT_TRUE(app.historyWindowController()->isWindowVisible());
    delegate.reset();
    clock.advance(1000);
  }
}

TEST_F(AppDelegateTest, AWindowAskedForDuringTheLaunchIsDrawnBeforeTheRestOfTheLaunch) {
  openRequestPending = true;
  for (const bool drawn : {true, false}) {
    SCOPED_TRACE(drawn ? "the display draws the window" : "the window never gets a frame");
    windowIsDrawn = drawn;
    steps.clear();
    delegate = std::make_unique<AppDelegate>(services(), AppDelegate::LaunchState{});
    delegate->setHotkeyRegistrar(&hotkeys);
    delegate->applicationDidFinishLaunching();
    AppDelegate& app = *delegate;
    // The request is answered as soon as the window exists; the launch waits for its frame.
    QStringList launched = steps.mid(steps.indexOf("history"));
    launched.removeAll("hotkeys");
    EXPECT_EQ(launched, (QStringList{"history", "history window", "requests"}));
    ASSERT_TRUE(app.historyWindowController());
    EXPECT_TRUE(app.historyWindowController()->isWindowVisible());
    EXPECT_FALSE(app.statusItem());
    EXPECT_FALSE(steps.contains("privacy clear")) << "the launch has not ended";

    TestEnvironment::processEvents();
    if (!drawn) {
      EXPECT_FALSE(app.statusItem()) << "waits for the frame up to its bound";
      clock.advance(250);
      TestEnvironment::processEvents();
    }
    QStringList rest = steps.mid(steps.indexOf("requests") + 1);
    rest.removeAll("hotkeys");
    EXPECT_EQ(rest, (QStringList{"status item", "launch counted", "app tracking", "privacy clear"}))
        << steps.join(", ").toStdString();
    EXPECT_TRUE(app.statusItem());
    EXPECT_TRUE(app.historyWindowController()->isWindowVisible());
    EXPECT_EQ(steps.count("history window"), 1);
    delegate.reset();
    clock.advance(1000);
  }
}

TEST_F(AppDelegateTest, ANewerInstanceTakingOverDuringTheLaunchEndsIt) {
  for (const bool open : {false, true}) {
    SCOPED_TRACE(open ? "with an open request before it" : "alone");
    openRequestPending = open;
    takeOverPending = true;
    steps.clear();
    delegate = std::make_unique<AppDelegate>(services(), AppDelegate::LaunchState{});
    delegate->setHotkeyRegistrar(&hotkeys);
    delegate->applicationDidFinishLaunching();
    TestEnvironment::processEvents();
    clock.advance(1000);
    AppDelegate& app = *delegate;
    // The history and its window are gone and the launch goes no further.
    EXPECT_FALSE(app.clipboardManager());
    EXPECT_FALSE(app.historyWindowController());
    EXPECT_FALSE(app.statusItem());
    EXPECT_FALSE(steps.contains("status item")) << steps.join(", ").toStdString();
    EXPECT_FALSE(steps.contains("privacy clear")) << "the launch has not ended";
    delegate.reset();
  }
}

TEST_F(AppDelegateTest, WithoutATrayTheLaunchGoesOnSaysSoOnceAndShowsTheIconWhenATrayComes) {
  trayAvailable = false;
  AppDelegate& app = launch();
  EXPECT_TRUE(alerts.shownAlerts.isEmpty());
  EXPECT_FALSE(steps.contains("quit"));
  EXPECT_TRUE(steps.contains("privacy clear")) << "the launch went to its end";
  EXPECT_EQ(app.statusItem(), nullptr);
  EXPECT_TRUE(steps.contains("hotkeys"));
  // The history window opens without the icon, as a second start or the open action asks.
  app.applicationShouldHandleReopen();
  TestEnvironment::processEvents();
  ASSERT_NE(app.historyWindowController(), nullptr);
  EXPECT_TRUE(app.historyWindowController()->isWindowVisible());
  // A panel that comes within a few seconds is waited for; then one notification.
  clock.advance(4000);
  EXPECT_TRUE(notifications.isEmpty());
  clock.advance(2000);
  ASSERT_EQ(notifications.size(), 1);
  EXPECT_TRUE(notifications.first().contains("zelkora --action open")) << notifications.first().toStdString();
  // The tray comes: the icon shows, once.
  trayAvailable = true;
  app.trayHostChanged();
  EXPECT_NE(app.statusItem(), nullptr);
  app.trayHostChanged();
  EXPECT_EQ(steps.count("status item"), 2);
  clock.advance(30000);
  EXPECT_EQ(notifications.size(), 1);
  // Said once for good: the next launch without a tray (the next login) says nothing.
  EXPECT_TRUE(UserDefaults::standard().boolForKey("hasShownNoTrayNotice"));
  trayAvailable = false;
  delegate.reset();
  launch();
  EXPECT_EQ(delegate->statusItem(), nullptr);
  clock.advance(30000);
  EXPECT_EQ(notifications.size(), 1);
}

TEST_F(AppDelegateTest, ATrayThatComesWithinTheGraceTimeLeavesNothingToSay) {
  trayAvailable = false;
  AppDelegate& app = launch();
  trayAvailable = true;
  app.trayHostChanged();
  EXPECT_NE(app.statusItem(), nullptr);
  clock.advance(10000);
  EXPECT_TRUE(notifications.isEmpty());
  // Nothing was said, so a later launch without a tray still says it.
  EXPECT_FALSE(UserDefaults::standard().hasStoredValue("hasShownNoTrayNotice"));
  // After a newer instance took over, a tray brings nothing back.
  app.prepareForNewInstanceTermination();
  app.trayHostChanged();
  EXPECT_EQ(app.statusItem(), nullptr);
}

// Without a support address the report only goes to the clipboard, and the prompt says so.
TEST_F(AppDelegateTest, WithoutASupportAddressTheCrashPromptPromisesNoMail) {
  crashReportsAreMailed = false;
  pendingCrash = CrashReport{};
  alerts.nextAnswer = {0, false};
  launch();
  clock.advance(100);
  ASSERT_EQ(alerts.shownAlerts.size(), 1);
  EXPECT_EQ(alerts.shownAlerts.first().buttons, (QStringList{"Copy Report", "Not Now"}));
  EXPECT_FALSE(alerts.shownAlerts.first().informativeText.contains("email"));
  EXPECT_TRUE(alerts.shownAlerts.first().informativeText.contains("clipboard"));
  EXPECT_TRUE(steps.contains("crash report sent"));
}

TEST_F(AppDelegateTest, TheCrashPromptSendsTheReportAndItsCheckboxSilencesIt) {
  pendingCrash = CrashReport{};
  alerts.nextAnswer = {0, true};
  launch();
  EXPECT_TRUE(alerts.shownAlerts.isEmpty());
  clock.advance(100);
  ASSERT_EQ(alerts.shownAlerts.size(), 1);
  EXPECT_EQ(alerts.shownAlerts.first().buttons, (QStringList{"Send Report", "Not Now"}));
  EXPECT_TRUE(steps.contains("crash report sent"));
  EXPECT_FALSE(UserDefaults::standard().boolForKey("enableCrashReportPrompt", true));

  // Silenced: the monitor still records the run, nothing is asked.
  delegate.reset();
  alerts.shownAlerts.clear();
  steps.clear();
  launch();
  clock.advance(1000);
  EXPECT_TRUE(steps.contains("crash session"));
  EXPECT_TRUE(alerts.shownAlerts.isEmpty());
}

TEST_F(AppDelegateTest, SafeModeFromTheAltKeyBacksUpAndTheDialogRestoresEverything) {
  UserDefaults& settings = UserDefaults::standard();
  settings.set("selectedTheme", "Campfire");
  settings.set("popoverHeight", 500.0);
  settings.set("clearHistoryOnScreenLock", true);

  AppDelegate::LaunchState state;
  state.alternateHeld = true;
  launch(state);
  EXPECT_FALSE(settings.hasStoredValue("selectedTheme"));
  EXPECT_FALSE(settings.hasStoredValue("popoverHeight"));
  EXPECT_TRUE(settings.boolForKey("clearHistoryOnScreenLock"));
  EXPECT_EQ(SafeMode::backupCount(settings), 2);

  alerts.nextAnswer = {0, false};  // "Restore All Settings"
  clock.advance(1999);
  EXPECT_TRUE(alerts.shownAlerts.isEmpty());
  clock.advance(1);
  ASSERT_EQ(alerts.shownAlerts.size(), 1);
  EXPECT_EQ(alerts.shownAlerts.first().message, QStringLiteral("Safe Mode Recovery"));
  EXPECT_TRUE(alerts.shownAlerts.first().informativeText.contains("(2 values)"));
  EXPECT_TRUE(alerts.shownAlerts.first().informativeText.contains("held Alt at launch"));
  EXPECT_EQ(settings.stringForKey("selectedTheme"), QStringLiteral("Campfire"));
  EXPECT_EQ(settings.doubleForKey("popoverHeight"), 500.0);
  EXPECT_FALSE(settings.hasStoredValue(Settings::settingsBackup.key()));

  // No backup left: the next launch asks nothing.
  delegate.reset();
  alerts.shownAlerts.clear();
  launch();
  clock.advance(5000);
  EXPECT_TRUE(alerts.shownAlerts.isEmpty());
}

// A toggle while the window still shows or hides from the last one waits for it (the hold of
// 0.5 s after each window action), and none is lost; two waiting toggles cancel out.
TEST_F(AppDelegateTest, AToggleWaitsForTheLastWindowActionAndIsNeverDropped) {
  AppDelegate& app = launch();
  HistoryWindowController* window = app.historyWindowController();
  const auto toggle = [&] {
    app.toggleClipboardHistoryWindow();
    TestEnvironment::processEvents();
  };
  toggle();
  EXPECT_TRUE(window->isWindowVisible());
  clock.advance(200);
  toggle();  // while the window shows: it waits
  EXPECT_TRUE(window->isWindowVisible());
  clock.advance(300);
  TestEnvironment::processEvents();
  EXPECT_FALSE(window->isWindowVisible()) << "hidden in its turn";

  // Three at once after the hide: shown, and the two others cancel out.
  clock.advance(500);
  toggle();
  toggle();
  toggle();
  EXPECT_TRUE(window->isWindowVisible());
  clock.advance(500);
  clock.advance(500);
  TestEnvironment::processEvents();
  EXPECT_TRUE(window->isWindowVisible());

  // A click on the status item posts the same request, in turn with the others.
  clock.advance(600);
  NotificationCenter::defaultCenter().post(QStringLiteral("ToggleClipboardHistoryWindow"));
  TestEnvironment::processEvents();
  EXPECT_FALSE(window->isWindowVisible());
  NotificationCenter::defaultCenter().post(QStringLiteral("ToggleClipboardHistoryWindow"));
  TestEnvironment::processEvents();
  EXPECT_FALSE(window->isWindowVisible());
  clock.advance(500);
  TestEnvironment::processEvents();
  EXPECT_TRUE(window->isWindowVisible());
}

// Escape with nothing left to clear closes the history window; opened again it is the same
// window with what it showed (its list laid out and drawn), not one built anew.
TEST_F(AppDelegateTest, AClosedHistoryWindowOpensAgainAsItWas) {
  realHistoryWindow = true;
  AppDelegate& app = launch();
  app.showClipboardHistoryWindow();
  HistoryWindowController* history = app.historyWindowController();
  ASSERT_TRUE(history);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return history->isWindowVisible(); }));
  QPointer<ClipboardRootView> content = history->window()->findChild<ClipboardRootView*>();
  ASSERT_TRUE(content);

  NotificationCenter::defaultCenter().post(QStringLiteral("CloseClipboardHistoryWindow"));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] {
    return !app.historyWindowController() || !app.historyWindowController()->isWindowVisible();
  }));
  EXPECT_EQ(app.historyWindowController(), history);
  EXPECT_TRUE(content);

  clock.advance(600);
  app.showClipboardHistoryWindow();
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return app.historyWindowController() && app.historyWindowController()->isWindowVisible(); }));
  EXPECT_EQ(app.historyWindowController(), history);
  ASSERT_TRUE(content);
  EXPECT_EQ(history->window()->findChild<ClipboardRootView*>(), content.data());
  EXPECT_EQ(steps.count("history window"), 1);
}

TEST_F(AppDelegateTest, TheOpenGateKeepsTheHistoryWindowClosed) {
  realHistoryWindow = true;
  UserDefaults::standard().set("requireAuthOnOpen", true);
  UserDefaults::standard().set("showHistoryWindowOnCopy", true);
  AppDelegate& app = launch();
  app.toggleClipboardHistoryWindow();
  app.applicationShouldHandleReopen();
  TestEnvironment::processEvents();
  app.clipboardManagerDidCopyText(*app.clipboardManager(), "copied", std::nullopt, false);
  EXPECT_FALSE(app.historyWindowController()->isWindowVisible());
}

// With the program's authentication manager (a prompt and password check of tests): the toggle
// request and the reopen ask for the password and show the history only after the right one;
// a lock of the screen or sleep locks it again and closes the window.
TEST_F(AppDelegateTest, TheHistoryWindowOpensAfterTheRightPasswordAndClosesWhenTheScreenLocks) {
  UserDefaults::standard().set("requireAuthOnOpen", true);
  MemoryPasswordPrompt prompt;
  PasswordAuthenticationManager authentication(std::make_shared<MemoryPasswordVerifier>("pw"),
                                               prompt, UserDefaults::standard());
  ScopedRestore authScope = installShared(
      &AuthenticationManager::setShared, static_cast<AuthenticationManager*>(&authentication));
  realHistoryWindow = true;
  AppDelegate& app = launch();
  // A locked history lets go of its window: none counts as not visible.
  const auto visible = [&app] {
    return app.historyWindowController() && app.historyWindowController()->isWindowVisible();
  };
  const auto typed = [&](const char* password) {
    prompt.type(QLatin1String(password));
    EXPECT_TRUE(QTest::qWaitFor([&prompt] { return !prompt.checking; }, 5000));
    clock.advance(400);
    TestEnvironment::processEvents();
  };

  app.toggleClipboardHistoryWindow();
  TestEnvironment::processEvents();
  ASSERT_TRUE(prompt.shown);
  EXPECT_EQ(prompt.reasons.last(), QStringLiteral("access your clipboard history"));
  EXPECT_FALSE(visible());
  prompt.cancel();
  TestEnvironment::processEvents();
  EXPECT_FALSE(visible());

  // Past the toggle's hold: the window asked and the request counted as handled.
  clock.advance(600);
  TestEnvironment::processEvents();
  app.toggleClipboardHistoryWindow();
  TestEnvironment::processEvents();
  typed("wrong");
  EXPECT_FALSE(visible());
  EXPECT_EQ(prompt.refusals.size(), 1);
  typed("pw");
  EXPECT_TRUE(visible());

  for (const auto& lock : {std::function<void()>([&app] { app.handleScreenLock(); }),
                           std::function<void()>([&app] { app.handleSystemSleep(); })}) {
    lock();
    TestEnvironment::processEvents();
    EXPECT_FALSE(visible());
    // The reopen (a second start, the launcher) asks again.
    clock.advance(600);
    app.applicationShouldHandleReopen();
    TestEnvironment::processEvents();
    EXPECT_TRUE(prompt.shown);
    EXPECT_FALSE(visible());
    typed("pw");
    EXPECT_TRUE(visible());
  }
}

TEST_F(AppDelegateTest, ACopyAnimatesTheStatusItemAndMayOpenTheWindow) {
  AppDelegate& app = launch();
  ClipboardManager& history = *app.clipboardManager();
  app.clipboardManagerDidCopyText(history, "one", std::nullopt, false);
  TestEnvironment::processEvents();
  EXPECT_EQ(animations, QStringList{"spin"});
  EXPECT_FALSE(app.historyWindowController()->isWindowVisible());

  UserDefaults::standard().set("copyAnimationStyle", "none");
  UserDefaults::standard().set("showHistoryWindowOnCopy", true);
  app.clipboardManagerDidCopyImage(history, std::nullopt, true);
  TestEnvironment::processEvents();
  EXPECT_EQ(animations, QStringList{"spin"});
  EXPECT_TRUE(app.historyWindowController()->isWindowVisible());
  EXPECT_TRUE(app.historyWindowController()->wasOpenedOnCopy());
}

// The copy preview is shown with the history items that stand for the copy, and not at all while the
// copy is blank, the paste stack collects, or a window the user opened is showing.
TEST_F(AppDelegateTest, TheCopyPreviewShowsTheCopysItemsUnlessSomethingElseIsFeedback) {
  QList<CopyStackWindowController::CopyPreviewContent> shown;
  const CopyStackWindowController::ContentViewFactory saved =
      CopyStackWindowController::contentViewFactory();
  CopyStackWindowController::setContentViewFactory(
      [&shown](const CopyStackWindowController::CopyPreviewContent& content,
               CopyStackWindowController&, QWidget* parent) {
        shown << content;
        return new QWidget(parent);
      });
  struct RestoreFactory {
    CopyStackWindowController::ContentViewFactory factory;
    ~RestoreFactory() { CopyStackWindowController::setContentViewFactory(factory); }
  } restore{saved};
  makeCopyStackWindowController = true;
  UserDefaults::standard().set("enableDynamicIslandTextPreview", true);
  AppDelegate& app = launch();
  ClipboardManager& history = *app.clipboardManager();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !history.isLoadingFromStorage(); }));
  ClipboardItemList items;
  for (int i = 0; i < 5; ++i) items << text(i == 2 ? "other" : "same", 10 - i);
  history.setClipboardItems(items);
  const auto copyText = [&](const QString& copied) {
    shown.clear();
    app.clipboardManagerDidCopyText(history, copied, std::nullopt, false);
    TestEnvironment::processEvents();
    if (CopyStackWindowController* copyPreview = app.copyStackWindowController())
      copyPreview->closeWindowImmediately();
  };

  copyText(" same\n");
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown.first().textItems,
            (QList<ClipboardItemPtr>{items[0], items[1], items[3]}))
      << "the first three items with the copied text";

  copyText("   \n");
  EXPECT_TRUE(shown.isEmpty()) << "a blank copy shows nothing";

  history.paste().activatePasteStack();
  copyText("same");
  EXPECT_TRUE(shown.isEmpty()) << "the paste stack is the feedback while it collects";
  history.paste().deactivatePasteStack();

  // A window the user opened: no copy preview, unless the copy preview is pinned to stay.
  app.historyWindowController()->showWindow();
  copyText("same");
  EXPECT_TRUE(shown.isEmpty());
  // Pinned, the copy preview collects what is copied (into its shelf) instead of opening again.
  app.copyStackWindowController()->setPreviewState(CopyStackWindowController::PreviewState::pinned);
  captureDebugLog();
  app.clipboardManagerDidCopyText(history, "same", std::nullopt, false);
  TestEnvironment::processEvents();
  EXPECT_TRUE(debugLogContains(QStringLiteral("showAppropriateCopyPreview called: 3 item(s)")));
  app.copyStackWindowController()->setPreviewState(CopyStackWindowController::PreviewState::idle);
  app.historyWindowController()->animatedHide();

  // The copy preview switch is for texts and pictures: a file copy still shows its file.
  UserDefaults::standard().set("enableDynamicIslandPreview", false);
  shown.clear();
  const QUrl url = QUrl::fromLocalFile(TestEnvironment::home() + "/notes.txt");
  app.clipboardManagerDidCopyFiles({url}, std::nullopt, false);
  TestEnvironment::processEvents();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown.first().fileURLs, QList<QUrl>{url});
  app.copyStackWindowController()->closeWindowImmediately();
  copyText("same");
  EXPECT_TRUE(shown.isEmpty());
}

// The copy preview after a copy: none while the history window is shown, one as soon as the window is
// on its way out (its hide animation runs), and a pinned copy preview collects copies whatever the
// window does.
TEST_F(AppDelegateTest, ACopyShowsTheCopyPreviewUnlessTheHistoryWindowStaysShown) {
  UserDefaults::standard().set("enableDynamicIslandTextPreview", true);
  CopyStackWindowController* copyPreview = nullptr;
  AppDelegate::Services s = services();
  s.makeCopyStackWindowController = [&copyPreview](HistoryFeed& manager) {
    auto controller = std::make_unique<CopyStackWindowController>(
        &manager, [] { return std::optional<QRectF>(); });
    copyPreview = controller.get();
    return controller;
  };
  delegate = std::make_unique<AppDelegate>(std::move(s), AppDelegate::LaunchState{});
  delegate->applicationDidFinishLaunching();
  TestEnvironment::processEvents();
  ASSERT_NE(copyPreview, nullptr) << "made at the launch";
  ClipboardManager& history = *delegate->clipboardManager();
  auto* window = static_cast<FakeHistoryWindow*>(delegate->historyWindowController());
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !history.isLoadingFromStorage(); }));
  const auto add = [&](const ClipboardItemPtr& item) {
    ClipboardItemList items = history.clipboardItems();
    items.prepend(item);
    history.setClipboardItems(items);
  };
  const auto copy = [&](const QString& text) {
    add(HistoryTest::text(text));
    delegate->clipboardManagerDidCopyText(history, text, std::nullopt, false);
    TestEnvironment::processEvents();
  };

  window->showWindow();
  copy("while shown");
  EXPECT_EQ(copyPreview->window(), nullptr);

  window->hiding = true;
  copy("while hiding");
  ASSERT_NE(copyPreview->window(), nullptr);
  copyPreview->closeWindowImmediately();

  window->hiding = false;
  copyPreview->showCopyPreviewWindow({HistoryTest::text("pinned")}, {});
  copyPreview->setPreviewState(CopyStackWindowController::PreviewState::pinned);
  const QString path = TestEnvironment::home() + QStringLiteral("/collected.txt");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("collected");
  file.close();
  const QUrl url = QUrl::fromLocalFile(path);
  add(ClipboardItem::initWithFile({}, url));
  delegate->clipboardManagerDidCopyFiles({url}, std::nullopt, false);
  TestEnvironment::processEvents();
  ASSERT_EQ(copyPreview->shelfItems().size(), 1) << "the pinned shelf collected the copied file";
  EXPECT_TRUE(copyPreview->shelfItems().first().fileName().endsWith(QStringLiteral("collected.txt")));
  copyPreview->closeWindowImmediately();
}

TEST_F(AppDelegateTest, QuittingMarksACleanExitEmptiesTheUndoStackAndClearsWhenAsked) {
  UserDefaults::standard().set("clearHistoryOnQuit", true);
  AppDelegate& app = launch();
  ClipboardManager& history = *app.clipboardManager();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !history.isLoadingFromStorage(); }));
  history.addClipboardItem(text("kept", 20, true));
  history.addClipboardItem(text("deleted", 10));
  history.addClipboardItem(text("cleared", 5));
  history.saves().waitForPendingSaves();
  for (const ClipboardItemPtr& item : history.clipboardItems())
    if (item->content() == QStringLiteral("deleted")) {
      history.editing().deleteItem(item->id());
      break;
    }
  history.saves().waitForPendingSaves();
  TestEnvironment::processEvents();
  ASSERT_TRUE(history.editing().canUndo());

  steps.clear();
  app.applicationWillTerminate();
  EXPECT_EQ(steps.first(), QStringLiteral("clean exit"));
  EXPECT_FALSE(history.editing().canUndo());
  EXPECT_EQ(contents(history.clipboardItems()), QStringList{"kept"});
  EXPECT_EQ(animations.last(), QStringLiteral("cleanup"));
  EXPECT_GE(hotkeys.releases, 1);
  QStringList stored;
  for (const StoredClipboardItem& row : storedRows())
    if (!row.isLocallyDeleted) stored << row.content.value_or(QString());
  EXPECT_EQ(stored, QStringList{"kept"});
}

TEST_F(AppDelegateTest, ANewerInstanceTakesCaptureHotkeysAndTheHistoryAway) {
  AppDelegate& app = launch();
  hotkeys.releases = 0;
  app.prepareForNewInstanceTermination();
  EXPECT_FALSE(app.clipboardManager());
  EXPECT_FALSE(app.statusItem());
  EXPECT_EQ(hotkeys.releases, 1);
  steps.clear();
  app.registerHotkeys();
  EXPECT_TRUE(steps.isEmpty());
  // Quitting afterwards still records the clean exit and finds nothing else to do.
  app.applicationWillTerminate();
  EXPECT_TRUE(steps.contains("clean exit"));
}

TEST_F(AppDelegateTest, RecordingAShortcutPausesTheHotkeysForAtMostThirtySeconds) {
  AppDelegate& app = launch();
  steps.clear();
  NotificationCenter::defaultCenter().post(QStringLiteral("DisableHotkeysForRecording"));
  app.registerHotkeys();
  EXPECT_TRUE(steps.isEmpty()) << "paused";
  clock.advance(30000);
  EXPECT_EQ(steps.count("hotkeys"), 1);
  app.registerHotkeys();
  EXPECT_EQ(steps.count("hotkeys"), 2) << "the pause is over";
}

TEST_F(AppDelegateTest, BecomingActiveRegistersTheHotkeysAndEndsARecordingsPause) {
  AppDelegate& app = launch();
  clock.advance(30000);  // the launch's deferred steps
  steps.clear();
  app.applicationDidBecomeActive();
  EXPECT_EQ(steps.count("hotkeys"), 1);

  NotificationCenter::defaultCenter().post(QStringLiteral("DisableHotkeysForRecording"));
  steps.clear();
  app.applicationDidBecomeActive();
  EXPECT_EQ(steps.count("hotkeys"), 1);
  app.registerHotkeys();
  EXPECT_EQ(steps.count("hotkeys"), 2) << "the pause is over";
  // The thirty-second fallback finds the pause over and registers nothing more.
  clock.advance(30000);
  EXPECT_EQ(steps.count("hotkeys"), 2);

  // After a newer instance took over, nothing is registered again.
  app.prepareForNewInstanceTermination();
  steps.clear();
  app.applicationDidBecomeActive();
  EXPECT_TRUE(steps.isEmpty());
}

TEST_F(AppDelegateTest, StartAtLoginIsAppliedOnceForEachChangeOfItsSetting) {
  launch();
  UserDefaults& settings = UserDefaults::standard();
  settings.set(QStringLiteral("maxClipboardItems"), qint64(40));
  clock.advance(200);
  EXPECT_TRUE(loginItemCalls.isEmpty()) << "never stored: the login item is left alone";
  settings.set(QStringLiteral("startAtLogin"), true);
  clock.advance(200);
  settings.set(QStringLiteral("maxClipboardItems"), qint64(50));
  clock.advance(200);
  settings.set(QStringLiteral("startAtLogin"), false);
  clock.advance(200);
  settings.set(QStringLiteral("startAtLogin"), false);
  clock.advance(200);
  EXPECT_EQ(loginItemCalls, (QList<bool>{true, false}));

  // Turned on and off again within the 100 ms after a pass: the last value is applied when
  // they end, not lost until the next change.
  loginItemCalls.clear();
  settings.set(QStringLiteral("startAtLogin"), true);
  clock.advance(30);
  settings.set(QStringLiteral("startAtLogin"), false);
  clock.advance(30);
  EXPECT_EQ(loginItemCalls, (QList<bool>{true}));
  clock.advance(100);
  EXPECT_EQ(loginItemCalls, (QList<bool>{true, false}));

  // Reset All Settings with start at login on removes the setting: the login item goes with it.
  loginItemCalls.clear();
  settings.set(QStringLiteral("startAtLogin"), true);
  clock.advance(200);
  SettingsGuards::resetAllSettings(settings, nullptr);
  clock.advance(200);
  EXPECT_FALSE(settings.boolForKey(QStringLiteral("startAtLogin")));
  EXPECT_EQ(loginItemCalls, (QList<bool>{true, false}));
}

// Reset All Settings takes the history window's clear-history shortcut back with the other
// shortcuts, and leaves the window's view (collections, the detail panel's state and sizes).
TEST_F(AppDelegateTest, ResetAllSettingsTakesBackTheClearHistoryShortcutAndKeepsTheView) {
  launch();
  UserDefaults& settings = UserDefaults::standard();
  settings.set(QStringLiteral("enableClearHistoryHotkey"), true);
  settings.set(QStringLiteral("clearHistoryHotkeyModifiers"), qint64(0x100000));
  settings.set(QStringLiteral("clearHistoryHotkeyKeyCode"), qint64(7));
  settings.set(QStringLiteral("activeViewMode"), QStringLiteral("collections"));
  settings.set(QStringLiteral("detailPanelExpanded"), true);
  settings.set(QStringLiteral("detailPanelWidth"), 420.0);
  settings.set(QStringLiteral("detailPanelHeight"), 180.0);
  SettingsGuards::resetAllSettings(settings, nullptr);
  for (const char* key :
       {"enableClearHistoryHotkey", "clearHistoryHotkeyModifiers", "clearHistoryHotkeyKeyCode"})
    EXPECT_FALSE(settings.hasStoredValue(QLatin1String(key))) << key;
  EXPECT_FALSE(Settings::enableClearHistoryHotkey.get(settings));
  EXPECT_EQ(Settings::clearHistoryHotkeyModifiers.get(settings), 0x120000);
  EXPECT_EQ(Settings::clearHistoryHotkeyKeyCode.get(settings), 51);
  EXPECT_EQ(settings.stringForKey(QStringLiteral("activeViewMode")), QStringLiteral("collections"));
  EXPECT_TRUE(settings.boolForKey(QStringLiteral("detailPanelExpanded")));
  EXPECT_EQ(settings.doubleForKey(QStringLiteral("detailPanelWidth")), 420.0);
  EXPECT_EQ(settings.doubleForKey(QStringLiteral("detailPanelHeight")), 180.0);
}

// The middle button's switch takes effect at once: turned on, a middle press toggles Quick Paste
// without a restart; turned off, it no longer does.
TEST_F(AppDelegateTest, TheMiddleButtonFollowsItsSwitchWithoutARestart) {
  MemoryPointerWatcher watcher;
  int toggles = 0;
  MiddleButtonMonitor monitor(&watcher, [&toggles] { ++toggles; });
  middleButton = &monitor;
  launch();
  UserDefaults& settings = UserDefaults::standard();
  EXPECT_FALSE(monitor.isRegistered());
  settings.set(QStringLiteral("enableMiddleMouseButtonQuickPaste"), true);
  clock.advance(200);
  EXPECT_TRUE(monitor.isRegistered());
  watcher.press(PointerWatcher::Button::middle);
  clock.advance(10);
  TestEnvironment::processEvents();
  EXPECT_EQ(toggles, 1);
  settings.set(QStringLiteral("enableMiddleMouseButtonQuickPaste"), false);
  clock.advance(200);
  EXPECT_FALSE(monitor.isRegistered());
  watcher.press(PointerWatcher::Button::middle);
  clock.advance(10);
  TestEnvironment::processEvents();
  EXPECT_EQ(toggles, 1);
  delegate.reset();
  middleButton = nullptr;
}

TEST_F(AppDelegateTest, TheWelcomeOpensHalfASecondAfterAFirstLaunchAndOnRequest) {
  launch();
  EXPECT_FALSE(steps.contains("welcome"));
  clock.advance(500);
  EXPECT_EQ(steps.count("welcome"), 1);
  ASSERT_TRUE(statusActions.showWelcome);
  statusActions.showWelcome();
  EXPECT_EQ(steps.count("welcome on request"), 1);
  NotificationCenter::defaultCenter().post(QStringLiteral("com.brellow.Zelkora.closeWelcomeScreen"));
  EXPECT_EQ(steps.count("welcome closed"), 1);
  // The tray's About and update check are the program's.
  ASSERT_TRUE(statusActions.showAbout && statusActions.checkForUpdates);
  statusActions.showAbout();
  statusActions.checkForUpdates();
  EXPECT_EQ(steps.count("about"), 1);
  EXPECT_EQ(steps.count("update check"), 1);

  delegate.reset();
  steps.clear();
  UserDefaults::standard().set(QStringLiteral("hasSeenWelcomeScreen"), true);
  launch();
  clock.advance(2000);
  EXPECT_FALSE(steps.contains("welcome")) << "seen once: not at later launches";
}

TEST_F(AppDelegateTest, WhatsNewOpensAfterAVersionChangeOnlyForUsersWhoOpenedTheHistory) {
  struct Case {
    const char* name;
    QString running;
    std::optional<QString> stored;
    std::optional<bool> openedBefore;
    bool shown;
  };
  const Case cases[] = {
      {"never opened the history", "2.0", std::nullopt, std::nullopt, false},
      {"first time with the history opened", "2.0", std::nullopt, true, true},
      {"a newer version", "2.1", QStringLiteral("2.0"), true, true},
      {"an older version", "2.0", QStringLiteral("2.1"), true, true},
      {"the same version", "2.0", QStringLiteral("2.0"), true, false},
      {"no version known", "", std::nullopt, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    delegate.reset();
    steps.clear();
    UserDefaults& settings = UserDefaults::standard();
    settings.set(QStringLiteral("hasSeenWelcomeScreen"), true);
    settings.remove(QStringLiteral("lastShownWhatsNewVersion"));
    settings.remove(QStringLiteral("hasOpenedPopoverBefore"));
    if (c.stored) settings.set(QStringLiteral("lastShownWhatsNewVersion"), *c.stored);
    if (c.openedBefore) settings.set(QStringLiteral("hasOpenedPopoverBefore"), *c.openedBefore);
    AppDelegate::LaunchState state;
    state.version = c.running;
    launch(state);
    clock.advance(900);
    EXPECT_FALSE(steps.contains("whats new")) << "a second after the launch";
    clock.advance(200);
    EXPECT_EQ(steps.count("whats new"), c.shown ? 1 : 0);
    const QVariant written = settings.storedValue(QStringLiteral("lastShownWhatsNewVersion"));
    const std::optional<QString> stored =
        written.isValid() ? std::optional<QString>(written.toString()) : std::nullopt;
    EXPECT_EQ(stored, c.shown ? std::optional<QString>(c.running) : c.stored);
  }
}

TEST(AppDelegateSettings, ClickActionsMigrateAndUITestArgumentsApply) {
  struct Case {
    const char* name;
    QVariantMap stored;
    QVariantMap expected;
  };
  const Case cases[] = {
      {"auto paste becomes the single click",
       {{"autoPasteOnHistoryClick", true}},
       {{"singleClickAction", "paste"}}},
      {"auto paste with a single click set stays",
       {{"autoPasteOnHistoryClick", true}, {"singleClickAction", "copy"}},
       {{"autoPasteOnHistoryClick", true}, {"singleClickAction", "copy"}}},
      {"double click paste", {{"doubleClickAction", "paste"}},
       {{"doubleClickAction", "paste"}, {"singleClickAction", "copy"}}},
      {"double click copy", {{"doubleClickAction", "copy"}},
       {{"doubleClickAction", "copy"}, {"singleClickAction", "select"}}},
      {"double click select", {{"doubleClickAction", "select"}}, {{"doubleClickAction", "select"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserDefaults defaults{std::make_unique<MemoryDefaultsStorage>(c.stored)};
    AppDelegate::migrateClickActions(defaults);
    EXPECT_EQ(defaults.storedValues(), c.expected);
  }

  UserDefaults defaults{std::make_unique<MemoryDefaultsStorage>()};
  AppDelegate::applyUITestLaunchArguments(defaults, {"zelkora", "-singleClickAction", "paste",
                                                     "-doubleClickAction"});
  EXPECT_TRUE(defaults.storedValues().isEmpty());
  AppDelegate::applyUITestLaunchArguments(
      defaults, {"zelkora", "-UITestMode", "-singleClickAction", "paste", "-doubleClickAction"});
  EXPECT_EQ(defaults.stringForKey("singleClickAction"), QStringLiteral("paste"));
  EXPECT_FALSE(defaults.hasStoredValue("doubleClickAction"));
  EXPECT_TRUE(defaults.boolForKey("hasSeenWelcomeScreen"));
  EXPECT_FALSE(defaults.boolForKey("enableCrashReportPrompt", true));
}

TEST_F(AppDelegateTest, SleepAndScreenLockClearTheUnpinnedHistoryEachByItsOwnSetting) {
  AppDelegate& app = launch();
  ClipboardManager& history = *app.clipboardManager();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !history.isLoadingFromStorage(); }));
  const auto fill = [&] {
    history.addClipboardItem(text("pinned", 20, true));
    history.addClipboardItem(text("secret", 10));
    history.saves().waitForPendingSaves();
  };
  fill();

  // Both off (the defaults): neither event changes the history.
  app.handleSystemSleep();
  app.handleScreenLock();
  EXPECT_EQ(contents(history.clipboardItems()), (QStringList{"pinned", "secret"}));

  UserDefaults::standard().set("clearHistoryOnScreenLock", true);
  app.handleSystemSleep();
  EXPECT_EQ(contents(history.clipboardItems()), (QStringList{"pinned", "secret"}));
  app.handleScreenLock();
  history.saves().waitForPendingSaves();
  EXPECT_EQ(contents(history.clipboardItems()), QStringList{"pinned"});
  QStringList stored;
  for (const StoredClipboardItem& row : storedRows())
    if (!row.isLocallyDeleted) stored << row.content.value_or(QString());
  EXPECT_EQ(stored, QStringList{"pinned"});

  history.addClipboardItem(text("another", 5));
  history.saves().waitForPendingSaves();
  UserDefaults::standard().set("clearHistoryOnScreenLock", false);
  UserDefaults::standard().set("clearHistoryOnSleep", true);
  app.handleSystemSleep();
  EXPECT_EQ(contents(history.clipboardItems()), QStringList{"pinned"});
}

TEST_F(AppDelegateTest, ASleepBeforeTheHistoryExistsDoesNothing) {
  UserDefaults::standard().set("clearHistoryOnSleep", true);
  AppDelegate app(services(), {});
  app.handleSystemSleep();
  app.handleScreenLock();
  EXPECT_FALSE(app.clipboardManager());
}

namespace {

// Answers each message box that comes up with the next step: "escape" (the key), "close" (the
// window's close button) or a button's text; and writes down each box's message. A box that its
// step leaves open gets the step again a few times, then is noted as stuck and closed.
class AlertDriver {
 public:
  explicit AlertDriver(QStringList steps) : m_steps(std::move(steps)) {
    QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    m_timer.start(20);
  }
  QStringList seen;
  QStringList stuck;

 private:
  void tick() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    if (box != m_current.data()) {
      m_current = box;
      m_tries = 0;
      seen << box->text();
    }
    const QString step = m_steps.value(seen.size() - 1, QStringLiteral("escape"));
    if (++m_tries > 10) {
      stuck << box->text();
      box->buttons().constFirst()->click();
      return;
    }
    if (step == QLatin1String("escape")) {
      QTest::keyClick(box, Qt::Key_Escape);
    } else if (step == QLatin1String("close")) {
      box->close();
    } else {
      for (QAbstractButton* button : box->buttons())
        if (button->text() == step) button->click();
    }
  }

  QStringList m_steps;
  QTimer m_timer;
  QPointer<QMessageBox> m_current;
  int m_tries = 0;
};

}  // namespace

// Every alert of the program closes with Escape (and with its window's close button), answering
// as its least harmful button does.
TEST_F(AppDelegateTest, EscapeClosesEachAlert) {
  WidgetAlerts boxes;
  WidgetItemActionPrompts itemBoxes([]() -> QWidget* { return nullptr; });
  realAlerts = &boxes;
  UserDefaults& settings = UserDefaults::standard();
  const auto storeBackup = [&settings] {
    settings.set(Settings::settingsBackup.key(), QVariantMap{{QStringLiteral("popoverHeight"), 500.0}});
  };
  struct Case {
    const char* name;
    QStringList steps;
    std::function<void()> show;
    QStringList expectedBoxes;
    std::function<void()> check;
  };
  const QList<Case> cases = {
      {"crash report prompt",
       {"escape"},
       [&] {
         pendingCrash = CrashReport{};
         launch();
         clock.advance(100);
       },
       {"Zelkora detected an unexpected quit last time"},
       [&] { EXPECT_FALSE(steps.contains("crash report sent")); }},
      {"Safe Mode recovery",
       {"escape"},
       [&] {
         storeBackup();
         launch().showSafeModeRecoveryDialog();
       },
       {"Safe Mode Recovery"},
       [&] { EXPECT_EQ(SafeMode::backupCount(settings), 1) << "the factory defaults are kept"; }},
      {"Safe Mode recovery, closed",
       {"close"},
       [&] {
         storeBackup();
         launch().showSafeModeRecoveryDialog();
       },
       {"Safe Mode Recovery"},
       [&] { EXPECT_EQ(SafeMode::backupCount(settings), 1); }},
      {"restore in batches",
       {"escape", "escape"},
       [&] {
         storeBackup();
         launch().showRestoreInBatchesDialog();
       },
       {"Restore Settings In Batches", "Safe Mode Recovery"},
       [&] { EXPECT_EQ(SafeMode::backupCount(settings), 1); }},
      {"delete the backup, then think better of it",
       {"Delete Backup…", "escape"},
       [&] {
         storeBackup();
         launch().showSafeModeOptionsDialog(1);
       },
       {"Safe Mode Options", "Delete Settings Backup?"},
       [&] { EXPECT_EQ(SafeMode::backupCount(settings), 1); }},
      {"export without a backup",
       {"escape"},
       [&] { launch().exportSettingsBackup(); },
       {"No Backup Found"},
       [] {}},
      {"keystroke permission",
       {"close"},
       [&] { KeystrokePermission::showRequiredAlert(itemBoxes, QStringLiteral("test")); },
       {},
       [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    delegate.reset();
    steps.clear();
    pendingCrash.reset();
    settings.remove(Settings::settingsBackup.key());
    AlertDriver driver(c.steps);
    c.show();
    EXPECT_TRUE(driver.stuck.isEmpty()) << driver.stuck.join(" / ").toStdString();
    if (!c.expectedBoxes.isEmpty()) {
      EXPECT_EQ(driver.seen, c.expectedBoxes);
    } else {
      EXPECT_EQ(driver.seen.size(), 1);
    }
    c.check();
  }
}

// Safe Mode runs before the theme manager is made: the theme it comes up with is the factory
// one, and the initializer does not enter Safe Mode a second time.
TEST_F(AppDelegateTest, SafeModeComesBeforeTheThemeManager) {
  UserDefaults& settings = UserDefaults::standard();
  settings.set("selectedTheme", "Campfire");
  AppDelegate::LaunchState state;
  state.takeHeldModifiers(Qt::AltModifier, false, false);
  AppDelegate::enterSafeModeIfRequested(state);
  const std::unique_ptr<UiKitServices> uiKit =
      UiKitServices::install(std::make_unique<MemorySystemAppearance>(), false);
  EXPECT_NE(ThemeManager::shared()->currentTheme(), AppTheme::campfire);
  launch(state);
  const std::optional<QVariantMap> backup = settings.dictionaryValue(Settings::settingsBackup.key());
  ASSERT_TRUE(backup.has_value());
  EXPECT_EQ(backup->value("selectedTheme").toString(), QStringLiteral("Campfire"));
  clock.advance(2000);
  ASSERT_EQ(alerts.shownAlerts.size(), 1);
  EXPECT_TRUE(alerts.shownAlerts.first().informativeText.contains("held Alt at launch"));
  delegate.reset();
}

TEST(AppDelegateLaunch, OnlyAStartTheUserMadeReadsTheModifiersItHoldsOnPurpose) {
  struct Case {
    Qt::KeyboardModifiers held;
    bool otherKeyHeld;
    bool forAction;
    bool safeMode;
    bool windowReset;
  };
  const Case cases[] = {
      {Qt::AltModifier, false, false, true, false},
      {Qt::MetaModifier, false, false, false, true},
      {Qt::AltModifier | Qt::MetaModifier, false, false, true, true},
      {Qt::NoModifier, false, false, false, false},
      // A desktop shortcut's start: `zelkora --action ...`, or its key still held.
      {Qt::AltModifier, false, true, false, false},
      {Qt::MetaModifier, false, true, false, false},
      {Qt::AltModifier, true, false, false, false},
      {Qt::MetaModifier, true, false, false, false},
      // Alt with Ctrl or Shift is a shortcut, not a request.
      {Qt::AltModifier | Qt::ControlModifier, false, false, false, false},
      {Qt::MetaModifier | Qt::ShiftModifier, false, false, false, false},
  };
  for (const Case& c : cases) {
    AppDelegate::LaunchState state;
    state.takeHeldModifiers(c.held, c.otherKeyHeld, c.forAction);
    EXPECT_EQ(state.alternateHeld, c.safeMode) << int(c.held) << c.otherKeyHeld << c.forAction;
    EXPECT_EQ(state.superHeld, c.windowReset) << int(c.held) << c.otherKeyHeld << c.forAction;
  }
}

TEST_F(AppDelegateTest, TheLaunchRegistersTheOneTableOfDefaults) {
  launch();
  const QVariantMap registered = defaults->registeredDefaults();
  for (const SettingsDefaults::Entry& entry : SettingsDefaults::table()) {
    const QString key = QLatin1String(entry.key);
    if (entry.flags & SettingsDefaults::kNoDefault) {
      EXPECT_FALSE(registered.contains(key)) << entry.key << " keeps its reader's fallback";
      continue;
    }
    if (entry.value.typeId() == QMetaType::QDateTime) {
      EXPECT_FALSE(registered.contains(key)) << entry.key << " is a date: no default";
      continue;
    }
    ASSERT_TRUE(registered.contains(key)) << entry.key;
    EXPECT_EQ(registered.value(key), entry.value) << entry.key;
  }
  // The keys that the windows read with fallbacks of their own now read one default.
  EXPECT_EQ(defaults->value(QStringLiteral("maxClipboardItems")), QVariant(qint64(30)));
  EXPECT_EQ(defaults->value(QStringLiteral("backgroundTransparency")), QVariant(85.0));
}

TEST_F(AppDelegateTest, TheTrayMenuTheGearsAndThePageRequestsOpenSettings) {
  launch();
  ASSERT_TRUE(statusActions.openSettings);
  statusActions.openSettings(QRect(10, 10, 24, 24));
  statusActions.openSettings(std::nullopt);
  NotificationCenter::defaultCenter().post(QStringLiteral("showSettings"));
  NotificationCenter::defaultCenter().post(QStringLiteral("showSettingsWithSection"), nullptr,
                                           {{QStringLiteral("section"), QStringLiteral("general")}});
  EXPECT_EQ(settingsRequests,
            QStringList({"general at the icon", "general", "general", "general"}));
}

// A sticky note's card is drawn with the program's settings and theme as the lists are (not with
// defaults of its own), and follows them while it is open.
TEST_F(AppDelegateTest, AStickyNoteDrawsWithTheProgramsSettingsAndThemeAndFollowsThem) {
  const std::unique_ptr<UiKitServices> uiKit =
      UiKitServices::install(std::make_unique<MemorySystemAppearance>(), false);
  struct CloseNotes {
    ~CloseNotes() {
      DetachedCardWindowManager::shared().reset();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  } closeNotes;
  launch();
  ClipboardManager* history = delegate->clipboardManager();
  ASSERT_NE(history, nullptr);
  const ClipboardItemPtr item = text("a note on the desktop", 10);
  history->setClipboardItems({item});
  DetachedCardWindowController* note =
      DetachedCardWindowManager::shared().createDetachedWindow(item, std::nullopt, QPoint(300, 300));
  ASSERT_TRUE(note && note->window());
  auto* view = note->window()->findChild<DetachedCardView*>();
  ASSERT_NE(view, nullptr);
  const ItemRowDelegate& content = view->card()->cards()->content();

  UserDefaults& settings = UserDefaults::standard();
  settings.set("maxTextPreviewLines", 2);
  settings.set("showCopyTime", false);
  EXPECT_EQ(content.cardSettings().maxTextPreviewLines, 2);
  EXPECT_FALSE(content.cardSettings().showCopyTimeInTitleBar);
  // A list's own layouts never reach the note's card.
  settings.set("useMinimalListStyle", true);
  settings.set("enableHotkeyPaste", true);
  EXPECT_FALSE(content.configuration().isMinimalListStyle);
  EXPECT_FALSE(view->card()->cards()->settings().enableHotkeyPaste);

  settings.set("selectedTheme", "Campfire");
  TestEnvironment::processEvents();
  EXPECT_EQ(content.theme(), AppTheme::campfire);
  EXPECT_EQ(content.colors(), ThemeManager::shared()->colors());
}

// The collection window: "Collection View" (tray, header, footer) ends in openOmniscientView;
// closing the window returns to the list view and brings back the history window.
TEST_F(AppDelegateTest, TheCollectionViewReplacesTheHistoryWindowUntilItIsClosed) {
  AppDelegate& app = launch();
  HistoryWindowController* history = app.historyWindowController();
  app.showClipboardHistoryWindow();
  ASSERT_TRUE(history->isWindowVisible());
  QList<bool> visibility;
  QObject context;
  NotificationCenter::defaultCenter().addObserver(
      QStringLiteral("com.brellow.Zelkora.clipboardHistoryWindowVisibilityChanged"), &context,
      [&](const Notification& n) { visibility << n.userInfo.value(QStringLiteral("visible")).toBool(); });
  UserDefaults::standard().set(QStringLiteral("activeViewMode"), QStringLiteral("collections"));
  NotificationCenter::defaultCenter().post(QStringLiteral("com.brellow.Zelkora.openOmniscientView"));
  ASSERT_NE(app.collectionWindowController(), nullptr);
  QWidget* collection = app.collectionWindowController()->window();
  EXPECT_TRUE(collection->isVisible());
  EXPECT_FALSE(history->isWindowVisible());
  collection->close();
  EXPECT_FALSE(collection->isVisible());
  EXPECT_EQ(UserDefaults::standard().stringValue(QStringLiteral("activeViewMode")), QStringLiteral("list"));
  EXPECT_TRUE(history->isWindowVisible());

  // While the collections view is the active mode, the history toggle opens and closes it.
  UserDefaults::standard().set(QStringLiteral("activeViewMode"), QStringLiteral("collections"));
  history->animatedHide();
  clock.advance(1000);
  app.toggleClipboardHistoryWindow();
  TestEnvironment::processEvents();
  EXPECT_TRUE(collection->isVisible());
  EXPECT_EQ(app.collectionWindowController()->window(), collection);
  clock.advance(1000);
  app.toggleClipboardHistoryWindow();
  TestEnvironment::processEvents();
  EXPECT_FALSE(collection->isVisible());
  EXPECT_FALSE(history->isWindowVisible());
  EXPECT_EQ(visibility, (QList<bool>{true, false, true, false}));
}

TEST_F(AppDelegateTest, TheCollectionWindowShowsTheHistoryAndFollowsItsEdits) {
  AppDelegate& app = launch();
  ClipboardManager& history = *app.clipboardManager();
  const ClipboardItemPtr a = ClipboardItem::initWithText({}, QStringLiteral("alpha"));
  const ClipboardItemPtr b = ClipboardItem::initWithText({}, QStringLiteral("beta"));
  const ClipboardItemPtr c = ClipboardItem::initWithText({}, QStringLiteral("gamma"));
  history.setClipboardItems({a, b, c});
  app.showCollectionView();
  CollectionContentView* view = app.collectionWindowController()->view();
  EXPECT_EQ(view->itemsModel()->rowCount(), 3);
  history.editing().editClipboardItem(b, QStringLiteral("beta edited"), std::nullopt);
  EXPECT_EQ(view->itemsModel()->index(1, 0).data().toString(), QStringLiteral("beta edited"));
  view->setSearchText(QStringLiteral("GAM"));
  EXPECT_EQ(view->itemsModel()->rowCount(), 1);
}

// The collection window's item menu has the program's entries (share, analysis, Writing Tools,
// saving) and translates at the item's cell.
TEST_F(AppDelegateTest, TheCollectionGridsItemMenuHasTheProgramsEntries) {
  AppDelegate& app = launch();
  ClipboardManager& history = *app.clipboardManager();
  const ClipboardItemPtr house = ClipboardItem::initWithText({}, QStringLiteral("The house is big."));
  history.setClipboardItems({house});
  app.showCollectionView();
  TestEnvironment::processEvents();
  CollectionGridView* grid = app.collectionWindowController()->view()->itemGrid();
  const UnifiedContextMenu::Actions actions = grid->menuActions();
  EXPECT_TRUE(actions.onShare);
  EXPECT_TRUE(actions.onAnalyze);
  EXPECT_TRUE(actions.onWritingTools);
  EXPECT_TRUE(actions.onSaveAsFile);
  EXPECT_TRUE(actions.onSaveAsSnippet || !SnippetLibrary::shared());
  ASSERT_TRUE(actions.onTranslate);
  if (QStandardPaths::findExecutable(QStringLiteral("apertium")).isEmpty())
    GTEST_SKIP() << "apertium is not installed (scripts/install-deps installs it)";
  actions.onTranslate(*house->content(), house);
  clock.advance(50);
  TestEnvironment::processEvents();
  QWidget* popover = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == QLatin1String("translationPopover") && widget->isVisible()) popover = widget;
  ASSERT_NE(popover, nullptr);
  EXPECT_TRUE(PickerActivity::translation().isActive());
  // Beside the item's cell.
  const std::optional<QRect> cell = grid->cellRectOnScreen(house->id());
  ASSERT_TRUE(cell);
  EXPECT_LT(QLineF(popover->geometry().center(), cell->center()).length(),
            popover->width() + cell->width());
  popover->close();
  clock.advance(300);
  TestEnvironment::processEvents();
}

// The program's dialogs are wide enough for their titles: a short message under a long title
// makes a box that fits the whole title (with the frame's buttons) instead of a cut one.
TEST_F(AppDelegateTest, DialogsAreWideEnoughForTheirTitles) {
  const std::unique_ptr<UiKitServices> uiKit =
      UiKitServices::install(std::make_unique<MemorySystemAppearance>(), false);
  for (const QString& title : {QStringLiteral("Include Concealed Items?"),
                               QStringLiteral("Import Successful"),
                               QStringLiteral("Another Program Already Uses This Shortcut")}) {
    QMessageBox box(QMessageBox::Information, title, QStringLiteral("Done."), QMessageBox::Ok);
    box.show();
    TestEnvironment::processEvents();
    EXPECT_GE(box.width(), DialogTitleFit::widthForTitle(title)) << title.toStdString();
    box.hide();
  }
}
