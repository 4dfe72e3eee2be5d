// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QStringList>
#include <QThread>

#include "Base/Clock.h"
#include "Media/VideoThumbnailExtractor.h"
#include "Platform/Linux/GStreamerVideoFrameExtractor.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/MediaTestFiles.h"
#include "Support/TestEnvironment.h"

namespace {

QImage thumbnail(const QString& path, std::optional<double> at = std::nullopt,
                 std::shared_ptr<VideoFrameExtractor> frames = {}) {
  // Without a frame source of the test's, the program's (GStreamer) decodes the file.
  if (!frames) frames = std::make_shared<GStreamerVideoFrameExtractor>();
  VideoThumbnailExtractor extractor(std::move(frames));
  std::optional<QImage> result;
  extractor.extractThumbnail(QUrl::fromLocalFile(path), at, 5.0,
                             [&](const QImage& image) { result = image; });
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return result.has_value(); }, 10000));
  return result.value_or(QImage());
}

// The FFmpeg libraries this process has mapped.
QStringList loadedFFmpegLibraries() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return {QStringLiteral("(no /proc/self/maps)")};
  QStringList found;
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const QString file = QString::fromUtf8(line.mid(line.lastIndexOf(' ') + 1));
    const QString name = file.mid(file.lastIndexOf(u'/') + 1);
    for (const char* library : {"libavcodec.so", "libavformat.so", "libavutil.so", "libswscale.so"})
      if (name.startsWith(QLatin1String(library)) && !found.contains(name)) found << name;
  }
  return found;
}

bool near(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
         std::abs(a.blue() - b.blue()) < 40;
}

}  // namespace

TEST(VideoThumbnailExtractor, DefaultSampleTime) {
  EXPECT_DOUBLE_EQ(VideoThumbnailExtractor::defaultSampleTime(2.0), 0.2);
  EXPECT_DOUBLE_EQ(VideoThumbnailExtractor::defaultSampleTime(60.0), 0.5);
}

TEST(VideoThumbnailExtractor, ThumbnailAndDurationOfAGeneratedVideo) {
  const QStringList ffmpegBefore = loadedFFmpegLibraries();
  // Two seconds: red, then blue.
  const QString path =
      MediaTestFiles::writeVideo(QStringLiteral("clip.mp4"), QSize(320, 240), {Qt::red, Qt::blue});
  ASSERT_FALSE(path.isEmpty());
  GStreamerVideoFrameExtractor frames;
  QString error;
  const auto duration = frames.loadDuration(path, &error);
  ASSERT_TRUE(duration) << error.toStdString();
  EXPECT_NEAR(*duration, 2.0, 0.1);

  const QImage first = thumbnail(path);
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first.size(), QSize(320, 240));  // not enlarged
  EXPECT_TRUE(near(MediaTestFiles::centre(first), Qt::red))
      << MediaTestFiles::centre(first).name().toStdString();

  // A time within the file, and one past its end (its last frame then).
  for (const double at : {1.5, 5.0}) {
    const QImage later = thumbnail(path, at);
    ASSERT_FALSE(later.isNull()) << at;
    EXPECT_TRUE(near(MediaTestFiles::centre(later), Qt::blue))
        << at << " " << MediaTestFiles::centre(later).name().toStdString();
  }
  // Reading the file brought in no FFmpeg library: the program opens none, and GStreamer
  // reads Motion JPEG in QuickTime with its own elements (its libav plugin, which links FFmpeg,
  // is only for the formats only it knows).
  EXPECT_EQ(loadedFFmpegLibraries(), ffmpegBefore);
}

TEST(VideoThumbnailExtractor, LargeFramesFitIn512AndRotationIsApplied) {
  const QString wide =
      MediaTestFiles::writeVideo(QStringLiteral("wide.mp4"), QSize(1280, 720), {Qt::green});
  const QImage image = thumbnail(wide);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(512, 288));

  const QString portrait =
      MediaTestFiles::writeVideo(QStringLiteral("phone.mp4"), QSize(320, 240), {Qt::green}, 90);
  const QImage turned = thumbnail(portrait);
  ASSERT_FALSE(turned.isNull());
  EXPECT_EQ(turned.size(), QSize(240, 320));
}

TEST(VideoThumbnailExtractor, FilesWithoutAFrameGiveNothing) {
  EXPECT_TRUE(thumbnail(TestEnvironment::home() + QStringLiteral("/deleted.mp4")).isNull());
  EXPECT_TRUE(thumbnail(MediaTestFiles::writeWav(QStringLiteral("sound.wav"), 0.5)).isNull());
  const QString junk = TestEnvironment::home() + QStringLiteral("/junk.mp4");
  QFile file(junk);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(4096, 'x'));
  file.close();
  EXPECT_TRUE(thumbnail(junk).isNull());
}

TEST(VideoThumbnailExtractor, TheProgramsFrameSourceRefusesBrokenFilesAndStopsWhenCancelled) {
  const QString path =
      MediaTestFiles::writeVideo(QStringLiteral("whole.mp4"), QSize(160, 120), {Qt::red, Qt::blue});
  ASSERT_FALSE(path.isEmpty());
  QFile whole(path);
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  const QByteArray bytes = whole.readAll();
  whole.close();
  // Files that cannot be read as a video, read directly: each call ends soon with no frame and
  // says why (a hang would hold the thumbnail worker until its caller's time-out; decodebin
  // sometimes drops a demuxer's error, and the pipeline then stands still).
  struct Case {
    const char* name;
    QByteArray content;
  };
  const Case cases[] = {
      {"empty.mp4", QByteArray()},
      {"cut.mp4", bytes.left(bytes.size() / 3)},
      {"header-only.mp4", bytes.left(64)},
      {"noise.mkv", QByteArray(65536, '\x5a')},
  };
  GStreamerVideoFrameExtractor frames;
  for (const Case& c : cases) {
    const QString broken = TestEnvironment::home() + u'/' + QLatin1String(c.name);
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.content);
    file.close();
    QString error;
    QElapsedTimer clock;
    clock.start();
    const QImage image = frames.frameNear(broken, 0.5, 1.0, QSize(512, 512), &error);
    EXPECT_LT(clock.elapsed(), 10000) << c.name;
    if (QByteArray(c.name) == "cut.mp4" && !image.isNull()) {
      // The part before the cut may hold a whole frame; it is the first one then.
      EXPECT_TRUE(near(MediaTestFiles::centre(image), Qt::red)) << c.name;
      continue;
    }
    EXPECT_TRUE(image.isNull()) << c.name;
    EXPECT_FALSE(error.isEmpty()) << c.name;
  }
  QString error;
  EXPECT_FALSE(frames.loadDuration(TestEnvironment::home() + QStringLiteral("/noise.mkv"), &error));
  EXPECT_FALSE(error.isEmpty());

  // A request cancelled before it starts reads nothing.
  const std::atomic<bool> cancelled{true};
  error.clear();
  EXPECT_TRUE(frames.frameNear(path, 1.5, 1.0, QSize(512, 512), &error, &cancelled).isNull());
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(frames.loadDuration(path, &error, &cancelled));
}

namespace {
// A frame source whose frame request hangs until cancelled.
class HangingFrames : public VideoFrameExtractor {
 public:
  std::optional<double> loadDuration(const QString&, QString*, const std::atomic<bool>*) override {
    return 10.0;
  }
  QImage frameNear(const QString&, double seconds, double, const QSize&, QString*,
                   const std::atomic<bool>* cancelled) override {
    requestedAt = seconds;
    started.release();
    while (!(cancelled && cancelled->load())) QThread::msleep(5);
    sawCancel = true;
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
  }
  std::atomic<double> requestedAt{-1};
  std::atomic<bool> sawCancel{false};
  QSemaphore started;
};
}  // namespace

TEST(VideoThumbnailExtractor, TimeOutGivesNothingAndCancelsTheRequest) {
  MemoryClock clock;
  Clock::setShared(&clock);
  const QString path = MediaTestFiles::writeWav(QStringLiteral("stands-in.mp4"), 0.1);
  auto frames = std::make_shared<HangingFrames>();
  {
    VideoThumbnailExtractor extractor(frames);
    int calls = 0;
    QImage result(1, 1, QImage::Format_RGB32);
    extractor.extractThumbnail(QUrl::fromLocalFile(path), std::nullopt, 5.0,
                               [&](const QImage& image) {
                                 ++calls;
                                 result = image;
                               });
    ASSERT_TRUE(frames->started.tryAcquire(1, 5000));
    EXPECT_DOUBLE_EQ(frames->requestedAt, 0.5);  // a tenth of 10 s, at most 0.5 s
    clock.advance(4999);
    EXPECT_EQ(calls, 0);
    clock.advance(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(result.isNull());
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return frames->sawCancel.load(); }));
    TestEnvironment::waitUntil([] { return false; }, 50);
    EXPECT_EQ(calls, 1);
  }
  Clock::setShared(nullptr);
}
