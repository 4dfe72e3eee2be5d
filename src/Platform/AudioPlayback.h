// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

// An error of the media layer: a domain, a code and a readable description.
struct MediaError {
  QString domain;
  int code = 0;
  QString description;
};

namespace FileError {
inline const QString domain = QStringLiteral("ZelkoraFileErrorDomain");
constexpr int fileReadNoPermission = 257;
constexpr int fileReadNoSuchFile = 260;
}  // namespace FileError

// The player of one audio file. Its callbacks may arrive on any thread.
class AudioPlayback {
 public:
  struct Callbacks {
    std::function<void(bool successfully)> finished;
    // `error` is null when the engine gave none.
    std::function<void(const MediaError* error)> decodeError;
  };
  virtual ~AudioPlayback() = default;
  virtual void setCallbacks(Callbacks callbacks) = 0;
  virtual void prepareToPlay() = 0;
  virtual void play() = 0;
  virtual void pause() = 0;
  virtual void stop() = 0;
  virtual double duration() const = 0;
  virtual double currentTime() const = 0;
};

// Opens players; fails (nullptr and `error`) when the contents cannot be played.
class AudioPlaybackFactory {
 public:
  virtual ~AudioPlaybackFactory() = default;
  virtual std::unique_ptr<AudioPlayback> create(const QUrl& url, MediaError* error) = 0;
};
