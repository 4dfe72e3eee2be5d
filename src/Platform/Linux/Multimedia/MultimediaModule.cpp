// SPDX-License-Identifier: GPL-3.0-or-later
// The entry point of libzelkora_multimedia.so (see Platform/Linux/MultimediaModule.h).

#include "Platform/Linux/MultimediaModule.h"

#include <gst/gst.h>

#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

#include "Platform/Linux/Multimedia/GStreamerMediaReader.h"
#include "Platform/Linux/Multimedia/QtAudioPlayer.h"
#include "Platform/Linux/Multimedia/QtMediaPlayer.h"

namespace {

// The elements Qt Multimedia's GStreamer backend builds every player from. Without one of them
// the backend fails inside Qt (a missing "videoconvert" crashes while the player is made), so a
// player is refused beforehand. A missing decoder of one format is a decode error instead.
const char* const kBackendElements[] = {
    "input-selector", "queue",        "fakesink",      "videoconvert", "uridecodebin",
    "decodebin",      "audioconvert", "audioresample", "volume",       "autoaudiosink"};

// Found once per process: the plugin registry does not change while we run.
QStringList missingBackendElements() {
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

class QtPcmOutput : public PcmOutput {
 public:
  QtPcmOutput(const QAudioDevice& device, const QByteArray& pcm, int sampleRate,
              std::function<void(bool)> ended)
      : m_ended(std::move(ended)) {
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    m_buffer = new QBuffer;
    m_buffer->setData(pcm);
    m_buffer->open(QIODevice::ReadOnly);
    m_sink = new QAudioSink(device, format);
    QObject::connect(m_sink, &QAudioSink::stateChanged, m_sink, [this](QAudio::State state) {
      if (state == QAudio::IdleState) {
        // The buffer has been played to its end.
        end(true);
      } else if (state == QAudio::StoppedState && m_sink->error() != QAudio::NoError) {
        end(false);
      }
    });
  }
  // Nothing of this output is touched once the sink has started: `ended` may already have come
  // (and deleted it) when start() returns.
  void start() override { m_sink->start(m_buffer); }
  ~QtPcmOutput() override {
    // Deleted later: this may run inside the sink's own signal.
    m_sink->disconnect();
    m_sink->stop();
    m_sink->deleteLater();
    m_buffer->deleteLater();
  }
  void suspend() override { m_sink->suspend(); }
  void resume() override { m_sink->resume(); }

 private:
  // The callback may delete this output: nothing of it is touched after.
  void end(bool played) {
    if (!m_ended) return;
    auto ended = std::move(m_ended);
    m_ended = nullptr;
    ended(played);
  }

  std::function<void(bool)> m_ended;
  QAudioSink* m_sink = nullptr;
  QBuffer* m_buffer = nullptr;
};

AudioPlayback* makeAudioPlayback(const QUrl& url, double duration) {
  return new QtAudioPlayer(url, duration);
}

MediaPlayback* makeMediaPlayback(const QUrl& url) { return new QtMediaPlayer(url); }

PcmOutput* makePcmOutput(const QByteArray& pcm, int sampleRate,
                         std::function<void(bool)> ended) {
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return nullptr;
  return new QtPcmOutput(device, pcm, sampleRate, std::move(ended));
}

const MultimediaModule kModule{missingBackendElements,          makeAudioPlayback,
                               makeMediaPlayback,               makePcmOutput,
                               GStreamerMediaReader::duration, GStreamerMediaReader::frameNear};

}  // namespace

extern "C" Q_DECL_EXPORT const MultimediaModule* zelkora_multimedia_module() { return &kModule; }
