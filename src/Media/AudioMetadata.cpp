// SPDX-License-Identifier: GPL-3.0-or-later
#include "Media/AudioMetadata.h"

#include <QJsonValue>
#include <cmath>
#include <limits>

// Fractions of a second are dropped, not rounded: 3725.9 becomes 3725, which is 1 hour, 2 minutes
// and 5 seconds, shown as 1:02:05. A length of 65 shows as 1:05.
std::optional<QString> AudioMetadata::formattedDuration() const {
  if (!duration) return std::nullopt;
  const double value = *duration;
  // An indefinite or out-of-range length has no clock text that means anything: show 0:00.
  qint64 t = 0;
  // The bound lies just under the largest qint64, about 9.22e18; converting a double beyond that
  // range is undefined.
  if (std::isfinite(value) && std::fabs(value) < 9.2e18) t = static_cast<qint64>(std::trunc(value));
  const qint64 m = (t % 3600) / 60;
  const qint64 s = t % 60;
  if (t < 3600) {
    return QString::asprintf("%lld:%02lld", static_cast<long long>(m), static_cast<long long>(s));
  }
  return QString::asprintf("%lld:%02lld:%02lld", static_cast<long long>(t / 3600),
                           static_cast<long long>(m), static_cast<long long>(s));
}

// The extraction time takes part, so two readings of the same audio taken at different moments
// compare unequal.
bool AudioMetadata::operator==(const AudioMetadata& o) const {
  return title == o.title && artist == o.artist && album == o.album && duration == o.duration &&
         artworkData == o.artworkData && trackNumber == o.trackNumber &&
         discNumber == o.discNumber && year == o.year && genre == o.genre &&
         composer == o.composer && bitrate == o.bitrate && sampleRate == o.sampleRate &&
         channels == o.channels && format == o.format && fileSize == o.fileSize &&
         comment == o.comment && source == o.source && isRemote == o.isRemote &&
         extractedAt == o.extractedAt && hasErrors == o.hasErrors && errorMessage == o.errorMessage;
}

namespace {

// The put helpers leave out the key of an empty optional instead of writing null; Reader takes
// either as absent.
void putText(QJsonObject& o, const char* key, const std::optional<QString>& v) {
  if (v) o.insert(QLatin1String(key), *v);
}
void putInt(QJsonObject& o, const char* key, const std::optional<qint64>& v) {
  if (v) o.insert(QLatin1String(key), *v);
}
void putDouble(QJsonObject& o, const char* key, const std::optional<double>& v) {
  if (v) o.insert(QLatin1String(key), *v);
}

// Reads typed values from one JSON object and remembers the first key that failed. Reading goes on
// after a failure, so the caller checks failed() once at the end. The object is held by reference
// and must outlive the reader.
struct Reader {
  const QJsonObject& object;
  QString failedKey;

  bool failed() const { return !failedKey.isEmpty(); }
  // The value under `key`, or nullptr-like undefined/null for absent.
  QJsonValue get(const char* key, bool required) {
    const QJsonValue value = object.value(QLatin1String(key));
    // Null counts as missing for a required key. Only the first failure is kept, so the order of
    // reads decides which key is reported.
    if (required && (value.isUndefined() || value.isNull()) && failedKey.isEmpty()) {
      failedKey = QLatin1String(key);
    }
    return value;
  }
  void fail(const char* key) {
    if (failedKey.isEmpty()) failedKey = QLatin1String(key);
  }
  std::optional<QString> text(const char* key, bool required = false) {
    const QJsonValue v = get(key, required);
    if (v.isUndefined() || v.isNull()) return std::nullopt;
    if (!v.isString()) {
      fail(key);
      return std::nullopt;
    }
    return v.toString();
  }
  std::optional<double> number(const char* key) {
    const QJsonValue v = get(key, false);
    if (v.isUndefined() || v.isNull()) return std::nullopt;
    if (!v.isDouble()) {
      fail(key);
      return std::nullopt;
    }
    return v.toDouble();
  }
  std::optional<qint64> integer(const char* key) {
    const QJsonValue v = get(key, false);
    if (v.isUndefined() || v.isNull()) return std::nullopt;
    const double d = v.toDouble();
    if (!v.isDouble() || std::trunc(d) != d || std::fabs(d) > 9.2e18) {
      fail(key);
      return std::nullopt;
    }
    // Taken from the JSON value and not from d, as a double cannot hold every integer above 2^53
    // exactly.
    return v.toInteger();
  }
  std::optional<bool> flag(const char* key) {
    // Flags have no optional form: an absent one fails the whole read.
    const QJsonValue v = get(key, true);
    if (v.isUndefined() || v.isNull()) return std::nullopt;
    if (!v.isBool()) {
      fail(key);
      return std::nullopt;
    }
    return v.toBool();
  }
};

}  // namespace

QJsonObject AudioMetadata::toJson() const {
  QJsonObject o;
  o.insert(QStringLiteral("title"), title);
  putText(o, "artist", artist);
  putText(o, "album", album);
  putDouble(o, "duration", duration);
  if (artworkData)
    o.insert(QStringLiteral("artworkData"), QString::fromLatin1(artworkData->toBase64()));
  putInt(o, "trackNumber", trackNumber);
  putInt(o, "discNumber", discNumber);
  putText(o, "year", year);
  putText(o, "genre", genre);
  putText(o, "composer", composer);
  putInt(o, "bitrate", bitrate);
  putDouble(o, "sampleRate", sampleRate);
  putInt(o, "channels", channels);
  putText(o, "format", format);
  putInt(o, "fileSize", fileSize);
  putText(o, "comment", comment);
  o.insert(QStringLiteral("source"), source);
  o.insert(QStringLiteral("isRemote"), isRemote);
  // Written in UTC with milliseconds, the format fromJson parses, so the moment survives a round
  // trip whatever the local time zone.
  o.insert(QStringLiteral("extractedAt"), extractedAt.toUTC().toString(Qt::ISODateWithMs));
  o.insert(QStringLiteral("hasErrors"), hasErrors);
  putText(o, "errorMessage", errorMessage);
  return o;
}

// Returns nullopt if any key is missing, mistyped or unparsable, and puts that key's name in error
// when error is not null. Unknown keys are ignored.
std::optional<AudioMetadata> AudioMetadata::fromJson(const QJsonObject& object, QString* error) {
  Reader r{object, {}};
  AudioMetadata m;
  const auto title = r.text("title", true);
  m.artist = r.text("artist");
  m.album = r.text("album");
  m.duration = r.number("duration");
  if (const auto art = r.text("artworkData")) {
    // By default Qt skips invalid Base64 characters; aborting instead turns damaged artwork into a
    // failure rather than wrong bytes.
    auto decoded =
        QByteArray::fromBase64Encoding(art->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (decoded) {
      m.artworkData = *decoded;
    } else {
      r.fail("artworkData");
    }
  }
  m.trackNumber = r.integer("trackNumber");
  m.discNumber = r.integer("discNumber");
  m.year = r.text("year");
  m.genre = r.text("genre");
  m.composer = r.text("composer");
  m.bitrate = r.integer("bitrate");
  m.sampleRate = r.number("sampleRate");
  m.channels = r.integer("channels");
  m.format = r.text("format");
  m.fileSize = r.integer("fileSize");
  m.comment = r.text("comment");
  const auto source = r.text("source", true);
  const auto isRemote = r.flag("isRemote");
  const auto extractedAt = r.text("extractedAt", true);
  if (extractedAt) {
    m.extractedAt = QDateTime::fromString(*extractedAt, Qt::ISODateWithMs);
    // A string that is present but not a date fails under the same key as a missing one.
    if (!m.extractedAt.isValid()) r.fail("extractedAt");
  }
  const auto hasErrors = r.flag("hasErrors");
  m.errorMessage = r.text("errorMessage");
  if (r.failed()) {
    if (error) *error = r.failedKey;
    return std::nullopt;
  }
  // The required optionals are dereferenced only after the failed() check, because an empty one
  // always leaves a failed key behind.
  m.title = *title;
  m.source = *source;
  m.isRemote = *isRemote;
  m.hasErrors = *hasErrors;
  return m;
}
