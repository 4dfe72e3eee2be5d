// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Platform/VideoFrameExtractor.h"

// Reads durations and frames of video files with FFmpeg's libraries.
class FFmpegVideoFrameExtractor : public VideoFrameExtractor {
 public:
  std::optional<double> loadDuration(const QString& path, QString* error,
                                     const std::atomic<bool>* cancelled = nullptr) override;
  QImage frameNear(const QString& path, double seconds, double toleranceSeconds,
                   const QSize& maxSize, QString* error,
                   const std::atomic<bool>* cancelled = nullptr) override;
};
