// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>
#include <memory>

#include "Platform/TextRecognizer.h"

class DispatchQueue;

// Recognises the text of images on the serial queue "com.brellow.Zelkora.ocr.perform", one
// image at a time in the order asked. It is itself a TextRecognizer, so the history's
// recognition queue can run it.
class ImageTextExtractor : public TextRecognizer {
 public:
  // `recognizer` does the recognition (required).
  explicit ImageTextExtractor(std::shared_ptr<TextRecognizer> recognizer);
  ~ImageTextExtractor() override;

  // Returns at once; `completion` runs exactly once, on the recognition queue (never on the
  // main thread), with the recognised lines joined by single spaces (empty when there is no
  // text) or with the recognizer's error.
  virtual void extractText(const QImage& image, Completion completion);
  void recognize(const QImage& image, Completion completion) override;

  // The first image of `data` (or of the file at `path`), turned upright and scaled so that
  // its longer side is at most `maxPixelSize`; null when it cannot be decoded.
  static QImage downsampledImage(const QByteArray& data, double maxPixelSize);
  static QImage downsampledImageFromFile(const QString& path, double maxPixelSize);

  DispatchQueue& queue();

 private:
  std::shared_ptr<TextRecognizer> m_recognizer;
  std::unique_ptr<DispatchQueue> m_queue;
};
