// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "Sync/CloudDatabase/QueuedCloudDatabase.h"

// The cloud database in one SQLite file ("CloudDatabase.sqlite") in a container folder on this
// machine, shared by the program instances that point at it. Records, deletions (kept as
// tombstones), a change counter that serves as the server change token, subscriptions and the
// container's settings live in the file; assets are files in its "Assets" folder, named by our
// own identifiers. Each instance writes under its instance id; a watcher on the folder and its
// -wal file (each change is looked at at once and again once the files are still, as a commit
// shows only after its last write), with a PRAGMA data_version poll every 2 s while the log
// cannot be watched, turns other instances' writes into silent pushes. Deletions and the log of
// writes are kept for kChangeHistoryRetentionMs; a change token from before what was pruned gets
// ChangeTokenExpired. Never put the folder on a folder synced between machines.
class EmbeddedCloudDatabase : public QueuedCloudDatabase {
  Q_OBJECT
 public:
  struct Options : Identity {
    // Empty: the setting Settings::cloudContainerPath, else the product folder's
    // "CloudContainer".
    QString containerPath;
    // Off: only the data_version poll notices other writers (tests of the poll).
    bool watchFiles = true;
  };

  static QString containerPathFromSettings();
  static const QString& databaseFileName();  // "CloudDatabase.sqlite"

  // Default options: the container of the settings, a new instance id.
  EmbeddedCloudDatabase();
  explicit EmbeddedCloudDatabase(Options options, QObject* parent = nullptr);
  ~EmbeddedCloudDatabase() override;

  // Opening (open()) creates the container when needed. Operations asked before it completes
  // run after it; after a failed open they fail with its error. A file that is not a readable
  // database is refused with BadDatabase and kept aside as "CloudDatabase.sqlite.corrupt-<time>";
  // it is never replaced. Opening and writes remove the change history older than
  // kChangeHistoryRetentionMs by themselves at most once per kChangeHistoryPruneIntervalMs;
  // pruneChangeHistory() does it now. checkForRemoteChanges() is what the watcher and the poll do.

  QString containerPath() const;
  QString databasePath() const;
  QString assetsPath() const;

  QString backendName() const override;

 protected:
  std::optional<CloudError> openOnQueue() override;
  void didOpen(bool opened) override;
  CloudAccountStatus accountStatusOnQueue(std::optional<CloudError>* error) override;
  CloudModifyResult modifyOnQueue(const QList<CloudRecord>& saves, const QStringList& deletes,
                                  CloudSavePolicy policy) override;
  std::optional<CloudError> fetchRecordsOnQueue(const QStringList& recordNames,
                                                QList<CloudRecord>* records) override;
  std::optional<CloudError> performQueryOnQueue(const CloudQuery& query,
                                                QList<CloudRecord>* records) override;
  std::optional<CloudError> fetchChangesOnQueue(const CloudChangeToken& token, int resultsLimit,
                                                CloudChanges* changes) override;
  std::optional<CloudError> saveSubscriptionOnQueue(const CloudSubscription& subscription) override;
  std::optional<CloudError> fetchSubscriptionOnQueue(
      const QString& subscriptionID, std::optional<CloudSubscription>* subscription) override;
  std::optional<CloudError> fetchAllSubscriptionsOnQueue(
      QList<CloudSubscription>* subscriptions) override;
  std::optional<CloudError> deleteSubscriptionOnQueue(const QString& subscriptionID) override;
  std::optional<CloudError> pruneHistoryOnQueue() override;
  bool othersWroteSinceLastLook() override;

 private:
  void startWatching();
  void pollUnlessWatched();
  void schedulePoll();

  struct Private;
  std::unique_ptr<Private> d;
};
