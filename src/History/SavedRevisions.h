// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QUuid>
#include <QtGlobal>
#include <vector>

// The revision stamp last written to the store, per item identifier. An import notes every item
// it wrote (a hundred thousand of them, say) and few change after, so the entries live in one
// array sorted by identifier, 20 bytes each, and what changes since in a small table that is
// merged into the array once it has grown to a fraction of it. Not thread-safe.
class SavedRevisions {
 public:
  // Whether `revision` is the one last noted for `id`.
  bool holds(const QUuid& id, quint64 revision) const;
  void insert(const QUuid& id, quint64 revision);
  void remove(const QUuid& id);
  void clear();

 private:
  struct Entry {
    QUuid id;
    quint32 revision;  // less m_base
  };
  static_assert(sizeof(Entry) == 20);
  const Entry* find(const QUuid& id) const;
  void mergeIfLarge();
  void merge();

  std::vector<Entry> m_entries;  // sorted by id
  quint64 m_base = 0;
  // Changes since the last merge; kNone for an identifier of m_entries that has none any more.
  // (A stamp too far above m_base for the array stays here too.)
  static constexpr quint64 kNone = ~quint64(0);
  QHash<QUuid, quint64> m_changes;
  qsizetype m_leftByMerge = 0;  // entries of m_changes the last merge left there
};
