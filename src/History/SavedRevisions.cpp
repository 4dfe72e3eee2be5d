// SPDX-License-Identifier: GPL-3.0-or-later
#include "History/SavedRevisions.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// The table of changes is merged into the array once it holds this many entries, or a
// sixteenth of the array when that is more.
constexpr qsizetype kMergeFrom = 1024;

}  // namespace

// A binary search, which relies on the array staying sorted by id. The pointer leads into
// m_entries and is good only until the next merge or clear.
const SavedRevisions::Entry* SavedRevisions::find(const QUuid& id) const {
  const auto it =
      std::lower_bound(m_entries.begin(), m_entries.end(), id,
                       [](const Entry& entry, const QUuid& key) { return entry.id < key; });
  return it != m_entries.end() && it->id == id ? &*it : nullptr;
}

bool SavedRevisions::holds(const QUuid& id, quint64 revision) const {
  // kNone marks a removal in m_changes, so without this test a removed identifier would seem to
  // hold it.
  if (revision == kNone) return false;
  const auto change = m_changes.constFind(id);
  // A change outranks the array, whose entry for the same identifier is out of date until the
  // merge.
  if (change != m_changes.cend()) return *change == revision;
  const Entry* entry = find(id);
  return entry && m_base + entry->revision == revision;
}

void SavedRevisions::insert(const QUuid& id, quint64 revision) {
  m_changes.insert(id, revision);
  mergeIfLarge();
}

void SavedRevisions::remove(const QUuid& id) {
  // Only an identifier in the array needs a removal mark to hide it; for one known from the
  // changes alone, dropping the change is enough.
  if (find(id)) {
    m_changes.insert(id, kNone);
    mergeIfLarge();
  } else {
    m_changes.remove(id);
  }
}

void SavedRevisions::clear() {
  std::vector<Entry>().swap(m_entries);
  m_changes = {};
  m_leftByMerge = 0;
  m_base = 0;
}

void SavedRevisions::mergeIfLarge() {
  // What the last merge had to leave behind is not counted, or a large remainder would set off a
  // merge at every change.
  if (m_changes.size() - m_leftByMerge >= std::max(kMergeFrom, qsizetype(m_entries.size() / 16)))
    merge();
}

void SavedRevisions::merge() {
  std::vector<std::pair<QUuid, quint64>> changes;
  changes.reserve(size_t(m_changes.size()));
  // The new base is the lowest stamp in sight, so `revision - base` below cannot wrap around. An
  // empty array has no say in it.
  quint64 base = m_entries.empty() ? kNone : m_base;
  for (auto it = m_changes.cbegin(); it != m_changes.cend(); ++it) {
    changes.emplace_back(it.key(), it.value());
    if (it.value() != kNone) base = std::min(base, it.value());
  }
  std::sort(changes.begin(), changes.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  if (base == kNone) base = 0;

  std::vector<Entry> entries;
  entries.reserve(m_entries.size() + changes.size());
  QHash<QUuid, quint64> left;  // stamps too far above the base for the array
  const auto put = [&](const QUuid& id, quint64 revision) {
    if (revision - base <= std::numeric_limits<quint32>::max())
      entries.push_back(Entry{id, quint32(revision - base)});
    else
      left.insert(id, revision);
  };
  size_t i = 0;
  // Both sequences are sorted by id, so one pass over them yields a sorted array without sorting
  // again. With a and c in the array and b changed, a is put first, then b, and c by the last
  // loop.
  for (const auto& [id, revision] : changes) {
    for (; i < m_entries.size() && m_entries[i].id < id; ++i)
      put(m_entries[i].id, m_base + m_entries[i].revision);
    if (i < m_entries.size() && m_entries[i].id == id) ++i;  // the change replaces it
    // A removal ends here: its array entry was stepped over above and nothing is put in its place.
    if (revision != kNone) put(id, revision);
  }
  for (; i < m_entries.size(); ++i) put(m_entries[i].id, m_base + m_entries[i].revision);
  // Exactly the room the entries take: the array is most of what this keeps.
  if (entries.capacity() > entries.size() + entries.size() / 8) entries.shrink_to_fit();
  m_entries = std::move(entries);
  m_base = base;
  m_changes = std::move(left);
  m_leftByMerge = m_changes.size();
}
