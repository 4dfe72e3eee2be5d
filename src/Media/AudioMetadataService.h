// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUrl>
#include <functional>
#include <memory>

#include "Media/AudioMetadata.h"

class AudioMetadataExtractor;

// Hands out the AudioMetadata of audio files: from its cache keyed by the file's path, else
// from a reading with a 3-second limit whose record it caches (failed readings too). Main
// thread only.
class AudioMetadataService : public QObject {
  Q_OBJECT
 public:
  using Completion = std::function<void(const AudioMetadata&)>;

  explicit AudioMetadataService(std::shared_ptr<AudioMetadataExtractor> extractor,
                                QObject* parent = nullptr);
  ~AudioMetadataService() override;

  // The program's one service, whose cache every audio card reads: installed (not owned) at
  // start, taken back with setShared(nullptr) or by its destruction. Null while none is.
  static AudioMetadataService* shared();
  static void setShared(AudioMetadataService* service);

  // Calls `completion` with the record of the file at `url`: at once from the cache (unless
  // `forceRefresh`), else when a reading finishes. A request for a path another request is
  // reading waits 0.1 s for that reading before it reads itself. Dropped when `context` (if
  // given) is destroyed first.
  void fetchMetadata(const QUrl& url, bool forceRefresh, QObject* context, Completion completion);

  // Test hooks.
  bool isProcessing(const QString& path) const { return m_processingURLs.contains(path); }
  std::optional<AudioMetadata> cachedMetadata(const QString& path) const;

 private:
  void extract(const QString& key, const QUrl& url, QPointer<QObject> context, bool hasContext,
               Completion completion);

  QHash<QString, std::shared_ptr<const AudioMetadata>> m_cache;
  QSet<QString> m_processingURLs;
  std::shared_ptr<AudioMetadataExtractor> m_extractor;
};
