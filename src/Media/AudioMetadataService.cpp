// SPDX-License-Identifier: GPL-3.0-or-later
#include "Media/AudioMetadataService.h"

#include "Base/Clock.h"
#include "Media/AudioMetadataExtractor.h"
#include "Platform/RequiredService.h"

namespace {
// Answers requests for audio metadata from a cache by path and starts a reading only when the
// cache cannot serve. A request that meets a running reading of the same path waits once for a
// short time, then looks in the cache again before reading itself. The set of paths in progress is
// what tells the two cases apart, and each finished reading updates cache and set together.
constexpr double kExtractionTimeout = 3.0;
constexpr int kWaitForRunningMs = 100;

QString keyOf(const QUrl& url) { return url.isLocalFile() ? url.toLocalFile() : url.path(); }
}  // namespace

namespace {
QPointer<AudioMetadataService>& sharedService() {
  static QPointer<AudioMetadataService> service;
  return service;
}
}  // namespace

AudioMetadataService* AudioMetadataService::shared() { return sharedService().data(); }
void AudioMetadataService::setShared(AudioMetadataService* service) { sharedService() = service; }

AudioMetadataService::AudioMetadataService(std::shared_ptr<AudioMetadataExtractor> extractor,
                                           QObject* parent)
    : QObject(parent),
      m_extractor(
          requireService(std::move(extractor), "AudioMetadataService", "AudioMetadataExtractor")) {}

AudioMetadataService::~AudioMetadataService() = default;

std::optional<AudioMetadata> AudioMetadataService::cachedMetadata(const QString& path) const {
  const auto it = m_cache.constFind(path);
  if (it == m_cache.constEnd()) return std::nullopt;
  return **it;
}

void AudioMetadataService::fetchMetadata(const QUrl& url, bool forceRefresh, QObject* context,
                                         Completion completion) {
  const QString key = keyOf(url);
  // Remembered separately because a null guard alone cannot tell "no context was given" from "the
  // context has been destroyed".
  const bool hasContext = context != nullptr;
  QPointer<QObject> guard(context);
  if (!forceRefresh) {
    if (auto cached = cachedMetadata(key)) {
      if (completion) completion(*cached);
      return;
    }
  }
  if (m_processingURLs.contains(key)) {
    Clock::shared().callAfter(kWaitForRunningMs, this,
                              [this, key, url, guard, hasContext, completion]() {
                                if (hasContext && !guard) return;
                                if (auto cached = cachedMetadata(key)) {
                                  if (completion) completion(*cached);
                                  return;
                                }
                                extract(key, url, guard, hasContext, completion);
                              });
    return;
  }
  extract(key, url, guard, hasContext, std::move(completion));
}

void AudioMetadataService::extract(const QString& key, const QUrl& url, QPointer<QObject> guard,
                                   bool hasContext, Completion completion) {
  // Marked before the extractor is called, so a second request for this path sees the reading from
  // the start.
  m_processingURLs.insert(key);
  QPointer<AudioMetadataService> self(this);
  m_extractor->extractMetadata(
      url, kExtractionTimeout, [self, key, guard, hasContext, completion](const AudioMetadata& m) {
        // The extractor is shared and may outlive this service, so the answer can arrive after the
        // service is gone.
        if (!self) return;
        // The record is stored even if the requester has vanished, so later requests profit from
        // it. Cache and mark are settled before the completion runs, which may therefore fetch the
        // same path again.
        self->m_cache.insert(key, std::make_shared<const AudioMetadata>(m));
        self->m_processingURLs.remove(key);
        if (hasContext && !guard) return;
        if (completion) completion(m);
      });
}
