// SPDX-License-Identifier: GPL-3.0-or-later
#include "LinkPreview/LinkPreviewCapture.h"

#include <QPointer>
#include <QUrl>
#include <cstdio>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "Diagnostics/DebugLogCapture.h"
#include "Diagnostics/LogText.h"
#include "History/ClipboardManager.h"
#include "History/HistorySavePipeline.h"
#include "LinkPreview/LinkPreviewImageCache.h"
#include "LinkPreview/LinkPreviewLogging.h"
#include "LinkPreview/LinkPreviewService.h"
#include "Store/ClipboardItemRowMapping.h"
#include "Store/HistoryStore.h"
#include "Store/StoreConnection.h"

namespace {

using LinkPreviewLogging::redactedLink;

using DebugLog::boolText;
const auto say = DebugLog::console;

// What the messages show of an item's text: the link without user info or query values, never
// other copied text.
QString describedText(const ClipboardItem& item) {
  if (!item.content()) return QStringLiteral("none");
  return redactedLink(item.content()->trimmed()).left(LinkPreviewCapture::kMessagePrefixLength);
}

bool hasText(const std::optional<QString>& text) { return text && !text->trimmed().isEmpty(); }

}  // namespace

LinkPreviewCapture::LinkPreviewCapture(HistoryStore* stack, LinkPreviewService* service,
                                       LinkPreviewImageCache* imageCache, QObject* parent)
    : QObject(parent), m_stack(stack), m_service(service), m_imageCache(imageCache) {}

LinkPreviewCapture::~LinkPreviewCapture() = default;

HistoryStore& LinkPreviewCapture::stack() const {
  return m_stack ? *m_stack : HistoryStore::shared();
}
LinkPreviewService& LinkPreviewCapture::service() const {
  return m_service ? *m_service : LinkPreviewService::shared();
}
LinkPreviewImageCache& LinkPreviewCapture::imageCache() const {
  return m_imageCache ? *m_imageCache : LinkPreviewImageCache::shared();
}

void LinkPreviewCapture::applyMetadata(const LinkPreviewMetadata& metadata, StoredLinkPreview& row,
                                       StoreConnection* context) {
  if (context)
    metadata.applyToEntity(row, *context);
  else
    metadata.applyToEntity(row);
  if (!metadata.hasImage) LinkPreviewImageCache::shared().removeImage(metadata.canonicalURL);
}

bool LinkPreviewCapture::previewsEnabled() {
  return Settings::enableLinkPreviews.get();
}

bool LinkPreviewCapture::minimalListStyle() {
  return Settings::useMinimalListStyle.get();
}

QString LinkPreviewCapture::linkOf(const ClipboardItem& item) {
  return item.content().value_or(QString()).trimmed();
}

namespace {

// Whether the item left the history while its preview was fetched (deleted, into the trash or
// not, cleared or trimmed): its row is gone, and a preview stored for it now would bring its link
// back into the store after its erase.
bool leftTheHistory(const ClipboardItemPtr& item, const HistoryStore& stack) {
  ClipboardManager* history = ClipboardManager::current();
  return history && history->saves().savesTo(stack) && history->indexOfItem(item->id()) < 0;
}

}  // namespace

bool LinkPreviewCapture::isImageCached(const QString& canonicalURL) const {
  return imageCache().hasImage(canonicalURL);
}

void LinkPreviewCapture::linkItemRow(const ClipboardItemPtr& item, const QString& canonicalURL,
                                     bool reportMissing) {
  // While a history saves to this store, its save queue writes the row, in turn with the saves
  // of the same item: a save running meanwhile would otherwise put the row it read before back
  // over the link (or the link's write an older row back over that save).
  ClipboardManager* history = ClipboardManager::current();
  if (history && history->saves().savesTo(stack())) {
    const QUuid id = item->id();
    HistorySavePipeline::StoredRowDone done;
    if (reportMissing) {
      done = [id](HistorySavePipeline::StoredRowUpdate outcome, const QString&) {
        if (outcome == HistorySavePipeline::StoredRowUpdate::noRow)
          say(QStringLiteral("[Link Preview] Could not find StoredClipboardItem with id ") +
              id.toString(QUuid::WithoutBraces));
      };
    }
    history->saves().updateStoredRow(
        id,
        [canonicalURL](StoredClipboardItem& row) {
          if (row.linkPreviewCanonicalURL == canonicalURL) return false;
          row.linkPreviewCanonicalURL = canonicalURL;
          return true;
        },
        QStringLiteral("LinkPreviewCapture.link"), std::move(done));
    return;
  }
  // No history saves to this store: nothing else writes its item rows.
  StoreConnection& context = stack().mainConnection();
  std::optional<StoredClipboardItem> row = context.clipboardItem(item->id());
  if (!row) {
    if (reportMissing)
      say(QStringLiteral("[Link Preview] Could not find StoredClipboardItem with id ") +
          item->id().toString(QUuid::WithoutBraces));
    return;
  }
  if (row->linkPreviewCanonicalURL == canonicalURL) return;
  row->linkPreviewCanonicalURL = canonicalURL;
  context.update(*row);
  if (!reportMissing) context.save();
}

void LinkPreviewCapture::writeFallback(StoredLinkPreview& row, const QString& link) {
  const QUrl url(link, QUrl::StrictMode);
  if (!url.isValid()) return;
  const QString host = url.host().isEmpty() ? link : url.host();
  if (row.title && !row.title->isEmpty()) return;
  const QDateTime now = Clock::shared().now();
  row.title = host;
  row.siteName = host;
  row.fetchedAt = now;
  row.expiresAt = now.addSecs(kFallbackLifetimeSeconds);
  stack().mainConnection().upsert(row);
}

// ---- one item ------------------------------------------------------------------------------

void LinkPreviewCapture::fetchLinkPreviewIfNeeded(const ClipboardItemPtr& item) {
  // Nothing of a concealed item is looked at, printed or sent anywhere.
  if (!item || item->isConcealed()) return;
  say(QStringLiteral("[Link Preview] fetchLinkPreviewIfNeeded called for item: ") +
      describedText(*item));
  if (!previewsEnabled()) {
    say(QStringLiteral("[Link Preview] Skipping fetch - setting disabled"));
    return;
  }
  if (minimalListStyle()) {
    say(QStringLiteral("[Link Preview] Skipping fetch - minimal list style enabled"));
    return;
  }
  if (!item->hasText() || !item->cachedIsSingleURL()) return;

  const QString link = linkOf(*item);
  const QString canonical = LinkPreviewService::canonicalURLString(link);
  say(QStringLiteral("[Link Preview] Fetching for: ") + redactedLink(link) +
      QStringLiteral(" → canonical: ") + redactedLink(canonical));

  HistoryStore& store = stack();
  if (const std::optional<StoreError> error = store.storeLoadError();
      error && !store.isStoreLoaded()) {
    // The store's error may name its file: its words go without the path.
    say(QStringLiteral("[Link Preview] Aborting fetch - persistent store failed to load: ") +
        LogText::redacted(error->description()));
    return;
  }
  if (!store.isStoreLoaded()) {
    say(QStringLiteral("[Link Preview] Deferring fetch until persistent store loads"));
    QPointer<LinkPreviewCapture> weakSelf(this);
    std::weak_ptr<ClipboardItem> weakItem = item;
    store.whenStoreLoaded([weakSelf, weakItem] {
      ClipboardItemPtr strongItem = weakItem.lock();
      if (!weakSelf || !strongItem) return;
      Dispatch::mainAsync(weakSelf, [weakSelf, strongItem] {
        if (weakSelf) weakSelf->fetchLinkPreviewIfNeeded(strongItem);
      });
    });
    return;
  }

  StoreConnection& context = store.mainConnection();
  const std::optional<StoredLinkPreview> stored = context.linkPreview(canonical);
  if (!stored) {
    if (!checkLinkPreviewSuppression(canonical, QStringLiteral("initial fetch"))) return;
    say(QStringLiteral("[Link Preview] Starting network fetch for: ") + redactedLink(link));
    QPointer<LinkPreviewCapture> weakSelf(this);
    service().fetchMetadata(
        link, [weakSelf, item, link, canonical](const std::optional<LinkPreviewMetadata>& result) {
          if (weakSelf) weakSelf->handleFetchResult(item, link, canonical, result);
        });
    return;
  }

  item->setLinkPreviewCanonicalURL(canonical);
  linkItemRow(item, canonical, false);
  if (LinkPreview::isStale(*stored)) {
    say(QStringLiteral("[Link Preview] Preview is stale for ") + redactedLink(canonical) +
        QStringLiteral(", revalidating"));
    revalidateLinkPreview(link, canonical);
  } else if ((stored->hasCachedImage || stored->imageURL) && !isImageCached(canonical)) {
    say(QStringLiteral("[Link Preview] Missing cached image for ") + redactedLink(canonical) +
        QStringLiteral(", refreshing"));
    revalidateLinkPreview(link, canonical);
  }
  say(QStringLiteral("[Link Preview] Using cached preview for %1 (hasImage=%2, title=%3)")
          .arg(redactedLink(canonical), boolText(stored->hasCachedImage),
               LinkPreviewLogging::title(stored->title)));
  emit objectWillChange();
}

void LinkPreviewCapture::handleFetchResult(const ClipboardItemPtr& item, const QString& link,
                                           const QString& canonicalURL,
                                           const std::optional<LinkPreviewMetadata>& result) {
  // An item concealed or erased in the meantime keeps no preview.
  if (item->isConcealed()) return;
  if (leftTheHistory(item, stack())) {
    say(QStringLiteral("[Link Preview] The item left the history meanwhile; no preview kept"));
    return;
  }
  StoreConnection& context = stack().mainConnection();
  StoredLinkPreview row = LinkPreview::fetchOrCreate(canonicalURL, context);
  if (!result) {
    say(QStringLiteral("[Link Preview] Fetch FAILED for: ") + redactedLink(link) +
        QStringLiteral(" - creating fallback"));
    writeFallback(row, link);
  } else {
    applyMetadata(*result, row, &context);
    say(QStringLiteral("[Link Preview] Got metadata for: %1 - title=%2 hasImage=%3")
            .arg(redactedLink(link), LinkPreviewLogging::title(result->title),
                 boolText(result->hasImage)));
  }
  item->setLinkPreviewCanonicalURL(canonicalURL);
  ClipboardItemRowMapping::applyLinkPreviewRow(*item, row);
  linkItemRow(item, canonicalURL, true);
  QString error;
  if (!context.save(&error)) {
    say(QStringLiteral("[Link Preview] Failed to save: ") + LogText::redacted(error));
  } else {
    say(QStringLiteral("[Link Preview] Saved: %1 title=%2 hasImage=%3")
            .arg(redactedLink(canonicalURL), LinkPreviewLogging::title(row.title),
                 boolText(row.hasCachedImage)));
  }
  emit objectWillChange();
}

void LinkPreviewCapture::revalidateLinkPreview(const QString& link, const QString& canonicalURL) {
  if (!checkLinkPreviewSuppression(canonicalURL, QStringLiteral("revalidate"))) return;
  QPointer<LinkPreviewCapture> weakSelf(this);
  service().fetchMetadata(link, [weakSelf,
                                 canonicalURL](const std::optional<LinkPreviewMetadata>& result) {
    if (!result || !weakSelf) return;
    StoreConnection& context = weakSelf->stack().mainConnection();
    std::optional<StoredLinkPreview> row = context.linkPreview(canonicalURL);
    if (!row) return;
    applyMetadata(*result, *row, &context);
    context.save();
    DebugLog::debug(DebugConfig::LogType::clipboard, [&] {
      return QStringLiteral("✅ [Link Preview] Revalidated preview: ") + redactedLink(canonicalURL);
    });
  });
}

bool LinkPreviewCapture::checkLinkPreviewSuppression(const QString& canonicalURL,
                                                     const QString& reason) {
  const QDateTime now = Clock::shared().now();
  auto suppressed = m_linkPreviewSuppressedUntil.find(canonicalURL);
  if (suppressed != m_linkPreviewSuppressedUntil.end()) {
    if (*suppressed > now) {
      say(QStringLiteral("[Link Preview] SUPPRESSED (%1) %2 (%3s left)")
              .arg(reason, redactedLink(canonicalURL))
              .arg(now.secsTo(*suppressed)));
      return false;
    }
    m_linkPreviewSuppressedUntil.erase(suppressed);
  }
  QList<QDateTime>& attempts = m_linkPreviewRecentAttempts[canonicalURL];
  const QDateTime windowStart = now.addSecs(-kAttemptWindowSeconds);
  attempts.removeIf([&](const QDateTime& time) { return time < windowStart; });
  attempts.append(now);
  if (attempts.size() < kSuppressionThreshold) return true;
  const qsizetype count = attempts.size();
  m_linkPreviewSuppressedUntil.insert(canonicalURL, now.addSecs(kSuppressionSeconds));
  attempts.clear();
  say(QStringLiteral("[Link Preview] SUPPRESSING %1 for %2s after %3 attempts (%4)")
          .arg(redactedLink(canonicalURL))
          .arg(kSuppressionSeconds)
          .arg(count)
          .arg(reason));
  return false;
}

// ---- split items ---------------------------------------------------------------------------

void LinkPreviewCapture::queueSplitLinkPreviews(const QList<ClipboardItemPtr>& items) {
  QList<ClipboardItemPtr> links;
  for (const ClipboardItemPtr& item : items)
    if (item && item->cachedIsSingleURL() && !item->isConcealed()) links.append(item);
  if (links.size() < items.size())
    say(QStringLiteral("🛰️ [Split Link Preview] Ignoring %1 non-URL parts (of %2 total)")
            .arg(items.size() - links.size())
            .arg(items.size()));
  if (links.isEmpty()) {
    DebugLog::debug(DebugConfig::LogType::clipboard, [] {
      return QStringLiteral("[Split Link Preview] No URL items to fetch previews for");
    });
    return;
  }
  say(QStringLiteral(
          "🛰️ [Split Link Preview] Queueing %1 URLs for sequential preview fetching")
          .arg(links.size()));
  links.removeIf(
      [&](const ClipboardItemPtr& item) { return m_linkPreviewQueuedIds.contains(item->id()); });
  if (links.isEmpty()) {
    say(QStringLiteral(
        "🛰️ [Split Link Preview] No new URLs to queue (likely already queued)"));
    return;
  }
  for (const ClipboardItemPtr& item : links) {
    m_linkPreviewQueue.append(item);
    m_linkPreviewQueuedIds.insert(item->id());
  }
  m_linkPreviewProcessedCount = 0;
  say(QStringLiteral("🛰️ [Split Link Preview] Queue size is now %1")
          .arg(m_linkPreviewQueue.size()));
  if (!m_isProcessingLinkPreviewQueue) processLinkPreviewQueue();
}

void LinkPreviewCapture::processLinkPreviewQueue() {
  if (m_linkPreviewQueue.isEmpty()) {
    m_isProcessingLinkPreviewQueue = false;
    m_linkPreviewQueuedIds.clear();
    say(QStringLiteral("🛰️ [Split Link Preview] Queue complete - processed %1 items")
            .arg(m_linkPreviewProcessedCount));
    emit objectWillChange();
    return;
  }
  m_isProcessingLinkPreviewQueue = true;
  const ClipboardItemPtr item = m_linkPreviewQueue.takeFirst();
  m_linkPreviewQueuedIds.remove(item->id());
  say(QStringLiteral("🛰️ [Split Link Preview] Processing item (%1 remaining): %2")
          .arg(m_linkPreviewQueue.size())
          .arg(describedText(*item)));
  fetchQueuedLinkPreview(item);
}

void LinkPreviewCapture::advanceLinkPreviewQueue() {
  ++m_linkPreviewProcessedCount;
  if (m_linkPreviewProcessedCount % kQueueRefreshEvery == 0) emit objectWillChange();
  Dispatch::mainAsyncAfter(kQueuePauseMs, this, [this] { processLinkPreviewQueue(); });
}

void LinkPreviewCapture::fetchQueuedLinkPreview(const ClipboardItemPtr& item) {
  auto finished = std::make_shared<bool>(false);
  QPointer<LinkPreviewCapture> weakSelf(this);
  auto finish = [weakSelf, finished] {
    if (*finished) return;
    *finished = true;
    if (weakSelf) weakSelf->advanceLinkPreviewQueue();
  };
  Dispatch::mainAsyncAfter(kQueueSafetyTimeoutMs, this, [finished, finish] {
    if (*finished) return;
    say(QStringLiteral("⏰ [Split Link Preview] Safety timeout - moving to next item"));
    finish();
  });

  if (!previewsEnabled()) {
    say(QStringLiteral("🛰️ [Split Link Preview] Skipping preview - setting disabled"));
    finish();
    return;
  }
  if (minimalListStyle() || !item->hasText() || !item->cachedIsSingleURL() || item->isConcealed()) {
    finish();
    return;
  }
  const QString link = linkOf(*item);
  const QString canonical = LinkPreviewService::canonicalURLString(link);
  HistoryStore& store = stack();
  if (!store.isStoreLoaded()) {
    say(QStringLiteral(
        "🛰️ [Split Link Preview] Skipping preview - store not ready"));
    finish();
    return;
  }
  StoreConnection& context = store.mainConnection();
  if (const std::optional<StoredLinkPreview> stored = context.linkPreview(canonical)) {
    const bool text = hasText(stored->title) || hasText(stored->summary);
    const bool imageCached =
        stored->hasCachedImage && stored->canonicalURL && isImageCached(*stored->canonicalURL);
    const bool stale = LinkPreview::isStale(*stored);
    if (!stale && text && imageCached) {
      item->setLinkPreviewCanonicalURL(canonical);
      ClipboardItemRowMapping::applyLinkPreviewRow(*item, *stored);
      linkItemRow(item, canonical, false);
      say(QStringLiteral("🛰️ [Split Link Preview] Using cached preview for ") +
          redactedLink(canonical));
      finish();
      return;
    }
    const QString reason = stale         ? QStringLiteral("stale")
                           : imageCached ? QStringLiteral("missing metadata")
                                         : QStringLiteral("missing image");
    say(QStringLiteral("🛰️ [Split Link Preview] Refetching %1 (%2)")
            .arg(redactedLink(canonical), reason));
  }
  if (!checkLinkPreviewSuppression(canonical, QStringLiteral("batch fetch"))) {
    say(QStringLiteral("🛰️ [Split Link Preview] Suppressed fetch for ") +
        redactedLink(canonical));
    finish();
    return;
  }
  say(QStringLiteral("🛰️ [Split Link Preview] Fetching: ") + redactedLink(link));
  service().fetchMetadata(link, [weakSelf, item, link, canonical,
                                 finish](const std::optional<LinkPreviewMetadata>& result) {
    if (!weakSelf) {
      finish();
      return;
    }
    if (item->isConcealed() || leftTheHistory(item, weakSelf->stack())) {
      finish();
      return;
    }
    StoreConnection& context = weakSelf->stack().mainConnection();
    StoredLinkPreview row = LinkPreview::fetchOrCreate(canonical, context);
    if (!result) {
      say(QStringLiteral("⚠️ [Split Link Preview] No metadata for: ") + redactedLink(link));
      weakSelf->writeFallback(row, link);
    } else {
      applyMetadata(*result, row, &context);
      say(QStringLiteral("✅ [Split Link Preview] Got metadata for: ") + redactedLink(link));
    }
    context.save();
    item->setLinkPreviewCanonicalURL(canonical);
    ClipboardItemRowMapping::applyLinkPreviewRow(*item, row);
    weakSelf->linkItemRow(item, canonical, false);
    finish();
  });
}
