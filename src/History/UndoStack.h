// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QUuid>
#include <optional>

#include "Items/ClipboardItem.h"

// One deleted item and where it stood, so that undo puts it back there.
struct DeletedItemRecord {
  ClipboardItemPtr item;
  int originalIndex = 0;
  bool wasPinned = false;
};

// The deletions that can be undone, newest first, one batch a deletion step, and the trash: the
// items of every batch, in the same order.
class UndoStack {
 public:
  static constexpr int maxSize = 50;

  // Puts a batch on top, its records ordered from the highest original position down; the oldest
  // batch goes once there are more than maxSize. An empty batch is passed over (false).
  bool push(QList<DeletedItemRecord> batch);
  // Removes and returns the newest batch; none when the stack is empty.
  std::optional<QList<DeletedItemRecord>> takeNewest();
  // Removes and returns the record of `id` from whichever batch holds it (a batch left empty
  // goes); none when no batch does.
  std::optional<DeletedItemRecord> take(const QUuid& id);
  bool contains(const QUuid& id) const;
  // Drops every batch and the trash.
  void clear() {
    m_batches.clear();
    m_trash.clear();
  }

  bool canUndo() const { return !m_batches.isEmpty(); }
  const QList<QList<DeletedItemRecord>>& batches() const { return m_batches; }
  qsizetype size() const { return m_batches.size(); }
  const QList<ClipboardItemPtr>& trashItems() const { return m_trash; }

 private:
  void rebuildTrash();

  QList<QList<DeletedItemRecord>> m_batches;
  QList<ClipboardItemPtr> m_trash;
};
