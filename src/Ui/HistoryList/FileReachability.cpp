// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/FileReachability.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

namespace {

// Keeps answers in two caches, one per URL and one per long list, and queues a probe on a single
// worker thread when an answer is absent or older than kRefreshMs. The job posts its result back
// to the application object's thread, where the cache is written and noteAnswer folds changes into
// one changed() signal. Since queued jobs never touch the caches or pending sets themselves, these
// need no lock. The pool is shared by every instance and is never deleted.
QThreadPool& checkPool() {
  static QThreadPool* pool = [] {
    auto* p = new QThreadPool;
    p->setMaxThreadCount(1);
    return p;
  }();
  return *pool;
}

}  // namespace

FileReachability::FileReachability(Probe probe, QObject* parent, int gatherMs)
    : QObject(parent), m_probe(std::move(probe)), m_gathering(new QTimer(this)) {
  m_gathering->setSingleShot(true);
  m_gathering->setInterval(gatherMs);
  connect(m_gathering, &QTimer::timeout, this, &FileReachability::announceIfDone);
  if (!m_probe)
    m_probe = [](const QUrl& url) { return url.isLocalFile() && QFileInfo::exists(url.toLocalFile()); };
  m_clock.start();
}

void FileReachability::schedule(const QUrl& url) {
  if (m_pending.contains(url)) return;
  m_pending.insert(url);
  // The object may be destroyed while the job waits, so the job holds a copy of the probe and the
  // guarded pointer is tested only back on the application's thread.
  QPointer<FileReachability> self(this);
  const Probe probe = m_probe;
  checkPool().start([self, probe, url] {
    const bool reachable = probe(url);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, url, reachable] {
          if (!self) return;
          self->m_pending.remove(url);
          Entry& entry = self->m_entries[url];
          // A first answer is compared with the assumed "present": a new URL that exists announces
          // nothing, a missing one does.
          const bool changed = entry.checkedAt < 0 ? !reachable : entry.reachable != reachable;
          entry.reachable = reachable;
          entry.checkedAt = self->m_clock.elapsed();
          self->noteAnswer(changed);
        },
        Qt::QueuedConnection);
  });
}

void FileReachability::noteAnswer(bool answerChanged) {
  // Only the first change of a round starts the timer, so later ones cannot postpone the
  // announcement; the flag must therefore be read before it is set.
  if (answerChanged && !m_answersChanged) m_gathering->start();
  m_answersChanged = m_answersChanged || answerChanged;
  announceIfDone();
}

void FileReachability::announceIfDone() {
  // One announcement for the answers to the checks asked together (a list lays out a thousand
  // rows, and each announcement lays them all out again), once the last of them is in.
  if (!m_answersChanged || m_gathering->isActive() || !m_pending.isEmpty() ||
      !m_pendingLists.isEmpty())
    return;
  // Cleared before the signal, so a change noted while slots run counts towards the next
  // announcement.
  m_answersChanged = false;
  emit changed();
}

bool FileReachability::isReachable(const QUrl& url) {
  const auto it = m_entries.constFind(url);
  if (it == m_entries.constEnd() || it->checkedAt < 0 ||
      m_clock.elapsed() - it->checkedAt > kRefreshMs)
    schedule(url);
  // An outdated answer is still returned while its new check runs. schedule() leaves m_entries
  // alone, so the iterator stays valid.
  return it == m_entries.constEnd() ? true : it->reachable;
}

const FileReachability::ListEntry& FileReachability::listEntry(const QList<QUrl>& urls) {
  // Needs a non-empty list, which the callers' kLongList test ensures.
  const ListKey key{urls.size(), urls.first(), urls.last()};
  ListEntry& entry = m_lists[key];
  const bool stale = entry.checkedAt < 0 || m_clock.elapsed() - entry.checkedAt > kRefreshMs;
  if (stale && !m_pendingLists.contains(key)) {
    m_pendingLists.insert(key);
    QPointer<FileReachability> self(this);
    const Probe probe = m_probe;
    checkPool().start([self, probe, key, urls] {
      ListEntry answer;
      // The default of true stands for "not checked yet"; a real answer has to start with both
      // flags false.
      answer.anyReachable = false;
      for (const QUrl& url : urls) {
        (probe(url) ? answer.anyReachable : answer.anyMissing) = true;
        if (answer.anyMissing && answer.anyReachable) break;
      }
      QMetaObject::invokeMethod(
          QCoreApplication::instance(),
          [self, key, answer] {
            if (!self) return;
            self->m_pendingLists.remove(key);
            ListEntry& held = self->m_lists[key];
            const bool changed = held.anyMissing != answer.anyMissing ||
                                 held.anyReachable != answer.anyReachable;
            held = answer;
            held.checkedAt = self->m_clock.elapsed();
            self->noteAnswer(changed);
          },
          Qt::QueuedConnection);
    });
  }
  return entry;
}

bool FileReachability::anyMissing(const QList<QUrl>& urls) {
  if (urls.size() > kLongList) return listEntry(urls).anyMissing;
  bool missing = false;
  // The call stands left of || so that every file gets its check scheduled, even after a missing
  // one.
  for (const QUrl& url : urls) missing = !isReachable(url) || missing;
  return missing;
}

bool FileReachability::anyReachable(const QList<QUrl>& urls) {
  if (urls.size() > kLongList) return listEntry(urls).anyReachable;
  bool reachable = false;
  for (const QUrl& url : urls) reachable = isReachable(url) || reachable;
  return reachable;
}

bool FileReachability::checkNow(const QUrl& url) {
  const bool reachable = m_probe(url);
  Entry& entry = m_entries[url];
  const bool changed = entry.checkedAt >= 0 ? entry.reachable != reachable : !reachable;
  entry.reachable = reachable;
  entry.checkedAt = m_clock.elapsed();
  // Announced at once, without the gathering time.
  if (changed) emit this->changed();
  return reachable;
}

void FileReachability::waitForChecks() {
  // Finished jobs have only posted their answers, so the events must be processed after the wait
  // to store them.
  checkPool().waitForDone();
  QCoreApplication::processEvents();
  // What has come in is told now, without the gathering time.
  m_gathering->stop();
  announceIfDone();
}
