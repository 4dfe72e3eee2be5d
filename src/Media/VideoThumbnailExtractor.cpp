// SPDX-License-Identifier: GPL-3.0-or-later
#include "Media/VideoThumbnailExtractor.h"

#include <QFileInfo>
#include <atomic>
#include <cmath>
#include <limits>

#include "Base/Clock.h"
#include "Base/CopiedFile.h"
#include "Base/Dispatch.h"
#include "Platform/RequiredService.h"
#include "Platform/VideoFrameExtractor.h"

// Turns a video into one still image by racing a decode on the worker queue against a timeout.
// Both ends report through the same finish closure on the main thread, and the first to arrive
// delivers the image. The loser finds the race done and returns, and a timeout also raises the
// cancel flag that the decoding work watches.
VideoThumbnailExtractor::VideoThumbnailExtractor(std::shared_ptr<VideoFrameExtractor> frames)
    : m_frames(requireService(std::move(frames), "VideoThumbnailExtractor", "VideoFrameExtractor")),
      m_queue(
          std::make_unique<DispatchQueue>(QStringLiteral("com.brellow.Zelkora.videoThumbnail"))),
      m_context(std::make_unique<QObject>()) {}

VideoThumbnailExtractor::~VideoThumbnailExtractor() {
  // Let the running work end while its main-thread context still exists; its late answer is
  // then dropped with the context.
  m_queue.reset();
}

double VideoThumbnailExtractor::defaultSampleTime(double duration) {
  const double tenth = duration * 0.1;
  if (!std::isfinite(tenth)) return 0.5;
  // A 3 s video is sampled at 0.3 s; a 20 s one would give 2 s and is held to 0.5 s.
  return std::min(tenth, 0.5);
}

void VideoThumbnailExtractor::extractThumbnail(const QUrl& url, std::optional<double> requestedTime,
                                               double timeout, Completion completion) {
  const QString path = url.isLocalFile() ? url.toLocalFile() : url.path();
  struct Race {
    bool done = false;
    std::atomic<bool> cancelled{false};
    Completion completion;
  };
  auto race = std::make_shared<Race>();
  race->completion = std::move(completion);
  // Runs only on the main thread, so done can be a plain bool; cancelled is atomic because the
  // worker reads it. Clearing the completion frees whatever it captured.
  auto finish = [race](const QImage& image) {
    if (race->done) return;
    race->done = true;
    race->cancelled = true;
    if (race->completion) race->completion(image);
    race->completion = nullptr;
  };

  std::shared_ptr<VideoFrameExtractor> frames = m_frames;
  QObject* context = m_context.get();
  m_queue->async([frames, path, requestedTime, race, context, finish]() {
    QImage image;
    // A request that timed out while waiting in the queue is skipped here without decoding.
    if (CopiedFile::check(path, std::numeric_limits<qint64>::max()) && !race->cancelled) {
      QString error;
      // The duration is read every time, also when a time was requested.
      if (const auto duration = frames->loadDuration(path, &error, &race->cancelled)) {
        const double at = requestedTime ? *requestedTime : defaultSampleTime(*duration);
        image = frames->frameNear(path, at, 1.0, QSize(512, 512), &error, &race->cancelled);
      }
    }
    Dispatch::mainAsync(context, [finish, image]() { finish(image); });
  });

  // A negative, infinite or NaN timeout starts no timer, so the request then waits for the decode
  // alone.
  if (std::isfinite(timeout) && timeout >= 0) {
    // Capped before the cast, since a double beyond the int range has no defined conversion; 2.5 s
    // becomes 2500 ms.
    const double ms = std::min(timeout * 1000.0, 2147483647.0);
    Clock::shared().callAfter(int(ms), context, [finish]() { finish(QImage()); });
  }
}
