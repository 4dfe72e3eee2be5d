// SPDX-License-Identifier: GPL-3.0-or-later
#include "Support/MediaTestFiles.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>

#include "Support/TestEnvironment.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace MediaTestFiles {

QString writeWav(const QString& name, double seconds, int sampleRate, int channels) {
  const QString path = TestEnvironment::home() + u'/' + name;
  const quint32 dataSize = quint32(seconds * sampleRate) * channels * 2;
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setByteOrder(QDataStream::LittleEndian);
  out.writeRawData("RIFF", 4);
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

QString writeVideo(const QString& name, const QSize& size, const QList<QColor>& colorPerSecond,
                   int rotationDegrees) {
  const QString path = TestEnvironment::home() + u'/' + name;
  const QByteArray file = path.toLocal8Bit();
  AVFormatContext* format = nullptr;
  if (avformat_alloc_output_context2(&format, nullptr, "mp4", file.constData()) < 0) return {};
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  AVStream* stream = avformat_new_stream(format, nullptr);
  AVCodecContext* encoder = avcodec_alloc_context3(codec);
  encoder->width = size.width();
  encoder->height = size.height();
  encoder->pix_fmt = AV_PIX_FMT_YUV420P;
  encoder->time_base = AVRational{1, 25};
  encoder->framerate = AVRational{25, 1};
  encoder->gop_size = 10;
  encoder->bit_rate = 400000;
  if (format->oformat->flags & AVFMT_GLOBALHEADER) encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(encoder, codec, nullptr) < 0) return {};
  avcodec_parameters_from_context(stream->codecpar, encoder);
  stream->time_base = encoder->time_base;
  if (rotationDegrees != 0) {
    auto* matrix = reinterpret_cast<int32_t*>(
        av_stream_new_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, 9 * sizeof(int32_t)));
    // The display matrix turns counter-clockwise; shown clockwise means a negative angle.
    av_display_rotation_set(matrix, -rotationDegrees);
  }
  if (avio_open(&format->pb, file.constData(), AVIO_FLAG_WRITE) < 0) return {};
  if (avformat_write_header(format, nullptr) < 0) return {};

  AVFrame* frame = av_frame_alloc();
  frame->format = encoder->pix_fmt;
  frame->width = size.width();
  frame->height = size.height();
  av_frame_get_buffer(frame, 0);
  SwsContext* sws =
      sws_getContext(size.width(), size.height(), AV_PIX_FMT_RGB32, size.width(), size.height(),
                     AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
  AVPacket* packet = av_packet_alloc();
  auto drain = [&]() {
    while (avcodec_receive_packet(encoder, packet) == 0) {
      av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
      packet->stream_index = stream->index;
      av_interleaved_write_frame(format, packet);
    }
  };
  const int frames = int(colorPerSecond.size()) * 25;
  for (int i = 0; i < frames; ++i) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colorPerSecond[i / 25]);
    av_frame_make_writable(frame);
    const uint8_t* src[1] = {image.constBits()};
    const int stride[1] = {int(image.bytesPerLine())};
    sws_scale(sws, src, stride, 0, size.height(), frame->data, frame->linesize);
    frame->pts = i;
    avcodec_send_frame(encoder, frame);
    drain();
  }
  avcodec_send_frame(encoder, nullptr);
  drain();
  av_write_trailer(format);
  avio_closep(&format->pb);
  av_packet_free(&packet);
  sws_freeContext(sws);
  av_frame_free(&frame);
  avcodec_free_context(&encoder);
  avformat_free_context(format);
  return path;
}

}  // namespace MediaTestFiles
