// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/GStreamerVideoFrameExtractor.h"

#include "Platform/Linux/MultimediaLibrary.h"
#include "Platform/Linux/MultimediaModule.h"

#include <QCoreApplication>

// Passes both kinds of read on to the module that MultimediaLibrary::get supplies, and returns an
// empty result when there is none. A duration is checked on the way back, while a frame is
// returned just as the module gives it.
std::optional<double> GStreamerVideoFrameExtractor::loadDuration(
    const QString& path, QString* error, const std::atomic<bool>* cancelled) {
  const MultimediaModule* media = MultimediaLibrary::get(error);
  if (!media) return std::nullopt;
  const auto duration = media->mediaDuration(path, MediaTrack::Any, error, cancelled);
  // Zero or less counts as unknown, so callers never receive a duration they cannot divide by. An
  // empty result skips this branch and keeps the module's own error.
  if (duration && *duration <= 0) {
    if (error)
      *error = QCoreApplication::translate("GStreamerVideoFrameExtractor",
                                           "The file has no known duration");
    return std::nullopt;
  }
  return duration;
}

QImage GStreamerVideoFrameExtractor::frameNear(const QString& path, double seconds,
                                               double toleranceSeconds, const QSize& maxSize,
                                               QString* error,
                                               const std::atomic<bool>* cancelled) {
  const MultimediaModule* media = MultimediaLibrary::get(error);
  if (!media) return {};
  return media->videoFrameNear(path, seconds, toleranceSeconds, maxSize, error, cancelled);
}
