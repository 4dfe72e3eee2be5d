// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sync/SyncDebugHelper.h"

#include <QDateTime>

#include "Base/Dispatch.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/SyncLogging.h"
#include "Sync/SyncDeletionTracker.h"
#include "Sync/CloudMirrorRecordCoding.h"
#include "Sync/CloudStoreMirror.h"

namespace {

// Turns a record's date field into log text. A QDateTime is converted to UTC first, because the
// "+0000" in the format is literal text: 14:30 at UTC+2 must print as 12:30:00 +0000.
QString describeDate(const QVariant& value) {
  if (value.typeId() == QMetaType::QDateTime)
    return value.toDateTime().toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss +0000"));
  // Tells a field the record lacks apart from one holding something other than a QDateTime, which
  // is printed as its plain text.
  if (!value.isValid()) return QStringLiteral("none");
  return value.toString();
}

QString ln(const QString& line) { return line + QLatin1Char('\n'); }

// One request to the cloud database whose answer must arrive exactly once: the database's own
// answer, or `gone` when the database object is destroyed before it answered.
class OneAnswer {
 public:
  // The caller captures the returned object in its request's completion and calls claim() there,
  // while the connection made here competes for the same claim. Whichever comes first answers, and
  // the other finds the claim taken.
  static std::shared_ptr<OneAnswer> watch(CloudDatabase* database, std::function<void()> gone) {
    auto answer = std::make_shared<OneAnswer>();
    // The connection keeps the answer alive: a database may drop a completion it never runs.
    answer->connection_ = QObject::connect(database, &QObject::destroyed, [answer, gone] {
      // The database already answered, so its later destruction must not answer a second time.
      if (!answer->claim()) return;
      // Not from inside the database's destructor.
      Dispatch::mainAsync(gone);
    });
    return answer;
  }
  // True for the first caller only.
  bool claim() {
    // The flag is a plain bool without a lock, so both claimants have to run on the same thread.
    if (answered_) return false;
    answered_ = true;
    // Drops the connection's lambda, and with it that reference to this object and the `gone`
    // callback. Without this, each answered request would stay in memory until the database is
    // destroyed. The caller must hold its own reference while it claims.
    QObject::disconnect(connection_);
    return true;
  }

 private:
  bool answered_ = false;
  QMetaObject::Connection connection_;
};

CloudError databaseGoneError() {
  return CloudError::make(CloudError::InternalError,
                          QStringLiteral("The cloud database was closed before it answered"));
}

}  // namespace

// Created on the first call and never deleted, so the shared helper stays usable while other
// static objects are destroyed at exit.
SyncDebugHelper& SyncDebugHelper::shared() {
  static SyncDebugHelper* instance = new SyncDebugHelper();
  return *instance;
}

SyncDebugHelper::SyncDebugHelper(QObject* parent)
    : QObject(parent),
      syncWorkQueue_(std::make_unique<DispatchQueue>(QString::fromLatin1(kWorkQueueLabel))) {}

// Destroying syncWorkQueue_ has to let a running block end first: the block queued by
// fetchRecentRecords holds this helper as a raw pointer.
SyncDebugHelper::~SyncDebugHelper() = default;

void SyncDebugHelper::setDatabaseProvider(std::function<CloudDatabase*()> provider) {
  databaseProvider_ = std::move(provider);
}

// A provider that is set decides alone: when it returns null, the running mirror is not tried
// instead. The result may be null, so every request checks it, and it is looked up anew for each
// request because mirrors start and stop.
CloudDatabase* SyncDebugHelper::database() const {
  if (databaseProvider_) return databaseProvider_();
  CloudStoreMirror* mirror = CloudStoreMirror::current();
  return mirror ? &mirror->database() : nullptr;
}

void SyncDebugHelper::setDeletionJournalProvider(std::function<QSet<QString>()> provider) {
  journalProvider_ = std::move(provider);
}

// Brings both sides of a journal lookup to one spelling. " {6F9619FF-8B86-D011-B42D-00C04FC964FF}
// " becomes "6f9619ff-8b86-d011-b42d-00c04fc964ff"; text that is no UUID comes back exactly as
// given, spaces included.
QString SyncDebugHelper::journalKey(const QString& nameOrId) {
  const QUuid id = QUuid::fromString(nameOrId.trimmed());
  if (!id.isNull()) return id.toString(QUuid::WithoutBraces);
  return nameOrId;
}

QSet<QString> SyncDebugHelper::deletionJournal() const {
  // The provider's set is used as it is, without journalKey(), so its ids must already be in the
  // lower-case form without braces, or the lookups miss them.
  if (journalProvider_) return journalProvider_();
  QSet<QString> keys;
  const auto& entries = SyncDeletionTracker::shared().entries();
  for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
    // An entry can add two keys, since the record's name and the local id may differ; a match on
    // either one counts as deleted. When both are the same UUID, the set keeps one.
    keys.insert(journalKey(it.value().recordName));
    if (it.value().localUUID) keys.insert(journalKey(*it.value().localUUID));
  }
  return keys;
}

// Sorts newest first, so the limit cuts off the oldest: a limit of 1 yields the latest item, which
// is what the probe and the access check ask for.
CloudQuery SyncDebugHelper::recentRecordsQuery(int limit) {
  CloudQuery query;
  query.recordType = QString::fromLatin1(CloudMirrorRecordCoding::kRecordType);
  query.sortKey = QStringLiteral("CD_date");
  query.ascending = false;
  query.resultsLimit = limit;
  return query;
}

CloudError SyncDebugHelper::missingDatabaseError() {
  return CloudError::make(CloudError::InternalError, QStringLiteral("No cloud database"));
}

// ---- direct probe -------------------------------------------------------------------------------

void SyncDebugHelper::startDirectProbe(const QString& reason) {
  // The helper is passed as the context, so a probe still waiting when the helper is destroyed is
  // dropped.
  Dispatch::mainAsync(this, [this, reason] { runDirectProbe(reason); });
}

void SyncDebugHelper::runDirectProbe(const QString& reason) {
  syncConsoleLog(QStringLiteral("Cloud database direct probe started reason=") + reason);
  CloudDatabase* db = database();
  // Captures the reason by value, since the query's answer may call it long after runDirectProbe
  // has returned.
  const auto finish = [reason](const std::optional<CloudError>& error) {
    if (error)
      syncConsoleLog(QStringLiteral("Cloud database direct probe failed reason=") + reason +
                         QStringLiteral(" error=") + error->localizedDescription);
    else
      syncConsoleLog(QStringLiteral("Cloud database direct probe completed reason=") + reason);
  };
  if (!db) {
    finish(missingDatabaseError());
    return;
  }
  // The query can outlive the helper. The answer then finds a null pointer and ends without
  // logging an outcome.
  QPointer<SyncDebugHelper> self(this);
  db->performQuery(recentRecordsQuery(1), [self, finish](QList<CloudRecord> records,
                                                         std::optional<CloudError> error) {
    if (!self) return;
    // Records that come with an error are ignored. An empty answer without an error logs no record
    // but still counts as a completed probe.
    if (!error) {
      // The record's name and date only: the newest item's text stays out of
      // the log.
      for (const CloudRecord& record : records)
        syncConsoleLog(QStringLiteral("Cloud database direct probe latest record id=") +
                           record.recordName() + QStringLiteral(" date=") +
                           describeDate(record.value(QStringLiteral("CD_date"))));
    }
    finish(error);
  });
}

// ---- fallback fetch -----------------------------------------------------------------------------

void SyncDebugHelper::startFallbackFetch(const QString& reason, int limit,
                                             ItemsCompletion completion) {
  // The lambda is mutable so that the completion can really be moved on; in a const lambda
  // std::move would quietly copy it.
  Dispatch::mainAsync(this, [this, reason, limit, completion = std::move(completion)]() mutable {
    fetchRecentRecords(reason, limit, std::move(completion));
  });
}

void SyncDebugHelper::fetchRecentRecords(const QString& reason, int limit,
                                             ItemsCompletion completion) {
  syncConsoleLog(QStringLiteral("Cloud database fallback fetch started reason=") + reason +
                     QStringLiteral(" limit=") + QString::number(limit));
  // Every failure ends in an empty list, so the caller cannot tell it from a cloud without usable
  // records; the difference shows in the log only.
  auto fail = [reason](const CloudError& error, const ItemsCompletion& done) {
    syncConsoleLog(QStringLiteral("Cloud database fallback fetch failed reason=") + reason +
                       QStringLiteral(" error=") + error.localizedDescription);
    if (done) done({});
  };
  CloudDatabase* db = database();
  if (!db) {
    const CloudError error = missingDatabaseError();
    // Posted instead of called directly, so the completion does not run before this method has
    // returned, just as with a real query.
    Dispatch::mainAsync(this, [fail, error, completion] { fail(error, completion); });
    return;
  }
  QPointer<SyncDebugHelper> self(this);
  db->performQuery(recentRecordsQuery(limit), [self, reason, fail,
                                               completion = std::move(completion)](
                                                  QList<CloudRecord> records,
                                                  std::optional<CloudError> error) mutable {
    // With the helper gone, the completion is dropped without being called.
    if (!self) return;
    if (error) {
      fail(*error, completion);
      return;
    }
    // The journal is read here, on the main thread; the records are converted on the work
    // queue (asset files are read whole).
    const QSet<QString> journal = self->deletionJournal();
    // The helper waits for its queue when it goes, so the worker may name it as the context of
    // the hand-back (dropped once the helper is gone).
    SyncDebugHelper* owner = self.data();
    // The worker gets its own copy of the journal, so deletions recorded after this point do not
    // affect this fetch.
    owner->syncWorkQueue().async([owner, reason, journal, records = std::move(records),
                                      completion = std::move(completion)]() mutable {
      QList<ClipboardItemPtr> items;
      for (const CloudRecord& record : records) {
        const QString name = record.recordName();
        // Checked before the conversion, so that a deleted record costs no reading of its asset
        // files.
        if (journal.contains(journalKey(name))) {
          syncConsoleLog(QStringLiteral("Cloud database fallback fetch skipped record id=") + name +
                             QStringLiteral(" reason=deletion_journal"));
          continue;
        }
        // A null item means that the record could not be turned into an item. It is skipped and
        // the rest of the batch goes on.
        ClipboardItemPtr item = makeItemFromRecord(record);
        if (!item) {
          syncConsoleLog(QStringLiteral("Cloud database fallback fetch skipped record id=") + name +
                             QStringLiteral(" reason=unsupported_payload"));
          continue;
        }
        // The second look at the journal is needed because the item's id is known only after the
        // conversion and may differ from the record's name. journalKey() strips the braces that
        // toString() adds here.
        if (journal.contains(journalKey(item->id().toString()))) {
          syncConsoleLog(QStringLiteral("Cloud database fallback fetch skipped record id=") + name +
                             QStringLiteral(" reason=deletion_journal"));
          continue;
        }
        // The device and the app are logged only as set or none, which keeps their values out of
        // the log. The upper-case id is for the log alone; journal keys are lower case.
        syncConsoleLog(
            QStringLiteral("Cloud database fallback fetched record id=") + name +
            QStringLiteral(" itemId=") + item->id().toString(QUuid::WithoutBraces).toUpper() +
            QStringLiteral(" sourceDevice=") +
            (item->sourceDevice() ? QStringLiteral("set") : QStringLiteral("none")) +
            QStringLiteral(" sourceApp=") +
            (item->sourceAppBundleIdentifier() ? QStringLiteral("set") : QStringLiteral("none")) +
            QStringLiteral(" pinned=") +
            (item->isPinned() ? QStringLiteral("true") : QStringLiteral("false")));
        // Items keep the query's order, newest first. Skipped records are not replaced: of 10
        // fetched, one in the journal and one not convertible leave 8.
        items.append(item);
      }
      // Goes back to the main thread, so the completion never runs on the work queue.
      Dispatch::mainAsync(owner, [reason, items = std::move(items),
                                  completion = std::move(completion)] {
        syncConsoleLog(QStringLiteral("Cloud database fallback fetch completed reason=") + reason +
                           QStringLiteral(" itemCount=") + QString::number(items.size()));
        if (completion) completion(items);
      });
    });
  });
}

// Needs no helper instance, which is why the work queue can call it directly; the decoding rules
// stay in CloudMirrorRecordCoding.
ClipboardItemPtr SyncDebugHelper::makeItemFromRecord(const CloudRecord& record) {
  return CloudMirrorRecordCoding::makeItemFromRecord(record);
}

std::optional<QUrl> SyncDebugHelper::fileURLFromStoredString(const QString& text) {
  return CloudMirrorRecordCoding::fileURLFromStoredString(text);
}

// ---- status questions ---------------------------------------------------------------------------

void SyncDebugHelper::getSubscriptionStatus(TextCompletion completion) {
  CloudDatabase* db = database();
  if (!db) {
    const CloudError error = missingDatabaseError();
    // Reports the missing database through the same formatter as a failed request, so the caller
    // gets a finished section in either case.
    Dispatch::mainAsync(
        this, [error, completion] { formatSubscriptionSection(std::nullopt, error, completion); });
    return;
  }
  // This copies the completion, and the request below moves the original away. The watch must
  // therefore stay first, or it would capture an emptied function.
  const auto answer = OneAnswer::watch(db, [completion] {
    formatSubscriptionSection(std::nullopt, databaseGoneError(), completion);
  });
  db->fetchAllSubscriptions(
      [answer, completion = std::move(completion)](QList<CloudSubscription> subscriptions,
                                                   std::optional<CloudError> error) {
        // The closing of the database has already been reported, so a late answer is discarded.
        if (!answer->claim()) return;
        if (error)
          formatSubscriptionSection(std::nullopt, error, completion);
        else
          formatSubscriptionSection(subscriptions, std::nullopt, completion);
      });
}

void SyncDebugHelper::checkDatabaseAccess(TextCompletion completion) {
  CloudDatabase* db = database();
  if (!db) {
    const CloudError error = missingDatabaseError();
    Dispatch::mainAsync(
        this, [error, completion] { formatDatabaseAccessSection(error, false, completion); });
    return;
  }
  // Covers a database destroyed in the middle of the request: the section is then reported as
  // failed instead of never arriving.
  const auto answer = OneAnswer::watch(
      db, [completion] { formatDatabaseAccessSection(databaseGoneError(), false, completion); });
  // One record is enough, as the check only asks whether the query works and whether anything is
  // there.
  db->performQuery(recentRecordsQuery(1),
                   [answer, completion = std::move(completion)](QList<CloudRecord> records,
                                                                std::optional<CloudError> error) {
                     if (!answer->claim()) return;
                     // Any delivered record sets the flag.
                     const bool found = !records.isEmpty();
                     formatDatabaseAccessSection(error, found, completion);
                   });
}

// Gives the status exactly once. The completion must be callable: it is invoked without the null
// check that the section formatters make.
void SyncDebugHelper::reportAccountStatus(std::function<void(CloudAccountStatus)> completion) {
  // Sync switched off: no account, without asking the database.
  if (!UserDefaults::standard().isCloudSyncEnabled()) {
    Dispatch::mainAsync(this, [completion] { completion(CloudAccountStatus::NoAccount); });
    return;
  }
  CloudDatabase* db = database();
  if (!db) {
    // Sync is on but there is no database to ask, so the answer is "could not determine" and not
    // "no account", which stands for sync switched off.
    Dispatch::mainAsync(this, [completion] { completion(CloudAccountStatus::CouldNotDetermine); });
    return;
  }
  const auto answer =
      OneAnswer::watch(db, [completion] { completion(CloudAccountStatus::CouldNotDetermine); });
  // An error of the request is dropped: the status that came with it is what counts.
  db->accountStatus([answer, completion](CloudAccountStatus status, std::optional<CloudError>) {
    if (!answer->claim()) return;
    completion(status);
  });
}

// Builds the text from either an error or a list; the error wins when both are given. It touches
// no helper state, so answers may call it after the helper is gone.
void SyncDebugHelper::formatSubscriptionSection(
    const std::optional<QList<CloudSubscription>>& subscriptions,
    const std::optional<CloudError>& error, const TextCompletion& completion) {
  QString text;
  if (error) {
    text += ln(QStringLiteral("   ❌ Failed to fetch subscriptions"));
    text += ln(QStringLiteral("   └─ Error: ") + error->localizedDescription);
  } else if (!subscriptions) {
    text += ln(QStringLiteral("   ⚠️ No subscriptions found"));
  } else {
    // Counts all subscriptions, while the details below cover only those whose id starts with
    // kSubscriptionIDPrefix. With three, one of them prefixed, the text says 3 and describes one.
    text += ln(QStringLiteral("   Total Subscriptions: ") + QString::number(subscriptions->size()));
    int own = 0;
    for (const CloudSubscription& subscription : *subscriptions) {
      if (!subscription.subscriptionID.startsWith(QLatin1String(kSubscriptionIDPrefix))) continue;
      ++own;
      text += ln(QStringLiteral("   ✅ Subscription: ") + subscription.subscriptionID);
      if (const auto& info = subscription.notificationInfo) {
        text += ln(
            QStringLiteral("      └─ Silent Notifications: ") +
            (info->shouldSendContentAvailable ? QStringLiteral("✅ YES") : QStringLiteral("❌ NO")));
        text += ln(QStringLiteral("      └─ Badge: ") +
                   (info->shouldBadge ? QStringLiteral("YES") : QStringLiteral("NO")));
        text += ln(QStringLiteral("      └─ Alert: ") +
                   (info->alertBody ? QStringLiteral("YES") : QStringLiteral("NO")));
      } else {
        text += ln(QStringLiteral("      └─ ⚠️ No notification info configured"));
      }
      // Every kind other than Database is shown as a query subscription.
      if (subscription.kind == CloudSubscription::Kind::Database)
        text += ln(QStringLiteral("      └─ Type: Database Subscription (monitors all changes)"));
      else
        text += ln(QStringLiteral("      └─ Type: QuerySubscription"));
    }
    // Three outcomes: subscriptions exist but none has the prefix, which is only a note; the list
    // is empty, which is a warning; or at least one was described above and nothing is added.
    if (own == 0 && !subscriptions->isEmpty()) {
      text += ln(QStringLiteral("   ℹ️ Using system-managed cloud database subscriptions"));
      text += ln(QStringLiteral("   └─ Custom Zelkora subscriptions not found (optional)"));
    } else if (subscriptions->isEmpty()) {
      text += ln(QStringLiteral("   ⚠️ No subscriptions found"));
      text += ln(QStringLiteral("   └─ This may cause sync delays"));
    }
  }
  if (completion) completion(text);
}

// `found` matters only without an error: an empty database still counts as a successful access,
// with a different second line.
void SyncDebugHelper::formatDatabaseAccessSection(const std::optional<CloudError>& error,
                                                      bool found,
                                                      const TextCompletion& completion) {
  QString text;
  if (error) {
    text += ln(QStringLiteral("🔟 Cloud Database Access: ❌ FAILED"));
    text += ln(QStringLiteral("   └─ Error: ") + error->localizedDescription);
    text += ln(QStringLiteral("   └─ Error Code: ") + QString::number(error->code));
    QString issue;
    // Adds a plain explanation to the codes listed here. Code 3 prints "Error Code: 3" and then
    // "Issue: Network unavailable"; for other codes `issue` stays empty and its line is left out.
    switch (error->code) {
      case 2:
        issue = QStringLiteral("Partial failure (some operations failed)");
        break;
      case 3:
        issue = QStringLiteral("Network unavailable");
        break;
      case 9:
        issue = QStringLiteral("Not signed in to the cloud database");
        break;
      case 10:
        issue = QStringLiteral("Permission failure");
        break;
      case 11:
        issue = QStringLiteral("Schema not set up in the cloud database");
        break;
      case 15:
        issue = QStringLiteral("Server rejected request");
        break;
      case 25:
        issue = QStringLiteral("Cloud database storage quota exceeded");
        break;
      default:
        break;
    }
    if (!issue.isEmpty()) text += ln(QStringLiteral("   └─ Issue: ") + issue);
  } else {
    text += ln(QStringLiteral("🔟 Cloud Database Access: ✅ SUCCESS"));
    text += ln(found ? QStringLiteral("   └─ Found existing records in the cloud database")
                     : QStringLiteral("   └─ No records found (database may be empty)"));
  }
  // Ends the section with a blank line after both outcomes, so whatever text follows stands apart.
  text += QLatin1Char('\n');
  if (completion) completion(text);
}
