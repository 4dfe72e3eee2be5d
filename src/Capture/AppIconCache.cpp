// SPDX-License-Identifier: GPL-3.0-or-later
#include "Capture/AppIconCache.h"

#include <QThread>
#include <QThreadPool>
#include <atomic>

#include "Base/ImageBytes.h"
#include "Capture/AppIconLookup.h"

// Serves icons from a bounded in-memory cache and turns a missing entry into a load, decode and
// scaling step. Identifiers are trimmed and validated first, so malformed text reaches neither the
// cache nor the loader. m_mutex guards the icons and the failed identifiers and stays held while
// the loader runs, so a loader must not call back into the same cache. Prewarming fills the same
// cache from a pool thread, tracked by one completion flag per batch.
AppIconCache::AppIconCache(Loader loader) : m_loader(std::move(loader)) {
  if (!m_loader) m_loader = [](const QString& id) { return AppIconLookup::resolveAppIconData(id); };
  m_cache.setMaxCost(kCountLimit);
}

AppIconCache& AppIconCache::shared() {
  static AppIconCache* cache = new AppIconCache();
  return *cache;
}

// Empty pieces are skipped: "org..gimp" passes with two pieces, while "firefox" and ".firefox"
// have one and fail.
bool AppIconCache::isValidBundleIdentifier(const QString& text) {
  if (text.isEmpty()) return false;
  if (text.contains(QLatin1String("://")) || text.contains(QLatin1Char('/')) ||
      text.contains(QLatin1Char(' ')) || text.contains(QLatin1Char(':')))
    return false;
  const QStringList pieces = text.split(QLatin1Char('.'), Qt::SkipEmptyParts);
  if (pieces.size() < 2) return false;
  for (const QString& piece : pieces)
    for (const QChar c : piece)
      if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_')) return false;
  return true;
}

// The cache is asked before the failures, so an icon given through setIcon is found even for an
// identifier that failed earlier.
QImage AppIconCache::loadIcon(const QString& key) {
  // Called with m_mutex held.
  if (QImage* cached = m_cache.object(key)) return *cached;
  if (m_failedBundleIds.contains(key)) return {};
  const std::optional<QByteArray> png = m_loader(key);
  QImage image;
  if (png) image = ImageBytes::decode(*png);
  if (image.isNull()) {
    m_failedBundleIds.insert(key);
    return {};
  }
  // The aspect ratio is kept, so a 256 by 128 image becomes 128 by 64, not a square.
  if (image.size() != QSize(kIconSide, kIconSide))
    image = image.scaled(kIconSide, kIconSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  // Each icon costs 1, which makes the maximum cost a count of icons.
  m_cache.insert(key, new QImage(image), 1);
  return image;
}

QImage AppIconCache::icon(const QString& bundleIdentifier) {
  const QString key = bundleIdentifier.trimmed();
  if (!isValidBundleIdentifier(key)) return {};
  QMutexLocker locker(&m_mutex);
  return loadIcon(key);
}

QImage AppIconCache::cachedIcon(const QString& bundleIdentifier) {
  const QString key = bundleIdentifier.trimmed();
  if (!isValidBundleIdentifier(key)) return {};
  QMutexLocker locker(&m_mutex);
  if (QImage* cached = m_cache.object(key)) return *cached;
  return {};
}

void AppIconCache::setIcon(const QImage& image, const QString& bundleIdentifier) {
  const QString key = bundleIdentifier.trimmed();
  if (!isValidBundleIdentifier(key)) return;
  QMutexLocker locker(&m_mutex);
  m_cache.insert(key, new QImage(image), 1);
}

void AppIconCache::prewarmIcons(const QStringList& bundleIdentifiers) {
  auto done = std::make_shared<std::atomic<bool>>(false);
  {
    QMutexLocker locker(&m_prewarmMutex);
    m_prewarms.append(done);
  }
  // The task uses this instance, so one that can be destroyed has to outlive it; waitForPrewarm
  // gives that point.
  QThreadPool::globalInstance()->start([this, bundleIdentifiers, done] {
    for (qsizetype i = 0; i < bundleIdentifiers.size(); ++i) {
      const QString key = bundleIdentifiers.at(i).trimmed();
      if (isValidBundleIdentifier(key)) {
        // Locked per icon, so other callers get their turn between two loads.
        QMutexLocker locker(&m_mutex);
        loadIcon(key);
      }
      if ((i + 1) % 10 == 0 && i + 1 < bundleIdentifiers.size()) QThread::msleep(10);
    }
    done->store(true);
  });
}

void AppIconCache::waitForPrewarm() {
  QList<std::shared_ptr<std::atomic<bool>>> prewarms;
  {
    QMutexLocker locker(&m_prewarmMutex);
    prewarms = m_prewarms;
  }
  // Polls a copy of the list, so new prewarms can register meanwhile; those are not waited for.
  for (const auto& done : prewarms)
    while (!done->load()) QThread::msleep(1);
}
