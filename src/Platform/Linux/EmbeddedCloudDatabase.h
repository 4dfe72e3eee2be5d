#pragma once

#include <memory>

#include "Platform/CloudDatabase.h"

class DispatchQueue;

// The cloud database in one SQLite file ("CloudDatabase.sqlite") in a container folder on this
// machine, shared by the program instances that point at it. Records, deletions (kept as
// tombstones), a change counter that serves as the server change token, subscriptions and the
// container's settings live in the file; assets are files in its "Assets" folder, named by our
// own identifiers. Each instance writes under its instance id; a watcher on the folder and its
// -wal file, with a PRAGMA data_version poll every 2 s, turns other instances' writes into
// silent pushes. Deletions and the log of writes are kept for kChangeHistoryRetentionMs; a change
// token from before what was pruned gets ChangeTokenExpired. Never put the folder on a folder
// synced between machines.
class EmbeddedCloudDatabase : public CloudDatabase {
  Q_OBJECT
 public:
  struct Options {
    // Empty: the "cloudContainerPath" setting, else the product folder's "CloudContainer".
    QString containerPath;
    // Empty: a new identifier for this object.
    QString instanceID;
    // Empty: defaultContainerIdentifier().
    QString containerIdentifier;
    // Which installation this is, for its device token. Empty: the product folder.
    QString installationKey;
    // Off: only the data_version poll notices other writers (tests of the poll).
    bool watchFiles = true;
  };

  static QString containerPathFromSettings();
  static const QString& databaseFileName();  // "CloudDatabase.sqlite"

  // Default options: the container of the settings, a new instance id.
  EmbeddedCloudDatabase();
  explicit EmbeddedCloudDatabase(Options options, QObject* parent = nullptr);
  ~EmbeddedCloudDatabase() override;

  // Opens or creates the container. Operations asked before it completes run after it; after a
  // failed open they fail with its error. A file that is not a readable database is refused with
  // BadDatabase and kept aside as "CloudDatabase.sqlite.corrupt-<time>"; it is never replaced.
  void open(ErrorCompletion completion = {});

  QString containerPath() const;
  QString databasePath() const;
  QString assetsPath() const;

  QString containerIdentifier() const override;
  QString backendName() const override;
  QString instanceID() const override;
  QByteArray deviceToken() const override;

  void accountStatus(
      std::function<void(CloudAccountStatus, std::optional<CloudError>)> completion) override;
  void modifyRecords(const QList<CloudRecord>& recordsToSave,
                     const QStringList& recordNamesToDelete, CloudSavePolicy policy,
                     std::function<void(CloudModifyResult)> completion) override;
  void fetchRecords(const QStringList& recordNames, RecordsCompletion completion) override;
  void performQuery(const CloudQuery& query, RecordsCompletion completion) override;
  void fetchChanges(
      const CloudChangeToken& token, int resultsLimit,
      std::function<void(CloudChanges, std::optional<CloudError>)> completion) override;
  void saveSubscription(const CloudSubscription& subscription,
                        SubscriptionCompletion completion) override;
  void fetchSubscription(const QString& subscriptionID, SubscriptionCompletion completion) override;
  void fetchAllSubscriptions(
      std::function<void(QList<CloudSubscription>, std::optional<CloudError>)> completion) override;
  void deleteSubscription(const QString& subscriptionID, ErrorCompletion completion) override;

  // Looks for other instances' writes now (what the watcher and the poll do).
  void checkForRemoteChanges();
  // Removes the change history older than kChangeHistoryRetentionMs now; opening the container
  // and writes do it by themselves at most once per kChangeHistoryPruneIntervalMs.
  void pruneChangeHistory(ErrorCompletion completion = {});

 private:
  void startWatching();
  void schedulePoll();

  struct Private;
  std::unique_ptr<Private> d;
  // Declared last: destroyed first, so queued work that uses `d` finishes before it goes.
  std::unique_ptr<DispatchQueue> queue_;
};
