// SPDX-License-Identifier: GPL-3.0-or-later
// The entry point of libzelkora_audiotags.so: audio tags and stream data read with TagLib.

#include <taglib/aifffile.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/flacpicture.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/oggfile.h>
#include <taglib/tpropertymap.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>
#include <taglib/xiphcomment.h>

#include <QCoreApplication>
#include <QFile>

#include "Platform/AudioTagReader.h"

namespace {

QString toQString(const TagLib::String& s) { return QString::fromStdString(s.to8Bit(true)); }

QByteArray toBytes(const TagLib::ByteVector& v) { return QByteArray(v.data(), int(v.size())); }

AudioMetadataItem textItem(const QString& commonKey, const QString& identifier,
                           const std::optional<QString>& value) {
  AudioMetadataItem item;
  item.commonKey = commonKey;
  if (!identifier.isEmpty()) item.identifier = identifier;
  item.stringValue = value;
  return item;
}

std::optional<QString> firstValue(const TagLib::PropertyMap& map, const char* key) {
  const auto it = map.find(key);
  if (it == map.end() || it->second.isEmpty()) return std::nullopt;
  return toQString(it->second.front());
}

// The first front cover (else the first picture) of the formats that carry pictures.
std::optional<QByteArray> pictureOf(TagLib::File* file) {
  auto fromId3 = [](TagLib::ID3v2::Tag* tag) -> std::optional<QByteArray> {
    if (!tag) return std::nullopt;
    const auto frames = tag->frameListMap()["APIC"];
    std::optional<QByteArray> first;
    for (auto* frame : frames) {
      auto* picture = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame*>(frame);
      if (!picture) continue;
      if (picture->type() == TagLib::ID3v2::AttachedPictureFrame::FrontCover) {
        return toBytes(picture->picture());
      }
      if (!first) first = toBytes(picture->picture());
    }
    return first;
  };
  auto fromPictures =
      [](const TagLib::List<TagLib::FLAC::Picture*>& pictures) -> std::optional<QByteArray> {
    std::optional<QByteArray> first;
    for (auto* picture : pictures) {
      if (picture->type() == TagLib::FLAC::Picture::FrontCover) return toBytes(picture->data());
      if (!first) first = toBytes(picture->data());
    }
    return first;
  };
  if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(file)) return fromId3(mpeg->ID3v2Tag());
  if (auto* wav = dynamic_cast<TagLib::RIFF::WAV::File*>(file)) return fromId3(wav->ID3v2Tag());
  if (auto* aiff = dynamic_cast<TagLib::RIFF::AIFF::File*>(file)) return fromId3(aiff->tag());
  if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(file))
    return fromPictures(flac->pictureList());
  if (auto* vorbis = dynamic_cast<TagLib::Ogg::Vorbis::File*>(file)) {
    if (vorbis->tag()) return fromPictures(vorbis->tag()->pictureList());
  }
  if (auto* mp4 = dynamic_cast<TagLib::MP4::File*>(file)) {
    auto* tag = mp4->tag();
    if (tag && tag->contains("covr")) {
      const auto covers = tag->item("covr").toCoverArtList();
      if (!covers.isEmpty()) return toBytes(covers.front().data());
    }
  }
  return std::nullopt;
}

}  // namespace

class TagLibFileReader : public AudioTagReader {
 public:
  AudioFileReading read(const QString& path) override;
};

AudioFileReading TagLibFileReader::read(const QString& path) {
  AudioFileReading reading;
  const QByteArray encoded = QFile::encodeName(path);
  TagLib::FileRef ref(encoded.constData(), true, TagLib::AudioProperties::Average);
  if (ref.isNull() || !ref.file() || !ref.file()->isValid()) {
    reading.errorMessage =
        QCoreApplication::translate("TagLibFileReader", "The file couldn’t be opened as audio.");
    return reading;
  }
  TagLib::File* file = ref.file();
  const TagLib::AudioProperties* properties = file->audioProperties();
  if (!properties || (properties->sampleRate() <= 0 && properties->lengthInMilliseconds() <= 0)) {
    // TagLib accepts some files by their name alone; without a stream they are not audio.
    reading.errorMessage =
        QCoreApplication::translate("TagLibFileReader", "The file couldn’t be opened as audio.");
    return reading;
  }
  const bool isMp4 = dynamic_cast<TagLib::MP4::File*>(file) != nullptr;
  const TagLib::PropertyMap map = file->properties();

  auto& items = reading.commonMetadata;
  if (auto title = firstValue(map, "TITLE")) items << textItem(AudioCommonKey::title, {}, title);
  if (auto artist = firstValue(map, "ARTIST")) {
    items << textItem(AudioCommonKey::artist, {}, artist);
  }
  if (auto album = firstValue(map, "ALBUM")) {
    items << textItem(AudioCommonKey::albumName, {}, album);
  }
  if (auto genre = firstValue(map, "GENRE")) items << textItem(AudioCommonKey::type, {}, genre);
  if (auto date = firstValue(map, "DATE")) {
    items << textItem(AudioCommonKey::creationDate, {}, date);
  }
  if (auto picture = pictureOf(file)) {
    AudioMetadataItem item;
    item.commonKey = AudioCommonKey::artwork;
    item.dataValue = *picture;
    items << item;
  }
  const QString& other = AudioCommonKey::formatSpecific;
  if (isMp4) {
    auto* tag = static_cast<TagLib::MP4::File*>(file)->tag();
    auto number = [&](const char* atom, const QString& identifier) {
      if (!tag || !tag->contains(atom)) return;
      AudioMetadataItem item;
      item.commonKey = other;
      item.identifier = identifier;
      item.numberValue = tag->item(atom).toIntPair().first;
      items << item;
    };
    number("trkn", AudioItemIdentifier::iTunesTrackNumber);
    number("disk", AudioItemIdentifier::iTunesDiscNumber);
    if (auto composer = firstValue(map, "COMPOSER")) {
      items << textItem(other, AudioItemIdentifier::iTunesComposer, composer);
    }
    if (auto comment = firstValue(map, "COMMENT")) {
      items << textItem(other, AudioItemIdentifier::iTunesUserComment, comment);
    }
  } else {
    if (auto track = firstValue(map, "TRACKNUMBER")) {
      items << textItem(other, AudioItemIdentifier::id3TrackNumber, track);
    }
    if (auto disc = firstValue(map, "DISCNUMBER")) {
      items << textItem(other, AudioItemIdentifier::id3PartOfASet, disc);
    }
    if (auto composer = firstValue(map, "COMPOSER")) {
      items << textItem(other, AudioItemIdentifier::id3Composer, composer);
    }
    if (auto comment = firstValue(map, "COMMENT")) {
      items << textItem(other, AudioItemIdentifier::id3Comments, comment);
    }
  }

  {
    reading.duration = properties->lengthInMilliseconds() / 1000.0;
    reading.hasAudioTrack = properties->channels() > 0 || properties->sampleRate() > 0;
    if (reading.hasAudioTrack) {
      reading.estimatedDataRate = float(properties->bitrate()) * 1000.0f;
      if (properties->sampleRate() > 0) {
        reading.sampleRate = double(properties->sampleRate());
        reading.channels = properties->channels();
      }
    }
  }
  return reading;
}

extern "C" Q_DECL_EXPORT AudioTagReader* zelkora_make_audio_tag_reader() {
  return new TagLibFileReader;
}
