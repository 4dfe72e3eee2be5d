// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QObject>
#include <QSet>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class DispatchQueue;
class VideoFrameExtractor;

// Makes the still image that stands for a copied video: one frame near the start, turned
// upright and fitted into 512 x 512. Decoding runs on the extractor's own worker thread, one
// request at a time. It never fails towards the caller: every failure gives a null image.
class VideoThumbnailExtractor {
 public:
  using Completion = std::function<void(const QImage&)>;

  // Decodes the frames through `frames` (required).
  explicit VideoThumbnailExtractor(std::shared_ptr<VideoFrameExtractor> frames);
  ~VideoThumbnailExtractor();

  // Calls `completion` once on the main thread with the frame, or a null image when there is
  // no file, no frame, or `timeout` seconds (of the shared Clock) passed first; a request that
  // timed out is cancelled. `requestedTime` (seconds) defaults to a tenth of the duration,
  // at most 0.5 s.
  void extractThumbnail(const QUrl& url, std::optional<double> requestedTime, double timeout,
                        Completion completion);

  // The time sampled when none is requested.
  static double defaultSampleTime(double duration);

 private:
  std::shared_ptr<VideoFrameExtractor> m_frames;
  std::unique_ptr<DispatchQueue> m_queue;
  std::unique_ptr<QObject> m_context;
};
