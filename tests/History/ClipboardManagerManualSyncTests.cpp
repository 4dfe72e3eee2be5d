// SPDX-License-Identifier: GPL-3.0-or-later
#include <QGuiApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QWindow>

#include "Items/AppNotifications.h"
#include "Platform/NetworkStatus.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/Fakes/MemoryCloudDatabase.h"
#include "Support/Fakes/MemoryToastPresenter.h"
#include "Sync/SyncDeletionTracker.h"
#include "Sync/CloudStoreMirror.h"

namespace {

using Kind = ClipboardManager::SyncResult::Kind;
using Reachability = NetworkStatus::Reachability;

// A network whose state the test sets; `startable` false is a machine without a backend.
class ScriptedNetworkStatus : public NetworkStatus {
 public:
  // A false return stands for the machine without a backend; startNetworkMonitor() must then
  // register no observer and leave the network counted as available.
  bool start() override { return startable; }
  Reachability reachability() const override { return state; }
  // The second callback is dropped, so followers hear of reachability changes only. Holding the
  // context in a QPointer lets an entry outlive its object: the pointer turns null and the entry
  // is skipped.
  void observe(QObject* context, std::function<void(Reachability)> reachabilityChanged,
               std::function<void()>) override {
    observers.push_back({context, std::move(reachabilityChanged)});
  }
  // The state is stored before the callbacks run, so one that calls reachability() sees the new
  // value. Callbacks must not call observe() from here: growing the vector would invalidate the
  // running loop.
  void become(Reachability next) {
    state = next;
    for (auto& [context, changed] : observers)
      if (context) changed(next);
  }

  bool startable = true;
  Reachability state = Reachability::online;
  std::vector<std::pair<QPointer<QObject>, std::function<void(Reachability)>>> observers;
};

// Replaces the two outside effects of a manual sync, the import prompt and the toast, with a
// counter and an in-memory presenter. Most steps are timed by the test's clock, while work of a
// mirror is awaited through waitUntil.
class ManualSyncTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    // With this counter in place a manual sync does not reach launchMirror at all, so that mirror
    // stays idle during a run. Tests that need a real import install their own callback.
    HistorySync::setForceImportCycle([this] { ++importPrompts; });
    ToastPresenter::setShared(&toasts);
    // Toasts are shown only while a window is visible, so without this one the toast lists would
    // stay empty.
    window.resize(100, 100);
    window.show();
  }
  // The mirror goes first because it was started on the stack of the base fixture. The shared
  // pointers and the callback refer to objects of this test, so they are cleared before the next
  // test can use them. A scripted network status is a local of the test body and no longer exists
  // here.
  void TearDown() override {
    if (launchMirror) launchMirror->stop();
    launchMirror.reset();
    NetworkStatus::setShared(nullptr);
    ToastPresenter::setShared(nullptr);
    HistorySync::setForceImportCycle({});
    HistoryTest::TearDown();
  }

  // Gives the messages in the order shown, without type or duration; comparing the whole list also
  // proves that no extra toast appeared.
  QStringList toastTexts() const {
    QStringList texts;
    for (const ToastMessage& toast : toasts.shownToasts()) texts.append(toast.message);
    return texts;
  }

  // The mirror a launch with sync on starts (over a cloud in memory), running and idle.
  void startLaunchMirror() {
    CloudStoreMirror::Options options;
    options.deletionTracker = &launchTracker;
    options.watchLocalChanges = false;
    launchMirror = std::make_unique<CloudStoreMirror>(launchCloud, options);
    QString error;
    ASSERT_TRUE(launchMirror->start(*stack, &error)) << error.toStdString();
    // A run succeeds only when the mirror is running and idle, so start() alone is not enough. A
    // failed ASSERT leaves only this helper, and the calling test would go on.
    ASSERT_TRUE(TestEnvironment::waitUntil(
        [&] { return launchMirror->isRunning() && launchMirror->isIdle(); }, 10000));
  }

  // Counts the calls of the callback set in SetUp. A test that installs another callback has to
  // raise it itself.
  int importPrompts = 0;
  MemoryToastPresenter toasts;
  QWindow window;
  MemoryCloudDatabase launchCloud;
  SyncDeletionTracker launchTracker;
  // Declared after the cloud and the tracker it uses, so that it is destroyed before them.
  std::unique_ptr<CloudStoreMirror> launchMirror;
};

}  // namespace

TEST_F(ManualSyncTest, NetworkAvailabilityFollowsTheNetworkStatus) {
  ScriptedNetworkStatus status;
  status.state = Reachability::disconnected;
  NetworkStatus::setShared(&status);
  ClipboardManager& history = makeManager();
  EXPECT_TRUE(history.isNetworkAvailable());  // until the network is followed
  // Starting the monitor takes over the current state at once: the answer turns false although
  // become() has not been called yet.
  history.startNetworkMonitor();
  EXPECT_FALSE(history.isNetworkAvailable());
  // Any route counts, a local one too; an unknown state does not hold a sync back.
  const std::pair<Reachability, bool> steps[] = {
      {Reachability::online, true},  {Reachability::disconnected, false},
      {Reachability::local, true},   {Reachability::disconnected, false},
      {Reachability::unknown, true},
  };
  // The expected answer flips at every step, starting from disconnected. Two available states in a
  // row would also pass if the second update were ignored.
  for (const auto& [next, available] : steps) {
    status.become(next);
    EXPECT_EQ(history.isNetworkAvailable(), available) << int(next);
  }
}

// The status says disconnected, but it must not be believed when start() fails, or a machine
// without a backend could never sync.
TEST_F(ManualSyncTest, WithoutANetworkBackendTheNetworkCountsAsAvailable) {
  ScriptedNetworkStatus status;
  status.startable = false;
  status.state = Reachability::disconnected;
  NetworkStatus::setShared(&status);
  ClipboardManager& first = makeManager();
  first.startNetworkMonitor();
  EXPECT_TRUE(first.isNetworkAvailable());
  EXPECT_TRUE(status.observers.empty());
}

// No mirror runs here, yet the messages name the setting and the network. Both checks therefore
// come before the one for a running mirror, and both refuse within the call, without waiting for
// the clock.
TEST_F(ManualSyncTest, RefusedWhenSyncIsOffOrTheNetworkIsDown) {
  ClipboardManager& history = makeManager();
  defaults->set(QStringLiteral("isCloudKitSyncEnabled"), false);
  history.performManualSync();
  EXPECT_FALSE(history.isSyncing());
  EXPECT_EQ(history.syncResult(),
            (ClipboardManager::SyncResult{Kind::error, QStringLiteral("Sync is disabled")}));

  defaults->remove(QStringLiteral("isCloudKitSyncEnabled"));  // absent counts as on
  history.sync().handleNetworkPathUpdate(false, QStringLiteral("unsatisfied"));
  EXPECT_FALSE(history.isNetworkAvailable());
  history.performManualSync();
  EXPECT_FALSE(history.isSyncing());
  EXPECT_EQ(history.syncResult(),
            (ClipboardManager::SyncResult{Kind::error, QStringLiteral("No network connection")}));
  // A refused request must not prompt an import, but it does show its reason as an error toast.
  EXPECT_EQ(importPrompts, 0);
  EXPECT_EQ(toastTexts(), (QStringList{"Sync failed: Sync is disabled",
                                       "Sync failed: No network connection"}));
  EXPECT_EQ(toasts.shownToasts().last().type, ToastMessage::ToastType::error);
  EXPECT_EQ(toasts.shownToasts().last().duration, 4.0);
}

TEST_F(ManualSyncTest, SuccessfulRunMergesTheStoreAfterThreeSeconds) {
  ClipboardManager& history = makeManager();
  settle();
  startLaunchMirror();
  // The request also announces the application as active. The signal is counted after
  // processEvents(), and exactly one is expected.
  QSignalSpy activation(qGuiApp, &QGuiApplication::applicationStateChanged);
  // A row another device's import wrote, not yet in the history.
  const StoredClipboardItem imported = row("imported elsewhere", 30);
  // Written straight to the store, so the history can learn of it only through a merge.
  insertRows({imported});

  history.performManualSync();
  EXPECT_TRUE(history.isSyncing());
  EXPECT_EQ(importPrompts, 1);
  // The request itself counts as a reload, and that is why the store-change signal sent below at
  // the same clock time is throttled.
  EXPECT_EQ(history.syncState().lastReload(), clock.now());
  TestEnvironment::processEvents();
  ASSERT_EQ(activation.count(), 1);
  EXPECT_EQ(activation.first().first().value<Qt::ApplicationState>(), Qt::ApplicationActive);

  // A store-change signal right after the request is throttled.
  history.sync().handleCloudDataChange({AppNotifications::cloudDataChanged(), nullptr, {}});
  EXPECT_EQ(history.indexOfItem(*imported.id), -1);

  // 2999 ms is one short of the 3000 ms a run lasts at least, so the next single millisecond ends
  // it. The sync date is the time of that end, not of the request.
  clock.advance(2999);
  EXPECT_TRUE(history.isSyncing());
  clock.advance(1);
  EXPECT_FALSE(history.isSyncing());
  EXPECT_EQ(history.syncResult().kind, Kind::success);
  EXPECT_EQ(history.lastSyncDate(), clock.now());
  // The merge is not finished when the run ends, so the row has to be awaited.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return history.indexOfItem(*imported.id) >= 0; }));
  EXPECT_EQ(toastTexts(), (QStringList{"Syncing with the cloud database...", "Sync completed"}));
  EXPECT_EQ(toasts.shownToasts().first().type, ToastMessage::ToastType::loading);
}

TEST_F(ManualSyncTest, NetworkLostDuringARun) {
  ClipboardManager& history = makeManager();
  settle();
  startLaunchMirror();
  history.performManualSync();
  clock.advance(1000);
  // The loss ends the run at once, 1000 ms in, instead of waiting for the three seconds.
  history.sync().handleNetworkPathUpdate(false, QStringLiteral("unsatisfied"));
  EXPECT_FALSE(history.isSyncing());
  EXPECT_EQ(history.syncResult(),
            (ClipboardManager::SyncResult{Kind::error, QStringLiteral("Network connection lost")}));
  // A second update that keeps the network down does not touch the sync state.
  history.performManualSync();
  history.sync().handleNetworkPathUpdate(false, QStringLiteral("unsatisfied"));
  EXPECT_EQ(history.syncResult().message, QStringLiteral("No network connection"));

  // The first run's check at 1000 + 2000 = 3000 ms still takes place although the run was already
  // ended. It finds the network down and replaces the refusal's message with its own.
  clock.advance(2000);
  EXPECT_EQ(history.syncResult(),
            (ClipboardManager::SyncResult{Kind::error,
                                          QStringLiteral("Network connection lost during sync")}));
  EXPECT_FALSE(history.lastSyncDate());
  EXPECT_EQ(toastTexts().last(),
            QStringLiteral("Sync failed: Network connection lost during sync"));
}

TEST_F(ManualSyncTest, ToastFollowsTheStateAndNeedsAVisibleWindow) {
  ClipboardManager& history = makeManager();
  settle();
  startLaunchMirror();
  history.performManualSync();
  // Syncing wins over an older result.
  history.sync().showManualSyncToast();
  EXPECT_EQ(toastTexts().last(), QStringLiteral("Syncing with the cloud database..."));

  window.hide();
  TestEnvironment::processEvents();
  // Drops the loading toasts shown while the window was visible, so the empty list below speaks
  // only for the end of the run.
  toasts.reset();
  // The run completes as usual without a visible window; only its toast is left out.
  clock.advance(3000);
  EXPECT_EQ(history.syncResult().kind, Kind::success);
  EXPECT_TRUE(toasts.shownToasts().isEmpty());
  EXPECT_EQ(HistorySync::toastManagerForVisibleWindow(), nullptr);
}

TEST_F(ManualSyncTest, ACloudThatCannotBeReachedIsReportedAndAskedAgain) {
  ClipboardManager& history = makeManager();
  settle();
  // The cloud and the tracker are declared before the mirror because it keeps using them until it
  // is stopped.
  MemoryCloudDatabase cloud;
  cloud.setAccountStatus(CloudAccountStatus::CouldNotDetermine);
  SyncDeletionTracker tracker;
  CloudStoreMirror::Options options;
  options.deletionTracker = &tracker;
  options.watchLocalChanges = false;
  CloudStoreMirror mirror(cloud, options);
  QString error;
  ASSERT_TRUE(mirror.start(*stack, &error)) << error.toStdString();
  // start() succeeds even though the account cannot be determined. The problem shows up later,
  // through a static call that needs no mirror object, so it has to be awaited before the sync is
  // requested.
  ASSERT_TRUE(
      TestEnvironment::waitUntil([] { return CloudStoreMirror::syncProblem().has_value(); }));
  // The prompt does what the import forcer does with the running mirror.
  HistorySync::setForceImportCycle([&] {
    ++importPrompts;
    mirror.retryAccountStatus(QStringLiteral("forced"));
    mirror.requestImport(QStringLiteral("forced"));
  });

  history.performManualSync();
  TestEnvironment::processEvents();
  // A known problem ends the run with an error at three seconds and leaves the sync date unset.
  clock.advance(3000);
  EXPECT_FALSE(history.isSyncing());
  EXPECT_EQ(history.syncResult(),
            (ClipboardManager::SyncResult{Kind::error,
                                          QStringLiteral("The cloud account is not available")}));
  EXPECT_FALSE(history.lastSyncDate());
  EXPECT_EQ(toastTexts().last(), QStringLiteral("Sync failed: The cloud account is not available"));

  // The cloud answers again: the manual sync's prompt sets the mirror up at once.
  cloud.setAccountStatus(CloudAccountStatus::Available);
  history.performManualSync();
  // The clock may move only after the problem is gone and the import is done. A mirror still busy
  // at three seconds would keep the run open, and the success checked below would not be there
  // yet.
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return mirror.isIdle() && !CloudStoreMirror::syncProblem(); }, 10000));
  clock.advance(3000);
  EXPECT_EQ(history.syncResult().kind, Kind::success);
  EXPECT_EQ(history.lastSyncDate(), clock.now());
  EXPECT_EQ(importPrompts, 2);
  // TearDown stops only launchMirror, so a mirror local to a test is stopped by the test.
  mirror.stop();
}

// Success is reported only once the mirror's import has finished, not after a fixed delay.
TEST_F(ManualSyncTest, SuccessWaitsForTheMirrorsImportToFinish) {
  ClipboardManager& history = makeManager();
  settle();
  MemoryCloudDatabase cloud;
  SyncDeletionTracker tracker;
  CloudStoreMirror::Options options;
  options.deletionTracker = &tracker;
  options.watchLocalChanges = false;
  CloudStoreMirror mirror(cloud, options);
  QString error;
  ASSERT_TRUE(mirror.start(*stack, &error)) << error.toStdString();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return mirror.isRunning() && mirror.isIdle(); }, 10000));
  HistorySync::setForceImportCycle([&] { mirror.requestImport(QStringLiteral("forced")); });

  history.performManualSync();
  // The prompt makes the mirror busy within the call. This is asserted because with an idle mirror
  // the rest would only repeat the plain three-second case.
  ASSERT_FALSE(mirror.isIdle());
  clock.advance(3000);  // the import has not answered yet
  EXPECT_TRUE(history.isSyncing());
  EXPECT_EQ(history.syncResult().kind, Kind::none);
  // The test does not move the clock again: past the three seconds, the run ends when the mirror's
  // import does.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !history.isSyncing(); }, 10000));
  EXPECT_TRUE(mirror.isIdle());
  EXPECT_EQ(history.syncResult().kind, Kind::success);
  mirror.stop();
}

// Sync switched on after the launch: no mirror runs in this process, so nothing can reach the
// cloud. The request says so at once instead of reporting a sync; a mirror that stops while the
// request waits is reported too.
TEST_F(ManualSyncTest, WithoutARunningMirrorNothingIsReportedAsSynced) {
  ClipboardManager& history = makeManager();
  settle();
  const ClipboardManager::SyncResult nothing{
      Kind::error, QStringLiteral("Nothing was synced: sync starts at the next launch of Zelkora")};
  history.performManualSync();
  EXPECT_FALSE(history.isSyncing());
  EXPECT_EQ(history.syncResult(), nothing);
  EXPECT_EQ(importPrompts, 0);
  // The refusal left no delayed check behind, so three seconds later the result is unchanged and
  // there is still a single toast.
  clock.advance(3000);
  EXPECT_EQ(history.syncResult(), nothing);
  EXPECT_FALSE(history.lastSyncDate());
  EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("Sync failed: ") + nothing.message});

  startLaunchMirror();
  history.performManualSync();
  EXPECT_TRUE(history.isSyncing());
  // The mirror was running when the request was accepted, so only the check at the end of the run
  // can notice that it has stopped. That check must give an error, not a success.
  launchMirror->stop();
  clock.advance(3000);
  EXPECT_FALSE(history.isSyncing());
  EXPECT_EQ(history.syncResult().kind, Kind::error);
  EXPECT_FALSE(history.lastSyncDate());
}
