// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QThread>
#include <mutex>
#include <thread>
#include <vector>

#include "Base/Clock.h"
#include "Base/UserDefaults.h"
#include "Media/ImageTextExtractionError.h"
#include "Media/ImageTextExtractor.h"
#include "Media/TextRecognitionQueue.h"
#include "Platform/Linux/TesseractTextRecognizer.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/TestEnvironment.h"

namespace {

QImage render(const QStringList& lines) {
  QImage image(900, 120 + 110 * int(lines.size()), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(64);
  painter.setFont(font);
  painter.setPen(Qt::black);
  for (int i = 0; i < lines.size(); ++i) painter.drawText(40, 110 + 110 * i, lines[i]);
  return image;
}

struct Outcome {
  TextRecognizer::Result result;
  bool onMainThread = true;
  bool done = false;
};

Outcome extract(ImageTextExtractor& extractor, const QImage& image) {
  auto outcome = std::make_shared<Outcome>();
  QThread* main = QThread::currentThread();
  extractor.extractText(image, [outcome, main](const TextRecognizer::Result& result) {
    outcome->result = result;
    outcome->onMainThread = QThread::currentThread() == main;
    outcome->done = true;
  });
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return outcome->done; }, 60000));
  return *outcome;
}

}  // namespace

// The engine (its models take some 15 MB) is kept while images come one after another and
// unloaded once none came for a while; the next image loads it again.
TEST(ImageTextExtractor, EngineIsUnloadedOnceNoImageCameForAWhileAndLoadedAgainForTheNext) {
  MemoryClock clock;
  Clock::setShared(&clock);
  struct Restore {
    ~Restore() { Clock::setShared(nullptr); }
  } restore;
  TesseractTextRecognizer recognizer;
  const QImage image = render({QStringLiteral("Invoice 4711")});
  const auto recognize = [&] {
    TextRecognizer::Result result;
    recognizer.recognize(image, [&](const TextRecognizer::Result& done) { result = done; });
    TestEnvironment::processEvents();  // the wait is set from the main thread
    return result.text;
  };
  constexpr int kIdle = TesseractTextRecognizer::kUnloadAfterIdleMs;

  EXPECT_EQ(recognize(), QStringLiteral("Invoice 4711"));
  EXPECT_TRUE(TesseractTextRecognizer::engineLoaded());
  clock.advance(kIdle - 10);
  EXPECT_EQ(recognize(), QStringLiteral("Invoice 4711"));
  clock.advance(kIdle - 10);  // counted from the second image
  TestEnvironment::processEvents();
  EXPECT_TRUE(TesseractTextRecognizer::engineLoaded());
  clock.advance(10);
  EXPECT_TRUE(TestEnvironment::waitUntil([] { return !TesseractTextRecognizer::engineLoaded(); },
                                         10000));
  EXPECT_EQ(recognize(), QStringLiteral("Invoice 4711"));
  EXPECT_TRUE(TesseractTextRecognizer::engineLoaded());
}

TEST(ImageTextExtractor, RecognisesRenderedTextWithTesseractOffTheMainThread) {
  ImageTextExtractor extractor(std::make_shared<TesseractTextRecognizer>());
  const Outcome outcome = extract(extractor, render({QStringLiteral("Invoice 4711")}));
  ASSERT_FALSE(outcome.result.failed()) << outcome.result.errorMessage.toStdString();
  EXPECT_EQ(outcome.result.text, QStringLiteral("Invoice 4711"));
  EXPECT_FALSE(outcome.onMainThread);
}

// Tesseract's parallel sections ask for teams of their own size; on a busy machine such a team
// of spinning threads made one recognition take a minute instead of a second.
TEST(ImageTextExtractor, RecognitionRunsOnTheCallingThreadAlone) {
  // The threads of the process but Qt's pool (image conversions use it), which come and go.
  const auto threadCount = [] {
    const QDir tasks(QStringLiteral("/proc/self/task"));
    int count = 0;
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
      QFile name(tasks.filePath(task + QStringLiteral("/comm")));
      if (name.open(QIODevice::ReadOnly) && !name.readAll().startsWith("Thread (pooled)")) ++count;
    }
    return count;
  };
  TesseractTextRecognizer recognizer;
  const QImage image = render({QStringLiteral("Invoice 4711"), QStringLiteral("Total 99")});
  const int before = threadCount();
  QString text;
  recognizer.recognize(image, [&](const TextRecognizer::Result& result) { text = result.text; });
  EXPECT_EQ(text, QStringLiteral("Invoice 4711 Total 99"));
  EXPECT_LE(threadCount(), before) << "the recognition started threads of its own";
}

TEST(ImageTextExtractor, SeveralLinesBecomeOneLineJoinedBySpaces) {
  ImageTextExtractor extractor(std::make_shared<TesseractTextRecognizer>());
  const Outcome outcome =
      extract(extractor, render({QStringLiteral("Invoice 4711"), QStringLiteral("Total 99")}));
  EXPECT_EQ(outcome.result.text, QStringLiteral("Invoice 4711 Total 99"));
}

TEST(ImageTextExtractor, BlankImageIsAnEmptySuccess) {
  ImageTextExtractor extractor(std::make_shared<TesseractTextRecognizer>());
  QImage blank(400, 200, QImage::Format_RGB32);
  blank.fill(Qt::white);
  const Outcome outcome = extract(extractor, blank);
  EXPECT_FALSE(outcome.result.failed());
  EXPECT_TRUE(outcome.result.text.isEmpty());

  const Outcome none = extract(extractor, QImage());
  EXPECT_TRUE(none.result.failed());
  EXPECT_EQ(none.result.errorMessage, errorDescription(ImageTextExtractionError::invalidImage));
}

namespace {
// Answers from another thread, after a pause that varies per request. The requests come from the
// extractor's queue, a thread without an event loop: the answering threads are joined here.
class SlowRecognizer : public TextRecognizer {
 public:
  ~SlowRecognizer() override {
    std::lock_guard lock(mutex);
    for (std::thread& thread : threads) thread.join();
  }
  void recognize(const QImage& image, Completion completion) override {
    const int index = image.width();
    running.fetch_add(1);
    maxRunning = std::max(maxRunning.load(), running.load());
    std::lock_guard lock(mutex);
    threads.emplace_back([this, index, completion]() {
      QThread::msleep(index == 1 ? 80 : 5);
      running.fetch_sub(1);
      completion({QString::number(index), {}});
    });
  }
  std::atomic<int> running{0};
  std::atomic<int> maxRunning{0};
  std::mutex mutex;
  std::vector<std::thread> threads;
};
}  // namespace

TEST(ImageTextExtractor, RequestsCompleteOneAtATimeInOrder) {
  auto recognizer = std::make_shared<SlowRecognizer>();
  ImageTextExtractor extractor(recognizer);
  std::vector<QString> order;
  std::atomic<int> done{0};
  for (int width : {1, 2, 3}) {
    QImage image(width, 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    extractor.extractText(image, [&, width](const TextRecognizer::Result& result) {
      order.push_back(result.text);  // runs on the one recognition queue
      done.fetch_add(1);
    });
  }
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return done.load() == 3; }));
  EXPECT_EQ(order, (std::vector<QString>{"1", "2", "3"}));
  EXPECT_EQ(recognizer->maxRunning.load(), 1);
}

TEST(ImageTextExtractor, RunsUnderTheHistoryRecognitionQueue) {
  auto extractor =
      std::make_shared<ImageTextExtractor>(std::make_shared<TesseractTextRecognizer>());
  std::optional<TextRecognitionQueue::Outcome> outcome;
  TextRecognitionQueue::submit([] { return render({QStringLiteral("Invoice 4711")}); }, extractor,
                               [&](const TextRecognitionQueue::Outcome& o) { outcome = o; });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return outcome.has_value(); }, 60000));
  EXPECT_EQ(outcome->status, TextRecognitionQueue::Status::Recognized);
  EXPECT_EQ(outcome->text, QStringLiteral("Invoice 4711"));
}

TEST(ImageTextExtractor, ErrorDescriptions) {
  EXPECT_EQ(errorDescription(ImageTextExtractionError::invalidImage),
            QStringLiteral("Invalid image provided for text extraction"));
  EXPECT_EQ(errorDescription(ImageTextExtractionError::invalidImageData),
            QStringLiteral("Invalid image data provided for text extraction"));
  EXPECT_EQ(errorDescription(ImageTextExtractionError::extractionFailed),
            QStringLiteral("Failed to extract text from image"));
  EXPECT_EQ(errorDescription(ImageTextExtractionError::featureDisabled),
            QStringLiteral("Image text search feature is disabled"));
}

TEST(ImageTextExtractor, DownsampledImageBoundsTheLongerSide) {
  QImage big(4000, 3000, QImage::Format_RGB32);
  big.fill(Qt::gray);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(big.save(&buffer, "PNG"));
  const QImage small = ImageTextExtractor::downsampledImage(png, 2048);
  EXPECT_EQ(small.size(), QSize(2048, 1536));
  const QString path = TestEnvironment::home() + QStringLiteral("/big.png");
  ASSERT_TRUE(big.save(path));
  EXPECT_EQ(ImageTextExtractor::downsampledImageFromFile(path, 2048).size(), QSize(2048, 1536));
  EXPECT_EQ(ImageTextExtractor::downsampledImage(png, 5000).size(), QSize(4000, 3000));
  EXPECT_TRUE(ImageTextExtractor::downsampledImage("nonsense", 2048).isNull());
}

TEST(ImageTextExtractor, SearchSettingIsReadFromTheDefaults) {
  UserDefaults::standard().remove(QStringLiteral("enableImageTextSearch"));
  EXPECT_TRUE(ImageTextExtractor::isImageTextSearchEnabled());
  UserDefaults::standard().set(QStringLiteral("enableImageTextSearch"), false);
  EXPECT_FALSE(ImageTextExtractor::isImageTextSearchEnabled());
  UserDefaults::standard().set(QStringLiteral("enableImageTextSearch"), true);
  EXPECT_TRUE(ImageTextExtractor::isImageTextSearchEnabled());
}
