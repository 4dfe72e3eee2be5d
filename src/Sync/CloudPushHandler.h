// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "Base/NotificationCenter.h"
#include "Items/ClipboardItem.h"
#include "Sync/CloudDatabase/CloudDatabase.h"

class SyncDebugHelper;

// The application's side of the cloud database's silent pushes: registration and the device
// token, a short log of received pushes in the settings, the test whether a push is ours, and for
// each such push one timeline of three main-queue steps: at once a forced import, history
// processing and a direct probe; after 1.5 s a refresh of the history; after 4.0 s history
// processing again, a direct fetch of the newest 20 records merged into the history, and a
// refresh. Timelines of successive pushes overlap freely. Main thread.
class CloudPushHandler : public QObject {
  Q_OBJECT
 public:
  static constexpr int kRefreshDelayMs = 1500;
  static constexpr int kFallbackDelayMs = 4000;
  static constexpr int kFallbackFetchLimit = 20;
  static constexpr int kMaxLoggedNotifications = 50;

  // What the handler drives. Each may be left empty; the defaults are the shared import forcer,
  // persistent-history processor, subscription manager and direct-query helper. Without the two
  // history callbacks pushes refresh no history (as before the history exists).
  struct Services {
    // A non-destructive reload of the history from the store.
    std::function<void()> refreshHistory;
    // Merges the newest records fetched directly into the history; `source` names the caller.
    std::function<void(const QList<ClipboardItemPtr>& items, const QString& source)>
        mergeFetchedItems;
    std::function<void()> forceImportCycle;
    std::function<void()> processPersistentHistory;
    std::function<void()> setupSubscriptions;
    SyncDebugHelper* debugHelper = nullptr;
  };

  explicit CloudPushHandler(QObject* parent = nullptr);
  explicit CloudPushHandler(Services services, QObject* parent = nullptr);
  ~CloudPushHandler() override;

  // With sync on: listens for `database`'s pushes (the running mirror's database when null) (silent
  // delivery only), registers with its device token, sets up the subscription and observes
  // "SyncItemsDeleted". With sync off: nothing at all.
  void setupCloudNotifications(CloudDatabase* database);
  void didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray& deviceToken);
  void didFailToRegisterForRemoteNotificationsWithError(const CloudError& error);
  void didReceiveRemoteNotification(const QVariantMap& payload);

  // Our cloud database's push, recognised by its one exact key and its fields.
  bool isCloudNotification(const QVariantMap& payload) const;
  void logRemoteNotification(const QVariantMap& payload);
  // Schedules the three steps and returns at once.
  void handleCloudNotification(const QVariantMap& payload);
  // Schedules a non-destructive reload of the history from the store.
  void refreshClipboardDataFromCloud();
  void handleCloudDeletion(const Notification& notification);

  // A desktop notification of ours arrived while the program is in front, or the user clicked
  // one: a push payload among them starts the push timeline. Nothing is shown for either.
  void willPresentNotification(const QString& identifier, const QVariantMap& userInfo);
  void didReceiveNotificationResponse(const QString& actionIdentifier, const QVariantMap& userInfo);

  // One two-digit lower-case hexadecimal text per byte.
  static QStringList hexByteStrings(const QByteArray& bytes);
  // A readable one-line form of a payload or value.
  static QString describe(const QVariant& value);

  bool isRegistered() const { return registered_; }

 private:
  void runImmediateStep();
  void runRefreshStep();
  void runFallbackStep();
  void setupSubscriptions();
  SyncDebugHelper& debugHelper() const;

  Services services_;
  QPointer<CloudDatabase> database_;
  bool registered_ = false;
  std::optional<NotificationObserverToken> deletionObserver_;
};
