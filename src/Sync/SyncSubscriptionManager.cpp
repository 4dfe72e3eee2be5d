// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sync/SyncSubscriptionManager.h"

#include <QPointer>

#include "Base/Dispatch.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/SyncLogging.h"
#include "Sync/CloudStoreMirror.h"

namespace {
void log(const QString& message) {
  syncDebugLog(QStringLiteral("[CloudSubscriptions] ") + message);
}
using DebugLog::boolText;
}  // namespace

SyncSubscriptionManager& SyncSubscriptionManager::shared() {
  static SyncSubscriptionManager* manager =
      new SyncSubscriptionManager([]() -> CloudDatabase* {
        CloudStoreMirror* mirror = CloudStoreMirror::current();
        return mirror ? &mirror->database() : nullptr;
      });
  return *manager;
}

SyncSubscriptionManager::SyncSubscriptionManager(std::function<CloudDatabase*()> database,
                                                         QObject* parent)
    : QObject(parent), database_(std::move(database)) {}

QString SyncSubscriptionManager::subscriptionID() {
  return QLatin1String(subscriptionIDPrefix) + QStringLiteral("DatabaseChanges");
}

void SyncSubscriptionManager::setupSubscriptions() {
  if (!UserDefaults::standard().isCloudSyncEnabled()) return;
  log(QStringLiteral("Setting up cloud database subscriptions..."));
  ensureDatabaseSubscription();
}

void SyncSubscriptionManager::ensureDatabaseSubscription() {
  const QString identifier = subscriptionID();
  QPointer<SyncSubscriptionManager> self(this);
  withPrivateDatabase([self, identifier](CloudDatabase& database) {
    if (self) self->fetchOrCreateSubscription(database, identifier);
  });
}

void SyncSubscriptionManager::withPrivateDatabase(
    std::function<void(CloudDatabase&)> callback) {
  QPointer<SyncSubscriptionManager> self(this);
  Dispatch::mainAsync(this, [self, callback = std::move(callback)] {
    CloudDatabase* database = self && self->database_ ? self->database_() : nullptr;
    if (!database) {
      if (self) emit self->finished();
      return;
    }
    callback(*database);
  });
}

void SyncSubscriptionManager::fetchOrCreateSubscription(CloudDatabase& database,
                                                            const QString& subscriptionID) {
  QPointer<SyncSubscriptionManager> self(this);
  QPointer<CloudDatabase> db(&database);
  database.fetchSubscription(subscriptionID, [self, db, subscriptionID](
                                                 std::optional<CloudSubscription> subscription,
                                                 std::optional<CloudError> error) {
    if (!self || !db) return;
    if (subscription) {
      if (subscription->kind == CloudSubscription::Kind::Database) {
        log(QStringLiteral("✅ Database subscription already exists: ") +
            subscription->subscriptionID);
        self->verifyNotificationInfo(*subscription, *db);
        return;
      }
      log(QStringLiteral("⚠️ Found non-database subscription, will recreate"));
      db->deleteSubscription(subscriptionID, [self, db, subscriptionID](std::optional<CloudError>) {
        if (self && db) self->createDatabaseSubscription(subscriptionID, *db);
      });
      return;
    }
    if (error && error->code == CloudError::UnknownItem) {
      log(QStringLiteral("Creating new database subscription..."));
      self->createDatabaseSubscription(subscriptionID, *db);
      return;
    }
    if (error) log(QStringLiteral("❌ Error fetching subscription: ") + error->localizedDescription);
    emit self->finished();
  });
}

void SyncSubscriptionManager::createDatabaseSubscription(const QString& subscriptionID,
                                                             CloudDatabase& database) {
  CloudSubscription subscription;
  subscription.subscriptionID = subscriptionID;
  subscription.kind = CloudSubscription::Kind::Database;
  CloudNotificationInfo info;
  info.shouldSendContentAvailable = true;
  info.shouldBadge = false;
  subscription.notificationInfo = info;
  QPointer<SyncSubscriptionManager> self(this);
  database.saveSubscription(subscription, [self](std::optional<CloudSubscription> saved,
                                                 std::optional<CloudError> error) {
    if (saved) {
      log(QStringLiteral("✅ Database subscription created: ") + saved->subscriptionID);
      log(QStringLiteral("📱 Silent notifications enabled: ") +
          boolText(saved->notificationInfo && saved->notificationInfo->shouldSendContentAvailable));
    } else if (error) {
      log(QStringLiteral("❌ Failed to create subscription: ") + error->localizedDescription);
      if (error->code == CloudError::ServerRejectedRequest)
        log(QStringLiteral("ℹ️ Subscription may already exist on server"));
    }
    if (self) emit self->finished();
  });
}

void SyncSubscriptionManager::verifyNotificationInfo(const CloudSubscription& subscription,
                                                         CloudDatabase& database) {
  QPointer<SyncSubscriptionManager> self(this);
  CloudSubscription repaired = subscription;
  if (!subscription.notificationInfo) {
    log(QStringLiteral("⚠️ Existing subscription lacks notification info, updating..."));
    CloudNotificationInfo info;
    info.shouldSendContentAvailable = true;
    info.shouldBadge = false;
    repaired.notificationInfo = info;
    database.saveSubscription(repaired, [self](std::optional<CloudSubscription>,
                                               std::optional<CloudError> error) {
      if (error)
        log(QStringLiteral("❌ Failed to add notification info: ") + error->localizedDescription);
      else
        log(QStringLiteral("✅ Added notification info to subscription"));
      if (self) emit self->finished();
    });
    return;
  }
  if (!subscription.notificationInfo->shouldSendContentAvailable) {
    log(QStringLiteral("⚠️ Silent notifications not enabled, updating..."));
    repaired.notificationInfo->shouldSendContentAvailable = true;
    database.saveSubscription(
        repaired, [self](std::optional<CloudSubscription>, std::optional<CloudError> error) {
          if (error)
            log(QStringLiteral("❌ Failed to update subscription: ") + error->localizedDescription);
          else
            log(QStringLiteral("✅ Subscription updated with silent notifications"));
          if (self) emit self->finished();
        });
    return;
  }
  log(QStringLiteral("✅ Subscription properly configured"));
  emit finished();
}
