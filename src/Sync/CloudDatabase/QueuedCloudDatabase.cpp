// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sync/CloudDatabase/QueuedCloudDatabase.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QUuid>

#include "Base/Dispatch.h"
#include "Base/Paths.h"

namespace {

// Runs `work` on `queue` and hands its value and error to `completion` on the main thread. A
// failed read hands back an empty value.
template <typename Value>
void readOnQueue(DispatchQueue& queue, std::function<std::optional<CloudError>(Value*)> work,
                 std::function<void(Value, std::optional<CloudError>)> completion) {
  // The queue owns both functions until the work has run. The value lives on the worker and is
  // copied into the closure posted to the main thread, so the two threads share no result object.
  queue.async([work = std::move(work), completion = std::move(completion)] {
    Value value{};
    const std::optional<CloudError> error = work(&value);
    // A step may have filled part of the value before it failed; resetting it keeps partial
    // results from the caller.
    if (error) value = Value{};
    if (completion) Dispatch::mainAsync([completion, value, error] { completion(value, error); });
  });
}

// The counterpart of readOnQueue for operations whose only result is success or an error. An empty
// completion is allowed: the work still runs and its error is dropped.
void errorOnQueue(DispatchQueue& queue, std::function<std::optional<CloudError>()> work,
                  CloudDatabase::ErrorCompletion completion) {
  queue.async([work = std::move(work), completion = std::move(completion)] {
    const std::optional<CloudError> error = work();
    if (completion) Dispatch::mainAsync([completion, error] { completion(error); });
  });
}

}  // namespace

// Each empty identity field gets its default here, so the getters and deviceTokenKey() can use the
// members as they are. Without a given instanceID, two objects in one process get different
// identifiers.
QueuedCloudDatabase::QueuedCloudDatabase(const QString& queueLabel, const Identity& identity,
                                         QObject* parent)
    : CloudDatabase(parent),
      m_containerIdentifier(identity.containerIdentifier.isEmpty() ? defaultContainerIdentifier()
                                                                   : identity.containerIdentifier),
      m_instanceID(identity.instanceID.isEmpty()
                       ? QUuid::createUuid().toString(QUuid::WithoutBraces)
                       : identity.instanceID),
      m_installationKey(identity.installationKey.isEmpty() ? Paths::productFolder()
                                                           : identity.installationKey),
      m_queue(std::make_unique<DispatchQueue>(queueLabel)) {}

// Does nothing more when the backend's destructor has already stopped the queue. That earlier stop
// is needed because queued work calls the pure virtual *OnQueue steps, and the backend's part of
// the object is gone by the time this runs.
QueuedCloudDatabase::~QueuedCloudDatabase() { stopQueue(); }

// Leaves m_queue null, and the operations dereference it unchecked, so none may be called
// afterwards.
void QueuedCloudDatabase::stopQueue() { m_queue.reset(); }

QString QueuedCloudDatabase::containerIdentifier() const { return m_containerIdentifier; }
QString QueuedCloudDatabase::instanceID() const { return m_instanceID; }

QByteArray QueuedCloudDatabase::deviceToken() const {
  // The token can be set on the worker while the main thread reads it, hence the lock; the caller
  // gets its own copy.
  std::lock_guard lock(m_deviceTokenMutex);
  return m_deviceToken;
}

void QueuedCloudDatabase::setDeviceToken(const QByteArray& token) {
  std::lock_guard lock(m_deviceTokenMutex);
  m_deviceToken = token;
}

// Hashing makes the key the same length whatever the installation key holds: 12 characters of
// prefix and 64 hex digits, 76 in all. Installations that share a container each find their own
// token, and the same installation key leads to the same entry again.
QString QueuedCloudDatabase::deviceTokenKey() const {
  return QStringLiteral("deviceToken.") +
         QString::fromLatin1(
             QCryptographicHash::hash(m_installationKey.toUtf8(), QCryptographicHash::Sha256)
                 .toHex());
}

QByteArray QueuedCloudDatabase::newDeviceToken() {
  QByteArray token(16, Qt::Uninitialized);
  // Four 32-bit numbers fill exactly the 16 bytes allocated uninitialized above; the two sizes
  // must change together.
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(token.data()), 4);
  return token;
}

void QueuedCloudDatabase::open(ErrorCompletion completion) {
  m_queue->async([this, completion] {
    const std::optional<CloudError> error = openOnQueue();
    // Posted ahead of the completion, and bound to this object, unlike the completion, which
    // captures nothing of the database. Only the success flag is passed on; the error itself goes
    // to the completion.
    Dispatch::mainAsync(this, [this, opened = !error] { didOpen(opened); });
    if (completion) Dispatch::mainAsync([completion, error] { completion(error); });
  });
}

void QueuedCloudDatabase::checkForRemoteChanges() {
  // exchange() returns the previous state, so of several simultaneous callers just one queues a
  // look. With three calls before the worker gets to it, the first queues and the other two
  // return.
  if (m_checkPending.exchange(true)) return;
  m_queue->async([this] {
    // Cleared before looking, not after: a call that arrives during the look then queues another
    // one, where it would otherwise be swallowed and a write made just after the look be missed.
    m_checkPending = false;
    if (!othersWroteSinceLastLook()) return;
    QList<CloudSubscription> subscriptions;
    // Read afresh for each look, on the queue already, so the step is called directly instead of
    // through fetchAllSubscriptions().
    fetchAllSubscriptionsOnQueue(&subscriptions);
    QList<QVariantMap> payloads;
    for (const CloudSubscription& subscription : subscriptions) {
      // Other kinds of subscription, and database ones that do not ask for silent delivery,
      // produce no payload here.
      if (subscription.kind == CloudSubscription::Kind::Database &&
          deliversSilentPushes(subscription))
        payloads.append(makeNotificationPayload(subscription.subscriptionID));
    }
    if (payloads.isEmpty()) return;
    // All payloads travel in one main-thread call, in subscription order, and the signal is
    // emitted there rather than on the worker.
    Dispatch::mainAsync(this, [this, payloads] {
      for (const QVariantMap& payload : payloads) emit remoteNotificationReceived(payload);
    });
  });
}

void QueuedCloudDatabase::pruneChangeHistory(ErrorCompletion completion) {
  errorOnQueue(
      *m_queue, [this] { return pruneHistoryOnQueue(); }, std::move(completion));
}

void QueuedCloudDatabase::accountStatus(
    std::function<void(CloudAccountStatus, std::optional<CloudError>)> completion) {
  // Not done through readOnQueue, which would replace the status with a default one on error; here
  // the status the backend chose reaches the caller together with the error.
  m_queue->async([this, completion] {
    std::optional<CloudError> error;
    const CloudAccountStatus status = accountStatusOnQueue(&error);
    if (completion) Dispatch::mainAsync([completion, status, error] { completion(status, error); });
  });
}

void QueuedCloudDatabase::modifyRecords(const QList<CloudRecord>& recordsToSave,
                                        const QStringList& recordNamesToDelete,
                                        CloudSavePolicy policy,
                                        std::function<void(CloudModifyResult)> completion) {
  // The lists are captured by value, so the caller may change its own after the call. Errors need
  // no separate argument: the result carries them, for single records as well as for the whole
  // request.
  m_queue->async([this, recordsToSave, recordNamesToDelete, policy, completion] {
    const CloudModifyResult result = modifyOnQueue(recordsToSave, recordNamesToDelete, policy);
    if (completion) Dispatch::mainAsync([completion, result] { completion(result); });
  });
}

void QueuedCloudDatabase::fetchRecords(const QStringList& recordNames,
                                       RecordsCompletion completion) {
  readOnQueue<QList<CloudRecord>>(
      *m_queue,
      [this, recordNames](QList<CloudRecord>* records) {
        return fetchRecordsOnQueue(recordNames, records);
      },
      std::move(completion));
}

void QueuedCloudDatabase::performQuery(const CloudQuery& query, RecordsCompletion completion) {
  readOnQueue<QList<CloudRecord>>(
      *m_queue,
      [this, query](QList<CloudRecord>* records) { return performQueryOnQueue(query, records); },
      std::move(completion));
}

void QueuedCloudDatabase::fetchChanges(
    const CloudChangeToken& token, int resultsLimit,
    std::function<void(CloudChanges, std::optional<CloudError>)> completion) {
  // On an error the caller gets a default CloudChanges, not the part read so far.
  readOnQueue<CloudChanges>(
      *m_queue,
      [this, token, resultsLimit](CloudChanges* changes) {
        return fetchChangesOnQueue(token, resultsLimit, changes);
      },
      std::move(completion));
}

void QueuedCloudDatabase::saveSubscription(const CloudSubscription& subscription,
                                           SubscriptionCompletion completion) {
  readOnQueue<std::optional<CloudSubscription>>(
      *m_queue,
      [this, subscription](std::optional<CloudSubscription>* saved) {
        // The step reports only an error, so the subscription handed back is the caller's own
        // copy, set once the save has succeeded; after a failure it is nullopt.
        const std::optional<CloudError> error = saveSubscriptionOnQueue(subscription);
        if (!error) *saved = subscription;
        return error;
      },
      std::move(completion));
}

void QueuedCloudDatabase::fetchSubscription(const QString& subscriptionID,
                                            SubscriptionCompletion completion) {
  // The value is itself an optional, so a failed lookup hands back nullopt along with its error.
  readOnQueue<std::optional<CloudSubscription>>(
      *m_queue,
      [this, subscriptionID](std::optional<CloudSubscription>* found) {
        return fetchSubscriptionOnQueue(subscriptionID, found);
      },
      std::move(completion));
}

void QueuedCloudDatabase::fetchAllSubscriptions(
    std::function<void(QList<CloudSubscription>, std::optional<CloudError>)> completion) {
  readOnQueue<QList<CloudSubscription>>(
      *m_queue,
      [this](QList<CloudSubscription>* subscriptions) {
        return fetchAllSubscriptionsOnQueue(subscriptions);
      },
      std::move(completion));
}

void QueuedCloudDatabase::deleteSubscription(const QString& subscriptionID,
                                             ErrorCompletion completion) {
  // The identifier is copied into the closure, as the caller's string may be gone when the worker
  // gets to it.
  errorOnQueue(
      *m_queue, [this, subscriptionID] { return deleteSubscriptionOnQueue(subscriptionID); },
      std::move(completion));
}
