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

  // Items by a hash key, several per key: open addressing in one array of 8-byte words, so that
  // building it for a long history allocates once instead of once per item, and takes 8 bytes
  // per place. A word holds the item's address and, in the bits an address leaves free, the top
  // bits of the key's mix: they decide whether the item is looked at, and (up to 2^kTagBits
  // places) where the word belongs when the table grows or an entry moves back. The key itself
  // is worked out again from the item (`Key::of`) when the tag fits or the table is larger; the
  // items are the list's (which holds them) whenever the table is asked or changed.
  template <class Key>
  class ItemsBy {
   public:
    void clear(size_t expected);
    void insert(size_t key, const ClipboardItem* item);
    void remove(size_t key, const ClipboardItem* item);
    void collect(size_t key, std::vector<const ClipboardItem*>& out) const;

   private:
    static constexpr int kAddressBits = 45;  // an address below 2^48, a multiple of 8
    static constexpr int kTagBits = 64 - kAddressBits;
    static quint64 mix(size_t key) { return quint64(key) * 0x9E3779B97F4A7C15ull; }
    static bool packs(const ClipboardItem* item) {
      const quintptr address = quintptr(item);
      return address < (quintptr(1) << 48) && (address & 7) == 0;
    }
    static quint64 wordOf(quint64 mixed, const ClipboardItem* item) {
      return (mixed >> kAddressBits << kAddressBits) | quint64(quintptr(item) >> 3);
    }
    static const ClipboardItem* itemOf(quint64 word) {
      constexpr quint64 addressMask = (quint64(1) << kAddressBits) - 1;
      return reinterpret_cast<const ClipboardItem*>(quintptr((word & addressMask) << 3));
    }
    static quint64 tagOf(quint64 word) { return word >> kAddressBits; }
    size_t homeOfMix(quint64 mixed) const { return size_t(mixed >> (64 - m_bits)); }
    // Where the word belongs.
    size_t homeOf(quint64 word) const {
      if (m_bits <= kTagBits) return size_t(tagOf(word) >> (kTagBits - m_bits));
      return homeOfMix(mix(Key::of(*itemOf(word))));
    }
    // Makes the table 2^bits places, empty.
    void reset(int bits);
    void place(quint64 word, size_t home);
    void grow();
    std::vector<quint64> m_words;  // 0: free
    // The rare item whose address does not fit a word, kept aside and looked through.
    std::vector<const ClipboardItem*> m_loose;
    int m_bits = 0;
    size_t m_count = 0;
  };
  struct IdentifierKey {
    static size_t of(const ClipboardItem& item) { return qHash(item.id()); }
  };
  struct TextKey {
    static size_t of(const ClipboardItem& item) { return item.comparisonHash(); }
  };
  struct TrimmedTextKey {
    static size_t of(const ClipboardItem& item) { return item.trimmedComparisonHash(); }
  };

  ItemsBy<TextKey> m_texts;
  // The texts with something to trim, by the hash of their trimmed form (the others are under
  // that hash in m_texts already).
  ItemsBy<TrimmedTextKey> m_paddedTexts;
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
