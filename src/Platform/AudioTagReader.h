// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// One tagged item of an audio file. Items the tag formats share carry a common key (see
// AudioCommonKey); the others carry the identifier of their format's own tag.
struct AudioMetadataItem {
  std::optional<QString> commonKey;
  std::optional<QString> identifier;
  std::optional<QString> stringValue;
  std::optional<qint64> numberValue;
  std::optional<QByteArray> dataValue;
};

namespace AudioCommonKey {
inline const QString title = QStringLiteral("title");
inline const QString artist = QStringLiteral("artist");
inline const QString albumName = QStringLiteral("albumName");
inline const QString type = QStringLiteral("type");
inline const QString creationDate = QStringLiteral("creationDate");
inline const QString artwork = QStringLiteral("artwork");
// The key of an item that only its own format knows; its identifier says what it is.
inline const QString formatSpecific = QStringLiteral("formatSpecific");
}  // namespace AudioCommonKey

namespace AudioItemIdentifier {
inline const QString id3TrackNumber = QStringLiteral("id3/TRCK");
inline const QString id3PartOfASet = QStringLiteral("id3/TPOS");
inline const QString id3Composer = QStringLiteral("id3/TCOM");
inline const QString id3Comments = QStringLiteral("id3/COMM");
inline const QString iTunesTrackNumber = QStringLiteral("itsk/trkn");
inline const QString iTunesDiscNumber = QStringLiteral("itsk/disk");
inline const QString iTunesComposer = QStringLiteral("itsk/\u00a9wrt");
inline const QString iTunesUserComment = QStringLiteral("itsk/\u00a9cmt");
inline const QString iTunesCoverArt = QStringLiteral("itsk/covr");
inline const QString quickTimeArtwork = QStringLiteral("mdta/com.apple.quicktime.artwork");
}  // namespace AudioItemIdentifier

// What a reader found in one audio file.
struct AudioFileReading {
  // Set when the file's tags or streams could not be read at all.
  std::optional<QString> errorMessage;
  QList<AudioMetadataItem> commonMetadata;
  std::optional<double> duration;  // seconds
  bool hasAudioTrack = false;
  // Of the first audio track.
  std::optional<float> estimatedDataRate;  // bits per second
  std::optional<double> sampleRate;        // hertz
  std::optional<qint64> channels;
};

// Reads the tags and technical data of an audio file. Called on a worker thread; an
// implementation must be safe to call from several threads.
class AudioTagReader {
 public:
  virtual ~AudioTagReader() = default;
  virtual AudioFileReading read(const QString& path) = 0;
};
