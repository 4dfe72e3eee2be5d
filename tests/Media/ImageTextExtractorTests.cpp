// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QThread>
#include <mutex>
#include <thread>
#include <vector>

#include "Base/Clock.h"
#include "Base/LoadableModule.h"
#include "Base/UserDefaults.h"
#include "Media/ImageTextExtractionError.h"
#include "Media/ImageTextExtractor.h"
#include "Media/TextRecognitionQueue.h"
#include "Platform/Linux/Processes/TesseractTextRecognizer.h"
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

#if ZELKORA_WITH_TESSERACT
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


QStringList recognizers() {
  return TestEnvironment::childProcesses(QStringLiteral("zelkora-recognize-text"));
}

bool mapsTesseract() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libtesseract");
}
#endif

TextRecognizer::Result recognizeWith(TesseractTextRecognizer& recognizer, const QImage& image) {
  TextRecognizer::Result result{{}, QStringLiteral("no answer")};
  recognizer.recognize(image, [&](const TextRecognizer::Result& done) { result = done; });
  TestEnvironment::processEvents();  // the idle wait is set from the main thread
  return result;
}

// The clock the idle wait counts on, for one test.
struct SharedClock {
  MemoryClock clock;
  SharedClock() { Clock::setShared(&clock); }
  ~SharedClock() { Clock::setShared(nullptr); }
};

// Writes an executable shell script.
void writeScript(const QString& path, const QByteArray& body) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("#!/bin/sh\n" + body + "\n");
  file.close();
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace

#if ZELKORA_WITH_TESSERACT
// The engine runs in a process of its own, kept while pictures come one after another and let go
// once none came for a while; the next picture starts it again. Tesseract never loads here.
TEST(ImageTextExtractor, EngineRunsInAProcessKeptWhilePicturesCome) {
  SharedClock shared;
  TesseractTextRecognizer recognizer;
  const QImage image = render({QStringLiteral("Invoice 4711")});
  const auto recognize = [&] {
    const TextRecognizer::Result result = recognizeWith(recognizer, image);
    EXPECT_FALSE(result.failed()) << result.errorMessage.toStdString();
    return result.text;
  };
  constexpr int kIdle = TesseractTextRecognizer::kStopAfterIdleMs;

  EXPECT_EQ(recognize(), QStringLiteral("Invoice 4711"));
  const QStringList first = recognizers();
  EXPECT_EQ(first.size(), 1);
  shared.clock.advance(kIdle - 10);
  EXPECT_EQ(recognize(), QStringLiteral("Invoice 4711"));
  EXPECT_EQ(recognizers(), first);
  // An engine without the language's model does not start; the process stays for the next.
  TesseractTextRecognizer unknownLanguage(QStringLiteral("zzz"));
  EXPECT_EQ(recognizeWith(unknownLanguage, image).errorMessage,
            QStringLiteral("The text recognizer could not be started"));
  EXPECT_EQ(recognizers(), first);
  shared.clock.advance(kIdle - 10);  // counted from the last picture
  TestEnvironment::processEvents();
  EXPECT_EQ(recognizers(), first);
  shared.clock.advance(10);
  EXPECT_TRUE(TestEnvironment::waitUntil([] { return recognizers().isEmpty(); }, 10000));

  EXPECT_EQ(recognize(), QStringLiteral("Invoice 4711"));
  EXPECT_EQ(recognizers().size(), 1);
  EXPECT_NE(recognizers(), first);
  EXPECT_FALSE(mapsTesseract());
  shared.clock.advance(kIdle);
  EXPECT_TRUE(TestEnvironment::waitUntil([] { return recognizers().isEmpty(); }, 10000));
}

#endif

// A recognition process that fails in any way gives a failed recognition, never a hang, and is
// not left behind. The cases stand in for the engine crashing on a hostile picture, answering
// nonsense, or never finishing. The scripts answer on their standard input, the connection
// (`exec sleep 60`: a process that stays and says nothing more, until it is ended).
TEST(ImageTextExtractor, ARecognitionProcessThatFailsGivesAFailedRecognition) {
  const QString notStarted = QStringLiteral("The text recognizer could not be started");
  const QString failed = QStringLiteral("Failed to extract text from image");
  struct Case {
    const char* name;
    const char* script;  // nullptr: the program is missing
    QString error;
    QString text;
  };
  const std::vector<Case> cases = {
      {"answers", "printf 'text 13\\nInvoice\\n4711\\n' >&0; exec sleep 60", {},
       QStringLiteral("Invoice 4711")},
      {"missing", nullptr, notStarted, {}},
      {"crashes", "kill -SEGV $$", failed, {}},
      {"crashes while answering", "printf 'text 9\\nInv' >&0; kill -SEGV $$", failed, {}},
      {"ends without an answer", "exit 0", failed, {}},
      {"answers garbage", "echo garbage >&0; exec sleep 60", failed, {}},
      {"answers a first line without end", "exec cat /dev/zero >&0", failed, {}},
      {"answers less than it counts", "printf 'text 99\\nshort\\n' >&0; exec sleep 60", failed, {}},
      {"answers more than it counts", "printf 'text 2\\nab\\nextra' >&0; exec sleep 60", failed, {}},
      {"answers a count too large", "printf 'text 999999999\\n' >&0; exec cat /dev/zero >&0",
       failed, {}},
      {"answers a negative count", "printf 'text -1\\n' >&0; exec sleep 60", failed, {}},
      {"answers bytes that are no UTF-8", "printf 'text 3\\n\\377\\376\\n' >&0; exec sleep 60",
       failed, {}},
      {"never answers", "exec sleep 60", failed, {}},
      {"engine did not start", "printf 'error start\\n' >&0; exec sleep 60", notStarted, {}},
      {"engine failed", "printf 'error recognize\\n' >&0; exec sleep 60", failed, {}},
  };
  const QImage image = render({QStringLiteral("Invoice 4711")});
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString folder = TestEnvironment::home() + QStringLiteral("/recognizers/%1").arg(++index);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/fake-recognizer");
    if (c.script) writeScript(path, c.script);
    TesseractTextRecognizer recognizer(QStringLiteral("eng"), path, 1500);
    const TextRecognizer::Result result = recognizeWith(recognizer, image);
    EXPECT_EQ(result.errorMessage, c.error);
    EXPECT_EQ(result.text, c.text);
    // A process whose answer was not one is gone; one that answered stays until the next.
    const bool understood = c.error.isEmpty() || QByteArray(c.name).startsWith("engine");
    if (!understood) {
      for (const char* name : {"fake-recognizer", "sleep", "cat"})
        EXPECT_TRUE(TestEnvironment::childProcesses(QLatin1String(name)).isEmpty()) << name;
    }
  }
  // The next recognizer ends the last one.
  TesseractTextRecognizer missing(QStringLiteral("eng"), TestEnvironment::home() + "/none");
  EXPECT_EQ(recognizeWith(missing, image).errorMessage, notStarted);
  EXPECT_TRUE(TestEnvironment::childProcesses(QStringLiteral("sleep")).isEmpty());
}

#if ZELKORA_WITH_TESSERACT
TEST(ImageTextExtractor, RecognisesRenderedTextWithTesseractOffTheMainThread) {
  ImageTextExtractor extractor(std::make_shared<TesseractTextRecognizer>());
  const Outcome outcome = extract(extractor, render({QStringLiteral("Invoice 4711")}));
  ASSERT_FALSE(outcome.result.failed()) << outcome.result.errorMessage.toStdString();
  EXPECT_EQ(outcome.result.text, QStringLiteral("Invoice 4711"));
  EXPECT_FALSE(outcome.onMainThread);
}

// Tesseract's parallel sections ask for teams of their own size; on a busy machine such a team
// of spinning threads made one recognition take a minute instead of a second. The recognition
// process is watched from a wrapper that counts its threads while it runs.
TEST(ImageTextExtractor, RecognitionRunsOnOneThreadOfItsProcess) {
  SharedClock shared;
  QString real;
  for (const QString& folder : LoadableModule::searchFolders()) {
    if (QFileInfo(folder + QStringLiteral("/zelkora-recognize-text")).isExecutable()) {
      real = folder + QStringLiteral("/zelkora-recognize-text");
      break;
    }
  }
  ASSERT_FALSE(real.isEmpty());
  const QString folder = TestEnvironment::home() + QStringLiteral("/watched");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString wrapper = folder + QStringLiteral("/watcher");
  // The most threads seen so far, and the number of looks, after each look.
  writeScript(wrapper, QStringLiteral(R"(exec 3<&0
'%1' <&3 3<&- & pid=$!
exec 0<&- 3<&-
most=0; looks=0
while kill -0 $pid 2>/dev/null; do
  now=$(awk '/^Threads:/ { print $2 }' /proc/$pid/status 2>/dev/null)
  [ "${now:-0}" -gt $most ] && most=$now
  looks=$((looks + 1))
  echo "$most $looks" >'%2/threads.new'; mv '%2/threads.new' '%2/threads'
  sleep 0.002
done
wait $pid)")
                                .arg(real, folder)
                                .toUtf8());
  const auto seen = [&] {
    QFile threads(folder + QStringLiteral("/threads"));
    if (!threads.open(QIODevice::ReadOnly)) return std::pair<int, int>{0, 0};
    const QList<QByteArray> parts = threads.readAll().trimmed().split(' ');
    return parts.size() == 2 ? std::pair<int, int>{parts[0].toInt(), parts[1].toInt()}
                             : std::pair<int, int>{0, 0};
  };
  TesseractTextRecognizer recognizer(QStringLiteral("eng"), wrapper);
  const QImage image = render({QStringLiteral("Invoice 4711"), QStringLiteral("Total 99")});
  EXPECT_EQ(recognizeWith(recognizer, image).text, QStringLiteral("Invoice 4711 Total 99"));
  // OpenMP's threads, once started, stay: a few looks after the answer see them.
  const int looks = seen().second;
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return seen().second >= looks + 3; }));
  EXPECT_EQ(seen().first, 1);
  shared.clock.advance(TesseractTextRecognizer::kStopAfterIdleMs);
  EXPECT_TRUE(TestEnvironment::waitUntil(
      [] { return TestEnvironment::childProcesses(QStringLiteral("watcher")).isEmpty(); }, 10000));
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
#endif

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
      // load: the stand-in's recognition lasts, the second one longest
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
#if ZELKORA_WITH_TESSERACT
  EXPECT_EQ(outcome->status, TextRecognitionQueue::Status::Recognized);
  EXPECT_EQ(outcome->text, QStringLiteral("Invoice 4711"));
#else
  // A build without Tesseract fails each picture with what a build needs, and starts nothing.
  EXPECT_EQ(outcome->status, TextRecognitionQueue::Status::Failed);
  EXPECT_TRUE(outcome->errorMessage.contains(QStringLiteral("libtesseract-dev")))
      << outcome->errorMessage.toStdString();
  EXPECT_TRUE(TestEnvironment::childProcesses(QStringLiteral("zelkora-recognize-text")).isEmpty());
#endif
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
