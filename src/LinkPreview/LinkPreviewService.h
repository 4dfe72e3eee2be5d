// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "LinkPreview/LinkPreviewFetchToken.h"
#include "LinkPreview/LinkPreviewMetadata.h"
#include "Platform/LinkMetadataFetcher.h"

class DispatchQueue;
class LinkPreviewImageCache;

// Turns web links into link-preview records. At most three fetches run at once, the rest wait
// in order; each attempt is watched for 15 s; transient network errors are retried twice
// (after 0.5 s and 1 s); links whose host cannot be found or reached are not fetched again
// while the program runs. The preview image goes straight to the image cache.
class LinkPreviewService : public QObject {
  Q_OBJECT
 public:
  using Completion = std::function<void(const std::optional<LinkPreviewMetadata>&)>;

  struct Options {
    // The fetcher's own time-out of one attempt, and the watchdog over it (both measured by
    // the shared Clock).
    int providerTimeoutMs = 10000;
    int watchdogMs = 15000;
  };

  static constexpr int maxConcurrentFetches = 3;
  static constexpr int kAttemptLimit = 3;
  static constexpr const char* kSchedulerQueueLabel = "com.zelkora.linkpreview.fetch.scheduler";
  static constexpr qint64 kFastChangingLifetimeSeconds = 86400;
  static constexpr qint64 kDefaultLifetimeSeconds = 604800;

  // The one service, on the shared fetcher and image cache.
  static LinkPreviewService& shared();

  // A service on `fetcher` and `imageCache` (the shared ones when null; not owned).
  LinkPreviewService(LinkMetadataFetcher* fetcher, LinkPreviewImageCache* imageCache,
                     Options options);
  explicit LinkPreviewService(LinkMetadataFetcher* fetcher = nullptr,
                              LinkPreviewImageCache* imageCache = nullptr);
  ~LinkPreviewService() override;

  // Queues a fetch of `urlString`. `completion` runs once on the main thread, after this call
  // has returned, with the record or with nothing, unless the fetch is cancelled. Must not be
  // called on the scheduler queue.
  std::shared_ptr<LinkPreviewFetchToken> fetchMetadata(const QString& urlString,
                                                       Completion completion);

  // The key of a link: tracking query items removed, one trailing "/" of the path dropped,
  // scheme and host lower-cased, user info dropped. Text that is not a link comes back as is.
  static QString canonicalURLString(const QString& urlString);
  // When a preview of `urlString` fetched now is to be fetched again: in one day for news,
  // articles, links with this year between slashes and social networks, else in seven days.
  static QDateTime expirationDate(const QString& urlString);

  // Inspection (waits for the scheduler queue).
  int activeFetchCount() const;
  int pendingFetchCount() const;
  bool hasFailed(const QString& canonicalURL) const;

 private:
  struct QueuedFetch {
    quint64 id = 0;
    QString urlString;
    Completion completion;
  };
  struct AttemptGuard {
    QMutex lock;
    bool completed = false;
  };
  using AttemptCompletion = std::function<void(const std::optional<LinkPreviewMetadata>&)>;

  void cancelFetch(quint64 id);
  void enqueueFetch(quint64 id, const QString& urlString, Completion completion);
  void processQueue();
  void startFetch(const QString& urlString, int attempt, int limit, AttemptCompletion completion);
  void finishFetch(const std::optional<LinkPreviewMetadata>& result, const QueuedFetch& fetch);
  void handleTimeout(const QString& urlString, const std::shared_ptr<AttemptGuard>& guard,
                     const AttemptCompletion& completion);
  void handleFetchResult(const std::optional<LinkMetadataFetcher::Metadata>& metadata,
                         const std::optional<LinkMetadataFetcher::Error>& error,
                         const QString& urlString, int attempt, int limit,
                         const AttemptCompletion& completion,
                         const std::shared_ptr<AttemptGuard>& guard);
  void loadPreviewImage(const QUrl& imageURL, const QString& canonicalURL);
  static void completeAttempt(const std::shared_ptr<AttemptGuard>& guard,
                              const AttemptCompletion& completion,
                              const std::optional<LinkPreviewMetadata>& result);

  LinkMetadataFetcher* m_fetcher;
  LinkPreviewImageCache* m_imageCache;
  Options m_options;

  // Scheduler queue only.
  int m_activeFetchCount = 0;
  QList<QueuedFetch> m_pendingFetches;
  QSet<quint64> m_cancelledFetchIDs;
  quint64 m_nextFetchID = 0;

  mutable QMutex m_failedLock;
  QSet<QString> m_failedURLs;

  // Last, so that it is destroyed first: its destructor runs the queued work, which uses the
  // fields above.
  std::unique_ptr<DispatchQueue> m_schedulerQueue;
};
