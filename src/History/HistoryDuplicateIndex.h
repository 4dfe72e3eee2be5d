// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUuid>
#include <vector>

#include "Items/ClipboardItem.h"

// What adding a copy needs to know of the history list without looking at every item: the items
// by identifier, the texts by the hash of their comparison form, and the shape of the list that
// placing the new item and trimming after it depend on.
//
// The index describes one generation of the manager's list. The add path keeps it up to date
// through its own insertion, move and trim; any other change of the list leaves it behind, and it
// is built again from the list in parts between turns of the event loop. A rebuild under way
// follows the add path's insertions and moves as well (what it has taken in so far is the front of
// the list), so that a run of copies does not start it anew each time.
class HistoryDuplicateIndex {
 public:
  // A copy whose earlier copies can only be texts (a text with no file, file list, image list or
  // image bytes): every earlier copy of it, by the content test or the equality test, is a text
  // with the same comparison hash or an item with its identifier.
  static bool findsEarlierCopiesOf(const ClipboardItem& item);

  bool isCurrent(quint64 generation) const { return m_built && m_generation == generation; }
  void invalidate() {
    m_built = false;
    m_rebuild.running = false;
  }
  void clear();
  // Describes `items`, the list of generation `generation`, a part at a time: beginRebuild,
  // then continueRebuild with that same list (still of that generation, or moved on only by
  // changes told to the index) until it answers true. Each call either makes one of
  // the tables or takes up to `count` items. The index is not current until then; any change
  // told to it (invalidate, clear) drops the rebuild.
  void beginRebuild(qsizetype itemCount, quint64 generation);
  bool continueRebuild(const QList<ClipboardItemPtr>& items, qsizetype count);
  bool isRebuilding(quint64 generation) const {
    return m_rebuild.running && m_rebuild.generation == generation;
  }
  // Whether the index is current for `generation` or being built for it.
  bool follows(quint64 generation) const {
    return isCurrent(generation) || isRebuilding(generation);
  }
  // The list moved on to `generation` by the caller's own change, already told to the index
  // (current or being built).
  void advanceTo(quint64 generation) {
    if (m_rebuild.running)
      m_rebuild.generation = generation;
    else
      m_generation = generation;
  }

  // Every item of the list that may be an earlier copy of `item` (for which
  // findsEarlierCopiesOf holds), in no order; some may have left the list since they were indexed.
  void candidatesFor(const ClipboardItem& item, std::vector<const ClipboardItem*>& out) const;

  // Every item of the list whose text, trimmed of white space and line breaks, may be the text
  // of `trimmedHash` (the hash of a trimmed text's comparison form), in no order; some may have
  // left the list since they were indexed.
  void textsTrimmedTo(size_t trimmedHash, std::vector<const ClipboardItem*>& out) const;

  // `item` went in at `position` of `items` (the list after the insertion).
  void noteInserted(const QList<ClipboardItemPtr>& items, int position);
  // The item at `position` of `items` was taken from `from` (a position of the list before the
  // move) and put there.
  void noteMoved(const QList<ClipboardItemPtr>& items, int from, int position);
  // `item` left the list (the trim's removal of the last items; only of a current index).
  void noteRemoved(const ClipboardItem& item);

  int pinnedCount() const { return m_pinnedCount; }
  // The pinned items are the first items of the list, and the unpinned ones that follow run
  // newest first (equal dates allowed): what a trim takes is then the end of the list.
  bool isInSimpleOrder() const { return m_simpleOrder; }

 private:
  void add(const ClipboardItem& item);
  // Whether the list keeps its simple order with the item at `position` where it stands, the
  // list holding `pinnedOthers` other pinned items.
  void checkPlace(const QList<ClipboardItemPtr>& items, int position, int pinnedOthers);
  void drop(const ClipboardItem& item);
  // While a rebuild is under way, what it has taken in is the front of the list up to its
  // position: the date of the last unpinned item there, looked for again after an edit.
  void findLastTakenTime(const QList<ClipboardItemPtr>& items);

  // Items by a hash key, several per key: open addressing in one array, so that building it
  // for a long history allocates once instead of once per item. `Entry` holds an item and gives
  // its key: either kept beside it, or worked out from the item when that is cheap.
  template <class Entry>
  class ItemsBy {
   public:
    void clear(size_t expected);
    void insert(size_t key, const ClipboardItem* item);
    void remove(size_t key, const ClipboardItem* item);
    void collect(size_t key, std::vector<const ClipboardItem*>& out) const;

   private:
    size_t home(size_t key) const { return size_t((key * 0x9E3779B97F4A7C15ull) >> m_shift); }
    void grow();
    std::vector<Entry> m_entries;
    int m_shift = 64;
    size_t m_count = 0;
  };
  struct KeptKey {
    size_t storedKey = 0;
    const ClipboardItem* item = nullptr;  // null: free
    KeptKey() = default;
    KeptKey(size_t key, const ClipboardItem* entry) : storedKey(key), item(entry) {}
    size_t key() const { return storedKey; }
  };
  // The identifier's hash is quick to work out again from the item, which takes half the room of
  // a kept key. The table then reads its items: they are the list's (which holds them) whenever
  // the table is asked or changed.
  struct IdentifierKey {
    const ClipboardItem* item = nullptr;  // null: free
    IdentifierKey() = default;
    IdentifierKey(size_t, const ClipboardItem* entry) : item(entry) {}
    size_t key() const { return qHash(item->id()); }
  };
  using ItemsByKey = ItemsBy<KeptKey>;

  ItemsByKey m_texts;
  // The texts with something to trim, by the hash of their trimmed form (the others are under
  // that hash in m_texts already).
  ItemsByKey m_paddedTexts;
  ItemsBy<IdentifierKey> m_ids;
  quint64 m_generation = 0;
  bool m_built = false;
  // Where a rebuild in parts stands.
  struct Rebuild {
    bool running = false;
    quint64 generation = 0;
    size_t expected = 0;
    int tablesMade = 0;
    qsizetype position = 0;
    bool unpinnedSeen = false;
    qint64 lastTime = 0;
  } m_rebuild;
  int m_pinnedCount = 0;
  bool m_simpleOrder = false;
};
