// SPDX-License-Identifier: GPL-3.0-or-later
#include "Media/AudioMetadataExtractor.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "Base/Clock.h"
#include "Base/CopiedFile.h"
#include "Base/Dispatch.h"
#include "Base/ImageBytes.h"
#include "Platform/RequiredService.h"

namespace {

// Turns one audio file into one metadata record on a serial worker queue and delivers it on the
// main thread. The worker tests the path, lets the tag reader read the file and folds the tagged
// items into this scratch struct, from which the final record is filled. A missing, rejected or
// unreadable file produces an error record of the same type instead, so callers have a single
// result to handle. The worker's answer and the time limit share one flag, and whichever reaches
// the main thread first completes the request.
struct ItemWalk {
  QString title;
  std::optional<QString> artist, album, genre, year, composer, comment;
  std::optional<qint64> trackNumber, discNumber;
  std::optional<QByteArray> artworkData;
};

void applyFormatSpecificItem(const AudioMetadataItem& item, const QString& identifier,
                             ItemWalk& w) {
  namespace Id = AudioItemIdentifier;
  // ID3 writes these as "number" or "number/total", so only the part before the slash counts:
  // "3/12" gives 3. An item without text leaves the earlier value alone, while text that is not a
  // number clears it.
  if (identifier == Id::id3TrackNumber || identifier == Id::id3PartOfASet) {
    auto& target = identifier == Id::id3TrackNumber ? w.trackNumber : w.discNumber;
    if (item.stringValue) {
      target = AudioMetadataExtractor::integerFromText(item.stringValue->section(u'/', 0, 0));
    }
  } else if (identifier == Id::id3Composer) {
    w.composer = item.stringValue;
  } else if (identifier == Id::id3Comments) {
    w.comment = item.stringValue;
  } else if (identifier == Id::iTunesTrackNumber) {
    if (item.numberValue) w.trackNumber = item.numberValue;
  } else if (identifier == Id::iTunesDiscNumber) {
    if (item.numberValue) w.discNumber = item.numberValue;
  } else if (identifier == Id::iTunesComposer) {
    w.composer = item.stringValue;
  } else if (identifier == Id::iTunesUserComment) {
    w.comment = item.stringValue;
  } else if (identifier == Id::iTunesCoverArt || identifier == Id::quickTimeArtwork) {
    // Artwork found earlier is kept. Bytes that cannot be decoded leave the field empty, so a
    // later cover item can still fill it.
    if (!w.artworkData && item.dataValue) {
      w.artworkData = AudioMetadataExtractor::resizeArtwork(*item.dataValue);
    }
  }
}

}  // namespace

AudioMetadataExtractor::AudioMetadataExtractor(std::shared_ptr<AudioTagReader> reader)
    : m_reader(requireService(std::move(reader), "AudioMetadataExtractor", "AudioTagReader")),
      m_queue(std::make_unique<DispatchQueue>(QStringLiteral("com.brellow.Zelkora.audioMetadata"))),
      m_context(std::make_unique<QObject>()) {}

AudioMetadataExtractor::~AudioMetadataExtractor() {
  // Let the running work end while its main-thread context still exists; its late answer is
  // then dropped with the context.
  m_queue.reset();
}

// Checks each character before converting, because toLongLong alone would also accept surrounding
// spaces. "+7" gives 7, while " 7" and "7a" give nullopt.
std::optional<qint64> AudioMetadataExtractor::integerFromText(const QString& text) {
  int start = 0;
  if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) start = 1;
  // Covers both the empty text and a lone sign.
  if (text.size() <= start) return std::nullopt;
  for (int i = start; i < text.size(); ++i) {
    if (text[i] < u'0' || text[i] > u'9') return std::nullopt;
  }
  bool ok = false;
  const qint64 value = text.toLongLong(&ok);
  // The characters are fine by now, so this catches numbers beyond 64 bits, such as
  // 9223372036854775808.
  if (!ok) return std::nullopt;
  return value;
}

std::optional<QByteArray> AudioMetadataExtractor::resizeArtwork(const QByteArray& data) {
  const QImage image = ImageBytes::decode(data);
  if (image.isNull()) return std::nullopt;
  const int longest = std::max(image.width(), image.height());
  // Small artwork keeps its original bytes and format and is not encoded again.
  if (longest <= 256) return data;
  const double scale = 256.0 / longest;
  // A 1000x500 image has scale 0.256 and becomes 256x128. The lower bound of 1 matters for extreme
  // shapes: at 3000x2 the height would round to 0, and an empty size gives no image.
  const QSize size(std::max(1, int(std::lround(image.width() * scale))),
                   std::max(1, int(std::lround(image.height() * scale))));
  const QImage scaled = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  // JPEG has no transparency, so the image is made opaque before it is encoded.
  if (!scaled.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", 85)) {
    return std::nullopt;
  }
  return jpeg;
}

// Fields not set here stay absent, including format and file size, even if the file exists.
AudioMetadata AudioMetadataExtractor::errorRecord(const QString& path, const QString& fallbackTitle,
                                                  const QString& message,
                                                  const QDateTime& extractedAt) {
  AudioMetadata m;
  m.title = fallbackTitle;
  m.source = path;
  m.isRemote = false;
  m.extractedAt = extractedAt;
  m.hasErrors = true;
  m.errorMessage = message;
  return m;
}

AudioMetadata AudioMetadataExtractor::recordFromReading(const AudioFileReading& reading,
                                                        const QString& path,
                                                        const QString& fallbackTitle,
                                                        std::optional<qint64> fileSize,
                                                        const QDateTime& extractedAt) {
  // A reading that reports an error is not mined for partial tags.
  if (reading.errorMessage)
    return errorRecord(path, fallbackTitle, *reading.errorMessage, extractedAt);

  ItemWalk w;
  // The file name stands as the title until a tag with a non-empty text replaces it.
  w.title = fallbackTitle;
  static const QRegularExpression fourDigits(QStringLiteral("\\d{4}"));
  for (const AudioMetadataItem& item : reading.commonMetadata) {
    if (!item.commonKey) continue;
    const QString& key = *item.commonKey;
    if (key == AudioCommonKey::title) {
      if (item.stringValue && !item.stringValue->isEmpty()) w.title = *item.stringValue;
    } else if (key == AudioCommonKey::artist) {
      // The last item with a given key wins here, and one without text clears the field again. The
      // title above behaves differently.
      w.artist = item.stringValue;
    } else if (key == AudioCommonKey::albumName) {
      w.album = item.stringValue;
    } else if (key == AudioCommonKey::type) {
      w.genre = item.stringValue;
    } else if (key == AudioCommonKey::creationDate) {
      if (item.stringValue) {
        // Takes the first four digits in a row: "2019-05-03" and "03/05/2019" both give "2019". A
        // date without such a run leaves the year as it was.
        const auto match = fourDigits.match(*item.stringValue);
        if (match.hasMatch()) w.year = match.captured(0);
      }
    } else if (key == AudioCommonKey::artwork) {
      // Replaces artwork found earlier, unlike the format-specific cover items, which only fill an
      // empty field.
      if (item.dataValue) w.artworkData = resizeArtwork(*item.dataValue);
    } else if (item.identifier) {
      applyFormatSpecificItem(item, *item.identifier, w);
    }
  }

  AudioMetadata m;
  m.title = w.title;
  m.artist = w.artist;
  m.album = w.album;
  m.duration = reading.duration;
  m.artworkData = w.artworkData;
  m.trackNumber = w.trackNumber;
  m.discNumber = w.discNumber;
  m.year = w.year;
  m.genre = w.genre;
  m.composer = w.composer;
  if (reading.hasAudioTrack) {
    // Converts to whole kbit/s by cutting off the fraction, so 128500 becomes 128. Casting NaN, an
    // infinity or a value beyond the 64-bit range to an integer is undefined, hence the two tests;
    // 9.2e18 lies just below the largest qint64.
    if (reading.estimatedDataRate && std::isfinite(*reading.estimatedDataRate)) {
      const double kbps = std::trunc(double(*reading.estimatedDataRate) / 1000.0);
      if (std::fabs(kbps) < 9.2e18) m.bitrate = qint64(kbps);
    }
    // The channel count is taken over only together with a sample rate.
    if (reading.sampleRate) {
      m.sampleRate = reading.sampleRate;
      m.channels = reading.channels;
    }
  }
  // Comes from the file name and not from the content: "song.flac" gives "FLAC". Without a suffix
  // the field is present but empty.
  m.format = QFileInfo(path).suffix().toUpper();
  m.fileSize = fileSize;
  m.comment = w.comment;
  m.source = path;
  m.isRemote = false;
  m.extractedAt = extractedAt;
  m.hasErrors = false;
  return m;
}

// Queues the reading and, if there is a limit, starts a timer beside it. Both end in the same
// finish function, which lets only the first one through.
void AudioMetadataExtractor::extractMetadata(const QUrl& url, double timeout,
                                             Completion completion) {
  const QString path = url.isLocalFile() ? url.toLocalFile() : url.path();
  // Cuts only the last suffix, so "a.b.mp3" gives "a.b".
  const QString fallbackTitle = QFileInfo(path).completeBaseName();

  // Decided on the main thread: whichever of the reading and the time limit comes first.
  struct Race {
    bool done = false;
    Completion completion;
  };
  auto race = std::make_shared<Race>();
  race->completion = std::move(completion);
  auto finish = [race](const AudioMetadata& record) {
    if (race->done) return;
    race->done = true;
    if (race->completion) race->completion(record);
    // The losing side still holds the race, so the completion is released now and not when that
    // side finally runs.
    race->completion = nullptr;
  };

  // The work captures the reader and the context but not the extractor itself; the functions it
  // calls on the class are static.
  std::shared_ptr<AudioTagReader> reader = m_reader;
  QObject* context = m_context.get();
  m_queue->async([reader, path, fallbackTitle, context, finish]() {
    AudioMetadata record;
    QFileInfo info(path);
    if (!info.exists()) {
      record = errorRecord(path, fallbackTitle,
                           QCoreApplication::translate("AudioMetadataExtractor", "File not found"),
                           Clock::shared().now());
    } else if (CopiedFile::Status status;
               !CopiedFile::check(path, std::numeric_limits<qint64>::max(), &status)) {
      // A FIFO or device named like an audio file would hold the tag reader for good.
      record = errorRecord(path, fallbackTitle, CopiedFile::describe(status), Clock::shared().now());
    } else {
      std::optional<qint64> fileSize;
      if (info.isFile()) fileSize = info.size();
      // The time limit does not interrupt this call. A slow file keeps the queue busy, and the
      // limits of requests waiting behind it are already running.
      const AudioFileReading reading = reader->read(path);
      record = recordFromReading(reading, path, fallbackTitle, fileSize, Clock::shared().now());
    }
    Dispatch::mainAsync(context, [finish, record]() { finish(record); });
  });

  // Zero is a real limit here, not a way to switch it off.
  if (std::isfinite(timeout) && timeout >= 0) {
    // Clamped to the largest int, since a larger value could not be cast: 2.5 seconds become 2500,
    // and very long limits end at about 24.8 days.
    const double ms = std::min(timeout * 1000.0, 2147483647.0);
    Clock::shared().callAfter(int(ms), context, [finish, path, fallbackTitle]() {
      finish(errorRecord(
          path, fallbackTitle,
          QCoreApplication::translate("AudioMetadataExtractor", "Metadata extraction timed out"),
          Clock::shared().now()));
    });
  }
}
