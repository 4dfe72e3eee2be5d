// SPDX-License-Identifier: GPL-3.0-or-later
#include "LinkPreview/LinkPreviewRepair.h"

#include <QPointer>
#include <QUrl>

#include "Base/Clock.h"
#include "Diagnostics/DebugLogCapture.h"
#include "History/ClipboardManager.h"
#include "History/HistorySavePipeline.h"
#include "LinkPreview/LinkPreviewCapture.h"
#include "LinkPreview/LinkPreviewLogging.h"
#include "LinkPreview/LinkPreviewMetadata.h"
#include "LinkPreview/LinkPreviewService.h"
#include "Store/ClipboardItemRowMapping.h"
#include "Store/HistoryStore.h"
#include "Store/StoreConnection.h"

namespace {

// The text is already built when it arrives here; it is dropped unless capture is both enabled and
// running.
void log(const QString& message) {
  DebugLogCapture& capture = DebugLogCapture::shared();
  if (capture.isEnabled() && capture.isCapturing())
    capture.log(DebugConfig::LogType::clipboard, message);
}

// A link as log lines name it: by its length.
QString shown(const QString& link) { return LinkPreviewLogging::redactedLink(link); }

}  // namespace

LinkPreviewRepair::LinkPreviewRepair(HistoryStore* stack, LinkPreviewService* service, QObject* parent)
    : QObject(parent), m_stack(stack), m_service(service) {}

// Resolved on each call, so the shared store is not touched until a repair needs it.
HistoryStore& LinkPreviewRepair::stack() const { return m_stack ? *m_stack : HistoryStore::shared(); }

LinkPreviewService& LinkPreviewRepair::service() const {
  return m_service ? *m_service : LinkPreviewService::shared();
}

QString LinkPreviewRepair::webLink(const QString& text) {
  const QString trimmed = text.trimmed();
  const QUrl url(trimmed, QUrl::StrictMode);
  if (!url.isValid()) return {};
  const QString scheme = url.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return {};
  if (!url.host().contains(QChar('.')) || url.host().startsWith(QChar('.')) || url.host().endsWith(QChar('.')))
    return {};
  return trimmed;
}

// Tries the store first and the network second. itemChanged is emitted before this returns when
// the store has the row, later from storeResult() when a fetch was needed, and not at all after
// one of the early returns.
void LinkPreviewRepair::hydrate(const ClipboardItemPtr& item, const QString& canonicalURL) {
  if (!item || item->isConcealed()) return;
  // Both parts are needed: a cache marked valid that holds no preview still goes on to the lookup.
  if (item->caches()._linkPreviewCacheValid && item->caches()._cachedLinkPreview) return;
  if (!stack().isStoreLoaded()) return;
  if (const std::optional<StoredLinkPreview> row = stack().mainConnection().linkPreview(canonicalURL)) {
    ClipboardItemRowMapping::applyLinkPreviewRow(*item, *row);
    log(QStringLiteral("[Link Preview] Hydrated cache from the store for ") + shown(canonicalURL));
    emit itemChanged(item->id());
    return;
  }
  const QString link = webLink(item->content().value_or(QString()));
  if (link.isEmpty()) return;
  log(QStringLiteral("[Link Preview] No store entity for %1 — triggering network fetch")
          .arg(shown(canonicalURL)));
  // The completion runs later, when this object may already be gone; the guarded pointer then
  // turns it into a no-op.
  QPointer<LinkPreviewRepair> self(this);
  service().fetchMetadata(link, [self, item, canonicalURL, link](const std::optional<LinkPreviewMetadata>& result) {
    if (self) self->storeResult(item, canonicalURL, link, result, false);
  });
}

// An item that already has a canonical URL is left alone, so calling this again after a successful
// tie changes nothing. The key comes from the same function the service uses for its records and
// images, so the item, the preview row and the image file agree on it.
void LinkPreviewRepair::fixOrphan(const ClipboardItemPtr& item, const QString& text) {
  if (!item || item->isConcealed() || item->linkPreviewCanonicalURL()) return;
  const QString link = webLink(text);
  if (link.isEmpty() || !stack().isStoreLoaded()) return;
  const QString canonical = LinkPreviewService::canonicalURLString(link);
  if (const std::optional<StoredLinkPreview> row = stack().mainConnection().linkPreview(canonical)) {
    item->setLinkPreviewCanonicalURL(canonical);
    ClipboardItemRowMapping::applyLinkPreviewRow(*item, *row);
    writeItemRow(item, canonical);
    log(QStringLiteral("[Link Preview] Orphan fix: wired existing store preview for ") + shown(canonical));
    // Emitted last, so that receivers find both the link and the summary in place.
    emit itemChanged(item->id());
    return;
  }
  log(QStringLiteral("[Link Preview] Orphan fix: triggering network fetch for ") + shown(canonical));
  QPointer<LinkPreviewRepair> self(this);
  // The item gets its canonical URL only in storeResult(), which the final true asks for, and it
  // does so even when the fetch fails.
  service().fetchMetadata(link, [self, item, canonical, link](const std::optional<LinkPreviewMetadata>& result) {
    if (self) self->storeResult(item, canonical, link, result, true);
  });
}

// The common end of both fetch paths, for success and failure alike. The order matters: the
// preview row is saved first, then an orphan's own row is made to refer to it, then the row is
// read back into the item, and the signal follows.
void LinkPreviewRepair::storeResult(const ClipboardItemPtr& item, const QString& canonicalURL,
                                    const QString& link, const std::optional<LinkPreviewMetadata>& result,
                                    bool orphan) {
  // An item concealed while the fetch ran keeps no preview.
  if (item->isConcealed()) return;
  StoreConnection& context = stack().mainConnection();
  // This is a copy of the row; editing it stores nothing until it is handed back to the context.
  StoredLinkPreview row = LinkPreview::fetchOrCreate(canonicalURL, context);
  const QString what = orphan ? QStringLiteral("[Link Preview] Orphan fix: fetch") : QStringLiteral("[Link Preview] Hydration fetch");
  if (result) {
    LinkPreviewCapture::applyMetadata(*result, row, &context);
    log(QStringLiteral("%1 succeeded for %2").arg(what, shown(canonicalURL)));
  } else {
    // A failure fills in only a row without a title, so a title and expiry from an earlier fetch
    // survive. The fallback shows the host and expires after 86400 s, so isStale() reports it
    // after one day instead of the default seven.
    if (!row.title || row.title->isEmpty()) {
      const QString host = QUrl(link).host();
      const QDateTime now = Clock::shared().now();
      row.title = host;
      row.siteName = host;
      row.fetchedAt = now;
      row.expiresAt = now.addSecs(kFallbackLifetimeSeconds);
      context.upsert(row);
    }
    log(QStringLiteral("%1 failed for %2 — created fallback").arg(what, shown(canonicalURL)));
  }
  context.save();
  if (orphan) {
    item->setLinkPreviewCanonicalURL(canonicalURL);
    writeItemRow(item, canonicalURL);
  }
  // If the row cannot be read back, the item keeps the summary it had and the signal is still
  // sent.
  if (const std::optional<StoredLinkPreview> stored = context.linkPreview(canonicalURL))
    ClipboardItemRowMapping::applyLinkPreviewRow(*item, *stored);
  emit itemChanged(item->id());
}

// Picks the writer of the item's row. When the current history saves to this same store, a direct
// edit here could cross with a queued save of the same item, so its queue does the work; otherwise
// the row is changed and saved on the spot.
void LinkPreviewRepair::writeItemRow(const ClipboardItemPtr& item, const QString& canonicalURL) {
  ClipboardManager* history = ClipboardManager::current();
  if (history && history->saves().savesTo(stack())) {
    // The history's save queue writes the row, in turn with its own saves of the item.
    history->saves().updateStoredRow(
        item->id(),
        [canonicalURL](StoredClipboardItem& row) {
          if (row.linkPreviewCanonicalURL == canonicalURL) return false;
          row.linkPreviewCanonicalURL = canonicalURL;
          return true;
        },
        QStringLiteral("LinkPreviewRepair.link"));
    return;
  }
  StoreConnection& context = stack().mainConnection();
  std::optional<StoredClipboardItem> row = context.clipboardItem(item->id());
  // An item without a stored row, or one already tied to this key, causes no write.
  if (!row || row->linkPreviewCanonicalURL == canonicalURL) return;
  row->linkPreviewCanonicalURL = canonicalURL;
  context.update(*row);
  context.save();
}
