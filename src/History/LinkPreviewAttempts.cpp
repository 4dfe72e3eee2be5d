// SPDX-License-Identifier: GPL-3.0-or-later
#include "History/LinkPreviewAttempts.h"

// Ages both per-link tables against the same `now`: an attempt exactly 600 seconds old stays,
// while a hold that ends exactly at `now` goes.
LinkPreviewAttempts::Pruned LinkPreviewAttempts::prune(const QDateTime& now) {
  Pruned pruned;
  const QDateTime attemptCutoff = now.addSecs(-600);
  for (auto it = m_recent.begin(); it != m_recent.end();) {
    it->removeIf([&](const QDateTime& date) { return date < attemptCutoff; });
    if (it->isEmpty()) {
      // erase() already returns the next entry, so stepping on as well would skip one.
      it = m_recent.erase(it);
      ++pruned.attempts;
    } else {
      ++it;
    }
  }
  for (auto it = m_suppressedUntil.begin(); it != m_suppressedUntil.end();) {
    if (*it > now) {
      ++it;
    } else {
      it = m_suppressedUntil.erase(it);
      ++pruned.suppressions;
    }
  }
  return pruned;
}
