// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <limits>

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QList>
#include <QMap>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <functional>
#include <memory>
#include <span>
#include <future>
#include <optional>
#include <vector>

#include "Base/Clock.h"
#include "Base/OutOfLine.h"
#include "Base/SharedText.h"
#include "Items/AppColorRegistry.h"
#include "Items/HeldImage.h"
#include "Text/AttributedString.h"

class ClipboardItem;
using ClipboardItemPtr = std::shared_ptr<ClipboardItem>;

// Every representation of an object copy, keyed by pasteboard type identifier.
using PasteboardRepresentations = QMap<QString, QByteArray>;

// One entry of the clipboard history. Items are reference objects with identity, always held
// by a ClipboardItemPtr (build them with the init* functions). Once in the history an item is
// read and changed on the main thread only.
//
// The fields that describe the copy live in a Record held inside the item and changed in place by
// the setters: fields() reads it, record() hands out a snapshot (a copy) that stays valid and
// unchanged while the item is changed later. The underscore fields are in-memory caches of the
// item itself; they are never stored or copied.
class ClipboardItem {
  // What the duplicate scan reads of every history item, kept at the front of the object so
  // that rejecting an item touches one cache line. The fields are packed: the item with its
  // reference counts and its record is one block of 160 bytes of the items' pool.
  //
  // The comparison form of the text: the number of grapheme clusters of its canonical
  // composition (NFC), the hash of that form, and the form itself, null when the text is its
  // own composition. Worked out on first use.
  struct TextKey {
    qsizetype graphemeCount = 0;
    size_t hash = 0;
    QString nfc;
  };
  bool m_hasContent : 1 = false;
  // The text has no character from U+0300 on, so it is its own canonical composition: it is
  // compared as it stands, without working out its comparison form.
  bool m_textIsComposed : 1 = false;
  bool m_hasFileURL : 1 = false;
  // fileURL carries one of the image file extensions.
  bool m_fileURLHasImageExtension : 1 = false;
  // The comparison form has been worked out: m_keyGraphemeCount, m_keyHash and the caches'
  // keyNfc hold it.
  mutable bool m_hasTextKey : 1 = false;
  bool m_isAccessingSecurityScopedResource : 1 = false;
  // Whether the first file is an audio or a video file, once worked out (isAudioFile,
  // isVideoFile).
  mutable bool m_audioKnown : 1 = false;
  mutable bool m_isAudio : 1 = false;
  mutable bool m_videoKnown : 1 = false;
  mutable bool m_isVideo : 1 = false;
  // Of large image bytes kept in the store: whether they start with a readable image header
  // (1) or not (0), worked out before they left memory; -1 when not known.
  qint8 m_storedImageHeader = -1;
  // Number of fileURLs, -1 when absent; counted up to kFileURLsCounted only (the content kinds
  // ask whether there are any, and whether there are two or more).
  static constexpr qint8 kFileURLsCounted = 100;
  qint8 m_fileURLsCount = -1;
  // The grapheme count and hash of the comparison form (see m_hasTextKey). Of a text kept in the
  // store (Record::contentInStore) they are always there, worked out from the whole text before
  // it left memory. The count stops at the largest qint32: texts that long are too long to be
  // compared by the content test, and the equality test compares them whole. The hash is 32
  // bits (textHash): equal hashes only make two texts worth comparing.
  mutable qint32 m_keyGraphemeCount = 0;
  mutable quint32 m_keyHash = 0;

 public:
  // Where the display list's search index keeps the item (the index's own bookkeeping: the
  // index checks that the slot of that number is the item's).
  mutable quint32 _searchIndexSlot = 0;
  mutable HeldImage _cachedImage;  // null when absent
  // One of a few names, kept once for all items.
  SharedText _cachedSmartCategorySummaryRaw;

 public:
  // The stored and fixed fields of an item.
  struct Record {
    // The fields most items never carry, in one block made when the first of them is set (read
    // through the getters of the same names below; set with setExtra).
    struct Extras {
      OutOfLine<QByteArray> rtfData;
      OutOfLine<QString> cachedHexString;
      OutOfLine<QUrl> fileURL;
      OutOfLine<QByteArray> fileData;
      OutOfLine<QString> filename;
      OutOfLine<QList<QUrl>> fileURLs;
      OutOfLine<QList<QImage>> images;
      OutOfLine<QUrl> sourceURL;
      OutOfLine<QString> customTag;
      OutOfLine<qint64> storedImageDataSize;
      OutOfLine<QByteArray> originalImageData;
      OutOfLine<QString> originalImageFormat;
      OutOfLine<PasteboardRepresentations> rawPasteboardRepresentations;
      OutOfLine<QString> linkPreviewCanonicalURL;
      OutOfLine<QString> ocrProcessingStatus;
      OutOfLine<QString> extractedTextCache;
      OutOfLine<QUuid> categoryId;
      // The byte counts of the image bytes and the rich text the store holds in their place
      // (imageInStore, rtfInStore), -1 when none.
      qint64 imageBytesInStore = -1;
      qint64 rtfBytesInStore = -1;
      // The icon of the source application that the capture is looking up for a new copy (PNG,
      // nothing when none was found): the save of the new row waits for it.
      std::shared_future<std::optional<QByteArray>> sourceAppIconLookup;
    };

    // The text of a record as it is held: nothing; a string; a short text of characters below
    // U+0100 only, one byte a character (which would otherwise take twice the room); or, for a
    // text kept in the store, only its lengths. One field for all, as most records hold
    // nothing of their text.
    class HeldText {
     public:
      enum class Kind : quint8 { none, string, latin1, inStore };

      HeldText() noexcept {}
      HeldText(const HeldText& other) { copyFrom(other); }
      HeldText(HeldText&& other) noexcept { moveFrom(std::move(other)); }
      HeldText& operator=(const HeldText& other) {
        if (this != &other) {
          destroy();
          copyFrom(other);
        }
        return *this;
      }
      HeldText& operator=(HeldText&& other) noexcept {
        if (this != &other) {
          destroy();
          moveFrom(std::move(other));
        }
        return *this;
      }
      ~HeldText() { destroy(); }

      Kind kind() const { return m_kind; }
      // The string (Kind::string), else absent.
      const std::optional<QString>& string() const {
        static const std::optional<QString> none;
        return m_kind == Kind::string ? m_string : none;
      }
      // The bytes of a text held one byte a character (Kind::latin1), else empty.
      const QByteArray& latin1() const {
        static const QByteArray none;
        return m_kind == Kind::latin1 ? m_latin1 : none;
      }
      // The lengths of a text kept in the store (Kind::inStore), else 0: UTF-16 units, and bytes
      // in UTF-8.
      qint64 storedLength() const { return m_kind == Kind::inStore ? m_lengths.units : 0; }
      qint64 storedUtf8Length() const { return m_kind == Kind::inStore ? m_lengths.utf8 : 0; }
      // Of a text kept in the store: the head of its display text, packed (see
      // ClipboardItem::storedTextHead), else 0.
      quint64 storedHead() const { return m_kind == Kind::inStore ? m_lengths.head : 0; }
      // Of a text kept in the store: the hash of its comparison form trimmed of white space and
      // line breaks (see ClipboardItem::trimmedComparisonHash), worked out before it left memory;
      // else 0.
      size_t storedTrimmedHash() const { return m_kind == Kind::inStore ? m_lengths.trimmedHash : 0; }

      // An absent text holds nothing.
      void setString(std::optional<QString> text) {
        destroy();
        if (!text) return;
        new (&m_string) std::optional<QString>(std::move(text));
        m_kind = Kind::string;
      }
      void setLatin1(QByteArray bytes) {
        destroy();
        new (&m_latin1) QByteArray(std::move(bytes));
        m_kind = Kind::latin1;
      }
      void setInStore(qint64 length, qint64 utf8Length, quint64 head, size_t trimmedHash) {
        destroy();
        m_lengths = {length, utf8Length, head, trimmedHash};
        m_kind = Kind::inStore;
      }

     private:
      struct Lengths {
        qint64 units;
        qint64 utf8;
        quint64 head;
        size_t trimmedHash;
      };
      void destroy() noexcept {
        if (m_kind == Kind::string) m_string.~optional();
        if (m_kind == Kind::latin1) m_latin1.~QByteArray();
        m_kind = Kind::none;
      }
      void copyFrom(const HeldText& other) {
        if (other.m_kind == Kind::string) new (&m_string) std::optional<QString>(other.m_string);
        if (other.m_kind == Kind::latin1) new (&m_latin1) QByteArray(other.m_latin1);
        if (other.m_kind == Kind::inStore) m_lengths = other.m_lengths;
        m_kind = other.m_kind;
      }
      void moveFrom(HeldText&& other) noexcept {
        if (other.m_kind == Kind::string)
          new (&m_string) std::optional<QString>(std::move(other.m_string));
        if (other.m_kind == Kind::latin1) new (&m_latin1) QByteArray(std::move(other.m_latin1));
        if (other.m_kind == Kind::inStore) m_lengths = other.m_lengths;
        m_kind = other.m_kind;
        other.destroy();
      }

      union {
        std::optional<QString> m_string;
        QByteArray m_latin1;
        Lengths m_lengths;
      };
      static_assert(sizeof(Lengths) <= sizeof(std::optional<QString>));
      Kind m_kind = Kind::none;
    };

    QUuid id;
    // The text (text() reads it however it is held). The display text is made from it when
    // asked (ClipboardItem::displayContent). The flags below share its last word.
    [[no_unique_address]] HeldText held;
    bool cachedIsSingleURL = false;
    bool isPinned = false;
    bool isConcealed = false;
    bool hasPersistedImageData = false;
    // The image bytes (originalImageData) or the rich text (rtfData) are not held here: the
    // item's store row holds them (storedImageDataSize is the image's byte count).
    bool imageInStore = false;
    bool rtfInStore = false;
    // The item's code tests as worked out (ClipboardItem::looksLikeCode), in the room the flags
    // leave before the date: the bits of kCodeTested, kLooksLikeCode, kShortCodeTested and
    // kLooksLikeShortCode. A cache of the text like cachedIsSingleURL: a snapshot copies it; the
    // store keeps it beside the row's text (cleared there when the text changes).
    quint8 codeTests = 0;
    static constexpr quint8 kCodeTested = 1, kLooksLikeCode = 2, kShortCodeTested = 4,
                            kLooksLikeShortCode = 8;
    QDateTime date;
    // Kept once for all the items of an application.
    SharedText sourceAppBundleIdentifier;
    // Most copies made here carry these two, so they stay out of the block of extras.
    OutOfLine<QByteArray> sourceAppIconData;
    OutOfLine<QString> sourceDevice;

    // The text is not held here: the item's store row holds it, storedLength() UTF-16 units
    // (storedUtf8Length() bytes) long. cachedIsSingleURL and cachedHexString are those of the
    // whole text.
    bool contentInStore() const { return held.kind() == HeldText::Kind::inStore; }
    // The text is short and made of characters below U+0100 only, held one byte a character.
    bool textIsDisplay() const { return held.kind() == HeldText::Kind::latin1; }
    qint64 storedLength() const { return held.storedLength(); }
    qint64 storedUtf8Length() const { return held.storedUtf8Length(); }
    // Holds `text` as a string (for a copy of a record that is to carry its text, such as one
    // whose text was read back from the store).
    void setHeldText(std::optional<QString> text) { held.setString(std::move(text)); }

    // The text held in memory, however it is held (absent without text and for a text kept in
    // the store). Safe on any thread, as the record is.
    std::optional<QString> text() const {
      if (textIsDisplay()) return QString::fromLatin1(held.latin1());
      return held.string();
    }
    const std::optional<QByteArray>& rtfData() const { return extras().rtfData; }
    const std::optional<QString>& cachedHexString() const { return extras().cachedHexString; }
    const std::optional<QUrl>& fileURL() const { return extras().fileURL; }
    const std::optional<QByteArray>& fileData() const { return extras().fileData; }
    const std::optional<QString>& filename() const { return extras().filename; }
    const std::optional<QList<QUrl>>& fileURLs() const { return extras().fileURLs; }
    const std::optional<QList<QImage>>& images() const { return extras().images; }
    const std::optional<QUrl>& sourceURL() const { return extras().sourceURL; }
    const std::optional<QString>& customTag() const { return extras().customTag; }
    const std::optional<qint64>& storedImageDataSize() const {
      return extras().storedImageDataSize;
    }
    const std::optional<QByteArray>& originalImageData() const {
      return extras().originalImageData;
    }
    const std::optional<QString>& originalImageFormat() const {
      return extras().originalImageFormat;
    }
    const std::optional<PasteboardRepresentations>& rawPasteboardRepresentations() const {
      return extras().rawPasteboardRepresentations;
    }
    const std::optional<QString>& linkPreviewCanonicalURL() const {
      return extras().linkPreviewCanonicalURL;
    }
    const std::optional<QString>& ocrProcessingStatus() const {
      return extras().ocrProcessingStatus;
    }
    const std::optional<QString>& extractedTextCache() const {
      return extras().extractedTextCache;
    }
    // Most items have none.
    const std::optional<QUuid>& categoryId() const { return extras().categoryId; }
    const std::shared_future<std::optional<QByteArray>>& sourceAppIconLookup() const {
      return extras().sourceAppIconLookup;
    }
    void setSourceAppIconLookup(std::shared_future<std::optional<QByteArray>> lookup) {
      if (!lookup.valid() && !m_extras) return;
      if (!m_extras) m_extras.emplace();
      m_extras->sourceAppIconLookup = std::move(lookup);
    }

    qint64 imageBytesInStore() const { return extras().imageBytesInStore; }
    qint64 rtfBytesInStore() const { return extras().rtfBytesInStore; }
    // Notes the byte counts of the image bytes and rich text that the store now holds in their
    // place (-1: none).
    void setBytesInStore(qint64 image, qint64 rtf) {
      if (image < 0 && rtf < 0 && !m_extras) return;
      if (!m_extras) m_extras.emplace();
      m_extras->imageBytesInStore = image;
      m_extras->rtfBytesInStore = rtf;
    }

    // Whether the record keeps values of its own on the heap (a text, an icon, extras).
    bool holdsValues() const {
      return held.kind() == HeldText::Kind::latin1 || held.kind() == HeldText::Kind::string ||
             sourceAppIconData || sourceDevice || m_extras;
    }
    // Values a record held before copyValuesAnew, freed with this.
    struct FormerValues {
      std::vector<HeldText> texts;
      std::vector<OutOfLine<QByteArray>> bytes;
      std::vector<OutOfLine<QString>> strings;
      std::vector<OutOfLine<Extras>> extras;
    };
    // Replaces each value the record keeps on the heap by an equal copy in memory of its own,
    // made by the calling thread (a plain copy would share the former value's memory); the
    // former values move to `former`.
    void copyValuesAnew(FormerValues& former);

    // Sets one of the extras: setExtra(&Record::Extras::customTag, tag). Setting an absent value
    // makes no block.
    template <typename T>
    void setExtra(OutOfLine<T> Extras::*field, std::type_identity_t<std::optional<T>> value) {
      if (!value && !m_extras) return;
      if (!m_extras) m_extras.emplace();
      (*m_extras).*field = std::move(value);
    }

   private:
    const Extras& extras() const {
      static const Extras none;
      return m_extras ? *m_extras : none;
    }
    OutOfLine<Extras> m_extras;
  };

  // Summary of the stored link preview that belongs to the item.
  struct LinkPreviewCache {
    QString canonicalURL;
    std::optional<QString> title;
    std::optional<QString> siteName;
    bool hasCachedImage = false;
    bool operator==(const LinkPreviewCache&) const = default;
  };

  // What every constructor takes.
  // (Given in full, as in Basics{id, date, ...}, neither a new identifier is made nor the clock
  // read.)
  struct Basics {
    QUuid id = QUuid::createUuid();
    QDateTime date = Clock::shared().now();
    bool isPinned = false;
    std::optional<QString> sourceAppBundleIdentifier{};
    bool isConcealed = false;
    // The source application's icon being looked up (see Record::sourceAppIconLookup).
    std::shared_future<std::optional<QByteArray>> sourceAppIconLookup{};
  };

  // The bundle identifier of copies that arrived from another device through the system's
  // universal clipboard.
  static inline const QString kUniversalClipboardBundleIdentifier =
      QStringLiteral("com.apple.universal-clipboard");

  // ---- Constructors --------------------------------------------------------------------
  // The items in memory and the chunks of the pool that holds them (see BlockPool).
  static std::pair<std::size_t, std::size_t> itemBlockCounts();

  static ClipboardItemPtr initWithText(
      const Basics& basics, const QString& content,
      const std::optional<QByteArray>& rtfData = std::nullopt,
      const std::optional<QUrl>& sourceURL = std::nullopt,
      const std::optional<QUuid>& categoryId = std::nullopt,
      const std::optional<QByteArray>& sourceAppIconData = std::nullopt);
  // The image is kept as PNG bytes; a failed encoding leaves the image fields absent.
  static ClipboardItemPtr initWithImage(
      const Basics& basics, const QImage& image,
      const std::optional<QUrl>& sourceURL = std::nullopt,
      const std::optional<QUuid>& categoryId = std::nullopt,
      const std::optional<QByteArray>& sourceAppIconData = std::nullopt);
  // The caller has started security-scoped access to the file; the item ends it.
  static ClipboardItemPtr initWithFile(
      const Basics& basics, const QUrl& fileURL,
      const std::optional<QByteArray>& fileData = std::nullopt,
      const std::optional<QUrl>& sourceURL = std::nullopt,
      const std::optional<QUuid>& categoryId = std::nullopt,
      const std::optional<QByteArray>& sourceAppIconData = std::nullopt);
  // The caller has started security-scoped access to the files; the item ends it.
  static ClipboardItemPtr initWithFiles(
      const Basics& basics, const QList<QUrl>& fileURLs,
      const std::optional<QUrl>& sourceURL = std::nullopt,
      const std::optional<QUuid>& categoryId = std::nullopt,
      const std::optional<QByteArray>& sourceAppIconData = std::nullopt);
  static ClipboardItemPtr initWithImages(const Basics& basics, const QList<QImage>& images,
                                         const std::optional<QUrl>& sourceURL = std::nullopt,
                                         const std::optional<QUuid>& categoryId = std::nullopt);
  // An object copy. Without representations it is an item of image bytes with optional text.
  static ClipboardItemPtr initWithRepresentations(
      const Basics& basics,
      const std::optional<PasteboardRepresentations>& rawPasteboardRepresentations,
      const std::optional<QString>& content = std::nullopt,
      const std::optional<QByteArray>& rtfData = std::nullopt,
      const std::optional<QByteArray>& originalImageData = std::nullopt,
      const std::optional<QString>& originalImageFormat = std::nullopt,
      const std::optional<QByteArray>& sourceAppIconData = std::nullopt,
      const std::optional<QUrl>& sourceURL = std::nullopt,
      const std::optional<QUuid>& categoryId = std::nullopt);

  // Ends the security-scoped access the item holds.
  ~ClipboardItem();
  ClipboardItem(const ClipboardItem&) = delete;
  ClipboardItem& operator=(const ClipboardItem&) = delete;

  // ---- The record ----------------------------------------------------------------------
  // A snapshot of the stored fields: a copy that stays as it is while the item changes later,
  // safe to hand to another thread. Made on each call; who only reads the fields on the main
  // thread reads fields() instead.
  std::shared_ptr<const Record> record() const { return std::make_shared<const Record>(m_record); }
  // The stored fields as the item holds them now, changed in place by the setters (main thread).
  const Record& fields() const { return m_record; }
  // Gives the items copies of their values made by the calling thread, in place of those they
  // were made with, and changes nothing else; the former values move to `former`. The load
  // makes its items on a thread of its own, where their values lie scattered page by page among
  // the rows it read and then freed, and keep those pages resident; copied on the main thread
  // as the history takes them, they leave the load's heap empty for the system to take back.
  // The former values are best freed together once every copy is made: freed and made in
  // turn, each copy would take the block its item's former value had just left. Only for items
  // no other thread reads yet.
  static void copyValuesAnew(std::span<ClipboardItem* const> items, Record::FormerValues& former);
  // Whether the item keeps values of its own on the heap, for copyValuesAnew to copy.
  bool holdsValues() const { return m_record.holdsValues(); }

  const QUuid& id() const { return m_record.id; }
  // The text. A text kept in the store is read from it on first use and stays readable here at
  // least until the event loop next runs (a small cache by bytes keeps the recent ones); when
  // that read fails the value is absent (see readContent to learn why). A short text held one
  // byte a character (Record::textIsDisplay) is made the same way, without a read.
  const std::optional<QString>& content() const {
    const Record& r = m_record;
    return r.contentInStore() || r.textIsDisplay() ? storedContent(nullptr) : r.held.string();
  }
  // Whether the text is kept in the store instead of in memory (see Record::contentInStore).
  bool isContentInStore() const { return m_record.contentInStore(); }
  // Reads a text kept in the store now: false with `error` when that fails (the caller reports
  // it). True at once for any other item.
  bool readContent(QString* error = nullptr) const;
  // Takes the text, image bytes and rich text back into memory for good (for an item about to
  // leave the store, or to be written elsewhere). False with `error` when they cannot be read.
  bool holdContentInMemory(QString* error = nullptr);
  // Keeps the text in the store instead of in memory when it is not short (kContentInStoreFrom),
  // however it is held, and the item a plain text whose row holds it (an item just loaded from
  // the store). Works out first what the item needs of the whole text. The record keeps its revision: its value is unchanged. True when done.
  bool keepContentInStore();
  // The head of a text kept in the store as a row's height estimate reads it: the lengths of the
  // first paragraphs (parts between line feeds) of the first kTextHeadUnits UTF-16 units of its
  // display text, and whether more paragraphs follow. Kept from when the text left memory, so
  // that laying out a list of such rows reads none of them back; absent for any other item.
  static constexpr qsizetype kTextHeadUnits = 501;
  struct TextHead {
    static constexpr int kMaxParagraphs = 6;
    std::array<quint16, kMaxParagraphs> lengths{};
    int count = 0;
    bool more = false;
  };
  std::optional<TextHead> storedTextHead() const;
  // Whether the image bytes or the rich text are kept in the store (see Record::imageInStore).
  bool areBytesInStore() const { return m_record.imageInStore || m_record.rtfInStore; }
  // Reads the image bytes and rich text kept in the store now: false with `error` when that
  // fails. True at once when none are kept there.
  bool readBytes(QString* error = nullptr) const;
  // Keeps the image bytes and the rich text in the store instead of in memory, for an item just
  // loaded from its row that holds them (no files, not concealed; bytes too small to matter
  // stay). The record keeps its revision: its value is unchanged. True when done.
  bool keepBytesInStore();
  // Length of the text in UTF-16 units, 0 without text; never reads the store.
  qsizetype contentLength() const {
    const Record::HeldText& held = m_record.held;
    switch (held.kind()) {
      case Record::HeldText::Kind::none: return 0;
      case Record::HeldText::Kind::string: return held.string()->size();
      case Record::HeldText::Kind::latin1: return held.latin1().size();
      case Record::HeldText::Kind::inStore: return qsizetype(held.storedLength());
    }
    return 0;
  }
  // Whether the item's text is exactly `text` (a text kept in the store is read only when the
  // lengths agree).
  bool contentEquals(const QString& text) const {
    if (!m_hasContent || contentLength() != text.size()) return false;
    if (m_record.textIsDisplay()) return QLatin1String(m_record.held.latin1()) == text;
    const std::optional<QString>& mine = content();
    return mine && *mine == text;
  }
  // The rich text. Kept in the store (see keepBytesInStore), it is read from it as content() is
  // (absent when that read fails): hasRtfData() tells whether there is one without reading.
  const std::optional<QByteArray>& rtfData() const {
    if (m_record.rtfInStore) return storedBytes(nullptr).rtfData;
    return m_record.rtfData();
  }
  bool hasRtfData() const { return m_record.rtfInStore || m_record.rtfData().has_value(); }
  std::optional<QString> normalizedContent() const;
  bool cachedIsSingleURL() const { return m_record.cachedIsSingleURL; }
  const std::optional<QString>& cachedHexString() const { return m_record.cachedHexString(); }
  // The text as the list shows it: the text, its first part when it is long, bullets when it is
  // concealed; made when asked. Of a text kept in the store it is made from the text read back
  // (cached, see content()), empty when that read fails: only the rows shown ask for it.
  QString displayContent() const;
  const std::optional<QUrl>& fileURL() const { return m_record.fileURL(); }
  const std::optional<QByteArray>& fileData() const { return m_record.fileData(); }
  const std::optional<QString>& filename() const { return m_record.filename(); }
  const std::optional<QList<QUrl>>& fileURLs() const { return m_record.fileURLs(); }
  const std::optional<QList<QImage>>& images() const { return m_record.images(); }
  const QDateTime& date() const { return m_record.date; }
  bool isPinned() const { return m_record.isPinned; }
  const std::optional<QString>& sourceAppBundleIdentifier() const {
    return m_record.sourceAppBundleIdentifier;
  }
  const std::optional<QUrl>& sourceURL() const { return m_record.sourceURL(); }
  const std::optional<QUuid>& categoryId() const { return m_record.categoryId(); }
  // A new copy is shown while its application's icon is still being looked up; once the
  // lookup has its answer, that is the icon.
  const std::optional<QByteArray>& sourceAppIconData() const {
    const auto& lookup = m_record.sourceAppIconLookup();
    if (!m_record.sourceAppIconData && lookup.valid() &&
        lookup.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
      return lookup.get();
    return m_record.sourceAppIconData;
  }
  const std::optional<QString>& sourceDevice() const { return m_record.sourceDevice; }
  const std::optional<QString>& customTag() const { return m_record.customTag(); }
  const std::optional<qint64>& storedImageDataSize() const { return m_record.storedImageDataSize(); }
  bool isConcealed() const { return m_record.isConcealed; }
  // The image bytes, read from the store when kept there (as rtfData). hasOriginalImageData()
  // and originalImageByteCount() (-1 without bytes) never read the store.
  const std::optional<QByteArray>& originalImageData() const {
    if (m_record.imageInStore) return storedBytes(nullptr).imageData;
    return m_record.originalImageData();
  }
  bool hasOriginalImageData() const {
    return m_record.imageInStore || m_record.originalImageData().has_value();
  }
  qsizetype originalImageByteCount() const { return imageByteCount(); }
  const std::optional<QString>& originalImageFormat() const {
    return m_record.originalImageFormat();
  }
  bool isAccessingSecurityScopedResource() const { return m_isAccessingSecurityScopedResource; }
  const std::optional<PasteboardRepresentations>& rawPasteboardRepresentations() const {
    return m_record.rawPasteboardRepresentations();
  }
  const std::optional<QString>& linkPreviewCanonicalURL() const {
    return m_record.linkPreviewCanonicalURL();
  }
  const std::optional<QString>& ocrProcessingStatus() const {
    return m_record.ocrProcessingStatus();
  }
  const std::optional<QString>& extractedTextCache() const { return m_record.extractedTextCache(); }
  bool hasPersistedImageData() const { return m_record.hasPersistedImageData; }
  // A stamp that changes with every change of the record (and differs between items): who keeps
  // values derived from the record compares it to see whether they are still current.
  quint64 revision() const { return m_revision; }
  // The newest stamp handed out to any item: while it stays the same, no item was made and no
  // record changed.
  static quint64 latestRevision();

  // ---- Mutators (main thread) ----------------------------------------------------------
  void setDate(const QDateTime& date);
  void setIsPinned(bool isPinned);
  void setCategoryId(const std::optional<QUuid>& categoryId);
  void setSourceDevice(const std::optional<QString>& sourceDevice);
  // The source application's icon (PNG), as the icon repair stored it in the item's row.
  void setSourceAppIconData(const std::optional<QByteArray>& icon);
  void setCustomTag(const std::optional<QString>& customTag);
  // Also empties the memory-size caches.
  void setStoredImageDataSize(const std::optional<qint64>& size);
  // A concealed text is held as a string in memory.
  void setIsConcealed(bool isConcealed);
  void setOriginalImageData(const std::optional<QByteArray>& data);
  void setOriginalImageFormat(const std::optional<QString>& format);
  void setIsAccessingSecurityScopedResource(bool accessing);
  void setRawPasteboardRepresentations(
      const std::optional<PasteboardRepresentations>& representations);
  void setLinkPreviewCanonicalURL(const std::optional<QString>& url);
  void setOcrProcessingStatus(const std::optional<QString>& status);
  void setExtractedTextCache(const std::optional<QString>& text);
  void setHasPersistedImageData(bool has);

  // Sets _cachedLinkPreview to the summary of the stored preview.
  void updateLinkPreviewCache(const LinkPreviewCache& cache);
  // Ends the security-scoped access to the item's files that the item holds (see
  // isAccessingSecurityScopedResource, which it clears). Runs at destruction.
  void stopAccessingSecurityScopedResource();
  // Drops originalImageData when a file can supply the image again.
  void releaseImageDataIfFileBacked();

  // ---- Content kinds and display -------------------------------------------------------
  QImage image() const;
  bool isImage() const;
  bool hasText() const { return m_hasContent; }
  // The code test of the categories on the whole text (Category::looksLikeCode), and the same
  // for a text of at most 10,000 characters (false for a longer one); worked out as a text that
  // is kept in the store is loaded; none until then.
  std::optional<bool> looksLikeCode() const {
    if (!(m_record.codeTests & Record::kCodeTested)) return std::nullopt;
    return bool(m_record.codeTests & Record::kLooksLikeCode);
  }
  std::optional<bool> looksLikeShortCode() const {
    if (!(m_record.codeTests & Record::kShortCodeTested)) return std::nullopt;
    return bool(m_record.codeTests & Record::kLooksLikeShortCode);
  }
  void setLooksLikeCode(std::optional<bool> code, std::optional<bool> shortCode) {
    quint8 bits = 0;
    if (code) bits |= Record::kCodeTested | (*code ? Record::kLooksLikeCode : 0);
    if (shortCode) bits |= Record::kShortCodeTested | (*shortCode ? Record::kLooksLikeShortCode : 0);
    m_record.codeTests = bits;
  }
  bool isPlainText() const;
  bool isFile() const;
  bool isFileMissing() const;
  bool isFileAvailable() const;
  bool isAudioFile() const;
  bool isVideoFile() const;
  bool isFromAnotherDevice() const;
  bool hasProprietaryRepresentation() const;
  bool isObjectCopy() const;
  QString objectKindLabel() const;
  QString summaryText() const;
  QColor appColor(ColorScheme scheme) const;
  qint64 memorySizeBytes() const;

  // ---- Duplicate tests -----------------------------------------------------------------
  // The content test of adding an item and of the cloud merge.
  bool hasSameContent(const ClipboardItem& other) const;
  // The equality test of the second pass of adding an item.
  bool matches(const ClipboardItem& other) const;
  // The hash of the comparison form of the text, 0 without text: texts the content test or the
  // equality test take as the same have the same hash.
  size_t comparisonHash() const;
  // The hash of the comparison form trimmed of white space and line breaks, 0 without text: texts
  // that are the same once trimmed have the same hash. For a text with nothing to trim it is
  // comparisonHash().
  size_t trimmedComparisonHash() const;

  // ---- The comparison form of a text, worked out ahead -----------------------------------
  using ComparisonKey = TextKey;
  // The comparison form of an item holding `content`. Safe on any thread.
  static ComparisonKey comparisonKeyOf(const QString& content);
  // The bytes of `text` in UTF-8 (a lone surrogate as the three of its replacement), without
  // encoding it.
  static qsizetype utf8LengthOf(const QString& text);
  // Whether the comparison form of the item's text has been worked out (or what the duplicate
  // tests need of it, for a text kept in the store).
  bool hasComparisonKey() const { return m_hasTextKey || m_record.contentInStore(); }
  // Takes `key` as the item's comparison form when it was made for the item's current record
  // (`revision`), the item has text and none was worked out yet. Main thread.
  bool adoptComparisonKey(quint64 revision, ComparisonKey&& key);

  // ---- Process-wide helpers ------------------------------------------------------------
  // This computer's name as items record it in sourceDevice ("This computer" when the system
  // gives none).
  static QString localHostName();
  // Replaces the host name in tests; an absent value restores the system's.
  static void setLocalHostNameOverride(const std::optional<QString>& name);

  // Reads the text of the item `id` from the store: absent with `error` set when it cannot.
  using StoredContentReader = std::function<std::optional<QString>(const QUuid& id, QString* error)>;
  // Installs the reader of texts kept in the store (none: such texts cannot be read, and
  // keepContentInStore declines). Main thread, before items keep texts in the store.
  static void setStoredContentReader(StoredContentReader reader);
  static bool hasStoredContentReader();
  // Texts read from the store so far in this process, and the bytes the cache of read texts
  // holds now (for tests and diagnostics).
  static quint64 storedContentReads();
  static qsizetype cachedStoredContentBytes();
  // Most bytes (UTF-16) of texts read from the store that stay cached.
  static constexpr qsizetype kStoredContentCacheBytes = 8 * 1024 * 1024;
  // The image bytes and rich text of an item kept in the store.
  struct StoredBytes {
    std::optional<QByteArray> imageData;
    std::optional<QByteArray> rtfData;
  };
  // Reads the image bytes and rich text of the item `id` from its row: absent with `error` set
  // when it cannot.
  using StoredBytesReader = std::function<std::optional<StoredBytes>(const QUuid& id, QString* error)>;
  // Installs the reader of bytes kept in the store (none: keepBytesInStore declines). Main
  // thread, before items keep bytes in the store.
  static void setStoredBytesReader(StoredBytesReader reader);
  static bool hasStoredBytesReader();
  // Reads the bytes of the item `id` through the installed reader, without the cache (for work
  // off the main thread). Absent with `error` when it cannot.
  static std::optional<StoredBytes> readStoredBytes(const QUuid& id, QString* error = nullptr);
  // Reads of stored bytes so far in this process, and the bytes their cache holds now.
  static quint64 storedBytesReads();
  static qsizetype cachedStoredBytes();
  // Most bytes read from the store that stay cached.
  static constexpr qsizetype kStoredBytesCacheBytes = 16 * 1024 * 1024;
  // Image bytes and rich texts smaller than this together stay in memory.
  static constexpr qsizetype kBytesInStoreFrom = 2048;

  // Watches the items whose record changes after they were made (a setter on an item held by
  // a ClipboardItemPtr, on the main thread), for those who keep track of unsaved items. Made
  // and read on the main thread; may be destroyed on any thread.
  class ChangeJournal {
   public:
    ChangeJournal();
    ~ChangeJournal();
    ChangeJournal(const ChangeJournal&) = delete;
    ChangeJournal& operator=(const ChangeJournal&) = delete;
    // The addresses of the items changed since the last take (an item may be listed more than
    // once), and whether some were missed (the journal overflowed): then any item may have
    // changed. An address is only to be compared with those of live items, never followed: an
    // item destroyed since may have left its address to a newer one, which is then taken for
    // changed as well.
    std::vector<const ClipboardItem*> take(bool* missed);

   private:
    friend class ClipboardItem;
    std::vector<const ClipboardItem*> m_changed;
    bool m_missed = false;
  };

  // Texts of at least this many UTF-16 units stay in the store once their row holds them (a row
  // that shows one reads it back): a shorter one takes about the room of what the item would keep
  // instead to find it there.
  static constexpr qsizetype kContentInStoreFrom = 33;

  // The fixed extension and type tables of the content kinds.
  static const QStringList& audioFileExtensions();
  static const QStringList& videoFileExtensions();
  static const QStringList& proprietaryTypePrefixes();

  // ---- Caches (in memory only; main thread) --------------------------------------------
  // What the list and the preview work out for the rows they show, kept apart from the item:
  // only the items that were shown carry it.
  struct Caches {
    OutOfLine<AttributedString> _cachedAttributedString;
    OutOfLine<QString> _cacheKey;
    OutOfLine<QFont> _cachedFont;
    OutOfLine<QColor> _cachedTextColor;
    OutOfLine<AttributedString> _cachedRichTextPreview;
    std::optional<bool> _cachedRichTextNeedsContrastBg;
    OutOfLine<QString> _cachedFormattedMemorySize;
    // memorySizeBytes(), emptied with the formatted size.
    std::optional<qint64> _cachedMemorySizeBytes;
    std::optional<bool> _hasLinks;
    int _linkCount = 0;
    OutOfLine<QDateTime> _linkAnalyzedAt;
    OutOfLine<LinkPreviewCache> _cachedLinkPreview;
    bool _linkPreviewCacheValid = false;
    OutOfLine<QColor> _cachedAppColorLight;
    OutOfLine<QColor> _cachedAppColorDark;
    // The item's own: the canonical composition of its text, only when it differs from the
    // text, and the hexadecimal SHA-256 of its image bytes (see imageDigest); neither is
    // emptied with the rest.
    OutOfLine<QString> keyNfc;
    OutOfLine<QString> imageDigest;
  };
  // The caches, made on first use.
  Caches& caches() const {
    if (!m_caches) m_caches = std::make_unique<Caches>();
    return *m_caches;
  }
  // The caches when they were ever made (for who only empties them), else null.
  Caches* existingCaches() const { return m_caches.get(); }
  // Empties the rendered text of the row (attributed and rich-text previews, font, colour) and
  // the remembered smart-category summary; they are made again when next shown.
  void resetTextCaches();

 private:
  ClipboardItem(const Basics& basics);
  static ClipboardItemPtr make(const Basics& basics);

  Record& mutableRecord();
  void setContent(const std::optional<QString>& content);
  // Holds the text one byte a character when it is short, not concealed and made of characters
  // below U+0100 only, as a string otherwise.
  void updateHeldText();
  // The text has white space or a line break at either end (a text held in memory).
  bool heldTextHasSpaceAtAnEnd() const;
  // The display text of `text`: the text, or its first part when it is long; empty for none.
  static QString displayTextOf(const std::optional<QString>& text);

  const std::optional<QString>& storedContent(QString* error) const;
  // The bytes kept in the store, read on first use and cached (see StoredBytesCache).
  const StoredBytes& storedBytes(QString* error) const;
  void forgetStoredBytes() const;
  friend struct StoredBytesCache;
  void noteChanged();
  qsizetype imageByteCount() const;
  qsizetype rtfByteCount() const;
  // Drops the cached text of the item (read from the store, or widened from its bytes): called
  // before the text changes how it is held, as the cache goes by the way it is held.
  void forgetStoredContent() const;
  friend struct StoredContentCache;
  // The duplicate test of two texts of which one at least is kept in the store: the cheap
  // comparisons first, the texts read only when those leave them possibly equal. `skipLarge`
  // gives up on texts too long to compare (as the content test does).
  bool sameStoredText(const ClipboardItem& other, bool skipLarge) const;
  // The grapheme count and hash of the comparison form, without reading the store.
  std::pair<qsizetype, size_t> countAndHash() const;

  // Works out the comparison form unless it is known.
  void ensureTextKey() const;
  void takeTextKey(TextKey&& key) const;
  // The canonical composition of the text: the text itself when it is composed already.
  const QString& comparisonText() const;
  // Both items hold texts whose canonical compositions are equal, and the text is not too long
  // to be compared (the content test for texts).
  bool sameComposedText(const ClipboardItem& other) const;
  // The canonical compositions of the two texts are equal; a text held one byte a character is
  // compared as it is held.
  bool sameComparisonText(const ClipboardItem& other) const;
  // The hexadecimal SHA-256 of originalImageData, worked out on first use.
  const QString& imageDigest() const;
  // Both items carry image bytes and the SHA-256 digests of the bytes are equal.
  bool sameImageBytes(const ClipboardItem& other) const;

  quint64 m_revision = 0;
  mutable std::unique_ptr<Caches> m_caches;
  // Held in the item itself: one allocation an item (record() copies it for a snapshot).
  Record m_record;
};

// The record's text and its flags share one field (see Record::held), and the rarely set fields
// (categoryId among them) are in the block of extras: the record takes 96 bytes. The item holds it,
// and with its own fields packed (the byte counts of bytes kept in the store in the record's
// extras, the trimmed hash of a text kept in the store in the record's text field, the code tests
// beside the record's flags, a 32-bit text hash) it takes a block of 160 bytes with its
// reference counts in the items' pool, where an item and a record of its own took a block of
// 112 and one of 128 bytes of the allocator's heaps.
static_assert(sizeof(void*) != 8 || sizeof(ClipboardItem::Record) <= 96);
static_assert(sizeof(void*) != 8 || sizeof(ClipboardItem) <= 144);
