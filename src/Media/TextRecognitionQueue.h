// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSemaphore>
#include <QString>
#include <functional>
#include <memory>

#include "Platform/TextRecognizer.h"

class DispatchQueue;

// The serial queue "com.zelkora.ocr" on which every text-recognition job is started. Made on
// first use and kept for the life of the process.
DispatchQueue& ocrQueue();
// The process-wide single-permit gate a job holds for the whole of its recognition, so that at
// most one recognition is in progress at any time. Made on first use.
QSemaphore& ocrSemaphore();

// Runs recognition jobs under that discipline: a job waits for the gate before it touches its
// image, holds it until the recognizer has reported back, and gives it back exactly once.
class TextRecognitionQueue {
 public:
  enum class Status {
    Recognized,  // text was found
    NoText,      // the recognizer finished without finding text
    Failed,      // the recognizer reported an error
    NoImage,     // the job could not start: no image (or its item is gone), or no recognizer
  };
  struct Outcome {
    Status status = Status::NoImage;
    QString text;
    QString errorMessage;
  };
  // Produces the image to recognise. Called on the queue once the job holds the gate; a null
  // image means there is nothing to recognise.
  using ImageSource = std::function<QImage()>;
  using Completion = std::function<void(const Outcome&)>;

  // Queues a job on ocrQueue(). `completion` runs exactly once for every job, on the main
  // thread, after the gate has been given back.
  static void submit(ImageSource imageSource, std::shared_ptr<TextRecognizer> recognizer,
                     Completion completion);
};
