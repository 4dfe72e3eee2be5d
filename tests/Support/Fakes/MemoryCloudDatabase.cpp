// SPDX-License-Identifier: GPL-3.0-or-later
#include "Support/Fakes/MemoryCloudDatabase.h"

#include <QMap>
#include <QPointer>
#include <algorithm>

#include "Base/Clock.h"
#include "Base/Dispatch.h"

namespace {

// Orders two comparable values (numbers before texts); <0, 0, >0.
int compareComparable(const QVariant& a, const QVariant& b) {
  const bool aText = a.metaType().id() == QMetaType::QString;
  const bool bText = b.metaType().id() == QMetaType::QString;
  // Values of different kinds are never equal: a text sorts after every number, whatever its
  // content.
  if (aText != bText) return aText ? 1 : -1;
  if (aText) {
    // Byte order of UTF-8, as SQLite's default collation.
    const QByteArray x = a.toString().toUtf8();
    const QByteArray y = b.toString().toUtf8();
    return x < y ? -1 : (y < x ? 1 : 0);
  }
  // Two integers are compared as integers because a double is exact only up to 2^53:
  // 9007199254740993 and 9007199254740992 would come out equal as doubles.
  const bool aInt = a.metaType().id() == QMetaType::LongLong;
  const bool bInt = b.metaType().id() == QMetaType::LongLong;
  if (aInt && bInt) {
    const qint64 x = a.toLongLong();
    const qint64 y = b.toLongLong();
    return x < y ? -1 : (y < x ? 1 : 0);
  }
  const double x = a.toDouble();
  const double y = b.toDouble();
  return x < y ? -1 : (y < x ? 1 : 0);
}

}  // namespace

// A name is in `records` or in `tombstones`, never in both, and its `seq` is the number of the
// batch that last wrote or deleted it. The maps iterate in key order, which gives scans a
// repeatable order.
struct MemoryCloudDatabase::Store {
  struct Entry {
    CloudRecord record;
    qint64 seq = 0;
  };
  // Keeps the type of a deleted record, since fetchChanges() reports it after the record itself is
  // gone.
  struct Tombstone {
    QString type;
    qint64 seq = 0;
  };
  // Goes into every change token, so that a token from another store can be told apart and
  // refused.
  QString containerUuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
  // Number of the last batch that wrote something; 0 means that nothing was written yet.
  qint64 counter = 0;
  QMap<QString, Entry> records;
  QMap<QString, Tombstone> tombstones;
  QMap<QString, CloudSubscription> subscriptions;
  QList<QPointer<MemoryCloudDatabase>> instances;
};

std::shared_ptr<MemoryCloudDatabase::Store> MemoryCloudDatabase::makeStore() {
  return std::make_shared<Store>();
}

MemoryCloudDatabase::MemoryCloudDatabase(std::shared_ptr<Store> store, const QString& instanceID,
                                         QObject* parent)
    : CloudDatabase(parent),
      store_(store ? std::move(store) : makeStore()),
      instanceID_(instanceID.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces)
                                       : instanceID),
      deviceToken_(QUuid::createUuid().toRfc4122()) {
  // Registers this instance so that modify() can reach it with notifications.
  store_->instances.append(this);
}

// Runs before the QObject base is destroyed, so the list's QPointer still points here and matches
// `this`.
MemoryCloudDatabase::~MemoryCloudDatabase() { store_->instances.removeAll(this); }

std::shared_ptr<MemoryCloudDatabase::Store> MemoryCloudDatabase::store() const { return store_; }
void MemoryCloudDatabase::setAccountStatus(CloudAccountStatus status) { status_ = status; }
QString MemoryCloudDatabase::containerIdentifier() const { return defaultContainerIdentifier(); }
QString MemoryCloudDatabase::backendName() const { return QStringLiteral("memory"); }
QString MemoryCloudDatabase::instanceID() const { return instanceID_; }
QByteArray MemoryCloudDatabase::deviceToken() const { return deviceToken_; }

void MemoryCloudDatabase::accountStatus(
    std::function<void(CloudAccountStatus, std::optional<CloudError>)> completion) {
  // Copied at the time of the call: a later setAccountStatus() doesn't change an answer already on
  // its way.
  const CloudAccountStatus status = status_;
  if (completion) Dispatch::mainAsync([completion, status] { completion(status, std::nullopt); });
}

// The one write path, shared by modifyRecords() and simulateRemoteChange(). Saves go first, then
// deletes, each applied to the store at once. A failing record is noted under its name and skipped
// while the others still go through, so a batch is not all-or-nothing.
CloudModifyResult MemoryCloudDatabase::modify(const QList<CloudRecord>& saves,
                                              const QStringList& deletes, CloudSavePolicy policy,
                                              const QString& writer) {
  CloudModifyResult result;
  // All writes of a batch share one number. With the counter at 4, three saved records all get 5,
  // and the counter becomes 5 only if at least one write succeeded.
  const qint64 seq = store_->counter + 1;
  const QDateTime now =
      QDateTime::fromMSecsSinceEpoch(Clock::shared().now().toMSecsSinceEpoch(), Qt::UTC);
  bool wrote = false;
  for (const CloudRecord& record : saves) {
    const QString name = record.recordName();
    if (auto error = validateRecord(record)) {
      result.recordErrors.insert(name, *error);
      continue;
    }
    const auto current = store_->records.constFind(name);
    const bool exists = current != store_->records.constEnd();
    // The conflict check sees the stored type and change tag, or nothing for a new name. If a name
    // occurs twice in `saves`, the second is checked against the tag that the first has just been
    // given.
    if (auto error = CloudDatabase::saveConflict(
            record, policy,
            exists ? std::optional<CloudDatabase::StoredIdentity>(CloudDatabase::StoredIdentity{
                         current->record.recordType(), current->record.changeTag()})
                   : std::nullopt)) {
      result.recordErrors.insert(name, *error);
      continue;
    }
    // Starts from an empty record, not from the stored one: a field stored earlier but missing
    // from this request is not carried over.
    CloudRecord saved(record.recordType(), name);
    const QVariantMap fields = record.fields();
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
      QVariant value = it.value();
      // Widens small number types to the ones compareComparable() tells apart: an int 7 is stored
      // as a 64-bit 7, a float 0.5 as a double 0.5.
      if (value.metaType().id() == QMetaType::Int || value.metaType().id() == QMetaType::UInt)
        value = QVariant(value.toLongLong());
      if (value.metaType().id() == QMetaType::Float) value = QVariant(value.toDouble());
      saved.setValue(it.key(), value);
    }
    // The `break` below leaves only the asset loop; this flag then skips the whole record, of
    // which nothing has been stored yet.
    bool assetsOk = true;
    const QMap<QString, CloudAsset> assets = record.assets();
    for (auto it = assets.constBegin(); it != assets.constEnd(); ++it) {
      // Reads the bytes now, so the stored record doesn't depend on the asset's file staying in
      // place.
      const std::optional<QByteArray> bytes = it.value().readAll();
      if (!bytes) {
        assetsOk = false;
        break;
      }
      // Empty content may arrive as a null array; it is passed on as an empty one that isn't null,
      // so that it still counts as data.
      saved.setAsset(it.key(), CloudAsset::fromData(bytes->isNull() ? QByteArray("") : *bytes));
    }
    if (!assetsOk) {
      result.recordErrors.insert(name,
                                 CloudError::make(CloudError::AssetFileNotFound,
                                                  QStringLiteral("An asset file cannot be read")));
      continue;
    }
    // Overwriting keeps the original creation date; the modification date and the change tag are
    // new on every save.
    saved.setSystemFields(exists ? current->record.creationDate() : now, now,
                          QUuid::createUuid().toString(QUuid::Id128));
    store_->records.insert(name, {saved, seq});
    // Without this, a name that was deleted and then saved again would be reported by
    // fetchChanges() as both changed and deleted.
    store_->tombstones.remove(name);
    result.savedRecords.append(saved);
    wrote = true;
  }
  // Deletes see the result of the saves above: a name in both lists is saved, then deleted, and
  // appears in both result lists.
  for (const QString& name : deletes) {
    const auto current = store_->records.constFind(name);
    if (current == store_->records.constEnd()) {
      result.recordErrors.insert(
          name, CloudError::make(CloudError::UnknownItem, QStringLiteral("Record not found")));
      continue;
    }
    // The tombstone must be made before the removal, because `current` points into `records`.
    store_->tombstones.insert(name, {current->record.recordType(), seq});
    store_->records.remove(name);
    result.deletedRecordNames.append(name);
    wrote = true;
  }
  // Set as soon as one record failed, even if no record succeeded.
  if (!result.recordErrors.isEmpty())
    result.error = CloudError::make(CloudError::PartialFailure,
                                    QStringLiteral("Some records could not be written"));
  // A batch that wrote nothing leaves the counter alone and notifies nobody.
  if (!wrote) return result;
  store_->counter = seq;
  for (const QPointer<MemoryCloudDatabase>& instance : store_->instances) {
    // Skips by id, not by pointer, so every instance that carries the writer's id is left out.
    if (!instance || instance->instanceID() == writer) continue;
    QList<QVariantMap> payloads;
    // Subscriptions belong to the store, not to an instance: each attached instance gets one
    // payload per matching database subscription, whoever saved it. Query subscriptions are stored
    // but send nothing here.
    for (const CloudSubscription& subscription : store_->subscriptions) {
      if (subscription.kind == CloudSubscription::Kind::Database &&
          deliversSilentPushes(subscription))
        payloads.append(instance->makeNotificationPayload(subscription.subscriptionID));
    }
    if (payloads.isEmpty()) continue;
    MemoryCloudDatabase* target = instance.data();
    Dispatch::mainAsync(target, [target, payloads] {
      for (const QVariantMap& payload : payloads) emit target->remoteNotificationReceived(payload);
    });
  }
  return result;
}

CloudModifyResult MemoryCloudDatabase::simulateRemoteChange(const QList<CloudRecord>& recordsToSave,
                                                            const QStringList& recordNamesToDelete,
                                                            const QString& writer) {
  // Doesn't pass this instance's own id as the writer, which is why this instance is notified as
  // well.
  return modify(recordsToSave, recordNamesToDelete, CloudSavePolicy::AllKeys, writer);
}

void MemoryCloudDatabase::modifyRecords(const QList<CloudRecord>& recordsToSave,
                                        const QStringList& recordNamesToDelete,
                                        CloudSavePolicy policy,
                                        std::function<void(CloudModifyResult)> completion) {
  // The store is already changed when this method returns; only the completion is posted for
  // later.
  const CloudModifyResult result = modify(recordsToSave, recordNamesToDelete, policy, instanceID_);
  if (completion) Dispatch::mainAsync([completion, result] { completion(result); });
}

void MemoryCloudDatabase::fetchRecords(const QStringList& recordNames,
                                       RecordsCompletion completion) {
  // Follows the order of the requested names. Unknown names are left out without an error, so
  // callers must compare names to notice them.
  QList<CloudRecord> records;
  for (const QString& name : recordNames) {
    const auto it = store_->records.constFind(name);
    if (it != store_->records.constEnd()) records.append(it->record);
  }
  if (completion) Dispatch::mainAsync([completion, records] { completion(records, std::nullopt); });
}

// Checks the query, filters by type and predicate, sorts, and only then applies the limit, so a
// limited result holds the first records of the full order.
void MemoryCloudDatabase::performQuery(const CloudQuery& query, RecordsCompletion completion) {
  const bool byModification = query.sortKey == QLatin1String(CloudQuery::kModificationDate);
  const bool byCreation = query.sortKey == QLatin1String(CloudQuery::kCreationDate);
  QVariant predicateValue;
  if (query.predicate) predicateValue = comparableValue(query.predicate->value);
  // The sort key must be one of the two date keys or a valid field key, and a predicate needs a
  // value that can be compared.
  if (!CloudRecord::isValidName(query.recordType) ||
      (!byModification && !byCreation && !CloudRecord::isValidKey(query.sortKey)) ||
      (query.predicate &&
       (!CloudRecord::isValidKey(query.predicate->key) || !predicateValue.isValid()))) {
    if (completion)
      Dispatch::mainAsync([completion] {
        completion({},
                   CloudError::make(CloudError::InvalidArguments, QStringLiteral("Invalid query")));
      });
    return;
  }
  QList<CloudRecord> matches;
  for (const Store::Entry& entry : store_->records) {
    if (entry.record.recordType() != query.recordType) continue;
    if (query.predicate) {
      const QVariant value = comparableValue(entry.record.value(query.predicate->key));
      // A record without a comparable value for the key never matches, not even with NotEquals.
      if (!value.isValid()) continue;
      // Mixed kinds follow compareComparable(): a text field against the number 10 gives 1, so it
      // passes NotEquals and GreaterThan but fails Equals and LessThan.
      const int c = compareComparable(value, predicateValue);
      bool keep = false;
      switch (query.predicate->comparison) {
        case CloudPredicate::Comparison::Equals:
          keep = c == 0;
          break;
        case CloudPredicate::Comparison::NotEquals:
          keep = c != 0;
          break;
        case CloudPredicate::Comparison::LessThan:
          keep = c < 0;
          break;
        case CloudPredicate::Comparison::LessThanOrEquals:
          keep = c <= 0;
          break;
        case CloudPredicate::Comparison::GreaterThan:
          keep = c > 0;
          break;
        case CloudPredicate::Comparison::GreaterThanOrEquals:
          keep = c >= 0;
          break;
      }
      if (!keep) continue;
    }
    matches.append(entry.record);
  }
  auto sortValue = [&](const CloudRecord& record) -> QVariant {
    if (byModification) return QVariant(record.modificationDate().toMSecsSinceEpoch());
    if (byCreation) return QVariant(record.creationDate().toMSecsSinceEpoch());
    return comparableValue(record.value(query.sortKey));
  };
  std::stable_sort(matches.begin(), matches.end(), [&](const CloudRecord& a, const CloudRecord& b) {
    const QVariant x = sortValue(a);
    const QVariant y = sortValue(b);
    // Checked before the direction is applied, so records without a sort value come last in both
    // ascending and descending order.
    if (x.isValid() != y.isValid()) return x.isValid();
    if (x.isValid()) {
      const int c = compareComparable(x, y);
      if (c != 0) return query.ascending ? c < 0 : c > 0;
    }
    // Ties go to the most recently modified record, then to the lower name in byte order,
    // regardless of the direction. Names are unique in the store, so the order is fully
    // determined.
    const qint64 ma = a.modificationDate().toMSecsSinceEpoch();
    const qint64 mb = b.modificationDate().toMSecsSinceEpoch();
    if (ma != mb) return ma > mb;
    return a.recordName().toUtf8() < b.recordName().toUtf8();
  });
  // A limit of zero or less means no limit.
  if (query.resultsLimit > 0 && matches.size() > query.resultsLimit)
    matches = matches.mid(0, query.resultsLimit);
  if (completion) Dispatch::mainAsync([completion, matches] { completion(matches, std::nullopt); });
}

// Reports what was written after the token's batch number. A null token starts from 0, which
// yields every stored record and every tombstone. A name appears once with its latest state,
// however often it changed in between.
void MemoryCloudDatabase::fetchChanges(
    const CloudChangeToken& token, int resultsLimit,
    std::function<void(CloudChanges, std::optional<CloudError>)> completion) {
  CloudChanges changes;
  qint64 since = 0;
  if (!token.isNull()) {
    QString container;
    // Refuses a token that can't be parsed, comes from another store, or lies ahead of this
    // store's counter.
    if (!token.parse(&container, &since) || container != store_->containerUuid ||
        since > store_->counter) {
      if (completion)
        Dispatch::mainAsync([completion] {
          completion({}, CloudError::make(
                             CloudError::ChangeTokenExpired,
                             QStringLiteral("The change token is not valid for this database")));
        });
      return;
    }
  }
  struct Change {
    qint64 seq;
    // 0 for a saved record, 1 for a deletion; within a batch the sort puts saves first.
    int kind;
    QString name;
  };
  QList<Change> list;
  for (auto it = store_->records.constBegin(); it != store_->records.constEnd(); ++it)
    if (it->seq > since) list.append({it->seq, 0, it.key()});
  for (auto it = store_->tombstones.constBegin(); it != store_->tombstones.constEnd(); ++it)
    if (it->seq > since) list.append({it->seq, 1, it.key()});
  std::sort(list.begin(), list.end(), [](const Change& a, const Change& b) {
    if (a.seq != b.seq) return a.seq < b.seq;
    if (a.kind != b.kind) return a.kind < b.kind;
    return a.name.toUtf8() < b.name.toUtf8();
  });
  // Stays at the counter when everything fits, so that the next fetch starts after the latest
  // batch.
  qint64 position = store_->counter;
  qint64 lastSeq = since;
  int count = 0;
  for (const Change& change : list) {
    // Stops only between batches, because the token holds just a batch number and the rest of a
    // split batch would be lost. With limit 2 and numbers 5, 6, 6, 7, the third change still goes
    // out although the limit is reached; 7 is held back and the token says 6. A page can therefore
    // exceed the limit.
    if (resultsLimit > 0 && count >= resultsLimit && change.seq != lastSeq) {
      changes.moreComing = true;
      position = lastSeq;
      break;
    }
    lastSeq = change.seq;
    ++count;
    if (change.kind == 0)
      changes.changedRecords.append(store_->records.value(change.name).record);
    else
      changes.deletedRecords.append({change.name, store_->tombstones.value(change.name).type});
  }
  changes.token = CloudChangeToken::make(store_->containerUuid, position);
  if (completion) Dispatch::mainAsync([completion, changes] { completion(changes, std::nullopt); });
}

void MemoryCloudDatabase::saveSubscription(const CloudSubscription& subscription,
                                           SubscriptionCompletion completion) {
  // The record type is checked for query subscriptions only; for database ones it is cleared
  // below.
  if (!CloudRecord::isValidName(subscription.subscriptionID) ||
      (subscription.kind == CloudSubscription::Kind::Query &&
       !CloudRecord::isValidName(subscription.recordType))) {
    if (completion)
      Dispatch::mainAsync([completion] {
        completion(std::nullopt, CloudError::make(CloudError::InvalidArguments,
                                                  QStringLiteral("Invalid subscription")));
      });
    return;
  }
  CloudSubscription saved = subscription;
  if (saved.kind == CloudSubscription::Kind::Database) saved.recordType.clear();
  // Replaces a subscription that has the same id.
  store_->subscriptions.insert(saved.subscriptionID, saved);
  if (completion) Dispatch::mainAsync([completion, saved] { completion(saved, std::nullopt); });
}

void MemoryCloudDatabase::fetchSubscription(const QString& subscriptionID,
                                            SubscriptionCompletion completion) {
  const auto it = store_->subscriptions.constFind(subscriptionID);
  // Exactly one of `found` and `error` is set when the completion runs.
  std::optional<CloudSubscription> found;
  std::optional<CloudError> error;
  if (it != store_->subscriptions.constEnd())
    found = *it;
  else
    error = CloudError::make(CloudError::UnknownItem, QStringLiteral("Subscription not found"));
  if (completion) Dispatch::mainAsync([completion, found, error] { completion(found, error); });
}

void MemoryCloudDatabase::fetchAllSubscriptions(
    std::function<void(QList<CloudSubscription>, std::optional<CloudError>)> completion) {
  // A copy taken now, in order of subscription id; later changes to the store don't affect it.
  const QList<CloudSubscription> subscriptions = store_->subscriptions.values();
  if (completion)
    Dispatch::mainAsync([completion, subscriptions] { completion(subscriptions, std::nullopt); });
}

void MemoryCloudDatabase::deleteSubscription(const QString& subscriptionID,
                                             ErrorCompletion completion) {
  std::optional<CloudError> error;
  // The removal count is 0 when the id was unknown, the only case that reports an error.
  if (store_->subscriptions.remove(subscriptionID) == 0)
    error = CloudError::make(CloudError::UnknownItem, QStringLiteral("Subscription not found"));
  if (completion) Dispatch::mainAsync([completion, error] { completion(error); });
}
