// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <memory>
#include <optional>

class DispatchQueue;

// A small journal of deleted cloud records, kept under "CloudKitDeletionTracker.entries" as JSON.
// It is read once at creation and pruned in memory (failed entries and entries older than the
// retention window are dropped); the stored value is not rewritten.
class SyncDeletionTracker {
 public:
  enum class State { pending, confirmed, failed };
  enum class Origin { userInitiated, remoteNotification, reconciliation };

  struct Entry {
    QString recordName;
    std::optional<QString> localUUID;
    QDateTime lastUpdated;
    State state = State::pending;
    Origin origin = Origin::userInitiated;
    qint64 failureCount = 0;
  };

  static constexpr double retentionWindow = 604800.0;

  static SyncDeletionTracker& shared();
  SyncDeletionTracker();
  ~SyncDeletionTracker();

  const QHash<QString, Entry>& entries() const { return entries_; }

  // The stored form: {"<name>": {"recordName", "localUUID"?, "lastUpdated" (seconds since
  // 2001-01-01 UTC), "state", "origin", "failureCount"}}. decode gives nullopt for anything
  // malformed (a missing required key, an unknown state or origin).
  static std::optional<QHash<QString, Entry>> decode(const QByteArray& json);
  static QByteArray encode(const QHash<QString, Entry>& entries);
  static void prune(QHash<QString, Entry>& entries, const QDateTime& now);

 private:
  void load();

  std::unique_ptr<DispatchQueue> queue_;
  QHash<QString, Entry> entries_;
};
