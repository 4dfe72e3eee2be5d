// SPDX-License-Identifier: GPL-3.0-or-later
// Single-row writes that take their turn on the save queue, so that a save of the same item
// running meanwhile cannot write an older row back over them, nor they over the save.
#include <QSemaphore>

#include "History/ClipboardManager.h"
#include "History/ClipboardManagerPipeline.h"
#include "Store/HistoryStore.h"

bool ClipboardManager::savesTo(const HistoryStore& stack) const {
  return m_pipeline && &m_pipeline->stack == &stack;
}

void ClipboardManager::updateStoredRow(const QUuid& id, StoredRowChange change,
                                       const QString& contextName, StoredRowDone done) {
  std::shared_ptr<SavePipeline> pipeline = m_pipeline;
  if (!pipeline || !pipeline->queue) {
    if (done) done(StoredRowUpdate::notWritten, QString());
    return;
  }
  auto block = [pipeline, id, change = std::move(change), contextName, done = std::move(done)] {
    QString error;
    const StoredRowUpdate outcome = pipeline->updateRowAfterSaves(id, change, contextName, &error);
    if (done) pipeline->toMain([done, outcome, error](ClipboardManager&) { done(outcome, error); });
  };
  if (m_isTerminating.load())
    pipeline->queue->sync(block);
  else
    pipeline->queue->async(std::move(block));
}

ClipboardManager::StoredRowResult ClipboardManager::updateStoredRowAndWait(
    const QUuid& id, StoredRowChange change, const QString& contextName, int waitMs) {
  std::shared_ptr<SavePipeline> pipeline = m_pipeline;
  if (!pipeline || !pipeline->queue) return {};
  // Shared with the queued write, which may outlive the wait.
  struct Outcome {
    QSemaphore ready;
    StoredRowResult result;
  };
  auto shared = std::make_shared<Outcome>();
  auto block = [pipeline, shared, id, change = std::move(change), contextName] {
    shared->result.outcome =
        pipeline->updateRowAfterSaves(id, change, contextName, &shared->result.error);
    shared->ready.release();
  };
  if (m_isTerminating.load() || pipeline->queue->isCurrent()) {
    pipeline->queue->sync(block);
  } else {
    pipeline->queue->async(std::move(block));
    if (!shared->ready.tryAcquire(1, waitMs)) {
      StoredRowResult late;
      late.timedOut = true;
      return late;
    }
  }
  return shared->result;
}
