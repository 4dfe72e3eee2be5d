// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCache>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class DispatchQueue;
class MemoryPressureSource;

// The preview images of link items: a memory tier bounded by an estimated byte cost and a disk
// tier of PNG files named by the SHA-256 of the key (the link's canonical form). A background
// loader moves files into memory one at a time; while a list scrolls, loaded results are held
// back and released two at a time afterwards. Never touches the network.
class LinkPreviewImageCache : public QObject {
  Q_OBJECT
 public:
  // Gets the image, or a null image when there is none.
  using Completion = std::function<void(const QImage&)>;

  static constexpr qint64 kTotalCostLimit = 52428800;
  static constexpr const char* kDirectoryName = "LinkPreviewImages";
  static constexpr const char* kIoQueueLabel = "com.zelkora.linkpreview.imagecache";
  static constexpr int kResumeAfterScrollMs = 350;
  static constexpr int kFirstFlushDelayMs = 220;
  static constexpr int kNextFlushDelayMs = 40;
  static constexpr int kDeliveriesPerFlush = 2;
  static constexpr int kLoadAttemptWindowSeconds = 60;

  // The one cache, in the "LinkPreviewImages" folder of the application's cache folder; made
  // on first use (on any thread; it lives on the main thread).
  static LinkPreviewImageCache& shared();

  // A cache on `directory` (created when missing), trimmed on the events of `pressureSource`
  // (the shared source when null). Lives on the main thread.
  explicit LinkPreviewImageCache(const QString& directory,
                                 MemoryPressureSource* pressureSource = nullptr);
  ~LinkPreviewImageCache() override;

  QString cacheDirectory() const { return m_cacheDirectory; }
  // The file of `key`: the directory joined with hashedKeyForString(key) + ".png".
  QString filePath(const QString& key) const;

  // Memory tier or file; loads nothing. Any thread.
  bool hasImage(const QString& key) const;
  // Only the memory tier. Any thread.
  bool hasMemoryImage(const QString& key) const;
  // The image of the memory tier, or a null image; never reads the disk. Any thread.
  QImage memoryImage(const QString& key) const;
  // Reads the key's file into the memory tier (null when there is none or it cannot be read;
  // an unreadable file is deleted). Synchronous, any thread.
  QImage diskImage(const QString& key);
  // Memory tier, else the background loader, else a null image; `completion` (may be empty)
  // always runs on the main thread, later.
  void loadImage(const QString& key, Completion completion = {});
  // Bounds the image to 640 pixels, keeps it in memory and writes its file in the background.
  void persistImage(const QImage& image, const QString& key);
  // Evicts the key from memory at once and removes its file in the background.
  void removeImage(const QString& key);
  // Keeps the images of `keys` only: every other one leaves memory at once, and every other
  // image file of the folder is removed in the background (a clear of the history, which also
  // takes the images whose previews went without them, as a deletion from another machine).
  void keepOnlyImages(const QStringList& keys);
  void clearMemoryCache();
  // Empties the memory tier and prunes the throttle tables; files stay. Main thread.
  void handleMemoryPressure();
  // Lists call this with true when they start scrolling and false when they stop. Any thread;
  // the work runs on the main thread.
  void setScrolling(bool scrolling);
  // "mem:Y | disk:N | queue:3/7 | active:Y" style status of one key.
  QString debugStatus(const QString& key) const;
  // Drops load attempts older than 60 s and suppressions that have ended by `now`.
  void pruneThrottleState(const QDateTime& now);

  // Blocks until the background queue has run what was queued so far (tests, shutdown).
  void waitForBackgroundWork();
  // The estimated cost of the memory entry of `key`, or -1 when there is none.
  qint64 memoryCost(const QString& key) const;

  // The throttle tables (kept, pruned, but filled by nothing in the program).
  struct ThrottleState {
    QHash<QString, QList<QDateTime>> recentLoadAttempts;
    QHash<QString, QDateTime> suppressedUntil;
  };

 signals:
  // A key whose loaded image has just been handed to its completions (main thread).
  void imageLoaded(const QString& key);

 private:
  struct DeferredDelivery {
    QImage image;
    QList<Completion> callbacks;
  };

  static qint64 costOf(const QImage& image);
  void storeInMemory(const QString& key, const QImage& image);
  void processNextPending();
  void deliverImage(const QString& key, const QImage& image, QList<Completion> callbacks);
  void performDelivery(const QString& key, const QImage& image, const QList<Completion>& callbacks);
  void scheduleDeferredFlush(int delayMs);
  void flushDeferredDeliveries();
  void writeImageFile(const QImage& image, const QString& key);

  QString m_cacheDirectory;

  mutable QMutex m_memoryLock;
  QCache<QString, QImage> m_memoryCache;

  std::unique_ptr<DispatchQueue> m_ioQueue;

  mutable QMutex m_inFlightLock;
  QHash<QString, QList<Completion>> m_inFlightLoads;

  mutable QMutex m_pendingLock;
  QStringList m_pendingURLs;
  QHash<QString, QList<Completion>> m_pendingCallbacks;
  bool m_isLoadingOne = false;

  // Main thread only.
  bool m_deferDeliveriesDuringScroll = false;
  QHash<QString, DeferredDelivery> m_deferredDeliveries;
  QStringList m_deferredDeliveryOrder;
  // Scheduled work items are cancelled by moving their generation on.
  quint64 m_flushGeneration = 0;
  bool m_flushScheduled = false;
  quint64 m_resumeGeneration = 0;
  bool m_resumeScheduled = false;

  mutable QMutex m_safetyLock;
  ThrottleState m_throttle;
};
