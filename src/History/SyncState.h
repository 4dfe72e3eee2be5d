// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The outcome of the last sync as the user sees it.
struct SyncResult {
  enum class Kind { none, success, error };
  Kind kind = Kind::none;
  QString message;
  bool operator==(const SyncResult&) const = default;
};

// Where the history stands with the cloud: the sync status shown to the user, whether the network
// is reachable, and the timing of the store reloads that follow cloud changes (the cooldown after
// a reload, the one follow-up a signal in the cooldown asks for, the protection of items merged
// straight from the cloud).
class SyncState {
 public:
  bool isSyncing() const { return m_isSyncing; }
  std::optional<QDateTime> lastSyncDate() const { return m_lastSyncDate; }
  const SyncResult& result() const { return m_result; }
  void setStatus(bool syncing, const std::optional<QDateTime>& lastSync, const SyncResult& result);

  bool isNetworkAvailable() const { return m_isNetworkAvailable; }
  // Returns whether that changed the value.
  bool setNetworkAvailable(bool available);

  // The start of the last store reload; invalid when none counts (the distant past).
  const QDateTime& lastReload() const { return m_lastReload; }
  void noteReload(const QDateTime& now) { m_lastReload = now; }
  void forgetLastReload() { m_lastReload = QDateTime(); }
  double secondsSinceLastReload(const QDateTime& now) const;
  // How long the cooldown of `cooldownSeconds` after the last reload still runs (may be negative).
  qint64 cooldownRemainingMs(const QDateTime& now, double cooldownSeconds) const;

  // Takes the one follow-up reload; false when one is scheduled already.
  bool claimFollowUp();
  void followUpStarted() { m_followUpScheduled = false; }

  void noteFallbackMerge(const QDateTime& now) { m_lastFallbackMergeAt = now; }
  // Whether a direct cloud fallback merge ran less than `windowSeconds` before `now`.
  bool isWithinFallbackProtection(const QDateTime& now, double windowSeconds) const;

 private:
  bool m_isSyncing = false;
  std::optional<QDateTime> m_lastSyncDate;
  SyncResult m_result;
  bool m_isNetworkAvailable = true;
  QDateTime m_lastReload;
  bool m_followUpScheduled = false;
  std::optional<QDateTime> m_lastFallbackMergeAt;
};
