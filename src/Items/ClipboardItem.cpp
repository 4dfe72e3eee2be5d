// SPDX-License-Identifier: GPL-3.0-or-later
#include "Items/ClipboardItem.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <QSet>
#include <QStringDecoder>
#include <QSysInfo>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "Base/BlockPool.h"
#include "Base/CopiedFile.h"
#include "Base/Dispatch.h"
#include "Base/FileBookmark.h"
#include "Base/ImageBytes.h"
#include "Base/ImageKind.h"
#include "Base/SHA256Digest.h"
#include "Diagnostics/DebugLog.h"
#include "Diagnostics/LogText.h"
#include "Text/TextClassification.h"

namespace {

// Builds clipboard history items from text, pictures, files or raw representations, derives their
// display texts and sizes, and decides whether two items hold the same thing. A text is held as a
// string, as one byte a character, or only in the store, with its length, hash and paragraph head
// left in memory. Texts and bytes in the store come back through installed reader callbacks into
// caches keyed by the item's address, which are trimmed later on the event loop. Changes of a
// record's value go through mutableRecord(), which gives a new revision and tells the change
// journals; moving a value between memory and store does neither.
constexpr qsizetype kDisplayLengthLimit = 500;
// Image bytes from this size on that go to the store keep what their header says (see
// summaryText): reading them back for it would take the main thread tens of milliseconds.
constexpr qsizetype kImageHeaderKeptFrom = qsizetype(1) << 20;
// Declared ahead because keepBytesInStore() calls it long before its definition near
// summaryText().
bool hasImageHeader(const std::optional<QByteArray>& bytes);
// Caps the bullets of displayContent(): a concealed text of 5 characters shows 5, one of 300 shows
// 12, so the length of longer texts does not show.
constexpr qsizetype kConcealedBulletLimit = 12;
// Counted in grapheme clusters: from here on hasSameContent() compares the hashes of two keyed
// texts before the texts themselves.
constexpr qsizetype kHashPrecheckFrom = 5001;
// Also in grapheme clusters: from here on hasSameContent() answers "not the same" without
// accepting a match, while matches() still compares the texts in full.
constexpr qsizetype kLargeTextFrom = 50001;

// Guards g_hostNameOverride, which localHostName() reads and setLocalHostNameOverride() writes.
QMutex g_hostNameMutex;
std::optional<QString> g_hostNameOverride;

// The last path component of a URL's path, as a path API would give it ("/" for the root).
QString lastPathComponent(const QUrl& url) {
  // Trailing slashes go first, so "/a/b/" gives "b". The loop stops at one character, which keeps
  // the root "/" from becoming empty.
  QString path = url.path();
  while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
  if (path == QLatin1String("/")) return path;
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  // A path without any slash is its own last component.
  return slash < 0 ? path : path.mid(slash + 1);
}

// The lower-cased extension of the URL's last path component; empty when there is none.
QString lowerPathExtension(const QUrl& url) {
  const QString name = lastPathComponent(url);
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  // A dot in first place marks a hidden file and one in last place has nothing after it, so
  // ".profile" and "notes." have no extension, while "a.tar.GZ" gives "gz".
  if (dot <= 0 || dot == name.size() - 1) return QString();
  return name.mid(dot + 1).toLower();
}

QString localPath(const QUrl& url) { return url.isLocalFile() ? url.toLocalFile() : url.path(); }

bool isReachableFile(const QUrl& url) {
  // A URL that is not a local file is never reachable, so isFileMissing() reports an item with
  // such a URL as missing.
  if (!url.isLocalFile()) return false;
  const QString path = url.toLocalFile();
  return !path.isEmpty() && QFileInfo::exists(path);
}

// The size the attributes of the file at `path` give, 0 when there is no file.
qint64 fileSizeAt(const QString& path) {
  if (path.isEmpty()) return 0;
  const QFileInfo info(path);
  return info.exists() ? info.size() : 0;
}

// The bytes of an uncompressed 32-bit bitmap of the image (what a TIFF of it holds).
qint64 bitmapByteCount(const QImage& image) {
  if (image.isNull()) return 0;
  // The factors are widened before they are multiplied: 40,000 × 40,000 × 4 is 6,400,000,000, more
  // than an int can hold.
  return qint64(image.width()) * qint64(image.height()) * 4;
}

std::optional<QByteArray> encodePNG(const QImage& image) {
  if (image.isNull()) return std::nullopt;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly)) return std::nullopt;
  // A save that succeeds but writes nothing counts as a failure too, so a caller that gets bytes
  // has at least one.
  if (!image.save(&buffer, "PNG") || bytes.isEmpty()) return std::nullopt;
  return bytes;
}

QString firstGraphemes(const QString& text, qsizetype count) {
  // Below the combining marks every character is one grapheme cluster except a CR LF pair, so
  // the clusters are counted by hand when the characters that decide them (at most two per
  // cluster, and the one after the last) all lie there.
  const qsizetype decisive = std::min(text.size(), 2 * count + 1);
  // For a limit of 500 clusters at most 1,001 characters are looked at. The one after the last
  // cluster matters because a combining mark there would still belong to that cluster.
  bool simple = true;
  for (qsizetype i = 0; i < decisive && simple; ++i) simple = text.at(i).unicode() < 0x300;
  if (simple) {
    qsizetype taken = 0;
    qsizetype i = 0;
    while (i < text.size() && taken < count) {
      // A CR LF pair advances by two but counts once: for "a\r\nb" and a limit of 2, i goes to 1
      // and then 3, and the result is "a\r\n".
      i += (text.at(i) == QLatin1Char('\r') && i + 1 < text.size() &&
            text.at(i + 1) == QLatin1Char('\n'))
               ? 2
               : 1;
      ++taken;
    }
    // Fewer clusters than asked for means the text ran out, so it is returned whole and shares its
    // memory.
    return taken < count ? text : text.left(i);
  }
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype taken = 0;
  qsizetype end = 0;
  while (taken < count) {
    const qsizetype next = finder.toNextBoundary();
    // The finder gives -1 once it is past the end: the text has fewer clusters than asked for.
    if (next < 0) return text;
    end = next;
    ++taken;
  }
  return text.left(end);
}

// True when every code unit lies below the combining marks (U+0300): such a text is in NFC
// already, and each of its characters is one grapheme cluster except a CR LF pair.
bool isBelowCombiningMarks(const QString& text) {
  // Works through the text in 64-bit words, each holding four 16-bit characters, and finishes the
  // last one to three singly.
  const QChar* at = text.constData();
  const QChar* const end = at + text.size();
  // Four characters at a time: a character from U+0300 on has a high byte of 3 or more, which
  // adding 0xFD carries into bit 8 of its lane.
  constexpr quint64 kHighBytes = 0x00FF00FF00FF00FFull;
  // A high byte of 0x03 gives 0x03 + 0xFD = 0x100 and sets bit 8; 0x02 gives 0xFF and does not.
  // The largest sum, 0xFF + 0xFD = 0x1FC, still fits in 16 bits, so no lane carries into its
  // neighbour.
  constexpr quint64 kAdd = 0x00FD00FD00FD00FDull;
  constexpr quint64 kCarries = 0x0100010001000100ull;
  for (; end - at >= 4; at += 4) {
    quint64 word;
    // memcpy reads the word without asking for 8-byte alignment, which a position inside a string
    // need not have.
    std::memcpy(&word, at, sizeof word);
    if ((((word >> 8) & kHighBytes) + kAdd) & kCarries) return false;
  }
  for (; at < end; ++at) {
    if (at->unicode() >= 0x300) return false;
  }
  return true;
}

// True when every character lies below U+0100 (the text reads back unchanged from Latin-1).
bool isLatin1(const QString& text) {
  const QChar* at = text.constData();
  const QChar* const end = at + text.size();
  // The mask picks the high byte of each of the four characters; one that is not zero means a
  // character from U+0100 on.
  constexpr quint64 kHighBytes = 0xFF00FF00FF00FF00ull;
  for (; end - at >= 4; at += 4) {
    quint64 word;
    std::memcpy(&word, at, sizeof word);
    if (word & kHighBytes) return false;
  }
  for (; at < end; ++at) {
    if (at->unicode() >= 0x100) return false;
  }
  return true;
}

// A character of a text held one byte a character is white space or a line break (the test of
// the text's classification).
bool isSpaceUnit(char unit) { return QChar(uchar(unit)).isSpace(); }
// With this overload and the one for bytes, trimmedRange() serves both held forms. The byte goes
// through uchar, so 0xA0 is read as U+00A0 and not as a negative number.
bool isSpaceUnit(QChar unit) { return unit.isSpace(); }

// Where a text trimmed of white space and line breaks at both ends lies in it: its start and
// length (0 for a blank text), as the text's classification trims it.
template <typename Unit>
std::pair<qsizetype, qsizetype> trimmedRange(const Unit* text, qsizetype size) {
  // For "  ab " the start stops at 2 and the end at 4, which gives {2, 2}. For a blank text the
  // start runs to the end, so the length is 0 and the start is of no use to the caller.
  qsizetype start = 0;
  qsizetype end = size;
  while (start < end && isSpaceUnit(text[start])) ++start;
  while (end > start && isSpaceUnit(text[end - 1])) --end;
  return {start, end - start};
}

// The hash of a comparison form: 32 bits, as the item keeps it (every hash of a text that is
// compared with an item's comes from here).
size_t textHash(QStringView text) { return size_t(quint32(qHash(text))); }

// The hash of `text` trimmed of white space and line breaks, given the hash of the whole text:
// only a text with something to trim is hashed again.
size_t trimmedHashOf(const QString& text, size_t wholeHash) {
  // The test for an empty text comes first because front() and back() need at least one character.
  // "abc" keeps the hash passed in, while " abc" is hashed again as "abc".
  if (text.isEmpty() || (!text.front().isSpace() && !text.back().isSpace())) return wholeHash;
  return textHash(QStringView(text).trimmed());
}

// The grapheme clusters of a text below the combining marks: its characters, a CR LF pair
// counting once. (One branch-free pass: the compiler vectorizes it.)
qsizetype graphemeCountBelowCombiningMarks(const QString& text) {
  const char16_t* const at = reinterpret_cast<const char16_t*>(text.constData());
  const qsizetype size = text.size();
  qsizetype pairs = 0;
  // Starts at 1 so that the character before is always inside the text; an empty text skips the
  // loop. "a\r\nb" has 4 characters and 1 pair, so 3 clusters. The single & evaluates both tests
  // and so avoids a branch.
  for (qsizetype i = 1; i < size; ++i) pairs += (at[i] == u'\n') & (at[i - 1] == u'\r');
  return size - pairs;
}

qsizetype graphemeCount(const QString& text) {
  if (isBelowCombiningMarks(text)) return graphemeCountBelowCombiningMarks(text);
  // The slow way, for texts with characters from U+0300 on: each step that finds a boundary closes
  // one cluster, and the -1 at the end is not counted.
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype count = 0;
  while (finder.toNextBoundary() >= 0) ++count;
  return count;
}

// The order counts: the same URLs in another order are a different list.
bool listsEqual(const QList<QUrl>& a, const QList<QUrl>& b) { return a == b; }

// Capitalizes the first letter of each word (a word starts after any character that is neither
// a letter nor a digit) and lower-cases the rest.
QString capitalized(const QString& text) {
  // "my-app2go" becomes "My-App2go": the hyphen starts a new word, while the digit belongs to the
  // word it stands in.
  QString result = text.toLower();
  bool atWordStart = true;
  for (qsizetype i = 0; i < result.size(); ++i) {
    const QChar c = result.at(i);
    if (c.isLetterOrNumber()) {
      if (atWordStart) result[i] = c.toUpper();
      atWordStart = false;
    } else {
      atWordStart = true;
    }
  }
  return result;
}

}  // namespace

// ---- Texts kept in the store ------------------------------------------------------------

namespace {

// Guards g_reader. The separate atomic flag lets hasStoredContentReader() answer without taking
// the lock.
QMutex g_readerMutex;
ClipboardItem::StoredContentReader g_reader;
std::atomic<bool> g_hasReader{false};
std::atomic<quint64> g_storedReads{0};

}  // namespace

qsizetype ClipboardItem::utf8LengthOf(const QString& text) {
  // One, two or three bytes by the unit's value, a surrogate pair four: branch-free passes the
  // compiler vectorizes (long texts are measured as the history loads).
  const char16_t* const at = reinterpret_cast<const char16_t*>(text.constData());
  const qsizetype size = text.size();
  qsizetype extra = 0;
  // Adds one byte from U+0080 on and another from U+0800 on. The two halves of a surrogate pair
  // thus count 3 + 3 = 6, and the pair pass takes 2 off again to reach the 4 bytes UTF-8 needs.
  for (qsizetype i = 0; i < size; ++i) extra += qsizetype(at[i] >= 0x80) + qsizetype(at[i] >= 0x800);
  qsizetype pairs = 0;
  for (qsizetype i = 1; i < size; ++i)
    pairs += qsizetype((at[i - 1] & 0xFC00) == 0xD800) & qsizetype((at[i] & 0xFC00) == 0xDC00);
  return size + extra - 2 * pairs;
}

// The texts read from the store, least recently used first out once they hold more than
// kStoredContentCacheBytes. Eviction waits for the event loop, so that a text handed out by
// ClipboardItem::content() stays valid for the rest of the caller's work. The short texts held
// one byte a character, made into strings for content(), have a cache of their own, smaller:
// making them again costs no read.
struct StoredContentCache {
  static StoredContentCache& shared() {
    // Allocated and never freed: an item destroyed together with other statics still calls
    // remove() on it.
    static StoredContentCache* cache = new StoredContentCache(ClipboardItem::kStoredContentCacheBytes);
    return *cache;
  }
  static StoredContentCache& widened() {
    static StoredContentCache* cache = new StoredContentCache(kWidenedContentCacheBytes);
    return *cache;
  }
  // The choice follows the form the item holds at this moment. Whoever changes that form must
  // therefore forget the cached text first, or the entry is left behind in the other cache.
  static StoredContentCache& of(const ClipboardItem* item) {
    return item->m_record.textIsDisplay() ? widened() : shared();
  }
  static constexpr qsizetype kWidenedContentCacheBytes = 512 * 1024;

  explicit StoredContentCache(qsizetype limit) : limit(limit) {}

  // The text cached for `item`, now its most recent use; null when there is none. Entries are
  // nodes of the map: handing one out never moves the others.
  const std::optional<QString>* find(const ClipboardItem* item) {
    // The lock covers the lookup only. The pointer handed out stays good until the entry is
    // removed, replaced or trimmed.
    QMutexLocker lock(&mutex);
    const auto it = entries.find(item);
    if (it == entries.end()) return nullptr;
    // The clock only goes up, so a smaller number means an older use; trim() sorts by it.
    it->second.use = ++clock;
    return &it->second.text;
  }

  const std::optional<QString>& insert(const ClipboardItem* item, QString&& text) {
    QMutexLocker lock(&mutex);
    // Makes an empty entry for a new item and finds the old one if two threads missed the cache
    // and both insert.
    Entry& entry = entries[item];
    // The old text is taken off before the new one is added, so a replacement is not counted
    // twice. A text of 1,000 characters replaced by one of 1,200 changes the total by -2,000 +
    // 2,400 bytes.
    bytes -= entry.text ? entry.text->size() * 2 : 0;
    entry.text = std::move(text);
    entry.use = ++clock;
    bytes += entry.text->size() * 2;
    // The flag keeps one trim in the queue at a time, however many inserts go over the limit
    // before the event loop runs it.
    if (bytes > limit && !trimPosted) {
      trimPosted = true;
      Dispatch::mainAsync([this] { trim(); });
    }
    return entry.text;
  }

  void remove(const ClipboardItem* item) {
    QMutexLocker lock(&mutex);
    const auto it = entries.find(item);
    if (it == entries.end()) return;
    // Must mirror what insert() added, or the total drifts away from the entries and trimming
    // starts too early or too late.
    bytes -= it->second.text ? it->second.text->size() * 2 : 0;
    entries.erase(it);
  }

  void trim() {
    QMutexLocker lock(&mutex);
    // Cleared before the early return, so that a later insert can post a trim again even when this
    // one finds nothing to do.
    trimPosted = false;
    // Removals since the trim was posted may have brought the total under the limit already.
    if (bytes <= limit) return;
    std::vector<std::pair<quint64, const ClipboardItem*>> order;
    order.reserve(entries.size());
    for (const auto& [item, entry] : entries) order.emplace_back(entry.use, item);
    std::sort(order.begin(), order.end());
    for (const auto& [use, item] : order) {
      // Goes down to half the limit and not just below it, so that the next insert does not post a
      // trim at once. The cache of widened texts, with its 512 KiB, stops evicting at 256 KiB or
      // less.
      if (bytes <= limit / 2) break;
      // Found for certain: the lock has been held since the list was filled.
      const auto it = entries.find(item);
      bytes -= it->second.text ? it->second.text->size() * 2 : 0;
      entries.erase(it);
    }
  }

  qsizetype heldBytes() {
    QMutexLocker lock(&mutex);
    return bytes;
  }

  struct Entry {
    std::optional<QString> text;
    quint64 use = 0;
  };

  const qsizetype limit;
  QMutex mutex;
  std::unordered_map<const ClipboardItem*, Entry> entries;
  quint64 clock = 0;
  qsizetype bytes = 0;
  bool trimPosted = false;
};

void ClipboardItem::setStoredContentReader(StoredContentReader reader) {
  QMutexLocker lock(&g_readerMutex);
  // Tested before the move on the next line, after which the parameter no longer tells whether
  // there was a reader. An empty function takes the reader away.
  g_hasReader = bool(reader);
  g_reader = std::move(reader);
}

bool ClipboardItem::hasStoredContentReader() { return g_hasReader.load(); }

quint64 ClipboardItem::storedContentReads() { return g_storedReads.load(); }

// Counts the texts read from the store only, not the widened short ones.
qsizetype ClipboardItem::cachedStoredContentBytes() { return StoredContentCache::shared().heldBytes(); }

// Looks in the cache, widens a text held one byte a character, or reads the store, in that order.
// On failure it returns a shared empty value, fills `error` and caches nothing, so the next call
// tries again. `error` is left alone on success.
const std::optional<QString>& ClipboardItem::storedContent(QString* error) const {
  if (const std::optional<QString>* cached = StoredContentCache::of(this).find(this)) return *cached;
  if (m_record.textIsDisplay())
    return StoredContentCache::widened().insert(this, QString::fromLatin1(m_record.held.latin1()));
  StoredContentReader reader;
  {
    QMutexLocker lock(&g_readerMutex);
    // The reader is copied under the lock and called outside it, so a slow read holds up neither
    // another thread's read nor a change of the reader.
    reader = g_reader;
  }
  QString failure;
  std::optional<QString> text;
  if (!reader) {
    failure = QStringLiteral("no reader of stored texts");
  } else {
    ++g_storedReads;
    text = reader(m_record.id, &failure);
    // The kept length, hash and paragraph head all describe the text that left memory; a row with
    // another number of characters would not fit them and is refused.
    if (text && text->size() != m_record.storedLength()) {
      failure = QStringLiteral("the stored text is %1 characters long, not %2")
                    .arg(text->size())
                    .arg(m_record.storedLength());
      text.reset();
    }
  }
  if (!text) {
    // A reader may return nothing without giving a reason, which is taken to mean that there is no
    // row. `failure` is thus never empty when the caller gets it.
    if (failure.isEmpty()) failure = QStringLiteral("the item has no stored row");
    DebugLog::warning(DebugConfig::LogType::store,
                      QStringLiteral("❌ [CONTENT] Could not read the text of item %1: %2")
                          .arg(DebugLog::idText(m_record.id), failure));
    if (error) *error = failure;
    // The function returns a reference, so the empty value must outlive the call.
    static const std::optional<QString> none;
    return none;
  }
  return StoredContentCache::shared().insert(this, std::move(*text));
}

void ClipboardItem::forgetStoredContent() const {
  if (m_record.contentInStore() || m_record.textIsDisplay()) StoredContentCache::of(this).remove(this);
}

bool ClipboardItem::readContent(QString* error) const {
  // A text in memory, or no text at all, needs no read and cannot fail. For one in the store the
  // read also fills the cache, so a following content() finds it there.
  if (!m_record.contentInStore()) return true;
  return storedContent(error).has_value();
}

// Brings back into memory whatever the store keeps, the bytes before the text. If the text then
// cannot be read the result is false, but the bytes already brought back stay held.
bool ClipboardItem::holdContentInMemory(QString* error) {
  if (areBytesInStore()) {
    QString failure;
    const StoredBytes bytes = storedBytes(&failure);
    // storedBytes() returns a reference even when it fails, so the message is the sign of failure;
    // it sets one in every failing case.
    if (!failure.isEmpty()) {
      if (error) *error = failure;
      return false;
    }
    // The same bytes, now held: the record's value does not change, nor does its revision.
    Record& r = m_record;
    if (r.imageInStore) r.setExtra(&Record::Extras::originalImageData, bytes.imageData);
    if (r.rtfInStore) r.setExtra(&Record::Extras::rtfData, bytes.rtfData);
    r.imageInStore = false;
    r.rtfInStore = false;
    forgetStoredBytes();
  }
  if (!m_record.contentInStore()) return true;
  // A copy and not a reference: forgetStoredContent() below erases the cache entry that a
  // reference would point into.
  const std::optional<QString> text = storedContent(error);
  if (!text) return false;
  // The same text, now held: the record's value does not change, nor does its revision.
  forgetStoredContent();
  // Only after the forgetting above, which finds the right cache by the form still held.
  m_record.held.setString(text);
  return true;
}

namespace {

// Nine bits hold a paragraph length up to 511; the assertion below keeps the head shorter than 512
// units, so no length can spill into the next field.
constexpr int kHeadLengthBits = 9;
static_assert(ClipboardItem::kTextHeadUnits < (1 << kHeadLengthBits));
// Above the lengths come three bits for the number of paragraphs, then one bit for "more follow"
// and one for "a head was packed".
constexpr int kHeadCountShift = ClipboardItem::TextHead::kMaxParagraphs * kHeadLengthBits;
constexpr quint64 kHeadMore = quint64(1) << (kHeadCountShift + 3);
constexpr quint64 kHeadKnown = quint64(1) << (kHeadCountShift + 4);

// The paragraph lengths of the first kTextHeadUnits units of a display text, packed.
template <typename Text>
quint64 packTextHead(const Text& display) {
  // Only the start of the text is examined, so the cost does not grow with its length.
  const qsizetype size = std::min<qsizetype>(display.size(), ClipboardItem::kTextHeadUnits);
  quint64 packed = kHeadKnown;
  int count = 0;
  qsizetype start = 0;
  // The loop runs one step past the last unit so that the end closes a paragraph as a newline
  // does. "ab\n\ncd" gives the lengths 2, 0 and 2, provided that three paragraphs fit; an empty
  // text gives one paragraph of length 0.
  for (qsizetype i = 0; i <= size; ++i) {
    if (i < size && display.at(i) != '\n') continue;
    // Another paragraph ends here but no field is left for it: only the fact that there is more is
    // recorded.
    if (count == ClipboardItem::TextHead::kMaxParagraphs) {
      packed |= kHeadMore;
      break;
    }
    packed |= quint64(i - start) << (count * kHeadLengthBits);
    ++count;
    start = i + 1;
  }
  return packed | (quint64(count) << kHeadCountShift);
}

}  // namespace

// Unpacks what packTextHead() stored, so a row can be laid out without reading its text.
std::optional<ClipboardItem::TextHead> ClipboardItem::storedTextHead() const {
  const Record& r = m_record;
  const quint64 packed = r.held.storedHead();
  // A packed value without the "known" bit is no head at all, unlike the head of an empty text. A
  // concealed text gives nothing either, since it is displayed as bullets.
  if (!r.contentInStore() || r.isConcealed || !(packed & kHeadKnown)) return std::nullopt;
  TextHead head;
  // Three bits, hence the mask 7; each length below is masked with 511.
  head.count = int((packed >> kHeadCountShift) & 7);
  head.more = packed & kHeadMore;
  for (int i = 0; i < head.count; ++i)
    head.lengths[size_t(i)] =
        quint16((packed >> (i * kHeadLengthBits)) & ((1u << kHeadLengthBits) - 1));
  return head;
}

// Lets go of a long text once the store can give it back, keeping only what lists, searches for
// duplicates and size counts ask for. False means that nothing was changed, also when the text was
// in the store already.
bool ClipboardItem::keepContentInStore() {
  const Record& current = m_record;
  // In characters for both held forms; -1 when the item has no text, which the test below turns
  // away.
  const qsizetype heldLength = current.textIsDisplay()
                                   ? current.held.latin1().size()
                                   : (current.held.string() ? current.held.string()->size() : -1);
  // Without a reader the text could not come back. Concealed texts are held in memory, and items
  // that also carry files, pictures, image bytes or raw representations keep their text too.
  if (current.contentInStore() || !hasStoredContentReader() || heldLength < 0 ||
      heldLength < kContentInStoreFrom || current.isConcealed ||
      current.rawPasteboardRepresentations() || current.fileURL() || current.fileURLs() ||
      current.originalImageData() || current.images() || current.imageInStore)
    return false;
  // The key, the trimmed hash, the UTF-8 length and the head are all worked out from the held
  // text, so all of them must come before setInStore() lets it go.
  ensureTextKey();
  const size_t trimmedHash = trimmedComparisonHash();
  qsizetype utf8Length = 0;
  if (current.textIsDisplay()) {
    // One byte a character below U+0100: two in UTF-8 from U+0080 on.
    const QByteArray& bytes = current.held.latin1();
    // "café" is 4 bytes here, one of them from 0x80 on, so it takes 5 in UTF-8.
    utf8Length = bytes.size() + std::count_if(bytes.begin(), bytes.end(),
                                              [](char c) { return uchar(c) >= 0x80; });
  } else {
    utf8Length = utf8LengthOf(*current.held.string());
  }
  // Of the display text as it would be made from the text held now.
  const quint64 head = current.textIsDisplay() ? packTextHead(current.held.latin1())
                                               : packTextHead(displayTextOf(current.held.string()));
  // A text held one byte a character may have been widened for the work above: that string
  // leaves with the bytes (and the cache that counts it).
  forgetStoredContent();
  // Written to the record directly and not through mutableRecord(): the value is the same, so it
  // needs neither a new revision nor a journal entry.
  Record& r = m_record;
  r.held.setInStore(heldLength, utf8Length, head, trimmedHash);
  // The grapheme count and hash stay; the composition is read again when wanted.
  m_hasTextKey = false;
  // The composed form would keep a copy of the long text in memory; it is made again when a
  // comparison needs it.
  if (m_caches) m_caches->keyNfc.reset();
  return true;
}

// ---- Image bytes and rich texts kept in the store ------------------------------------------

namespace {

// The reader of image bytes and rich texts is set up like the one for texts: a mutex around the
// function, an atomic flag for a quick answer and a counter of reads.
QMutex g_bytesReaderMutex;
ClipboardItem::StoredBytesReader g_bytesReader;
std::atomic<bool> g_hasBytesReader{false};
std::atomic<quint64> g_storedBytesReads{0};

// An absent part counts 0, so an entry that was just created can be subtracted like any other.
qsizetype heldSize(const ClipboardItem::StoredBytes& bytes) {
  return (bytes.imageData ? bytes.imageData->size() : 0) + (bytes.rtfData ? bytes.rtfData->size() : 0);
}

}  // namespace

// The bytes read from the store, per item, least recently used first out once they hold more
// than kStoredBytesCacheBytes. Eviction waits for the event loop, so that bytes handed out by
// originalImageData() or rtfData() stay valid for the rest of the caller's work. Entries are
// nodes of the map: handing one out never moves the others.
struct StoredBytesCache {
  static StoredBytesCache& shared() {
    // Never freed, for the same reason as the text caches: items may be destroyed later than other
    // statics.
    static StoredBytesCache* cache = new StoredBytesCache;
    return *cache;
  }

  struct Entry {
    ClipboardItem::StoredBytes bytes;
    quint64 use = 0;
  };

  // The entry of `item`, or null.
  const ClipboardItem::StoredBytes* find(const ClipboardItem* item) {
    QMutexLocker lock(&mutex);
    const auto it = entries.find(item);
    if (it == entries.end()) return nullptr;
    // Looking an entry up counts as a use and moves it to the back of the line for eviction.
    it->second.use = ++clock;
    return &it->second.bytes;
  }

  const ClipboardItem::StoredBytes& insert(const ClipboardItem* item,
                                           ClipboardItem::StoredBytes&& read) {
    QMutexLocker lock(&mutex);
    Entry& entry = entries[item];
    // Takes off what the entry held before; without this a second read of the same item would
    // count twice.
    bytes -= heldSize(entry.bytes);
    entry.bytes = std::move(read);
    entry.use = ++clock;
    bytes += heldSize(entry.bytes);
    // The trim runs later on the main thread, so the reference returned below is not evicted under
    // the caller that just asked for it.
    if (bytes > ClipboardItem::kStoredBytesCacheBytes && !trimPosted) {
      trimPosted = true;
      Dispatch::mainAsync([] { shared().trim(); });
    }
    return entry.bytes;
  }

  void remove(const ClipboardItem* item) {
    QMutexLocker lock(&mutex);
    const auto it = entries.find(item);
    if (it == entries.end()) return;
    bytes -= heldSize(it->second.bytes);
    entries.erase(it);
  }

  void trim() {
    QMutexLocker lock(&mutex);
    // Cleared first, so that inserts after this trim can post the next one.
    trimPosted = false;
    if (bytes <= ClipboardItem::kStoredBytesCacheBytes) return;
    std::vector<std::pair<quint64, const ClipboardItem*>> order;
    order.reserve(entries.size());
    for (const auto& [item, entry] : entries) order.emplace_back(entry.use, item);
    std::sort(order.begin(), order.end());
    for (const auto& [use, item] : order) {
      // The list starts with the oldest use; eviction ends as soon as half the limit or less is
      // held.
      if (bytes <= ClipboardItem::kStoredBytesCacheBytes / 2) break;
      const auto it = entries.find(item);
      bytes -= heldSize(it->second.bytes);
      entries.erase(it);
    }
  }

  qsizetype heldBytes() {
    QMutexLocker lock(&mutex);
    return bytes;
  }

  QMutex mutex;
  std::unordered_map<const ClipboardItem*, Entry> entries;
  quint64 clock = 0;
  qsizetype bytes = 0;
  bool trimPosted = false;
};

void ClipboardItem::setStoredBytesReader(StoredBytesReader reader) {
  QMutexLocker lock(&g_bytesReaderMutex);
  // Must be read from the parameter before the move empties it.
  g_hasBytesReader = bool(reader);
  g_bytesReader = std::move(reader);
}

bool ClipboardItem::hasStoredBytesReader() { return g_hasBytesReader.load(); }

quint64 ClipboardItem::storedBytesReads() { return g_storedBytesReads.load(); }

qsizetype ClipboardItem::cachedStoredBytes() { return StoredBytesCache::shared().heldBytes(); }

// Asks the store by identifier and keeps nothing: neither the cache nor an item is involved, which
// leaves checking the bytes to the caller.
std::optional<ClipboardItem::StoredBytes> ClipboardItem::readStoredBytes(const QUuid& id,
                                                                         QString* error) {
  StoredBytesReader reader;
  {
    QMutexLocker lock(&g_bytesReaderMutex);
    // Copied under the lock and called without it, so that a read does not block
    // setStoredBytesReader().
    reader = g_bytesReader;
  }
  if (!reader) {
    if (error) *error = QStringLiteral("no reader of stored bytes");
    return std::nullopt;
  }
  // Counts each call of the reader, including those that find nothing.
  ++g_storedBytesReads;
  return reader(id, error);
}

// Gives the image bytes and the rich text of the item's row together, from the cache or by one
// read. A failure returns an empty value and is recognised by `error`, never by the value.
const ClipboardItem::StoredBytes& ClipboardItem::storedBytes(QString* error) const {
  if (const StoredBytes* held = StoredBytesCache::shared().find(this)) return *held;
  QString failure;
  std::optional<StoredBytes> read = readStoredBytes(m_record.id, &failure);
  if (read) {
    // What the row holds must be what the item was loaded with.
    const Record& r = m_record;
    // The sizes kept in the record are compared with those in the row. This catches a row that was
    // rewritten with other bytes, unless they happen to have the same length.
    if (r.imageInStore && (!read->imageData || read->imageData->size() != imageByteCount()))
      failure = QStringLiteral("the stored image is not the one the item was loaded with");
    else if (r.rtfInStore && (!read->rtfData || read->rtfData->size() != rtfByteCount()))
      failure = QStringLiteral("the stored rich text is not the one the item was loaded with");
    if (!failure.isEmpty()) read.reset();
  }
  if (!read) {
    if (failure.isEmpty()) failure = QStringLiteral("the item has no stored row");
    DebugLog::warning(DebugConfig::LogType::store,
                      QStringLiteral("❌ [CONTENT] Could not read the stored bytes of item %1: %2")
                          .arg(DebugLog::idText(m_record.id), failure));
    if (error) *error = failure;
    static const StoredBytes none;
    return none;
  }
  // The row may hold a part that the item has in memory or has replaced since. Dropping it here
  // saves its space in the cache and keeps an old image from being taken for the current one.
  if (!m_record.imageInStore) read->imageData.reset();
  if (!m_record.rtfInStore) read->rtfData.reset();
  return StoredBytesCache::shared().insert(this, std::move(*read));
}

void ClipboardItem::forgetStoredBytes() const { StoredBytesCache::shared().remove(this); }

bool ClipboardItem::readBytes(QString* error) const {
  if (!areBytesInStore()) return true;
  QString failure;
  // Called for its effect: the bytes are in the cache afterwards, or `failure` says why not.
  storedBytes(&failure);
  if (failure.isEmpty()) return true;
  if (error) *error = failure;
  return false;
}

// The counterpart of keepContentInStore() for image bytes and rich text. Both parts leave together
// or not at all, and the record's value and revision stay as they are.
bool ClipboardItem::keepBytesInStore() {
  const Record& current = m_record;
  if (current.imageInStore || current.rtfInStore || !hasStoredBytesReader() ||
      current.isConcealed || current.fileURL() || current.fileURLs() || current.images())
    return false;
  // Both sizes are taken now, because the fields are emptied before setBytesInStore() records
  // them.
  const qsizetype image = current.originalImageData() ? current.originalImageData()->size() : 0;
  const qsizetype rtf = current.rtfData() ? current.rtfData()->size() : 0;
  // The sum decides: a few bytes of rich text go to the store along with a large image.
  if (image + rtf < kBytesInStoreFrom) return false;
  Record& r = m_record;
  if (r.originalImageData()) {
    // 1 or 0 is the answer of hasImageHeader() while the bytes are still at hand; -1 means not
    // looked at, and summaryText() then reads the bytes itself. Images from 1 MiB (1,048,576
    // bytes) on are looked at.
    m_storedImageHeader = image >= kImageHeaderKeptFrom ? qint8(hasImageHeader(r.originalImageData())) : -1;
    // Lets memorySizeBytes() count the image without reading it back; a size already recorded is
    // not overwritten.
    if (!r.storedImageDataSize()) r.setExtra(&Record::Extras::storedImageDataSize, image);
    r.setExtra(&Record::Extras::originalImageData, std::nullopt);
    r.imageInStore = true;
  }
  if (r.rtfData()) {
    r.setExtra(&Record::Extras::rtfData, std::nullopt);
    r.rtfInStore = true;
  }
  // -1 marks a part that did not go to the store, as opposed to one of 0 bytes.
  r.setBytesInStore(r.imageInStore ? image : -1, r.rtfInStore ? rtf : -1);
  return true;
}

// ---- Changes of items held by pointer ----------------------------------------------------

namespace {

QMutex g_journalMutex;
std::vector<ClipboardItem::ChangeJournal*> g_journals;
// A copy of the list's length that noteChanged() can read without the lock.
std::atomic<int> g_journalCount{0};
// Changes kept per journal before it gives up listing them.
constexpr size_t kJournalLimit = 65536;

}  // namespace

ClipboardItem::ChangeJournal::ChangeJournal() {
  QMutexLocker lock(&g_journalMutex);
  // Registered by its address, so a journal has to stay in one place for as long as it lives.
  g_journals.push_back(this);
  g_journalCount = int(g_journals.size());
}

ClipboardItem::ChangeJournal::~ChangeJournal() {
  QMutexLocker lock(&g_journalMutex);
  // After this no change can be written into the journal being destroyed.
  std::erase(g_journals, this);
  g_journalCount = int(g_journals.size());
}

// Hands over the changes since the last call and starts afresh, both under one lock so that no
// change falls between. When `missed` comes back true the list is incomplete and any item may have
// changed. The flag is cleared only when `missed` is given.
std::vector<const ClipboardItem*> ClipboardItem::ChangeJournal::take(bool* missed) {
  QMutexLocker lock(&g_journalMutex);
  if (missed) *missed = std::exchange(m_missed, false);
  return std::exchange(m_changed, {});
}

void ClipboardItem::noteChanged() {
  // Nearly free when no journal exists: one atomic read and no lock. Changes made off the main
  // thread are not recorded.
  if (g_journalCount.load(std::memory_order_relaxed) == 0 || !Dispatch::isMainThread()) return;
  QMutexLocker lock(&g_journalMutex);
  for (ChangeJournal* journal : g_journals) {
    // A journal that gave up records nothing more until take() has reported it.
    if (journal->m_missed) continue;
    // At 65,536 entries the list is dropped and the flag set, which bounds the memory when nobody
    // calls take().
    if (journal->m_changed.size() >= kJournalLimit) {
      journal->m_changed.clear();
      journal->m_missed = true;
      continue;
    }
    // An item that changes twice is listed twice; duplicates are left to the reader of the list.
    journal->m_changed.push_back(this);
  }
}

// Tells the size without a read: -1 for no image bytes, else their number, from the record's own
// note when they are in the store.
qsizetype ClipboardItem::imageByteCount() const {
  const Record& r = m_record;
  if (r.imageInStore) return qsizetype(r.imageBytesInStore());
  return r.originalImageData() ? r.originalImageData()->size() : -1;
}

qsizetype ClipboardItem::rtfByteCount() const {
  const Record& r = m_record;
  // The same rule as for the image: -1 for no rich text, which 0 would not tell apart from an
  // empty one.
  if (r.rtfInStore) return qsizetype(r.rtfBytesInStore());
  return r.rtfData() ? r.rtfData()->size() : -1;
}

std::optional<QString> ClipboardItem::normalizedContent() const {
  const Record& r = m_record;
  // The classification needs the whole text, so this branch may read the store.
  if (r.contentInStore()) return classifyTextContent(content()).normalizedContent;
  // The same trimming as the classification's, on the text as it is held.
  if (r.textIsDisplay()) {
    // Trims on the bytes and widens only what is left: "  hi\n" makes a string of 2 characters,
    // and a blank text makes none.
    const QByteArray& bytes = r.held.latin1();
    const auto [start, length] = trimmedRange(bytes.constData(), bytes.size());
    if (length == 0) return std::nullopt;
    return QString::fromLatin1(bytes.constData() + start, length);
  }
  const std::optional<QString>& text = r.held.string();
  if (!text) return std::nullopt;
  const auto [start, length] = trimmedRange(text->constData(), text->size());
  if (length == 0) return std::nullopt;
  return text->mid(start, length);
}

// Tells trimmedComparisonHash() whether trimming would change anything, from the first and last
// character alone.
bool ClipboardItem::heldTextHasSpaceAtAnEnd() const {
  const Record& r = m_record;
  if (r.textIsDisplay()) {
    const QByteArray& bytes = r.held.latin1();
    return !bytes.isEmpty() && (isSpaceUnit(bytes.front()) || isSpaceUnit(bytes.back()));
  }
  const std::optional<QString>& text = r.held.string();
  return text && !text->isEmpty() && (text->front().isSpace() || text->back().isSpace());
}

// ---- Construction ------------------------------------------------------------------------

namespace {
// Shared by all items: a higher revision means a later change, whichever item it belongs to, and
// latestRevision() staying the same means that no item took a new one.
std::atomic<quint64> revisionCounter{0};

// fetch_add() returns the number before the addition, hence the + 1; the first revision is 1.
// Relaxed order is enough for numbers that only have to be distinct and rising.
quint64 nextRevision() { return revisionCounter.fetch_add(1, std::memory_order_relaxed) + 1; }

}  // namespace

quint64 ClipboardItem::latestRevision() {
  return revisionCounter.load(std::memory_order_relaxed);
}

ClipboardItem::ClipboardItem(const Basics& basics)
    : m_revision(nextRevision()) {
  m_record.id = basics.id;
  m_record.date = basics.date;
  m_record.isPinned = basics.isPinned;
  if (basics.sourceAppBundleIdentifier)
    m_record.sourceAppBundleIdentifier = *basics.sourceAppBundleIdentifier;
  m_record.isConcealed = basics.isConcealed;
  m_record.setSourceAppIconLookup(basics.sourceAppIconLookup);
}

namespace {
// An item with its reference counts (for allocate_shared, a table pointer and two counts).
constexpr std::size_t kItemBlockBytes = sizeof(ClipboardItem) + 2 * sizeof(void*);

BlockPool& itemBlocks() {
  // Never destroyed: an item may go with a static after the pool's own end.
  static BlockPool& pool = *new BlockPool(kItemBlockBytes);
  return pool;
}

// Takes the one block of an item from the items' pool.
template <class T>
struct ItemBlockAllocator {
  using value_type = T;
  ItemBlockAllocator() noexcept = default;
  // allocate_shared() converts the allocator to one for its own block type, which holds the counts
  // and the item together.
  template <class U>
  ItemBlockAllocator(const ItemBlockAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    static_assert(alignof(T) <= 8, "the pool's blocks are aligned to 8 bytes");
    // An array, or a type larger than a pool block, comes from the general heap.
    if (n != 1 || sizeof(T) > kItemBlockBytes) return static_cast<T*>(::operator new(n * sizeof(T)));
    return static_cast<T*>(itemBlocks().allocate());
  }
  void deallocate(T* p, std::size_t n) noexcept {
    // Has to be the same test as in allocate(), so that each block goes back to where it came
    // from.
    if (n != 1 || sizeof(T) > kItemBlockBytes)
      ::operator delete(p);
    else
      itemBlocks().deallocate(p);
  }
  // The allocators have no state and share one pool, so any of them can free what another one
  // took.
  template <class U>
  bool operator==(const ItemBlockAllocator<U>&) const noexcept {
    return true;
  }
};
}  // namespace

namespace {
// Values equal to the given ones in memory of their own (an implicitly shared copy keeps the
// same memory). Those that keep nothing on the heap of their own, and pictures, stay as they
// are.
QByteArray freshCopy(const QByteArray& bytes) {
  // Building from pointer and size copies the bytes, while a plain copy would only add a reference
  // to the old block.
  return bytes.isEmpty() ? bytes : QByteArray(bytes.constData(), bytes.size());
}
QString freshCopy(const QString& text) {
  return text.isEmpty() ? text : QString(text.constData(), text.size());
}
QUrl freshCopy(const QUrl& url) {
  if (url.isEmpty()) return url;
  // Made from the encoded text, since a copied QUrl shares its data. Should the text not read back
  // as an equal URL, the original is kept: the value matters more than its place in memory.
  QUrl copy(url.toString(QUrl::FullyEncoded), QUrl::StrictMode);
  return copy == url ? copy : url;
}
QList<QUrl> freshCopy(const QList<QUrl>& urls) {
  QList<QUrl> copy;
  copy.reserve(urls.size());
  for (const QUrl& url : urls) copy.append(freshCopy(url));
  return copy;
}
PasteboardRepresentations freshCopy(const PasteboardRepresentations& representations) {
  PasteboardRepresentations copy;
  for (auto it = representations.cbegin(); it != representations.cend(); ++it)
    copy.insert(freshCopy(it.key()), freshCopy(it.value()));
  return copy;
}
template <typename T>
const T& freshCopy(const T& value) {
  return value;
}
template <typename T>
void copyAnew(OutOfLine<T>& field) {
  if (field) *field = freshCopy(*field);
}
}  // namespace

// Moves the record's heap values to newly allocated memory without changing them. The old values
// are handed to `former` and not freed here, so their memory is released when the caller lets
// `former` go and not in between the new allocations.
void ClipboardItem::Record::copyValuesAnew(FormerValues& former) {
  // A text in the store, or no text, has nothing to copy.
  if (held.kind() == HeldText::Kind::latin1 || held.kind() == HeldText::Kind::string) {
    HeldText fresh;
    if (held.kind() == HeldText::Kind::latin1)
      fresh.setLatin1(freshCopy(held.latin1()));
    else
      fresh.setString(freshCopy(*held.string()));
    former.texts.push_back(std::exchange(held, std::move(fresh)));
  }
  if (sourceAppIconData) {
    OutOfLine<QByteArray> fresh(freshCopy(*sourceAppIconData));
    former.bytes.push_back(std::exchange(sourceAppIconData, std::move(fresh)));
  }
  if (sourceDevice) {
    OutOfLine<QString> fresh(freshCopy(*sourceDevice));
    former.strings.push_back(std::exchange(sourceDevice, std::move(fresh)));
  }
  if (!m_extras) return;
  // A copy of the block makes each of its fields' own blocks anew; their values are then
  // replaced by copies of their own.
  OutOfLine<Extras> fresh(m_extras);
  // Fields not named below, such as the pictures, come over with the copy of the block as they
  // are.
  Extras& extras = *fresh;
  copyAnew(extras.rtfData);
  copyAnew(extras.cachedHexString);
  copyAnew(extras.fileURL);
  copyAnew(extras.fileData);
  copyAnew(extras.filename);
  copyAnew(extras.fileURLs);
  copyAnew(extras.sourceURL);
  copyAnew(extras.customTag);
  copyAnew(extras.originalImageData);
  copyAnew(extras.originalImageFormat);
  copyAnew(extras.rawPasteboardRepresentations);
  copyAnew(extras.linkPreviewCanonicalURL);
  copyAnew(extras.ocrProcessingStatus);
  copyAnew(extras.extractedTextCache);
  former.extras.push_back(std::exchange(m_extras, std::move(fresh)));
}

void ClipboardItem::copyValuesAnew(std::span<ClipboardItem* const> items,
                                   Record::FormerValues& former) {
  // One `former` collects the old values of all the items, so they can be released together at the
  // end.
  for (ClipboardItem* item : items) item->m_record.copyValuesAnew(former);
}

std::pair<std::size_t, std::size_t> ClipboardItem::itemBlockCounts() {
  return {itemBlocks().blocksInUse(), itemBlocks().chunkCount()};
}

ClipboardItemPtr ClipboardItem::make(const Basics& basics) {
  // One block for the item and its reference counts, from the items' own pool (see BlockPool).
  struct Made : ClipboardItem {
    // A type with a public constructor for allocate_shared() to call. It adds no members, so the
    // size of a pool block still fits.
    explicit Made(const Basics& basics) : ClipboardItem(basics) {}
  };
  return std::allocate_shared<Made>(ItemBlockAllocator<Made>{}, basics);
}

ClipboardItem::~ClipboardItem() {
  // Comes first, while the record still has the URLs whose access must end.
  stopAccessingSecurityScopedResource();
  // A text cached by address must never be taken for that of an item made there later.
  StoredContentCache::shared().remove(this);
  // Both caches are cleared whatever form the text has now; removing an item that is not there
  // does nothing.
  StoredContentCache::widened().remove(this);
  if (areBytesInStore()) forgetStoredBytes();
}

ClipboardItemPtr ClipboardItem::initWithText(const Basics& basics, const QString& content,
                                             const std::optional<QByteArray>& rtfData,
                                             const std::optional<QUrl>& sourceURL,
                                             const std::optional<QUuid>& categoryId,
                                             const std::optional<QByteArray>& sourceAppIconData) {
  ClipboardItemPtr item = make(basics);
  Record& r = item->m_record;
  r.setExtra(&Record::Extras::rtfData, rtfData);
  r.setExtra(&Record::Extras::sourceURL, sourceURL);
  r.setExtra(&Record::Extras::categoryId, categoryId);
  r.sourceAppIconData = sourceAppIconData;
  // Comes after make(), which has set isConcealed: setContent() uses it to choose how the text is
  // held. It also classifies the text.
  item->setContent(content);
  return item;
}

ClipboardItemPtr ClipboardItem::initWithImage(const Basics& basics, const QImage& image,
                                              const std::optional<QUrl>& sourceURL,
                                              const std::optional<QUuid>& categoryId,
                                              const std::optional<QByteArray>& sourceAppIconData) {
  ClipboardItemPtr item = make(basics);
  Record& r = item->m_record;
  r.setExtra(&Record::Extras::sourceURL, sourceURL);
  r.setExtra(&Record::Extras::categoryId, categoryId);
  r.sourceAppIconData = sourceAppIconData;
  // Only the PNG bytes are kept, not the picture. An image that is null or cannot be encoded
  // leaves the item without any image data.
  if (auto png = encodePNG(image)) {
    r.setExtra(&Record::Extras::originalImageData, std::move(*png));
    r.setExtra(&Record::Extras::originalImageFormat, QStringLiteral("png"));
  }
  return item;
}

ClipboardItemPtr ClipboardItem::initWithFile(const Basics& basics, const QUrl& fileURL,
                                             const std::optional<QByteArray>& fileData,
                                             const std::optional<QUrl>& sourceURL,
                                             const std::optional<QUuid>& categoryId,
                                             const std::optional<QByteArray>& sourceAppIconData) {
  ClipboardItemPtr item = make(basics);
  Record& r = item->m_record;
  r.setExtra(&Record::Extras::fileURL, fileURL);
  r.setExtra(&Record::Extras::fileData, fileData);
  r.setExtra(&Record::Extras::filename, lastPathComponent(fileURL));
  // This flag and the next repeat facts of the URL, so that isImage() and hasSameContent() need
  // not look at the record's text.
  item->m_hasFileURL = true;
  item->m_fileURLHasImageExtension =
      ImageKind::fileExtensions().contains(lowerPathExtension(fileURL));
  r.setExtra(&Record::Extras::sourceURL, sourceURL);
  r.setExtra(&Record::Extras::categoryId, categoryId);
  r.sourceAppIconData = sourceAppIconData;
  // From here on the item's destruction ends the access, unless
  // stopAccessingSecurityScopedResource() was called before.
  item->m_isAccessingSecurityScopedResource = true;
  return item;
}

ClipboardItemPtr ClipboardItem::initWithFiles(const Basics& basics, const QList<QUrl>& fileURLs,
                                              const std::optional<QUrl>& sourceURL,
                                              const std::optional<QUuid>& categoryId,
                                              const std::optional<QByteArray>& sourceAppIconData) {
  ClipboardItemPtr item = make(basics);
  Record& r = item->m_record;
  r.setExtra(&Record::Extras::fileURLs, fileURLs);
  // Capped so that it fits in 8 bits. The code that reads it only asks for at least 0 (there is a
  // list) or at least 2.
  item->m_fileURLsCount = qint8(std::min<qsizetype>(fileURLs.size(), kFileURLsCounted));
  r.setExtra(&Record::Extras::sourceURL, sourceURL);
  r.setExtra(&Record::Extras::categoryId, categoryId);
  r.sourceAppIconData = sourceAppIconData;
  item->m_isAccessingSecurityScopedResource = true;
  return item;
}

ClipboardItemPtr ClipboardItem::initWithImages(const Basics& basics, const QList<QImage>& images,
                                               const std::optional<QUrl>& sourceURL,
                                               const std::optional<QUuid>& categoryId) {
  ClipboardItemPtr item = make(basics);
  Record& r = item->m_record;
  r.setExtra(&Record::Extras::images, images);
  r.setExtra(&Record::Extras::sourceURL, sourceURL);
  r.setExtra(&Record::Extras::categoryId, categoryId);
  return item;
}

ClipboardItemPtr ClipboardItem::initWithRepresentations(
    const Basics& basics,
    const std::optional<PasteboardRepresentations>& rawPasteboardRepresentations,
    const std::optional<QString>& content, const std::optional<QByteArray>& rtfData,
    const std::optional<QByteArray>& originalImageData,
    const std::optional<QString>& originalImageFormat,
    const std::optional<QByteArray>& sourceAppIconData, const std::optional<QUrl>& sourceURL,
    const std::optional<QUuid>& categoryId) {
  ClipboardItemPtr item = make(basics);
  Record& r = item->m_record;
  r.setExtra(&Record::Extras::rawPasteboardRepresentations, rawPasteboardRepresentations);
  r.setExtra(&Record::Extras::rtfData, rtfData);
  r.setExtra(&Record::Extras::originalImageData, originalImageData);
  r.setExtra(&Record::Extras::originalImageFormat, originalImageFormat);
  // Recorded at once, so that memorySizeBytes() can use the size of the encoded bytes and need not
  // decode the image.
  if (originalImageData) r.setExtra(&Record::Extras::storedImageDataSize, originalImageData->size());
  r.sourceAppIconData = sourceAppIconData;
  r.setExtra(&Record::Extras::sourceURL, sourceURL);
  r.setExtra(&Record::Extras::categoryId, categoryId);
  // Without a text the item is left with m_hasContent false and counts as an item of its other
  // parts.
  item->setContent(content);
  return item;
}

// Replaces the text and everything derived from it. The order matters: the old cached text goes
// while the old form is still held, and the new text is shortened to bytes only after it has been
// classified.
void ClipboardItem::setContent(const std::optional<QString>& content) {
  Record& r = mutableRecord();
  // Must precede setString(): the cache to clear is found by the form held until now.
  if (r.contentInStore() || r.textIsDisplay()) forgetStoredContent();
  r.held.setString(content);
  r.codeTests = 0;
  m_hasContent = content.has_value();
  // True means that the text is its own comparison form; the duplicate tests can then skip
  // normalizing. An item without a text gets false.
  m_textIsComposed = content && isBelowCombiningMarks(*content);
  const TextClassification classification = classifyTextContent(content);
  r.cachedIsSingleURL = classification.isSingleURL;
  r.setExtra(&Record::Extras::cachedHexString, classification.hexString);
  // The grapheme count and hash of the old text no longer apply; ensureTextKey() works them out
  // when they are wanted.
  m_hasTextKey = false;
  if (m_caches) m_caches->keyNfc.reset();
  updateHeldText();
}

// Brings the held form into line with isConcealed and the text's length. setContent() and
// setIsConcealed() call it last, after both values are set.
void ClipboardItem::updateHeldText() {
  Record& r = mutableRecord();
  if (r.isConcealed) {
    // A concealed text is held as it stands.
    if (r.textIsDisplay()) {
      // The string is made before the bytes are replaced, and the widened copy in the cache is
      // dropped while textIsDisplay() still leads to it.
      const QString text = QString::fromLatin1(r.held.latin1());
      forgetStoredContent();
      r.held.setString(text);
    }
    return;
  }
  // A short text below U+0100 is held once, one byte a character.
  const std::optional<QString>& text = r.held.string();
  // 500 characters then take 500 bytes instead of 1,000. `text` refers into the held value and
  // must not be used after this call, which replaces it.
  if (text && text->size() <= kDisplayLengthLimit && isLatin1(*text)) r.held.setLatin1(text->toLatin1());
}

// The short text shown in lists. A concealed text is tested for before any other form and shows
// bullets only; a long text in the store may have to be read for this.
QString ClipboardItem::displayContent() const {
  if (!m_hasContent) return QString();
  const Record& r = m_record;
  // U+2022 is the bullet character.
  if (r.isConcealed) return QString(std::min(contentLength(), kConcealedBulletLimit), QChar(0x2022));
  if (r.textIsDisplay()) return QString::fromLatin1(r.held.latin1());
  if (r.contentInStore()) return displayTextOf(content());
  return displayTextOf(r.held.string());
}

QString ClipboardItem::displayTextOf(const std::optional<QString>& text) {
  if (!text) return QString();
  if (text->size() <= kDisplayLengthLimit) return *text;
  // A text of 501 plain characters shows its first 500 and three dots, 503 in all. Cutting at
  // clusters keeps an accent or a joined emoji from being split.
  return firstGraphemes(*text, kDisplayLengthLimit) + QStringLiteral("...");
}

// ---- Record changes ----------------------------------------------------------------------

ClipboardItem::Record& ClipboardItem::mutableRecord() {
  // Each call takes a revision, even when the new value equals the old. A key worked out for an
  // earlier revision is then refused by adoptComparisonKey(). The journal keeps the item's
  // address, so noting the change before the caller writes it loses nothing.
  m_revision = nextRevision();
  noteChanged();
  return m_record;
}

void ClipboardItem::setDate(const QDateTime& date) { mutableRecord().date = date; }
void ClipboardItem::setIsPinned(bool isPinned) { mutableRecord().isPinned = isPinned; }
void ClipboardItem::setCategoryId(const std::optional<QUuid>& categoryId) {
  mutableRecord().setExtra(&Record::Extras::categoryId, categoryId);
}
void ClipboardItem::setSourceDevice(const std::optional<QString>& sourceDevice) {
  mutableRecord().sourceDevice = sourceDevice;
}
void ClipboardItem::setSourceAppIconData(const std::optional<QByteArray>& icon) {
  mutableRecord().sourceAppIconData = icon;
  // The icon's bytes are part of the item's size, so the cached size and its text are out of date.
  if (m_caches) {
    m_caches->_cachedMemorySizeBytes.reset();
    m_caches->_cachedFormattedMemorySize.reset();
  }
}
void ClipboardItem::setCustomTag(const std::optional<QString>& customTag) {
  mutableRecord().setExtra(&Record::Extras::customTag, customTag);
}

void ClipboardItem::setStoredImageDataSize(const std::optional<qint64>& size) {
  mutableRecord().setExtra(&Record::Extras::storedImageDataSize, size);
  // memorySizeBytes() may have counted the former number.
  if (m_caches) {
    m_caches->_cachedMemorySizeBytes.reset();
    m_caches->_cachedFormattedMemorySize.reset();
  }
}

void ClipboardItem::setIsConcealed(bool isConcealed) {
  // A concealed text is kept in memory (its row is written encrypted).
  if (isConcealed) holdContentInMemory();
  // Set before updateHeldText(), which goes by it: concealing turns a byte-held text into a
  // string, revealing turns a short one back into bytes.
  mutableRecord().isConcealed = isConcealed;
  updateHeldText();
}

void ClipboardItem::setOriginalImageData(const std::optional<QByteArray>& data) {
  // The cached bytes go while the flag still says that the image is in the store; after that the
  // item holds what is passed in below.
  if (m_record.imageInStore) {
    // The rich text kept in the store alongside is read again when wanted.
    forgetStoredBytes();
    mutableRecord().imageInStore = false;
  }
  mutableRecord().setExtra(&Record::Extras::originalImageData, data);
  // The digest belongs to the bytes just replaced; kept, it would make sameImageBytes() compare
  // the wrong image.
  if (m_caches) m_caches->imageDigest.reset();
}

void ClipboardItem::setOriginalImageFormat(const std::optional<QString>& format) {
  mutableRecord().setExtra(&Record::Extras::originalImageFormat, format);
}

void ClipboardItem::setIsAccessingSecurityScopedResource(bool accessing) {
  m_isAccessingSecurityScopedResource = accessing;
}

void ClipboardItem::setRawPasteboardRepresentations(
    const std::optional<PasteboardRepresentations>& representations) {
  mutableRecord().setExtra(&Record::Extras::rawPasteboardRepresentations, representations);
}

void ClipboardItem::setLinkPreviewCanonicalURL(const std::optional<QString>& url) {
  mutableRecord().setExtra(&Record::Extras::linkPreviewCanonicalURL, url);
}

void ClipboardItem::setOcrProcessingStatus(const std::optional<QString>& status) {
  mutableRecord().setExtra(&Record::Extras::ocrProcessingStatus, status);
}

void ClipboardItem::setExtractedTextCache(const std::optional<QString>& text) {
  mutableRecord().setExtra(&Record::Extras::extractedTextCache, text);
}

void ClipboardItem::setHasPersistedImageData(bool has) {
  mutableRecord().hasPersistedImageData = has;
}

void ClipboardItem::updateLinkPreviewCache(const LinkPreviewCache& cache) {
  // A cache and not a part of the record, so it takes no revision and leaves no journal entry.
  caches()._cachedLinkPreview = cache;
  caches()._linkPreviewCacheValid = true;
}

void ClipboardItem::stopAccessingSecurityScopedResource() {
  // Makes a second call, such as the one from the destructor, do nothing.
  if (!m_isAccessingSecurityScopedResource) return;
  QList<QUrl> urls;
  // A single file goes before a list; an item with neither ends no access and only clears the
  // flag.
  if (m_record.fileURL()) {
    urls.append(*m_record.fileURL());
  } else if (m_record.fileURLs()) {
    urls = *m_record.fileURLs();
  }
  // Cleared so that an explicit stop and the one at destruction never end the access twice.
  m_isAccessingSecurityScopedResource = false;
  for (const QUrl& url : urls) {
    FileBookmark::stopAccessing(localPath(url));
    // Asked first so that no message is put together when nobody records it.
    if (DebugLog::isRecording()) {
      DebugLogCapture::shared().log(
          DebugConfig::LogType::pasteboard,
          QStringLiteral("Stopped accessing security-scoped resource: ") + LogText::file(url));
    }
  }
}

// Drops image bytes that an item with a file can do without. Bytes kept in the store are not in
// memory and are left alone.
void ClipboardItem::releaseImageDataIfFileBacked() {
  if (!m_record.originalImageData()) return;
  // An empty list of files does not count, as there would be nothing to load the image from.
  const bool fileBacked =
      m_record.fileURL().has_value() || (m_record.fileURLs() && !m_record.fileURLs()->isEmpty());
  if (!fileBacked) return;
  mutableRecord().setExtra(&Record::Extras::originalImageData, std::nullopt);
  if (m_caches) m_caches->imageDigest.reset();
  // Without the bytes the size may come from another source, so it must be worked out again.
  if (m_caches) {
    m_caches->_cachedMemorySizeBytes.reset();
    m_caches->_cachedFormattedMemorySize.reset();
  }
}

// ---- Process-wide helpers ----------------------------------------------------------------

QString ClipboardItem::localHostName() {
  {
    // The lock is held only for the copy of the override, not while the system is asked for its
    // name.
    QMutexLocker lock(&g_hostNameMutex);
    if (g_hostNameOverride) return *g_hostNameOverride;
  }
  // Asked once and kept for the run. An override set later still wins, as it is tested before this
  // on each call.
  static const QString systemName = [] {
    const QString name = QSysInfo::machineHostName();
    return name.isEmpty() ? QStringLiteral("This computer") : name;
  }();
  return systemName;
}

void ClipboardItem::setLocalHostNameOverride(const std::optional<QString>& name) {
  QMutexLocker lock(&g_hostNameMutex);
  g_hostNameOverride = name;
}

// ---- Tables ------------------------------------------------------------------------------

const QStringList& ClipboardItem::audioFileExtensions() {
  // Lower case throughout, because lowerPathExtension() gives lower case and contains() compares
  // exactly.
  static const QStringList list{"mp3", "m4a",  "aac", "flac", "wav", "aiff", "aif", "ogg", "opus",
                                "wma", "alac", "ape", "mka",  "oga", "mogg", "ra",  "rm",  "ac3",
                                "amr", "au",   "caf", "dts",  "mpa", "tta",  "wv"};
  return list;
}

const QStringList& ClipboardItem::videoFileExtensions() {
  // "rm" stands in the audio list too, so a file with that extension is both an audio and a video
  // file.
  static const QStringList list{"mp4",  "m4v",  "mov", "avi", "mkv",  "wmv",  "flv", "webm",
                                "mpeg", "mpg",  "3gp", "3g2", "mts",  "m2ts", "ts",  "vob",
                                "ogv",  "divx", "f4v", "rm",  "rmvb", "asf",  "qt"};
  return list;
}

const QStringList& ClipboardItem::proprietaryTypePrefixes() {
  // Compared as prefixes and with case. An entry that does not end in a dot also matches every
  // longer name that begins with it.
  static const QStringList list{"com.figma.",
                                "com.sketch.",
                                "com.adobe.xd",
                                "com.invision.",
                                "com.notion.",
                                "com.airtable.",
                                "com.coda.",
                                "com.apple.iWork.TSP",
                                "com.apple.iWork.Keynote.",
                                "com.apple.iWork.Numbers.",
                                "com.apple.iWork.Pages.",
                                "com.evernote.",
                                "net.shinyfrog.bear",
                                "com.linear.",
                                "com.miro.",
                                "com.framer."};
  return list;
}

// ---- Content kinds and display -----------------------------------------------------------

QImage ClipboardItem::image() const {
  // Tries the decoded copy, then the item's own bytes, then its file. Only a picture that was
  // really obtained is cached, so a failure is tried again on the next call.
  if (!_cachedImage.isNull()) return _cachedImage;
  if (hasOriginalImageData()) {
    const std::optional<QByteArray>& bytes = originalImageData();
    // The item is known to have image bytes, yet they may lie in the store and be unreadable at
    // the moment.
    if (!bytes) return QImage();
    QImage decoded = ImageBytes::decode(*bytes);
    if (!decoded.isNull()) _cachedImage = decoded;
    return decoded;
  }
  // A PDF is not loaded as a picture here.
  if (m_record.fileURL() && lowerPathExtension(*m_record.fileURL()) != QLatin1String("pdf")) {
    const QUrl& url = *m_record.fileURL();
    QImage loaded;
    if (url.isLocalFile())
      loaded = CopiedFile::readImage(url.toLocalFile(), CopiedFile::imageLimitBytes());
    if (!loaded.isNull()) _cachedImage = loaded;
    return loaded;
  }
  return QImage();
}

bool ClipboardItem::isImage() const {
  // The same tests as on the fields, the cheap ones first.
  if (hasOriginalImageData()) return true;
  // Goes by the extension noted at creation; the file is neither opened nor looked for.
  if (m_hasFileURL && m_fileURLHasImageExtension) return true;
  if (m_fileURLsCount >= 2) return true;
  // A picture that image() has loaded settles it too, so a file whose extension is not in the
  // table can become an image once it has been decoded.
  return !_cachedImage.isNull();
}

bool ClipboardItem::isPlainText() const {
  // The tests run from the special kinds to the plain one: a text that is a single URL, or one
  // that comes with files or pictures, is not plain text.
  if (isObjectCopy()) return false;
  if (!m_hasContent) return false;
  if (isFile()) return false;
  if (m_record.cachedIsSingleURL) return false;
  if (m_record.images() && !m_record.images()->isEmpty()) return false;
  return true;
}

bool ClipboardItem::isFile() const {
  return m_record.fileURL().has_value() || m_record.fileURLs().has_value();
}

// For a list, one unreachable file is enough here, while isFileAvailable() is content with one
// reachable file. With one of three files gone both are true; an empty list gives false in both.
bool ClipboardItem::isFileMissing() const {
  if (m_record.fileURL()) return !isReachableFile(*m_record.fileURL());
  if (!m_record.fileURLs() || m_record.fileURLs()->isEmpty()) return false;
  for (const QUrl& url : *m_record.fileURLs()) {
    if (!isReachableFile(url)) return true;
  }
  return false;
}

bool ClipboardItem::isFileAvailable() const {
  if (m_record.fileURL()) return isReachableFile(*m_record.fileURL());
  if (!m_record.fileURLs()) return false;
  for (const QUrl& url : *m_record.fileURLs()) {
    if (isReachableFile(url)) return true;
  }
  return false;
}

namespace {
bool firstFileHasExtensionIn(const std::optional<QUrl>& fileURL,
                             const std::optional<QList<QUrl>>& fileURLs,
                             const QStringList& extensions) {
  // Only the first file of a list decides, so a list of a song and a film counts as whichever
  // comes first.
  const QUrl* url = nullptr;
  if (fileURL) {
    url = &*fileURL;
  } else if (fileURLs && !fileURLs->isEmpty()) {
    url = &fileURLs->first();
  }
  if (!url) return false;
  return extensions.contains(lowerPathExtension(*url));
}
}  // namespace

bool ClipboardItem::isAudioFile() const {
  // Worked out on the first call and then kept, because lists ask again and again.
  if (!m_audioKnown) {
    m_isAudio =
        firstFileHasExtensionIn(m_record.fileURL(), m_record.fileURLs(), audioFileExtensions());
    m_audioKnown = true;
  }
  return m_isAudio;
}

bool ClipboardItem::isVideoFile() const {
  if (!m_videoKnown) {
    m_isVideo =
        firstFileHasExtensionIn(m_record.fileURL(), m_record.fileURLs(), videoFileExtensions());
    m_videoKnown = true;
  }
  return m_isVideo;
}

bool ClipboardItem::isFromAnotherDevice() const {
  // The identifier alone is proof enough; the device's name is not looked at then. Otherwise an
  // item without a device name counts as made here.
  if (m_record.sourceAppBundleIdentifier == kUniversalClipboardBundleIdentifier) return true;
  if (!m_record.sourceDevice) return false;
  return *m_record.sourceDevice != localHostName();
}

bool ClipboardItem::hasProprietaryRepresentation() const {
  if (!m_record.rawPasteboardRepresentations()) return false;
  const QStringList& prefixes = proprietaryTypePrefixes();
  for (auto it = m_record.rawPasteboardRepresentations()->keyBegin();
       it != m_record.rawPasteboardRepresentations()->keyEnd(); ++it) {
    for (const QString& prefix : prefixes) {
      // One matching type is enough, whatever else was copied with it.
      if (it->startsWith(prefix)) return true;
    }
  }
  return false;
}

// True for copies that make sense only to the program they came from. Besides a type from the
// prefix table there must be an image or no readable text; a copy with real text and no image is
// treated as text.
bool ClipboardItem::isObjectCopy() const {
  const auto& raw = m_record.rawPasteboardRepresentations();
  if (!raw || raw->isEmpty() || !hasProprietaryRepresentation()) return false;
  if (hasOriginalImageData()) return true;
  if (isImage()) return true;
  // A text of nothing but white space gives no normalized content either and counts as no text.
  return !normalizedContent();
}

namespace {
struct ObjectKindRow {
  const char* needle;
  const char* word;
};
// The needles are searched for in lower-cased type names, so they must be lower case themselves.
// For each type the first row that matches wins, in the order of this table.
constexpr ObjectKindRow kObjectKinds[] = {
    {"com.apple.iwork.pages", "Pages"},
    {"com.apple.pages", "Pages"},
    {"com.apple.iwork.numbers", "Numbers"},
    {"com.apple.numbers", "Numbers"},
    {"com.apple.iwork.keynote", "Keynote"},
    {"com.apple.keynote", "Keynote"},
    {"notion", "Notion"},
    {"figma", "Figma"},
    {"sketch", "Sketch"},
    {"com.adobe.xd", "Adobe XD"},
    {"com.adobe.photoshop", "Photoshop"},
    {"com.adobe.illustrator", "Illustrator"},
    {"com.microsoft.excel", "Excel"},
    {"com.microsoft.word", "Word"},
    {"com.microsoft.powerpoint", "PowerPoint"},
    {"linear", "Linear"},
    {"miro", "Miro"},
    {"framer", "Framer"},
};

QString objectLabel(const QString& word) {
  return QCoreApplication::translate("ClipboardItem", "%1 Object").arg(word);
}

std::optional<QString> labelFromHTML(const QByteArray& bytes) {
  // Stateless: a sequence cut off at the end is an error now and not something to be continued by
  // a later call. Data that is not UTF-8 gives no label.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString html = decoder.decode(bytes);
  if (decoder.hasError()) return std::nullopt;
  auto has = [&html](const char* marker) { return html.contains(QLatin1String(marker)); };
  if (has("figmeta") || has("figma")) return objectLabel(QStringLiteral("Figma"));
  // Both marks are required, since the word by itself could stand in the text of any page.
  if (has("data-block-id") && has("notion")) return objectLabel(QStringLiteral("Notion"));
  if (has("miro.com") || has("realtimeboard")) return objectLabel(QStringLiteral("Miro"));
  if (has("linear.app")) return objectLabel(QStringLiteral("Linear"));
  if (has("framer.com") || has("framerusercontent.com")) {
    return objectLabel(QStringLiteral("Framer"));
  }
  return std::nullopt;
}
}  // namespace

// Looks for a name in the type names first, then in the copied HTML, then in the source
// application's identifier, and falls back to a general label.
QString ClipboardItem::objectKindLabel() const {
  const auto& raw = m_record.rawPasteboardRepresentations();
  if (!raw) return QCoreApplication::translate("ClipboardItem", "Object");
  for (auto it = raw->keyBegin(); it != raw->keyEnd(); ++it) {
    const QString key = it->toLower();
    for (const ObjectKindRow& row : kObjectKinds) {
      if (key.contains(QLatin1String(row.needle))) return objectLabel(QLatin1String(row.word));
    }
  }
  const auto html = raw->constFind(QStringLiteral("public.html"));
  if (html != raw->constEnd()) {
    if (auto label = labelFromHTML(*html)) return *label;
  }
  if (!m_record.sourceAppBundleIdentifier)
    return QCoreApplication::translate("ClipboardItem", "App Object");
  const QString bundle = m_record.sourceAppBundleIdentifier->toLower();
  // Short words are enough at this point, because they are searched for in an identifier and not
  // in copied text.
  static const std::pair<const char*, const char*> kBundleWords[] = {
      {"pages", "Pages"}, {"numbers", "Numbers"}, {"keynote", "Keynote"},
      {"excel", "Excel"}, {"word", "Word"},       {"powerpoint", "PowerPoint"}};
  for (const auto& [needle, word] : kBundleWords) {
    if (bundle.contains(QLatin1String(needle))) return objectLabel(QLatin1String(word));
  }
  // "com.example.my-tool" gives "My-Tool Object". Empty parts are skipped, so an identifier made
  // only of dots has no pieces and gets the general label.
  const QStringList pieces = bundle.split(QLatin1Char('.'), Qt::SkipEmptyParts);
  if (pieces.isEmpty()) return QCoreApplication::translate("ClipboardItem", "App Object");
  return objectLabel(capitalized(pieces.last()));
}

namespace {

// The bytes begin as an image format Qt reads (its header only: nothing is decoded).
bool hasImageHeader(const std::optional<QByteArray>& bytes) {
  if (!bytes || bytes->isEmpty()) return false;
  QBuffer buffer;
  buffer.setData(*bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  ImageBytes::readAsSignatureSays(reader);
  // The size is asked for as well, so that bytes which start like an image but have no usable
  // header are turned away.
  return reader.canRead() && reader.size().isValid();
}

}  // namespace

// One line that describes the item, from the first source that applies: object label, text, number
// of files, number of pictures, file name, image, URL. A later source is not tried once an earlier
// one applies.
QString ClipboardItem::summaryText() const {
  const Record& r = m_record;
  if (r.rawPasteboardRepresentations() && !r.rawPasteboardRepresentations()->isEmpty()) {
    // With a text alongside, the representations do not matter and the text is used below.
    if (contentLength() == 0) return objectKindLabel();
  }
  // A blank text gives an empty summary and does not go on to the file or image.
  if (m_hasContent) return normalizedContent().value_or(QString());
  if (r.fileURLs() && !r.fileURLs()->isEmpty()) {
    return QCoreApplication::translate("ClipboardItem", "%1 Files").arg(r.fileURLs()->size());
  }
  if (r.images() && !r.images()->isEmpty()) {
    return QCoreApplication::translate("ClipboardItem", "%1 Images").arg(r.images()->size());
  }
  if (r.filename()) return *r.filename();
  // Image bytes of its own are told by their header, without decoding them.
  const auto bytesHaveHeader = [&] {
    // The answer kept by keepBytesInStore() saves reading a large image back from the store.
    if (r.imageInStore && m_storedImageHeader >= 0) return m_storedImageHeader == 1;
    return hasImageHeader(originalImageData());
  };
  // From cheap to dear: a decoded picture, then the header of the bytes, and only then image(),
  // which may decode bytes or load the file.
  if (!_cachedImage.isNull() || (hasOriginalImageData() && bytesHaveHeader()) || !image().isNull()) {
    if (!r.sourceURL()) return QCoreApplication::translate("ClipboardItem", "[Image]");
    const QString host = r.sourceURL()->host();
    return QCoreApplication::translate("ClipboardItem", "Image from %1")
        .arg(host.isEmpty() ? r.sourceURL()->toString() : host);
  }
  if (!r.fileURL()) return QCoreApplication::translate("ClipboardItem", "Unknown Item");
  return lastPathComponent(*r.fileURL());
}

QColor ClipboardItem::appColor(ColorScheme scheme) const {
  // Each colour scheme has a field of its own, so switching back and forth does not ask the
  // registry again.
  OutOfLine<QColor>& cache =
      scheme == ColorScheme::dark ? caches()._cachedAppColorDark : caches()._cachedAppColorLight;
  if (!cache) {
    cache = AppColorRegistry::shared().color(m_record.sourceAppBundleIdentifier, scheme);
  }
  return *cache;
}

// Adds text, rich text, one source for the file or image, and the icon. The sum is cached, so a
// setter that changes one of these parts has to reset it.
qint64 ClipboardItem::memorySizeBytes() const {
  if (m_caches && m_caches->_cachedMemorySizeBytes) return *m_caches->_cachedMemorySizeBytes;
  const Record& r = m_record;
  qint64 size = 0;
  // The length was noted when the text left memory, so counting it needs no read.
  if (r.contentInStore())
    size += r.storedUtf8Length();
  else if (const std::optional<QString> text = r.text())
    size += text->toUtf8().size();
  // The count is -1 when there is no rich text and must not be added then.
  if (rtfByteCount() > 0) size += rtfByteCount();
  const bool fileThere =
      r.fileURL() && QFileInfo::exists(localPath(*r.fileURL())) && !localPath(*r.fileURL()).isEmpty();
  // The first branch that applies is the only one counted. An item whose file is gone is thus
  // counted by its kept data, if there is no list of files.
  if (fileThere) {
    size += fileSizeAt(localPath(*r.fileURL()));
  } else if (r.fileURLs()) {
    for (const QUrl& url : *r.fileURLs()) size += fileSizeAt(localPath(url));
  } else if (r.fileData()) {
    size += r.fileData()->size();
  } else if (r.storedImageDataSize()) {
    size += *r.storedImageDataSize();
  } else {
    // The last resort, and the dear one, as it may decode: a picture of 100 × 50 counts 100 × 50 ×
    // 4 = 20,000 bytes.
    size += bitmapByteCount(image());
    if (r.images()) {
      for (const QImage& each : *r.images()) size += bitmapByteCount(each);
    }
  }
  if (r.sourceAppIconData) size += r.sourceAppIconData->size();
  caches()._cachedMemorySizeBytes = size;
  return size;
}

// ---- Duplicate tests ---------------------------------------------------------------------

ClipboardItem::TextKey ClipboardItem::comparisonKeyOf(const QString& content) {
  // Needs the text alone and no item, so a key can be worked out apart from the item and handed in
  // through adoptComparisonKey().
  TextKey key;
  if (isBelowCombiningMarks(content)) {
    key.graphemeCount = graphemeCountBelowCombiningMarks(content);
    key.hash = textHash(content);
    return key;
  }
  // Composition makes equal-looking texts equal: an "e" followed by U+0301 and the single
  // character U+00E9 both become U+00E9, with the same count and hash.
  QString nfc = content.normalized(QString::NormalizationForm_C);
  key.graphemeCount = graphemeCount(nfc);
  key.hash = textHash(nfc);
  // Most texts beyond the combining marks are composed already: they keep no second copy.
  if (nfc != content) key.nfc = std::move(nfc);
  return key;
}

void ClipboardItem::takeTextKey(TextKey&& key) const {
  // Held in 32 bits; a larger count is cut to 2,147,483,647 and does not wrap to a negative
  // number.
  m_keyGraphemeCount = qint32(std::min<qsizetype>(key.graphemeCount, std::numeric_limits<qint32>::max()));
  m_keyHash = quint32(key.hash);
  // A null string says that the text is its own composed form. Then an older form is dropped, but
  // no block of caches is created just for that.
  if (!key.nfc.isNull())
    caches().keyNfc = std::move(key.nfc);
  else if (m_caches)
    m_caches->keyNfc.reset();
  m_hasTextKey = true;
}

void ClipboardItem::ensureTextKey() const {
  // Does its work once per text: setContent() clears the flag when the text changes.
  if (m_hasTextKey) return;
  // A composed text in memory is its own comparison form.
  if (m_textIsComposed && !m_record.contentInStore()) {
    // The value is there for certain: m_textIsComposed is true only for an item with a text, and
    // this text needs no read.
    const QString& text = *content();
    takeTextKey({graphemeCountBelowCombiningMarks(text), textHash(text), {}});
    return;
  }
  // An item without a text gets the key of the empty string.
  takeTextKey(comparisonKeyOf(content().value_or(QString())));
}

// Finds the hash with the least work for each held form; a key is built only when the text might
// need composing.
size_t ClipboardItem::comparisonHash() const {
  if (!m_hasContent) return 0;
  // A text kept in the store: the hash worked out before it left memory, without a read.
  if (m_record.contentInStore() || m_hasTextKey) return m_keyHash;
  // A composed text is its own comparison form: its hash needs no key worked out.
  if (m_textIsComposed && m_record.held.string()) return textHash(*m_record.held.string());
  if (m_textIsComposed && m_record.textIsDisplay()) {
    // The hash of the text as a string, without making one for the item.
    const QByteArray& bytes = m_record.held.latin1();
    // One buffer per thread, which grows to the longest text it has met and is used again. The
    // units are those the string would have, so the hash is the same.
    thread_local std::u16string wide;
    wide.resize(size_t(bytes.size()));
    for (qsizetype i = 0; i < bytes.size(); ++i) wide[size_t(i)] = char16_t(uchar(bytes[i]));
    return textHash(QStringView(wide.data(), bytes.size()));
  }
  ensureTextKey();
  return m_keyHash;
}

size_t ClipboardItem::trimmedComparisonHash() const {
  if (!m_hasContent) return 0;
  const Record& r = m_record;
  // Worked out before the text left memory, like the whole hash.
  if (r.contentInStore()) return r.held.storedTrimmedHash();
  // A text with nothing to trim is its own trimmed form.
  if (!heldTextHasSpaceAtAnEnd()) return comparisonHash();
  // Only here is the text itself needed, and hashed a second time without its outer white space.
  return trimmedHashOf(comparisonText(), comparisonHash());
}

const QString& ClipboardItem::comparisonText() const {
  // A text known to be composed skips the key. For another one, a missing keyNfc after
  // ensureTextKey() means that the text turned out to be composed as it stands.
  if (!m_textIsComposed) {
    ensureTextKey();
    if (m_caches && m_caches->keyNfc) return *m_caches->keyNfc;
  }
  static const QString none;
  const std::optional<QString>& text = content();
  // The reference may lead into a cache whose trimming waits for the event loop: use it within the
  // current piece of work and do not keep it.
  return text ? *text : none;
}

std::pair<qsizetype, size_t> ClipboardItem::countAndHash() const {
  // For a text in the store the two numbers were kept when it left memory; the key flag is off
  // then, and asking for the key would read the text.
  if (!m_record.contentInStore()) ensureTextKey();
  return {m_keyGraphemeCount, m_keyHash};
}

bool ClipboardItem::sameStoredText(const ClipboardItem& other, bool skipLarge) const {
  // Equal canonical compositions have equal lengths when both texts are their own composition,
  // and always equal grapheme counts and hashes: those reject without reading the store.
  if (m_textIsComposed && other.m_textIsComposed && contentLength() != other.contentLength())
    return false;
  // The lengths above are compared only when both texts are composed: "e" with U+0301 has 2
  // characters and U+00E9 has 1, yet they are the same text.
  const auto [count, hash] = countAndHash();
  const auto [otherCount, otherHash] = other.countAndHash();
  if (count != otherCount || hash != otherHash) return false;
  // hasSameContent() passes true and accepts a possible duplicate for the sake of speed; matches()
  // passes false and reads both texts.
  if (skipLarge && count >= kLargeTextFrom) {
    if (DebugLog::isRecording()) {
      DebugLogCapture::shared().log(
          DebugConfig::LogType::clipboard,
          QStringLiteral("⚠️ [PERFORMANCE] Skipping content comparison for large text (") +
              QString::number(count) + QStringLiteral(" chars)"));
    }
    return false;
  }
  // A text that cannot be read is never taken for a duplicate.
  if (!content() || !other.content()) return false;
  // Equal counts and hashes do not prove equality, so the texts have the last word.
  return comparisonText() == other.comparisonText();
}

bool ClipboardItem::sameComposedText(const ClipboardItem& other) const {
  // The comparison comes first here, as it is quick for texts held as they are; the count for the
  // size limit is needed only for texts that turn out equal.
  if (!sameComparisonText(other)) return false;
  // The same text: the same number of characters on both sides.
  const ClipboardItem& known = m_hasTextKey || !other.m_hasTextKey ? *this : other;
  // `known` is the side that has its key already, if only one has, so at most one key is worked
  // out for the pair.
  known.ensureTextKey();
  const qsizetype graphemes = known.m_keyGraphemeCount;
  // Equal texts this long are still reported as different, to give the same answer as the path
  // that uses the keys.
  if (graphemes >= kLargeTextFrom) {
    if (DebugLog::isRecording()) {
      DebugLogCapture::shared().log(
          DebugConfig::LogType::clipboard,
          QStringLiteral("⚠️ [PERFORMANCE] Skipping content comparison for large text (") +
              QString::number(graphemes) + QStringLiteral(" chars)"));
    }
    return false;
  }
  return true;
}

bool ClipboardItem::sameComparisonText(const ClipboardItem& other) const {
  const Record& a = m_record;
  const Record& b = other.m_record;
  if ((a.textIsDisplay() || b.textIsDisplay()) && m_textIsComposed && other.m_textIsComposed) {
    // Texts that are their own composition: equal as they are held, without making either.
    if (contentLength() != other.contentLength()) return false;
    // Both are held one byte a character: equal bytes mean equal texts.
    if (a.textIsDisplay() && b.textIsDisplay()) return a.held.latin1() == b.held.latin1();
    // Swaps the sides so that the byte-held text is on this side. The second call cannot get here
    // again, because its other side is not held in bytes.
    if (b.textIsDisplay()) return other.sameComparisonText(*this);
    const std::optional<QString>& theirs = other.content();
    // Compares bytes with characters directly, without widening. A text that could not be read is
    // equal to nothing.
    return theirs && QLatin1String(a.held.latin1()) == *theirs;
  }
  const QString& mine = comparisonText();
  const QString& theirs = other.comparisonText();
  return mine.size() == theirs.size() && mine == theirs;
}

bool ClipboardItem::adoptComparisonKey(quint64 revision, TextKey&& key) {
  // The revision shows whether the item changed since the key's text was taken; a key for the old
  // text would give wrong answers. A key that is there already is kept.
  if (revision != m_revision || !m_hasContent || m_hasTextKey) return false;
  takeTextKey(std::move(key));
  return true;
}

const QString& ClipboardItem::imageDigest() const {
  OutOfLine<QString>& digest = caches().imageDigest;
  if (!digest) {
    // Without bytes this is the digest of an empty array, which all such items share;
    // sameImageBytes() therefore tests for bytes first.
    digest = SHA256Digest::hexDigestOf(originalImageData().value_or(QByteArray()));
  }
  return *digest;
}

bool ClipboardItem::sameImageBytes(const ClipboardItem& other) const {
  if (!hasOriginalImageData() || !other.hasOriginalImageData()) return false;
  // Bytes of different lengths cannot share a digest: tell them apart without hashing.
  if (imageByteCount() != other.imageByteCount()) return false;
  // The digests are cached in the items, so an image is hashed once however many others it is
  // compared with.
  return imageDigest() == other.imageDigest();
}

// The quick test for duplicates. The first kind that both items share decides: text, one file, a
// list of files, then image. Long texts are given up as different, unlike in matches().
bool ClipboardItem::hasSameContent(const ClipboardItem& other) const {
  if (m_hasContent && other.m_hasContent) {
    if (m_record.contentInStore() || other.m_record.contentInStore())
      return sameStoredText(other, true);
    // A text whose comparison form was never worked out is compared as it stands when it is
    // composed already: the first add after the load needs no form of the loaded texts.
    if (!m_hasTextKey || !other.m_hasTextKey) return sameComposedText(other);
    // Both keys are there from here on, so two numbers reject most pairs before any text is
    // touched.
    if (m_keyGraphemeCount != other.m_keyGraphemeCount) return false;
    if (m_keyGraphemeCount >= kLargeTextFrom) {
      if (DebugLog::isRecording()) {
        DebugLogCapture::shared().log(
            DebugConfig::LogType::clipboard,
            QStringLiteral("⚠️ [PERFORMANCE] Skipping content comparison for large text (") +
                QString::number(m_keyGraphemeCount) + QStringLiteral(" chars)"));
      }
      return false;
    }
    // For shorter texts the comparison itself is cheap enough to do without this test.
    if (m_keyGraphemeCount >= kHashPrecheckFrom && m_keyHash != other.m_keyHash) return false;
    return sameComparisonText(other);
  }
  // The flags stand for the fields, so the URLs below can be taken without testing them; a count
  // of 0 or more stands for a list in the same way.
  if (m_hasFileURL && other.m_hasFileURL) return *m_record.fileURL() == *other.m_record.fileURL();
  if (m_fileURLsCount >= 0 && other.m_fileURLsCount >= 0) {
    return listsEqual(*m_record.fileURLs(), *other.m_record.fileURLs());
  }
  if (isImage() && other.isImage()) return sameImageBytes(other);
  return false;
}

// The exact test: texts are compared at any length, and pictures have rules of their own that also
// look at where they came from.
bool ClipboardItem::matches(const ClipboardItem& other) const {
  if (m_hasContent && other.m_hasContent) {
    if (m_record.contentInStore() || other.m_record.contentInStore())
      return sameStoredText(other, false);
    return sameComparisonText(other);
  }
  const Record& a = m_record;
  const Record& b = other.m_record;
  if (a.fileURL() && b.fileURL()) return *a.fileURL() == *b.fileURL();
  if (isImage() && other.isImage() && !a.images() && !b.images()) {
    // When both images name their source, the source alone decides and the bytes are not compared;
    // otherwise the bytes do.
    if (a.sourceURL() && b.sourceURL()) return *a.sourceURL() == *b.sourceURL();
    return sameImageBytes(other);
  }
  if (a.images() && b.images()) {
    // Two sets of pictures are compared by their files only, so sets without files never match.
    if (!a.fileURLs() || a.fileURLs()->isEmpty() || !b.fileURLs() || b.fileURLs()->isEmpty()) {
      return false;
    }
    return listsEqual(*a.fileURLs(), *b.fileURLs());
  }
  if (!a.fileURLs() || !b.fileURLs()) return false;
  // A list of files with pictures does not match one without, even when the files are the same.
  if (a.images().has_value() != b.images().has_value()) return false;
  return listsEqual(*a.fileURLs(), *b.fileURLs());
}

void ClipboardItem::resetTextCaches() {
  // Works only on a block that exists, so resetting creates nothing. The comparison key and the
  // size are not touched, since the text stays the same.
  if (Caches* caches = existingCaches()) {
    caches->_cachedAttributedString.reset();
    caches->_cacheKey.reset();
    caches->_cachedFont.reset();
    caches->_cachedTextColor.reset();
    caches->_cachedRichTextPreview.reset();
    caches->_cachedRichTextNeedsContrastBg.reset();
  }
  _cachedSmartCategorySummaryRaw.reset();
}
