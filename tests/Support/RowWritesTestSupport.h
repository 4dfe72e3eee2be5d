// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QThread>
#include <atomic>
#include <thread>

#include "Support/ClipboardManagerTestSupport.h"
#include "History/HistorySavePipeline.h"

// Holds the store's write lock from a connection of its own. It is let go from another thread,
// since the main thread itself may be waiting for a write meanwhile.
class WriteLock {
 public:
  ~WriteLock() { join(); }
  bool take(const QString& storePath) {
    return m_db.open(storePath, false) && m_db.exec(QStringLiteral("BEGIN IMMEDIATE"));
  }
  void releaseAfter(int ms) {
    m_thread = std::thread([this, ms] {
      // meanwhile: the lock goes while the writer waits for it
      QThread::msleep(ms);
      m_released = m_db.exec(QStringLiteral("COMMIT"));
    });
  }
  bool release() { return m_released = m_db.exec(QStringLiteral("COMMIT")); }
  bool join() {
    if (m_thread.joinable()) m_thread.join();
    return m_released;
  }

 private:
  SqliteDatabase m_db;
  std::thread m_thread;
  std::atomic<bool> m_released{false};
};

class RowWritesTest : public HistoryTest {
 protected:
  // An item of the history whose row is stored.
  ClipboardItemPtr storedItem(ClipboardManager& history, const QString& content) {
    ClipboardItemPtr item = text(content);
    history.setClipboardItems({item});
    history.saves().saveUnpinnedItems();
    settle();
    EXPECT_TRUE(storedRow(item->id()));
    return item;
  }

  // Leaves the save queue busy with a save of `item` that has read the row and waits for the
  // lock, and a second save of it (state `date`, taken now) queued behind that one.
  void queueTwoSaves(ClipboardManager& history, const ClipboardItemPtr& item,
                     const QDateTime& date) {
    ASSERT_TRUE(lock.take(*stack->currentStoreURL()));
    item->setDate(date.addSecs(-5));
    history.saves().saveItemsInBackground({item});
    // meanwhile: the save has read the row and waits for the lock
    QThread::msleep(100);
    item->setDate(date);
    history.saves().saveItemsInBackground({item});
  }

  WriteLock lock;
};
