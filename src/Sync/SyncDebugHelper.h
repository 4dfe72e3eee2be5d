// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "Items/ClipboardItem.h"
#include "Sync/CloudDatabase/CloudDatabase.h"

class HistoryStore;
class DispatchQueue;

// Reads the mirrored history records straight from the cloud database, past the store's mirror:
// the direct probe (the newest record, written to the console log) and the fallback fetch (the
// newest records as items, handed back on the main thread), plus the two status questions of
// the sync diagnostic report, and the report itself. Nothing here changes the store, the history
// or the cloud.
//
// Lines carry record names, item ids and counts, never item text.
class SyncDebugHelper : public QObject {
  Q_OBJECT
 public:
  static constexpr const char* kWorkQueueLabel = "zelkora-sync-debug";
  // Subscriptions of this program carry this prefix.
  static constexpr const char* kSubscriptionIDPrefix = "Zelkora-";

  using ItemsCompletion = std::function<void(QList<ClipboardItemPtr>)>;
  using TextCompletion = std::function<void(QString)>;

  // Created on first use, alive for the whole process.
  static SyncDebugHelper& shared();

  explicit SyncDebugHelper(QObject* parent = nullptr);
  ~SyncDebugHelper() override;

  // Where the queries go (not owned; looked up anew by every query). By default the running
  // mirror's database; without one, every query fails with a "no cloud database" error.
  void setDatabaseProvider(std::function<CloudDatabase*()> provider);
  CloudDatabase* database() const;

  // Record names and item ids whose deletion is in the journal: the fetch never returns them.
  // By default the names and local ids of the shared deletion journal. Main thread.
  void setDeletionJournalProvider(std::function<QSet<QString>()> provider);
  // The normalized form the journal set holds for a record name or an item id.
  static QString journalKey(const QString& nameOrId);
  // The journal's keys now (main thread).
  QSet<QString> deletionJournal() const;

  // Any thread; returns at once. The work runs on the main queue and the helper's work queue.
  void startDirectProbe(const QString& reason);
  void startFallbackFetch(const QString& reason, int limit, ItemsCompletion completion);

  // Main thread.
  void runDirectProbe(const QString& reason);
  // The completion runs exactly once on the main thread (unless the helper is destroyed first)
  // with the converted items in the server's order, newest "CD_date" first; an empty list when
  // the query failed.
  void fetchRecentRecords(const QString& reason, int limit, ItemsCompletion completion);

  static ClipboardItemPtr makeItemFromRecord(const CloudRecord& record);
  static std::optional<QUrl> fileURLFromStoredString(const QString& text);

  // ---- status questions of the diagnostic report (main thread; the completion runs once, on
  // the main thread) ----
  // The subscription section's text (lines indented by three spaces, each ending in '\n').
  void getSubscriptionStatus(TextCompletion completion);
  // The database-access section: a one-record query of "CD_ClipboardItem".
  void checkDatabaseAccess(TextCompletion completion);
  // The formatters of the two sections; each calls `completion` exactly once.
  static void formatSubscriptionSection(
      const std::optional<QList<CloudSubscription>>& subscriptions,
      const std::optional<CloudError>& error, const TextCompletion& completion);
  static void formatDatabaseAccessSection(const std::optional<CloudError>& error, bool found,
                                          const TextCompletion& completion);

  // ---- the sync diagnostic report ----
  // What the report shows of the running history.
  struct HistorySyncState {
    qsizetype itemCount = 0;
    std::optional<QDateTime> lastSyncDate;
    bool isSyncing = false;
  };
  // Any thread; returns at once. The report is built on the main thread; `completion` runs
  // exactly once, on the main thread, with the whole text (unless the helper is destroyed
  // first). It reads the settings, the history, the store and its history bookkeeping, and asks
  // the cloud database for the account status, its subscriptions and one record; it writes
  // nothing. A probe that fails becomes a line of the report. The report holds counts, dates,
  // identifiers and states, never item text or a password.
  void generateDiagnosticReport(TextCompletion completion);
  // The history the report describes; without one, or while it answers nothing, the history
  // section is left out.
  void setHistoryStateProvider(std::function<std::optional<HistorySyncState>()> provider);
  // The store the report describes (not owned). By default the shared stack.
  void setHistoryStore(HistoryStore* stack);
  // A database connection string fit to be shown: passwords (a "user:password@" part, any
  // "password" parameter of a URI or a key=value text) are dropped. Text that cannot be read
  // safely is not shown at all.
  static QString redactedConnectionString(const QString& text);

  DispatchQueue& syncWorkQueue() const { return *syncWorkQueue_; }

 private:
  // The query of both requests: every "CD_ClipboardItem", newest "CD_date" first, `limit`.
  static CloudQuery recentRecordsQuery(int limit);
  static CloudError missingDatabaseError();
  // The report's account status: "no account" while sync is off, else the database's answer.
  void reportAccountStatus(std::function<void(CloudAccountStatus)> completion);
  std::optional<HistorySyncState> historySyncState() const;
  HistoryStore* reportStack() const;

  std::unique_ptr<DispatchQueue> syncWorkQueue_;
  std::function<CloudDatabase*()> databaseProvider_;
  std::function<QSet<QString>()> journalProvider_;
  std::function<std::optional<HistorySyncState>()> historyStateProvider_;
  std::function<HistoryStore*()> stackProvider_;
};
