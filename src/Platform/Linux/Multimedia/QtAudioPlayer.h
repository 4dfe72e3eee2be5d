// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QUrl>

#include "Platform/AudioPlayback.h"

class QAudioOutput;
class QMediaPlayer;

// Plays a local audio file with Qt Multimedia; the player is made at the first prepareToPlay()
// or play().
class QtAudioPlayer : public QObject, public AudioPlayback {
  Q_OBJECT
 public:
  QtAudioPlayer(const QUrl& url, double duration, QObject* parent = nullptr);
  ~QtAudioPlayer() override;

  void setCallbacks(Callbacks callbacks) override;
  void prepareToPlay() override;
  void play() override;
  void pause() override;
  void stop() override;
  double duration() const override { return m_duration; }
  double currentTime() const override;

 private:
  QMediaPlayer* m_player = nullptr;
  QAudioOutput* m_output = nullptr;
  QUrl m_url;
  double m_duration = 0;
  Callbacks m_callbacks;
};
