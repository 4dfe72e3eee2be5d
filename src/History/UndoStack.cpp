// SPDX-License-Identifier: GPL-3.0-or-later
#include "History/UndoStack.h"

#include <algorithm>

// Keeps the batches as the one source of truth and builds the flat trash list anew from them after
// each push or take, so that the two stay in step.
bool UndoStack::push(QList<DeletedItemRecord> batch) {
  if (batch.isEmpty()) return false;
  // Records from positions 2, 7 and 4 end up as 7, 4, 2; the stable sort leaves equal positions in
  // the order given.
  std::stable_sort(batch.begin(), batch.end(),
                   [](const DeletedItemRecord& a, const DeletedItemRecord& b) {
                     return a.originalIndex > b.originalIndex;
                   });
  m_batches.prepend(std::move(batch));
  // Each push adds a single batch, so dropping one is enough to keep the limit.
  if (m_batches.size() > maxSize) m_batches.removeLast();
  rebuildTrash();
  return true;
}

std::optional<QList<DeletedItemRecord>> UndoStack::takeNewest() {
  if (m_batches.isEmpty()) return std::nullopt;
  QList<DeletedItemRecord> batch = m_batches.takeFirst();
  rebuildTrash();
  return batch;
}

std::optional<DeletedItemRecord> UndoStack::take(const QUuid& id) {
  for (int b = 0; b < m_batches.size(); ++b) {
    QList<DeletedItemRecord>& batch = m_batches[b];
    for (int r = 0; r < batch.size(); ++r) {
      // A record without an item has no identifier to match and is passed over.
      if (!batch.at(r).item || batch.at(r).item->id() != id) continue;
      DeletedItemRecord record = batch.takeAt(r);
      // `batch` refers into m_batches and must not be used after this removal.
      if (batch.isEmpty()) m_batches.removeAt(b);
      rebuildTrash();
      return record;
    }
  }
  return std::nullopt;
}

bool UndoStack::contains(const QUuid& id) const {
  for (const QList<DeletedItemRecord>& batch : m_batches)
    for (const DeletedItemRecord& record : batch)
      if (record.item && record.item->id() == id) return true;
  return false;
}

void UndoStack::rebuildTrash() {
  m_trash.clear();
  for (const QList<DeletedItemRecord>& batch : m_batches)
    for (const DeletedItemRecord& record : batch) m_trash.append(record.item);
}
