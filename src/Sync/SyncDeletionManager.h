// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>

class SyncDeletionTracker;
class HistoryStore;
class DispatchQueue;

// The handle of the cloud's private database that deletion work would use. The sync layer
// provides it; until then the manager holds none.
class CloudDeletionDatabase {
 public:
  virtual ~CloudDeletionDatabase() = default;
  virtual QString containerIdentifier() const = 0;
};

// Holds what deletion work in the cloud needs: the stack, the deletion journal, a work queue and
// the cloud database handle. Created on first use (the first soft deletion of history items).
class SyncDeletionManager {
 public:
  static SyncDeletionManager& shared();
  // Tests: the manager over the given stack, tracker and (possibly null) cloud database.
  SyncDeletionManager(HistoryStore& stack, SyncDeletionTracker& tracker,
                          CloudDeletionDatabase* database);
  ~SyncDeletionManager();

  HistoryStore& historyStore() const { return historyStore_; }
  SyncDeletionTracker& tracker() const { return tracker_; }
  DispatchQueue& workQueue() const { return *workQueue_; }
  CloudDeletionDatabase* database() const { return database_; }
  QString containerIdentifier() const;

  // The sync layer installs the cloud database once it exists (may be null).
  static void setSharedDatabase(CloudDeletionDatabase* database);

 private:
  HistoryStore& historyStore_;
  SyncDeletionTracker& tracker_;
  std::unique_ptr<DispatchQueue> workQueue_;
  CloudDeletionDatabase* database_;
};
