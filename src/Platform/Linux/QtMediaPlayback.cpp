#include "Platform/Linux/QtMediaPlayback.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QVideoFrame>
#include <QVideoSink>

#include "Platform/Linux/QtAudioPlayback.h"

QtMediaPlayback::QtMediaPlayback(const QUrl& url, QObject* parent)
    : QObject(parent),
      m_player(new QMediaPlayer(this)),
      m_output(new QAudioOutput(this)),
      m_sink(new QVideoSink(this)) {
  m_player->setAudioOutput(m_output);
  m_player->setVideoOutput(m_sink);
  connect(m_player, &QMediaPlayer::playbackStateChanged, this, &QtMediaPlayback::changed);
  connect(m_player, &QMediaPlayer::positionChanged, this, &QtMediaPlayback::changed);
  connect(m_player, &QMediaPlayer::durationChanged, this, &QtMediaPlayback::changed);
  connect(m_player, &QMediaPlayer::hasVideoChanged, this, &QtMediaPlayback::changed);
  connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
    if (s == QMediaPlayer::EndOfMedia) m_atEnd = true;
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
    if (!m_callbacks.frame || !frame.isValid()) return;
    const QImage image = frame.toImage();
    if (!image.isNull()) m_callbacks.frame(image);
  }, Qt::QueuedConnection);
  m_player->setSource(url);
}

QtMediaPlayback::~QtMediaPlayback() {
  m_callbacks = {};
  m_player->stop();
}

void QtMediaPlayback::changed() {
  if (m_callbacks.changed) m_callbacks.changed();
}

void QtMediaPlayback::setCallbacks(Callbacks callbacks) { m_callbacks = std::move(callbacks); }

void QtMediaPlayback::play() {
  if (m_atEnd) {
    m_atEnd = false;
    m_player->setPosition(0);
  }
  m_player->play();
}

void QtMediaPlayback::pause() { m_player->pause(); }

void QtMediaPlayback::stop() {
  m_player->stop();
  m_atEnd = false;
}

void QtMediaPlayback::seek(double seconds) {
  m_atEnd = false;
  m_player->setPosition(qint64(seconds * 1000));
}

bool QtMediaPlayback::isPlaying() const {
  return m_player->playbackState() == QMediaPlayer::PlayingState;
}

double QtMediaPlayback::position() const { return m_player->position() / 1000.0; }
double QtMediaPlayback::duration() const { return m_player->duration() / 1000.0; }
bool QtMediaPlayback::hasVideo() const { return m_player->hasVideo(); }

std::unique_ptr<MediaPlayback> QtMediaPlaybackFactory::create(const QUrl& url, QString* error) {
  const auto fail = [error](const QString& message) {
    if (error) *error = message;
    return nullptr;
  };
  if (!url.isLocalFile()) return fail(QObject::tr("Only files on this computer can be played."));
  const QFileInfo info(url.toLocalFile());
  if (!info.exists()) return fail(QObject::tr("The file is no longer there."));
  if (!info.isReadable()) return fail(QObject::tr("The file cannot be read."));
  if (const QStringList missing = QtAudioPlaybackFactory::missingBackendElements();
      !missing.isEmpty())
    return fail(QObject::tr("Playback is not available: GStreamer lacks %1.")
                    .arg(missing.join(QStringLiteral(", "))));
  return std::make_unique<QtMediaPlayback>(url);
}
