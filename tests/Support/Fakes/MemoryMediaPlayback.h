// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QList>

#include "Platform/MediaPlayback.h"

// A player that plays nothing: its position is set by hand and pictures are sent when told.
class MemoryMediaPlayback : public MediaPlayback {
 public:
  MemoryMediaPlayback(double duration, bool video) : m_duration(duration), m_video(video) {}
  void setCallbacks(Callbacks callbacks) override { m_callbacks = std::move(callbacks); }
  void play() override {
    playing = true;
    changed();
  }
  void pause() override {
    playing = false;
    changed();
  }
  void stop() override {
    stopped = true;
    at = 0;
    playing = false;
    changed();
  }
  void seek(double seconds) override {
    at = seconds;
    changed();
  }
  bool isPlaying() const override { return playing; }
  double position() const override { return at; }
  double duration() const override { return m_duration; }
  bool hasVideo() const override { return m_video; }
  bool atEnd() const override { return false; }
  QString error() const override { return failure; }

  void sendFrame(const QImage& frame) {
    if (m_callbacks.frame) m_callbacks.frame(frame);
  }
  void fail(const QString& message) {
    failure = message;
    changed();
  }

  bool playing = false;
  bool stopped = false;
  double at = 0;  // seconds
  QString failure;

 private:
  void changed() {
    if (m_callbacks.changed) m_callbacks.changed();
  }
  double m_duration;
  bool m_video;
  Callbacks m_callbacks;
};

// Opens MemoryMediaPlayback players for the registered files (length, pictures or not); other
// files fail with "The file cannot be played.".
class MemoryMediaPlaybackFactory : public MediaPlaybackFactory {
 public:
  struct File {
    double duration = 10;
    bool video = false;
  };
  std::unique_ptr<MediaPlayback> create(const QUrl& url, QString* error) override;

  QHash<QUrl, File> files;
  QList<QUrl> created;
  // The most recently created player (owned by its caller, which may have let it go).
  MemoryMediaPlayback* last = nullptr;
};
