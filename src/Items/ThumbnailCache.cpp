// SPDX-License-Identifier: GPL-3.0-or-later
#include "Items/ThumbnailCache.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QMimeDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "Base/Clock.h"
#include "Base/CopiedFile.h"
#include "Base/Dispatch.h"
#include "Base/ImageBytes.h"
#include "Base/NotificationCenter.h"
#include "Items/AppNotifications.h"
#include "Platform/MemoryPressureSource.h"

namespace {

// Renders small images for items on a worker pool, keeps them under a byte cost limit and
// announces them on the main thread. requestThumbnail turns away items that are cached, recently
// failed or loading, then copies what the decode needs into a job. decodeThumbnail renders the
// job, then stores and posts the image or remembers the failure. A generation number per item,
// raised by each new load and each cancel, tells a job that its result is no longer wanted.
// Separate mutexes guard each group of state, and none of them is held while another is taken.
struct DecodeEligibilityEntry {
  bool reachable = false;
  double cachedAt = 0;
};

// A function-local static is initialised exactly once, even when several threads make the first
// call together.
QMutex& eligibilityLock() {
  static QMutex mutex;
  return mutex;
}

// Process-wide answers of isDecodeEligible, at most 4096 locations. Guarded by eligibilityLock.
QCache<QString, DecodeEligibilityEntry>& decodeEligibilityCache() {
  // Allocated and never deleted, so it outlives any thread that may still ask during exit.
  static auto* cache =
      new QCache<QString, DecodeEligibilityEntry>(ThumbnailCache::kEligibilityCacheCountLimit);
  return *cache;
}

// Cleans the path as text only: "/a/b/../c.png" becomes "/a/c.png", but symbolic links are not
// resolved.
QString standardizedPath(const QUrl& url) {
  return QDir::cleanPath(url.isLocalFile() ? url.toLocalFile() : url.path());
}

QImage readThumbnail(QImageReader& reader, double maxPixelSize) {
  // Must precede the read. Rotating the result by a quarter turn cannot break the size limit,
  // since the limiting box below is square.
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  // A format that does not report its size up front is read at full size, so callers must not
  // assume the result fits.
  if (size.isValid() && maxPixelSize > 0 && std::max(size.width(), size.height()) > maxPixelSize) {
    const int edge = std::max(1, static_cast<int>(std::lround(maxPixelSize)));
    QSize scaled = size.scaled(edge, edge, Qt::KeepAspectRatio);
    // A very long, thin image would lose an edge: 10000x10 limited to 400 gives 400x0, which is
    // raised to 400x1.
    scaled = scaled.expandedTo(QSize(1, 1));
    reader.setScaledSize(scaled);
  }
  return reader.read();
}

// A plain document tile for files whose type has no icon in the installed theme.
QImage placeholderIcon(int side) {
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // At side 100 the page starts at (20, 10) and measures 60 by 80, centred on the tile.
  const QRectF page(side * 0.2, side * 0.1, side * 0.6, side * 0.8);
  painter.setPen(QPen(QColor(150, 150, 150), std::max(1.0, side / 64.0)));
  painter.setBrush(QColor(250, 250, 250));
  painter.drawRoundedRect(page, side * 0.04, side * 0.04);
  return image;
}

}  // namespace

ThumbnailCache& ThumbnailCache::shared() {
  // Kept for the life of the process, but its decoding ends while the application object still
  // exists: a decode paints (stacked thumbnails) and reads images with the application's
  // resources, and a job still running during the exit handlers crashes the process.
  static ThumbnailCache* instance = [] {
    auto* cache = new ThumbnailCache;
    // qAddPostRoutine takes a plain function pointer, so the lambda captures nothing and fetches
    // the instance again when it runs.
    qAddPostRoutine([] { ThumbnailCache::shared().stopDecoding(); });
    return cache;
  }();
  return *instance;
}

ThumbnailCache::ThumbnailCache(MemoryPressureSource* pressureSource, QObject* parent)
    : QObject(parent) {
  // The lowest limit holds until updateThumbnailPixelSize computes one for the real drawing size.
  m_cache.setMaxCost(kMinimumCostLimit);
  m_loadingQueue.setObjectName(QStringLiteral("com.zelkora.thumbnail"));
  // Four threads may take jobs, but m_decodeSemaphore lets one at a time render; the others wait
  // there.
  m_loadingQueue.setMaxThreadCount(4);
  MemoryPressureSource* source = pressureSource ? pressureSource : &MemoryPressureSource::shared();
  connect(source, &MemoryPressureSource::pressureChanged, this,
          [this](MemoryPressureSource::Level level) {
            if (level == MemoryPressureSource::Level::Warning ||
                level == MemoryPressureSource::Level::Critical)
              removeAll();
          });
}

ThumbnailCache::~ThumbnailCache() { stopDecoding(); }

void ThumbnailCache::stopDecoding() {
  // Set before the queue is cleared, so a job that starts in between returns at once instead of
  // decoding.
  m_shuttingDown.store(true);
  m_loadingQueue.clear();
  m_loadingQueue.waitForDone();
}

void ThumbnailCache::waitUntilIdle() { m_loadingQueue.waitForDone(); }

QString ThumbnailCache::cacheKey(const QUuid& itemId) {
  return itemId.toString(QUuid::WithoutBraces).toUpper();
}

// Seconds since the Unix epoch with a millisecond fraction, the same unit as the memory constants
// it is compared with.
double ThumbnailCache::absoluteTime() {
  return static_cast<double>(Clock::shared().now().toMSecsSinceEpoch()) / 1000.0;
}

// The order of the tests decides: image bytes win over a file list, and a list over a single file.
// Bytes in memory and bytes in the store share the "data:" form, so an item keeps its signature
// when its bytes move between the two at the same size.
QString ThumbnailCache::sourceSignature(const ClipboardItem::Record& record) {
  if (record.originalImageData())
    return QStringLiteral("data:") + QString::number(record.originalImageData()->size());
  if (record.imageInStore)
    return QStringLiteral("data:") + QString::number(record.storedImageDataSize().value_or(0));
  if (record.fileURLs() && !record.fileURLs()->isEmpty()) {
    QStringList paths;
    // Long lists are cut to three paths, while the full count stays in the text: five files give
    // "files:5:" and three paths.
    for (qsizetype i = 0; i < std::min<qsizetype>(3, record.fileURLs()->size()); ++i)
      paths.append(standardizedPath(record.fileURLs()->at(i)));
    return QStringLiteral("files:") + QString::number(record.fileURLs()->size()) + QLatin1Char(':') +
           paths.join(QLatin1Char('|'));
  }
  if (record.fileURL()) return QStringLiteral("file:") + standardizedPath(*record.fileURL());
  return QStringLiteral("none");
}

// ---- Requests -------------------------------------------------------------------------------

void ThumbnailCache::requestThumbnail(const ClipboardItem& item) {
  const QUuid itemId = item.id();
  {
    QMutexLocker locker(&m_cacheLock);
    if (m_cache.contains(cacheKey(itemId))) return;
  }
  const std::shared_ptr<const ClipboardItem::Record> record = item.record();
  const QString signature = sourceSignature(*record);
  if (isRecentlyFailed(itemId, signature, absoluteTime())) return;
  quint64 generation = 0;
  // Comes last among the checks because it marks the item as loading. A return after this point
  // without starting a job would leave the mark set and block later requests for the item.
  if (!beginLoading(itemId, &generation)) return;

  // The job carries its own copies, so the worker thread never touches the item. Qt's implicit
  // sharing keeps the copies of lists and bytes cheap.
  DecodeJob job;
  job.itemId = itemId;
  job.generation = generation;
  if (record->fileURLs()) job.fileURLs = *record->fileURLs();
  if (record->originalImageData()) {
    job.imageData = *record->originalImageData();
    job.hasImageData = true;
  } else if (record->imageInStore) {
    // Read on the decode's thread.
    job.imageInStore = true;
  }
  job.fileURL = record->fileURL();
  job.signature = signature;
  job.pixelSize = m_thumbnailPixelSize;
  if (job.fileURLs.size() >= 2) {
    // Icons come from the icon theme, which belongs to the main thread; the decode uses them
    // for the files that are no images.
    const int side = std::max(1, static_cast<int>(std::lround(job.pixelSize * 0.7)));
    // Takes the last three files, as the stack does. With five files these are indexes 2, 3 and 4,
    // stored as icons 0, 1 and 2.
    for (qsizetype i = std::max<qsizetype>(0, job.fileURLs.size() - 3); i < job.fileURLs.size();
         ++i)
      job.icons.append(fileIcon(job.fileURLs.at(i), side));
  }
  m_scheduledDecodeCount.fetch_add(1);
  // Capturing this is sound because the destructor waits for the pool before any member goes.
  m_loadingQueue.start([this, job]() { decodeThumbnail(job); });
}

bool ThumbnailCache::isRecentlyFailed(const QUuid& itemId, const QString& signature, double now) {
  QMutexLocker locker(&m_failedDecodeLock);
  const auto it = m_failedDecodeItems.constFind(itemId);
  if (it == m_failedDecodeItems.constEnd()) return false;
  // A failure counts only while it is fresh and the source is unchanged. One recorded at second
  // 1000 blocks requests until 1300, but a new signature allows a retry at once and drops the
  // entry.
  if (it->expiresAt > now && it->sourceSignature == signature) return true;
  m_failedDecodeItems.erase(it);
  return false;
}

bool ThumbnailCache::beginLoading(const QUuid& itemId, quint64* generation) {
  QMutexLocker locker(&m_loadingLock);
  // Test and insert happen under one lock, so two callers cannot both start a load for the same
  // item.
  if (m_loadingItems.contains(itemId)) return false;
  m_loadingItems.insert(itemId);
  // Without this, the mark left by an earlier cancel would make the new load stale from the start.
  m_cancelledLoadingItems.remove(itemId);
  *generation = m_loadingGenerations.value(itemId, 0) + 1;
  // The first load gets 1, a cancel raises the number to 2 and the next load gets 3, so the
  // cancelled job holding 1 no longer matches.
  m_loadingGenerations.insert(itemId, *generation);
  return true;
}

bool ThumbnailCache::isLoadStale(const QUuid& itemId, quint64 generation) const {
  QMutexLocker locker(&m_loadingLock);
  if (m_cancelledLoadingItems.contains(itemId)) return true;
  const auto it = m_loadingGenerations.constFind(itemId);
  // A missing entry counts as stale; this is how removeAll, which clears the generations, reaches
  // jobs already running.
  return it == m_loadingGenerations.constEnd() || *it != generation;
}

void ThumbnailCache::cancelLoading(const QUuid& itemId) {
  QMutexLocker locker(&m_loadingLock);
  m_cancelledLoadingItems.insert(itemId);
  // The raised number outlasts the cancelled mark, which the next beginLoading removes.
  m_loadingGenerations.insert(itemId, m_loadingGenerations.value(itemId, 0) + 1);
  // Lets the item be requested again at once, without waiting for the abandoned job to end.
  m_loadingItems.remove(itemId);
}

// ---- Decoding -------------------------------------------------------------------------------

void ThumbnailCache::decodeThumbnail(const DecodeJob& job) {
  if (m_shuttingDown.load()) return;
  if (!isLoadStale(job.itemId, job.generation)) {
    m_decodeSemaphore.acquire();
    QImage image;
    // Checked again because the item may have been cancelled while this thread waited for the
    // permit.
    bool stale = isLoadStale(job.itemId, job.generation);
    if (!stale) {
      image = makeImage(job);
      // Checked once more because decoding can take long enough for a cancel to arrive meanwhile.
      stale = isLoadStale(job.itemId, job.generation);
    }
    // A stale result is dropped without an entry in the failure memory, so a cancelled item can be
    // retried immediately.
    if (stale) {
      image = QImage();
    } else if (image.isNull()) {
      QMutexLocker locker(&m_failedDecodeLock);
      m_failedDecodeItems.insert(job.itemId,
                                 {job.signature, absoluteTime() + kFailureMemorySeconds});
    } else {
      {
        QMutexLocker locker(&m_failedDecodeLock);
        m_failedDecodeItems.remove(job.itemId);
      }
      // Stored before the notification is posted, so a receiver that looks in the cache can
      // already find the image.
      storeThumbnail(cacheKey(job.itemId), image);
      postThumbnailReady(job.itemId, job.generation, image);
    }
    // Every branch above has to fall through to here: an early return while holding the only
    // permit would stop all later decodes.
    m_decodeSemaphore.release();
  }
  finishLoading(job.itemId);
}

void ThumbnailCache::finishLoading(const QUuid& itemId) {
  if (m_shuttingDown.load()) return;
  QMutexLocker locker(&m_loadingLock);
  // The generation entry stays, because the notification still queued for the main thread is
  // compared with it.
  m_loadingItems.remove(itemId);
  m_cancelledLoadingItems.remove(itemId);
}

// Tries the sources in a fixed order: two or more files, stored bytes, bytes in memory, then a
// single file. A null image means failure, which decodeThumbnail remembers.
QImage ThumbnailCache::makeImage(const DecodeJob& job) {
  if (job.fileURLs.size() >= 2) return makeStackedThumbnail(job.fileURLs, job.pixelSize, job.icons);
  if (job.imageInStore) {
    const std::optional<ClipboardItem::StoredBytes> stored =
        ClipboardItem::readStoredBytes(job.itemId);
    if (!stored || !stored->imageData) return QImage();
    // The copy has its flags switched from store to memory, so the call below goes one level deep
    // and lands in the next branch.
    DecodeJob read = job;
    read.imageInStore = false;
    read.hasImageData = true;
    read.imageData = *stored->imageData;
    return makeImage(read);
  }
  if (job.hasImageData) {
    QImage image = thumbnailFromImageSource(job.imageData, job.pixelSize);
    if (!image.isNull()) return image;
    // Second attempt, at full size, for bytes the size-limited reader could not handle; the result
    // is then scaled down here.
    image = ImageBytes::decode(job.imageData);
    return image.isNull() ? QImage() : scaledToFit(image, job.pixelSize);
  }
  if (job.fileURL) {
    const QUrl& url = *job.fileURL;
    if (!isDecodeEligible(url)) return QImage();
    // PDF files get no thumbnail, and the null result keeps them from being tried again until the
    // failure expires.
    if (QFileInfo(url.path()).suffix().toLower() == QLatin1String("pdf")) return QImage();
    const QString path = url.toLocalFile();
    if (isDecodeEligible(url)) {
      const QImage image = thumbnailFromImageSource(path, job.pixelSize);
      if (!image.isNull()) return image;
    }
    // Fallback that asks for no reduced size, so scaling has to follow.
    const QImage image = CopiedFile::readImage(path, CopiedFile::imageLimitBytes());
    return image.isNull() ? QImage() : scaledToFit(image, job.pixelSize);
  }
  return QImage();
}

QImage ThumbnailCache::thumbnailFromImageSource(const QByteArray& data, double maxPixelSize) {
  // QBuffer needs a non-const array. The copy shares the caller's data and must live as long as
  // the reader uses the buffer.
  QByteArray bytes = data;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::ReadOnly)) return QImage();
  QImageReader reader(&buffer);
  ImageBytes::readAsSignatureSays(reader);
  return readThumbnail(reader, maxPixelSize);
}

QImage ThumbnailCache::thumbnailFromImageSource(const QString& path, double maxPixelSize) {
  return CopiedFile::readImage(path, CopiedFile::imageLimitBytes(), maxPixelSize);
}

QImage ThumbnailCache::scaledToFit(const QImage& image, double side) {
  if (image.isNull()) return image;
  const double width = image.width();
  const double height = image.height();
  // Small images are never enlarged. For side 400, an image of 1000x500 has scale 0.4 and becomes
  // 400x200.
  if (width <= side && height <= side) return image;
  const double scale = std::min(side / width, side / height);
  const QSize size(std::max(1, static_cast<int>(std::lround(width * scale))),
                   std::max(1, static_cast<int>(std::lround(height * scale))));
  // The aspect ratio is already worked into the size, so it is ignored here to get exactly those
  // dimensions.
  return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage ThumbnailCache::makeStackedThumbnail(const QList<QUrl>& fileURLs, double pixelSize,
                                            const QList<QImage>& icons) {
  const qsizetype first = std::max<qsizetype>(0, fileURLs.size() - 3);
  const double tileSide = pixelSize * 0.7;
  const int iconSide = std::max(1, static_cast<int>(std::lround(tileSide)));
  QList<QImage> tiles;
  for (qsizetype i = first; i < fileURLs.size(); ++i) {
    const QUrl& url = fileURLs.at(i);
    QImage tile;
    if (isDecodeEligible(url)) {
      tile = thumbnailFromImageSource(url.toLocalFile(), tileSide);
      if (!tile.isNull()) tile = scaledToFit(tile, tileSide);
    }
    if (tile.isNull()) {
      // Icons are numbered from the first drawn file, not from the start of the list: with five
      // files, index 4 uses icon 2.
      const qsizetype iconIndex = i - first;
      tile = iconIndex < icons.size() && !icons.at(iconIndex).isNull() ? icons.at(iconIndex)
                                                                       : placeholderIcon(iconSide);
    }
    tiles.append(tile);
  }
  if (tiles.isEmpty()) return QImage();

  // Rounded up, so a fractional pixel size does not cut the edge off the drawing.
  const int canvasSide = std::max(1, static_cast<int>(std::ceil(pixelSize)));
  QImage canvas(canvasSide, canvasSide, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);

  const qsizetype count = tiles.size();
  const QRectF square(0, 0, tileSide, tileSide);
  QPainterPath clip;
  clip.addRoundedRect(square, 12, 12);
  for (qsizetype i = 0; i < count; ++i) {
    // The first tile lies lowest and furthest down-left; the last lies on top, centred.
    const double depth = static_cast<double>(count - 1 - i);
    double rotation = 0;
    double offset = 0;
    if (count > 1) {
      // Older tiles tilt more, with alternating direction. Three tiles get -5, 2.5 and 0 degrees,
      // with offsets of -12, -6 and 0. The enclosing test avoids dividing by zero for a single
      // tile.
      rotation = 5.0 * depth / static_cast<double>(count - 1) * (i % 2 == 1 ? 1.0 : -1.0);
      offset = depth * -6.0;
    }
    // Position, rotation and clip belong to one tile; without save and restore they would add up
    // from tile to tile.
    painter.save();
    // Positive offsets and angles are meant upwards and counter-clockwise; the painter's y axis
    // points down, so both are mirrored vertically.
    painter.translate(pixelSize * 0.5 + offset, pixelSize * 0.5 - offset);
    painter.rotate(-rotation);
    // The origin sat at the tile's centre for the rotation; this moves it to the corner that
    // square is measured from.
    painter.translate(-tileSide * 0.5, -tileSide * 0.5);
    // Soft shadow 2 points below the tile: black at 0.3 alpha, blurred over about 4 points.
    painter.setPen(Qt::NoPen);
    // Five overlapping layers, widest first, each with alpha 15 (255 * 0.3 / 5, cut to a whole
    // number). Where all overlap they add up to about 0.26, fading towards the outer edge.
    for (int spread = 4; spread >= 0; --spread) {
      painter.setBrush(QColor(0, 0, 0, static_cast<int>(255 * 0.3 / 5)));
      painter.drawRoundedRect(square.translated(0, 2).adjusted(-spread, -spread, spread, spread),
                              12 + spread, 12 + spread);
    }
    // Set only after the shadow, which reaches beyond the tile and would otherwise be cut off.
    painter.setClipPath(clip);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(square, tiles.at(i));
    painter.restore();
  }
  painter.end();
  return canvas;
}

QImage ThumbnailCache::fileIcon(const QUrl& fileURL, int side) {
  static const QMimeDatabase mimeDatabase;
  const QMimeType type = mimeDatabase.mimeTypeForFile(fileURL.toLocalFile());
  // Falls back step by step: the exact type's icon, its generic one, the plain text icon, and
  // finally the drawn placeholder, so the result is not null for a positive side.
  QIcon icon = QIcon::fromTheme(type.iconName());
  if (icon.isNull()) icon = QIcon::fromTheme(type.genericIconName());
  if (icon.isNull()) icon = QIcon::fromTheme(QStringLiteral("text-x-generic"));
  if (icon.isNull()) return placeholderIcon(side);
  QImage image = icon.pixmap(QSize(side, side)).toImage();
  if (image.isNull()) return placeholderIcon(side);
  // An icon theme may offer only other sizes, so the pixmap is brought to the size the caller
  // counts on.
  if (image.size() != QSize(side, side))
    image = image.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return image;
}

// ---- Storing and removing -------------------------------------------------------------------

void ThumbnailCache::storeThumbnail(const QString& key, const QImage& image) {
  // Four bytes per pixel whatever the image's real format: 400x300 costs 480000.
  const qint64 cost = static_cast<qint64>(static_cast<double>(image.width()) *
                                          static_cast<double>(image.height()) * 4.0);
  {
    QMutexLocker locker(&m_statsLock);
    // Replacing a thumbnail swaps its old cost for the new one and leaves the count alone; only a
    // new key raises the count.
    const auto it = m_costMap.constFind(key);
    if (it != m_costMap.constEnd())
      m_trackedCostBytes -= *it;
    else
      ++m_trackedCount;
    m_costMap.insert(key, cost);
    m_trackedCostBytes += cost;
  }
  QMutexLocker locker(&m_cacheLock);
  // QCache takes ownership of the new object and may delete it during this very call if its cost
  // exceeds the limit. The tracked figures above do not follow such evictions.
  m_cache.insert(key, new QImage(image), cost);
}

void ThumbnailCache::postThumbnailReady(const QUuid& itemId, quint64 generation,
                                        const QImage& image) {
  Dispatch::mainAsync(this, [this, itemId, generation, image]() {
    // The item may have been cancelled, or everything removed, between posting and running on the
    // main thread.
    if (isLoadStale(itemId, generation)) return;
    NotificationCenter::defaultCenter().post(
        AppNotifications::thumbnailCacheItemReady(), nullptr,
        {{QStringLiteral("itemId"), QVariant::fromValue(itemId)},
         {QStringLiteral("thumbnail"), QVariant::fromValue(image)}});
  });
}

void ThumbnailCache::removeThumbnail(const QUuid& itemId) {
  const QString key = cacheKey(itemId);
  {
    QMutexLocker locker(&m_statsLock);
    const auto it = m_costMap.constFind(key);
    if (it != m_costMap.constEnd()) {
      --m_trackedCount;
      m_trackedCostBytes -= *it;
      m_costMap.erase(it);
    }
  }
  QMutexLocker locker(&m_cacheLock);
  m_cache.remove(key);
}

void ThumbnailCache::removeAll() {
  {
    QMutexLocker locker(&m_cacheLock);
    m_cache.clear();
  }
  {
    QMutexLocker locker(&eligibilityLock());
    // These answers are shared by the whole process, so clearing them affects every instance.
    decodeEligibilityCache().clear();
  }
  {
    QMutexLocker locker(&m_failedDecodeLock);
    m_failedDecodeItems.clear();
  }
  {
    QMutexLocker locker(&m_loadingLock);
    m_loadingGenerations.clear();
    m_cancelledLoadingItems.clear();
    m_loadingItems.clear();
  }
  QMutexLocker locker(&m_statsLock);
  m_costMap.clear();
  m_trackedCount = 0;
  m_trackedCostBytes = 0;
}

qint64 ThumbnailCache::trackedCount() const {
  QMutexLocker locker(&m_statsLock);
  return m_trackedCount;
}

qint64 ThumbnailCache::trackedCostBytes() const {
  QMutexLocker locker(&m_statsLock);
  return m_trackedCostBytes;
}

QImage ThumbnailCache::cachedThumbnail(const QUuid& itemId) const {
  QMutexLocker locker(&m_cacheLock);
  // A lookup also marks the entry as recently used, which is why the cache is mutable in this
  // const method. The image is copied before the lock is released, because another thread could
  // then evict the object.
  const QImage* image = m_cache.object(cacheKey(itemId));
  return image ? *image : QImage();
}

qint64 ThumbnailCache::totalCostLimit() const {
  QMutexLocker locker(&m_cacheLock);
  return m_cache.maxCost();
}

// ---- Display size ---------------------------------------------------------------------------

void ThumbnailCache::updateThumbnailPixelSize(double points) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  updateThumbnailPixelSize(points, screen ? screen->devicePixelRatio() : 2.0);
}

void ThumbnailCache::updateThumbnailPixelSize(double points, double backingScale) {
  const double pixels = points * backingScale;
  // Small changes are ignored: from 400, a new size of 420 changes nothing, while 421 is applied.
  // Thumbnails already cached keep their old size.
  if (std::abs(pixels - m_thumbnailPixelSize) <= 20.0) return;
  m_thumbnailPixelSize = pixels;
  // Budget for 20 thumbnails at 60 percent of a full square. 400 pixels give 384000 each and a
  // limit of 7680000; 300 pixels would give 4320000 and are raised to the minimum; 800 pixels
  // would give 30720000 and are capped at the maximum.
  const qint64 estimatedBytes = static_cast<qint64>(pixels * pixels * 4.0 * 0.6);
  const qint64 limit =
      std::clamp<qint64>(estimatedBytes * 20, kMinimumCostLimit, kMaximumCostLimit);
  QMutexLocker locker(&m_cacheLock);
  // A lower limit evicts entries immediately, hence the lock.
  m_cache.setMaxCost(limit);
}

// ---- Eligibility ----------------------------------------------------------------------------

bool ThumbnailCache::isDecodeEligible(const QUrl& url) {
  // Other URLs use their full text as key, so a remote address cannot share an entry with a local
  // file of the same path.
  const QString key = url.isLocalFile() ? standardizedPath(url) : url.toString();
  const double now = absoluteTime();
  {
    QMutexLocker locker(&eligibilityLock());
    if (const DecodeEligibilityEntry* entry = decodeEligibilityCache().object(key)) {
      // Only a negative answer expires; a positive one holds until it is evicted or the cache is
      // cleared.
      if (entry->reachable) return true;
      if (now - entry->cachedAt < kUnreachableMemorySeconds) return false;
      decodeEligibilityCache().remove(key);
    }
  }
  // The file system is asked without the lock, since a slow mount would block every other caller.
  // Two threads may probe the same file; the later insert simply replaces the earlier one.
  bool reachable = false;
  if (url.isLocalFile() && !url.toLocalFile().isEmpty())
    reachable = QFileInfo::exists(url.toLocalFile());
  QMutexLocker locker(&eligibilityLock());
  // With a cost of 1 per entry, the cache's cost limit is a limit on the number of locations.
  decodeEligibilityCache().insert(key, new DecodeEligibilityEntry{reachable, now}, 1);
  return reachable;
}
