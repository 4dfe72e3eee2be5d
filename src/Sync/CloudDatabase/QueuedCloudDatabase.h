// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "Sync/CloudDatabase/CloudDatabase.h"

class DispatchQueue;

// What the backends that speak to storage of their own share: every operation runs in turn on
// one worker queue, off the main thread, and its completion is handed back to the main thread
// (a failed read hands back its error and nothing else); other writers' changes found on the
// queue reach the main thread as pushes, one per database subscription that asks for silent
// delivery. A backend implements the *OnQueue steps, which run on the queue only, and calls
// stopQueue() first in its destructor, so that queued work finishes before its state goes.
class QueuedCloudDatabase : public CloudDatabase {
  Q_OBJECT
 public:
  // Who an instance is; the backends' options start with it.
  struct Identity {
    // Empty: defaultContainerIdentifier().
    QString containerIdentifier;
    // Empty: a new identifier for this object.
    QString instanceID;
    // Which installation this is, for its device token. Empty: the product folder.
    QString installationKey;
  };

  ~QueuedCloudDatabase() override;

  QString containerIdentifier() const final;
  QString instanceID() const final;
  QByteArray deviceToken() const final;

  // Opens the storage on the queue. Operations asked before it completes run after it.
  void open(ErrorCompletion completion = {});
  // Looks for other instances' writes now. Calls made while a look is queued join it.
  void checkForRemoteChanges();
  // Removes the change history older than kChangeHistoryRetentionMs now.
  void pruneChangeHistory(ErrorCompletion completion = {});

  void accountStatus(
      std::function<void(CloudAccountStatus, std::optional<CloudError>)> completion) final;
  void modifyRecords(const QList<CloudRecord>& recordsToSave,
                     const QStringList& recordNamesToDelete, CloudSavePolicy policy,
                     std::function<void(CloudModifyResult)> completion) final;
  void fetchRecords(const QStringList& recordNames, RecordsCompletion completion) final;
  void performQuery(const CloudQuery& query, RecordsCompletion completion) final;
  void fetchChanges(const CloudChangeToken& token, int resultsLimit,
                    std::function<void(CloudChanges, std::optional<CloudError>)> completion) final;
  void saveSubscription(const CloudSubscription& subscription,
                        SubscriptionCompletion completion) final;
  void fetchSubscription(const QString& subscriptionID, SubscriptionCompletion completion) final;
  void fetchAllSubscriptions(
      std::function<void(QList<CloudSubscription>, std::optional<CloudError>)> completion) final;
  void deleteSubscription(const QString& subscriptionID, ErrorCompletion completion) final;

 protected:
  QueuedCloudDatabase(const QString& queueLabel, const Identity& identity, QObject* parent);

  // The device token is one per installation, kept in the container's settings under
  // deviceTokenKey(); newDeviceToken() is the one to keep there when there is none yet.
  QString deviceTokenKey() const;
  static QByteArray newDeviceToken();
  // What the container holds (any thread).
  void setDeviceToken(const QByteArray& token);

  // Waits for the queued work to finish and stops the queue; nothing may be queued after it.
  void stopQueue();

  virtual std::optional<CloudError> openOnQueue() = 0;
  // On the main thread after openOnQueue(), unless the database is gone by then.
  virtual void didOpen(bool opened) = 0;
  virtual CloudAccountStatus accountStatusOnQueue(std::optional<CloudError>* error) = 0;
  virtual CloudModifyResult modifyOnQueue(const QList<CloudRecord>& saves,
                                          const QStringList& deletes, CloudSavePolicy policy) = 0;
  virtual std::optional<CloudError> fetchRecordsOnQueue(const QStringList& recordNames,
                                                        QList<CloudRecord>* records) = 0;
  virtual std::optional<CloudError> performQueryOnQueue(const CloudQuery& query,
                                                        QList<CloudRecord>* records) = 0;
  virtual std::optional<CloudError> fetchChangesOnQueue(const CloudChangeToken& token,
                                                        int resultsLimit,
                                                        CloudChanges* changes) = 0;
  virtual std::optional<CloudError> saveSubscriptionOnQueue(
      const CloudSubscription& subscription) = 0;
  virtual std::optional<CloudError> fetchSubscriptionOnQueue(
      const QString& subscriptionID, std::optional<CloudSubscription>* subscription) = 0;
  virtual std::optional<CloudError> fetchAllSubscriptionsOnQueue(
      QList<CloudSubscription>* subscriptions) = 0;
  virtual std::optional<CloudError> deleteSubscriptionOnQueue(const QString& subscriptionID) = 0;
  virtual std::optional<CloudError> pruneHistoryOnQueue() = 0;
  // Whether another instance wrote since the last look; moves the look on.
  virtual bool othersWroteSinceLastLook() = 0;

  DispatchQueue& queue() const { return *m_queue; }

 private:
  QString m_containerIdentifier;
  QString m_instanceID;
  QString m_installationKey;
  mutable std::mutex m_deviceTokenMutex;
  QByteArray m_deviceToken;
  std::unique_ptr<DispatchQueue> m_queue;
  std::atomic<bool> m_checkPending{false};
};
