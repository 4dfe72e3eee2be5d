// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>
#include <array>
#include <atomic>
#include <memory>
#include <vector>

#include "Items/ClipboardItem.h"
#include "Search/SearchToken.h"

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
//
// A slot also keeps what the other filters of the display list read of the item (its kinds,
// pin, concealment, assigned category, source application and device, and the category it
// counts under), so that a filter pass reads one slot per item instead of the item's record.
// A slot made for those filters alone has no folded text yet; the first text search that meets
// it folds the text into a new slot.
//
// The folded texts of items that keep their text in the store (the long ones) are not held in
// memory either: given a folder, the index writes them to an unlinked file there and reads them
// back in chunks as a search scans them (the system's file cache holds them, and gives the room
// back when it needs it). Without a folder, or when the file cannot be made or written, they go
// into the buffer with the others.
class HistorySearchIndex {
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
    // The letters of the one-byte query (see lettersOf), and whether a text's letters alone tell
    // whether it holds the query (a query of one letter from a to z).
    quint32 letters() const { return m_letters; }
    bool lettersAnswer() const { return m_lettersAnswer; }

   private:
    QString m_needle;
    QByteArray m_latin1Needle;
    quint32 m_letters = 0;
    bool m_lettersAnswer = false;
    std::array<qsizetype, 256> m_skip{};
  };

  // What the filters read of one record.
  struct Facts {
    enum Flag : quint8 {
      hasContent = 1 << 0,
      singleURL = 1 << 1,
      pinned = 1 << 2,
      concealed = 1 << 3,
      hasCategoryId = 1 << 4,
      hexColor = 1 << 5,  // cachedHexString present
    };
    // The tests that also read the item's decoded-image cache (ClipboardItem::_cachedImage).
    enum Kind : quint8 {
      image = 1 << 0,        // ClipboardItem::isImage
      plainText = 1 << 1,    // ClipboardItem::isPlainText
      imageToken = 1 << 2,   // images present and not empty, or an image that is not plain text
      fileToken = 1 << 3,    // a file item that is not an image
      imageFilter = 1 << 4,  // an image, or images present and not empty
      // A text that is no file, no image and no single link (the collection window's text token)
      textOnly = 1 << 5,
    };
    // What `lazy` tells once worked out.
    enum Lazy : quint8 {
      codeMarkersKnown = 1 << 0,
      codeMarkers = 1 << 1,  // the text holds two of the code markers (Category::holdsCodeMarkers)
    };
    // No value worked out yet (fallbackCategory), or none (fallbackCategory, rememberedId).
    static constexpr qint8 kUnknown = -2;
    static constexpr qint8 kNone = -1;

    // Numbers of the source application, the source device and the assigned category (see
    // appNumber), -1 when absent.
    qint32 app = -1;
    qint32 device = -1;
    qint32 category = -1;  // when hasCategoryId
    // The item's remembered smart category (_cachedSmartCategorySummaryRaw) as last read, by the
    // number of its place in the table of shared texts (see remembers), so that the item's value
    // is known unchanged while it is the very same one, and what it stands for
    // (rememberedCategory): a SmartCategoryID or kNone. 0 when not known.
    quint16 remembered = 0;
    quint8 flags = 0;
    // The kinds with the decoded-image cache empty, and with it filled.
    quint8 kindsWithoutImage = 0;
    quint8 kindsWithImage = 0;
    // The category the item counts under when no smart category decides: kNone without text,
    // else the code or text SmartCategoryID. kUnknown until first needed. (A SmartCategoryID,
    // kNone and kUnknown fit in four bits: the two share a byte.)
    qint8 fallbackCategory : 4 = kUnknown;
    qint8 rememberedCategory : 4 = kNone;
    // What is worked out of the text when first asked (Lazy).
    quint8 lazy = 0;

    bool has(Flag flag) const { return flags & flag; }
    // The kind test as it stands for the item now.
    bool is(Kind kind, const ClipboardItem& item) const {
      const bool without = kindsWithoutImage & kind;
      if (without == bool(kindsWithImage & kind)) return without;
      return item._cachedImage.isNull() ? without : !without;
    }
  };

  // `asideFolder`: where the folded long texts go (see above); empty keeps them in memory.
  explicit HistorySearchIndex(const QString& asideFolder = QString());
  ~HistorySearchIndex();
  HistorySearchIndex(const HistorySearchIndex&) = delete;
  HistorySearchIndex& operator=(const HistorySearchIndex&) = delete;

  // The case-folded canonical form used on both sides.
  static QString fold(const QString& text);
  // Which bytes a one-byte folded text holds, in 32 bits: one bit for each letter from a to z,
  // and the other bytes (zero bytes aside) in six bits shared by value. A text whose bits lack
  // one of a query's is passed over without reading it; for a query of one letter the text's
  // bit is the answer.
  static quint32 lettersOf(const char* bytes, qsizetype size);

  // ---- one pass of the filters ----
  // Starts a pass over items of `history` (the whole history the items belong to): gives back
  // the room of items that left it, once there is much of it. Slot numbers stay valid until the
  // next pass starts.
  void beginPass(const QList<ClipboardItemPtr>& history);
  // Gives back the room of every slot that no longer holds a current item of `history` (one
  // replaced by a newer state of its item, or of an item that left), between passes; the next
  // pass over the history takes each position's slot as it finds it now (see beginHistoryPass).
  void compact(const QList<ClipboardItemPtr>& history);
  // The items leave the history for good (erased or trimmed; `history` is the history they
  // belong to until then): every folded text the index holds of them, in memory and in its file,
  // is overwritten with zeros or freed now (the file's in turn with the writes before), their
  // slots no longer belong to them, and the room of such slots is given back once there is much
  // of it.
  void eraseTexts(const QSet<const ClipboardItem*>& items, const QList<ClipboardItemPtr>& history);
  // Starts a pass with a text test: beginPass, then, for a non-empty query, marks the folded
  // texts that hold it. textMatches answers for the query of the last prepareText.
  void prepareText(const Query& query, const QList<ClipboardItemPtr>& history);
  // The slot of the item's current record, made when there is none (with its text folded when
  // `foldText`).
  qsizetype slotOf(const ClipboardItem& item, bool foldText = false);
  Facts& facts(qsizetype slot) { return m_slots[size_t(slot)].facts; }
  // Whether the item (at `slot`, from slotOf) holds the query of the last prepareText; may move
  // the item to a new slot, which `slot` then names.
  bool textMatches(const ClipboardItem& item, qsizetype& slot, const Query& query);
  // A pass over the whole history, position by position, can take the slots of the last such
  // pass without reading the items: where the same item stands at the same position and no item
  // was made or changed since (ClipboardItem::latestRevision), its slot is still current.
  // beginHistoryPass after beginPass or prepareText; historySlot in place of slotOf; keepSlot
  // with the final slot of every position; endHistoryPass once all positions are done.
  void beginHistoryPass(qsizetype size);
  bool knowsSlot(qsizetype position, const ClipboardItem& item) const {
    if (position >= m_knownCount) return false;
    const quint32 slot = m_knownSlots[size_t(position)];
    return slot < m_slots.size() && m_slots[slot].item == &item;
  }
  qsizetype historySlot(qsizetype position, const ClipboardItem& item, bool foldText = false) {
    if (knowsSlot(position, item)) return m_knownSlots[size_t(position)];
    return slotOf(item, foldText);
  }
  void keepSlot(qsizetype position, const ClipboardItem& item, qsizetype slot) {
    // (The slot names its item: knowsSlot checks that it is still the one at the position.)
    Q_UNUSED(item);
    m_knownSlots[size_t(position)] = quint32(slot);
  }
  void endHistoryPass();
  // Whether `facts` remember the item's smart category as read from `value` (a
  // SharedText::sharedValue), and the same to be remembered from now on.
  bool remembers(const Facts& facts, const std::optional<QString>* value) const {
    return facts.remembered && m_rememberedValues[facts.remembered] == value;
  }
  void remember(Facts& facts, const std::optional<QString>* value);
  // The number under which the facts record this source application, device or category.
  qint32 appNumber(const QString& bundleIdentifier);
  qint32 deviceNumber(const QString& device);
  qint32 categoryNumber(const QUuid& category);

  // Whether the query occurs in one of the item's searched fields: content, file name, custom
  // tag, the file names of fileURL and fileURLs, the recognised image text and the source
  // application's identifier. A concealed item never matches. Works for any item.
  bool matches(const ClipboardItem& item, const Query& query);

  // The folded searched fields of an item, separated by U+FFFF. The record form has no text
  // for a record that keeps it in the store; the item form reads it.
  static QString foldedFields(const ClipboardItem::Record& record);
  static QString foldedFields(const ClipboardItem& item);
  // The folded fields in the form the index keeps them: one byte per character when every
  // character lies below U+0100 (`narrow`, separators as zero bytes), else as they are (`wide`).
  struct FoldedText {
    QByteArray narrow;
    QString wide;
    bool isNarrow = true;
    // lettersOf the narrow bytes.
    quint32 letters = 0;
    // Category::holdsCodeMarkers of the text where it was worked out with the folded form (1 or
    // 0; -1 when not), kept in the facts.
    qint8 codeMarkers = -1;
  };
  static FoldedText foldedText(const ClipboardItem::Record& record);
  // Takes `folded` (foldedText of the item's current record, worked out elsewhere, on any
  // thread) as the item's folded text.
  void adoptFoldedText(const ClipboardItem& item, const FoldedText& folded);
  // Whether the index holds no folded text for the item's current record yet.
  bool needsFoldedText(const ClipboardItem& item) const {
    const qint64 slot = currentSlotOf(item);
    return slot < 0 || m_slots[size_t(slot)].wide == kUnfolded;
  }
  // Whether the facts of the item's current record do not tell its code markers yet, and the
  // code markers worked out elsewhere (of the current record) for them.
  bool needsCodeMarkers(const ClipboardItem& item) const {
    const qint64 slot = currentSlotOf(item);
    return slot < 0 || !(m_slots[size_t(slot)].facts.lazy & Facts::codeMarkersKnown);
  }
  void adoptCodeMarkers(const ClipboardItem& item, bool holds);
  // Makes room for this many more bytes of one-byte folded texts at once.
  void reserveNarrowBytes(qsizetype bytes);
  // Whether the folded texts of items that keep their text in the store go to the file rather
  // than into the buffer (no room needs reserving for them).
  bool keepsStoredTextsAside() const { return !m_asideFolder.isEmpty() && !m_asideFailed; }
  // The bytes of folded texts the file holds, those the buffer holds, and the slots (each item's
  // and those left behind, until a compaction gives them back) (for tests and diagnostics).
  qint64 asideBytes() const { return m_asideEnd; }
  qsizetype bufferedBytes() const { return m_starts.back(); }
  qsizetype slotCount() const { return qsizetype(m_slots.size()); }
  // The bytes of the file's texts the scan of the last prepareText read back.
  qint64 scanReadBytes() const { return m_scanReadBytes; }

  QList<SearchToken> lastSearchTokens;

 private:
  // Slot::wide of a slot whose text is not folded.
  static constexpr int kUnfolded = -2;
  // Slot::wide of a slot whose text is in the file: kFirstAside - its index in m_aside.
  static constexpr int kFirstAside = -3;
  static bool isAside(int wide) { return wide <= kFirstAside; }
  static size_t asideIndex(int wide) { return size_t(kFirstAside - wide); }
  // A text in the file, and the slot it belongs to.
  struct Aside {
    qint64 offset = 0;
    quint32 length = 0;  // (a longer text stays in memory)
    quint32 slot = 0;
  };

  struct Slot {
    const ClipboardItem* item = nullptr;  // valid while the item is in the history
    quint64 revision = 0;
    // Index into m_wideTexts, -1 for a text kept in the buffer, kUnfolded, or a text in the
    // file (isAside).
    int wide = -1;
    Facts facts;
  };

  // The slot that holds the item's current record, or -1.
  qint64 currentSlotOf(const ClipboardItem& item) const;
  // Puts the item into a new slot, its text folded or not; returns its index. `facts` are the
  // item's when already known.
  qsizetype addSlot(const ClipboardItem& item, bool foldText, const Facts* facts = nullptr,
                    const FoldedText* folded = nullptr);
  Facts factsOf(const ClipboardItem& item);
  static qint32 numberIn(QHash<QString, qint32>& numbers, const QString& value);
  bool slotMatches(qsizetype slot, const Query& query) const;
  // Gives back the room of slots whose items left `history` once there is much of it; whether
  // it did (the slots are numbered anew).
  bool compactIfWorthIt(const QList<ClipboardItemPtr>& history);
  // The slot no longer belongs to its item (the item left, or its record was replaced): its
  // folded text is overwritten or freed at once, and its room counted as left behind.
  void dropSlot(size_t slot);
  void compactNow(const QList<ClipboardItemPtr>& history);
  // Takes each position's current slot as the last history pass's.
  void rememberPositions(const QList<ClipboardItemPtr>& history);
  // Marks in m_hits the buffer slots in [firstSlot, endSlot) that hold the one-byte query.
  void scanBuffer(const QByteArray& needle, size_t firstSlot, size_t endSlot);
  // The same for the texts m_aside[first, end) in the file, the file's writes sound up to
  // `soundUpTo`: only those whose letters hold the query's are read (none for a query the
  // letters answer); those that cannot be read are marked kAskItem.
  void scanAside(const Query& query, size_t first, size_t end, qint64 soundUpTo);
  // Both over the whole index, in parts on several threads.
  void scanAll(const Query& query);
  // Writes the folded text (of these letters) to the file: false (and it stays in memory) when
  // that is not done.
  bool putAside(const QByteArray& bytes, quint32 letters, size_t slot);
  // Reads the folded text of m_aside[index] back: false when that fails.
  bool readAside(size_t index, QByteArray* bytes) const;
  // m_hits of a slot whose text could not be read back: the item is asked.
  static constexpr unsigned char kAskItem = 2;
  bool itemMatches(const ClipboardItem& item, const Query& query) const;

  std::vector<Slot> m_slots;
  // Start of each slot's bytes in m_buffer, plus the end of the last one.
  std::vector<quint32> m_starts;
  std::vector<char> m_buffer;  // followed by kPadding zero bytes
  std::vector<QString> m_wideTexts;
  // The folded texts in the file, by slot, and the letters of each (lettersOf; 0 once dropped).
  std::vector<Aside> m_aside;
  std::vector<quint32> m_asideLetters;
  QString m_asideFolder;
  int m_asideFd = -1;
  // Writes to the file off the main thread (made with the file).
  class AsideWriter;
  std::unique_ptr<AsideWriter> m_asideWriter;
  bool m_asideFailed = false;
  qint64 m_asideEnd = 0;
  std::atomic<qint64> m_scanReadBytes{0};
  // The one-byte query of the last scan (empty: none to narrow by) and its hits, by slot; while
  // m_narrowing, a scan reads only the file's texts the last one found (or could not read).
  QByteArray m_lastScanNeedle;
  std::vector<unsigned char> m_lastScanHits;
  bool m_narrowing = false;
  std::vector<unsigned char> m_hits;
  // Slots that m_hits covers.
  qsizetype m_scanned = 0;
  // The slots of the last history pass (see beginHistoryPass), each position's replaced by the
  // pass under way once it is done; m_knownCount is 0 while they cannot be used.
  // kNoSlot where a position had none.
  static constexpr quint32 kNoSlot = ~quint32(0);
  std::vector<quint32> m_knownSlots;
  qsizetype m_knownCount = 0;
  quint64 m_knownRevision = 0;
  quint64 m_nextRevision = 0;
  bool m_inHistoryPass = false;
  QHash<QString, qint32> m_appNumbers;
  QHash<QString, qint32> m_deviceNumbers;
  QHash<QUuid, qint32> m_categoryNumbers;
  // The shared texts the facts remember, by their number (0: none).
  std::vector<const std::optional<QString>*> m_rememberedValues{nullptr};
  QHash<const std::optional<QString>*, quint16> m_rememberedNumbers;
  // What dropSlot left behind since the last compaction: slots and their bytes in the buffer.
  qsizetype m_droppedSlots = 0;
  qsizetype m_droppedBytes = 0;
  // Sizes after the last compaction.
  qsizetype m_keptBytes = 0;
  qsizetype m_keptSlots = 0;
  qsizetype m_keptWide = 0;
};
