// SPDX-License-Identifier: GPL-3.0-or-later
#include "Media/ImageTextExtractor.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <QWaitCondition>
#include <cmath>

#include "Base/CopiedFile.h"
#include "Base/Dispatch.h"
#include "Base/ImageBytes.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Media/ImageTextExtractionError.h"
#include "Platform/RequiredService.h"

// Runs text recognition one image at a time on its own queue and provides the loaders that shrink
// large images beforehand. The recognizer may answer asynchronously, so each work item blocks
// until the answer is there and then calls the completion on the queue. The loaders are
// independent of the queue and share one routine that scales while decoding where the format
// allows it.
ImageTextExtractor::ImageTextExtractor(std::shared_ptr<TextRecognizer> recognizer)
    : m_recognizer(requireService(std::move(recognizer), "ImageTextExtractor", "TextRecognizer")),
      m_queue(std::make_unique<DispatchQueue>(QStringLiteral("com.brellow.Zelkora.ocr.perform"))) {}

ImageTextExtractor::~ImageTextExtractor() = default;

DispatchQueue& ImageTextExtractor::queue() { return *m_queue; }

void ImageTextExtractor::extractText(const QImage& image, Completion completion) {
  std::shared_ptr<TextRecognizer> recognizer = m_recognizer;
  m_queue->async([recognizer, image, completion = std::move(completion)]() {
    // A null image is answered here and does not reach the recognizer.
    if (image.isNull()) {
      Result result;
      result.errorMessage = errorDescription(ImageTextExtractionError::invalidImage);
      if (completion) completion(result);
      return;
    }
    // The recognizer may report on another thread; the work item waits for it so that the
    // completion runs on this queue and recognitions stay one at a time. Only the first
    // report counts.
    struct Report {
      QMutex mutex;
      QWaitCondition arrived;
      bool done = false;
      Result result;
    };
    // Shared with the callback, because a repeated report may still arrive after this work item
    // has ended.
    auto report = std::make_shared<Report>();
    recognizer->recognize(image, [report](const Result& result) {
      QMutexLocker locker(&report->mutex);
      if (report->done) return;
      report->result = result;
      report->done = true;
      report->arrived.wakeAll();
    });
    Result outcome;
    {
      // The flag is tested in a loop because a condition can wake without cause, and the report
      // may already be in before the wait begins. A recognizer has to report at least once, or the
      // queue stays blocked here.
      QMutexLocker locker(&report->mutex);
      while (!report->done) report->arrived.wait(&report->mutex);
      outcome = report->result;
    }
    // Called after the lock is released, so the completion does not run under the mutex.
    if (completion) completion(outcome);
  });
}

void ImageTextExtractor::recognize(const QImage& image, Completion completion) {
  extractText(image, std::move(completion));
}

namespace {

QImage downsample(QImageReader& reader, double maxPixelSize) {
  // Applies the orientation stored in the image. A quarter turn swaps the sides but not the longer
  // one, so the limit holds either way.
  reader.setAutoTransform(true);
  QSize size = reader.size();
  // Some formats do not tell their size before decoding. The image is then read in full and scaled
  // afterwards: 4000x1000 with a limit of 2048 becomes 2048x512.
  if (!size.isValid()) {
    QImage full = reader.read();
    if (full.isNull()) return {};
    const int longest = std::max(full.width(), full.height());
    if (longest > maxPixelSize && maxPixelSize >= 1) {
      return full.scaled(
          full.size().scaled(int(maxPixelSize), int(maxPixelSize), Qt::KeepAspectRatio),
          Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return full;
  }
  const int longest = std::max(size.width(), size.height());
  // Small images are not enlarged, and a limit below 1 means no scaling.
  if (longest > maxPixelSize && maxPixelSize >= 1) {
    // For 4096x3072 and a limit of 2048 the scale is 0.5, which gives 2048x1536. The bound of 1
    // keeps very narrow images from losing a side.
    const double scale = maxPixelSize / longest;
    // The scaled size is in the stored orientation; the turn is applied after scaling.
    reader.setScaledSize(QSize(std::max(1, int(std::lround(size.width() * scale))),
                               std::max(1, int(std::lround(size.height() * scale)))));
  }
  return reader.read();
}

}  // namespace

QImage ImageTextExtractor::downsampledImage(const QByteArray& data, double maxPixelSize) {
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  ImageBytes::readAsSignatureSays(reader);
  return downsample(reader, maxPixelSize);
}

QImage ImageTextExtractor::downsampledImageFromFile(const QString& path, double maxPixelSize) {
  // The reader uses this file through a plain pointer, so the file must be declared first and
  // outlive it.
  const std::unique_ptr<QFile> file = CopiedFile::open(path, CopiedFile::imageLimitBytes());
  if (!file) return {};
  // The lower-case suffix serves as the format name: "PHOTO.JPG" gives "jpg".
  QImageReader reader(file.get(), QFileInfo(path).suffix().toLower().toLatin1());
  ImageBytes::readAsSignatureSays(reader);
  return downsample(reader, maxPixelSize);
}
