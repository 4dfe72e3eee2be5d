// SPDX-License-Identifier: GPL-3.0-or-later
#include "Media/TextRecognitionQueue.h"

#include <QMutex>
#include <QWaitCondition>

#include "Base/Dispatch.h"

DispatchQueue& ocrQueue() {
  // Kept for the life of the process: never destroyed, so no exit path waits for a recognition.
  static DispatchQueue* queue = new DispatchQueue(QStringLiteral("com.zelkora.ocr"));
  return *queue;
}

QSemaphore& ocrSemaphore() {
  static QSemaphore* semaphore = new QSemaphore(1);
  return *semaphore;
}

namespace {

// Holds the recognition gate and gives it back exactly once.
class GatePermit {
 public:
  GatePermit() { ocrSemaphore().acquire(); }
  ~GatePermit() { release(); }
  GatePermit(const GatePermit&) = delete;
  GatePermit& operator=(const GatePermit&) = delete;
  void release() {
    if (held_) {
      held_ = false;
      ocrSemaphore().release();
    }
  }

 private:
  bool held_ = true;
};

// Where the recognizer's report lands. Shared with the recognizer's completion, which may run
// on any thread, more than once or after the job stopped waiting; only the first report counts.
struct Report {
  QMutex mutex;
  QWaitCondition arrived;
  bool done = false;
  TextRecognizer::Result result;
};

TextRecognitionQueue::Outcome recognizeHoldingGate(const TextRecognitionQueue::ImageSource& source,
                                                   TextRecognizer* recognizer) {
  TextRecognitionQueue::Outcome outcome;
  if (!recognizer) return outcome;
  const QImage image = source ? source() : QImage();
  if (image.isNull()) return outcome;

  auto report = std::make_shared<Report>();
  recognizer->recognize(image, [report](const TextRecognizer::Result& result) {
    QMutexLocker locker(&report->mutex);
    if (report->done) return;
    report->done = true;
    report->result = result;
    report->arrived.wakeAll();
  });

  QMutexLocker locker(&report->mutex);
  while (!report->done) report->arrived.wait(&report->mutex);
  const TextRecognizer::Result& result = report->result;
  if (result.failed()) {
    outcome.status = TextRecognitionQueue::Status::Failed;
    outcome.errorMessage = result.errorMessage;
  } else if (result.text.trimmed().isEmpty()) {
    outcome.status = TextRecognitionQueue::Status::NoText;
  } else {
    outcome.status = TextRecognitionQueue::Status::Recognized;
    outcome.text = result.text;
  }
  return outcome;
}

}  // namespace

void TextRecognitionQueue::submit(ImageSource imageSource,
                                  std::shared_ptr<TextRecognizer> recognizer,
                                  Completion completion) {
  ocrQueue().async([imageSource = std::move(imageSource), recognizer = std::move(recognizer),
                    completion = std::move(completion)]() {
    Outcome outcome;
    {
      GatePermit permit;
      outcome = recognizeHoldingGate(imageSource, recognizer.get());
    }
    if (completion) Dispatch::mainAsync([completion, outcome]() { completion(outcome); });
  });
}
