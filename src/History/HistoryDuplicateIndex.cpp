// SPDX-License-Identifier: GPL-3.0-or-later
#include "History/HistoryDuplicateIndex.h"

#include "History/HistoryTrim.h"

#include <algorithm>

bool HistoryDuplicateIndex::findsEarlierCopiesOf(const ClipboardItem& item) {
  // Against an item without text, the content and equality tests compare files, file lists and
  // images, each only when this item has one too.
  return item.hasText() && !item.fileURL() && !item.fileURLs() && !item.images() &&
         !item.isImage();
}

// ---- items by key -------------------------------------------------------------------------------

template <class Key>
void HistoryDuplicateIndex::ItemsBy<Key>::reset(int bits) {
  m_words.assign(size_t(1) << bits, 0);
  m_bits = bits;
  m_count = 0;
}

template <class Key>
void HistoryDuplicateIndex::ItemsBy<Key>::clear(size_t expected) {
  // At most four fifths full: a probe runs along words, and looks at an item only when its tag
  // is the key's.
  int bits = 4;
  while ((size_t(1) << bits) / 5 * 4 < expected) ++bits;
  reset(bits);
  m_loose.clear();
}

template <class Key>
void HistoryDuplicateIndex::ItemsBy<Key>::place(quint64 word, size_t home) {
  const size_t mask = m_words.size() - 1;
  size_t at = home;
  while (m_words[at]) at = (at + 1) & mask;
  m_words[at] = word;
  ++m_count;
}

template <class Key>
void HistoryDuplicateIndex::ItemsBy<Key>::grow() {
  std::vector<quint64> old = std::move(m_words);
  reset(old.empty() ? 4 : m_bits + 1);
  for (const quint64 word : old)
    if (word) place(word, homeOf(word));
}

template <class Key>
void HistoryDuplicateIndex::ItemsBy<Key>::insert(size_t key, const ClipboardItem* item) {
  if (!packs(item)) {
    m_loose.push_back(item);
    return;
  }
  if (m_words.empty() || 5 * (m_count + 1) > 4 * m_words.size()) grow();
  const quint64 mixed = mix(key);
  place(wordOf(mixed, item), homeOfMix(mixed));
}

template <class Key>
void HistoryDuplicateIndex::ItemsBy<Key>::remove(size_t key, const ClipboardItem* item) {
  if (!packs(item)) {
    if (const auto at = std::find(m_loose.begin(), m_loose.end(), item); at != m_loose.end())
      m_loose.erase(at);
    return;
  }
  if (m_words.empty()) return;
  const size_t mask = m_words.size() - 1;
  size_t at = homeOfMix(mix(key));
  while (m_words[at] && itemOf(m_words[at]) != item) at = (at + 1) & mask;
  if (!m_words[at]) return;
  // Moves back the words after it that could not sit at their home place, so that no probe
  // stops early at the hole.
  size_t hole = at;
  for (size_t next = (hole + 1) & mask; m_words[next]; next = (next + 1) & mask) {
    const size_t wanted = homeOf(m_words[next]);
    // The word may fill the hole when its home is not in (hole, next].
    const bool between = hole <= next ? (hole < wanted && wanted <= next)
                                      : (hole < wanted || wanted <= next);
    if (between) continue;
    m_words[hole] = m_words[next];
    hole = next;
  }
  m_words[hole] = 0;
  --m_count;
}

template <class Key>
void HistoryDuplicateIndex::ItemsBy<Key>::collect(size_t key,
                                                  std::vector<const ClipboardItem*>& out) const {
  for (const ClipboardItem* item : m_loose)
    if (Key::of(*item) == key) out.push_back(item);
  if (m_words.empty()) return;
  const size_t mask = m_words.size() - 1;
  const quint64 mixed = mix(key);
  const quint64 tag = mixed >> kAddressBits;
  for (size_t at = homeOfMix(mixed); m_words[at]; at = (at + 1) & mask) {
    const quint64 word = m_words[at];
    if (tagOf(word) == tag && Key::of(*itemOf(word)) == key) out.push_back(itemOf(word));
  }
}

// ---- the index ----------------------------------------------------------------------------------

void HistoryDuplicateIndex::clear() {
  m_rebuild.running = false;
  m_texts.clear(0);
  m_paddedTexts.clear(0);
  m_ids.clear(0);
  m_pinnedCount = 0;
  m_simpleOrder = true;
}

void HistoryDuplicateIndex::add(const ClipboardItem& item) {
  m_ids.insert(qHash(item.id()), &item);
  if (!item.hasText()) return;
  const size_t hash = item.comparisonHash();
  m_texts.insert(hash, &item);
  if (const size_t trimmed = item.trimmedComparisonHash(); trimmed != hash)
    m_paddedTexts.insert(trimmed, &item);
}

void HistoryDuplicateIndex::beginRebuild(qsizetype itemCount, quint64 generation) {
  m_built = false;
  m_rebuild = Rebuild{};
  m_rebuild.running = true;
  m_rebuild.generation = generation;
  m_rebuild.expected = size_t(itemCount) + 64;
}

bool HistoryDuplicateIndex::continueRebuild(const QList<ClipboardItemPtr>& items, qsizetype count) {
  if (!m_rebuild.running) return m_built;
  // The tables first, one per call: zeroing a table of a long history takes a few milliseconds.
  switch (m_rebuild.tablesMade++) {
    case 0:
      m_ids.clear(m_rebuild.expected);
      return false;
    case 1:
      m_texts.clear(m_rebuild.expected);
      return false;
    case 2:
      m_paddedTexts.clear(0);
      m_pinnedCount = 0;
      m_simpleOrder = true;
      return false;
    default:
      break;
  }
  const qsizetype end = std::min(items.size(), m_rebuild.position + std::max<qsizetype>(count, 1));
  // The items lie all over the heap: those a little ahead are asked for while this one is read,
  // as the look through the list does.
  constexpr qsizetype kAhead = 16;
  for (; m_rebuild.position < end; ++m_rebuild.position) {
    const qsizetype ahead = m_rebuild.position + kAhead;
    if (ahead + kAhead < items.size()) HistoryTrim::prefetchTail(items.at(ahead + kAhead));
    if (ahead < items.size() && items.at(ahead)) {
      const char* next = reinterpret_cast<const char*>(items.at(ahead).get());
      __builtin_prefetch(next);
      __builtin_prefetch(next + 64);
      HistoryTrim::prefetchRecord(items.at(ahead));
    }
    const ClipboardItemPtr& entry = items.at(m_rebuild.position);
    if (!entry) continue;
    add(*entry);
    if (entry->isPinned()) {
      ++m_pinnedCount;
      if (m_rebuild.unpinnedSeen) m_simpleOrder = false;
      continue;
    }
    const qint64 time = entry->date().toMSecsSinceEpoch();
    if (m_rebuild.unpinnedSeen && m_rebuild.lastTime < time) m_simpleOrder = false;
    m_rebuild.unpinnedSeen = true;
    m_rebuild.lastTime = time;
  }
  if (m_rebuild.position < items.size()) return false;
  m_rebuild.running = false;
  m_generation = m_rebuild.generation;
  m_built = true;
  return true;
}

void HistoryDuplicateIndex::candidatesFor(const ClipboardItem& item,
                                          std::vector<const ClipboardItem*>& out) const {
  m_ids.collect(qHash(item.id()), out);
  if (item.hasText()) m_texts.collect(item.comparisonHash(), out);
}

void HistoryDuplicateIndex::textsTrimmedTo(size_t trimmedHash,
                                            std::vector<const ClipboardItem*>& out) const {
  m_texts.collect(trimmedHash, out);
  m_paddedTexts.collect(trimmedHash, out);
}

void HistoryDuplicateIndex::checkPlace(const QList<ClipboardItemPtr>& items, int position,
                                       int pinnedOthers) {
  if (!m_simpleOrder) return;
  const ClipboardItem& item = *items.at(position);
  if (item.isPinned()) {
    // Still leading when it stands among (or right behind) the other pinned items.
    if (position > pinnedOthers) m_simpleOrder = false;
    return;
  }
  if (position < pinnedOthers) {
    m_simpleOrder = false;
    return;
  }
  // Among the unpinned items, which follow the pinned ones: its neighbours are unpinned.
  const QDateTime& date = item.date();
  if (position > pinnedOthers && items.at(position - 1)->date() < date) m_simpleOrder = false;
  if (position + 1 < items.size() && date < items.at(position + 1)->date()) m_simpleOrder = false;
}

void HistoryDuplicateIndex::findLastTakenTime(const QList<ClipboardItemPtr>& items) {
  m_rebuild.unpinnedSeen = false;
  for (qsizetype at = m_rebuild.position - 1; at >= 0; --at) {
    if (items.at(at)->isPinned()) continue;
    m_rebuild.unpinnedSeen = true;
    m_rebuild.lastTime = items.at(at)->date().toMSecsSinceEpoch();
    return;
  }
}

void HistoryDuplicateIndex::noteInserted(const QList<ClipboardItemPtr>& items, int position) {
  // A rebuild takes an item behind what it has taken in when it gets there.
  if (m_rebuild.running && position >= m_rebuild.position) return;
  const ClipboardItem& item = *items.at(position);
  add(item);
  checkPlace(items, position, m_pinnedCount);
  if (item.isPinned()) ++m_pinnedCount;
  if (!m_rebuild.running) return;
  ++m_rebuild.position;
  findLastTakenTime(items);
}

void HistoryDuplicateIndex::noteMoved(const QList<ClipboardItemPtr>& items, int from,
                                      int position) {
  const ClipboardItem& item = *items.at(position);
  const bool pinned = item.isPinned();
  if (!m_rebuild.running) {
    checkPlace(items, position, m_pinnedCount - (pinned ? 1 : 0));
    return;
  }
  // The front the rebuild has taken in: the item may have come into it or left it (the items
  // between its two places moved by one).
  const bool wasTaken = from < m_rebuild.position;
  const bool isTaken = position < m_rebuild.position;
  if (wasTaken && isTaken) {
    checkPlace(items, position, m_pinnedCount - (pinned ? 1 : 0));
  } else if (!wasTaken && isTaken) {
    add(item);
    checkPlace(items, position, m_pinnedCount);
    if (pinned) ++m_pinnedCount;
    ++m_rebuild.position;
  } else if (wasTaken) {
    drop(item);
    --m_rebuild.position;
  }
  findLastTakenTime(items);
}

void HistoryDuplicateIndex::drop(const ClipboardItem& item) {
  m_ids.remove(qHash(item.id()), &item);
  if (item.hasText()) {
    const size_t hash = item.comparisonHash();
    m_texts.remove(hash, &item);
    if (const size_t trimmed = item.trimmedComparisonHash(); trimmed != hash)
      m_paddedTexts.remove(trimmed, &item);
  }
  if (item.isPinned()) --m_pinnedCount;
}

void HistoryDuplicateIndex::noteRemoved(const ClipboardItem& item) { drop(item); }
