// SPDX-License-Identifier: GPL-3.0-or-later
#include "Items/ClipboardItemPreviewText.h"

#include <QTextCharFormat>
#include <algorithm>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Text/LinkDetector.h"

namespace {

struct LinkSpan {
  qsizetype start = 0;
  qsizetype length = 0;
  QString href;
};

QTextCharFormat baseFormat(const QFont& font, const QColor& color) {
  QTextCharFormat format;
  format.setFont(font, QTextCharFormat::FontPropertiesAll);
  format.setForeground(color);
  return format;
}

QTextCharFormat linkFormat(const QTextCharFormat& base, const QString& href) {
  QTextCharFormat format = base;
  format.setAnchor(true);
  format.setAnchorHref(href);
  format.setForeground(ClipboardItemPreviewText::linkColor());
  format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
  return format;
}

// Lays `font` and `color` over the whole of `text` and marks `links` (sorted by start, not
// overlapping, inside the text) as link runs.
AttributedString styledText(const QString& text, const QFont& font, const QColor& color,
                            const QList<LinkSpan>& links) {
  AttributedString result;
  result.text = text;
  if (text.isEmpty()) return result;
  const QTextCharFormat base = baseFormat(font, color);
  auto append = [&](qsizetype start, qsizetype length, const QTextCharFormat& format) {
    result.runs.append({static_cast<int>(start), static_cast<int>(length), format});
  };
  qsizetype position = 0;
  for (const LinkSpan& link : links) {
    if (link.start > position) append(position, link.start - position, base);
    append(link.start, link.length, linkFormat(base, link.href));
    position = link.start + link.length;
  }
  if (position < text.size()) append(position, text.size() - position, base);
  return result;
}

// The text cut to `limit` UTF-16 code units followed by "…" when it is longer. A surrogate
// pair at the cut is left out whole rather than split.
QString cutText(const QString& text, qsizetype limit) {
  if (text.size() <= limit) return text;
  qsizetype end = limit;
  if (end > 0 && text.at(end - 1).isHighSurrogate()) --end;
  return text.left(end) + QChar(0x2026);
}

QString formattedPointSize(const QFont& font) {
  double size = font.pointSizeF();
  if (size <= 0) size = font.pixelSize();
  QString text = QString::number(size, 'f', QLocale::FloatingPointShortest);
  if (!text.contains(QLatin1Char('.'))) text += QStringLiteral(".0");
  return text;
}

void deliverTo(const ClipboardItemPreviewText::Delivery& deliver, const AttributedString& text) {
  if (deliver) deliver(text);
}

void storeInCache(ClipboardItem& item, const AttributedString& text, const QString& key,
                  const QFont& font, const QColor& color) {
  item.caches()._cachedAttributedString = text;
  item.caches()._cacheKey = key;
  item.caches()._cachedFont = font;
  item.caches()._cachedTextColor = color;
}

// Delivers the item's cached text, re-coloured when it was made for another font or colour
// (unless the caller prefers the cache as it is).
void reuseCachedText(ClipboardItem& item, const QFont& font, const QColor& color, bool preferCache,
                     const ClipboardItemPreviewText::Delivery& deliver) {
  const AttributedString cached = *item.caches()._cachedAttributedString;
  const bool fits = item.caches()._cachedFont && *item.caches()._cachedFont == font && item.caches()._cachedTextColor &&
                    *item.caches()._cachedTextColor == color;
  if (preferCache || fits) {
    deliverTo(deliver, cached);
    return;
  }
  const AttributedString restyled =
      ClipboardItemPreviewText::restyledAttributedString(cached, font, color);
  item.caches()._cachedFont = font;
  item.caches()._cachedTextColor = color;
  item.caches()._cachedAttributedString = restyled;
  deliverTo(deliver, restyled);
}

}  // namespace

QColor ClipboardItemPreviewText::linkColor() { return QColor(0, 122, 255); }

QThreadPool& ClipboardItemPreviewText::linkDetectionQueue() {
  // Kept for the life of the process. Jobs beyond the gate's three wait on their own threads.
  static QThreadPool* queue = [] {
    auto* pool = new QThreadPool;
    pool->setObjectName(QStringLiteral("clipboard.link.detection"));
    pool->setMaxThreadCount(8);
    return pool;
  }();
  return *queue;
}

QSemaphore& ClipboardItemPreviewText::linkDetectionGate() {
  static QSemaphore* gate = new QSemaphore(3);
  return *gate;
}

QString ClipboardItemPreviewText::baseCacheKey(const QUuid& id, const QFont& font) {
  return id.toString(QUuid::WithoutBraces).toUpper() + QLatin1Char('-') + formattedPointSize(font);
}

AttributedString ClipboardItemPreviewText::plainAttributedString(const QString& content,
                                                                 const QFont& font,
                                                                 const QColor& color) {
  return styledText(cutText(content, kMaxStyledLength), font, color, {});
}

AttributedString ClipboardItemPreviewText::restyledAttributedString(const AttributedString& text,
                                                                    const QFont& font,
                                                                    const QColor& color) {
  QList<QTextLayout::FormatRange> linkRuns;
  for (const QTextLayout::FormatRange& run : text.runs)
    if (!run.format.anchorHref().isEmpty()) linkRuns.append(run);
  std::stable_sort(linkRuns.begin(), linkRuns.end(),
                   [](const auto& a, const auto& b) { return a.start < b.start; });
  QList<LinkSpan> links;
  qsizetype position = 0;
  for (const QTextLayout::FormatRange& run : linkRuns) {
    const qsizetype start = std::max<qsizetype>(run.start, position);
    const qsizetype end = std::min<qsizetype>(run.start + run.length, text.text.size());
    if (end <= start) continue;
    links.append({start, end - start, run.format.anchorHref()});
    position = end;
  }
  return styledText(text.text, font, color, links);
}

AttributedString ClipboardItemPreviewText::linkifiedAttributedString(const QString& text,
                                                                     const QFont& font,
                                                                     const QColor& color) {
  const Clock& clock = Clock::shared();
  const qint64 startedMs = clock.monotonicMs();
  const std::shared_ptr<LinkDetector> detector = LinkDetector::shared();
  if (!detector) return styledText(text, font, color, {});
  QList<LinkSpan> links;
  for (const LinkDetector::Match& match : detector->detectLinks(text)) {
    if (clock.monotonicMs() - startedMs > kLinkStylingBudgetMs) break;
    if (!match.url.isValid() || match.length <= 0 || match.start < 0 ||
        match.start + match.length > text.size())
      continue;
    if (!links.isEmpty() && match.start < links.last().start + links.last().length) continue;
    links.append({match.start, match.length, match.url.toString(QUrl::FullyEncoded)});
  }
  return styledText(text, font, color, links);
}

int ClipboardItemPreviewText::linkRunCount(const AttributedString& text) {
  QList<QTextLayout::FormatRange> runs = text.runs;
  std::stable_sort(runs.begin(), runs.end(),
                   [](const auto& a, const auto& b) { return a.start < b.start; });
  int count = 0;
  qsizetype previousEnd = -1;
  QString previousHref;
  for (const QTextLayout::FormatRange& run : runs) {
    if (run.length <= 0) continue;
    const QString href = run.format.anchorHref();
    if (!href.isEmpty() && !(run.start == previousEnd && href == previousHref)) ++count;
    previousEnd = run.start + run.length;
    previousHref = href;
  }
  return count;
}

void ClipboardItemPreviewText::cachedAttributedString(const ClipboardItemPtr& item,
                                                      const QFont& font, const QColor& textColor,
                                                      bool detectLinks, bool preferCache,
                                                      Delivery deliver) {
  if (!item || !item->content() || item->content()->isEmpty()) {
    deliverTo(deliver, AttributedString{});
    return;
  }
  const QString content = *item->content();
  const QString baseKey = baseCacheKey(item->id(), font);
  const QString linkKey = baseKey + QStringLiteral("-links");
  const QString plainKey = baseKey + QStringLiteral("-plain");

  // A text made with links is kept for every later request, whatever its flags.
  if (item->caches()._cachedAttributedString && item->caches()._cacheKey == linkKey) {
    reuseCachedText(*item, font, textColor, preferCache, deliver);
    return;
  }

  const bool wantsLinks = !preferCache && detectLinks &&
                          content.size() <= kMaxLinkDetectionLength && item->cachedIsSingleURL();
  if (wantsLinks) {
    if (item->caches()._hasLinks.has_value() && !*item->caches()._hasLinks) {
      const AttributedString plain = plainAttributedString(content, font, textColor);
      storeInCache(*item, plain, linkKey, font, textColor);
      deliverTo(deliver, plain);
      return;
    }
    DetectionRequest request{content, item, font, textColor, linkKey, std::move(deliver)};
    linkDetectionQueue().start([request]() { detectLinksInBackground(request); });
    return;
  }

  if (item->caches()._cachedAttributedString && item->caches()._cacheKey == plainKey) {
    reuseCachedText(*item, font, textColor, preferCache, deliver);
    return;
  }
  const AttributedString plain = plainAttributedString(content, font, textColor);
  storeInCache(*item, plain, plainKey, font, textColor);
  deliverTo(deliver, plain);
}

void ClipboardItemPreviewText::detectLinksInBackground(const DetectionRequest& request) {
  linkDetectionGate().acquire();
  // Only asks whether the item is still there: this thread never holds it, so it is never
  // released here.
  if (!request.item.expired()) {
    const AttributedString linked =
        linkifiedAttributedString(request.content, request.font, request.color);
    Dispatch::mainAsync([request, linked]() {
      storeDetectedLinks(request.item, linked, request.linkKey, request.font, request.color,
                         request.deliver);
    });
  } else {
    AttributedString fallback;
    fallback.text = cutText(request.content, kMaxStyledLength);
    Dispatch::mainAsync([deliver = request.deliver, fallback]() { deliverTo(deliver, fallback); });
  }
  linkDetectionGate().release();
}

void ClipboardItemPreviewText::storeDetectedLinks(const std::weak_ptr<ClipboardItem>& item,
                                                  const AttributedString& text,
                                                  const QString& linkKey, const QFont& font,
                                                  const QColor& color, const Delivery& deliver) {
  if (const ClipboardItemPtr strong = item.lock()) {
    storeInCache(*strong, text, linkKey, font, color);
    const int count = linkRunCount(text);
    strong->caches()._hasLinks = count > 0;
    strong->caches()._linkCount = count;
    strong->caches()._linkAnalyzedAt = Clock::shared().now();
  }
  deliverTo(deliver, text);
}
