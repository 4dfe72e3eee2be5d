// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/Multimedia/QtMediaPlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QVideoFrame>
#include <QVideoSink>

// Plays an audio or video file for a window: the constructor wires a QMediaPlayer to an audio
// output and a video sink and starts loading the file. Changes of state, position, duration,
// status or error go through changed(), which carries no details, so the listener reads them back
// from the getters. Frames go to the `frame` callback as images instead. `m_atEnd` is set when the
// media ends and cleared by play(), stop() and seek().
QtMediaPlayer::QtMediaPlayer(const QUrl& url, QObject* parent)
    : QObject(parent),
      m_player(new QMediaPlayer(this)),
      m_output(new QAudioOutput(this)),
      m_sink(new QVideoSink(this)) {
  m_player->setAudioOutput(m_output);
  m_player->setVideoOutput(m_sink);
  connect(m_player, &QMediaPlayer::playbackStateChanged, this, &QtMediaPlayer::changed);
  connect(m_player, &QMediaPlayer::positionChanged, this, &QtMediaPlayer::changed);
  connect(m_player, &QMediaPlayer::durationChanged, this, &QtMediaPlayer::changed);
  connect(m_player, &QMediaPlayer::hasVideoChanged, this, &QtMediaPlayer::changed);
  connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
    if (s == QMediaPlayer::EndOfMedia) m_atEnd = true;
    // A message already stored by errorOccurred is kept; the general text stands in only when the
    // player has none.
    if (s == QMediaPlayer::InvalidMedia && m_error.isEmpty())
      m_error = m_player->errorString().isEmpty() ? tr("The file cannot be played.")
                                                  : m_player->errorString();
    changed();
  });
  connect(m_player, &QMediaPlayer::errorOccurred, this,
          [this](QMediaPlayer::Error code, const QString& message) {
            if (code == QMediaPlayer::NoError) return;
            m_error = message.isEmpty() ? tr("The file cannot be played.") : message;
            changed();
          });
  // The sink may report from the decoder's thread; the picture is made on ours.
  connect(m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
    // Without a listener the frame is dropped before the costly conversion to an image.
    if (!m_callbacks.frame || !frame.isValid()) return;
    const QImage image = frame.toImage();
    if (!image.isNull()) m_callbacks.frame(image);
  }, Qt::QueuedConnection);
  m_player->setSource(url);
}

QtMediaPlayer::~QtMediaPlayer() {
  // Cleared first, because stop() emits signals that would otherwise call back into the owner
  // during destruction.
  m_callbacks = {};
  m_player->stop();
}

void QtMediaPlayer::changed() {
  if (m_callbacks.changed) m_callbacks.changed();
}

void QtMediaPlayer::setCallbacks(Callbacks callbacks) { m_callbacks = std::move(callbacks); }

void QtMediaPlayer::play() {
  if (m_atEnd) {
    // Cleared before the rewind: setPosition() may lead to changed(), whose listener can ask
    // atEnd().
    m_atEnd = false;
    m_player->setPosition(0);
  }
  m_player->play();
}

void QtMediaPlayer::pause() { m_player->pause(); }

void QtMediaPlayer::stop() {
  m_player->stop();
  m_atEnd = false;
}

void QtMediaPlayer::seek(double seconds) {
  m_atEnd = false;
  // Whole milliseconds, the rest cut off: 1.2345 seconds becomes 1234.
  m_player->setPosition(qint64(seconds * 1000));
}

bool QtMediaPlayer::isPlaying() const {
  return m_player->playbackState() == QMediaPlayer::PlayingState;
}

double QtMediaPlayer::position() const { return m_player->position() / 1000.0; }
double QtMediaPlayer::duration() const { return m_player->duration() / 1000.0; }
bool QtMediaPlayer::hasVideo() const { return m_player->hasVideo(); }
