// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <atomic>
#include <optional>

// Decodes single frames of video files. Called on worker threads; every call opens the file
// afresh. `cancelled`, when given, is polled while reading: once it is true the call gives up
// and fails.
class VideoFrameExtractor {
 public:
  virtual ~VideoFrameExtractor() = default;
  // The playing time in seconds, or nullopt (with a message in `error`).
  virtual std::optional<double> loadDuration(const QString& path, QString* error,
                                             const std::atomic<bool>* cancelled = nullptr) = 0;
  // A frame within `toleranceSeconds` of `seconds`, turned the way the video is meant to be
  // shown and scaled down (never up) to fit `maxSize` with its aspect ratio kept. A null
  // image (with a message in `error`) when there is no such frame or no video track.
  virtual QImage frameNear(const QString& path, double seconds, double toleranceSeconds,
                           const QSize& maxSize, QString* error,
                           const std::atomic<bool>* cancelled = nullptr) = 0;
};
