// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

// The player of one audio or video file for a window that shows it: its sound, its pictures,
// its position and length. Main thread; the callbacks come on the main thread too.
class MediaPlayback {
 public:
  struct Callbacks {
    // The playing state, position, length, whether it has pictures, or the error changed.
    std::function<void()> changed;
    // A new picture of the video.
    std::function<void(const QImage& frame)> frame;
  };
  virtual ~MediaPlayback() = default;
  virtual void setCallbacks(Callbacks callbacks) = 0;
  virtual void play() = 0;
  virtual void pause() = 0;
  virtual void stop() = 0;
  virtual void seek(double seconds) = 0;
  virtual bool isPlaying() const = 0;
  // Seconds.
  virtual double position() const = 0;
  // Seconds; 0 while not known.
  virtual double duration() const = 0;
  virtual bool hasVideo() const = 0;
  // Played to its end (and stopped there).
  virtual bool atEnd() const = 0;
  // What went wrong, for the user; empty while nothing did.
  virtual QString error() const = 0;
};

// Opens players. The process-wide factory is set at start-up or by a test (not owned).
class MediaPlaybackFactory {
 public:
  virtual ~MediaPlaybackFactory() = default;
  static MediaPlaybackFactory* shared();
  static void setShared(MediaPlaybackFactory* factory);

  // A player of the file at `url`; null, with `error` for the user, when it cannot be opened.
  virtual std::unique_ptr<MediaPlayback> create(const QUrl& url, QString* error) = 0;
};
