// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "Sync/CloudDatabase/CloudDatabase.h"

// The cloud database in memory, for tests and headless runs, with the embedded backend's rules:
// save policies, tombstones, a change counter as token, subscriptions and silent pushes to the
// other instances attached to the same store (never to the writer). Assets are kept as bytes;
// a fetched record's asset carries them in `data`.
class MemoryCloudDatabase : public CloudDatabase {
  Q_OBJECT
 public:
  // What several instances share; make one and hand it to each instance.
  struct Store;
  static std::shared_ptr<Store> makeStore();

  // A new private store when `store` is null; a new instance id when `instanceID` is empty.
  explicit MemoryCloudDatabase(std::shared_ptr<Store> store = {}, const QString& instanceID = {},
                               QObject* parent = nullptr);
  ~MemoryCloudDatabase() override;

  std::shared_ptr<Store> store() const;

  // Writes as another instance `writer` (default "remote"): the change pushes to every attached
  // instance, this one included. Returns what the batch returned.
  CloudModifyResult simulateRemoteChange(const QList<CloudRecord>& recordsToSave,
                                         const QStringList& recordNamesToDelete = {},
                                         const QString& writer = QStringLiteral("remote"));
  // Makes the account status answer `status` (Available by default).
  void setAccountStatus(CloudAccountStatus status);

  QString containerIdentifier() const override;
  QString backendName() const override;
  QString instanceID() const override;
  QByteArray deviceToken() const override;

  void accountStatus(
      std::function<void(CloudAccountStatus, std::optional<CloudError>)> completion) override;
  void modifyRecords(const QList<CloudRecord>& recordsToSave,
                     const QStringList& recordNamesToDelete, CloudSavePolicy policy,
                     std::function<void(CloudModifyResult)> completion) override;
  void fetchRecords(const QStringList& recordNames, RecordsCompletion completion) override;
  void performQuery(const CloudQuery& query, RecordsCompletion completion) override;
  void fetchChanges(
      const CloudChangeToken& token, int resultsLimit,
      std::function<void(CloudChanges, std::optional<CloudError>)> completion) override;
  void saveSubscription(const CloudSubscription& subscription,
                        SubscriptionCompletion completion) override;
  void fetchSubscription(const QString& subscriptionID, SubscriptionCompletion completion) override;
  void fetchAllSubscriptions(
      std::function<void(QList<CloudSubscription>, std::optional<CloudError>)> completion) override;
  void deleteSubscription(const QString& subscriptionID, ErrorCompletion completion) override;

 private:
  CloudModifyResult modify(const QList<CloudRecord>& saves, const QStringList& deletes,
                           CloudSavePolicy policy, const QString& writer);

  std::shared_ptr<Store> store_;
  QString instanceID_;
  QByteArray deviceToken_;
  CloudAccountStatus status_ = CloudAccountStatus::Available;
};
