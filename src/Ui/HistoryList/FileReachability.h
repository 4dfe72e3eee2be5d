#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QUrl>
#include <functional>

// Whether files are there, answered from memory on the GUI thread and checked off it. An
// unknown file counts as present until its first check returns; answers older than the
// refresh interval are checked again the next time they are asked for.
class FileReachability : public QObject {
  Q_OBJECT
 public:
  using Probe = std::function<bool(const QUrl&)>;
  static constexpr qint64 kRefreshMs = 5000;

  // `probe` checks one file (off the GUI thread); by default whether the local file exists.
  explicit FileReachability(Probe probe = {}, QObject* parent = nullptr);

  bool isReachable(const QUrl& url);
  // Some file of the item is missing, and some file is there, as last checked.
  bool anyMissing(const QList<QUrl>& urls);
  bool anyReachable(const QList<QUrl>& urls);
  // Checks one file now, on the calling thread (for a user's action on that file).
  bool checkNow(const QUrl& url);
  // Blocks until the checks asked for so far have answered (tests).
  void waitForChecks();

 signals:
  // Answers changed; rows showing these files should be drawn again.
  void changed();

 private:
  struct Entry {
    bool reachable = true;
    qint64 checkedAt = -1;
  };
  void schedule(const QUrl& url);

  Probe m_probe;
  QElapsedTimer m_clock;
  QHash<QUrl, Entry> m_entries;
  QSet<QUrl> m_pending;
};
