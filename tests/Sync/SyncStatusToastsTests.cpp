// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Base/UserDefaults.h"
#include "Base/Settings.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemoryToastPresenter.h"
#include "Support/StoreTestSupport.h"
#include "Sync/SyncStatusToasts.h"

namespace {

using Type = MirrorEvent::Type;

// Posts mirror events through the default notification center and checks what the observer under
// test hands to an in-memory presenter. Time comes from a clock that moves only when a test
// advances it, so the two-second window can be probed to the millisecond without waiting.
class SyncStatusToastsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    defaults = std::make_unique<UserDefaults>(std::make_unique<MemoryDefaultsStorage>());
    UserDefaults::setStandard(defaults.get());
    Clock::setShared(&clock);
    ToastPresenter::setShared(&presenter);
    toasts.setupCloudToastObserver();
  }
  // The observer goes first, while the defaults, clock and presenter still exist. The shared
  // pointers are then cleared because the fixture's members die right after this.
  void TearDown() override {
    toasts.removeCloudToastObserver();
    ToastPresenter::setShared(nullptr);
    Clock::setShared(nullptr);
    UserDefaults::setStandard(nullptr);
  }

  // SetUp leaves the setting unwritten, so a test that expects toasts must call this first.
  void enable() { Settings::enableSyncNotifications.set(true, *defaults); }

  // Posts an event the way the mirror does.
  void post(Type type, bool finished = false, bool succeeded = true) {
    MirrorEvent event;
    event.type = type;
    event.identifier = QUuid::createUuid();
    event.startDate = clock.now();
    // An event without an end date counts as still running. A finished one gets equal start and
    // end times, as the clock stands still in between.
    if (finished) event.endDate = clock.now();
    event.succeeded = succeeded;
    NotificationCenter::defaultCenter().post(
        QString::fromLatin1(MirrorEvent::kEventChangedNotification), nullptr,
        {{QString::fromLatin1(MirrorEvent::kEventUserInfoKey), event.toVariantMap()}});
  }

  QStringList messages() const {
    QStringList result;
    for (const ToastMessage& toast : presenter.shownToasts()) result.append(toast.message);
    return result;
  }

  // Owned here, while the shared standard defaults are only a raw pointer to it.
  std::unique_ptr<UserDefaults> defaults;
  MemoryClock clock;
  MemoryToastPresenter presenter;
  SyncStatusToasts toasts;
};

}  // namespace

TEST_F(SyncStatusToastsTest, SettingNeverWrittenShowsNothingButASetUpEndStillHides) {
  post(Type::import);
  post(Type::export_, true, false);
  post(Type::setup);
  EXPECT_TRUE(presenter.shownToasts().isEmpty());
  // The hide does not depend on the setting, unlike the toasts. A count of exactly 1 also shows
  // that the three events before it hid nothing.
  post(Type::setup, true);
  EXPECT_EQ(presenter.hideCount(), 1);
}

TEST_F(SyncStatusToastsTest, EachEventShowsItsToast) {
  enable();
  struct Case {
    Type type;
    bool finished;
    bool succeeded;
    QString message;
    QString icon;
    ToastMessage::ToastType toastType;
    double duration;
  };
  using T = ToastMessage::ToastType;
  // A finished setup has no row, because it hides the toast instead of showing one.
  const std::vector<Case> cases = {
      {Type::setup, false, true, "Setting up sync...", "gear.circle", T::loading, 3.0},
      {Type::import, false, true, "Downloading from the cloud database...", "arrow.down.to.line.compact",
       T::loading, 3.0},
      {Type::import, true, true, "Cloud database download completed", "checkmark.icloud", T::success, 2.0},
      {Type::import, true, false, "Cloud database download failed", "exclamationmark.icloud", T::error,
       3.0},
      {Type::export_, false, true, "Uploading to the cloud database...", "arrow.up.to.line.compact", T::loading,
       3.0},
      {Type::export_, true, true, "Cloud database upload completed", "checkmark.icloud", T::success, 2.0},
      {Type::export_, true, false, "Cloud database upload failed", "exclamationmark.icloud", T::error, 3.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    // Five seconds puts each row outside the two-second window, whatever the order of the rows.
    clock.advance(5000);
    presenter.reset();
    post(c.type, c.finished, c.succeeded);
    // Must be an ASSERT, since the next line dereferences the toast.
    ASSERT_TRUE(presenter.currentToast());
    const ToastMessage& toast = *presenter.currentToast();
    EXPECT_EQ(toast.message, c.message);
    EXPECT_EQ(toast.icon, c.icon);
    EXPECT_EQ(toast.type, c.toastType);
    EXPECT_EQ(toast.duration, c.duration);
  }
}

TEST_F(SyncStatusToastsTest, LoadingToastsOfOneKindAtMostEveryTwoSeconds) {
  enable();
  post(Type::import);
  clock.advance(1900);
  // Held back at 1900 ms, and it must not restart the window: the post at 2000 ms is only 100 ms
  // after this one, yet it shows.
  post(Type::import);
  EXPECT_EQ(presenter.shownToasts().size(), 1);
  clock.advance(100);  // 2.0 s after the shown one
  post(Type::import);
  EXPECT_EQ(presenter.shownToasts().size(), 2);

  // A change of kind shows at once and restarts the window for the new kind.
  clock.advance(500);
  post(Type::export_);
  clock.advance(500);
  // Shown at 3000 ms although the last import toast was at 2000 ms. Only the latest kind is
  // remembered, and the export at 2500 ms replaced it.
  post(Type::import);
  EXPECT_EQ(messages(), (QStringList{"Downloading from the cloud database...", "Downloading from the cloud database...",
                                     "Uploading to the cloud database...", "Downloading from the cloud database..."}));

  // A suppressed loading toast does not hold back the ending one.
  clock.advance(100);
  post(Type::import);
  post(Type::import, true, false);
  EXPECT_EQ(messages().last(), QStringLiteral("Cloud database download failed"));
  // Four loading toasts plus the failure; the import start at 3100 ms, 100 ms after the last one,
  // added nothing.
  EXPECT_EQ(presenter.shownToasts().size(), 5);
}

TEST_F(SyncStatusToastsTest, SwitchingSyncOffAndOnResetsTheRateLimitAndStopsObserving) {
  enable();
  post(Type::import);
  toasts.removeCloudToastObserver();
  post(Type::import);
  EXPECT_EQ(presenter.shownToasts().size(), 1);

  toasts.setupCloudToastObserver();
  toasts.setupCloudToastObserver();  // a second call changes nothing
  clock.advance(500);
  // Only 500 ms after the first toast of the same kind, so it shows only because removing the
  // observer also cleared the rate limit.
  post(Type::import);
  EXPECT_EQ(presenter.shownToasts().size(), 2);
}

class SyncStatusToastsOnStack : public StoreTest {};

TEST_F(SyncStatusToastsOnStack, ObserverFollowsTheStacksCloudObservers) {
  MemoryToastPresenter presenter;
  ToastPresenter::setShared(&presenter);
  Settings::enableSyncNotifications.set(true, *defaults);
  const auto postExport = [] {
    MirrorEvent event;
    event.type = Type::export_;
    event.identifier = QUuid::createUuid();
    event.startDate = Clock::shared().now();
    NotificationCenter::defaultCenter().post(
        QString::fromLatin1(MirrorEvent::kEventChangedNotification), nullptr,
        {{QString::fromLatin1(MirrorEvent::kEventUserInfoKey), event.toVariantMap()}});
  };
  HistoryStore& stack = makeStack();
  SyncStatusToasts::installOn(stack);
  stack.setupRemoteChangeNotifications();
  postExport();
  EXPECT_EQ(presenter.shownToasts().size(), 1);
  stack.removeCloudObservers();
  // With the remembered kind cleared, the rate limit cannot explain the silence after the next
  // post; only the missing observer can.
  EXPECT_FALSE(SyncStatusToasts::shared().lastCloudLoadingToastTypeKey);
  postExport();
  EXPECT_EQ(presenter.shownToasts().size(), 1);
  // The presenter is a local of this test, so the shared pointer must be cleared before it goes
  // out of scope.
  ToastPresenter::setShared(nullptr);
}
