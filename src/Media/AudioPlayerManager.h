// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <optional>

#include "Platform/AudioPlayback.h"

// Plays the audio files of history items, one at a time, and publishes the state around the
// player: what is current, whether it plays, its position and length, and the last message for
// the user. Main thread only; `changed` is emitted after every change.
class AudioPlayerManager : public QObject {
  Q_OBJECT
 public:
  // Plays through players made by `factory` (required).
  explicit AudioPlayerManager(std::shared_ptr<AudioPlaybackFactory> factory,
                              QObject* parent = nullptr);
  ~AudioPlayerManager() override;

  // The program's one player, which the audio cards share: installed (not owned) at start,
  // taken back with setShared(nullptr) or by its destruction. Null while none is installed.
  static AudioPlayerManager* shared();
  static void setShared(AudioPlayerManager* manager);

  bool isPlaying() const { return m_isPlaying; }
  std::optional<QUrl> currentURL() const { return m_currentURL; }
  double currentTime() const { return m_currentTime; }
  double duration() const { return m_duration; }
  bool isLoading() const { return m_isLoading; }
  std::optional<QString> error() const { return m_error; }

  void play(const QUrl& url);
  void togglePlayback(const QUrl& url);
  void pause();
  void stop();
  bool isPlayingURL(const QUrl& url) const;
  void startProgressTimer();

  // Test hooks.
  bool hasPlayer() const { return m_player != nullptr; }
  bool isProgressTimerRunning() const { return m_playbackTimer.isActive(); }

 signals:
  void changed();

 private:
  void playerDidFinish(quint64 player, bool successfully);
  void playerDecodeError(quint64 player, std::optional<MediaError> error);
  void stopTimer();
  void fail(const MediaError& error);

  bool m_isPlaying = false;
  std::optional<QUrl> m_currentURL;
  double m_currentTime = 0;
  double m_duration = 0;
  bool m_isLoading = false;
  std::optional<QString> m_error;

  std::shared_ptr<AudioPlaybackFactory> m_factory;
  std::unique_ptr<AudioPlayback> m_player;
  // Numbers each player, so that callbacks of a replaced one are recognised.
  quint64 m_playerSerial = 0;
  QTimer m_playbackTimer;
};
