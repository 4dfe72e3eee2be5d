// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSemaphore>
#include <QSet>
#include <QString>
#include <QThreadPool>
#include <QUrl>
#include <QUuid>
#include <atomic>

#include "Items/ClipboardItem.h"

class MemoryPressureSource;

// Small images of image and file items for cards, rows and previews. Each item's thumbnail is
// decoded once, off the main thread (one decode at a time), kept in a memory cache bounded by
// an estimated byte cost, and announced with the notification "ThumbnailCacheItemReady" (user
// info "itemId": the item's QUuid, "thumbnail": the QImage). Failed decodes are remembered for
// five minutes per source, unreachable files for 30 seconds. Memory pressure empties the cache.
class ThumbnailCache : public QObject {
  Q_OBJECT
 public:
  static constexpr qint64 kMinimumCostLimit = 6291456;   // 6 MiB
  static constexpr qint64 kMaximumCostLimit = 25165824;  // 24 MiB
  static constexpr double kInitialPixelSize = 400.0;
  static constexpr double kFailureMemorySeconds = 300.0;
  static constexpr double kUnreachableMemorySeconds = 30.0;
  static constexpr int kEligibilityCacheCountLimit = 4096;

  // The one instance of the program, made on first use (on the main thread) and kept.
  static ThumbnailCache& shared();

  // Empties itself whenever `pressureSource` (the shared source when null) raises a warning or
  // critical level.
  explicit ThumbnailCache(MemoryPressureSource* pressureSource = nullptr,
                          QObject* parent = nullptr);
  // Waits for running decode jobs, which then drop their results.
  ~ThumbnailCache() override;

  // Main thread. Schedules the item's decode unless it is cached, recently failed with the same
  // source, or already loading.
  void requestThumbnail(const ClipboardItem& item);
  // Main thread. Abandons a scheduled or running decode of the item.
  void cancelLoading(const QUuid& itemId);
  // Main thread. Adapts the decode size and the cost limit to a drawing size in points, using
  // the primary screen's device pixel ratio (2.0 without a screen).
  void updateThumbnailPixelSize(double points);
  void updateThumbnailPixelSize(double points, double backingScale);
  // Any thread. Drops one thumbnail and its tracked cost.
  void removeThumbnail(const QUuid& itemId);
  // Any thread. Empties the thumbnails, the eligibility answers, the failure memory and the
  // loading state; running decodes then drop their results.
  void removeAll();

  // Thumbnails stored and not explicitly removed (evictions by the cache itself still count),
  // and the sum of their costs.
  qint64 trackedCount() const;
  qint64 trackedCostBytes() const;
  // Decode jobs scheduled since the cache was made.
  qint64 scheduledDecodeCount() const { return m_scheduledDecodeCount.load(); }

  // Blocks until every scheduled decode job has ended.
  void waitUntilIdle();
  // Drops the waiting decode jobs, waits for the running ones and takes no new ones.
  void stopDecoding();

  // A ready thumbnail, or a null image.
  QImage cachedThumbnail(const QUuid& itemId) const;
  qint64 totalCostLimit() const;
  double thumbnailPixelSize() const { return m_thumbnailPixelSize; }
  // The one-permit gate that lets one decode run at a time.
  QSemaphore& decodeSemaphore() { return m_decodeSemaphore; }

  // The cache key of an item: its id as upper-case text without braces.
  static QString cacheKey(const QUuid& itemId);
  // What an item's thumbnail is made from: "data:<byte count>", "files:<count>:<first three
  // paths joined by |>", "file:<path>" or "none".
  static QString sourceSignature(const ClipboardItem::Record& record);
  // Whether a file may be decoded: a reachable local file. Answers are cached process-wide;
  // an unreachable location is not probed again for 30 seconds.
  static bool isDecodeEligible(const QUrl& url);
  // `image` itself when it fits in a square of `side`, else a copy scaled down to fit.
  static QImage scaledToFit(const QImage& image, double side);
  // Reads the image in `data` or at `path` at no more than `maxPixelSize` along its longer
  // edge, honouring its orientation. A null image when it cannot be read.
  static QImage thumbnailFromImageSource(const QByteArray& data, double maxPixelSize);
  static QImage thumbnailFromImageSource(const QString& path, double maxPixelSize);
  // Up to three files drawn as a fanned stack of rounded tiles on a transparent square of
  // `pixelSize`; a file that is no image shows `icons` (by position in the last three files).
  static QImage makeStackedThumbnail(const QList<QUrl>& fileURLs, double pixelSize,
                                     const QList<QImage>& icons);
  // The desktop icon for a file, `side` pixels square. Main thread only.
  static QImage fileIcon(const QUrl& fileURL, int side);

 private:
  struct FailedDecodeEntry {
    QString sourceSignature;
    double expiresAt = 0;
  };
  struct DecodeJob {
    QUuid itemId;
    quint64 generation = 0;
    QList<QUrl> fileURLs;
    QByteArray imageData;
    bool hasImageData = false;
    // The bytes are in the item's store row: read by the decode.
    bool imageInStore = false;
    std::optional<QUrl> fileURL;
    QString signature;
    double pixelSize = kInitialPixelSize;
    QList<QImage> icons;
  };

  static double absoluteTime();
  bool isRecentlyFailed(const QUuid& itemId, const QString& signature, double now);
  bool beginLoading(const QUuid& itemId, quint64* generation);
  bool isLoadStale(const QUuid& itemId, quint64 generation) const;
  void decodeThumbnail(const DecodeJob& job);
  static QImage makeImage(const DecodeJob& job);
  void storeThumbnail(const QString& key, const QImage& image);
  void postThumbnailReady(const QUuid& itemId, quint64 generation, const QImage& image);
  void finishLoading(const QUuid& itemId);

  // The image cache; its lock guards only the cache itself.
  mutable QMutex m_cacheLock;
  mutable QCache<QString, QImage> m_cache;

  mutable QMutex m_loadingLock;
  QSet<QUuid> m_loadingItems;
  QHash<QUuid, quint64> m_loadingGenerations;
  QSet<QUuid> m_cancelledLoadingItems;

  QMutex m_failedDecodeLock;
  QHash<QUuid, FailedDecodeEntry> m_failedDecodeItems;

  double m_thumbnailPixelSize = kInitialPixelSize;

  mutable QMutex m_statsLock;
  qint64 m_trackedCount = 0;
  qint64 m_trackedCostBytes = 0;
  QHash<QString, qint64> m_costMap;

  QSemaphore m_decodeSemaphore{1};
  std::atomic<bool> m_shuttingDown{false};
  std::atomic<qint64> m_scheduledDecodeCount{0};
  // The concurrent queue "com.zelkora.thumbnail"; declared last so that it goes first.
  QThreadPool m_loadingQueue;
};
