// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/FFmpegVideoFrameExtractor.h"

#include <QFile>
#include <QTransform>
#include <cmath>

#include "Platform/Linux/FFmpegLibrary.h"

#if ZELKORA_WITH_FFMPEG
namespace {

// Called only once FFmpegLibrary::get has succeeded (FormatContext::open checks it first).
const FFmpegLibrary& ffmpeg() { return *FFmpegLibrary::get(); }

// FFmpeg calls this while it blocks on input; a result of 1 makes the pending operation give up
// with an error. A null flag means the caller offers no way to cancel, and the answer is then 0.
int interruptRequested(void* opaque) {
  const auto* cancelled = static_cast<const std::atomic<bool>*>(opaque);
  return cancelled && cancelled->load() ? 1 : 0;
}

QString describe(int code) {
  char buffer[AV_ERROR_MAX_STRING_SIZE] = {};
  ffmpeg().av_strerror(code, buffer, sizeof buffer);
  return QString::fromUtf8(buffer);
}

void setError(QString* error, const QString& message) {
  if (error) *error = message;
}

// Owns the demuxer context. The destructor tests for null because open() may have failed before
// the library was loaded, when ffmpeg() must not be called.
struct FormatContext {
  AVFormatContext* ctx = nullptr;
  ~FormatContext() {
    if (ctx) ffmpeg().avformat_close_input(&ctx);
  }
  bool open(const QString& path, const std::atomic<bool>* cancelled, QString* error) {
    // Has to come first: ffmpeg() dereferences the result of get() without a test.
    if (!FFmpegLibrary::get(error)) return false;
    ctx = ffmpeg().avformat_alloc_context();
    if (!ctx) {
      setError(error, QStringLiteral("Out of memory"));
      return false;
    }
    // The context is allocated by hand so that the callback is in place before
    // avformat_open_input, which makes the opening itself cancellable. The context keeps the bare
    // pointer to the flag, so the flag must outlive it.
    ctx->interrupt_callback.callback = interruptRequested;
    ctx->interrupt_callback.opaque = const_cast<std::atomic<bool>*>(cancelled);
    const QByteArray name = QFile::encodeName(path);
    int rc = ffmpeg().avformat_open_input(&ctx, name.constData(), nullptr, nullptr);
    if (rc < 0) {
      ctx = nullptr;  // freed by avformat_open_input on failure
      setError(error, describe(rc));
      return false;
    }
    rc = ffmpeg().avformat_find_stream_info(ctx, nullptr);
    if (rc < 0) {
      // Unlike after a failed open, the context still exists here and the destructor closes it.
      setError(error, describe(rc));
      return false;
    }
    return true;
  }
};

struct CodecContext {
  AVCodecContext* ctx = nullptr;
  // avcodec_free_context accepts a pointer to null, so a failed allocation needs no test.
  ~CodecContext() { ffmpeg().avcodec_free_context(&ctx); }
};
struct Frame {
  AVFrame* frame = ffmpeg().av_frame_alloc();
  ~Frame() { ffmpeg().av_frame_free(&frame); }
};
struct Packet {
  AVPacket* packet = ffmpeg().av_packet_alloc();
  ~Packet() { ffmpeg().av_packet_free(&packet); }
};

// Converts the pixel format only and keeps the frame's size; shrinking waits until frameNear has
// turned the picture. A null image means that no converter could be made for the frame.
QImage toImage(const AVFrame* frame) {
  SwsContext* sws =
      ffmpeg().sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), frame->width,
                     frame->height, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!sws) return {};
  QImage image(frame->width, frame->height, QImage::Format_RGB32);
  // RGB32 is a packed format, so all pixels go to the first plane, written straight into the
  // image's own memory with its row length as stride.
  uint8_t* planes[4] = {image.bits(), nullptr, nullptr, nullptr};
  int strides[4] = {int(image.bytesPerLine()), 0, 0, 0};
  ffmpeg().sws_scale(sws, frame->data, frame->linesize, 0, frame->height, planes, strides);
  ffmpeg().sws_freeContext(sws);
  return image;
}

}  // namespace

std::optional<double> FFmpegVideoFrameExtractor::loadDuration(const QString& path, QString* error,
                                                              const std::atomic<bool>* cancelled) {
  FormatContext format;
  if (!format.open(path, cancelled, error)) return std::nullopt;
  // The container's duration counts in units of 1/AV_TIME_BASE second: 12500000 gives 12.5 s.
  if (format.ctx->duration != AV_NOPTS_VALUE && format.ctx->duration >= 0) {
    return double(format.ctx->duration) / AV_TIME_BASE;
  }
  // Otherwise the first stream with a known duration decides, in ticks of its own time base:
  // 450000 ticks of 1/90000 s give 5 s.
  for (unsigned i = 0; i < format.ctx->nb_streams; ++i) {
    const AVStream* stream = format.ctx->streams[i];
    if (stream->duration != AV_NOPTS_VALUE && stream->duration >= 0) {
      return stream->duration * av_q2d(stream->time_base);
    }
  }
  setError(error, QStringLiteral("The file has no known duration"));
  return std::nullopt;
}

QImage FFmpegVideoFrameExtractor::frameNear(const QString& path, double seconds,
                                            double toleranceSeconds, const QSize& maxSize,
                                            QString* error, const std::atomic<bool>* cancelled) {
  FormatContext format;
  if (!format.open(path, cancelled, error)) return {};
  const AVCodec* codec = nullptr;
  const int index = ffmpeg().av_find_best_stream(format.ctx, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (index < 0 || !codec) {
    setError(error, QStringLiteral("The file has no video track"));
    return {};
  }
  AVStream* stream = format.ctx->streams[index];
  CodecContext decoder;
  decoder.ctx = ffmpeg().avcodec_alloc_context3(codec);
  if (!decoder.ctx || ffmpeg().avcodec_parameters_to_context(decoder.ctx, stream->codecpar) < 0 ||
      ffmpeg().avcodec_open2(decoder.ctx, codec, nullptr) < 0) {
    setError(error, QStringLiteral("The video track cannot be decoded"));
    return {};
  }

  const double timeBase = av_q2d(stream->time_base);
  // Timestamps need not begin at zero, so the wanted time is counted from the stream's start. With
  // a start of 126000 ticks of 1/90000 s (1.4 s), asking for 10 s gives a target of 11.4 s.
  // Negative requests mean the start.
  const double start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time * timeBase : 0.0;
  const double target = start + std::max(0.0, seconds);
  // Near the start, decoding from the beginning is enough. Otherwise BACKWARD lands on a keyframe
  // at or before the target, from which the frames in between can be decoded; a target of 11.4 s
  // is tick 1026000 at 1/90000 s.
  if (target - toleranceSeconds > start && timeBase > 0) {
    ffmpeg().av_seek_frame(format.ctx, index, int64_t(target / timeBase), AVSEEK_FLAG_BACKWARD);
  }

  Packet packet;
  Frame frame;
  QImage chosen;
  bool done = false;
  // Takes the frames the decoder has ready, since one packet may yield none or several. The search
  // ends at the first frame no earlier than the target less the tolerance: 10.9 s for a target of
  // 11.4 s and 0.5 s. A frame without a timestamp counts as being on target and ends it too.
  auto take = [&]() {
    // Every decoded frame is kept so that a file ending early still gives its last frame.
    while (!done && ffmpeg().avcodec_receive_frame(decoder.ctx, frame.frame) == 0) {
      const int64_t pts = frame.frame->best_effort_timestamp;
      const double at = pts != AV_NOPTS_VALUE ? pts * timeBase : target;
      chosen = toImage(frame.frame);
      if (at >= target - toleranceSeconds) done = true;
      ffmpeg().av_frame_unref(frame.frame);
    }
  };
  while (!done) {
    if (cancelled && cancelled->load()) {
      setError(error, QStringLiteral("Cancelled"));
      return {};
    }
    const int rc = ffmpeg().av_read_frame(format.ctx, packet.packet);
    if (rc < 0) {
      // A read ends here at the end of the file and on an error alike. The null packet makes the
      // decoder give out frames it still holds back for reordering, which may include the wanted
      // one.
      ffmpeg().avcodec_send_packet(decoder.ctx, nullptr);  // drain
      take();
      break;
    }
    // Packets of other tracks and packets the decoder refuses are passed over; each one read is
    // still unreferenced below before the next read.
    if (packet.packet->stream_index == index &&
        ffmpeg().avcodec_send_packet(decoder.ctx, packet.packet) == 0) {
      take();
    }
    ffmpeg().av_packet_unref(packet.packet);
  }
  if (chosen.isNull()) {
    setError(error, QStringLiteral("No frame could be decoded"));
    return {};
  }

  // The display matrix says how the frame is meant to be turned.
  if (const uint8_t* matrix = ffmpeg().av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr)) {
    const double rotation = ffmpeg().av_display_rotation_get(reinterpret_cast<const int32_t*>(matrix));
    // The rotation is NaN when the matrix cannot be inverted; the picture then stays as decoded.
    if (std::isfinite(rotation)) {
      // FFmpeg gives counterclockwise degrees, while QTransform turns clockwise on screen, hence
      // the minus sign. A rotation of -90 gives 1 quarter turn, 90 degrees clockwise; other angles
      // round to the nearest quarter.
      const int quarterTurns = int(std::lround(-rotation / 90.0));
      if (quarterTurns % 4 != 0)
        chosen = chosen.transformed(QTransform().rotate(90.0 * quarterTurns));
    }
  }
  // Done after turning, so that the limit applies to the picture as shown. Only larger pictures
  // change: 1920x1080 within 640x640 becomes 640x360.
  if (chosen.width() > maxSize.width() || chosen.height() > maxSize.height()) {
    chosen = chosen.scaled(maxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  return chosen;
}
#else
// A build without FFmpeg: the library says what a build that reads media files needs.
std::optional<double> FFmpegVideoFrameExtractor::loadDuration(const QString&, QString* error,
                                                              const std::atomic<bool>*) {
  // Called for its message alone; the result is nullptr in this build.
  FFmpegLibrary::get(error);
  return std::nullopt;
}

QImage FFmpegVideoFrameExtractor::frameNear(const QString&, double, double, const QSize&,
                                            QString* error, const std::atomic<bool>*) {
  FFmpegLibrary::get(error);
  return {};
}
#endif
