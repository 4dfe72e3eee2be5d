// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include "Platform/MediaPlayback.h"

class QAudioOutput;
class QMediaPlayer;
class QVideoSink;

// Plays an audio or video file with Qt Multimedia; the pictures arrive through a video sink and
// are handed on as images.
class QtMediaPlayer : public QObject, public MediaPlayback {
  Q_OBJECT
 public:
  explicit QtMediaPlayer(const QUrl& url, QObject* parent = nullptr);
  ~QtMediaPlayer() override;

  void setCallbacks(Callbacks callbacks) override;
  void play() override;
  void pause() override;
  void stop() override;
  void seek(double seconds) override;
  bool isPlaying() const override;
  double position() const override;
  double duration() const override;
  bool hasVideo() const override;
  bool atEnd() const override { return m_atEnd; }
  QString error() const override { return m_error; }

 private:
  void changed();

  QMediaPlayer* m_player;
  QAudioOutput* m_output;
  QVideoSink* m_sink;
  Callbacks m_callbacks;
  QString m_error;
  bool m_atEnd = false;
};
