// SPDX-License-Identifier: GPL-3.0-or-later
// The store's side of remote changes and of the mirror's events: observer registration, the
// remote-change handler with its storm guard, the persistent-history pass that detects deleted
// items, and the event handler that refreshes and announces after every finished import.

#include <QPointer>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Base/Settings.h"
#include "Base/SqliteDatabase.h"
#include "Base/SqliteStatement.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/SyncLogging.h"
#include "Items/AppNotifications.h"
#include "Store/HistoryStore.h"
#include "Store/MirrorEvent.h"

// Turns two kinds of notification into log lines, store snapshots and data-changed posts, with
// this struct holding what the handlers remember between calls. A remote change passes a token
// check and a repeat guard, then starts a pass over the history table and a post on the main
// thread. A mirror event is logged by type, and a finished import also queues a snapshot and a
// post. Registration and removal share the observer tokens kept here, and removal zeroes them. The
// history pass works on its own connection, and its position moves forward only after the new rows
// have been read without error.
struct HistoryStore::CloudEventState {
  // Zero means not registered: removal skips a zero token and writes zero back afterwards.
  NotificationObserverToken eventObserver = 0;
  NotificationObserverToken remoteChangeObserver = 0;
  std::function<void(HistoryStore&)> setupToastObserver;
  std::function<void(HistoryStore&)> removeToastObserver;

  // Remote-change storm guard (main thread).
  std::optional<QString> lastHistoryToken;
  // Counts sightings of lastHistoryToken including the first, so it is 1 as soon as a new token is
  // stored.
  int tokenRepeatCount = 0;

  // Event-line throttle (main thread).
  std::optional<QDateTime> lastExportLogTime;
  std::optional<QDateTime> lastImportLogTime;
  int suppressedExportCount = 0;
  int suppressedImportCount = 0;
};

namespace {

using DebugLog::boolText;

// Gives "none" for an invalid date, so log lines keep the same shape when a timestamp is missing.
QString dateText(const QDateTime& date) {
  return date.isValid() ? date.toUTC().toString(Qt::ISODate) : QStringLiteral("none");
}

void postDataChanged(const QVariantMap& userInfo) {
  NotificationCenter::defaultCenter().post(AppNotifications::cloudDataChanged(), nullptr,
                                           userInfo);
}

}  // namespace

// Creates the state on first use. The shared_ptr is made here, where the struct is complete, so
// other code can hold it with only a forward declaration.
HistoryStore::CloudEventState& HistoryStore::cloudEvents() {
  if (!cloudEvents_) cloudEvents_ = std::make_shared<CloudEventState>();
  return *cloudEvents_;
}

// Stores the hooks without calling them. Setup looks for its hook only while registering, so hooks
// installed after that wait for the next registration.
void HistoryStore::setCloudToastObserverHooks(std::function<void(HistoryStore&)> setup,
                                                  std::function<void(HistoryStore&)> remove) {
  cloudEvents().setupToastObserver = std::move(setup);
  cloudEvents().removeToastObserver = std::move(remove);
}

// The const getters read through the pointer without creating the state, so before any event they
// report nullopt or zero.
std::optional<QString> HistoryStore::lastHistoryToken() const {
  return cloudEvents_ ? cloudEvents_->lastHistoryToken : std::nullopt;
}
int HistoryStore::tokenRepeatCount() const {
  return cloudEvents_ ? cloudEvents_->tokenRepeatCount : 0;
}
// Import lines held back since the last one printed; printing a line sets it back to zero.
int HistoryStore::suppressedImportCount() const {
  return cloudEvents_ ? cloudEvents_->suppressedImportCount : 0;
}
int HistoryStore::suppressedExportCount() const {
  return cloudEvents_ ? cloudEvents_->suppressedExportCount : 0;
}

// ---- registration -------------------------------------------------------------------------------

void HistoryStore::setupRemoteChangeNotifications() {
  // Calling this with sync disabled tears the observers down, so the same call serves a change of
  // the setting in either direction.
  if (!UserDefaults::standard().isCloudSyncEnabled()) {
    removeCloudObservers();
    return;
  }
  // A second registration would overwrite the stored tokens, leaving the first pair of observers
  // impossible to remove and each notification handled twice.
  if (syncObserversRegistered()) return;
  // Used only in the log lines below; registration goes ahead whatever its value.
  const QString importEnabled = boolText(ENABLE_CLOUD_IMPORT);
  syncDebugLog(
      QStringLiteral("🔔 [Store] Registering cloud database observers (importEnabled=") +
      importEnabled + QStringLiteral(", syncEnabled=true)"));
  syncConsoleLog(
      QStringLiteral("setupRemoteChangeNotifications importEnabled=") + importEnabled,
      DebugConfig::LogType::store);
  CloudEventState& state = cloudEvents();
  if (state.setupToastObserver) state.setupToastObserver(*this);
  NotificationCenter& center = NotificationCenter::defaultCenter();
  state.eventObserver = center.addObserver(
      QString::fromLatin1(MirrorEvent::kEventChangedNotification), this,
      [this](const Notification& notification) { handleCloudEvent(notification); }, this);
  syncDebugLog(QStringLiteral("🔔 [Store] Cloud database event observer registered"));
  state.remoteChangeObserver = center.addObserver(
      QString::fromLatin1(kRemoteChangeNotification), this,
      [this](const Notification& notification) { handleStoreRemoteChange(notification); }, this);
  syncDebugLog(
      QStringLiteral("🔔 [Store] Remote change observer registered"));
  // Set once both tokens are stored, since this flag is what makes a later setup call return
  // early.
  setCloudObserversRegistered(true);
}

// Can run with nothing registered, because setup calls it whenever sync is disabled. The remove
// hook then runs without a matching setup call and must tolerate that.
void HistoryStore::removeCloudObservers() {
  syncDebugLog(QStringLiteral("🧹 [Store] Removing cloud database observers"));
  CloudEventState& state = cloudEvents();
  NotificationCenter& center = NotificationCenter::defaultCenter();
  if (state.remoteChangeObserver) center.removeObserver(state.remoteChangeObserver);
  if (state.eventObserver) center.removeObserver(state.eventObserver);
  // Clearing the tokens keeps a repeated call from removing an observer that is already gone.
  state.remoteChangeObserver = 0;
  state.eventObserver = 0;
  if (state.removeToastObserver) state.removeToastObserver(*this);
  setCloudObserversRegistered(false);
}

// ---- remote changes -----------------------------------------------------------------------------

void HistoryStore::handleStoreRemoteChange(const Notification& notification) {
  QStringList keys = notification.userInfo.keys();
  keys.sort();
  QStringList quoted;
  for (const QString& key : keys) quoted.append(QLatin1Char('"') + key + QLatin1Char('"'));
  syncDebugLog(
      QStringLiteral("📬 [Store] Remote change received keys=[") +
      quoted.join(QStringLiteral(", ")) + QLatin1Char(']'));
  syncConsoleLog(QStringLiteral("Remote change received"),
                     DebugConfig::LogType::store);

  // Only a signed integer variant counts as a token. Checking the type first matters because
  // toLongLong() turns a missing value into 0, which would look like a real token. A value of 42
  // becomes the text "42", which is later compared for equality only.
  const QVariant tokenValue = notification.userInfo.value(QStringLiteral("historyToken"));
  std::optional<QString> token;
  if (tokenValue.typeId() == QMetaType::LongLong || tokenValue.typeId() == QMetaType::Int)
    token = QString::number(tokenValue.toLongLong());
  syncDebugLog(QStringLiteral("📬 [Store] Remote change token=") +
                   token.value_or(QStringLiteral("none")));
  syncConsoleLog(
      QStringLiteral("Remote change tokenPresent=") + boolText(token.has_value()),
      DebugConfig::LogType::store);
  // Without a token repeats can't be recognised, so the change ends here, with no history pass and
  // no post.
  if (!token) {
    syncDebugLog(
        QStringLiteral("📬 [Store] Ignoring remote change without a history token"));
    syncConsoleLog(QStringLiteral("Remote change ignored because it has no token"),
                       DebugConfig::LogType::store);
    return;
  }

  CloudEventState& state = cloudEvents();
  // Compares with the latest token only: the sequence A, B, A starts a new count each time.
  if (state.lastHistoryToken && *state.lastHistoryToken == *token) {
    ++state.tokenRepeatCount;
    // The first sighting counts as 1, so maxTokenRepeats notifications in total get through. With
    // a limit of 3, the fourth raises the count to 4 and stops here, before the history pass and
    // the post.
    if (state.tokenRepeatCount > maxTokenRepeats) {
      consoleLine(
          QStringLiteral("🚫 [SYNC] Notification storm detected - ignoring repeated sync request "
                         "(count: ") +
          QString::number(state.tokenRepeatCount) + QLatin1Char(')'));
      return;
    }
  } else {
    // Only a new token takes a snapshot; repeats within the limit skip it but still reach the
    // history pass and the post below.
    state.lastHistoryToken = token;
    state.tokenRepeatCount = 1;
    consoleLine(QStringLiteral("☁️ [SYNC] Remote change detected from the cloud database - syncing data"));
    // The QPointer becomes null when the store is destroyed, so a task still queued at that point
    // does nothing.
    QPointer<HistoryStore> self(this);
    runBackgroundTask([self](StoreConnection& context) {
      if (self) self->logStoreSnapshot(context, QStringLiteral("remote_change_received"));
    });
  }

  processPersistentHistoryForDeletions();
  // Connections read the store directly: there is nothing cached to refresh before the post.
  Dispatch::mainAsync(this, [] {
    // The payload is the same for a new token and a tolerated repeat, and does not depend on what
    // the history pass finds.
    postDataChanged({{QStringLiteral("source"), QStringLiteral("remote_change")},
                     {QStringLiteral("has_new_token"), true},
                     {QStringLiteral("check_for_deletions"), true}});
  });
}

void HistoryStore::processPersistentHistoryForDeletions() {
  StoreConnection& context = historyProcessingConnection();
  QPointer<HistoryStore> self(this);
  // The block takes no argument, so it captures the connection as a raw pointer; the connection
  // must stay alive until the block has run.
  StoreConnection* raw = &context;
  context.perform([self, raw] {
    if (!self) return;
    HistoryStore& stack = *self;
    SqliteDatabase* db = raw->database();
    if (!db) {
      syncDebugLog(
          QStringLiteral("❌ [DELETIONS] Failed to process history for deletions: The store is "
                         "not open"));
      return;
    }
    // With no saved position the pass starts from 0. A saved 500 against a highest token of 120
    // also falls back to 0 and rereads everything, while a saved 120 stays and finds nothing new.
    qint64 after = stack.lastProcessedHistoryToken().value_or(0);
    // A position beyond this store's history belongs to another store file: read it all.
    if (after >
        db->scalar(QStringLiteral("SELECT coalesce(max(token), 0) FROM history")).toLongLong())
      after = 0;
    // Token order is required twice below: rows are grouped by comparing neighbours, and the last
    // row read supplies the new position.
    SqliteStatement statement = db->prepare(QStringLiteral(
        "SELECT token, txn, author, entity, change, at, row_id FROM history WHERE token > ? "
        "ORDER BY token"));
    // Returning on failure leaves the position alone, so the next pass asks for the same rows
    // again.
    if (!statement.isValid() || !statement.bind(1, after)) {
      syncDebugLog(QStringLiteral("❌ [DELETIONS] Failed to process history for deletions: ") +
                       db->lastError());
      return;
    }
    struct Change {
      QString entity;
      // 1 is counted as an insert, 2 as an update and 3 as a deletion.
      int kind = 0;
      QString rowId;
    };
    struct Transaction {
      QString txn;
      QString author;
      QDateTime timestamp;
      std::vector<Change> changes;
      qint64 lastToken = 0;
    };
    std::vector<Transaction> transactions;
    for (;;) {
      const SqliteStatement::StepResult result = statement.step();
      if (result == SqliteStatement::StepResult::Done) break;
      if (result == SqliteStatement::StepResult::Error) {
        // An error midway drops the rows gathered so far; since the position has not moved, they
        // are read again next time.
        syncDebugLog(QStringLiteral("❌ [DELETIONS] Failed to process history for deletions: ") +
                         db->lastError());
        return;
      }
      const QString txn = statement.text(1);
      // Neighbouring rows with the same txn form one transaction, and a row with an empty txn
      // always stands alone. Rows a, a, b, empty, empty give four groups, the first with two
      // changes.
      if (transactions.empty() || txn.isEmpty() || transactions.back().txn != txn) {
        Transaction transaction;
        transaction.txn = txn;
        // Author and time come from the first row of the group; those of later rows are not looked
        // at.
        transaction.author = statement.text(2);
        // The column holds seconds with a fraction: 12.5 becomes 12500 milliseconds.
        transaction.timestamp =
            QDateTime::fromMSecsSinceEpoch(qint64(statement.value(5).toDouble() * 1000.0), Qt::UTC);
        transactions.push_back(std::move(transaction));
      }
      transactions.back().changes.push_back(
          {statement.text(3), int(statement.int64(4)), statement.text(6)});
      // Overwritten by each row, so it ends as the highest token of the group.
      transactions.back().lastToken = statement.int64(0);
    }
    if (transactions.empty()) return;
    syncDebugLog(QStringLiteral("📚 [Store] Processing ") +
                     QString::number(transactions.size()) +
                     QStringLiteral(" persistent history transaction(s)"));
    // The counters have different scopes: clipboardChanges takes ClipboardItem rows of every kind,
    // inserted and updated take all entities, deleted takes ClipboardItem only. One ClipboardItem
    // insert plus another entity's update and deletion gives 1, 1, 1 and 0.
    int clipboardChanges = 0, inserted = 0, updated = 0, deleted = 0;
    for (const Transaction& transaction : transactions) {
      syncDebugLog(
          QStringLiteral("📚 [Store] Transaction author=") +
          (transaction.author.isEmpty() ? QStringLiteral("unknown") : transaction.author) +
          QStringLiteral(" timestamp=") + dateText(transaction.timestamp) +
          QStringLiteral(" changes=") + QString::number(transaction.changes.size()));
      for (const Change& change : transaction.changes) {
        const bool isItem = change.entity == QLatin1String("ClipboardItem");
        if (isItem) ++clipboardChanges;
        if (change.kind == 3 && isItem) {
          syncDebugLog(
              QStringLiteral("🗑️ [DELETION DETECTED] Cloud database deleted item: ClipboardItem/") +
              change.rowId);
          ++deleted;
        } else if (change.kind == 1) {
          ++inserted;
        } else if (change.kind == 2) {
          ++updated;
        }
      }
    }
    syncDebugLog(QStringLiteral("📚 [Store] History summary clipboardChanges=") +
                     QString::number(clipboardChanges) + QStringLiteral(" inserted=") +
                     QString::number(inserted) + QStringLiteral(" updated=") +
                     QString::number(updated) + QStringLiteral(" deleted=") +
                     QString::number(deleted));
    if (deleted > 0)
      syncDebugLog(QStringLiteral("🗑️ [DELETIONS] Detected ") + QString::number(deleted) +
                       QStringLiteral(" deletions from cloud database"));
    // Must come before the queued save, which reads the position when it runs instead of carrying
    // a copy.
    stack.setLastProcessedHistoryToken(transactions.back().lastToken);
    Dispatch::mainAsync(&stack, [self] {
      if (self) self->persistLastProcessedHistoryToken();
    });
    stack.runBackgroundTask([self](StoreConnection& snapshotConnection) {
      if (self)
        self->logStoreSnapshot(snapshotConnection, QStringLiteral("persistent_history_processed"));
    });
  });
}

// Saves whatever position is current at the time of the call, so when several saves are queued the
// later ones can't write back an older value. With no position, the stored setting is cleared.
void HistoryStore::persistLastProcessedHistoryToken() {
  if (const std::optional<qint64> token = lastProcessedHistoryToken())
    Settings::storeProcessedHistoryToken.set(*token);
  else
    Settings::storeProcessedHistoryToken.reset();
}

// ---- the mirror's events ----------------------------------------------------------------------

void HistoryStore::handleCloudEvent(const Notification& notification) {
  const std::optional<MirrorEvent> found = MirrorEvent::fromVariant(
      notification.userInfo.value(QString::fromLatin1(MirrorEvent::kEventUserInfoKey)));
  if (!found) {
    consoleLine(
        QStringLiteral("⚠️ [SYNC] Cloud database event notification received without event data"));
    return;
  }
  const MirrorEvent& event = *found;
  const QString type = event.typeName();
  syncDebugLog(QStringLiteral("☁️ [Store] Event type=") + type +
                   QStringLiteral(" identifier=") +
                   event.identifier.toString(QUuid::WithoutBraces).toUpper() +
                   QStringLiteral(" start=") + dateText(event.startDate) + QStringLiteral(" end=") +
                   (event.endDate ? dateText(*event.endDate) : QStringLiteral("none")) +
                   QStringLiteral(" succeeded=") + boolText(event.succeeded));
  syncConsoleLog(QStringLiteral("Cloud database event type=") + type +
                         QStringLiteral(" endDateNil=") + boolText(!event.endDate) +
                         QStringLiteral(" succeeded=") + boolText(event.succeeded),
                     DebugConfig::LogType::store);
  // Printed for every event type and without throttling. There is no return here, so the switch
  // still handles the failed event.
  if (event.error)
    consoleLine(QStringLiteral("❌ [SYNC] Cloud database ") + type + QStringLiteral(" error: ") +
                *event.error);
  QPointer<HistoryStore> self(this);
  switch (event.type) {
    case MirrorEvent::Type::import:
      if (event.isFinished()) {
        // Start and completion lines share the "import" throttle slot, so a completion soon after
        // a printed start may only be counted. The snapshot and refresh below sit outside the
        // throttle and happen for each finished import.
        logCloudEventThrottled(
            QStringLiteral("✅ [SYNC] Cloud database import completed - refreshing local data"),
            QStringLiteral("import"), false);
        syncConsoleLog(QStringLiteral("Cloud database import completed"),
                           DebugConfig::LogType::store);
        runBackgroundTask([self](StoreConnection& context) {
          if (self)
            self->logStoreSnapshot(context, QStringLiteral("import_completed_before_refresh"));
        });
        Dispatch::mainAsync(this, [self] {
          if (self) self->refreshAfterCloudImport();
        });
      } else {
        logCloudEventThrottled(QStringLiteral("📥 [SYNC] Cloud database import started"),
                                  QStringLiteral("import"), false);
        syncConsoleLog(QStringLiteral("Cloud database import started"),
                           DebugConfig::LogType::store);
        runBackgroundTask([self](StoreConnection& context) {
          if (self) self->logStoreSnapshot(context, QStringLiteral("import_started"));
        });
      }
      break;
    case MirrorEvent::Type::export_:
      // The error is tested first so that a failed export is never reported as completed. Export
      // lines go straight to the console, without the throttle.
      if (event.error)
        consoleLine(QStringLiteral("❌ [SYNC] Cloud database export FAILED: ") + *event.error);
      else if (event.isFinished())
        consoleLine(QStringLiteral("✅ [SYNC] Cloud database export completed - local changes uploaded"));
      else
        consoleLine(QStringLiteral("📤 [SYNC] Cloud database export started - uploading local changes"));
      break;
    case MirrorEvent::Type::setup:
      if (event.isFinished()) consoleLine(QStringLiteral("✅ [SYNC] Cloud database setup completed"));
      break;
  }
}

// Prints at most one line per kind in each logThrottleInterval and counts the rest. With an
// interval of 30 seconds, events at 0, 10, 20 and 35 seconds print the first, hold back two, and
// print the last with "(suppressed 2 similar events)".
void HistoryStore::logCloudEventThrottled(const QString& message, const QString& kind,
                                              bool isError) {
  const QDateTime now = Clock::shared().now();
  // Errors are printed at once and leave the throttle times and counts as they were.
  if (isError) {
    consoleLine(message);
    return;
  }
  CloudEventState& state = cloudEvents();
  // These point at the slot for the given kind, so the logic below is shared while imports and
  // exports keep separate times and counts.
  std::optional<QDateTime>* last = nullptr;
  int* suppressed = nullptr;
  if (kind == QLatin1String("import")) {
    last = &state.lastImportLogTime;
    suppressed = &state.suppressedImportCount;
  } else if (kind == QLatin1String("export")) {
    last = &state.lastExportLogTime;
    suppressed = &state.suppressedExportCount;
  } else {
    // A message of another kind is dropped unless it was flagged as an error.
    return;
  }
  // The window runs from the last printed line, not the last suppressed one, so a steady stream
  // still prints once per interval. With no earlier line, the message prints at once.
  if (*last && last->value().msecsTo(now) < qint64(logThrottleInterval) * 1000) {
    ++*suppressed;
    return;
  }
  QString line = message;
  if (*suppressed >= 1)
    line += QStringLiteral(" (suppressed ") + QString::number(*suppressed) +
            QStringLiteral(" similar events)");
  consoleLine(line);
  *last = now;
  *suppressed = 0;
}

// Queues the post on the main thread again, even though the import handler already gets here
// through mainAsync, so it goes out in a later turn. Receivers can tell it from a remote change by
// its source, "sync_event".
void HistoryStore::refreshAfterCloudImport() {
  // Connections read the store directly, so the refresh is the announcement that follows.
  Dispatch::mainAsync(this, [] {
    postDataChanged({{QStringLiteral("source"), QStringLiteral("sync_event")},
                     {QStringLiteral("event_type"), QStringLiteral("import_completed")},
                     {QStringLiteral("is_deletion_possible"), true}});
  });
}
