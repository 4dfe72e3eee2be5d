// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/QtAudioPlayback.h"

#include <QFile>
#include <cerrno>

#include "Platform/Linux/FFmpegLibrary.h"
#include "Platform/Linux/MultimediaLibrary.h"
#include "Platform/Linux/MultimediaModule.h"

namespace {

#if ZELKORA_WITH_FFMPEG
const FFmpegLibrary& ffmpeg() { return *FFmpegLibrary::get(); }
#endif
const QString kDomain = QStringLiteral("ZelkoraMediaErrorDomain");

}  // namespace

std::optional<double> QtAudioPlaybackFactory::probe(const QString& path, MediaError* error) {
  QString unavailable;
  if (!FFmpegLibrary::get(&unavailable)) {
    if (error) *error = {kDomain, 1, unavailable};
    return std::nullopt;
  }
#if ZELKORA_WITH_FFMPEG
  AVFormatContext* ctx = nullptr;
  const QByteArray name = QFile::encodeName(path);
  int rc = ffmpeg().avformat_open_input(&ctx, name.constData(), nullptr, nullptr);
  auto fail = [&](int code, const QString& message) -> std::optional<double> {
    if (ctx) ffmpeg().avformat_close_input(&ctx);
    if (!error) return std::nullopt;
    if (code == AVERROR(ENOENT)) {
      *error = {FileError::domain, FileError::fileReadNoSuchFile,
                QStringLiteral("The file doesn\u2019t exist.")};
    } else if (code == AVERROR(EACCES)) {
      *error = {FileError::domain, FileError::fileReadNoPermission,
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
#else
  Q_UNUSED(path);
  return std::nullopt;
#endif
}

std::unique_ptr<AudioPlayback> QtAudioPlaybackFactory::create(const QUrl& url, MediaError* error) {
  if (!url.isLocalFile()) {
    if (error) *error = {kDomain, 3, QStringLiteral("Only local files can be played.")};
    return nullptr;
  }
  // Playback first: its packages bring FFmpeg, which reads the file's length.
  QString needs;
  const MultimediaModule* media = MultimediaLibrary::playback(&needs);
  if (!media) {
    if (error) *error = {kDomain, 4, needs};
    return nullptr;
  }
  const auto duration = probe(url.toLocalFile(), error);
  if (!duration) return nullptr;
  return std::unique_ptr<AudioPlayback>(media->makeAudioPlayback(url, *duration));
}
