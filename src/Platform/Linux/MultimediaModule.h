// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QStringList>
#include <QUrl>
#include <functional>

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

// What the multimedia library (libzelkora_multimedia.so: Qt Multimedia and GStreamer, with the
// sound server's client libraries they bring in) gives the program, which opens it when a sound
// or film is first played (see MultimediaLibrary). The objects it makes belong to the caller.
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
};

#define ZELKORA_MULTIMEDIA_LIBRARY "libzelkora_multimedia.so"
// extern "C" const MultimediaModule* zelkora_multimedia_module();
#define ZELKORA_MULTIMEDIA_SYMBOL "zelkora_multimedia_module"
