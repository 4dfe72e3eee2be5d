#include "Managers/ClipboardManagerSearchIndex.h"

#include <QFileInfo>
#include <cstring>

namespace {

constexpr char16_t kSeparator = 0xFFFF;

QString lastPathComponent(const QUrl& url) {
  const QString path = url.isLocalFile() ? url.toLocalFile() : url.path();
  return QFileInfo(path).fileName();
}

bool startsInsideCharacter(const QString& haystack, qsizetype start) {
  if (start <= 0 || start >= haystack.size()) return false;
  const QChar c = haystack.at(start);
  return c.isMark() || c.isLowSurrogate();
}

}  // namespace

QString ClipboardManagerSearchIndex::fold(const QString& text) {
  // Canonical composition first, so composed and decomposed forms meet; then case folding.
  bool ascii = true;
  for (QChar c : text)
    if (c.unicode() >= 0x80) {
      ascii = false;
      break;
    }
  if (ascii) return text.toCaseFolded();
  return text.normalized(QString::NormalizationForm_C).toCaseFolded();
}

ClipboardManagerSearchIndex::Query::Query(const QString& text) : m_needle(fold(text)) {
  const qsizetype m = m_needle.size();
  bool narrow = true;
  for (QChar c : m_needle)
    if (c.unicode() >= 0x100 || c.unicode() == 0) narrow = false;
  if (narrow) m_latin1Needle = m_needle.toLatin1();
  m_skip.fill(m);
  for (qsizetype i = 0; i + 1 < m; ++i) m_skip[m_needle.at(i).unicode() & 0xFF] = m - 1 - i;
}

bool ClipboardManagerSearchIndex::Query::foundIn(const QString& haystack) const {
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

bool ClipboardManagerSearchIndex::Query::foundInLatin1(const QByteArray& haystack) const {
  // A one-byte haystack holds no combining marks, so every match lies on character boundaries.
  if (m_needle.isEmpty()) return true;
  if (m_latin1Needle.isEmpty()) return false;
  if (m_latin1Needle.size() == 1)
    return std::memchr(haystack.constData(), m_latin1Needle.at(0), size_t(haystack.size()));
  return memmem(haystack.constData(), size_t(haystack.size()), m_latin1Needle.constData(),
                size_t(m_latin1Needle.size())) != nullptr;
}

const ClipboardManagerSearchIndex::Entry& ClipboardManagerSearchIndex::entryFor(
    const ClipboardItem& item) {
  Entry& entry = m_entries[&item];
  const std::shared_ptr<const ClipboardItem::Record> record = item.record();
  const bool current =
      !entry.record.owner_before(record) && !record.owner_before(entry.record) && !entry.record.expired();
  entry.useMark = m_mark;
  if (current) return entry;
  QString joined;
  auto add = [&](const QString& field) {
    joined.append(field);
    joined.append(QChar(kSeparator));
  };
  if (record->content) add(*record->content);
  if (record->filename) add(*record->filename);
  if (record->customTag) add(*record->customTag);
  if (record->fileURL) add(lastPathComponent(*record->fileURL));
  if (record->fileURLs)
    for (const QUrl& url : *record->fileURLs) add(lastPathComponent(url));
  if (record->extractedTextCache) add(*record->extractedTextCache);
  if (record->sourceAppBundleIdentifier) add(*record->sourceAppBundleIdentifier);
  QString folded = fold(joined);
  bool narrow = true;
  for (QChar& c : folded) {
    if (c.unicode() == kSeparator)
      c = QChar(0);
    else if (c.unicode() >= 0x100 || c.unicode() == 0)
      narrow = false;
  }
  if (narrow) {
    entry.latin1 = folded.toLatin1();
    entry.folded.clear();
  } else {
    for (QChar& c : folded)
      if (c.unicode() == 0) c = QChar(kSeparator);
    entry.folded = folded;
    entry.latin1.clear();
  }
  entry.isLatin1 = narrow;
  entry.record = record;
  return entry;
}

bool ClipboardManagerSearchIndex::matches(const ClipboardItem& item, const Query& query) {
  if (item.isConcealed()) return false;
  const Entry& entry = entryFor(item);
  return entry.isLatin1 ? query.foundInLatin1(entry.latin1) : query.foundIn(entry.folded);
}

void ClipboardManagerSearchIndex::trim(qsizetype liveItems) {
  ++m_mark;
  if (qsizetype(m_entries.size()) <= 2 * liveItems + 1024) return;
  const quint64 previous = m_mark - 1;
  for (auto it = m_entries.begin(); it != m_entries.end();) {
    if (it->second.useMark < previous)
      it = m_entries.erase(it);
    else
      ++it;
  }
}
