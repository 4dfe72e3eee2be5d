// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMutex>
#include <QObject>
#include <optional>

class HistoryStore;
class StoreConnection;

// Reads the store's persistent history after its own stored token ("LastHistoryToken"), whenever
// the store reports a remote change or a push asks for it, and announces what it found with
// "syncDataChanged" (source "persistent_history", "transaction_count").
class PersistentHistoryProcessor : public QObject {
  Q_OBJECT
 public:
  // Created on first use over the shared store; alive for the whole process.
  static PersistentHistoryProcessor& shared();

  explicit PersistentHistoryProcessor(HistoryStore& stack, QObject* parent = nullptr);
  ~PersistentHistoryProcessor() override;

  void startObserving();
  // Returns at once; the run happens on the store's save queue (runs never overlap).
  void processPersistentHistory();
  void loadLastHistoryToken();
  void saveLastHistoryToken();
  void forceProcessHistory();

  std::optional<qint64> lastHistoryToken() const;

 signals:
  // After each run (main thread), with the number of transactions found.
  void runFinished(int transactionCount);

 private:
  void run(StoreConnection& context);

  HistoryStore& persistentContainer_;
  mutable QMutex mutex_;
  std::optional<qint64> lastHistoryToken_;
};
