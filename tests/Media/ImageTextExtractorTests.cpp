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

#include "Base/LoadableModule.h"
#include "Base/UserDefaults.h"
#include "Media/ImageTextExtractionError.h"
#include "Media/ImageTextExtractor.h"
#include "Media/TextRecognitionQueue.h"
#include "Platform/Linux/TesseractTextRecognizer.h"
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

// The processes this one started that still exist (ended ones not yet waited for included).
QStringList childProcesses() {
  QStringList children;
  const QDir tasks(QStringLiteral("/proc/self/task"));
  for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile file(tasks.filePath(task + QStringLiteral("/children")));
    if (file.open(QIODevice::ReadOnly))
      children << QString::fromLatin1(file.readAll()).split(u' ', Qt::SkipEmptyParts);
  }
  return children;
}

bool mapsTesseract() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libtesseract");
}

TextRecognizer::Result recognizeWith(TesseractTextRecognizer& recognizer, const QImage& image) {
  TextRecognizer::Result result{{}, QStringLiteral("no answer")};
  recognizer.recognize(image, [&](const TextRecognizer::Result& done) { result = done; });
  return result;
}

}  // namespace

// The engine runs in a process of its own for each picture: neither Tesseract nor the process
// stays once the text is back, and the next picture is recognised the same way.
TEST(ImageTextExtractor, EngineRunsInAProcessThatEndsWithEachRecognition) {
  TesseractTextRecognizer recognizer;
  const QImage image = render({QStringLiteral("Invoice 4711")});
  const QStringList before = childProcesses();
  for (int round = 0; round < 2; ++round) {
    const TextRecognizer::Result result = recognizeWith(recognizer, image);
    ASSERT_FALSE(result.failed()) << result.errorMessage.toStdString();
    EXPECT_EQ(result.text, QStringLiteral("Invoice 4711"));
    EXPECT_EQ(childProcesses(), before);
  }
  EXPECT_FALSE(mapsTesseract());
  // An engine without the language's model does not start.
  TesseractTextRecognizer unknownLanguage(QStringLiteral("zzz"));
  EXPECT_EQ(recognizeWith(unknownLanguage, image).errorMessage,
            QStringLiteral("The text recognizer could not be started"));
}

// A recognition process that fails in any way gives a failed recognition, never a hang, and is
// not left behind. The cases stand in for the engine crashing on a hostile picture, answering
// nonsense, or never finishing.
TEST(ImageTextExtractor, ARecognitionProcessThatFailsGivesAFailedRecognition) {
  const QString folder = TestEnvironment::home() + QStringLiteral("/recognizers");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString notStarted = QStringLiteral("The text recognizer could not be started");
  const QString failed = QStringLiteral("Failed to extract text from image");
  struct Case {
    const char* name;
    const char* script;  // nullptr: the program is missing
    QString error;
    QString text;
  };
  const std::vector<Case> cases = {
      {"answers", "printf 'text 13\\nInvoice\\n4711\\n'", {}, QStringLiteral("Invoice 4711")},
      {"missing", nullptr, notStarted, {}},
      {"crashes", "kill -SEGV $$", failed, {}},
      {"aborts after answering", "printf 'text 0\\n'; kill -ABRT $$", failed, {}},
      {"exits with an error", "printf 'text 0\\n'; exit 1", failed, {}},
      {"says nothing", "exit 0", failed, {}},
      {"answers garbage", "echo garbage", failed, {}},
      {"answers less than it counts", "printf 'text 99\\nshort\\n'", failed, {}},
      {"answers more than it counts", "printf 'text 2\\nab\\nextra'", failed, {}},
      {"answers a negative count", "printf 'text -1\\n'", failed, {}},
      {"answers bytes that are no UTF-8", "printf 'text 3\\n\\377\\376\\n'", failed, {}},
      {"answers without end", "exec cat /dev/zero", failed, {}},
      {"never answers", "exec sleep 60", failed, {}},
      {"closes its output and stays", "exec >&-; exec sleep 60", failed, {}},
      {"engine did not start", "printf 'error start\\n'", notStarted, {}},
      {"engine failed", "printf 'error recognize\\n'", failed, {}},
  };
  const QImage image = render({QStringLiteral("Invoice 4711")});
  const QStringList before = childProcesses();
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = folder + QStringLiteral("/recognizer-%1").arg(++index);
    if (c.script) {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(QByteArray("#!/bin/sh\n") + c.script + "\n");
      file.close();
      file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    TesseractTextRecognizer recognizer(QStringLiteral("eng"), path, 1500);
    const TextRecognizer::Result result = recognizeWith(recognizer, image);
    EXPECT_EQ(result.errorMessage, c.error);
    EXPECT_EQ(result.text, c.text);
    EXPECT_EQ(childProcesses(), before);
  }
}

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
  const QString wrapper = folder + QStringLiteral("/recognizer");
  QFile script(wrapper);
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write(QStringLiteral(R"(#!/bin/sh
exec 3<&0
'%1' <&3 >'%2/answer' & pid=$!
most=0
while kill -0 $pid 2>/dev/null; do
  now=$(awk '/^Threads:/ { print $2 }' /proc/$pid/status 2>/dev/null)
  [ "${now:-0}" -gt $most ] && most=$now
  sleep 0.002
done
wait $pid || exit 1
echo $most >'%2/threads'
cat '%2/answer'
)")
                   .arg(real, folder)
                   .toUtf8());
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  TesseractTextRecognizer recognizer(QStringLiteral("eng"), wrapper);
  const QImage image = render({QStringLiteral("Invoice 4711"), QStringLiteral("Total 99")});
  EXPECT_EQ(recognizeWith(recognizer, image).text, QStringLiteral("Invoice 4711 Total 99"));
  QFile threads(folder + QStringLiteral("/threads"));
  ASSERT_TRUE(threads.open(QIODevice::ReadOnly));
  EXPECT_EQ(threads.readAll().trimmed(), QByteArray("1"));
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
