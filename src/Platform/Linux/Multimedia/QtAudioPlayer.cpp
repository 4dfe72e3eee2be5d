// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/Multimedia/QtAudioPlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>

namespace {
// Plays one audio file through a QMediaPlayer that prepareToPlay() builds on first need, and turns
// the player's status and error signals into the `finished` and `decodeError` callbacks. play()
// goes through prepareToPlay(), so it works without an earlier call to it. Until then there is no
// player: pause() and stop() do nothing and currentTime() gives 0.
const QString kDomain = QStringLiteral("ZelkoraMediaErrorDomain");
}  // namespace

QtAudioPlayer::QtAudioPlayer(const QUrl& url, double duration, QObject* parent)
    : QObject(parent), m_url(url), m_duration(duration) {}

QtAudioPlayer::~QtAudioPlayer() {
  if (m_player) m_player->stop();
}

void QtAudioPlayer::setCallbacks(Callbacks callbacks) { m_callbacks = std::move(callbacks); }

// A second call returns at once, so the signals are connected a single time and a running player
// is kept.
void QtAudioPlayer::prepareToPlay() {
  if (m_player) return;
  m_player = new QMediaPlayer(this);
  m_output = new QAudioOutput(this);
  m_player->setAudioOutput(m_output);
  connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
    if (s == QMediaPlayer::EndOfMedia && m_callbacks.finished) m_callbacks.finished(true);
    if (s == QMediaPlayer::InvalidMedia && m_callbacks.decodeError) {
      const MediaError error{kDomain, 2, m_player->errorString()};
      m_callbacks.decodeError(&error);
    }
  });
  connect(m_player, &QMediaPlayer::errorOccurred, this,
          [this](QMediaPlayer::Error code, const QString& message) {
            if (code == QMediaPlayer::NoError) return;
            if (code == QMediaPlayer::FormatError) {
              if (m_callbacks.decodeError) {
                const MediaError error{kDomain, int(code), message};
                m_callbacks.decodeError(&error);
              }
            } else if (m_callbacks.finished) {
              // Errors other than a format error end the playback as not played through, without a
              // MediaError.
              m_callbacks.finished(false);
            }
          });
  // The source comes last: a status or error raised while it loads then finds its handlers
  // connected.
  m_player->setSource(m_url);
}

void QtAudioPlayer::play() {
  prepareToPlay();
  m_player->play();
}

void QtAudioPlayer::pause() {
  if (m_player) m_player->pause();
}

void QtAudioPlayer::stop() {
  if (m_player) m_player->stop();
}

double QtAudioPlayer::currentTime() const {
  // Qt counts in milliseconds: a position of 1500 is given as 1.5.
  return m_player ? m_player->position() / 1000.0 : 0.0;
}
