// SPDX-License-Identifier: GPL-3.0-or-later
#include "Store/PersistentHistoryProcessor.h"

#include <QPointer>

#include "Base/Dispatch.h"
#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/SqliteDatabase.h"
#include "Base/SqliteStatement.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/SyncLogging.h"
#include "Items/AppNotifications.h"
#include "Store/HistoryStore.h"

namespace {
// Follows the store's history table by token and tells the rest of the program when new
// transactions appear. A remote change notification or a direct call queues a background task,
// which reads the entries after the last token and counts their transactions. The new token is
// kept in memory under a mutex, then saved to the settings and announced from the main thread. The
// token is shared between the background task and the main thread, so access to it goes through
// the lock.
void log(const QString& message) { syncConsoleLog(message, DebugConfig::LogType::sync); }
}  // namespace

PersistentHistoryProcessor& PersistentHistoryProcessor::shared() {
  // Allocated once and never deleted, so the destructor does not run for it during process exit.
  static PersistentHistoryProcessor* processor =
      new PersistentHistoryProcessor(HistoryStore::shared());
  return *processor;
}

PersistentHistoryProcessor::PersistentHistoryProcessor(HistoryStore& stack, QObject* parent)
    : QObject(parent), persistentContainer_(stack) {
  startObserving();
  loadLastHistoryToken();
}

PersistentHistoryProcessor::~PersistentHistoryProcessor() {
  NotificationCenter::defaultCenter().removeObservers(this);
}

void PersistentHistoryProcessor::startObserving() {
  // The guarded pointer becomes null when the processor is destroyed, which the callback checks
  // before using it.
  QPointer<PersistentHistoryProcessor> self(this);
  NotificationCenter::defaultCenter().addObserver(
      QString::fromLatin1(HistoryStore::kRemoteChangeNotification), this,
      [self](const Notification&) {
        if (!self) return;
        log(QStringLiteral("PersistentHistoryProcessor observed remote change"));
        self->processPersistentHistory();
      });
}

void PersistentHistoryProcessor::processPersistentHistory() {
  log(QStringLiteral("PersistentHistoryProcessor processPersistentHistory invoked"));
  QPointer<PersistentHistoryProcessor> self(this);
  persistentContainer_.runBackgroundTask([self](StoreConnection& context) {
    // The task runs later, so the processor may be gone by then.
    if (!self) return;
    self->run(context);
  });
}

void PersistentHistoryProcessor::run(StoreConnection& context) {
  SqliteDatabase* db = context.database();
  if (!db) {
    log(QStringLiteral("PersistentHistoryProcessor failed error=The store is not open"));
    return;
  }
  // Without a stored token the read starts at 0 and takes in the whole history. A stored 900
  // against a newest token of 40 is also set back to 0 below.
  qint64 after = lastHistoryToken().value_or(0);
  // A token beyond the store's history belongs to another database file (a restored or
  // replaced store): read this one from its beginning.
  if (after > 0 &&
      after >
          db->scalar(QStringLiteral("SELECT coalesce(max(token), 0) FROM history")).toLongLong())
    after = 0;
  // Rows of one transaction are contiguous: writers are serialized by the store.
  SqliteStatement statement =
      db->prepare(QStringLiteral("SELECT token, txn FROM history WHERE token > ? ORDER BY token"));
  if (!statement.isValid() || !statement.bind(1, after)) {
    log(QStringLiteral("PersistentHistoryProcessor failed error=") + db->lastError());
    return;
  }
  int transactions = 0;
  qint64 lastToken = 0;
  QString currentTransaction;
  bool first = true;
  for (;;) {
    const SqliteStatement::StepResult result = statement.step();
    if (result == SqliteStatement::StepResult::Done) break;
    if (result == SqliteStatement::StepResult::Error) {
      log(QStringLiteral("PersistentHistoryProcessor failed error=") + db->lastError());
      // Returns before the token moves, so the next run reads the same entries again.
      return;
    }
    const QString transaction = statement.text(1);
    // Counts changes of the transaction name between neighbouring entries, so A, A, B gives 2.
    // Entries with an empty name cannot be grouped and count one each: A, A, empty, empty gives 3.
    if (first || transaction != currentTransaction || transaction.isEmpty()) ++transactions;
    first = false;
    currentTransaction = transaction;
    // The query sorts by token, so the last row read holds the highest one.
    lastToken = statement.int64(0);
  }
  if (transactions == 0) {
    log(QStringLiteral("PersistentHistoryProcessor found no new transactions"));
    return;
  }
  log(QStringLiteral("PersistentHistoryProcessor found ") + QString::number(transactions) +
      QStringLiteral(" transaction(s)"));
  QPointer<PersistentHistoryProcessor> self(this);
  // Connections read the store directly, so merging is only a refresh of what the view shows.
  Dispatch::mainAsync([] {
    log(QStringLiteral("PersistentHistoryProcessor merged transactions into main connection"));
  });
  {
    // The lock covers just the assignment, as the main thread may be reading the token.
    QMutexLocker lock(&mutex_);
    lastHistoryToken_ = lastToken;
  }
  // Queued ahead of the announcement below.
  Dispatch::mainAsync([self] {
    if (self) self->saveLastHistoryToken();
  });
  Dispatch::mainAsync([self, transactions] {
    // Posted even if the processor is gone by then; only the signal needs the object.
    NotificationCenter::defaultCenter().post(
        AppNotifications::cloudDataChanged(), nullptr,
        {{QStringLiteral("source"), QStringLiteral("persistent_history")},
         {QStringLiteral("transaction_count"), transactions}});
    log(QStringLiteral("PersistentHistoryProcessor announced a change of the cloud data, transactionCount=") +
        QString::number(transactions));
    if (self) emit self->runFinished(transactions);
  });
}

void PersistentHistoryProcessor::loadLastHistoryToken() {
  UserDefaults& defaults = UserDefaults::standard();
  // The member stays empty when nothing was stored, which makes the first run start from the
  // beginning.
  if (!Settings::LastHistoryToken.isStored(defaults)) return;
  const qint64 token = Settings::LastHistoryToken.get(defaults);
  QMutexLocker lock(&mutex_);
  // A negative stored value counts as no token.
  if (token >= 0)
    lastHistoryToken_ = token;
  else
    lastHistoryToken_.reset();
}

void PersistentHistoryProcessor::saveLastHistoryToken() {
  // Takes a copy through the locking getter. Holding the mutex here as well would deadlock,
  // because QMutex is not recursive by default.
  const std::optional<qint64> token = lastHistoryToken();
  if (!token) return;
  Settings::LastHistoryToken.set(*token);
}

// Takes the same path as an observed remote change, so it also returns before the run has
// finished.
void PersistentHistoryProcessor::forceProcessHistory() {
  log(QStringLiteral("PersistentHistoryProcessor forceProcessHistory invoked"));
  processPersistentHistory();
}

std::optional<qint64> PersistentHistoryProcessor::lastHistoryToken() const {
  QMutexLocker lock(&mutex_);
  return lastHistoryToken_;
}
