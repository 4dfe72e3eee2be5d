// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class SyncDeletionTracker;

// The handle of the cloud's private database that deletion work would use. The sync layer
// provides it; until then the manager holds none.
class CloudDeletionDatabase {
 public:
  virtual ~CloudDeletionDatabase() = default;
  virtual QString containerIdentifier() const = 0;
};

// Holds what deletion work in the cloud needs: the deletion journal and the cloud database
// handle. Created on first use (the first soft deletion of history items).
class SyncDeletionManager {
 public:
  static SyncDeletionManager& shared();
  // Tests: the manager over the given tracker and (possibly null) cloud database.
  SyncDeletionManager(SyncDeletionTracker& tracker, CloudDeletionDatabase* database);
  ~SyncDeletionManager();

  SyncDeletionTracker& tracker() const { return tracker_; }
  CloudDeletionDatabase* database() const { return database_; }
  QString containerIdentifier() const;

  // The sync layer installs the cloud database once it exists (may be null).
  static void setSharedDatabase(CloudDeletionDatabase* database);

 private:
  SyncDeletionTracker& tracker_;
  CloudDeletionDatabase* database_;
};
