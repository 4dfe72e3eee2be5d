// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

#include "Store/MirrorEvent.h"
#include "Store/StoreMirror.h"
#include "Sync/CloudDatabase/CloudDatabase.h"
#include "Sync/SyncDeletionManager.h"

class CloudMirrorExport;
class CloudMirrorImport;
class SyncDeletionTracker;
class DispatchQueue;
class StoreConnection;
class NetworkStatus;
class QFileSystemWatcher;
class QTimer;
class SqliteDatabase;

struct CloudStoreMirrorOptions {
  // The deletion journal consulted by the import (null: the shared one).
  SyncDeletionTracker* deletionTracker = nullptr;
  // Off: local commits are exported only when requestExport() is called.
  bool watchLocalChanges = true;
};

// Mirrors the store's rows to the cloud database and back: history items, categories, snippets,
// snippet folders and link previews (CloudMirrorRecordCoding says how each travels).
//
// Export: the persistent history after the last exported position names the rows that changed
// here; each is uploaded as its record, or deleted from the cloud when its row is gone (or marked
// deleted, or concealed/private: such rows never leave this machine). The import's own writes
// carry the author kImportAuthor and are never exported again. A record that changed in the cloud
// after the local change is left alone (the newer modification date wins: the row's own date
// where its entity has one, modifiedAt of snippets and folders, fetchedAt of link previews; else
// the time of the local change against the record's); the import brings it down. The first
// export after an upgrade uploads every row of the entities other than items once (rows that
// came in through an import are in the cloud already and stay out of it). A row gone here is
// deleted from the cloud even when it was made after the last finished export: an export that
// stopped on a conflict may have uploaded it.
//
// Import: the cloud's changes after the stored change token are written into the store in one
// transaction by kImportAuthor. A local change newer than the record wins; records equal to the
// row are skipped; deletions remove the row. A record still in the state this store uploaded
// (same change tag; the tags live in the table mirror_uploads) brings nothing new, however late
// the cloud dated it: an upload planned before a local edit or deletion lands after it, and must
// not undo it (the row stays as it is here, a row gone here stays gone). Records of
// rows deleted here (the row's last history change is a delete), ids in the deletion journal,
// records marked deleted and concealed, private or placeholder records never come in; the first
// two are deleted from the cloud again. Two rows may legitimately be written again under the key
// of a deleted one: a link preview (keyed by its URL) fetched again, and a category (the defaults
// have fixed ids, and the category manager re-inserts the rows of its list); one of those written
// after the deletion here comes back, an older one does not. A default category
// ("Work", ...) of another installation with another id is folded onto the local one of the same
// name, and items filed under it are filed under the local one.
//
// When the change token expires (deletions were pruned while this store was away, or the
// container was replaced), the cloud is read again from its beginning and nothing is uploaded
// until that reading is over. In the same container, a row that was in the cloud (uploaded from
// here, or brought in by an import), is no longer listed and did not change here since the last
// export was deleted elsewhere: it is deleted here too instead of being uploaded again. In a new
// container nothing is deleted and the rows written here are uploaded again.
//
// A read of the store that fails is never taken for a missing row: the mirror stops, says why in
// the console and in the failed import or export event, and syncs again at the next start.
//
// Every import and export that moves something posts the stack's event notification with a
// MirrorEvent (start, then finish), as does the setup at start. Pushes of the cloud
// database start an import; local commits (seen through PRAGMA data_version) start an import
// followed by an export. One cycle runs at a time, on the main thread, with the store work on a
// queue of its own. Positions live in the store's own metadata, so they move with the file.
//
// The mirror holds the cycle (setup, scheduling, retries, events); its export and import are
// classes of their own (CloudMirrorExport, CloudMirrorImport).
//
// Usage:
//   EmbeddedCloudDatabase cloud;  cloud.open();
//   CloudStoreMirror mirror(cloud);
//   HistoryStore::shared().setMirror(&mirror);   // before the store loads
class CloudStoreMirror : public QObject, public StoreMirror, public CloudDeletionDatabase {
  Q_OBJECT
 public:
  static constexpr const char* kImportAuthor = "CloudStoreMirror.import";
  static constexpr const char* kExportPositionKey = "mirror.exportedHistoryToken";
  static constexpr const char* kChangeTokenKey = "mirror.cloudChangeToken";
  // Set once every row of the entities other than items has been uploaded.
  static constexpr const char* kAllEntitiesExportedKey = "mirror.allEntitiesExported";
  // Remote default-category ids folded onto local ones (JSON object, remote id -> local id).
  static constexpr const char* kCategoryAliasesKey = "mirror.categoryAliases";
  // Set while the cloud is read again from its beginning after the change token expired (JSON
  // object: the container's identity from the expired token, the export position then).
  static constexpr const char* kResyncKey = "mirror.resync";
  static constexpr int kLocalChangePollMs = 500;
  static constexpr int kBatchSize = 100;
  static constexpr qint64 kBatchBytes = 32LL * 1024 * 1024;
  // Waits after failed cycles, growing with the failures since the last export that went
  // through; the last one repeats.
  static constexpr int kRetryDelaysMs[] = {2000, 10000, 60000, 300000};
  // A failed setup (the account status) is asked again after these delays, the last repeating.
  static constexpr int kSetupRetryDelaysMs[] = {2000, 5000, 15000, 30000, 60000, 120000};
  // Conflicting exports re-run at once this many times, then wait like failures.
  static constexpr int kMaxConflictRuns = 3;

  using Options = CloudStoreMirrorOptions;

  struct Stats {
    int cycles = 0;
    int exportedRecords = 0;
    int exportedDeletions = 0;
    int importedRecords = 0;
    int importedDeletions = 0;
    int skippedRecords = 0;
    // Records the cloud refused for good (each is left out until it changes again).
    int refusedRecords = 0;
    std::optional<QString> lastError;
  };

  explicit CloudStoreMirror(CloudDatabase& database, Options options = {},
                            QObject* parent = nullptr);
  ~CloudStoreMirror() override;

  // The running mirror of this process (null when none runs).
  static CloudStoreMirror* current();
  // Why sync does not work now, for the mirror of this process that started last (also once it
  // stopped): its setup failed (and is being asked again), its last cycle failed, or the store
  // could not be read. Nothing while it works, or when no mirror was started.
  static std::optional<QString> syncProblem();
  std::optional<QString> problem() const;

  bool start(HistoryStore& stack, QString* error) override;
  void stop() override;
  MirrorAccountStatus accountStatus() override;

  QString containerIdentifier() const override;

  CloudDatabase& database() const { return database_; }
  bool isRunning() const;
  // Fetches and applies the cloud's changes (after the running cycle, if any).
  void requestImport(const QString& reason);
  // Uploads local changes, after importing what waits in the cloud.
  void requestExport(const QString& reason);
  // Asks the account status now when the setup has not succeeded yet (a manual sync).
  void retryAccountStatus(const QString& reason);
  // The network changed: a setup that failed is asked again at once; a working mirror imports
  // and exports.
  void networkChanged();
  // Calls networkChanged() whenever `status` (null: none, nothing happens) reports a usable
  // network or another transport medium.
  void followNetworkChanges(NetworkStatus* status);
  // No cycle runs and none is queued.
  bool isIdle() const;
  Stats stats() const;

 signals:
  // Main thread, after every cycle (import and/or export) that ran.
  void cycleFinished();
  void eventPosted(const MirrorEvent& event);
  // Main thread: the setup succeeded after it had failed (the cloud became reachable).
  void accountBecameAvailable();

 protected:
  // The store's data version as the mirror's connection reads it (mirror queue).
  virtual qint64 localDataVersion(SqliteDatabase& database);

 private:
  // The two halves of a cycle (CloudMirrorExport.h, CloudMirrorImport.h): they run on the
  // mirror's queue, context and cloud database, and end their step through finishStep().
  friend class CloudMirrorExport;
  friend class CloudMirrorImport;

  void askAccountStatus();
  void scheduleSetupRetry(const QString& error);
  void runNextStep();
  void finishStep(bool succeeded, const std::optional<QString>& error, bool retry);
  // A read of the store failed: posts the failed event (with its start when none was posted)
  // and stops the mirror.
  void stopOnUnreadableStore(MirrorEvent::Type type, std::shared_ptr<MirrorEvent> event,
                             const QString& error);
  // Runs `work` on the queue, then `then` on the main thread unless the mirror stopped in
  // between: the export's steps never wait for the queue on the GUI thread (it may be storing
  // a 50 MB picture).
  void onQueueThen(std::function<void()> work, std::function<void()> then);
  void postEvent(const MirrorEvent& event);
  void checkLocalChanges();
  // Checks for local changes whenever the store's write-ahead log changes (polls without one).
  void watchLocalChanges(const QString& storePath);
  void scheduleRetry();

  // The change tags, as this store last uploaded them, of those of `names` it uploaded (mirror
  // queue); none when the store cannot be read.
  std::optional<QHash<QString, QString>> uploadedTags(const QSet<QString>& names);
  QString metaValue(const QString& key);
  bool setMetaValue(const QString& key, const QString& value);

  CloudDatabase& database_;
  Options options_;
  std::unique_ptr<CloudMirrorExport> export_;
  std::unique_ptr<CloudMirrorImport> import_;
  HistoryStore* stack_ = nullptr;
  std::unique_ptr<DispatchQueue> queue_;
  std::unique_ptr<StoreConnection> context_;
  QTimer* pollTimer_ = nullptr;
  QFileSystemWatcher* localWatcher_ = nullptr;
  // The log changed while the look at local changes was already due.
  bool localChangeWhileDue_ = false;
  qint64 lastDataVersion_ = -1;
  bool running_ = false;
  bool busy_ = false;
  bool setupPending_ = false;
  bool importWanted_ = false;
  bool exportWanted_ = false;
  bool stepScheduled_ = false;
  int retryIndex_ = 0;
  bool retryScheduled_ = false;
  int setupRetryIndex_ = 0;
  std::optional<QString> problem_;
  MirrorAccountStatus accountStatus_ = MirrorAccountStatus::couldNotDetermine;
  Stats stats_;
  std::shared_ptr<bool> generation_;
};
