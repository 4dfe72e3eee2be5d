// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/RowStateStore.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

#include "Base/Clock.h"
#include "Items/AppNotifications.h"
#include "Items/ThumbnailCache.h"
#include "LinkPreview/LinkPreviewImageCache.h"

namespace {

QThreadPool& richTextPool() {
  static QThreadPool* pool = [] {
    auto* p = new QThreadPool;
    p->setMaxThreadCount(2);
    return p;
  }();
  return *pool;
}

}  // namespace

RowStateStore::RowStateStore(ThumbnailSource thumbnails, LinkImageSource linkImages,
                             QObject* parent)
    : QObject(parent), m_thumbnails(std::move(thumbnails)), m_linkImages(std::move(linkImages)) {
  if (!m_thumbnails.cached)
    m_thumbnails.cached = [](const QUuid& id) { return ThumbnailCache::shared().cachedThumbnail(id); };
  if (!m_thumbnails.request)
    m_thumbnails.request = [](const ClipboardItem& item) { ThumbnailCache::shared().requestThumbnail(item); };
  if (!m_linkImages.memoryImage)
    m_linkImages.memoryImage = [](const QString& key) {
      return LinkPreviewImageCache::shared().memoryImage(key);
    };
  if (!m_linkImages.fileExists)
    m_linkImages.fileExists = [](const QString& key) { return LinkPreviewImageCache::shared().hasImage(key); };
  if (!m_linkImages.load)
    m_linkImages.load = [](const QString& key, std::function<void(const QImage&)> done) {
      LinkPreviewImageCache::shared().loadImage(key, std::move(done));
    };
  m_thumbnailObserver = NotificationCenter::defaultCenter().addObserver(
      AppNotifications::thumbnailCacheItemReady(), this,
      [this](const Notification& n) { handleThumbnailReady(n); });
}

RowStateStore::~RowStateStore() {
  NotificationCenter::defaultCenter().removeObserver(m_thumbnailObserver);
}

RowStateStore::RowState& RowStateStore::state(const QUuid& id) { return m_states[id]; }

const RowStateStore::RowState* RowStateStore::find(const QUuid& id) const {
  const auto it = m_states.constFind(id);
  return it == m_states.constEnd() ? nullptr : &*it;
}

void RowStateStore::appeared(const ClipboardItem& item) {
  RowState& s = m_states[item.id()];
  if (s.initialised) return;
  s.initialised = true;
  if (s.localThumbnail.isNull() && (item.isImage() || item.isVideoFile()))
    s.localThumbnail = m_thumbnails.cached(item.id());
}

void RowStateStore::disappeared(const QUuid& id) {
  const auto it = m_states.find(id);
  if (it == m_states.end()) return;
  it->initialised = false;
  it->localThumbnail = QImage();
  it->pinnedLinkImage = QImage();
  it->pinnedLinkCanonicalURL.clear();
  it->pendingLinkImage.clear();
  it->richText.reset();
  it->linkRepairScheduled = false;
}

void RowStateStore::setVisible(const QSet<QUuid>& ids) {
  for (auto it = m_states.begin(); it != m_states.end(); ++it)
    if (it->initialised && !ids.contains(it.key())) disappeared(it.key());
}

QImage RowStateStore::thumbnail(const ClipboardItem& item) {
  const RowState* s = find(item.id());
  if (s && !s->localThumbnail.isNull()) return s->localThumbnail;
  return m_thumbnails.cached(item.id());
}

void RowStateStore::requestThumbnail(const ClipboardItem& item) {
  if (item.isImage()) m_thumbnails.request(item);
}

void RowStateStore::handleThumbnailReady(const Notification& n) {
  const QUuid id = n.userInfo.value(QStringLiteral("itemId")).value<QUuid>();
  const auto it = m_states.find(id);
  if (id.isNull() || it == m_states.end()) return;
  QImage image = n.userInfo.value(QStringLiteral("thumbnail")).value<QImage>();
  if (image.isNull()) image = m_thumbnails.cached(id);
  // A notice without a picture changes nothing and starts no quiet spell: the one that brings
  // the picture may follow at once.
  if (image.isNull()) return;
  const QDateTime now = Clock::shared().now();
  if (it->lastThumbnailRefresh.isValid() &&
      it->lastThumbnailRefresh.msecsTo(now) <= kThumbnailThrottleMs)
    return;
  it->lastThumbnailRefresh = now;
  // A thumbnail a row already holds is kept.
  if (it->localThumbnail.isNull()) it->localThumbnail = image;
  emit rowChanged(id);
}

void RowStateStore::loadRichText(const ClipboardItemPtr& item, double brightness) {
  RowState& s = m_states[item->id()];
  if (item->caches()._cachedRichTextPreview) {
    if (!s.richText) {
      s.richText = item->caches()._cachedRichTextPreview;
      s.richTextRevision = item->revision();
      recomputeContrast(item, brightness);
    }
    return;
  }
  // A concealed item shows its masked text only, and a document past the limit stays plain
  // text: neither is parsed.
  if (s.isParsingRichText || !item->rtfData() || item->isConcealed() ||
      item->rtfData()->size() > kMaxRichTextBytes)
    return;
  s.isParsingRichText = true;
  const QByteArray rtf = *item->rtfData();
  const QUuid id = item->id();
  const quint64 revision = item->revision();
  std::weak_ptr<ClipboardItem> weakItem = item;
  QPointer<RowStateStore> self(this);
  ++m_running;
  richTextPool().start([self, rtf, id, revision, weakItem, brightness] {
    std::optional<AttributedString> parsed = RichTextContrast::parseRtf(rtf);
    RichTextContrast::BackgroundStyle style = RichTextContrast::BackgroundStyle::none;
    if (parsed) {
      RichTextContrast::repair(*parsed, brightness);
      style = RichTextContrast::measure(*parsed, brightness);
    }
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, parsed, style, id, revision, weakItem] {
          if (!self) return;
          --self->m_running;
          RowState& s = self->m_states[id];
          s.isParsingRichText = false;
          const ClipboardItemPtr item = weakItem.lock();
          // Nothing is kept from an unreadable document or for a text that changed meanwhile.
          if (!parsed || !item || item->revision() != revision) return;
          item->caches()._cachedRichTextPreview = parsed;
          item->caches()._cachedRichTextNeedsContrastBg = style != RichTextContrast::BackgroundStyle::none;
          s.richText = parsed;
          s.richTextRevision = revision;
          s.contrastStyle = style;
          emit self->rowChanged(id);
        },
        Qt::QueuedConnection);
  });
}

void RowStateStore::recomputeContrast(const ClipboardItemPtr& item, double brightness) {
  if (!item->rtfData()) return;
  const QByteArray rtf = *item->rtfData();
  const QUuid id = item->id();
  // Each measurement carries a generation; a slower, older one never overrides a newer theme.
  const quint64 generation = ++m_nextGeneration;
  m_contrastGenerations[id] = generation;
  QPointer<RowStateStore> self(this);
  ++m_running;
  richTextPool().start([self, rtf, id, generation, brightness] {
    std::optional<AttributedString> parsed = RichTextContrast::parseRtf(rtf);
    std::optional<RichTextContrast::BackgroundStyle> style;
    if (parsed) {
      RichTextContrast::repair(*parsed, brightness);
      style = RichTextContrast::measure(*parsed, brightness);
    }
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, id, generation, style] {
          if (!self) return;
          --self->m_running;
          if (!style || self->m_contrastGenerations.value(id) != generation) return;
          RowState& s = self->m_states[id];
          s.contrastStyle = *style;
          emit self->rowChanged(id);
        },
        Qt::QueuedConnection);
  });
}

void RowStateStore::resetRichText(const QUuid& id) {
  const auto it = m_states.find(id);
  if (it == m_states.end()) return;
  it->richText.reset();
  it->contrastStyle = RichTextContrast::BackgroundStyle::none;
  m_contrastGenerations.remove(id);
}

QImage RowStateStore::linkImage(const QUuid& id, const QString& canonicalURL) const {
  const RowState* s = find(id);
  if (s && s->pinnedLinkCanonicalURL == canonicalURL && !s->pinnedLinkImage.isNull())
    return s->pinnedLinkImage;
  return m_linkImages.memoryImage(canonicalURL);
}

bool RowStateStore::hasLinkImageInMemory(const QUuid& id, const QString& canonicalURL) const {
  return !linkImage(id, canonicalURL).isNull();
}

bool RowStateStore::linkImageFileExists(const QString& canonicalURL) const {
  return m_linkImages.fileExists(canonicalURL);
}

void RowStateStore::requestLinkImage(const QUuid& id, const QString& canonicalURL) {
  RowState& s = m_states[id];
  if (s.pinnedLinkCanonicalURL != canonicalURL) {
    s.pinnedLinkCanonicalURL.clear();
    s.pinnedLinkImage = QImage();
  }
  if (!m_linkImages.memoryImage(canonicalURL).isNull()) {
    emit rowChanged(id);
    return;
  }
  if (s.pendingLinkImage == canonicalURL) return;
  s.pendingLinkImage = canonicalURL;
  QPointer<RowStateStore> self(this);
  m_linkImages.load(canonicalURL, [self, id, canonicalURL](const QImage& image) {
    if (!self) return;
    RowState& s = self->m_states[id];
    if (s.pendingLinkImage == canonicalURL) s.pendingLinkImage.clear();
    if (!image.isNull()) {
      s.pinnedLinkCanonicalURL = canonicalURL;
      s.pinnedLinkImage = image;
    }
    emit self->rowChanged(id);
  });
}

void RowStateStore::toggleFileStack(const QUuid& id) {
  RowState& s = m_states[id];
  s.isFileStackExpanded = !s.isFileStackExpanded;
  emit rowChanged(id);
}

void RowStateStore::waitForBackgroundWork() {
  while (m_running > 0) {
    richTextPool().waitForDone();
    QCoreApplication::processEvents();
  }
}
