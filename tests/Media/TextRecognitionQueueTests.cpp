// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMutex>
#include <QThread>
#include <thread>

#include "Base/Dispatch.h"
#include "Items/ClipboardItem.h"
#include "Media/TextRecognitionQueue.h"
#include "Support/TestEnvironment.h"

namespace {

// Reports back from a thread of its own after a short while, as a real engine would, and
// records how many recognitions are in progress at once and in which order they started.
class FakeRecognizer : public TextRecognizer {
 public:
  // The tag travels in the image's text metadata, so a result can be traced to the job that
  // supplied the image. An image without a tag would count as tag 0.
  void recognize(const QImage& image, Completion completion) override {
    const int tag = image.text(QStringLiteral("tag")).toInt();
    {
      // The lock is needed because each recognition lowers the count from its own thread, while
      // this part runs on the caller's.
      QMutexLocker locker(&mutex);
      ++inProgress;
      maxInProgress = std::max(maxInProgress, inProgress);
      started.append(tag);
    }
    std::thread([this, tag, completion]() {
      // load: the stand-in's recognition lasts, so that several overlap
      QThread::msleep(5);
      Result result;
      // The tag decides the result: one listed in failingTags gives an error, 0 gives "text 0",
      // and 2, 5 or 8 leave both text and error empty, which the queue reports as NoText.
      if (failingTags.contains(tag))
        result.errorMessage = QStringLiteral("engine failed");
      else if (tag % 3 != 2)
        result.text = QStringLiteral("text %1").arg(tag);
      {
        // The count drops before the completion runs, since the completion may let the next job
        // start. In the other order that job could push maxInProgress to 2 although nothing
        // overlapped.
        QMutexLocker locker(&mutex);
        --inProgress;
      }
      completion(result);
      if (reportTwice) completion(result);
    }).detach();
  }

  QMutex mutex;
  int inProgress = 0;
  int maxInProgress = 0;
  QList<int> started;
  QSet<int> failingTags;
  bool reportTwice = false;
};

QImage taggedImage(int tag) {
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::white);
  image.setText(QStringLiteral("tag"), QString::number(tag));
  return image;
}

// The two lists grow together, so outcomes[i] belongs to tags[i]. The tests index outcomes by tag,
// which holds only once the order of tags has been checked.
struct Callbacks {
  QList<int> tags;
  QList<TextRecognitionQueue::Outcome> outcomes;
  bool onMainThread = true;
};

TextRecognitionQueue::Completion recordInto(std::shared_ptr<Callbacks> callbacks, int tag) {
  return [callbacks, tag](const TextRecognitionQueue::Outcome& outcome) {
    callbacks->tags.append(tag);
    callbacks->outcomes.append(outcome);
    // Once false this stays false, so a single callback on another thread is enough to fail the
    // check.
    callbacks->onMainThread = callbacks->onMainThread &&
                              QThread::currentThread() == QCoreApplication::instance()->thread();
  };
}

// The order matters: the jobs finish first, then the events they posted to the main thread are
// processed.
void drain() {
  ocrQueue().waitUntilIdle();
  TestEnvironment::processEvents();
}

TEST(TextRecognitionQueue, SharedObjectsAreMadeOnce) {
  EXPECT_EQ(&ocrQueue(), &ocrQueue());
  EXPECT_EQ(ocrQueue().label(), QStringLiteral("com.zelkora.ocr"));
  EXPECT_EQ(&ocrSemaphore(), &ocrSemaphore());
  // One free permit is the resting state. The semaphore is shared by the whole process, so the
  // tests below check it again at their end; a lost permit would block every later job.
  EXPECT_EQ(ocrSemaphore().available(), 1);
}

TEST(TextRecognitionQueue, JobsRunOneAtATimeInOrderWithOneCallbackEach) {
  auto recognizer = std::make_shared<FakeRecognizer>();
  // The failure sits in the middle, so jobs 5 to 9 show that the queue carries on after it.
  recognizer->failingTags = {4};
  auto callbacks = std::make_shared<Callbacks>();
  for (int tag = 0; tag < 10; ++tag)
    TextRecognitionQueue::submit([tag] { return taggedImage(tag); }, recognizer,
                                 recordInto(callbacks, tag));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return callbacks->tags.size() == 10; }));
  // The wait above ends at the tenth callback; draining lets a surplus one arrive, which the size
  // check would then catch.
  drain();
  EXPECT_EQ(callbacks->tags.size(), 10);
  EXPECT_EQ(callbacks->tags, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(recognizer->started, callbacks->tags);
  EXPECT_EQ(recognizer->maxInProgress, 1);
  EXPECT_TRUE(callbacks->onMainThread);
  EXPECT_EQ(ocrSemaphore().available(), 1);

  using Status = TextRecognitionQueue::Status;
  EXPECT_EQ(callbacks->outcomes[0].status, Status::Recognized);
  EXPECT_EQ(callbacks->outcomes[0].text, QStringLiteral("text 0"));
  EXPECT_EQ(callbacks->outcomes[2].status, Status::NoText);
  EXPECT_EQ(callbacks->outcomes[4].status, Status::Failed) << "a failure gives the permit back";
  EXPECT_EQ(callbacks->outcomes[4].errorMessage, QStringLiteral("engine failed"));
  EXPECT_EQ(callbacks->outcomes[5].status, Status::NoText);
  EXPECT_EQ(callbacks->outcomes[9].status, Status::Recognized);
}

TEST(TextRecognitionQueue, JobsWithoutImageOrRecognizerEndAtOnceWithOneCallback) {
  auto recognizer = std::make_shared<FakeRecognizer>();
  auto callbacks = std::make_shared<Callbacks>();

  // The item is gone by the time the job runs: its image source finds nothing.
  auto item = ClipboardItem::initWithText(ClipboardItem::Basics{}, QStringLiteral("x"));
  std::weak_ptr<ClipboardItem> weak = item;
  ocrSemaphore().acquire();  // keep the job waiting until the item is gone
  // The source holds only a weak pointer, so a waiting job does not keep the item alive.
  TextRecognitionQueue::submit([weak] { return weak.lock() ? taggedImage(0) : QImage(); },
                               recognizer, recordInto(callbacks, 0));
  item.reset();
  ocrSemaphore().release();

  TextRecognitionQueue::submit(nullptr, recognizer, recordInto(callbacks, 1));
  TextRecognitionQueue::submit([] { return taggedImage(2); }, nullptr, recordInto(callbacks, 2));
  // A complete job comes last: it can run only if the three before it left the permit free.
  TextRecognitionQueue::submit([] { return taggedImage(3); }, recognizer, recordInto(callbacks, 3));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return callbacks->tags.size() == 4; }));
  drain();
  EXPECT_EQ(callbacks->tags, (QList<int>{0, 1, 2, 3}));
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(callbacks->outcomes[i].status, TextRecognitionQueue::Status::NoImage) << i;
  EXPECT_EQ(callbacks->outcomes[3].status, TextRecognitionQueue::Status::Recognized);
  // Jobs 0 to 2 never reached the recognizer.
  EXPECT_EQ(recognizer->started, (QList<int>{3}));
  EXPECT_EQ(ocrSemaphore().available(), 1);
}

TEST(TextRecognitionQueue, RepeatedReportsOfTheRecognizerGiveOneCallback) {
  auto recognizer = std::make_shared<FakeRecognizer>();
  recognizer->reportTwice = true;
  auto callbacks = std::make_shared<Callbacks>();
  for (int tag = 0; tag < 3; ++tag)
    TextRecognitionQueue::submit([tag] { return taggedImage(tag); }, recognizer,
                                 recordInto(callbacks, tag));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return callbacks->tags.size() == 3; }));
  // stays-unchanged: no callback comes twice
  QThread::msleep(50);
  drain();
  EXPECT_EQ(callbacks->tags, (QList<int>{0, 1, 2}));
  // A second report that released the permit again would leave more than one available.
  EXPECT_EQ(ocrSemaphore().available(), 1);
}

TEST(TextRecognitionQueue, JobWaitsWhileAnotherRecognitionHoldsTheGate) {
  auto recognizer = std::make_shared<FakeRecognizer>();
  auto callbacks = std::make_shared<Callbacks>();
  ocrSemaphore().acquire();  // e.g. a screen-region capture recognising text
  TextRecognitionQueue::submit([] { return taggedImage(0); }, recognizer, recordInto(callbacks, 0));
  EXPECT_FALSE(TestEnvironment::waitUntil([&] { return !callbacks->tags.isEmpty(); }, 150));
  // The job waits before the recognizer is called, not merely before its callback.
  EXPECT_TRUE(recognizer->started.isEmpty());
  ocrSemaphore().release();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return callbacks->tags.size() == 1; }));
  drain();
  EXPECT_EQ(ocrSemaphore().available(), 1);
}

}  // namespace
