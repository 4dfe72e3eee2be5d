// SPDX-License-Identifier: GPL-3.0-or-later
#include "LinkPreview/LinkPreviewService.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QPointer>
#include <QUrl>
#include <cmath>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Diagnostics/DebugLog.h"
#include "LinkPreview/LinkPreviewImageCache.h"
#include "LinkPreview/LinkPreviewLogging.h"

namespace {

using LinkPreviewLogging::redactedLink;

// Callers capture their locals by reference, so the builder has to run before this call returns.
void logClipboard(const std::function<QString()>& message) {
  DebugLog::debug(DebugConfig::LogType::clipboard, message);
}

// Decides whether another attempt is made. The listed codes count in any domain, and in the WebKit
// domain every code counts. An error from that domain with code -1003 is therefore retried too,
// and reaches marksHostUnreachable() only after the last attempt.
bool isTransient(const LinkMetadataFetcher::Error& error) {
  switch (error.code) {
    case 102:
    case -1005:
    case -1009:
    case -1001:
    case -999:
      return true;
    default:
      return error.domain == QLatin1String(LinkMetadataFetcher::kWebKitErrorDomain);
  }
}

// These codes put a link on the failed list. None of them is listed in isTransient(), so outside
// the WebKit domain the first such error is final.
bool marksHostUnreachable(int code) {
  return code == -1002 || code == -1003 || code == -1004 || code == -1100;
}

// Names are lower-cased before the comparison, so an entry with a capital letter would never
// match.
const char* const kTrackingParameters[] = {"utm_source",  "utm_medium", "utm_campaign",
                                           "utm_content", "utm_term",   "fbclid",
                                           "gclid",       "mc_cid",     "mc_eid"};

// Takes one raw query item and compares its whole decoded name, ignoring case: "UTM%5FSource=a"
// matches "utm_source", while "utm_source2=a" does not.
bool isTrackingParameter(const QString& encodedItem) {
  const QString encodedName = encodedItem.section(QLatin1Char('='), 0, 0);
  const QString name =
      QUrl::fromPercentEncoding(encodedName.toUtf8()).replace(QLatin1Char('+'), QLatin1Char(' '));
  const QString lower = name.toLower();
  for (const char* parameter : kTrackingParameters)
    if (lower == QLatin1String(parameter)) return true;
  return false;
}

// The scheme as written (before the first ':'), for the exact "http"/"https" test.
QString writtenScheme(const QString& link) {
  const qsizetype colon = link.indexOf(QLatin1Char(':'));
  return colon < 0 ? QString() : link.left(colon);
}

}  // namespace

// Built once, even when several threads ask at the same time, and never deleted, so references to
// it stay valid until the process ends. If another thread makes it, that same thread moves it to
// the application's thread, as moveToThread() requires.
LinkPreviewService& LinkPreviewService::shared() {
  static LinkPreviewService* instance = [] {
    auto* service = new LinkPreviewService();
    if (QCoreApplication* app = QCoreApplication::instance();
        app && service->thread() != app->thread())
      service->moveToThread(app->thread());
    return service;
  }();
  return *instance;
}

// The fetcher and the cache are held as plain pointers, so those passed in have to outlive the
// service.
LinkPreviewService::LinkPreviewService(LinkMetadataFetcher* fetcher,
                                       LinkPreviewImageCache* imageCache, Options options)
    : m_fetcher(fetcher ? fetcher : &LinkMetadataFetcher::shared()),
      m_imageCache(imageCache ? imageCache : &LinkPreviewImageCache::shared()),
      m_options(options),
      m_schedulerQueue(std::make_unique<DispatchQueue>(QString::fromLatin1(kSchedulerQueueLabel))) {
}

LinkPreviewService::LinkPreviewService(LinkMetadataFetcher* fetcher,
                                       LinkPreviewImageCache* imageCache)
    : LinkPreviewService(fetcher, imageCache, Options()) {}

// Defined here because deleting the queue member needs the full type of DispatchQueue.
LinkPreviewService::~LinkPreviewService() = default;

// Returns before the fetch has run; the result reaches `completion` on the main thread through
// finishFetch(), or not at all once the fetch is cancelled. The number is drawn on the scheduler
// queue, so calls from different threads get different ones.
std::shared_ptr<LinkPreviewFetchToken> LinkPreviewService::fetchMetadata(const QString& urlString,
                                                                         Completion completion) {
  quint64 id = 0;
  m_schedulerQueue->sync([&] { id = ++m_nextFetchID; });
  QPointer<LinkPreviewService> weakSelf(this);
  // The token may outlive the service; cancelling then does nothing.
  auto token = std::make_shared<LinkPreviewFetchToken>([weakSelf, id] {
    if (weakSelf) weakSelf->cancelFetch(id);
  });
  m_schedulerQueue->async([this, id, urlString, completion = std::move(completion)] {
    enqueueFetch(id, urlString, completion);
  });
  return token;
}

// Has to run on the scheduler queue, whose blocks share the waiting list, the cancelled numbers
// and the active count without a lock.
void LinkPreviewService::enqueueFetch(quint64 id, const QString& urlString, Completion completion) {
  if (m_cancelledFetchIDs.contains(id)) return;
  m_pendingFetches.append(QueuedFetch{id, urlString, std::move(completion)});
  processQueue();
}

// A fetch still waiting is dropped, and its completion never runs. One already started is not
// interrupted: its number is remembered, and finishFetch() withholds the result.
void LinkPreviewService::cancelFetch(quint64 id) {
  m_schedulerQueue->async([this, id] {
    for (qsizetype i = 0; i < m_pendingFetches.size(); ++i) {
      if (m_pendingFetches.at(i).id == id) {
        m_pendingFetches.removeAt(i);
        return;
      }
    }
    m_cancelledFetchIDs.insert(id);
  });
}

// Starts waiting fetches in order of arrival while slots are free. The slot is counted before
// startFetch(), which may complete at once for a refused link; finishFetch() only queues its work,
// so this loop is not re-entered.
void LinkPreviewService::processQueue() {
  while (m_activeFetchCount < maxConcurrentFetches && !m_pendingFetches.isEmpty()) {
    QueuedFetch fetch = m_pendingFetches.takeFirst();
    if (m_cancelledFetchIDs.remove(fetch.id)) continue;
    ++m_activeFetchCount;
    startFetch(fetch.urlString, 1, kAttemptLimit,
               [this, fetch](const std::optional<LinkPreviewMetadata>& result) {
                 finishFetch(result, fetch);
               });
  }
}

void LinkPreviewService::finishFetch(const std::optional<LinkPreviewMetadata>& result,
                                     const QueuedFetch& fetch) {
  // Attempts can end on different threads, hence the move to the scheduler queue. The slot is
  // freed and the next fetch started for a cancelled one too. The completion then runs on the main
  // thread, outside this queue.
  m_schedulerQueue->async([this, result, fetch] {
    m_activeFetchCount = std::max(0, m_activeFetchCount - 1);
    const bool cancelled = m_cancelledFetchIDs.remove(fetch.id);
    processQueue();
    if (cancelled || !fetch.completion) return;
    Dispatch::mainAsync([completion = fetch.completion, result] { completion(result); });
  });
}

// Watchdog and fetcher race to settle an attempt: the first to set the flag delivers, the other is
// ignored. `completion` runs with the lock held, so it must not come back to this guard; the one
// from processQueue() merely queues a block.
void LinkPreviewService::completeAttempt(const std::shared_ptr<AttemptGuard>& guard,
                                         const AttemptCompletion& completion,
                                         const std::optional<LinkPreviewMetadata>& result) {
  QMutexLocker lock(&guard->lock);
  if (guard->completed) return;
  guard->completed = true;
  completion(result);
}

// Makes one attempt, numbered from 1. Refusals still call `completion`, because that is the only
// way the slot taken in processQueue() is given back.
void LinkPreviewService::startFetch(const QString& urlString, int attempt, int limit,
                                    AttemptCompletion completion) {
  const QUrl url(urlString, QUrl::StrictMode);
  const QString scheme = writtenScheme(urlString);
  const QString host = url.host();
  if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
      host.isEmpty() || !host.contains(QLatin1Char('.'))) {
    logClipboard([&] {
      return QStringLiteral(
                 "[Link Preview] Skipping fetch - invalid URL, non-HTTP scheme, or no valid "
                 "host: ") +
             redactedLink(urlString);
    });
    completion(std::nullopt);
    return;
  }
  const QString canonical = canonicalURLString(urlString);
  // Looked up by canonical form, so a failed link is also refused when it returns with other
  // tracking parameters.
  if (hasFailed(canonical)) {
    logClipboard([&] {
      return QStringLiteral("[Link Preview] Skipping fetch - previously failed: ") +
             redactedLink(urlString);
    });
    completion(std::nullopt);
    return;
  }
  logClipboard([&] {
    return QStringLiteral("[Link Preview] LPMetadataProvider fetch started: %1 (attempt %2/%3)")
        .arg(redactedLink(urlString))
        .arg(attempt)
        .arg(limit);
  });
  // Each attempt gets its own guard, so a late answer to an earlier attempt cannot settle the next
  // one.
  auto guard = std::make_shared<AttemptGuard>();
  // Armed before the fetcher is called, so an attempt that never gets an answer still ends and
  // frees its slot.
  Clock::shared().callAfter(m_options.watchdogMs, this, [this, urlString, guard, completion] {
    handleTimeout(urlString, guard, completion);
  });
  m_fetcher->fetchMetadata(
      url, m_options.providerTimeoutMs,
      [weakSelf = QPointer<LinkPreviewService>(this), urlString, attempt, limit, completion, guard](
          const std::optional<LinkMetadataFetcher::Metadata>& metadata,
          const std::optional<LinkMetadataFetcher::Error>& error) {
        if (weakSelf)
          weakSelf->handleFetchResult(metadata, error, urlString, attempt, limit, completion,
                                      guard);
      });
}

// Ends the fetch with no result; a timeout is neither retried nor put on the failed list. The
// timer also fires after a normal answer, so the first check keeps a false TIMEOUT line out of the
// log. completeAttempt() checks again, since an answer may arrive between the two.
void LinkPreviewService::handleTimeout(const QString& urlString,
                                       const std::shared_ptr<AttemptGuard>& guard,
                                       const AttemptCompletion& completion) {
  {
    QMutexLocker lock(&guard->lock);
    if (guard->completed) return;
  }
  logClipboard([&] {
    return QStringLiteral(
               "[Link Preview] TIMEOUT (%1s) for: %2 - LPMetadataProvider didn't "
               "respond")
        .arg(m_options.watchdogMs / 1000.0)
        .arg(redactedLink(urlString));
  });
  completeAttempt(guard, completion, std::nullopt);
}

// Metadata without an error becomes a record, and neither of the two ends the attempt empty. An
// error goes on to the retry or the giving up, even if metadata came with it.
void LinkPreviewService::handleFetchResult(
    const std::optional<LinkMetadataFetcher::Metadata>& metadata,
    const std::optional<LinkMetadataFetcher::Error>& error, const QString& urlString, int attempt,
    int limit, const AttemptCompletion& completion, const std::shared_ptr<AttemptGuard>& guard) {
  if (metadata && !error) {
    const QString canonical = canonicalURLString(urlString);
    const bool hasImage = metadata->imageURL.has_value() || metadata->iconURL.has_value();
    logClipboard([&] {
      return QStringLiteral("[Link Preview] Metadata OK: %1 title=%2 hasImage=%3")
          .arg(redactedLink(urlString), LinkPreviewLogging::title(metadata->title),
               hasImage ? QStringLiteral("true") : QStringLiteral("false"));
    });
    // The page's image is preferred to its icon; with neither, an image kept from an earlier fetch
    // is removed. Loading goes on separately, so the record can be delivered before the image is
    // stored. Its hasImage says that an address was found, not that a file exists.
    if (metadata->imageURL)
      loadPreviewImage(*metadata->imageURL, canonical);
    else if (metadata->iconURL)
      loadPreviewImage(*metadata->iconURL, canonical);
    else
      m_imageCache->removeImage(canonical);

    LinkPreviewMetadata record;
    record.canonicalURL = canonical;
    QUrl original(urlString, QUrl::StrictMode);
    // Takes a user name and password out of the link before it is stored; the canonical form drops
    // them as well.
    original.setUserInfo(QString());
    record.originalURL = original.toString(QUrl::FullyEncoded);
    record.title = metadata->title;
    const QString host = metadata->url.host();
    if (!host.isEmpty()) record.siteName = host;
    record.source = QString::fromLatin1(LinkPreviewMetadata::kLinkPresentationSource);
    record.expiresAt = expirationDate(urlString);
    record.hasImage = hasImage;
    completeAttempt(guard, completion, record);
    return;
  }
  if (!error) {
    logClipboard([&] {
      return QStringLiteral("[Link Preview] No metadata returned for: ") + redactedLink(urlString);
    });
    completeAttempt(guard, completion, std::nullopt);
    return;
  }
  logClipboard([&] {
    // The error's description names the address: its domain and code say enough.
    return QStringLiteral("[Link Preview] ERROR (attempt %1): [%2:%3] for %4")
        .arg(attempt)
        .arg(error->domain)
        .arg(error->code)
        .arg(redactedLink(urlString));
  });
  // Closing the guard without calling `completion` silences this attempt's watchdog and leaves the
  // completion to the next attempt. If the watchdog settled the attempt first, there is no retry.
  if (isTransient(*error) && attempt < limit) {
    {
      QMutexLocker lock(&guard->lock);
      if (guard->completed) return;
      guard->completed = true;
    }
    // Doubles each time: 500 ms after attempt 1, and 1000 ms after attempt 2 if the limit allows a
    // third.
    const double delaySeconds = 0.5 * std::pow(2.0, attempt - 1);
    logClipboard([&] {
      return QStringLiteral("[Link Preview] Will retry in %1s...")
          .arg(QString::number(delaySeconds, 'f', 1));
    });
    // The fetch keeps its slot during the wait, and the next attempt starts on the main thread
    // instead of the scheduler queue.
    Dispatch::mainAsyncAfter(int(std::lround(delaySeconds * 1000)), this,
                             [this, urlString, attempt, limit, completion] {
                               startFetch(urlString, attempt + 1, limit, completion);
                             });
    return;
  }
  logClipboard([&] {
    return QStringLiteral("[Link Preview] GIVING UP on %1 after %2 attempt(s) - error [%3:%4]")
        .arg(redactedLink(urlString))
        .arg(attempt)
        .arg(error->domain)
        .arg(error->code);
  });
  // Reached only when no retry follows.
  if (marksHostUnreachable(error->code)) {
    QMutexLocker lock(&m_failedLock);
    m_failedURLs.insert(canonicalURLString(urlString));
  }
  completeAttempt(guard, completion, std::nullopt);
}

// Captures the cache and not the service, so an image that arrives late is still stored. A null
// image leaves whatever is kept under the key as it was.
void LinkPreviewService::loadPreviewImage(const QUrl& imageURL, const QString& canonicalURL) {
  LinkPreviewImageCache* cache = m_imageCache;
  m_fetcher->loadImage(imageURL, [cache, canonicalURL](const QImage& image) {
    if (!image.isNull()) cache->persistImage(image, canonicalURL);
  });
}

QString LinkPreviewService::canonicalURLString(const QString& urlString) {
  QUrl url(urlString, QUrl::StrictMode);
  if (!url.isValid() || urlString.isEmpty()) return urlString;
  if (url.hasQuery()) {
    const QStringList items = url.query(QUrl::FullyEncoded).split(QLatin1Char('&'));
    QStringList kept;
    for (const QString& item : items)
      if (!isTrackingParameter(item)) kept.append(item);
    // The query is rewritten only when something was dropped, so other links keep its spelling.
    // The null string removes the "?" as well.
    if (kept.size() != items.size()) {
      if (kept.isEmpty())
        url.setQuery(QString());
      else
        url.setQuery(kept.join(QLatin1Char('&')), QUrl::StrictMode);
    }
  }
  const QString path = url.path(QUrl::FullyEncoded);
  // One slash is cut, so "/a//" becomes "/a/"; the root path stays.
  if (path.endsWith(QLatin1Char('/')) && path != QLatin1String("/"))
    url.setPath(path.chopped(1), QUrl::StrictMode);
  url.setScheme(url.scheme().toLower());
  url.setHost(url.host().toLower());
  url.setUserInfo(QString());
  const QString rebuilt = url.toString(QUrl::FullyEncoded);
  return rebuilt.isEmpty() ? urlString : rebuilt;
}

// Chooses the lifetime from the address alone. The words and domains count wherever they occur in
// the lower-cased text, the query included. The year must be the current one between slashes:
// during 2031, "/2031/" matches and "/2030/" does not.
QDateTime LinkPreviewService::expirationDate(const QString& urlString) {
  static const char* const kSocialDomains[] = {"twitter.com", "x.com", "facebook.com",
                                               "instagram.com", "linkedin.com"};
  const QDateTime now = Clock::shared().now();
  const QString lower = urlString.toLower();
  bool fastChanging =
      lower.contains(QLatin1String("news")) || lower.contains(QLatin1String("article")) ||
      lower.contains(QLatin1Char('/') + QString::number(now.date().year()) + QLatin1Char('/'));
  for (const char* domain : kSocialDomains)
    fastChanging = fastChanging || lower.contains(QLatin1String(domain));
  return now.addSecs(fastChanging ? kFastChangingLifetimeSeconds : kDefaultLifetimeSeconds);
}

// A snapshot taken on the scheduler queue, where the count is changed; fetches waiting for a retry
// are included.
int LinkPreviewService::activeFetchCount() const {
  int count = 0;
  m_schedulerQueue->sync([&] { count = m_activeFetchCount; });
  return count;
}

int LinkPreviewService::pendingFetchCount() const {
  int count = 0;
  m_schedulerQueue->sync([&] { count = int(m_pendingFetches.size()); });
  return count;
}

// Expects the canonical form. The set has its own lock because first attempts ask from the
// scheduler queue and retries from the main thread.
bool LinkPreviewService::hasFailed(const QString& canonicalURL) const {
  QMutexLocker lock(&m_failedLock);
  return m_failedURLs.contains(canonicalURL);
}
