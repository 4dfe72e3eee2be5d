#pragma once

#include <QObject>
#include <QStringList>

#include "Platform/AudioPlayback.h"

class QAudioOutput;
class QMediaPlayer;

// Plays a local audio file with Qt Multimedia. The file is probed with FFmpeg first, so that
// a file without a decodable audio stream fails at creation as it should.
class QtAudioPlayback : public QObject, public AudioPlayback {
  Q_OBJECT
 public:
  QtAudioPlayback(const QUrl& url, double duration, QObject* parent = nullptr);
  ~QtAudioPlayback() override;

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

class QtAudioPlaybackFactory : public AudioPlaybackFactory {
 public:
  std::unique_ptr<AudioPlayback> create(const QUrl& url, MediaError* error) override;
  // Opens the file with FFmpeg and looks for an audio stream; its duration in seconds.
  static std::optional<double> probe(const QString& path, MediaError* error);
  // The elements of GStreamer that Qt Multimedia's backend needs and this machine lacks (found
  // once per process); players are refused while any is missing.
  static QStringList missingBackendElements();
};
