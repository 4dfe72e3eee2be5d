// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

// The vocabulary of the cloud database: a private database of records, queries, change fetches,
// subscriptions and silent pushes. The value types live here beside the interface they serve.

// An error of a cloud operation. Codes keep the numbering callers know from the cloud service
// (11 unknown item, 15 rejected by the server, 21 change token expired, ...).
struct CloudError {
  enum Code {
    InternalError = 1,
    PartialFailure = 2,
    NetworkUnavailable = 3,
    ServiceUnavailable = 6,
    NotAuthenticated = 9,
    UnknownItem = 11,
    InvalidArguments = 12,
    ServerRecordChanged = 14,
    ServerRejectedRequest = 15,
    AssetFileNotFound = 16,
    ChangeTokenExpired = 21,
    BadDatabase = 24,
  };
  int code = InternalError;
  QString localizedDescription;

  static CloudError make(int code, const QString& description) { return {code, description}; }
};

// A file attached to a record. To save, give a file path or the bytes; a fetched record's asset
// names the file the database keeps (read it, never write it).
struct CloudAsset {
  QString filePath;
  QByteArray data;

  static CloudAsset fromFile(const QString& path) { return {path, {}}; }
  static CloudAsset fromData(const QByteArray& bytes) { return {{}, bytes}; }
  // The bytes: `data` when given, else the file's contents (nullopt when it cannot be read).
  std::optional<QByteArray> readAll() const;
};

// One record. Field values are plain: QString, integers (kept as qint64), double, bool,
// QDateTime, QByteArray, or a QVariantList of those. Assets are kept apart from the fields; a key
// names either a field or an asset, never both. Creation and modification dates and the change
// tag are set by the database when the record is saved.
class CloudRecord {
 public:
  CloudRecord() = default;
  CloudRecord(const QString& recordType, const QString& recordName);

  QString recordType() const { return recordType_; }
  QString recordName() const { return recordName_; }

  QVariantMap fields() const { return fields_; }
  QVariant value(const QString& key) const { return fields_.value(key); }
  bool contains(const QString& key) const { return fields_.contains(key); }
  // A null or invalid value removes the field. Setting a field removes an asset of that key.
  void setValue(const QString& key, const QVariant& value);
  void removeValue(const QString& key);

  QMap<QString, CloudAsset> assets() const { return assets_; }
  std::optional<CloudAsset> asset(const QString& key) const;
  void setAsset(const QString& key, const CloudAsset& asset);
  void removeAsset(const QString& key);

  QDateTime creationDate() const { return creationDate_; }
  QDateTime modificationDate() const { return modificationDate_; }
  // Empty until the record has been saved; a saved record's tag changes with every save.
  QString changeTag() const { return changeTag_; }

  // Set by the database implementations.
  void setSystemFields(const QDateTime& created, const QDateTime& modified, const QString& tag);

  // A field value the database accepts: the kinds listed above.
  static bool isValidFieldValue(const QVariant& value);
  // A field or asset key: a letter, then letters, digits and underscores, at most 255.
  static bool isValidKey(const QString& key);
  // A record name or type: not empty, at most 255 bytes of UTF-8, no control characters.
  static bool isValidName(const QString& name);

 private:
  QString recordType_;
  QString recordName_;
  QVariantMap fields_;
  QMap<QString, CloudAsset> assets_;
  QDateTime creationDate_;
  QDateTime modificationDate_;
  QString changeTag_;
};

// A comparison of one field with a value. Records without the field never match. Values
// compare within their kind: numbers (integers, doubles, bools, dates as milliseconds) with
// numbers, texts with texts; any number sorts before any text.
struct CloudPredicate {
  enum class Comparison {
    Equals,
    NotEquals,
    LessThan,
    LessThanOrEquals,
    GreaterThan,
    GreaterThanOrEquals
  };
  QString key;
  Comparison comparison = Comparison::Equals;
  QVariant value;
};

// Records of one type, optionally filtered, sorted and limited. The sort key is
// "modificationDate" or "creationDate" (the system dates), or a field key (records without the
// field come last). Ties are broken by the newer modification date, then the record name.
struct CloudQuery {
  static constexpr const char* kModificationDate = "modificationDate";
  static constexpr const char* kCreationDate = "creationDate";

  QString recordType;
  std::optional<CloudPredicate> predicate;
  QString sortKey = QString::fromLatin1(kModificationDate);
  bool ascending = false;
  // 0: every matching record.
  int resultsLimit = 0;
};

// A position in the database's change history. Opaque: keep data() and restore it with
// fromData(). A null token means "from the beginning".
class CloudChangeToken {
 public:
  CloudChangeToken() = default;
  static CloudChangeToken fromData(const QByteArray& data);
  QByteArray data() const { return data_; }
  bool isNull() const { return data_.isEmpty(); }
  bool operator==(const CloudChangeToken& other) const { return data_ == other.data_; }

  // For the implementations: a container identity and a position in its history.
  static CloudChangeToken make(const QString& containerId, qint64 position);
  bool parse(QString* containerId, qint64* position) const;

 private:
  QByteArray data_;
};

struct CloudDeletedRecord {
  QString recordName;
  QString recordType;
};

// What changed after a token: the current state of every changed record (each once) and the
// records deleted since. `token` is the position after these changes; when `moreComing` is
// true, fetch again from it.
struct CloudChanges {
  QList<CloudRecord> changedRecords;
  QList<CloudDeletedRecord> deletedRecords;
  CloudChangeToken token;
  bool moreComing = false;
};

struct CloudNotificationInfo {
  bool shouldSendContentAvailable = false;
  bool shouldBadge = false;
  std::optional<QString> alertBody;
};

// A subscription of the database. A database subscription covers every change; a query
// subscription names a record type. Only subscriptions whose notification info asks for
// content-available delivery produce silent pushes.
struct CloudSubscription {
  enum class Kind { Database, Query };
  QString subscriptionID;
  Kind kind = Kind::Database;
  QString recordType;
  std::optional<CloudNotificationInfo> notificationInfo;
};

enum class CloudAccountStatus {
  CouldNotDetermine = 0,
  Available = 1,
  Restricted = 2,
  NoAccount = 3,
  TemporarilyUnavailable = 4,
};

// How a save meets a record that changed on the server since it was fetched.
enum class CloudSavePolicy {
  // The saved record's change tag must match the server's (an unsaved record must be new):
  // otherwise ServerRecordChanged, or UnknownItem when the record was deleted meanwhile.
  IfServerRecordUnchanged,
  // The saved record replaces whatever the server holds.
  AllKeys,
};

// The outcome of a batch: what was saved and deleted, and per record name what failed. Records
// fail one by one; the rest of the batch is written. `error` is PartialFailure when any record
// failed, or the error that stopped the whole batch.
struct CloudModifyResult {
  QList<CloudRecord> savedRecords;
  QStringList deletedRecordNames;
  QMap<QString, CloudError> recordErrors;
  std::optional<CloudError> error;
};

// The private database as the program uses it. Every operation returns at once; its completion
// runs later on the main thread, exactly once. Changes written by other program instances arrive
// as remoteNotificationReceived on the main thread, one per subscription that asks for silent
// delivery; an instance is never told about its own writes.
class CloudDatabase : public QObject {
  Q_OBJECT
 public:
  // Our own settings keys: the embedded container's folder, and a server connection string
  // (empty: embedded).
  // The container the program's records live in.
  static const QString& defaultContainerIdentifier();  // CloudContainer::kIdentifier
  // A container's name as logs and reports give it: the identifier without the service prefix
  // it is stored with ("com.tavick.Zelkora").
  static QString containerName(const QString& identifier);

  // The payload of a push: {"aps": {"content-available": 1}, notificationKey(): {"kind":
  // "database", "backend": ..., "containerIdentifier": ..., "subscriptionID": ...,
  // "notificationID": ...}}.
  static const QString& notificationKey();  // "com.brellow.zelkora.cloud"
  // True only for a payload of ours (an exact key and a dictionary with our fields); the
  // subscription id is returned through `subscriptionID`.
  static bool isCloudDatabaseNotification(const QVariantMap& payload,
                                          QString* subscriptionID = nullptr);

  // The change history (deletions and the log of writes) is kept this long; a writing instance
  // prunes what is older at most once per prune interval. Records, deletions and writes are dated
  // by the database's own clock (the server's, the container's), never by the writer's, so a
  // writer whose clock is wrong neither prunes recent history nor dates a record wrongly. A fetch of changes with a token from
  // before the pruned part gets ChangeTokenExpired, never a list that lacks deletions.
  static constexpr qint64 kChangeHistoryRetentionMs = 30LL * 24 * 3600 * 1000;
  static constexpr qint64 kChangeHistoryPruneIntervalMs = 6LL * 3600 * 1000;

  explicit CloudDatabase(QObject* parent = nullptr) : QObject(parent) {}
  ~CloudDatabase() override = default;

  using ErrorCompletion = std::function<void(std::optional<CloudError>)>;
  using RecordCompletion =
      std::function<void(std::optional<CloudRecord>, std::optional<CloudError>)>;
  using RecordsCompletion = std::function<void(QList<CloudRecord>, std::optional<CloudError>)>;
  using SubscriptionCompletion =
      std::function<void(std::optional<CloudSubscription>, std::optional<CloudError>)>;

  virtual QString containerIdentifier() const = 0;
  // A short name of the backend ("embedded", "memory"), also carried in push payloads.
  virtual QString backendName() const = 0;
  // The writer identity of this instance.
  virtual QString instanceID() const = 0;
  // A per-installation identifier (bytes), stable across launches; empty before it is known.
  virtual QByteArray deviceToken() const = 0;

  virtual void accountStatus(
      std::function<void(CloudAccountStatus, std::optional<CloudError>)> completion) = 0;

  virtual void modifyRecords(const QList<CloudRecord>& recordsToSave,
                             const QStringList& recordNamesToDelete, CloudSavePolicy policy,
                             std::function<void(CloudModifyResult)> completion) = 0;
  // The records found, in the order asked; missing names are left out. A missing single record
  // through fetchRecord is UnknownItem.
  virtual void fetchRecords(const QStringList& recordNames, RecordsCompletion completion) = 0;
  void fetchRecord(const QString& recordName, RecordCompletion completion);
  virtual void performQuery(const CloudQuery& query, RecordsCompletion completion) = 0;
  // Changes after `token` (null: everything), at most about `resultsLimit` records and
  // deletions per call (0: no limit; one write is never split). ChangeTokenExpired for a token
  // of another container or one from the future.
  virtual void fetchChanges(
      const CloudChangeToken& token, int resultsLimit,
      std::function<void(CloudChanges, std::optional<CloudError>)> completion) = 0;

  virtual void saveSubscription(const CloudSubscription& subscription,
                                SubscriptionCompletion completion) = 0;
  // UnknownItem when there is none with that id.
  virtual void fetchSubscription(const QString& subscriptionID,
                                 SubscriptionCompletion completion) = 0;
  virtual void fetchAllSubscriptions(
      std::function<void(QList<CloudSubscription>, std::optional<CloudError>)> completion) = 0;
  // UnknownItem when there is none with that id.
  virtual void deleteSubscription(const QString& subscriptionID, ErrorCompletion completion) = 0;

  // For the implementations: the payload of a push for `subscriptionID`.
  QVariantMap makeNotificationPayload(const QString& subscriptionID) const;
  // Which subscriptions deliver a push: content-available ones.
  static bool deliversSilentPushes(const CloudSubscription& subscription);
  // A field value in its comparable form: qint64 for integers, bools and dates (ms since 1970),
  // double, QString; invalid for the kinds that do not compare (bytes, lists).
  static QVariant comparableValue(const QVariant& value);
  // The checks of a record before it is saved; nullopt when it may be saved.
  static std::optional<CloudError> validateRecord(const CloudRecord& record);
  // Whether `record` may replace what the database holds under its name under `policy`:
  // `current` is the stored record's type and change tag, nullopt when there is none. Nullopt
  // when the save may go ahead.
  struct StoredIdentity {
    QString type;
    QString tag;
  };
  static std::optional<CloudError> saveConflict(const CloudRecord& record, CloudSavePolicy policy,
                                                const std::optional<StoredIdentity>& current);

 signals:
  void remoteNotificationReceived(const QVariantMap& payload);
};
