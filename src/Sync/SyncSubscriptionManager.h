// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "Sync/CloudDatabase/CloudDatabase.h"

// Keeps exactly one database subscription with silent delivery in the private cloud database, so
// that other instances' changes arrive as pushes: fetched, created when missing, recreated when a
// subscription of another kind holds the identifier, repaired when it would not push silently.
// Does nothing while cloud sync is off. Every outcome is a debug line "[CloudSubscriptions]".
class SyncSubscriptionManager : public QObject {
  Q_OBJECT
 public:
  static constexpr const char* subscriptionIDPrefix = "Zelkora-";

  // The database of the running mirror.
  static SyncSubscriptionManager& shared();
  // `database` gives the private database (null: nothing to reach yet).
  explicit SyncSubscriptionManager(std::function<CloudDatabase*()> database,
                                       QObject* parent = nullptr);

  static QString subscriptionID();  // "Zelkora-DatabaseChanges"

  void setupSubscriptions();
  void ensureDatabaseSubscription();
  // Runs `callback` with the private database at a later turn of the main loop (the database's
  // operations are asynchronous themselves).
  void withPrivateDatabase(std::function<void(CloudDatabase&)> callback);
  void fetchOrCreateSubscription(CloudDatabase& database, const QString& subscriptionID);
  void createDatabaseSubscription(const QString& subscriptionID, CloudDatabase& database);
  void verifyNotificationInfo(const CloudSubscription& subscription, CloudDatabase& database);

 signals:
  // Main thread, once a set-up run reached its last step (tests wait on it).
  void finished();

 private:
  std::function<CloudDatabase*()> database_;
};
