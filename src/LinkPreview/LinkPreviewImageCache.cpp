// SPDX-License-Identifier: GPL-3.0-or-later
#include "LinkPreview/LinkPreviewImageCache.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMutexLocker>
#include <QPointer>
#include <QSaveFile>
#include <QThread>

#include "Base/Dispatch.h"
#include "Base/ImageBytes.h"
#include "Base/Paths.h"
#include "Base/SaveFileWriting.h"
#include "Diagnostics/DebugLog.h"
#include "LinkPreview/LinkPreviewImageEncoding.h"
#include "LinkPreview/LinkPreviewLogging.h"
#include "Platform/MemoryPressureSource.h"

LinkPreviewImageCache& LinkPreviewImageCache::shared() {
  static LinkPreviewImageCache* instance = [] {
    auto* cache = new LinkPreviewImageCache(
        QDir(Paths::caches()).filePath(QString::fromLatin1(kDirectoryName)));
    if (QCoreApplication* app = QCoreApplication::instance();
        app && cache->thread() != app->thread())
      cache->moveToThread(app->thread());
    return cache;
  }();
  return *instance;
}

LinkPreviewImageCache::LinkPreviewImageCache(const QString& directory,
                                             MemoryPressureSource* pressureSource)
    : m_cacheDirectory(directory),
      m_ioQueue(std::make_unique<DispatchQueue>(QString::fromLatin1(kIoQueueLabel))) {
  m_memoryCache.setMaxCost(kTotalCostLimit);
  QDir dir(m_cacheDirectory);
  if (!dir.exists() && !dir.mkpath(QStringLiteral("."))) {
    DebugLog::debug(DebugConfig::LogType::general, [] {
      return QStringLiteral("[Link Preview] Failed to create image cache directory: ") +
             QStringLiteral("the folder could not be created");
    });
  }
  MemoryPressureSource* source = pressureSource ? pressureSource : &MemoryPressureSource::shared();
  connect(source, &MemoryPressureSource::pressureChanged, this,
          [this](MemoryPressureSource::Level level) {
            if (level == MemoryPressureSource::Level::Warning ||
                level == MemoryPressureSource::Level::Critical)
              handleMemoryPressure();
          });
}

LinkPreviewImageCache::~LinkPreviewImageCache() {
  // Finishes the queued file work and the loader chain before the tables they use go away.
  for (;;) {
    m_ioQueue->waitUntilIdle();
    QMutexLocker pending(&m_pendingLock);
    if (!m_isLoadingOne) break;
  }
  m_ioQueue.reset();
}

QString LinkPreviewImageCache::filePath(const QString& key) const {
  return QDir(m_cacheDirectory).filePath(hashedKeyForString(key) + QStringLiteral(".png"));
}

qint64 LinkPreviewImageCache::costOf(const QImage& image) {
  return qint64(image.width()) * qint64(image.height()) * 4;
}

void LinkPreviewImageCache::storeInMemory(const QString& key, const QImage& image) {
  if (image.isNull()) return;
  QMutexLocker lock(&m_memoryLock);
  m_memoryCache.insert(key, new QImage(image), costOf(image));
}

QImage LinkPreviewImageCache::memoryImage(const QString& key) const {
  QMutexLocker lock(&m_memoryLock);
  const QImage* image = m_memoryCache.object(key);
  return image ? *image : QImage();
}

bool LinkPreviewImageCache::hasMemoryImage(const QString& key) const {
  QMutexLocker lock(&m_memoryLock);
  return m_memoryCache.contains(key);
}

bool LinkPreviewImageCache::hasImage(const QString& key) const {
  return hasMemoryImage(key) || QFileInfo::exists(filePath(key));
}

qint64 LinkPreviewImageCache::memoryCost(const QString& key) const {
  QMutexLocker lock(&m_memoryLock);
  const QImage* image = m_memoryCache.object(key);
  return image ? costOf(*image) : -1;
}

QImage LinkPreviewImageCache::diskImage(const QString& key) {
  const QString path = filePath(key);
  if (!QFileInfo::exists(path)) return QImage();
  QImage image;
  {
    QImageReader reader(path);
    ImageBytes::readAsSignatureSays(reader);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    const int bound = LinkPreviewImageEncoding::kMaxPreviewSide;
    if (size.isValid() && std::max(size.width(), size.height()) > bound)
      reader.setScaledSize(size.scaled(bound, bound, Qt::KeepAspectRatio));
    image = reader.read();
  }
  if (image.isNull()) image = downscaleImageIfNeeded(QImage(path));
  if (image.isNull()) {
    QFile::remove(path);
    return QImage();
  }
  storeInMemory(key, image);
  return image;
}

void LinkPreviewImageCache::loadImage(const QString& key, Completion completion) {
  const QImage cached = memoryImage(key);
  if (!cached.isNull()) {
    if (completion) Dispatch::mainAsync([completion, cached] { completion(cached); });
    return;
  }
  if (!QFileInfo::exists(filePath(key))) {
    DebugLog::debug(DebugConfig::LogType::clipboard, [&] {
      return QStringLiteral("[Link Preview Image] Disk MISS - no cached image for ") +
             LinkPreviewLogging::redactedLink(key);
    });
    if (completion) Dispatch::mainAsync([completion] { completion(QImage()); });
    return;
  }
  bool startLoader = false;
  {
    QMutexLocker pending(&m_pendingLock);
    if (m_pendingURLs.contains(key)) {
      if (completion) m_pendingCallbacks[key].append(completion);
    } else {
      bool joinedRead = false;
      {
        QMutexLocker inFlight(&m_inFlightLock);
        auto running = m_inFlightLoads.find(key);
        if (running != m_inFlightLoads.end()) {
          if (completion) running->append(completion);
          joinedRead = true;
        }
      }
      // A read that ended after the first look at the memory tier has left its image there.
      const QImage loaded = joinedRead ? QImage() : memoryImage(key);
      if (!loaded.isNull()) {
        if (completion) Dispatch::mainAsync([completion, loaded] { completion(loaded); });
        return;
      }
      if (!joinedRead) {
        QList<Completion>& callbacks = m_pendingCallbacks[key];
        if (completion) callbacks.append(completion);
        m_pendingURLs.append(key);
      }
    }
    if (!m_isLoadingOne) {
      m_isLoadingOne = true;
      startLoader = true;
    }
  }
  if (startLoader) m_ioQueue->async([this] { processNextPending(); });
}

void LinkPreviewImageCache::processNextPending() {
  QString key;
  QList<Completion> callbacks;
  {
    QMutexLocker pending(&m_pendingLock);
    if (m_pendingURLs.isEmpty()) {
      m_isLoadingOne = false;
      return;
    }
    key = m_pendingURLs.takeFirst();
    callbacks = m_pendingCallbacks.take(key);
    // In flight before the pending lock is let go: a caller in between would otherwise find the
    // key in neither list and read the file a second time.
    QMutexLocker inFlight(&m_inFlightLock);
    m_inFlightLoads.insert(key, callbacks);
  }
  const QImage cached = memoryImage(key);
  if (!cached.isNull()) {
    {
      QMutexLocker inFlight(&m_inFlightLock);
      callbacks = m_inFlightLoads.take(key);
    }
    deliverImage(key, cached, callbacks);
  } else {
    const QImage image = diskImage(key);
    {
      QMutexLocker inFlight(&m_inFlightLock);
      callbacks = m_inFlightLoads.take(key);
    }
    deliverImage(key, image, callbacks);
  }
  m_ioQueue->async([this] { processNextPending(); });
}

void LinkPreviewImageCache::deliverImage(const QString& key, const QImage& image,
                                         QList<Completion> callbacks) {
  Dispatch::mainAsync(this, [this, key, image, callbacks = std::move(callbacks)] {
    if (!m_deferDeliveriesDuringScroll) {
      performDelivery(key, image, callbacks);
      return;
    }
    auto held = m_deferredDeliveries.find(key);
    if (held != m_deferredDeliveries.end()) {
      if (!image.isNull()) held->image = image;
      held->callbacks.append(callbacks);
      return;
    }
    m_deferredDeliveries.insert(key, DeferredDelivery{image, callbacks});
    m_deferredDeliveryOrder.append(key);
  });
}

void LinkPreviewImageCache::performDelivery(const QString& key, const QImage& image,
                                            const QList<Completion>& callbacks) {
  for (const Completion& callback : callbacks) callback(image);
  emit imageLoaded(key);
}

void LinkPreviewImageCache::setScrolling(bool scrolling) {
  Dispatch::mainAsync(this, [this, scrolling] {
    ++m_flushGeneration;
    m_flushScheduled = false;
    ++m_resumeGeneration;
    m_resumeScheduled = false;
    if (scrolling) {
      m_deferDeliveriesDuringScroll = true;
      return;
    }
    if (!m_deferDeliveriesDuringScroll) return;
    const quint64 generation = m_resumeGeneration;
    m_resumeScheduled = true;
    Dispatch::mainAsyncAfter(kResumeAfterScrollMs, this, [this, generation] {
      if (generation != m_resumeGeneration) return;
      m_resumeScheduled = false;
      if (!m_deferDeliveriesDuringScroll) return;
      m_deferDeliveriesDuringScroll = false;
      scheduleDeferredFlush(kFirstFlushDelayMs);
    });
  });
}

void LinkPreviewImageCache::scheduleDeferredFlush(int delayMs) {
  const quint64 generation = ++m_flushGeneration;
  m_flushScheduled = true;
  Dispatch::mainAsyncAfter(delayMs, this, [this, generation] {
    if (generation != m_flushGeneration) return;
    m_flushScheduled = false;
    flushDeferredDeliveries();
  });
}

void LinkPreviewImageCache::flushDeferredDeliveries() {
  if (m_deferDeliveriesDuringScroll) return;
  if (m_deferredDeliveryOrder.isEmpty()) return;
  const int count = std::min<int>(kDeliveriesPerFlush, m_deferredDeliveryOrder.size());
  const QStringList keys = m_deferredDeliveryOrder.mid(0, count);
  m_deferredDeliveryOrder.remove(0, count);
  for (const QString& key : keys) {
    auto held = m_deferredDeliveries.find(key);
    if (held == m_deferredDeliveries.end()) continue;
    const DeferredDelivery delivery = *held;
    m_deferredDeliveries.erase(held);
    performDelivery(key, delivery.image, delivery.callbacks);
  }
  if (!m_deferredDeliveryOrder.isEmpty()) scheduleDeferredFlush(kNextFlushDelayMs);
}

void LinkPreviewImageCache::persistImage(const QImage& image, const QString& key) {
  if (image.isNull()) return;
  const QImage bounded = downscaleImageIfNeeded(image);
  storeInMemory(key, bounded);
  m_ioQueue->async([this, bounded, key] { writeImageFile(bounded, key); });
}

void LinkPreviewImageCache::writeImageFile(const QImage& image, const QString& key) {
  const std::optional<QByteArray> png = pngData(image);
  if (!png) return;
  QSaveFile file(filePath(key));
  QString error;
  if (!file.open(QIODevice::WriteOnly))
    error = file.errorString();
  else
    SaveFileWriting::writeAndCommit(file, *png, &error);
  if (!error.isEmpty()) {
    DebugLog::debug(DebugConfig::LogType::general, [&] {
      return QStringLiteral("[Link Preview] Failed to persist preview image: ") + error;
    });
  }
}

void LinkPreviewImageCache::removeImage(const QString& key) {
  {
    QMutexLocker lock(&m_memoryLock);
    m_memoryCache.remove(key);
  }
  const QString path = filePath(key);
  m_ioQueue->async([path] { QFile::remove(path); });
}

void LinkPreviewImageCache::keepOnlyImages(const QStringList& keys) {
  QSet<QString> keptFiles;
  {
    QMutexLocker lock(&m_memoryLock);
    const QSet<QString> kept(keys.cbegin(), keys.cend());
    for (const QString& key : m_memoryCache.keys())
      if (!kept.contains(key)) m_memoryCache.remove(key);
  }
  for (const QString& key : keys) keptFiles.insert(QFileInfo(filePath(key)).fileName());
  const QString folder = m_cacheDirectory;
  m_ioQueue->async([folder, keptFiles] {
    const QDir directory(folder);
    for (const QFileInfo& file :
         directory.entryInfoList({QStringLiteral("*.png")}, QDir::Files | QDir::Hidden)) {
      if (file.isSymLink() || keptFiles.contains(file.fileName())) continue;
      QFile::remove(file.filePath());
    }
  });
}

void LinkPreviewImageCache::clearMemoryCache() {
  QMutexLocker lock(&m_memoryLock);
  m_memoryCache.clear();
}

void LinkPreviewImageCache::handleMemoryPressure() {
  clearMemoryCache();
  pruneThrottleState(QDateTime::currentDateTime());
}

void LinkPreviewImageCache::pruneThrottleState(const QDateTime& now) {
  QMutexLocker lock(&m_safetyLock);
  const QDateTime windowStart = now.addSecs(-kLoadAttemptWindowSeconds);
  for (auto it = m_throttle.recentLoadAttempts.begin();
       it != m_throttle.recentLoadAttempts.end();) {
    it->removeIf([&](const QDateTime& time) { return time < windowStart; });
    if (it->isEmpty())
      it = m_throttle.recentLoadAttempts.erase(it);
    else
      ++it;
  }
  m_throttle.suppressedUntil.removeIf(
      [&](const QHash<QString, QDateTime>::iterator it) { return !(it.value() > now); });
}

QString LinkPreviewImageCache::debugStatus(const QString& key) const {
  const QString memory = QStringLiteral("mem:") + (hasMemoryImage(key) ? u'Y' : u'N');
  const QString disk = QStringLiteral("disk:") + (QFileInfo::exists(filePath(key)) ? u'Y' : u'N');
  qsizetype position = -1;
  qsizetype queued = 0;
  bool active = false;
  {
    QMutexLocker pending(&m_pendingLock);
    position = m_pendingURLs.indexOf(key);
    queued = m_pendingURLs.size();
    active = m_isLoadingOne;
  }
  bool inFlight = false;
  {
    QMutexLocker lock(&m_inFlightLock);
    inFlight = m_inFlightLoads.contains(key);
  }
  QString state;
  if (inFlight)
    state = QStringLiteral("LOADING NOW");
  else if (position < 0)
    state = QStringLiteral("not queued");
  else
    state = QStringLiteral("queue:%1/%2").arg(position + 1).arg(queued);
  return QStringList{memory, disk, state, QStringLiteral("active:") + (active ? u'Y' : u'N')}.join(
      QStringLiteral(" | "));
}

void LinkPreviewImageCache::waitForBackgroundWork() { m_ioQueue->waitUntilIdle(); }
