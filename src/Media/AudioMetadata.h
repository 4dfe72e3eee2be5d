// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

// What one audio file holds: its tags, its technical data, where and when it was read, and
// whether reading it failed. Built once and never changed; a new reading is a new record.
struct AudioMetadata {
  QString title;
  std::optional<QString> artist;
  std::optional<QString> album;
  std::optional<double> duration;  // seconds
  std::optional<QByteArray> artworkData;
  std::optional<qint64> trackNumber;
  std::optional<qint64> discNumber;
  std::optional<QString> year;
  std::optional<QString> genre;
  std::optional<QString> composer;
  std::optional<qint64> bitrate;  // kbit/s
  std::optional<double> sampleRate;
  std::optional<qint64> channels;
  std::optional<QString> format;
  std::optional<qint64> fileSize;
  std::optional<QString> comment;
  QString source;
  bool isRemote = false;
  QDateTime extractedAt;
  bool hasErrors = false;
  std::optional<QString> errorMessage;

  // The duration as "m:ss", or "h:mm:ss" from one hour on; absent without a duration.
  std::optional<QString> formattedDuration() const;

  bool operator==(const AudioMetadata& other) const;
  bool operator!=(const AudioMetadata& other) const { return !(*this == other); }

  // JSON form: the field names as keys; absent fields are left out. `extractedAt` is written
  // as an ISO 8601 text with milliseconds and `artworkData` as base64.
  QJsonObject toJson() const;
  // Fails (nullopt, with the offending key in `error`) when a required key is missing or a
  // value has the wrong type; null counts as absent for the optional keys.
  static std::optional<AudioMetadata> fromJson(const QJsonObject& object, QString* error = nullptr);
};
