// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QUrl>
#include <functional>

class QTimer;

// Whether files are there, answered from memory on the GUI thread and checked off it. An
// unknown file counts as present until its first check returns; answers older than the
// refresh interval are checked again the next time they are asked for.
class FileReachability : public QObject {
  Q_OBJECT
 public:
  using Probe = std::function<bool(const QUrl&)>;
  static constexpr qint64 kRefreshMs = 5000;
  // A list lays its rows out in batches, each asking for the files of its own rows, and each
  // announcement lays out every row again: answers are gathered this long before they are told.
  static constexpr int kGatherMs = 100;

  // `probe` checks one file (off the GUI thread); by default whether the local file exists.
  // Answers are gathered for `gatherMs` (see changed()).
  explicit FileReachability(Probe probe = {}, QObject* parent = nullptr, int gatherMs = kGatherMs);

  bool isReachable(const QUrl& url);
  // Some file of the item is missing, and some file is there, as last checked.
  bool anyMissing(const QList<QUrl>& urls);
  bool anyReachable(const QList<QUrl>& urls);
  // Checks one file now, on the calling thread (for a user's action on that file).
  bool checkNow(const QUrl& url);
  // Blocks until the checks asked for so far have answered (tests).
  void waitForChecks();

 signals:
  // Answers changed; rows showing these files should be drawn again. Answers to checks asked
  // together are announced once, with the last of them; so are those to the checks asked
  // within the gathering time from the first answer that changed something.
  void changed();

 private:
  struct Entry {
    bool reachable = true;
    qint64 checkedAt = -1;
  };
  // A long list (a copy of a whole folder's files) is checked as one, in one job: looking up
  // each of 100,000 files at every paint held the GUI thread for seconds.
  static constexpr qsizetype kLongList = 32;
  struct ListEntry {
    bool anyMissing = false;
    bool anyReachable = true;
    qint64 checkedAt = -1;
  };
  struct ListKey {
    qsizetype count = 0;
    QUrl first, last;
    bool operator==(const ListKey& other) const {
      return count == other.count && first == other.first && last == other.last;
    }
    friend size_t qHash(const ListKey& key, size_t seed = 0) {
      return qHashMulti(seed, key.count, key.first, key.last);
    }
  };
  void schedule(const QUrl& url);
  // An answer came in: a change is announced once no check asked for is still out.
  void noteAnswer(bool answerChanged);
  // Announces the answers gathered once none is still out and the gathering time is over.
  void announceIfDone();
  const ListEntry& listEntry(const QList<QUrl>& urls);

  Probe m_probe;
  QElapsedTimer m_clock;
  QHash<QUrl, Entry> m_entries;
  QSet<QUrl> m_pending;
  QHash<ListKey, ListEntry> m_lists;
  QSet<ListKey> m_pendingLists;
  bool m_answersChanged = false;
  QTimer* m_gathering;
};
