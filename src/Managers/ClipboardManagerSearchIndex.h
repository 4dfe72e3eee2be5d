#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "Models/ClipboardItem.h"
#include "Models/SearchToken.h"

// The free-text matcher of the display list. Each item's searched fields are normalised
// (canonical composition) and case-folded once and kept here; the query is folded once per run.
// Matching is case-insensitive, canonically equivalent forms are equal, accents are not folded,
// and a match never ends inside a user-perceived character.
//
// The folded texts whose characters all lie below U+0100 are kept one byte per character, one
// after the other in one buffer (each item's fields separated and ended by a zero byte), so that
// a query is looked for in one pass over the buffer, jumping to the next item after a hit. Other
// texts are kept as they are and searched one by one. An item's place (slot) stays valid while
// its record is unchanged (ClipboardItem::revision); a search folds again every item it meets
// that is new or changed, so the index follows every change of the history, in place or by
// assignment. The room of items that left the history is given back now and then.
class ClipboardManagerSearchIndex {
 public:
  // A folded query, ready to search with.
  class Query {
   public:
    explicit Query(const QString& text);
    bool isEmpty() const { return m_needle.isEmpty(); }
    // Whether the folded haystack holds the query at a character boundary.
    bool foundIn(const QString& foldedHaystack) const;
    // The same for a haystack whose folded characters all lie below U+0100, kept one byte each.
    bool foundInLatin1(const char* haystack, qsizetype size) const;
    // The query as one byte per character; empty when it has characters beyond U+00FF or a zero.
    const QByteArray& latin1() const { return m_latin1Needle; }

   private:
    QString m_needle;
    QByteArray m_latin1Needle;
    std::array<qsizetype, 256> m_skip{};
  };

  ClipboardManagerSearchIndex();
  ~ClipboardManagerSearchIndex();
  ClipboardManagerSearchIndex(const ClipboardManagerSearchIndex&) = delete;
  ClipboardManagerSearchIndex& operator=(const ClipboardManagerSearchIndex&) = delete;

  // The case-folded canonical form used on both sides.
  static QString fold(const QString& text);

  // The items of `items` whose searched fields hold the query, in their order; the list itself
  // when every item matches. A concealed item never matches. `history` is the whole history the
  // items belong to (what stays indexed when room is given back).
  QList<ClipboardItemPtr> filter(const QList<ClipboardItemPtr>& items, const Query& query,
                                 const QList<ClipboardItemPtr>& history);

  // Whether the query occurs in one of the item's searched fields: content, file name, custom
  // tag, the file names of fileURL and fileURLs, the recognised image text and the source
  // application's identifier. A concealed item never matches. Works for any item.
  bool matches(const ClipboardItem& item, const Query& query);

  // The folded searched fields of an item, separated by U+FFFF.
  static QString foldedFields(const ClipboardItem::Record& record);

  QList<SearchToken> lastSearchTokens;

 private:
  struct Slot {
    const ClipboardItem* item = nullptr;  // valid while the item is in the history
    quint64 revision = 0;
    quint64 seen = 0;        // the compaction pass that last found the item in the history
    int wide = -1;           // index into m_wideTexts, or -1 for a text kept in the buffer
    bool concealed = false;  // of the record folded here
  };

  // The slot that holds the item's current record, or -1.
  qint64 currentSlotOf(const ClipboardItem& item) const;
  // Folds the item into a new slot; returns its index.
  qsizetype addSlot(const ClipboardItem& item);
  bool slotMatches(qsizetype slot, const Query& query) const;
  // Gives back the room of slots whose items left `history` once there is much of it.
  void compactIfWorthIt(const QList<ClipboardItemPtr>& history);
  // Marks in m_hits the buffer slots that hold the one-byte query.
  void scanBuffer(const QByteArray& needle);

  std::vector<Slot> m_slots;
  // Start of each slot's bytes in m_buffer, plus the end of the last one.
  std::vector<qsizetype> m_starts;
  std::vector<char> m_buffer;  // followed by kPadding zero bytes
  std::vector<QString> m_wideTexts;
  std::vector<unsigned char> m_hits;
  // Sizes after the last compaction.
  qsizetype m_keptBytes = 0;
  qsizetype m_keptSlots = 0;
  qsizetype m_keptWide = 0;
  quint64 m_pass = 0;
};
