// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

// The history's record of link-preview requests per link: when each was tried lately, and until
// when a link is held back. The periodic cleanup prunes what has run out.
class LinkPreviewAttempts {
 public:
  void noteAttempt(const QString& url, const QDateTime& at) { m_recent[url].append(at); }
  void suppressUntil(const QString& url, const QDateTime& until) { m_suppressedUntil[url] = until; }
  bool hasAttempts(const QString& url) const { return m_recent.contains(url); }
  bool hasSuppressions() const { return !m_suppressedUntil.isEmpty(); }

  struct Pruned {
    int attempts = 0;      // links left without an attempt in the last ten minutes
    int suppressions = 0;  // holds that ran out
  };
  // Forgets attempts more than ten minutes before `now` and holds that ended by `now`.
  Pruned prune(const QDateTime& now);

 private:
  QHash<QString, QList<QDateTime>> m_recent;
  QHash<QString, QDateTime> m_suppressedUntil;
};
