// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QList>

#include "Platform/AudioPlayback.h"

// A player that plays nothing: its position is set by hand and its callbacks fire when told.
class MemoryAudioPlayback : public AudioPlayback {
 public:
  explicit MemoryAudioPlayback(double duration) : m_duration(duration) {}
  void setCallbacks(Callbacks callbacks) override { m_callbacks = std::move(callbacks); }
  void prepareToPlay() override { prepared = true; }
  void play() override {
    playing = true;
    ++playCount;
  }
  void pause() override { playing = false; }
  void stop() override {
    playing = false;
    stopped = true;
  }
  double duration() const override { return m_duration; }
  double currentTime() const override { return position; }

  void finish(bool successfully) {
    if (m_callbacks.finished) m_callbacks.finished(successfully);
  }
  void decodeError(const MediaError* error) {
    if (m_callbacks.decodeError) m_callbacks.decodeError(error);
  }

  bool prepared = false;
  bool playing = false;
  bool stopped = false;
  int playCount = 0;
  double position = 0;

 private:
  double m_duration;
  Callbacks m_callbacks;
};

// Opens MemoryAudioPlayback players: with the duration registered for the URL, else fails
// with the registered error (or a generic one).
class MemoryAudioPlaybackFactory : public AudioPlaybackFactory {
 public:
  std::unique_ptr<AudioPlayback> create(const QUrl& url, MediaError* error) override;

  QHash<QUrl, double> durations;
  QHash<QUrl, MediaError> errors;
  QList<QUrl> created;
  // The most recently created player (owned by its caller).
  MemoryAudioPlayback* last = nullptr;
};
