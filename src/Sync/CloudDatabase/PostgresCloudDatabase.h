// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <memory>

#include "Sync/CloudDatabase/QueuedCloudDatabase.h"

class SecretStore;

// The cloud database on a PostgreSQL server, for several machines. Records, tombstones, the
// change counter that serves as the server change token, subscriptions, asset bytes and the
// container's settings live in the tables of scripts/postgres-setup.sql, which an administrator
// sets up; the program connects as a login role of its own (never a superuser) and the server's
// row-level security keeps each role to its own rows. Writes wake the other instances of the
// same user and container through NOTIFY on a channel named after the container's random
// identifier; an instance is never told about its own writes. A batch is one transaction whose
// saves are written by one statement and whose deletions by another. Deletions and the log of
// writes are kept for kChangeHistoryRetentionMs; a change token from before what was pruned gets
// ChangeTokenExpired.
//
// The connection string comes from the setting Settings::cloudDatabaseURL and holds no
// password: the password is read from the keyring (service passwordService(), account
// passwordAccount()). Every value reaches the server as a bound parameter.
class PostgresCloudDatabase : public QueuedCloudDatabase {
  Q_OBJECT
 public:
  struct Options : Identity {
    // Empty: the setting Settings::cloudDatabaseURL.
    QString connectionString;
    // Where the password is read; null: SecretStore::shared().
    SecretStore* secrets = nullptr;
  };

  static const QString& passwordService();  // "com.brellow.Zelkora.cloudDatabase"
  static const QString& passwordAccount();  // "password"
  // The schema version this program reads and writes.
  static int schemaVersion();

  PostgresCloudDatabase();
  explicit PostgresCloudDatabase(Options options, QObject* parent = nullptr);
  ~PostgresCloudDatabase() override;

  // Opening (open()) reads the password from the keyring and connects, both on the database's
  // own queue; the call returns at once. Operations asked before it completes run after it. When
  // the server cannot be reached, the completion gets the error and later operations try to
  // connect again. checkForRemoteChanges() is what a notification from the server does;
  // pruneChangeHistory() removes this user's change history older than
  // kChangeHistoryRetentionMs now (opening and writes do it by themselves at most once per
  // kChangeHistoryPruneIntervalMs).

  QString backendName() const override;  // "postgres"

 protected:
  std::optional<CloudError> openOnQueue() override;
  void didOpen(bool opened) override;
  CloudAccountStatus accountStatusOnQueue(std::optional<CloudError>* error) override;
  CloudModifyResult modifyOnQueue(const QList<CloudRecord>& saves, const QStringList& deletes,
                                  CloudSavePolicy policy) override;
  std::optional<CloudError> fetchRecordsOnQueue(const QStringList& recordNames,
                                                QList<CloudRecord>* records) override;
  std::optional<CloudError> performQueryOnQueue(const CloudQuery& query,
                                                QList<CloudRecord>* records) override;
  std::optional<CloudError> fetchChangesOnQueue(const CloudChangeToken& token, int resultsLimit,
                                                CloudChanges* changes) override;
  std::optional<CloudError> saveSubscriptionOnQueue(const CloudSubscription& subscription) override;
  std::optional<CloudError> fetchSubscriptionOnQueue(
      const QString& subscriptionID, std::optional<CloudSubscription>* subscription) override;
  std::optional<CloudError> fetchAllSubscriptionsOnQueue(
      QList<CloudSubscription>* subscriptions) override;
  std::optional<CloudError> deleteSubscriptionOnQueue(const QString& subscriptionID) override;
  std::optional<CloudError> pruneHistoryOnQueue() override;
  bool othersWroteSinceLastLook() override;

 private:
  void startListening();
  void installListener(std::shared_ptr<void> connection);
  void scheduleListenerRetry();

  struct Private;
  std::unique_ptr<Private> d;
};
