// SPDX-License-Identifier: GPL-3.0-or-later
#include "Search/HistorySearchIndex.h"

#include "Base/ParallelChunks.h"
#include "Categories/Category.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>
#include <thread>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ZELKORA_SEARCH_SIMD 1
#endif

namespace {

constexpr char16_t kSeparator = 0xFFFF;
// Zero bytes after the buffer's end, so that block comparisons may read past it.
constexpr qsizetype kPadding = 96;
// How many items ahead of a search that jumps from item to item their first bytes are requested.
constexpr size_t kScanAhead = 16;
// Needles up to this length are looked for block by block; longer ones with memmem.
constexpr qsizetype kBlockNeedleLimit = kPadding - 32;
// Most bytes of the file's texts read back at once by a scan (a longer text is read whole, but
// see kLongAsideBytes).
constexpr qint64 kAsideChunkBytes = qint64(1) << 20;
// A text of the file longer than this is read back by a scan in two steps: its first
// kLongAsideHead bytes, and the rest only when the query is not found in those.
constexpr quint32 kLongAsideBytes = 16384;
constexpr qint64 kLongAsideHead = 4096;
static_assert(kLongAsideHead > kBlockNeedleLimit);

QString lastPathComponent(const QUrl& url) {
  const QString path = url.isLocalFile() ? url.toLocalFile() : url.path();
  return QFileInfo(path).fileName();
}

bool startsInsideCharacter(const QString& haystack, qsizetype start) {
  if (start <= 0 || start >= haystack.size()) return false;
  const QChar c = haystack.at(start);
  return c.isMark() || c.isLowSurrogate();
}

// Whether every character lies below U+0100 and none is a zero.
bool isNarrow(const QString& text) {
  for (QChar c : text)
    if (c.unicode() >= 0x100 || c.unicode() == 0) return false;
  return true;
}

// The folded fields as one byte per character, the separators as zero bytes; false when a
// character lies beyond U+00FF or is a zero itself.
bool toNarrowBytes(const QString& folded, QByteArray* bytes) {
  bytes->resize(folded.size());
  char* out = bytes->data();
  for (qsizetype i = 0; i < folded.size(); ++i) {
    const char16_t c = folded.at(i).unicode();
    if (c == kSeparator) {
      out[i] = 0;
    } else if (c >= 0x100 || c == 0) {
      return false;
    } else {
      out[i] = char(c);
    }
  }
  return true;
}

// The buffer's offsets are 32 bits: the one-byte texts it holds end before this.
constexpr qsizetype kMaxBufferBytes = qsizetype(std::numeric_limits<quint32>::max());

// The folded fields kept one byte per character, as they are folded (separators as U+FFFF).
QString widened(const QByteArray& bytes) {
  QString text = QString::fromLatin1(bytes);
  text.replace(QChar(u'\0'), QChar(kSeparator));
  return text;
}

// Past this many bytes a growing store of the index takes room for kLargeStoreBytes at once.
// The allocator gives so large a block as pages of its own, which take memory only as they are
// written and go back whole when freed; growing step by step instead leaves every outgrown copy
// of a few megabytes behind as free room of the heap that stays resident.
constexpr size_t kLargeStoreFrom = size_t(1) << 20;
constexpr size_t kLargeStoreBytes = size_t(64) << 20;

// Makes room in `store` for `needed` elements.
template <typename Vector>
void growFor(Vector& store, size_t needed) {
  if (needed <= store.capacity()) return;
  using Element = typename Vector::value_type;
  size_t room = std::max(needed, store.capacity() * 2);
  if (room * sizeof(Element) >= kLargeStoreFrom)
    room = std::max(room, kLargeStoreBytes / sizeof(Element));
  store.reserve(room);
}

}  // namespace

// ---- folding ------------------------------------------------------------------------------------

QString HistorySearchIndex::fold(const QString& text) {
  // Canonical composition first, so composed and decomposed forms meet; then case folding.
  // A text below U+0100 is composed already (it holds no combining marks), and an ASCII text
  // folds by lowering its capitals, kept as it is when it has none. (The field separator,
  // U+FFFF, is left alone by both steps.)
  const char16_t* chars = reinterpret_cast<const char16_t*>(text.constData());
  const qsizetype size = text.size();
  char16_t widest = 0;
  qsizetype firstCapital = -1;
  for (qsizetype i = 0; i < size; ++i) {
    const char16_t c = chars[i];
    if (c != kSeparator) widest |= c;
    if (firstCapital < 0 && c >= u'A' && c <= u'Z') firstCapital = i;
  }
  if (widest < 0x80) {
    if (firstCapital < 0) return text;
    QString lowered = text;
    char16_t* out = reinterpret_cast<char16_t*>(lowered.data());
    for (qsizetype i = firstCapital; i < size; ++i)
      if (out[i] >= u'A' && out[i] <= u'Z') out[i] = char16_t(out[i] + 0x20);
    return lowered;
  }
  if (widest < 0x100) return text.toCaseFolded();
  return text.normalized(QString::NormalizationForm_C).toCaseFolded();
}

QString HistorySearchIndex::foldedFields(const ClipboardItem& item) {
  const ClipboardItem::Record& record = item.fields();
  if (!record.contentInStore()) return foldedFields(record);
  ClipboardItem::Record withText = record;
  withText.setHeldText(item.content());
  return foldedFields(withText);
}

QString HistorySearchIndex::foldedFields(const ClipboardItem::Record& record) {
  QString joined;
  auto add = [&](const QString& field) {
    joined.append(field);
    joined.append(QChar(kSeparator));
  };
  if (const std::optional<QString> text = record.text()) add(*text);
  if (record.filename()) add(*record.filename());
  if (record.customTag()) add(*record.customTag());
  if (record.fileURL()) add(lastPathComponent(*record.fileURL()));
  if (record.fileURLs())
    for (const QUrl& url : *record.fileURLs()) add(lastPathComponent(url));
  if (record.extractedTextCache()) add(*record.extractedTextCache());
  if (record.sourceAppBundleIdentifier) add(*record.sourceAppBundleIdentifier);
  return fold(joined);
}

namespace {

// The bit of each byte in lettersOf: a to z one each, every other byte one of six by its value.
constexpr std::array<quint32, 256> kLetterBits = [] {
  std::array<quint32, 256> bits{};
  for (int c = 1; c < 256; ++c)
    bits[size_t(c)] = c >= 'a' && c <= 'z' ? quint32(1) << (c - 'a') : quint32(1) << (26 + c % 6);
  return bits;
}();

}  // namespace

quint32 HistorySearchIndex::lettersOf(const char* bytes, qsizetype size) {
  // Which byte values occur first, then their bits: one table look a byte, no dependent chain.
  std::array<bool, 256> seen{};
  const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes);
  for (qsizetype i = 0; i < size; ++i) seen[data[i]] = true;
  quint32 letters = 0;
  for (size_t c = 1; c < 256; ++c)
    if (seen[c]) letters |= kLetterBits[c];
  return letters;
}

// ---- the query ----------------------------------------------------------------------------------

HistorySearchIndex::Query::Query(const QString& text) : m_needle(fold(text)) {
  const qsizetype m = m_needle.size();
  if (isNarrow(m_needle)) m_latin1Needle = m_needle.toLatin1();
  m_letters = lettersOf(m_latin1Needle.constData(), m_latin1Needle.size());
  m_lettersAnswer = m_latin1Needle.size() == 1 && m_latin1Needle.at(0) >= 'a' &&
                    m_latin1Needle.at(0) <= 'z';
  m_skip.fill(m);
  for (qsizetype i = 0; i + 1 < m; ++i) m_skip[m_needle.at(i).unicode() & 0xFF] = m - 1 - i;
}

bool HistorySearchIndex::Query::foundIn(const QString& haystack) const {
  const qsizetype m = m_needle.size();
  const qsizetype n = haystack.size();
  if (m == 0) return true;
  if (m > n) return false;
  const char16_t* h = reinterpret_cast<const char16_t*>(haystack.constData());
  const char16_t* needle = reinterpret_cast<const char16_t*>(m_needle.constData());
  auto acceptable = [&](qsizetype at) {
    return !startsInsideCharacter(haystack, at) && !startsInsideCharacter(haystack, at + m);
  };
  if (m == 1) {
    const QChar c(needle[0]);
    qsizetype from = 0;
    while (true) {
      const qsizetype at = QStringView(haystack).indexOf(c, from);
      if (at < 0) return false;
      if (acceptable(at)) return true;
      from = at + 1;
    }
  }
  const char16_t last = needle[m - 1];
  qsizetype pos = 0;
  while (pos <= n - m) {
    const char16_t c = h[pos + m - 1];
    if (c == last && std::memcmp(h + pos, needle, size_t(m - 1) * sizeof(char16_t)) == 0 &&
        acceptable(pos))
      return true;
    pos += m_skip[c & 0xFF];
  }
  return false;
}

bool HistorySearchIndex::Query::foundInLatin1(const char* haystack, qsizetype size) const {
  // A one-byte haystack holds no combining marks, so every match lies on character boundaries.
  if (m_needle.isEmpty()) return true;
  if (m_latin1Needle.isEmpty()) return false;
  if (m_latin1Needle.size() == 1)
    return std::memchr(haystack, m_latin1Needle.at(0), size_t(size)) != nullptr;
  return memmem(haystack, size_t(size), m_latin1Needle.constData(),
                size_t(m_latin1Needle.size())) != nullptr;
}

// ---- slots --------------------------------------------------------------------------------------

HistorySearchIndex::HistorySearchIndex(const QString& asideFolder) : m_asideFolder(asideFolder) {
  m_starts.push_back(0);
  m_buffer.assign(kPadding, '\0');
}

// Writes the folded texts to the file on a thread of its own, in the order they come: on a busy
// disk the kernel can hold a writer of many pages back for long, and the main thread must never
// wait with it. A read first waits for the writes queued before it.
class HistorySearchIndex::AsideWriter {
 public:
  explicit AsideWriter(int fd) : m_fd(fd), m_thread([this] { run(); }) {}
  ~AsideWriter() {
    {
      std::lock_guard lock(m_mutex);
      m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
  }

  void write(qint64 offset, QByteArray bytes) {
    {
      std::lock_guard lock(m_mutex);
      m_queue.push_back({offset, std::move(bytes), 0});
    }
    m_wake.notify_all();
  }
  // Makes the range read as zeros: its room in the file goes back to the file system where the
  // file system can do that, else zeros are written over it.
  void clear(qint64 offset, qint64 length) {
    if (length <= 0) return;
    {
      std::lock_guard lock(m_mutex);
      m_queue.push_back({offset, QByteArray(), length});
    }
    m_wake.notify_all();
  }
  // Waits until every queued write is done. The file holds what was written up to the offset
  // answered: where the first write that failed begins, the largest offset when none did.
  qint64 finish() {
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [this] { return m_queue.empty() && !m_writing; });
    return m_soundUpTo;
  }
  bool hasFailed() {
    std::lock_guard lock(m_mutex);
    return m_soundUpTo != std::numeric_limits<qint64>::max();
  }

 private:
  struct Pending {
    qint64 offset = 0;
    QByteArray bytes;
    qint64 cleared = 0;  // a range to clear (see clear) instead of bytes to write
  };

  void run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
      m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
      if (m_stop) return;
      Pending next = std::move(m_queue.front());
      m_queue.pop_front();
      m_writing = true;
      lock.unlock();
      const bool written = next.cleared > 0 ? clearRange(next) : writeAll(next);
      lock.lock();
      m_writing = false;
      // A full disk: what comes from there on is read from the items instead.
      if (!written) m_soundUpTo = std::min(m_soundUpTo, next.offset);
      if (m_queue.empty()) m_done.notify_all();
    }
  }

  bool clearRange(const Pending& pending) const {
    if (::fallocate(m_fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, pending.offset,
                    pending.cleared) == 0)
      return true;
    constexpr qint64 kZerosAtOnce = qint64(1) << 20;
    for (qint64 done = 0; done < pending.cleared; done += kZerosAtOnce) {
      const qint64 length = std::min(kZerosAtOnce, pending.cleared - done);
      if (!writeAll(Pending{pending.offset + done, QByteArray(qsizetype(length), '\0'), 0}))
        return false;
    }
    return true;
  }

  bool writeAll(const Pending& pending) const {
    qint64 written = 0;
    while (written < pending.bytes.size()) {
      const ssize_t done = ::pwrite(m_fd, pending.bytes.constData() + written,
                                    size_t(pending.bytes.size() - written), pending.offset + written);
      if (done < 0 && errno == EINTR) continue;
      if (done <= 0) return false;
      written += done;
    }
    return true;
  }

  const int m_fd;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_done;
  std::deque<Pending> m_queue;
  bool m_writing = false;
  bool m_stop = false;
  qint64 m_soundUpTo = std::numeric_limits<qint64>::max();
  std::thread m_thread;
};

HistorySearchIndex::~HistorySearchIndex() {
  m_asideWriter.reset();
  if (m_asideFd >= 0) ::close(m_asideFd);
}

bool HistorySearchIndex::putAside(const QByteArray& bytes, quint32 letters, size_t slot) {
  if (!keepsStoredTextsAside() || bytes.size() > std::numeric_limits<quint32>::max()) return false;
  if (m_asideWriter && m_asideWriter->hasFailed()) {
    // This text and the next ones stay in memory.
    m_asideFailed = true;
    return false;
  }
  if (m_asideFd < 0) {
    const QByteArray folder = QFile::encodeName(m_asideFolder);
    // Unlinked from the start: nothing is left behind, whatever way the process ends.
    m_asideFd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (m_asideFd < 0) {
      // (A file system without unnamed files: a named one, unlinked at once.)
      QByteArray path = folder + "/.search-XXXXXX";
      m_asideFd = ::mkostemp(path.data(), O_CLOEXEC);
      if (m_asideFd >= 0) ::unlink(path.constData());
    }
    if (m_asideFd < 0) {
      m_asideFailed = true;
      return false;
    }
  }
  if (!m_asideWriter) m_asideWriter = std::make_unique<AsideWriter>(m_asideFd);
  m_asideWriter->write(m_asideEnd, bytes);
  m_aside.push_back(Aside{m_asideEnd, quint32(bytes.size()), quint32(slot)});
  m_asideLetters.push_back(letters);
  m_asideEnd += bytes.size();
  return true;
}

bool HistorySearchIndex::readAside(size_t index, QByteArray* bytes) const {
  const Aside& aside = m_aside[index];
  if (aside.offset + aside.length > m_asideWriter->finish()) return false;
  bytes->resize(aside.length);
  qint64 read = 0;
  while (read < aside.length) {
    const ssize_t done = ::pread(m_asideFd, bytes->data() + read, size_t(aside.length - read),
                                 aside.offset + read);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    read += done;
  }
  return true;
}

qint64 HistorySearchIndex::currentSlotOf(const ClipboardItem& item) const {
  const quint32 slot = item._searchIndexSlot;
  if (slot >= m_slots.size()) return -1;
  const Slot& entry = m_slots[slot];
  if (entry.item != &item || entry.revision != item.revision()) return -1;
  return slot;
}

HistorySearchIndex::Facts HistorySearchIndex::factsOf(const ClipboardItem& item) {
  const ClipboardItem::Record& record = item.fields();
  Facts facts;
  auto flag = [&](bool on, Facts::Flag bit) {
    if (on) facts.flags |= bit;
  };
  flag(item.hasText(), Facts::hasContent);
  flag(record.cachedIsSingleURL, Facts::singleURL);
  flag(record.isPinned, Facts::pinned);
  flag(record.isConcealed, Facts::concealed);
  flag(record.categoryId().has_value(), Facts::hasCategoryId);
  flag(record.cachedHexString().has_value(), Facts::hexColor);
  if (record.categoryId()) facts.category = categoryNumber(*record.categoryId());
  if (record.sourceAppBundleIdentifier)
    facts.app = numberIn(m_appNumbers, *record.sourceAppBundleIdentifier);
  if (record.sourceDevice) facts.device = numberIn(m_deviceNumbers, *record.sourceDevice);
  // The kind tests read the decoded-image cache besides the record: work them out with the cache
  // empty and with it filled, through the item's own tests.
  auto kinds = [&] {
    const bool images = record.images() && !record.images()->isEmpty();
    const bool image = item.isImage();
    const bool plainText = item.isPlainText();
    quint8 bits = 0;
    if (image) bits |= Facts::image;
    if (plainText) bits |= Facts::plainText;
    if (images || (image && !plainText)) bits |= Facts::imageToken;
    if (item.isFile() && !image) bits |= Facts::fileToken;
    if (image || images) bits |= Facts::imageFilter;
    if (item.hasText() && !item.isFile() && !image && !record.cachedIsSingleURL)
      bits |= Facts::textOnly;
    return bits;
  };
  HeldImage held;
  held.swap(item._cachedImage);
  facts.kindsWithoutImage = kinds();
  // A picture of one pixel stands in for a decoded one, lent and taken back without a copy.
  thread_local HeldImage filled = [] {
    QImage one(1, 1, QImage::Format_ARGB32);
    one.fill(Qt::transparent);
    HeldImage made;
    made = one;
    return made;
  }();
  item._cachedImage.swap(filled);
  facts.kindsWithImage = kinds();
  item._cachedImage.swap(filled);
  held.swap(item._cachedImage);
  return facts;
}

qsizetype HistorySearchIndex::addSlot(const ClipboardItem& item, bool foldText,
                                      const Facts* facts, const FoldedText* given) {
  // One slot per item and per replaced state of one: at 100,000 items each byte is 100 kB.
  static_assert(sizeof(Slot) <= 40);
  // A SmartCategoryID is kept in four signed bits of the facts.
  static_assert(int(SmartCategoryID::passwords) <= 7);
  // The slot of an earlier record of the item is no longer anybody's: one slot per item.
  if (item._searchIndexSlot < m_slots.size() && m_slots[item._searchIndexSlot].item == &item)
    dropSlot(item._searchIndexSlot);
  Slot slot;
  slot.item = &item;
  slot.revision = item.revision();
  slot.facts = facts ? *facts : factsOf(item);
  if (given && given->codeMarkers >= 0)
    slot.facts.lazy = Facts::codeMarkersKnown | (given->codeMarkers ? Facts::codeMarkers : 0);
  const qsizetype end = m_starts.back();
  QByteArray bytes;
  if (!foldText) {
    slot.wide = kUnfolded;
  } else {
    QString folded;
    bool narrow = false;
    if (given) {
      narrow = given->isNarrow;
      if (narrow)
        bytes = given->narrow;
      else
        folded = given->wide;
    } else {
      folded = foldedFields(item);
      narrow = toNarrowBytes(folded, &bytes);
    }
    // The bytes go where the padding began; the padding is put back after them.
    if (narrow && item.isContentInStore() && !item.isConcealed() &&
        putAside(bytes, given ? given->letters : lettersOf(bytes.constData(), bytes.size()),
                 m_slots.size())) {
      slot.wide = kFirstAside - int(m_aside.size() - 1);
      bytes.clear();
    } else if (narrow && end + bytes.size() + kPadding <= kMaxBufferBytes) {
      // (A vector grows geometrically; the new padding is zero-filled by the resize.)
      growFor(m_buffer, size_t(end + bytes.size() + kPadding));
      m_buffer.resize(size_t(end + bytes.size() + kPadding), '\0');
      std::memcpy(m_buffer.data() + end, bytes.constData(), size_t(bytes.size()));
    } else {
      // (A one-byte text past what the buffer's offsets reach is kept as the others are.)
      if (narrow) folded = widened(bytes);
      slot.wide = int(m_wideTexts.size());
      m_wideTexts.push_back(folded);
      bytes.clear();
    }
  }
  const qsizetype index = qsizetype(m_slots.size());
  item._searchIndexSlot = quint32(index);
  growFor(m_slots, m_slots.size() + 1);
  growFor(m_starts, m_starts.size() + 1);
  m_slots.push_back(std::move(slot));
  m_starts.push_back(quint32(end + (m_slots.back().wide == -1 ? bytes.size() : 0)));
  return index;
}

bool HistorySearchIndex::compactIfWorthIt(const QList<ClipboardItemPtr>& history) {
  const qsizetype bytes = m_starts.back();
  const qsizetype slotCount = qsizetype(m_slots.size());
  // No more slots than items: little room can be lost, take the sizes as they are.
  if (slotCount <= history.size()) {
    m_keptBytes = std::max(m_keptBytes, bytes);
    m_keptSlots = std::max(m_keptSlots, slotCount);
    m_keptWide = std::max(m_keptWide, qsizetype(m_wideTexts.size()));
    return false;
  }
  // The slots dropped (erased and trimmed items, replaced records) once they are as many as
  // half the others, or their bytes half of the others' (and not only a few): the work of a
  // compaction stays a small multiple of what was dropped, and what is left behind stays within
  // half of what is kept, at any history size.
  constexpr qsizetype kFewSlots = 256;
  constexpr qsizetype kFewBytes = qsizetype(256) << 10;
  const bool manyDropped =
      (m_droppedSlots >= kFewSlots && 2 * m_droppedSlots >= slotCount - m_droppedSlots) ||
      (m_droppedBytes >= kFewBytes && 2 * m_droppedBytes >= bytes - m_droppedBytes);
  // Items that left the history without being erased are found by the compaction alone.
  if (!manyDropped && bytes <= 2 * m_keptBytes + (32 << 20) &&
      slotCount <= 2 * history.size() + 1024 &&
      qsizetype(m_wideTexts.size()) <= 2 * m_keptWide + 1024)
    return false;
  compactNow(history);
  return true;
}

void HistorySearchIndex::compact(const QList<ClipboardItemPtr>& history) {
  if (qsizetype(m_slots.size()) <= history.size()) {
    rememberPositions(history);
    return;
  }
  compactNow(history);
  m_scanned = 0;  // m_hits went by the old numbers
}

void HistorySearchIndex::dropSlot(size_t i) {
  Slot& slot = m_slots[i];
  if (!slot.item) return;
  if (slot.wide == -1) {
    std::fill(m_buffer.begin() + m_starts[i], m_buffer.begin() + m_starts[i + 1], '\0');
    m_droppedBytes += m_starts[i + 1] - m_starts[i];
  } else if (slot.wide >= 0) {
    m_wideTexts[size_t(slot.wide)] = QString();
  } else if (isAside(slot.wide) && m_asideWriter) {
    const Aside& aside = m_aside[asideIndex(slot.wide)];
    m_asideWriter->clear(aside.offset, qint64(aside.length));
    m_asideLetters[asideIndex(slot.wide)] = 0;
  }
  // Nothing of it is left to find: a search that meets the item again folds it anew.
  slot.wide = slot.wide == -1 ? -1 : kUnfolded;
  slot.item = nullptr;
  ++m_droppedSlots;
}

void HistorySearchIndex::eraseTexts(const QSet<const ClipboardItem*>& items,
                                    const QList<ClipboardItemPtr>& history) {
  if (items.isEmpty()) return;
  bool any = false;
  // An item has one slot at most (addSlot drops the one it had before): the item names it.
  for (const ClipboardItem* item : items) {
    const size_t slot = item->_searchIndexSlot;
    if (slot >= m_slots.size() || m_slots[slot].item != item) continue;
    dropSlot(slot);
    any = true;
  }
  if (!any) return;
  m_knownCount = 0;
  // (The items are still in the history; their slots are no longer theirs.)
  if (compactIfWorthIt(history)) m_scanned = 0;
}

void HistorySearchIndex::rememberPositions(const QList<ClipboardItemPtr>& history) {
  // Read before the items: a change made meanwhile (on another thread) spoils the reuse.
  const quint64 revision = ClipboardItem::latestRevision();
  const size_t count = size_t(history.size());
  m_knownSlots.assign(count, kNoSlot);
  for (size_t i = 0; i < count; ++i) {
    if (i + kScanAhead < count) {
      const char* line =
          reinterpret_cast<const char*>(&history[qsizetype(i + kScanAhead)]->_searchIndexSlot);
      __builtin_prefetch(line);
      __builtin_prefetch(line + 40);
    }
    const ClipboardItem& item = *history[qsizetype(i)];
    const qint64 slot = currentSlotOf(item);
    if (slot < 0) continue;
    m_knownSlots[i] = quint32(slot);
  }
  m_knownCount = qsizetype(count);
  m_knownRevision = revision;
}

void HistorySearchIndex::compactNow(const QList<ClipboardItemPtr>& history) {
  // The slots are numbered anew: the last scan's hits no longer name them.
  m_lastScanNeedle.clear();
  // The slots that hold a current item of the history, by position: the next pass over the
  // history takes them from there (renumbered below) instead of asking every item again.
  rememberPositions(history);
  std::vector<bool> seen(m_slots.size(), false);
  for (const quint32 slot : m_knownSlots)
    if (slot != kNoSlot) seen[slot] = true;
  std::vector<quint32> renumbered(m_slots.size(), 0);
  qsizetype keptBytes = 0;
  size_t keptCount = 0;
  for (size_t i = 0; i < m_slots.size(); ++i) {
    if (!seen[i]) continue;
    keptBytes += m_starts[i + 1] - m_starts[i];
    ++keptCount;
  }
  std::vector<Slot> kept;
  kept.reserve(keptCount);
  std::vector<quint32> starts{0};
  starts.reserve(keptCount + 1);
  std::vector<QString> wideTexts;
  std::vector<Aside> aside;
  std::vector<quint32> asideLetters;
  // Slots left behind without bytes in the buffer (a text folded later, as the warm-up does)
  // leave it as it is.
  const bool keepBuffer = keptBytes == m_starts.back();
  std::vector<char> buffer;
  if (!keepBuffer) buffer.reserve(size_t(keptBytes + kPadding));
  for (size_t i = 0; i < m_slots.size(); ++i) {
    if (!seen[i]) continue;  // no longer in the history: its item may be gone
    Slot slot = std::move(m_slots[i]);
    if (slot.wide == -1) {
      if (!keepBuffer)
        buffer.insert(buffer.end(), m_buffer.begin() + m_starts[i],
                      m_buffer.begin() + m_starts[i + 1]);
    } else if (slot.wide >= 0) {
      wideTexts.push_back(std::move(m_wideTexts[size_t(slot.wide)]));
      slot.wide = int(wideTexts.size() - 1);
    } else if (isAside(slot.wide)) {
      // (The room of the texts left behind stays in the file, which goes with the process.)
      aside.push_back(m_aside[asideIndex(slot.wide)]);
      asideLetters.push_back(m_asideLetters[asideIndex(slot.wide)]);
      aside.back().slot = quint32(kept.size());
      slot.wide = kFirstAside - int(aside.size() - 1);
    }
    slot.item->_searchIndexSlot = quint32(kept.size());
    renumbered[i] = quint32(kept.size());
    kept.push_back(std::move(slot));
    starts.push_back(keepBuffer ? m_starts[i + 1] : quint32(buffer.size()));
  }
  if (!keepBuffer) {
    buffer.resize(buffer.size() + size_t(kPadding), '\0');
    m_buffer = std::move(buffer);
  }
  m_slots = std::move(kept);
  m_starts = std::move(starts);
  m_wideTexts = std::move(wideTexts);
  m_aside = std::move(aside);
  m_asideLetters = std::move(asideLetters);
  for (quint32& slot : m_knownSlots)
    if (slot != kNoSlot) slot = renumbered[slot];
  m_droppedSlots = 0;
  m_droppedBytes = 0;
  m_keptBytes = m_starts.back();
  m_keptSlots = qsizetype(m_slots.size());
  m_keptWide = qsizetype(m_wideTexts.size());
}

// ---- searching ----------------------------------------------------------------------------------

namespace {

// Walks the slot starts forward to the slot that holds `offset`.
inline size_t slotAt(const std::vector<quint32>& starts, size_t slot, qsizetype offset) {
  while (starts[slot + 1] <= offset) ++slot;
  return slot;
}

#ifdef ZELKORA_SEARCH_SIMD
// Candidate positions are those where the first and the last byte of the needle both fit; the
// middle is compared only there. Returns the offset of the first match at or after `from`
// before `end`, or -1.
__attribute__((target("avx2"))) qsizetype findAvx2(const char* buffer, qsizetype from,
                                                   qsizetype end, const char* needle, qsizetype m) {
  const __m256i first = _mm256_set1_epi8(needle[0]);
  const __m256i last = _mm256_set1_epi8(needle[m - 1]);
  for (qsizetype i = from; i < end; i += 32) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(buffer + i));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(buffer + i + m - 1));
    unsigned mask = unsigned(_mm256_movemask_epi8(
        _mm256_and_si256(_mm256_cmpeq_epi8(a, first), _mm256_cmpeq_epi8(b, last))));
    while (mask) {
      const qsizetype at = i + __builtin_ctz(mask);
      if (at >= end) return -1;
      if (m <= 2 || std::memcmp(buffer + at + 1, needle + 1, size_t(m - 2)) == 0) return at;
      mask &= mask - 1;
    }
  }
  return -1;
}

qsizetype findSse2(const char* buffer, qsizetype from, qsizetype end, const char* needle,
                   qsizetype m) {
  const __m128i first = _mm_set1_epi8(needle[0]);
  const __m128i last = _mm_set1_epi8(needle[m - 1]);
  for (qsizetype i = from; i < end; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buffer + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buffer + i + m - 1));
    unsigned mask = unsigned(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
    while (mask) {
      const qsizetype at = i + __builtin_ctz(mask);
      if (at >= end) return -1;
      if (m <= 2 || std::memcmp(buffer + at + 1, needle + 1, size_t(m - 2)) == 0) return at;
      mask &= mask - 1;
    }
  }
  return -1;
}

bool hasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

// The first match of the needle (no zero bytes) in buffer[from, end), or -1. The buffer is
// followed by at least kPadding zero bytes.
qsizetype findIn(const char* buffer, qsizetype from, qsizetype end, const QByteArray& needle) {
  const qsizetype m = needle.size();
  if (m == 1) {
    const void* hit = std::memchr(buffer + from, needle.at(0), size_t(end - from));
    return hit ? static_cast<const char*>(hit) - buffer : -1;
  }
#ifdef ZELKORA_SEARCH_SIMD
  if (m <= kBlockNeedleLimit) {
    return hasAvx2() ? findAvx2(buffer, from, end, needle.constData(), m)
                     : findSse2(buffer, from, end, needle.constData(), m);
  }
#endif
  const void* hit = memmem(buffer + from, size_t(end - from), needle.constData(), size_t(m));
  return hit ? static_cast<const char*>(hit) - buffer : -1;
}

}  // namespace

void HistorySearchIndex::scanBuffer(const QByteArray& needle, size_t firstSlot, size_t endSlot) {
  const char* buffer = m_buffer.data();
  const qsizetype end = m_starts[endSlot];
  size_t slot = firstSlot;
  size_t requested = firstSlot;  // the slots whose first bytes have been requested
  qsizetype from = m_starts[firstSlot];
  while (from < end) {
    const qsizetype at = findIn(buffer, from, end, needle);
    if (at < 0) break;
    // A match never spans two items: every item's bytes end with a zero byte.
    slot = slotAt(m_starts, slot, at);
    m_hits[slot] = 1;
    from = m_starts[slot + 1];
    // The search goes on at the next item's start, a jump the processor cannot foresee when
    // matches come early in every item: the starts of the next few are requested ahead.
    requested = std::max(requested, slot + 1);
    for (const size_t last = std::min(slot + 1 + kScanAhead, endSlot); requested < last;
         ++requested)
      __builtin_prefetch(buffer + m_starts[requested]);
  }
}

namespace {

// Reads `length` bytes at `offset` of the file into `out`; the bytes read (fewer on an error).
qint64 readFully(int fd, char* out, qint64 offset, qint64 length) {
  qint64 read = 0;
  while (read < length) {
    const ssize_t done = ::pread(fd, out + read, size_t(length - read), offset + read);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) break;
    read += done;
  }
  return read;
}

}  // namespace

void HistorySearchIndex::scanAside(const Query& query, size_t firstIndex, size_t endIndex,
                                   qint64 soundUpTo) {
  const QByteArray& needle = query.latin1();
  const quint32 need = query.letters();
  // A text that lacks one of the query's letters cannot hold it, and is not read; nor one that
  // lacks the query of the last scan when that is part of this one (a letter typed on).
  const auto candidate = [&](size_t k) {
    if ((m_asideLetters[k] & need) != need) return false;
    const size_t slot = m_aside[k].slot;
    return !m_narrowing || slot >= m_lastScanHits.size() || m_lastScanHits[slot] != 0;
  };
  std::vector<char> chunk;
  const auto room = [&](qint64 bytes) {
    if (chunk.size() < size_t(bytes + kPadding)) chunk.resize(size_t(bytes + kPadding));
    // (Zero bytes after the texts, as after the buffer's.)
    std::memset(chunk.data() + bytes, 0, size_t(kPadding));
  };
  qint64 bytesRead = 0;
  size_t first = firstIndex;
  while (first < endIndex) {
    if (!candidate(first)) {
      ++first;
      continue;
    }
    if (query.lettersAnswer()) {
      if (m_aside[first].slot < m_hits.size()) m_hits[m_aside[first].slot] = 1;
      ++first;
      continue;
    }
    // One read for the candidates that follow each other in the file, up to a chunk's worth. A
    // long text ends the run with its first kLongAsideHead bytes: a query that texts hold at all
    // is mostly found there, and the rest of the text is read only when it is not.
    const bool twoSteps = needle.size() < kLongAsideHead;
    const auto shortened = [&](size_t k) {
      return twoSteps && m_aside[k].length > kLongAsideBytes;
    };
    const qint64 from = m_aside[first].offset;
    qint64 to = from + (shortened(first) ? kLongAsideHead : m_aside[first].length);
    size_t last = first + 1;
    if (!shortened(first))
      while (last < endIndex && m_aside[last].offset == to && candidate(last) &&
             to - from + m_aside[last].length <= kAsideChunkBytes) {
        if (shortened(last)) {
          to += kLongAsideHead;
          ++last;
          break;
        }
        to += m_aside[last++].length;
      }
    room(to - from);
    const qint64 read = readFully(m_asideFd, chunk.data(), from, to - from);
    bytesRead += read;
    std::optional<size_t> unfinished;  // a long text whose first part lacks the query
    for (size_t k = first; k < last; ++k) {
      const Aside& aside = m_aside[k];
      if (aside.slot >= m_hits.size()) continue;
      const qsizetype start = qsizetype(aside.offset - from);
      if (read < to - from || aside.offset + aside.length > soundUpTo) {
        m_hits[aside.slot] = kAskItem;
        continue;
      }
      const qsizetype length = shortened(k) ? qsizetype(kLongAsideHead) : qsizetype(aside.length);
      if (findIn(chunk.data(), start, start + length, needle) >= 0)
        m_hits[aside.slot] = 1;
      else if (shortened(k))
        unfinished = k;
    }
    if (unfinished) {
      // The rest, from the last bytes of the first part on: a match across the two is found too.
      const Aside& aside = m_aside[*unfinished];
      const qint64 skip = kLongAsideHead - (needle.size() - 1);
      const qint64 rest = qint64(aside.length) - skip;
      room(rest);
      const qint64 restRead = readFully(m_asideFd, chunk.data(), aside.offset + skip, rest);
      bytesRead += restRead;
      if (restRead < rest)
        m_hits[aside.slot] = kAskItem;
      else if (findIn(chunk.data(), 0, rest, needle) >= 0)
        m_hits[aside.slot] = 1;
    }
    first = last;
  }
  m_scanReadBytes += bytesRead;
}

void HistorySearchIndex::scanAll(const Query& query) {
  const QByteArray& needle = query.latin1();
  // The index in parts of a few megabytes, scanned on up to four threads: the buffer in runs of
  // slots, the file in runs of its texts. Each part marks its own slots.
  constexpr qsizetype kPartBytes = qsizetype(4) << 20;
  struct Part {
    bool aside = false;
    size_t first = 0;
    size_t end = 0;
  };
  std::vector<Part> parts;
  const size_t slotCount = m_slots.size();
  for (size_t first = 0; first < slotCount;) {
    // The first slot whose bytes start a part's worth after this one's.
    const quint32 limit = quint32(std::min<qsizetype>(m_starts[first] + kPartBytes, m_starts.back()));
    size_t end = size_t(std::upper_bound(m_starts.begin() + qsizetype(first) + 1,
                                         m_starts.begin() + qsizetype(slotCount), limit) -
                        m_starts.begin());
    end = std::clamp(end, first + 1, slotCount);
    parts.push_back({false, first, end});
    first = end;
  }
  // (Texts the letters answer for are not read: the writes need not be done.)
  const qint64 soundUpTo = m_asideWriter && !m_aside.empty() && !query.lettersAnswer()
                               ? m_asideWriter->finish()
                               : 0;
  for (size_t first = 0; first < m_aside.size();) {
    size_t end = first;
    qint64 bytes = 0;
    while (end < m_aside.size() && (end == first || bytes + m_aside[end].length <= kPartBytes))
      bytes += m_aside[end++].length;
    parts.push_back({true, first, end});
    first = end;
  }
  ChunkCursor cursor(parts.size(), 1);
  runOnThreads(cursor.threadsFor(4), [&] {
    for (size_t begin = 0, end = 0; cursor.take(begin, end);) {
      const Part& part = parts[begin];
      if (part.aside)
        scanAside(query, part.first, part.end, soundUpTo);
      else
        scanBuffer(needle, part.first, part.end);
    }
  });
}

bool HistorySearchIndex::itemMatches(const ClipboardItem& item, const Query& query) const {
  if (item.isConcealed()) return false;
  const QString folded = foldedFields(item);
  QByteArray bytes;
  if (toNarrowBytes(folded, &bytes)) return query.foundInLatin1(bytes.constData(), bytes.size());
  return query.foundIn(folded);
}

bool HistorySearchIndex::slotMatches(qsizetype slot, const Query& query) const {
  const Slot& entry = m_slots[size_t(slot)];
  if (entry.facts.has(Facts::concealed)) return false;
  if (entry.wide >= 0) return query.foundIn(m_wideTexts[size_t(entry.wide)]);
  if (isAside(entry.wide)) {
    const quint32 letters = m_asideLetters[asideIndex(entry.wide)];
    if (!query.latin1().isEmpty() && (letters & query.letters()) != query.letters()) return false;
    if (query.lettersAnswer()) return true;
    QByteArray bytes;
    if (readAside(asideIndex(entry.wide), &bytes))
      return query.foundInLatin1(bytes.constData(), bytes.size());
    return entry.item && itemMatches(*entry.item, query);
  }
  return query.foundInLatin1(m_buffer.data() + m_starts[size_t(slot)],
                             m_starts[size_t(slot) + 1] - m_starts[size_t(slot)]);
}

void HistorySearchIndex::prepareText(const Query& query, const QList<ClipboardItemPtr>& history) {
  beginPass(history);
  m_scanned = qsizetype(m_slots.size());
  m_hits.assign(size_t(m_scanned), 0);
  m_scanReadBytes = 0;
  if (!query.isEmpty() && !query.latin1().isEmpty()) {
    // What the last scan found narrows this one when its query is part of this one: a text
    // that does not hold it holds this one neither (the slots are numbered as then, see
    // compactNow; slots made since were not scanned then).
    m_narrowing = !m_lastScanNeedle.isEmpty() && query.latin1().contains(m_lastScanNeedle);
    scanAll(query);
    m_narrowing = false;
    m_lastScanNeedle = query.latin1();
    m_lastScanHits = m_hits;
  } else {
    m_lastScanNeedle.clear();
  }
}

void HistorySearchIndex::beginPass(const QList<ClipboardItemPtr>& history) {
  compactIfWorthIt(history);
  m_scanned = 0;
}

void HistorySearchIndex::beginHistoryPass(qsizetype size) {
  // Read before the pass: a change made meanwhile (on another thread) spoils the next reuse.
  m_nextRevision = ClipboardItem::latestRevision();
  if (m_nextRevision != m_knownRevision) m_knownCount = 0;
  // The pass writes each position's slot over the last pass's once it has read it, and reads
  // none behind it: one table serves both passes.
  m_knownCount = std::min(m_knownCount, size);
  m_knownSlots.resize(size_t(size), kNoSlot);
  m_inHistoryPass = true;
}

void HistorySearchIndex::endHistoryPass() {
  m_inHistoryPass = false;
  m_knownCount = qsizetype(m_knownSlots.size());
  m_knownRevision = m_nextRevision;
}

qsizetype HistorySearchIndex::slotOf(const ClipboardItem& item, bool foldText) {
  const qint64 slot = currentSlotOf(item);
  return slot >= 0 ? slot : addSlot(item, foldText);
}

bool HistorySearchIndex::textMatches(const ClipboardItem& item, qsizetype& slot,
                                     const Query& query) {
  const Slot& entry = m_slots[size_t(slot)];
  if (entry.facts.has(Facts::concealed)) return false;
  if (query.isEmpty()) return true;
  if (entry.wide == kUnfolded) {
    // Folded now into a slot of its own, kept for the next searches; the old one is left to the
    // next compaction.
    const Facts facts = entry.facts;
    dropSlot(size_t(slot));
    // Outside a history pass nobody records the move.
    if (!m_inHistoryPass) m_knownCount = 0;
    slot = addSlot(item, true, &facts);
    return slotMatches(slot, query);
  }
  if (slot >= m_scanned) return slotMatches(slot, query);
  if (entry.wide >= 0) return query.foundIn(m_wideTexts[size_t(entry.wide)]);
  if (m_hits[size_t(slot)] == kAskItem) return itemMatches(item, query);
  return m_hits[size_t(slot)] != 0;
}

qint32 HistorySearchIndex::numberIn(QHash<QString, qint32>& numbers, const QString& value) {
  auto it = numbers.constFind(value);
  if (it == numbers.constEnd()) it = numbers.insert(value, qint32(numbers.size()));
  return it.value();
}

void HistorySearchIndex::remember(Facts& facts, const std::optional<QString>* value) {
  if (!value) {
    facts.remembered = 0;
    return;
  }
  // The table holds at most SharedText::kMostShared values, and never lets one go: their
  // numbers stay few and never change.
  static_assert(SharedText::kMostShared < std::numeric_limits<quint16>::max());
  auto it = m_rememberedNumbers.constFind(value);
  if (it == m_rememberedNumbers.constEnd()) {
    it = m_rememberedNumbers.insert(value, quint16(m_rememberedValues.size()));
    m_rememberedValues.push_back(value);
  }
  facts.remembered = it.value();
}

qint32 HistorySearchIndex::appNumber(const QString& bundleIdentifier) {
  return numberIn(m_appNumbers, bundleIdentifier);
}

qint32 HistorySearchIndex::deviceNumber(const QString& device) {
  return numberIn(m_deviceNumbers, device);
}

qint32 HistorySearchIndex::categoryNumber(const QUuid& category) {
  auto it = m_categoryNumbers.constFind(category);
  if (it == m_categoryNumbers.constEnd())
    it = m_categoryNumbers.insert(category, qint32(m_categoryNumbers.size()));
  return it.value();
}

bool HistorySearchIndex::matches(const ClipboardItem& item, const Query& query) {
  if (item.isConcealed()) return false;
  const qint64 slot = currentSlotOf(item);
  if (slot >= 0 && m_slots[size_t(slot)].wide != kUnfolded) return slotMatches(slot, query);
  return itemMatches(item, query);
}

HistorySearchIndex::FoldedText HistorySearchIndex::foldedText(const ClipboardItem::Record& record) {
  FoldedText text;
  const QString folded = foldedFields(record);
  text.isNarrow = toNarrowBytes(folded, &text.narrow);
  if (!text.isNarrow) {
    text.narrow.clear();
    text.wide = folded;
  } else {
    text.letters = lettersOf(text.narrow.constData(), text.narrow.size());
  }
  return text;
}

void HistorySearchIndex::reserveNarrowBytes(qsizetype bytes) {
  // Grows by half at least: a load reserves once per turn of rows, and room for exactly the next
  // turn would move the whole buffer every turn.
  const size_t needed = m_buffer.size() + size_t(std::max<qsizetype>(bytes, 0));
  if (needed > m_buffer.capacity())
    growFor(m_buffer, std::max(needed, m_buffer.capacity() + m_buffer.capacity() / 2));
}

void HistorySearchIndex::adoptFoldedText(const ClipboardItem& item, const FoldedText& folded) {
  const qint64 slot = currentSlotOf(item);
  if (slot < 0) {
    addSlot(item, true, nullptr, &folded);
    return;
  }
  if (m_slots[size_t(slot)].wide != kUnfolded) return;
  // As textMatches does: a slot of its own, the old one left to the next compaction.
  const Facts facts = m_slots[size_t(slot)].facts;
  dropSlot(size_t(slot));
  if (!m_inHistoryPass) m_knownCount = 0;
  addSlot(item, true, &facts, &folded);
}

void HistorySearchIndex::adoptCodeMarkers(const ClipboardItem& item, bool holds) {
  Facts& facts = m_slots[size_t(slotOf(item))].facts;
  facts.lazy |= Facts::codeMarkersKnown | (holds ? Facts::codeMarkers : 0);
}
