// SPDX-License-Identifier: GPL-3.0-or-later
#include "Support/MediaTestFiles.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>

#include "Support/TestEnvironment.h"

#if ZELKORA_WITH_GSTREAMER
#include <gst/gst.h>
#endif

namespace MediaTestFiles {

// Makes small media files and images for tests and reads a pixel back. writeWav() builds a silent
// PCM file field by field, while writeVideo(), present only when GStreamer is compiled in, pushes
// one-colour frames through a pipeline and lets turnTrack() patch a rotation into the finished
// file. Both writers put the file in the test home folder and return its path, or an empty string
// when they report failure.
QString writeWav(const QString& name, double seconds, int sampleRate, int channels) {
  const QString path = TestEnvironment::home() + u'/' + name;
  // The frame count is cut to a whole number first, so no frame is split: one second of mono at
  // 8000 Hz gives 16000 bytes.
  const quint32 dataSize = quint32(seconds * sampleRate) * channels * 2;
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setByteOrder(QDataStream::LittleEndian);
  out.writeRawData("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 16000 bytes of data give 16036 here and a file
  // of 16044.
  out << quint32(36 + dataSize);
  out.writeRawData("WAVEfmt ", 8);
  out << quint32(16) << quint16(1) << quint16(channels) << quint32(sampleRate)
      << quint32(sampleRate * channels * 2) << quint16(channels * 2) << quint16(16);
  out.writeRawData("data", 4);
  out << dataSize;
  bytes.append(QByteArray(int(dataSize), '\0'));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
  file.write(bytes);
  return path;
}

QByteArray encodedImage(const QSize& size, const QColor& color, const char* format) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

QColor centre(const QImage& image) {
  return image.pixelColor(image.width() / 2, image.height() / 2);
}

#if ZELKORA_WITH_GSTREAMER
namespace {

// Writes the turn into the video track's matrix (tkhd), as cameras do: the muxer writes none.
bool turnTrack(const QString& path, int degrees) {
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite)) return false;
  QByteArray bytes = file.readAll();
  const qsizetype at = bytes.indexOf("tkhd");
  if (at < 4 || at + 4 + 52 + 36 > bytes.size()) return false;
  // After the version and flags: the times, track id and duration (64-bit ones in version 1),
  // then 8 reserved bytes, layer, group, volume and 2 reserved.
  const qsizetype matrix = at + 4 + (bytes[at + 4] == 1 ? 52 : 40);
  // Fixed-point numbers with 16 fraction bits; the last matrix value has 30, so 0x40000000 is 1
  // there.
  constexpr quint32 one = 0x00010000;
  constexpr quint32 minusOne = 0xFFFF0000;
  quint32 a = one, b = 0, c = 0, d = one;
  if (degrees == 90) a = 0, b = one, c = minusOne, d = 0;
  if (degrees == 180) a = minusOne, d = minusOne;
  if (degrees == 270) a = 0, b = minusOne, c = one, d = 0;
  const quint32 values[9] = {a, b, 0, c, d, 0, 0, 0, 0x40000000};
  for (int i = 0; i < 9; ++i)
    for (int k = 0; k < 4; ++k) bytes[matrix + 4 * i + k] = char(values[i] >> (24 - 8 * k));
  // The length is unchanged, so sizes and offsets in the file stay valid.
  return file.seek(0) && file.write(bytes) == bytes.size();
}

}  // namespace

QString writeVideo(const QString& name, const QSize& size, const QList<QColor>& colorPerSecond,
                   int rotationDegrees) {
  const QString path = TestEnvironment::home() + u'/' + name;
  if (!gst_init_check(nullptr, nullptr, nullptr)) return {};
  GstElement* pipeline = gst_parse_launch(
      "appsrc name=frames format=time ! videoconvert ! jpegenc ! qtmux ! filesink name=file",
      nullptr);
  if (!pipeline) return {};
  GstElement* source = gst_bin_get_by_name(GST_BIN(pipeline), "frames");
  GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline), "file");
  g_object_set(sink, "location", QFile::encodeName(path).constData(), nullptr);
  GstCaps* caps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "BGRx", "width",
                                      G_TYPE_INT, size.width(), "height", G_TYPE_INT,
                                      size.height(), "framerate", GST_TYPE_FRACTION, 25, 1,
                                      nullptr);
  g_object_set(source, "caps", caps, nullptr);
  gst_caps_unref(caps);
  gst_element_set_state(pipeline, GST_STATE_PLAYING);
  const int frames = int(colorPerSecond.size()) * 25;
  for (int i = 0; i < frames; ++i) {
    // On a little-endian machine these pixels lie in memory as blue, green, red, unused, which is
    // the BGRx of the caps, and their rows have no padding.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colorPerSecond[i / 25]);
    GstBuffer* buffer = gst_buffer_new_memdup(image.constBits(), gsize(image.sizeInBytes()));
    // Frame 30 takes the second colour and starts at 30 / 25 = 1.2 seconds.
    GST_BUFFER_PTS(buffer) = gst_util_uint64_scale(i, GST_SECOND, 25);
    GST_BUFFER_DURATION(buffer) = GST_SECOND / 25;
    GstFlowReturn flow = GST_FLOW_OK;
    g_signal_emit_by_name(source, "push-buffer", buffer, &flow);
    // The push-buffer signal takes its own reference, so this one is still ours to drop.
    gst_buffer_unref(buffer);
  }
  GstFlowReturn flow = GST_FLOW_OK;
  g_signal_emit_by_name(source, "end-of-stream", &flow);
  GstBus* bus = gst_element_get_bus(pipeline);
  // The muxer completes the file at end of stream, so wait for that; an error, or 60 seconds
  // without either message, counts as not written.
  GstMessage* end = gst_bus_timed_pop_filtered(
      bus, 60 * GST_SECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
  const bool written = end && GST_MESSAGE_TYPE(end) == GST_MESSAGE_EOS;
  if (end) gst_message_unref(end);
  gst_object_unref(bus);
  gst_element_set_state(pipeline, GST_STATE_NULL);
  gst_object_unref(source);
  gst_object_unref(sink);
  gst_object_unref(pipeline);
  if (!written) return {};
  // Brings the angle into 0 to 359: -90 becomes 270 and 450 becomes 90.
  const int degrees = (rotationDegrees % 360 + 360) % 360;
  return degrees == 0 || turnTrack(path, degrees) ? path : QString();
}
#endif

}  // namespace MediaTestFiles
