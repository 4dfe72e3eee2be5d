// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>
#include <memory>
#include <optional>

#include "Items/ClipboardItem.h"
#include "LinkPreview/LinkPreviewMetadata.h"

class HistoryStore;
class LinkPreviewImageCache;
class LinkPreviewService;

// The capture side of link previews: decides for a newly captured item whose text is one link
// whether a preview is needed, reuses a fresh stored preview, fetches a new one otherwise,
// stores it in the store's LinkPreview rows and ties the item to it. A per-link back-off allows
// at most eight attempts in ten minutes, then pauses the link for twenty minutes. Concealed
// items never get a preview. The item's row is linked through the live history's save queue
// when that history saves to the same store. Main thread only.
class LinkPreviewCapture : public QObject {
  Q_OBJECT
 public:
  static constexpr qint64 kAttemptWindowSeconds = 600;
  static constexpr int kSuppressionThreshold = 9;
  static constexpr qint64 kSuppressionSeconds = 1200;
  static constexpr qint64 kFallbackLifetimeSeconds = 86400;
  static constexpr int kMessagePrefixLength = 80;
  static constexpr int kQueueSafetyTimeoutMs = 20000;
  static constexpr int kQueuePauseMs = 100;
  static constexpr int kQueueRefreshEvery = 5;

  // Null arguments mean the shared store, service and image cache (not owned).
  explicit LinkPreviewCapture(HistoryStore* stack = nullptr, LinkPreviewService* service = nullptr,
                              LinkPreviewImageCache* imageCache = nullptr,
                              QObject* parent = nullptr);
  ~LinkPreviewCapture() override;

  // For an item that has just entered the history.
  void fetchLinkPreviewIfNeeded(const ClipboardItemPtr& item);
  // Fetches a stored preview again and updates its row; a failed fetch changes nothing.
  void revalidateLinkPreview(const QString& link, const QString& canonicalURL);
  // Records an attempt for the link and tells whether a fetch may go ahead.
  bool checkLinkPreviewSuppression(const QString& canonicalURL, const QString& reason);
  // The link items among the parts of a split item, fetched one after another.
  void queueSplitLinkPreviews(const QList<ClipboardItemPtr>& items);

  // Writes `metadata` into `row` (LinkPreviewMetadata::applyToEntity), queued in `context` when
  // given, and drops the link's cached image when the record has none.
  static void applyMetadata(const LinkPreviewMetadata& metadata, StoredLinkPreview& row,
                            StoreConnection* context = nullptr);

  bool isProcessingLinkPreviewQueue() const { return m_isProcessingLinkPreviewQueue; }

 signals:
  // The history views should refresh.
  void objectWillChange();

 private:
  HistoryStore& stack() const;
  LinkPreviewService& service() const;
  LinkPreviewImageCache& imageCache() const;
  static bool previewsEnabled();
  static bool minimalListStyle();
  static QString linkOf(const ClipboardItem& item);
  bool isImageCached(const QString& canonicalURL) const;
  void linkItemRow(const ClipboardItemPtr& item, const QString& canonicalURL, bool reportMissing);
  void writeFallback(StoredLinkPreview& row, const QString& link);
  void handleFetchResult(const ClipboardItemPtr& item, const QString& link,
                         const QString& canonicalURL,
                         const std::optional<LinkPreviewMetadata>& result);
  void processLinkPreviewQueue();
  void fetchQueuedLinkPreview(const ClipboardItemPtr& item);
  void advanceLinkPreviewQueue();

  HistoryStore* m_stack;
  LinkPreviewService* m_service;
  LinkPreviewImageCache* m_imageCache;

  QList<ClipboardItemPtr> m_linkPreviewQueue;
  bool m_isProcessingLinkPreviewQueue = false;
  int m_linkPreviewProcessedCount = 0;
  QSet<QUuid> m_linkPreviewQueuedIds;
  QHash<QString, QList<QDateTime>> m_linkPreviewRecentAttempts;
  QHash<QString, QDateTime> m_linkPreviewSuppressedUntil;
};
