// SPDX-License-Identifier: GPL-3.0-or-later
#include "Media/HistoryImageText.h"

#include "Diagnostics/DebugLog.h"
#include "Media/ImageTextExtractor.h"
#include "Media/TextRecognitionQueue.h"

namespace HistoryImageText {

// Builds the function that history uses to get the text of an image. Each call wraps the job in a
// loader, submits it with the recognizer to the shared queue and translates the outcome for the
// caller.
std::function<void(const HistoryServices::ImageTextSource&, HistoryServices::TextDone)>
recognizeWith(std::shared_ptr<TextRecognizer> recognizer) {
  return [recognizer](const HistoryServices::ImageTextSource& job,
                      HistoryServices::TextDone done) {
    // Runs only when called, so queued jobs hold their source and not an extra decoded image.
    // Encoded data goes before a path, and a ready image comes last and is passed on unscaled.
    auto source = [job]() -> QImage {
      if (job.imageData)
        return ImageTextExtractor::downsampledImage(*job.imageData, kMaxRecognitionPixelSize);
      if (job.imagePath)
        return ImageTextExtractor::downsampledImageFromFile(*job.imagePath,
                                                            kMaxRecognitionPixelSize);
      if (!job.image.isNull()) return job.image;
      DebugLog::debug(DebugConfig::LogType::clipboard, [&] {
        return QStringLiteral("❌ [OCR] No image source available for in-process OCR: ") +
               DebugLog::idText(job.id);
      });
      return QImage();
    };
    TextRecognitionQueue::submit(
        std::move(source), recognizer,
        [done = std::move(done)](const TextRecognitionQueue::Outcome& outcome) {
          // An empty text means that the image holds none; nullopt stands for the remaining
          // outcomes.
          std::optional<QString> text;
          if (outcome.status == TextRecognitionQueue::Status::Recognized)
            text = outcome.text;
          else if (outcome.status == TextRecognitionQueue::Status::NoText)
            text = QString();
          done(text);
        });
  };
}

}  // namespace HistoryImageText
