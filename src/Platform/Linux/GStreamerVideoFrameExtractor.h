// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Platform/VideoFrameExtractor.h"

// Reads durations and frames of video files with GStreamer, in the multimedia library (opened at
// the first file read; its reading needs only GStreamer's base elements and the decoders of the
// file's format, not Qt's player).
class GStreamerVideoFrameExtractor : public VideoFrameExtractor {
 public:
  std::optional<double> loadDuration(const QString& path, QString* error,
                                     const std::atomic<bool>* cancelled = nullptr) override;
  QImage frameNear(const QString& path, double seconds, double toleranceSeconds,
                   const QSize& maxSize, QString* error,
                   const std::atomic<bool>* cancelled = nullptr) override;
};
