// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

#include "Media/AudioMetadata.h"
#include "Platform/AudioTagReader.h"

class DispatchQueue;

// Turns an audio file into one AudioMetadata record. Readings run one at a time on the
// extractor's own worker thread. A reading never fails towards the caller: a missing file, an
// unreadable one or a reading past the time limit gives a record with hasErrors set.
class AudioMetadataExtractor {
 public:
  using Completion = std::function<void(const AudioMetadata&)>;

  // Reads the tags through `reader` (required).
  explicit AudioMetadataExtractor(std::shared_ptr<AudioTagReader> reader);
  virtual ~AudioMetadataExtractor();

  // Reads the file at `url` and calls `completion` once on the main thread. When `timeout`
  // seconds (measured by the shared Clock) pass first, the record says "Metadata extraction
  // timed out" and the late reading is dropped. A timeout that is negative or not finite
  // means no limit.
  virtual void extractMetadata(const QUrl& url, double timeout, Completion completion);

  // Builds the record from what a reader found; the walk over the tagged items.
  static AudioMetadata recordFromReading(const AudioFileReading& reading, const QString& path,
                                         const QString& fallbackTitle,
                                         std::optional<qint64> fileSize,
                                         const QDateTime& extractedAt);
  static AudioMetadata errorRecord(const QString& path, const QString& fallbackTitle,
                                   const QString& message, const QDateTime& extractedAt);
  // Artwork larger than 256 on its longer side becomes a 256-bounded JPEG (quality 85);
  // smaller artwork is returned unchanged; undecodable bytes give nullopt.
  static std::optional<QByteArray> resizeArtwork(const QByteArray& data);
  // An optional sign and ASCII digits only, within the 64-bit range.
  static std::optional<qint64> integerFromText(const QString& text);

 private:
  std::shared_ptr<AudioTagReader> m_reader;
  std::unique_ptr<DispatchQueue> m_queue;
  std::unique_ptr<QObject> m_context;
};
