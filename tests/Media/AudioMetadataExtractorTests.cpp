// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/tpropertymap.h>
#include <taglib/wavfile.h>

#include <QFile>
#include <QFileInfo>
#include <QSemaphore>

#include "Base/Clock.h"
#include "Media/AudioMetadataExtractor.h"
#include "Media/AudioMetadataService.h"
#include "Platform/Linux/TagLibAudioTagReader.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/MediaTestFiles.h"
#include "Support/TestEnvironment.h"

namespace {

// Passing std::nullopt as text builds an item that is there but has no value. That differs from
// leaving the item out, because such an item can clear a field set earlier.
AudioMetadataItem common(const QString& key, std::optional<QString> text) {
  AudioMetadataItem item;
  item.commonKey = key;
  item.stringValue = std::move(text);
  return item;
}

// Format-specific items share one common key and are told apart by identifier alone. Text, number
// and data are separate slots: the ID3 track numbers below arrive as text, the iTunes ones as
// numbers.
AudioMetadataItem specific(const QString& identifier, std::optional<QString> text,
                           std::optional<qint64> number = std::nullopt,
                           std::optional<QByteArray> data = std::nullopt) {
  AudioMetadataItem item;
  item.commonKey = AudioCommonKey::formatSpecific;
  item.identifier = identifier;
  item.stringValue = std::move(text);
  item.numberValue = number;
  item.dataValue = std::move(data);
  return item;
}

// The common artwork item needs no identifier and gets {}; a format-specific cover needs one to be
// recognised.
AudioMetadataItem artwork(const QString& key, const std::optional<QString>& identifier,
                          const QByteArray& bytes) {
  AudioMetadataItem item;
  item.commonKey = key;
  item.identifier = identifier;
  item.dataValue = bytes;
  return item;
}

// No file is opened here: the items go straight into the record. The path supplies only the suffix
// that becomes the format MP3, while "Track 01" is the title that remains when no item brings a
// usable one.
AudioMetadata walk(const QList<AudioMetadataItem>& items) {
  AudioFileReading reading;
  reading.commonMetadata = items;
  return AudioMetadataExtractor::recordFromReading(reading, QStringLiteral("/m/Track 01.mp3"),
                                                   QStringLiteral("Track 01"), 1234,
                                                   QDateTime::currentDateTimeUtc());
}

// Absent bytes give an invalid size and undecodable ones an empty size, so comparing with a real
// size fails cleanly instead of dereferencing nothing.
QSize imageSize(const std::optional<QByteArray>& bytes) {
  return bytes ? QImage::fromData(*bytes).size() : QSize();
}

// Runs one request through a fresh service and waits for its record.
// Without an extractor, the program's (TagLib) reads the file.
AudioMetadata fetch(const QString& path, std::shared_ptr<AudioMetadataExtractor> extractor = {}) {
  if (!extractor)
    extractor = std::make_shared<AudioMetadataExtractor>(std::make_shared<TagLibAudioTagReader>());
  AudioMetadataService service(std::move(extractor));
  std::optional<AudioMetadata> result;
  service.fetchMetadata(QUrl::fromLocalFile(path), false, nullptr,
                        [&](const AudioMetadata& m) { result = m; });
  // The callback writes into the local result, so the wait comes before the return. If no record
  // arrives in time, the expectation fails and an empty record goes back, which lets the caller's
  // own checks still run.
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return result.has_value(); }));
  return result.value_or(AudioMetadata{});
}

}  // namespace

TEST(AudioMetadataExtractor, UntaggedItemsKeepTheFileNameTitleAndFormat) {
  const AudioMetadata m = walk({});
  EXPECT_EQ(m.title, QStringLiteral("Track 01"));
  EXPECT_EQ(m.format, QStringLiteral("MP3"));
  EXPECT_EQ(m.fileSize, 1234);
  EXPECT_FALSE(m.hasErrors);
  // Each optional is tested for presence, not value, so a track number or bitrate of 0 would also
  // fail here.
  EXPECT_FALSE(m.artist || m.album || m.year || m.trackNumber || m.bitrate || m.sampleRate);

  AudioFileReading none;
  const AudioMetadata bare = AudioMetadataExtractor::recordFromReading(
      none, QStringLiteral("/m/README"), QStringLiteral("README"), std::nullopt, {});
  // A path without a suffix still sets the format, but to an empty text. A reading that failed
  // leaves the format absent instead.
  EXPECT_EQ(bare.format, QString(""));
  EXPECT_TRUE(bare.format.has_value());
}

// Items are applied in order, and a later one overwrites an earlier one of the same key. What
// counts as "nothing" differs by field: a missing text clears the artist, an empty title is passed
// over, and a date without a year leaves the year as it was.
TEST(AudioMetadataExtractor, CommonKeyWalkTakesLastValues) {
  namespace Key = AudioCommonKey;
  const AudioMetadata m = walk({
      common(Key::title, QString("")), common(Key::artist, QString("First")),
      common(Key::artist, std::nullopt),  // no text: artist ends absent
      common(Key::albumName, QString("Album")), common(Key::type, QString("Jazz")),
      common(Key::creationDate, QString("2021-04-05")),
      common(Key::creationDate, QString("May 98")),  // no four digits: year stays 2021
  });
  EXPECT_EQ(m.title, QStringLiteral("Track 01"));
  EXPECT_FALSE(m.artist.has_value());
  EXPECT_EQ(m.album, QStringLiteral("Album"));
  EXPECT_EQ(m.genre, QStringLiteral("Jazz"));
  EXPECT_EQ(m.year, QStringLiteral("2021"));

  EXPECT_EQ(walk({common(Key::title, QString("")), common(Key::title, QString("Real"))}).title,
            QStringLiteral("Real"));
  // The year is the first four digits found in a row, without a check that the run ends there:
  // "123456" gives 1234, just as "2021-04-05" gives 2021.
  EXPECT_EQ(walk({common(Key::creationDate, QString("123456"))}).year, QStringLiteral("1234"));
}

TEST(AudioMetadataExtractor, TrackNumbersFromId3Texts) {
  namespace Id = AudioItemIdentifier;
  struct Case {
    QString text;
    std::optional<qint64> expected;
  };
  // The part before the slash must be a whole signed number. Blanks are not trimmed, so " 3" is
  // unreadable; "3 of 12" has no slash to cut at; "/5" leaves nothing before it; and the last text
  // is too large for a qint64.
  const Case cases[] = {{"3/12", 3},
                        {"07", 7},
                        {"-2", -2},
                        {"+4", 4},
                        {" 3", std::nullopt},
                        {"3 of 12", std::nullopt},
                        {"", std::nullopt},
                        {"/5", std::nullopt},
                        {"99999999999999999999", std::nullopt}};
  for (const Case& c : cases) {
    // An earlier number is overwritten, also by an unreadable one.
    const AudioMetadata m =
        walk({specific(Id::id3TrackNumber, QString("9")), specific(Id::id3TrackNumber, c.text),
              specific(Id::id3PartOfASet, c.text)});
    EXPECT_EQ(m.trackNumber, c.expected) << c.text.toStdString();
    EXPECT_EQ(m.discNumber, c.expected) << c.text.toStdString();
  }
  // An item without text leaves the number unchanged.
  EXPECT_EQ(
      walk({specific(Id::id3TrackNumber, QString("5")), specific(Id::id3TrackNumber, std::nullopt)})
          .trackNumber,
      5);
  // The iTunes numbers come from numberValue, and an item without a number leaves the field alone,
  // so the disc stays 2. Composer behaves differently: iTunes and ID3 items feed the same field,
  // and the last one clears it when it has no text.
  const AudioMetadata itunes = walk({specific(Id::iTunesTrackNumber, std::nullopt, 11),
                                     specific(Id::iTunesDiscNumber, std::nullopt, 2),
                                     specific(Id::iTunesDiscNumber, std::nullopt, std::nullopt),
                                     specific(Id::iTunesComposer, QString("C")),
                                     specific(Id::iTunesUserComment, QString("N")),
                                     specific(Id::id3Composer, std::nullopt)});
  EXPECT_EQ(itunes.trackNumber, 11);
  EXPECT_EQ(itunes.discNumber, 2);
  EXPECT_FALSE(itunes.composer.has_value());  // the last composer item had no text
  EXPECT_EQ(itunes.comment, QStringLiteral("N"));
}

TEST(AudioMetadataExtractor, ArtworkOrderAndReduction) {
  namespace Id = AudioItemIdentifier;
  // The two covers differ in size and colour, so comparing bytes shows which one won. The small
  // one also passes through reduction unchanged, which is what makes the exact comparison
  // possible.
  const QByteArray small = MediaTestFiles::encodedImage(QSize(200, 100), Qt::red);
  const QByteArray large = MediaTestFiles::encodedImage(QSize(1024, 512), Qt::blue);

  EXPECT_EQ(AudioMetadataExtractor::resizeArtwork(small), small);  // byte for byte
  const auto reduced = AudioMetadataExtractor::resizeArtwork(large);
  ASSERT_TRUE(reduced);
  EXPECT_TRUE(reduced->startsWith("\xFF\xD8"));  // JPEG
  // Both sides shrink by the same factor: 1024 by 512 divided by four is 256 by 128.
  EXPECT_EQ(imageSize(reduced), QSize(256, 128));
  // Bytes that cannot be decoded give no artwork at all; they are not handed back as they came.
  EXPECT_FALSE(AudioMetadataExtractor::resizeArtwork("not an image"));

  // A cover after the common artwork changes nothing; one before it is replaced.
  EXPECT_EQ(walk({artwork(AudioCommonKey::artwork, {}, small),
                  artwork(AudioCommonKey::formatSpecific, Id::iTunesCoverArt, large)})
                .artworkData,
            small);
  EXPECT_EQ(walk({artwork(AudioCommonKey::formatSpecific, Id::quickTimeArtwork, large),
                  artwork(AudioCommonKey::artwork, {}, small)})
                .artworkData,
            small);
  EXPECT_FALSE(walk({artwork(AudioCommonKey::artwork, {}, "garbage")}).artworkData);
}

TEST(AudioMetadataExtractor, TrackFactsAndReaderErrors) {
  AudioFileReading reading;
  reading.duration = 12.5;
  reading.hasAudioTrack = true;
  reading.estimatedDataRate = 128000.0f;
  reading.sampleRate = 48000;
  reading.channels = 2;
  AudioMetadata m = AudioMetadataExtractor::recordFromReading(reading, "/a/b.flac", "b", 9, {});
  EXPECT_EQ(m.duration, 12.5);
  // The reading holds bits per second, the record whole kilobits: 128000 / 1000 is 128.
  EXPECT_EQ(m.bitrate, 128);
  EXPECT_EQ(m.sampleRate, 48000.0);
  EXPECT_EQ(m.channels, 2);
  EXPECT_EQ(m.format, QStringLiteral("FLAC"));

  reading.estimatedDataRate = 999.9f;
  // The division is cut off, not rounded: 999.9 / 1000 becomes 0. The bitrate is still present,
  // which is not the same as an absent one.
  EXPECT_EQ(AudioMetadataExtractor::recordFromReading(reading, "/a/b.flac", "b", 9, {}).bitrate, 0);

  // The rate and channel values stay in the reading on purpose: without an audio track they must
  // be ignored, while the duration, which does not depend on the track, is kept.
  reading.hasAudioTrack = false;
  m = AudioMetadataExtractor::recordFromReading(reading, "/a/b.flac", "b", 9, {});
  EXPECT_EQ(m.duration, 12.5);
  EXPECT_FALSE(m.bitrate || m.sampleRate || m.channels);

  // An error message outweighs everything else in the reading. Even the size 9 and the suffix
  // passed in are left out of the record.
  reading.errorMessage = QStringLiteral("Cannot open");
  m = AudioMetadataExtractor::recordFromReading(reading, "/a/b.flac", "b", 9, {});
  EXPECT_TRUE(m.hasErrors);
  EXPECT_EQ(m.errorMessage, QStringLiteral("Cannot open"));
  EXPECT_FALSE(m.fileSize || m.format || m.duration);
}

TEST(AudioMetadataExtractor, ReadsTagsWrittenWithTagLibFromARealWav) {
  const QString path = MediaTestFiles::writeWav(QStringLiteral("Song.wav"), 1.0);
  ASSERT_FALSE(path.isEmpty());
  const QByteArray cover = MediaTestFiles::encodedImage(QSize(1024, 512), Qt::green);
  {
    // This scope closes the TagLib file before fetch opens the same path, so the reader meets the
    // finished file.
    TagLib::RIFF::WAV::File file(QFile::encodeName(path).constData());
    ASSERT_TRUE(file.isValid());
    TagLib::ID3v2::Tag* tag = file.ID3v2Tag();
    TagLib::PropertyMap map;
    map["TITLE"] = TagLib::String("Invoice Blues", TagLib::String::UTF8);
    map["ARTIST"] = TagLib::String("The Testers");
    map["ALBUM"] = TagLib::String("Fixtures");
    map["GENRE"] = TagLib::String("Jazz");
    map["DATE"] = TagLib::String("2021-04-05");
    map["TRACKNUMBER"] = TagLib::String("3/12");
    map["DISCNUMBER"] = TagLib::String("1/2");
    map["COMPOSER"] = TagLib::String("Someone");
    map["COMMENT"] = TagLib::String("Recorded in a test");
    tag->setProperties(map);
    auto* picture = new TagLib::ID3v2::AttachedPictureFrame;
    picture->setMimeType("image/png");
    picture->setType(TagLib::ID3v2::AttachedPictureFrame::FrontCover);
    picture->setPicture(TagLib::ByteVector(cover.constData(), uint(cover.size())));
    // The tag takes ownership of the frame, so the test must not delete it.
    tag->addFrame(picture);
    ASSERT_TRUE(file.save());
  }

  const AudioMetadata m = fetch(path);
  EXPECT_FALSE(m.hasErrors) << m.errorMessage.value_or(QString()).toStdString();
  EXPECT_EQ(m.title, QStringLiteral("Invoice Blues"));
  EXPECT_EQ(m.artist, QStringLiteral("The Testers"));
  EXPECT_EQ(m.album, QStringLiteral("Fixtures"));
  EXPECT_EQ(m.genre, QStringLiteral("Jazz"));
  EXPECT_EQ(m.year, QStringLiteral("2021"));
  EXPECT_EQ(m.trackNumber, 3);
  EXPECT_EQ(m.discNumber, 1);
  EXPECT_EQ(m.composer, QStringLiteral("Someone"));
  EXPECT_EQ(m.comment, QStringLiteral("Recorded in a test"));
  ASSERT_TRUE(m.duration);
  EXPECT_NEAR(*m.duration, 1.0, 0.01);
  // The text drops fractions, so this also needs a length of no less than one full second, which
  // the tolerance above would let through.
  EXPECT_EQ(m.formattedDuration(), QStringLiteral("0:01"));
  EXPECT_EQ(m.sampleRate, 44100.0);
  EXPECT_EQ(m.channels, 2);
  // Uncompressed sound: 44100 samples times 2 channels times 16 bits is 1411200 bits per second,
  // cut to 1411.
  EXPECT_EQ(m.bitrate, 1411);
  EXPECT_EQ(m.format, QStringLiteral("WAV"));
  // The size is taken from the disk now, because saving the tags and the cover made the file
  // larger than writeWav left it.
  EXPECT_EQ(m.fileSize, QFileInfo(path).size());
  EXPECT_EQ(m.source, path);
  EXPECT_FALSE(m.isRemote);
  EXPECT_EQ(imageSize(m.artworkData), QSize(256, 128));
}

TEST(AudioMetadataExtractor, UntaggedWavAndBrokenFiles) {
  const QString path = MediaTestFiles::writeWav(QStringLiteral("Track 01.wav"), 0.5, 22050, 1);
  AudioMetadata m = fetch(path);
  EXPECT_FALSE(m.hasErrors);
  EXPECT_EQ(m.title, QStringLiteral("Track 01"));
  EXPECT_FALSE(m.artist.has_value());
  EXPECT_EQ(m.channels, 1);
  EXPECT_EQ(m.sampleRate, 22050.0);

  // The test never creates this path. The record must still carry a title and source taken from
  // it, so that a failed file can be shown by name.
  const QString missing = TestEnvironment::home() + QStringLiteral("/gone/Deleted Song.mp3");
  m = fetch(missing);
  EXPECT_TRUE(m.hasErrors);
  EXPECT_EQ(m.errorMessage, QStringLiteral("File not found"));
  EXPECT_EQ(m.title, QStringLiteral("Deleted Song"));
  EXPECT_EQ(m.source, missing);

  const QString text = TestEnvironment::home() + QStringLiteral("/notes.mp3");
  QFile file(text);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("this is not audio at all");
  file.close();
  // Here the file exists, so the failure comes from reading it. The wording is left open and only
  // has to be non-empty; the size stays absent although the file has one.
  m = fetch(text);
  EXPECT_TRUE(m.hasErrors);
  EXPECT_TRUE(m.errorMessage && !m.errorMessage->isEmpty());
  EXPECT_EQ(m.title, QStringLiteral("notes"));
  EXPECT_FALSE(m.fileSize.has_value());
}

namespace {
// A reader that holds every reading until released.
class BlockingReader : public AudioTagReader {
 public:
  // Reports that reading has begun, then blocks until the test opens the gate. It has to run on
  // another thread than the test's, and each call needs one release of the gate before it can
  // return.
  AudioFileReading read(const QString&) override {
    started.release();
    gate.acquire();
    AudioFileReading reading;
    reading.commonMetadata << common(AudioCommonKey::title, QString("Late"));
    return reading;
  }
  QSemaphore started;
  QSemaphore gate;
};
}  // namespace

TEST(AudioMetadataExtractor, TimeLimitGivesTimedOutRecordWithoutPartialResult) {
  MemoryClock clock;
  // From here the time limit follows this clock, which moves only when the test advances it, so
  // the three seconds pass without real waiting.
  Clock::setShared(&clock);
  auto reader = std::make_shared<BlockingReader>();
  const QString path = MediaTestFiles::writeWav(QStringLiteral("Slow.wav"), 0.1);
  {
    AudioMetadataExtractor extractor(reader);
    int calls = 0;
    AudioMetadata result;
    extractor.extractMetadata(QUrl::fromLocalFile(path), 3.0, [&](const AudioMetadata& m) {
      ++calls;
      result = m;
    });
    // Waits in real time until the reader is inside read, so that the limit strikes a reading
    // under way and not one that has yet to start.
    ASSERT_TRUE(reader->started.tryAcquire(1, 5000));
    // 2999 ms is one short of the 3.0 second limit, and nothing may be reported yet. The next
    // millisecond reaches 3000, and the completion has run by the time advance returns, with no
    // event processing in between.
    clock.advance(2999);
    TestEnvironment::processEvents();
    EXPECT_EQ(calls, 0);
    clock.advance(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(result.hasErrors);
    EXPECT_EQ(result.errorMessage, QStringLiteral("Metadata extraction timed out"));
    EXPECT_EQ(result.title, QStringLiteral("Slow"));
    EXPECT_FALSE(result.fileSize.has_value());
    // The late reading is dropped.
    reader->gate.release();
    TestEnvironment::processEvents();
    // The condition is never true, so this simply keeps events running for about 100 ms, giving
    // the released reading a chance to arrive. A second completion would raise calls to 2.
    TestEnvironment::waitUntil([] { return false; }, 100);
    EXPECT_EQ(calls, 1);
  }
  // The clock is a local variable, so the shared pointer to it is withdrawn before it goes away,
  // and after the extractor that used it is gone.
  Clock::setShared(nullptr);
}
