// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QStringList>
#include <QUrl>
#include <atomic>
#include <functional>
#include <optional>

#include "Platform/AudioPlayback.h"
#include "Platform/MediaPlayback.h"

// One buffer of 16-bit signed mono PCM playing through the default audio output. Main thread.
class PcmOutput {
 public:
  virtual ~PcmOutput() = default;
  // Starts playing. `ended` may come before this returns.
  virtual void start() = 0;
  virtual void suspend() = 0;
  virtual void resume() = 0;
};

// The kind of stream a media file must hold to be read.
enum class MediaTrack { Any, Audio, Video };

// What the multimedia library (libzelkora_multimedia.so: Qt Multimedia and GStreamer, with the
// sound server's client libraries they bring in) gives the program, which opens it when a sound
// or film is first played or a media file first read (see MultimediaLibrary). The objects it
// makes belong to the caller.
struct MultimediaModule {
  // The elements of GStreamer that Qt Multimedia's backend needs and this machine lacks (found
  // once per process); players must not be made while any is missing.
  QStringList (*missingBackendElements)();
  // A player of the local audio file `url` lasting `duration` seconds; nothing loads before its
  // prepareToPlay() or play().
  AudioPlayback* (*makeAudioPlayback)(const QUrl& url, double duration);
  // A player of the local audio or video file `url` for a window.
  MediaPlayback* (*makeMediaPlayback)(const QUrl& url);
  // An output of `pcm` at `sampleRate`, for start(); `ended` comes on the main thread once, with
  // true when it was played to its end, false when the output failed. Null when there is no
  // output device. Deleting the output stops it (`ended` does not come then); `ended` may delete
  // it.
  PcmOutput* (*makePcmOutput)(const QByteArray& pcm, int sampleRate,
                              std::function<void(bool)> ended);
  // Reading local files with GStreamer alone (its base elements; no player of Qt's), on any
  // thread. Each call opens the file afresh and gives up once `cancelled` (may be null) is true
  // or 30 seconds have passed. The playing time in seconds of a file with a stream of the kind
  // `required` (0 when the file does not tell), or nullopt with a message in `error`.
  std::optional<double> (*mediaDuration)(const QString& path, MediaTrack required, QString* error,
                                         const std::atomic<bool>* cancelled);
  // The frame shown at `seconds` (the first one when `seconds` is within `toleranceSeconds` of
  // the start, the last of the file when the file ends before), turned as the video is meant
  // to be shown and scaled down to fit `maxSize`; a null image with a message in `error`.
  QImage (*videoFrameNear)(const QString& path, double seconds, double toleranceSeconds,
                           const QSize& maxSize, QString* error,
                           const std::atomic<bool>* cancelled);
};

#define ZELKORA_MULTIMEDIA_LIBRARY "libzelkora_multimedia.so"
// extern "C" const MultimediaModule* zelkora_multimedia_module();
#define ZELKORA_MULTIMEDIA_SYMBOL "zelkora_multimedia_module"
