#include "Platform/Linux/QtAudioPlayback.h"

#include <gst/gst.h>

#include <QAudioOutput>
#include <QFile>
#include <QMediaPlayer>
#include <cerrno>

#include "Platform/Linux/FFmpegLibrary.h"

namespace {

const FFmpegLibrary& ffmpeg() { return *FFmpegLibrary::get(); }
const QString kDomain = QStringLiteral("ZelkoraMediaErrorDomain");

// The elements Qt Multimedia's GStreamer backend builds every player from. Without one of them
// the backend fails inside Qt (a missing "videoconvert" crashes while the player is made), so a
// player is refused beforehand. A missing decoder of one format is a decode error instead.
const char* const kBackendElements[] = {
    "input-selector", "queue",        "fakesink",      "videoconvert", "uridecodebin",
    "decodebin",      "audioconvert", "audioresample", "volume",       "autoaudiosink"};

}  // namespace

// Found once per process: the plugin registry does not change while we run.
QStringList QtAudioPlaybackFactory::missingBackendElements() {
  static const QStringList missing = [] {
    QStringList names;
    const QByteArray backend = qgetenv("QT_MEDIA_BACKEND");
    if (!backend.isEmpty() && backend != "gstreamer") return names;
    GError* error = nullptr;
    if (!gst_init_check(nullptr, nullptr, &error)) {
      if (error) g_error_free(error);
      names << QStringLiteral("gstreamer");
      return names;
    }
    for (const char* name : kBackendElements) {
      GstElementFactory* factory = gst_element_factory_find(name);
      if (factory)
        gst_object_unref(factory);
      else
        names << QString::fromLatin1(name);
    }
    return names;
  }();
  return missing;
}

QtAudioPlayback::QtAudioPlayback(const QUrl& url, double duration, QObject* parent)
    : QObject(parent), m_url(url), m_duration(duration) {}

QtAudioPlayback::~QtAudioPlayback() {
  if (m_player) m_player->stop();
}

void QtAudioPlayback::setCallbacks(Callbacks callbacks) { m_callbacks = std::move(callbacks); }

void QtAudioPlayback::prepareToPlay() {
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
              m_callbacks.finished(false);
            }
          });
  m_player->setSource(m_url);
}

void QtAudioPlayback::play() {
  prepareToPlay();
  m_player->play();
}

void QtAudioPlayback::pause() {
  if (m_player) m_player->pause();
}

void QtAudioPlayback::stop() {
  if (m_player) m_player->stop();
}

double QtAudioPlayback::currentTime() const {
  return m_player ? m_player->position() / 1000.0 : 0.0;
}

std::optional<double> QtAudioPlaybackFactory::probe(const QString& path, MediaError* error) {
  QString unavailable;
  if (!FFmpegLibrary::get(&unavailable)) {
    if (error) *error = {kDomain, 1, unavailable};
    return std::nullopt;
  }
  AVFormatContext* ctx = nullptr;
  const QByteArray name = QFile::encodeName(path);
  int rc = ffmpeg().avformat_open_input(&ctx, name.constData(), nullptr, nullptr);
  auto fail = [&](int code, const QString& message) -> std::optional<double> {
    if (ctx) ffmpeg().avformat_close_input(&ctx);
    if (!error) return std::nullopt;
    if (code == AVERROR(ENOENT)) {
      *error = {CocoaError::domain, CocoaError::fileReadNoSuchFile,
                QStringLiteral("The file doesn\u2019t exist.")};
    } else if (code == AVERROR(EACCES)) {
      *error = {CocoaError::domain, CocoaError::fileReadNoPermission,
                QStringLiteral("You don\u2019t have permission to read the file.")};
    } else {
      *error = {kDomain, 1, message};
    }
    return std::nullopt;
  };
  if (rc < 0) return fail(rc, QStringLiteral("The file couldn\u2019t be opened as audio."));
  if (ffmpeg().avformat_find_stream_info(ctx, nullptr) < 0 ||
      ffmpeg().av_find_best_stream(ctx, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) < 0) {
    return fail(0, QStringLiteral("The file contains no playable audio."));
  }
  double duration = 0;
  if (ctx->duration != AV_NOPTS_VALUE && ctx->duration > 0) {
    duration = double(ctx->duration) / AV_TIME_BASE;
  }
  ffmpeg().avformat_close_input(&ctx);
  return duration;
}

std::unique_ptr<AudioPlayback> QtAudioPlaybackFactory::create(const QUrl& url, MediaError* error) {
  if (!url.isLocalFile()) {
    if (error) *error = {kDomain, 3, QStringLiteral("Only local files can be played.")};
    return nullptr;
  }
  const auto duration = probe(url.toLocalFile(), error);
  if (!duration) return nullptr;
  if (const QStringList missing = missingBackendElements(); !missing.isEmpty()) {
    if (error)
      *error = {kDomain, 4,
                QStringLiteral("Audio playback is not available: GStreamer lacks ") +
                    missing.join(QStringLiteral(", ")) + QLatin1Char('.')};
    return nullptr;
  }
  return std::make_unique<QtAudioPlayback>(url, *duration);
}
