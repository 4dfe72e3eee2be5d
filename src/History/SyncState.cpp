// SPDX-License-Identifier: GPL-3.0-or-later
#include "History/SyncState.h"

// Holds the sync status and works out reload timing from the `now` its callers pass in, so it
// reads no clock itself.
void SyncState::setStatus(bool syncing, const std::optional<QDateTime>& lastSync,
                          const SyncResult& result) {
  m_isSyncing = syncing;
  m_lastSyncDate = lastSync;
  m_result = result;
}

bool SyncState::setNetworkAvailable(bool available) {
  const bool changed = m_isNetworkAvailable != available;
  m_isNetworkAvailable = available;
  return changed;
}

double SyncState::secondsSinceLastReload(const QDateTime& now) const {
  // msecsTo() gives 0 for an invalid date, which would look like a reload just now; 1e12 seconds
  // reads as long ago instead.
  return m_lastReload.isValid() ? double(m_lastReload.msecsTo(now)) / 1000.0 : 1e12;
}

qint64 SyncState::cooldownRemainingMs(const QDateTime& now, double cooldownSeconds) const {
  return qint64(cooldownSeconds * 1000) - m_lastReload.msecsTo(now);
}

bool SyncState::claimFollowUp() {
  // Further claims fail until followUpStarted() clears the flag.
  if (m_followUpScheduled) return false;
  m_followUpScheduled = true;
  return true;
}

bool SyncState::isWithinFallbackProtection(const QDateTime& now, double windowSeconds) const {
  return m_lastFallbackMergeAt &&
         double(m_lastFallbackMergeAt->msecsTo(now)) / 1000.0 < windowSeconds;
}
