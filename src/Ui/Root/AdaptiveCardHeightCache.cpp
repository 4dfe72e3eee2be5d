// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Root/AdaptiveCardHeightCache.h"

#include <QCryptographicHash>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <cmath>
#include <cstring>

#include "Ui/HistoryList/RowChrome.h"

namespace AdaptiveCardHeight {
namespace {

// Works out how tall a list row has to be for its item and remembers the answer. Store::height()
// shortens the text, builds a key from item id, width bucket, settings signature and text
// fingerprint, and calls measure() only when that key is absent. Both hashes come from Hasher,
// whose values have meaning only in memory. The lock guards the map and is not held while
// measuring, so prune() and lookups from other threads aren't blocked by text layout.
qint64 roundHalfAway(double value) { return static_cast<qint64>(std::round(value)); }

// Feeds the raw bytes of each value to SHA-1 without tags or separators, so the order and types of
// the add() calls are part of the result. Bytes are in native order.
class Hasher {
 public:
  void add(bool value) { m_hash.addData(QByteArrayView(reinterpret_cast<const char*>(&value), 1)); }
  void add(qint64 value) {
    m_hash.addData(QByteArrayView(reinterpret_cast<const char*>(&value), sizeof value));
  }
  void add(double value) {
    if (value == 0) value = 0;  // -0 and +0 alike
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    m_hash.addData(QByteArrayView(reinterpret_cast<const char*>(&bits), sizeof bits));
  }
  void add(const QString& text) {
    m_hash.addData(QByteArrayView(reinterpret_cast<const char*>(text.utf16()),
                                  text.size() * qsizetype(sizeof(char16_t))));
  }
  // Keeps the first 8 of the 20 digest bytes.
  qint64 result() const {
    const QByteArray digest = m_hash.result();
    qint64 value = 0;
    std::memcpy(&value, digest.constData(), sizeof value);
    return value;
  }

 private:
  QCryptographicHash m_hash{QCryptographicHash::Sha1};
};

double clamp(double value, double low, double high) { return std::min(std::max(value, low), high); }

}  // namespace

// A setting that measure() starts to read must be added here too, or rows keep heights measured
// under its old value.
qint64 heightSignature(const EnhancedClipboardCardSettings& s) {
  Hasher h;
  h.add(RowFrame::fixedRowHeight(s).has_value());
  h.add(s.showListEntryTitleBar);
  h.add(s.enableLinkPreviews);
  h.add(s.linkPreviewSize);
  h.add(s.showImagePreviewInList);
  h.add(s.imagePreviewFillCard);
  h.add(s.imagePreviewSize);
  h.add(s.listItemFontSize);
  h.add(s.maxTextPreviewLines);
  return h.result();
}

size_t qHash(const Key& key, size_t seed) {
  return qHashMulti(seed, key.itemId, key.widthBucket, key.settingsSignature, key.textFingerprint);
}

// At 2 points per bucket, widths from 299 up to but not including 301 all give 150.
qint64 widthBucket(double width) { return roundHalfAway(width * 0.5); }

std::optional<QString> measurementText(const ClipboardItem& item) {
  if (!item.content()) return std::nullopt;
  QString text = item.displayContent();
  // Sizes count UTF-16 units: 500 stay as they are, 501 become 500 plus the ellipsis.
  if (text.size() >= 501) text = text.left(500) + QChar(0x2026);
  // Empty text counts as none, which sends the item to the media branch of measure().
  if (text.isEmpty()) return std::nullopt;
  return text;
}

qint64 textFingerprint(const std::optional<QString>& text) {
  if (!text) return 0;
  Hasher h;
  // The cast picks the qint64 overload also where qsizetype is narrower.
  h.add(static_cast<qint64>(text->size()));
  h.add(*text);
  return h.result();
}

std::optional<double> measure(const ClipboardItem& item, const std::optional<QString>& text,
                              double width, const EnhancedClipboardCardSettings& s,
                              const ThumbnailLookup& thumbnails) {
  // The cases are tried in order: fixed height, link preview, media without text, then text.
  if (const std::optional<double> fixed = RowFrame::fixedRowHeight(s)) return *fixed;
  // With a title bar a width of 300 gives 51; narrow rows stop at 32, wide ones at 56.
  const double top = s.showListEntryTitleBar ? clamp(width * 0.17, 32, 56) : 10.0;
  if (item.content() && item.cachedIsSingleURL() && s.enableLinkPreviews)
    return top + clamp(s.linkPreviewSize * 200, 110, 200);
  if (!text) {
    if (!s.showImagePreviewInList || !(item.isImage() || item.isVideoFile())) return std::nullopt;
    const double scale = clamp(s.imagePreviewSize, 0.3, 2.0);
    if (!s.imagePreviewFillCard) return std::nullopt;
    double aspect = 16.0 / 9.0;
    if (thumbnails)
      if (const std::optional<QImage> image = thumbnails(item.id());
          image && image->width() > 0 && image->height() > 0)
        aspect = clamp(double(image->width()) / image->height(), 0.25, 4.0);
    // At width 300, aspect 16:9 and scale 1 this is 148.5, so with a 51 title bar the row is 199.5
    // high.
    double preview = (width / aspect) * scale * 0.88;
    if (preview > 420) preview = 420;
    if (preview <= 110) preview = 110;
    return top + preview;
  }
  QFont font = QGuiApplication::font();
  font.setPointSizeF(s.listItemFontSize > 0 ? s.listItemFontSize : 14);
  const QFontMetricsF metrics(font);
  double textWidth = width < 150 ? width - 24 : width - 28;
  if (textWidth <= 40) textWidth = 40;
  // The rectangle is practically endless in height, so only the width wraps the text, and long
  // unbroken words are split too.
  const QRectF bounds =
      metrics.boundingRect(QRectF(0, 0, textWidth, 1e7), Qt::TextWordWrap | Qt::TextWrapAnywhere,
                           *text);
  const double lineHeight = metrics.lineSpacing();
  // Written this way round it also catches NaN, ahead of the division.
  if (!(lineHeight > 0)) return std::nullopt;
  const qint64 lines = std::max<qint64>(1, static_cast<qint64>(std::ceil(bounds.height() / lineHeight)));
  const qint64 shown = std::max<qint64>(0, std::min(lines, s.maxTextPreviewLines));
  const double padding = width < 150 ? 14 : 24;
  // Three lines of 17 at width 300 without a title bar give 51 + 24 + 10 = 85. With zero lines
  // allowed, padding and top remain.
  return std::ceil(lineHeight * shown + padding + top);
}

// A single URL escapes the cap only when link previews are both enabled and filling the card.
bool shouldCapRowHeight(const ClipboardItem& item, const EnhancedClipboardCardSettings& s) {
  const bool mediaFill = s.showImagePreviewInList && s.imagePreviewFillCard &&
                         (item.isImage() || item.isVideoFile());
  if (s.enableLinkPreviews && s.linkPreviewFillCard)
    return !mediaFill && !item.cachedIsSingleURL();
  return !mediaFill;
}

Store& Store::shared() {
  // Never deleted, so it stays usable while other statics are destroyed at exit.
  static Store* store = new Store;
  return *store;
}

std::optional<double> Store::height(const ClipboardItem& item, double width,
                                    const EnhancedClipboardCardSettings& settings,
                                    const ThumbnailLookup& thumbnails) {
  if (!std::isfinite(width) || std::abs(width) > 1e6) return std::nullopt;
  const std::optional<QString> text = measurementText(item);
  const Key key{item.id(), widthBucket(width), heightSignature(settings), textFingerprint(text)};
  {
    std::lock_guard lock(m_lock);
    const auto found = m_values.constFind(key);
    // A stored none is a hit as well: presence of the key decides, not its value.
    if (found != m_values.constEnd()) return *found;
  }
  const std::optional<double> measured = measure(item, text, width, settings, thumbnails);
  if (measured && !std::isfinite(*measured)) return std::nullopt;
  std::lock_guard lock(m_lock);
  ++m_measurements;
  // Two threads missing the same key may both measure; the later insert replaces the earlier
  // entry.
  m_values.insert(key, measured);
  return measured;
}

void Store::prune(const QSet<QUuid>& keeping, qint64 settingsSignature, qint64 bucket) {
  const qsizetype limit = 4 * std::max<qsizetype>(keeping.size(), 100);
  std::lock_guard lock(m_lock);
  for (auto it = m_values.begin(); it != m_values.end();) {
    if (!keeping.contains(it.key().itemId) || it.key().settingsSignature != settingsSignature ||
        it.key().widthBucket != bucket)
      it = m_values.erase(it);
    else
      ++it;
  }
  // What is left differs only in item and text fingerprint. With 30 kept ids the limit is 400;
  // QHash has no set order, so which surplus entries go is arbitrary.
  qsizetype surplus = m_values.size() - limit;
  for (auto it = m_values.begin(); surplus > 0 && it != m_values.end(); --surplus)
    it = m_values.erase(it);
}

int Store::size() const {
  std::lock_guard lock(m_lock);
  return int(m_values.size());
}

}  // namespace AdaptiveCardHeight
