// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "Media/AudioMetadata.h"

namespace {

AudioMetadata minimalRecord() {
  AudioMetadata m;
  m.title = QStringLiteral("Track 01");
  m.source = QStringLiteral("/music/Track 01.mp3");
  // The odd 123 milliseconds make a round trip fail if the encoding keeps only whole seconds.
  m.extractedAt = QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC);
  return m;
}

AudioMetadata fullRecord() {
  AudioMetadata m = minimalRecord();
  m.artist = QStringLiteral("Artist");
  m.album = QStringLiteral("Album");
  m.duration = 187.25;
  // The length is given because the data contains a zero byte; without it QByteArray would stop
  // there and drop the last two bytes.
  m.artworkData = QByteArray("\x89PNG\r\n\x1a\n\0\1", 10);
  m.trackNumber = 3;
  m.discNumber = 1;
  m.year = QStringLiteral("2021");
  m.genre = QStringLiteral("Jazz");
  m.composer = QStringLiteral("Composer");
  m.bitrate = 320;
  m.sampleRate = 44100;
  m.channels = 2;
  m.format = QStringLiteral("MP3");
  m.fileSize = 5'000'000'000;
  m.comment = QStringLiteral("Comment");
  // hasErrors stays false here, so the message must survive encoding by itself.
  m.errorMessage = QStringLiteral("kept even without errors");
  return m;
}

}  // namespace

TEST(AudioMetadataRecord, FormattedDurationAsClockText) {
  struct Case {
    std::optional<double> seconds;
    std::optional<QString> expected;
  };
  // Seconds are cut off, not rounded, so 59.9 stays 0:59. Hours appear from 3600 on and do not
  // roll over into days: 90000 / 3600 gives 25:00:00.
  const Case cases[] = {
      {std::nullopt, std::nullopt},        {0.0, QStringLiteral("0:00")},
      {59.9, QStringLiteral("0:59")},      {60.0, QStringLiteral("1:00")},
      {3599.99, QStringLiteral("59:59")},  {3600.0, QStringLiteral("1:00:00")},
      {3661.0, QStringLiteral("1:01:01")}, {90000.0, QStringLiteral("25:00:00")},
  };
  for (const Case& c : cases) {
    AudioMetadata m = minimalRecord();
    m.duration = c.seconds;
    EXPECT_EQ(m.formattedDuration(), c.expected) << (c.seconds ? *c.seconds : -1);
  }
  // Indefinite lengths give some text rather than failing.
  AudioMetadata m = minimalRecord();
  // Converting infinity or NaN to an integer is undefined in C++, so neither may reach such a
  // conversion. The exact text is left open.
  m.duration = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(m.formattedDuration().has_value());
  m.duration = std::nan("");
  EXPECT_TRUE(m.formattedDuration().has_value());
}

TEST(AudioMetadataRecord, MinimalRecordEncodesOnlyRequiredKeysAndRoundTrips) {
  const AudioMetadata m = minimalRecord();
  const QJsonObject json = m.toJson();
  QStringList keys = json.keys();
  keys.sort();
  // Absent optional fields are left out altogether, not written as null.
  EXPECT_EQ(keys, (QStringList{"extractedAt", "hasErrors", "isRemote", "source", "title"}));
  const auto decoded = AudioMetadata::fromJson(json);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, m);
}

TEST(AudioMetadataRecord, FullRecordRoundTripsThroughJsonText) {
  const AudioMetadata m = fullRecord();
  const QByteArray text = QJsonDocument(m.toJson()).toJson();
  const auto decoded = AudioMetadata::fromJson(QJsonDocument::fromJson(text).object());
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, m);
  // This size does not fit in 32 bits, but a JSON number held as a double still carries it
  // exactly.
  EXPECT_EQ(decoded->fileSize, 5'000'000'000);
}

TEST(AudioMetadataRecord, DecodingRulesForMissingNullAndMistypedKeys) {
  QJsonObject json = fullRecord().toJson();
  // For an optional key, null reads the same as a missing key, and unknown keys are ignored.
  json.insert(QStringLiteral("artist"), QJsonValue::Null);
  json.insert(QStringLiteral("unknownKey"), 42);
  auto decoded = AudioMetadata::fromJson(json);
  ASSERT_TRUE(decoded);
  EXPECT_FALSE(decoded->artist.has_value());
  EXPECT_EQ(decoded->album, QStringLiteral("Album"));

  for (const char* required : {"title", "source", "isRemote", "extractedAt", "hasErrors"}) {
    QJsonObject missing = minimalRecord().toJson();
    missing.remove(QLatin1String(required));
    QString error;
    EXPECT_FALSE(AudioMetadata::fromJson(missing, &error)) << required;
    // The error is the bare name of the offending key, for a missing key as well as a mistyped
    // one.
    EXPECT_EQ(error, QLatin1String(required));
  }
  QJsonObject mistyped = minimalRecord().toJson();
  // A wrong type fails the whole record, even for an optional key: the text "3" is not converted
  // to a number.
  mistyped.insert(QStringLiteral("trackNumber"), QStringLiteral("3"));
  QString error;
  EXPECT_FALSE(AudioMetadata::fromJson(mistyped, &error));
  EXPECT_EQ(error, QStringLiteral("trackNumber"));
  mistyped = minimalRecord().toJson();
  // A fraction is refused, not cut to 2.
  mistyped.insert(QStringLiteral("channels"), 2.5);
  EXPECT_FALSE(AudioMetadata::fromJson(mistyped));
}

TEST(AudioMetadataRecord, EqualityComparesEveryField) {
  const AudioMetadata a = fullRecord();
  AudioMetadata b = a;
  EXPECT_EQ(a, b);
  b.extractedAt = a.extractedAt.addMSecs(1);
  EXPECT_NE(a, b);
  b = a;
  b.artist.reset();
  EXPECT_NE(a, b);
  b = a;
  // QByteArray shares its data between copies until one is changed; append detaches b's copy, so a
  // keeps its own bytes.
  b.artworkData->append('x');
  EXPECT_NE(a, b);
}
