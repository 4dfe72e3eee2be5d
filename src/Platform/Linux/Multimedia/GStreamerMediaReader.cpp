// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/Multimedia/GStreamerMediaReader.h"

#include <gst/gst.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTransform>
#include <QUrl>
#include <cmath>
#include <mutex>

namespace GStreamerMediaReader {
namespace {

// However long a caller is willing to wait, a worker never waits longer on one file.
constexpr qint64 kLongestWaitMs = 30000;
// How long a pipeline may stand still (no streaming thread running, not prerolled) before it
// counts as stuck.
constexpr qint64 kLongestStillMs = 500;
// How far before a file's end its last frame is looked for (less than a frame lasts).
constexpr double kBeforeTheEnd = 0.005;
// How often a wait looks at `cancelled`.
constexpr GstClockTime kPollInterval = 20 * GST_MSECOND;

// playbin's GstPlayFlags: video and audio, converted (no "native-video"), no subtitles.
constexpr guint kPlayVideo = 0x1;
constexpr guint kPlayAudio = 0x2;

void setError(QString* error, const QString& message) {
  if (error) *error = message;
}

QString missingDecodersMessage(const QStringList& decoders) {
  return QCoreApplication::translate(
             "GStreamerMediaReader",
             "GStreamer has no %1 (the package gstreamer1.0-libav has the common ones)")
      .arg(decoders.join(QStringLiteral(", ")));
}

bool initialised(QString* error) {
  static std::once_flag once;
  static QString failure;
  std::call_once(once, [] {
    GError* problem = nullptr;
    if (!gst_init_check(nullptr, nullptr, &problem)) {
      failure = QStringLiteral("GStreamer cannot be started: ") +
                QString::fromUtf8(problem ? problem->message : "unknown error");
      if (problem) g_error_free(problem);
    }
  });
  if (!failure.isEmpty()) setError(error, failure);
  return failure.isEmpty();
}

// Whether a streaming thread of `bin` runs (or waits for data). Without one, nothing more
// happens: decodebin drops the error of an element that fails while being plugged in (a
// demuxer finding no streams at once, say), and the pipeline then just stands still.
bool anyStreamingThread(GstElement* bin) {
  bool running = false;
  bool done = false;
  GstIterator* elements = gst_bin_iterate_recurse(GST_BIN(bin));
  GValue item = G_VALUE_INIT;
  while (!running && !done) {
    switch (gst_iterator_next(elements, &item)) {
      case GST_ITERATOR_OK: {
        GstIterator* pads = gst_element_iterate_pads(GST_ELEMENT(g_value_get_object(&item)));
        GValue padItem = G_VALUE_INIT;
        bool morePads = true;
        while (!running && morePads) {
          switch (gst_iterator_next(pads, &padItem)) {
            case GST_ITERATOR_OK: {
              GstPad* pad = GST_PAD(g_value_get_object(&padItem));
              GST_OBJECT_LOCK(pad);
              GstTask* task = GST_PAD_TASK(pad) ? GST_TASK(gst_object_ref(GST_PAD_TASK(pad)))
                                                : nullptr;
              GST_OBJECT_UNLOCK(pad);
              if (task) {
                running = gst_task_get_state(task) == GST_TASK_STARTED;
                gst_object_unref(task);
              }
              g_value_reset(&padItem);
              break;
            }
            case GST_ITERATOR_RESYNC:
              // Pads come and go: the pipeline is busy.
              running = true;
              break;
            default:
              morePads = false;
          }
        }
        g_value_unset(&padItem);
        gst_iterator_free(pads);
        g_value_reset(&item);
        break;
      }
      case GST_ITERATOR_RESYNC:
        gst_iterator_resync(elements);
        break;
      default:
        done = true;
    }
  }
  g_value_unset(&item);
  gst_iterator_free(elements);
  return running;
}

GstElement* makeElement(const char* factory, QString* error) {
  GstElement* element = gst_element_factory_make(factory, nullptr);
  if (!element)
    setError(error, QStringLiteral("GStreamer lacks the element %1 (gstreamer1.0-plugins-base)")
                        .arg(QLatin1String(factory)));
  return element;
}

// One file in a paused playbin: decoded up to the first frame of each stream, never played.
class Pipeline {
 public:
  ~Pipeline() {
    if (m_tags) gst_tag_list_unref(m_tags);
    if (m_bus) gst_object_unref(m_bus);
    if (m_sink) gst_object_unref(m_sink);
    if (m_playbin) {
      gst_element_set_state(m_playbin, GST_STATE_NULL);
      gst_object_unref(m_playbin);
    }
  }

  // Opens `path` and waits for its preroll. With `frames`, video goes to an appsink giving
  // BGRx frames; otherwise everything goes to fake sinks.
  bool open(const QString& path, bool frames, QString* error, const std::atomic<bool>* cancelled) {
    m_cancelled = cancelled;
    m_clock.start();
    if (!initialised(error)) return false;
    m_playbin = makeElement("playbin", error);
    if (!m_playbin) return false;
    gst_object_ref_sink(m_playbin);
    GstElement* video = makeElement(frames ? "appsink" : "fakesink", error);
    GstElement* audio = video ? makeElement("fakesink", error) : nullptr;
    if (!video || !audio) {
      if (video) gst_object_unref(gst_object_ref_sink(video));
      return false;
    }
    m_sink = GST_ELEMENT(gst_object_ref(video));
    if (frames) {
      GstCaps* caps = gst_caps_from_string("video/x-raw,format=BGRx");
      g_object_set(video, "caps", caps, "max-buffers", 1u, "enable-last-sample", FALSE, nullptr);
      gst_caps_unref(caps);
    }
    g_object_set(video, "sync", FALSE, nullptr);
    g_object_set(audio, "sync", FALSE, nullptr);
    const QByteArray uri = QUrl::fromLocalFile(path).toEncoded();
    g_object_set(m_playbin, "uri", uri.constData(), "flags", kPlayVideo | kPlayAudio,
                 "video-sink", video, "audio-sink", audio, nullptr);
    m_bus = gst_element_get_bus(m_playbin);
    if (gst_element_set_state(m_playbin, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) {
      // The reason, when an element gave one.
      setError(error,
               QCoreApplication::translate("GStreamerMediaReader", "The file cannot be read"));
      if (GstMessage* message = gst_bus_pop_filtered(m_bus, GST_MESSAGE_ERROR)) {
        GError* problem = nullptr;
        gst_message_parse_error(message, &problem, nullptr);
        if (problem) setError(error, QString::fromUtf8(problem->message));
        if (problem) g_error_free(problem);
        gst_message_unref(message);
      }
      return false;
    }
    return waitForPreroll(error);
  }

  int streams(const char* property) const {
    gint count = 0;
    g_object_get(m_playbin, property, &count, nullptr);
    return count;
  }

  std::optional<double> duration() const {
    gint64 length = -1;
    if (!gst_element_query_duration(m_playbin, GST_FORMAT_TIME, &length) || length < 0)
      return std::nullopt;
    return double(length) / GST_SECOND;
  }

  // Moves to the frame shown at `seconds` and waits until it is decoded. A file that cannot be
  // searched stays where it is (frame() then has nothing new).
  bool seek(double seconds, QString* error) {
    const auto at = gint64(std::min(seconds, 1e9) * GST_SECOND);
    const auto flags = GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
    if (!gst_element_seek_simple(m_playbin, GST_FORMAT_TIME, flags, at)) return true;
    return waitForPreroll(error);
  }

  // The frame the appsink holds, or a null image (at the end of the file).
  QImage frame() const {
    GstSample* sample = nullptr;
    g_signal_emit_by_name(m_sink, "try-pull-preroll", GstClockTime(0), &sample);
    if (!sample) return {};
    QImage image;
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    const GstStructure* format = gst_caps_get_structure(gst_sample_get_caps(sample), 0);
    gint width = 0;
    gint height = 0;
    GstMapInfo map;
    if (buffer && format && gst_structure_get_int(format, "width", &width) &&
        gst_structure_get_int(format, "height", &height) && width > 0 && height > 0 &&
        gst_buffer_map(buffer, &map, GST_MAP_READ)) {
      // The sink takes no video metadata, so the frame comes in the plain layout: rows of four
      // bytes a pixel, one after the other.
      const qsizetype stride = qsizetype(width) * 4;
      if (map.size >= gsize(stride) * gsize(height)) {
        image = QImage(map.data, width, height, stride, QImage::Format_RGB32).copy();
      }
      gst_buffer_unmap(buffer, &map);
    }
    gst_sample_unref(sample);
    return image;
  }

  // Clockwise quarter turns the frames need to be shown as meant.
  int quarterTurns() const {
    gchar* orientation = nullptr;
    if (!m_tags || !gst_tag_list_get_string(m_tags, GST_TAG_IMAGE_ORIENTATION, &orientation))
      return 0;
    const QByteArray value(orientation);
    g_free(orientation);
    if (value == "rotate-90") return 1;
    if (value == "rotate-180") return 2;
    if (value == "rotate-270") return 3;
    return 0;
  }

  // What playbin found no decoder for ("H.264 (High Profile) decoder", ...), as it said.
  const QStringList& missingDecoders() const { return m_missingDecoders; }

 private:
  // A playbin that could not decode a stream says so in an element message before it goes on
  // without the stream (or fails when none is left).
  void noteMissingPlugin(GstMessage* message) {
    const GstStructure* details = gst_message_get_structure(message);
    if (!details || !gst_structure_has_name(details, "missing-plugin")) return;
    const gchar* kind = gst_structure_get_string(details, "type");
    if (!kind || qstrcmp(kind, "decoder") != 0) return;
    const gchar* name = gst_structure_get_string(details, "name");
    const QString decoder = name ? QString::fromUtf8(name) : QStringLiteral("decoder for one of the file's streams");
    if (!m_missingDecoders.contains(decoder)) m_missingDecoders.append(decoder);
  }

  // The bus's error, named by the decoders playbin missed when there were any.
  QString failure(GstMessage* message) const {
    GError* problem = nullptr;
    gst_message_parse_error(message, &problem, nullptr);
    QString text =
        problem ? QString::fromUtf8(problem->message)
                : QCoreApplication::translate("GStreamerMediaReader", "The file cannot be read");
    if (problem) g_error_free(problem);
    if (!m_missingDecoders.isEmpty()) text = missingDecodersMessage(m_missingDecoders);
    return text;
  }

  bool waitForPreroll(QString* error) {
    const auto wanted = GstMessageType(GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_ERROR |
                                       GST_MESSAGE_TAG | GST_MESSAGE_ELEMENT | GST_MESSAGE_EOS);
    // Since when no streaming thread has run (invalid while one does).
    QElapsedTimer stillSince;
    for (;;) {
      if (m_cancelled && m_cancelled->load()) {
        setError(error, QStringLiteral("Cancelled"));
        return false;
      }
      if (m_clock.hasExpired(kLongestWaitMs)) {
        setError(error, QCoreApplication::translate("GStreamerMediaReader",
                                                    "The file took too long to read"));
        return false;
      }
      GstMessage* message = gst_bus_timed_pop_filtered(m_bus, kPollInterval, wanted);
      if (!message) {
        if (anyStreamingThread(m_playbin)) {
          stillSince.invalidate();
        } else if (!stillSince.isValid()) {
          stillSince.start();
        } else if (stillSince.hasExpired(kLongestStillMs)) {
          setError(error, m_missingDecoders.isEmpty()
                              ? QCoreApplication::translate(
                                    "GStreamerMediaReader",
                                    "The file cannot be read: it is damaged, or of a "
                                    "kind GStreamer does not know")
                              : missingDecodersMessage(m_missingDecoders));
          return false;
        }
        continue;
      }
      const GstMessageType type = GST_MESSAGE_TYPE(message);
      if (type == GST_MESSAGE_TAG) {
        GstTagList* tags = nullptr;
        gst_message_parse_tag(message, &tags);
        if (tags) {
          if (!m_tags) {
            m_tags = tags;
          } else {
            GstTagList* merged = gst_tag_list_merge(m_tags, tags, GST_TAG_MERGE_KEEP);
            gst_tag_list_unref(m_tags);
            gst_tag_list_unref(tags);
            m_tags = merged;
          }
        }
      } else if (type == GST_MESSAGE_ELEMENT) {
        noteMissingPlugin(message);
      } else if (type == GST_MESSAGE_ERROR) {
        setError(error, failure(message));
        gst_message_unref(message);
        return false;
      } else {
        // Prerolled, or at the end (which prerolls too).
        gst_message_unref(message);
        return true;
      }
      gst_message_unref(message);
    }
  }

  GstElement* m_playbin = nullptr;
  GstElement* m_sink = nullptr;
  GstBus* m_bus = nullptr;
  GstTagList* m_tags = nullptr;
  QStringList m_missingDecoders;
  const std::atomic<bool>* m_cancelled = nullptr;
  QElapsedTimer m_clock;
};

}  // namespace

std::optional<double> duration(const QString& path, MediaTrack required, QString* error,
                               const std::atomic<bool>* cancelled) {
  Pipeline pipeline;
  if (!pipeline.open(path, false, error, cancelled)) return std::nullopt;
  if (required == MediaTrack::Audio && pipeline.streams("n-audio") == 0) {
    setError(error,
             QCoreApplication::translate("GStreamerMediaReader", "The file has no audio track"));
    return std::nullopt;
  }
  if (required == MediaTrack::Video && pipeline.streams("n-video") == 0) {
    setError(error, pipeline.missingDecoders().isEmpty()
                        ? QCoreApplication::translate("GStreamerMediaReader",
                                                      "The file has no video track")
                        : missingDecodersMessage(pipeline.missingDecoders()));
    return std::nullopt;
  }
  if (pipeline.streams("n-audio") == 0 && pipeline.streams("n-video") == 0) {
    setError(error, pipeline.missingDecoders().isEmpty()
                        ? QCoreApplication::translate("GStreamerMediaReader",
                                                      "The file has no audio or video track")
                        : missingDecodersMessage(pipeline.missingDecoders()));
    return std::nullopt;
  }
  return pipeline.duration().value_or(0.0);
}

QImage frameNear(const QString& path, double seconds, double toleranceSeconds,
                 const QSize& maxSize, QString* error, const std::atomic<bool>* cancelled) {
  Pipeline pipeline;
  if (!pipeline.open(path, true, error, cancelled)) return {};
  if (pipeline.streams("n-video") == 0) {
    setError(error, pipeline.missingDecoders().isEmpty()
                        ? QCoreApplication::translate("GStreamerMediaReader",
                                                      "The file has no video track")
                        : missingDecodersMessage(pipeline.missingDecoders()));
    return {};
  }
  QImage chosen = pipeline.frame();
  double target = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
  if (target - toleranceSeconds > 0) {
    // A file that ends before the time asked for gives its last frame: the one shown just
    // before its end. Failing that (a video track shorter than the file, a file that cannot be
    // searched), the first one.
    if (const auto length = pipeline.duration(); length && *length > 0)
      target = std::min(target, std::max(0.0, *length - kBeforeTheEnd));
    if (!pipeline.seek(target, error)) return {};
    const QImage later = pipeline.frame();
    if (!later.isNull()) chosen = later;
  }
  if (chosen.isNull()) {
    setError(error,
             QCoreApplication::translate("GStreamerMediaReader", "No frame could be decoded"));
    return {};
  }
  if (const int turns = pipeline.quarterTurns())
    chosen = chosen.transformed(QTransform().rotate(90.0 * turns));
  if (chosen.width() > maxSize.width() || chosen.height() > maxSize.height())
    chosen = chosen.scaled(maxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return chosen;
}

}  // namespace GStreamerMediaReader
