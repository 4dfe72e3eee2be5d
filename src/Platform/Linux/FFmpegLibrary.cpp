// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/FFmpegLibrary.h"

#include <dlfcn.h>

#include <mutex>

#if ZELKORA_WITH_FFMPEG
namespace {

// Opens the FFmpeg shared libraries at run time and collects pointers to their functions in one
// table, which FFmpegLibrary::get hands to callers. The first get() runs load() under a once_flag
// and keeps the outcome, a full table or an error text, in a function-local static. A failure is
// therefore remembered too, and later calls report the same text without trying again. In a build
// without FFmpeg, get() returns nullptr and a message naming the packages to install.
struct Loaded {
  FFmpegLibrary functions{};
  QString error;
  bool ok = false;
};

// The library of the major version the program was built against, as the system names it.
QByteArray soname(const char* base, int major) {
  // For example, "libavutil" with major 58 gives "libavutil.so.58". The major must match the
  // headers, because struct layouts compiled into the program may differ in another major version.
  return QByteArray(base) + ".so." + QByteArray::number(major);
}

Loaded load() {
  Loaded result;
  void* handles[4] = {};
  const QByteArray names[4] = {soname("libavutil", LIBAVUTIL_VERSION_MAJOR),
                               soname("libavcodec", LIBAVCODEC_VERSION_MAJOR),
                               soname("libavformat", LIBAVFORMAT_VERSION_MAJOR),
                               soname("libswscale", LIBSWSCALE_VERSION_MAJOR)};
  for (int i = 0; i < 4; ++i) {
    // RTLD_NOW makes an unresolvable symbol fail here, where it can be reported, and not at some
    // later call. RTLD_LOCAL keeps the libraries' symbols out of the lookup of libraries loaded
    // afterwards.
    handles[i] = ::dlopen(names[i].constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handles[i]) {
      result.error = QStringLiteral("FFmpeg cannot be loaded: ") + QString::fromLocal8Bit(::dlerror());
      return result;
    }
  }
  void* const util = handles[0];
  void* const codec = handles[1];
  void* const format = handles[2];
  void* const scale = handles[3];
  bool missing = false;
  // The pointer type comes from the field itself, so no cast has to be spelled out per function.
  // Only the first missing name goes into the error; later ones leave it as it is.
  const auto resolve = [&](auto& function, void* handle, const char* name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(handle, name));
    if (!function && !missing) {
      missing = true;
      result.error = QStringLiteral("FFmpeg lacks the function ") + QLatin1String(name);
    }
  };
  FFmpegLibrary& f = result.functions;
// The one name serves as both the field and the looked-up symbol, so the two cannot drift apart. A
// new function needs a field in the header and a line here.
#define ZELKORA_RESOLVE(handle, name) resolve(f.name, handle, #name)
  ZELKORA_RESOLVE(util, av_strerror);
  ZELKORA_RESOLVE(util, av_frame_alloc);
  ZELKORA_RESOLVE(util, av_frame_free);
  ZELKORA_RESOLVE(util, av_frame_unref);
  ZELKORA_RESOLVE(util, av_display_rotation_get);
  ZELKORA_RESOLVE(codec, av_packet_alloc);
  ZELKORA_RESOLVE(codec, av_packet_free);
  ZELKORA_RESOLVE(codec, av_packet_unref);
  ZELKORA_RESOLVE(codec, avcodec_alloc_context3);
  ZELKORA_RESOLVE(codec, avcodec_free_context);
  ZELKORA_RESOLVE(codec, avcodec_parameters_to_context);
  ZELKORA_RESOLVE(codec, avcodec_open2);
  ZELKORA_RESOLVE(codec, avcodec_send_packet);
  ZELKORA_RESOLVE(codec, avcodec_receive_frame);
  ZELKORA_RESOLVE(format, avformat_alloc_context);
  ZELKORA_RESOLVE(format, avformat_open_input);
  ZELKORA_RESOLVE(format, avformat_find_stream_info);
  ZELKORA_RESOLVE(format, avformat_close_input);
  ZELKORA_RESOLVE(format, av_find_best_stream);
  ZELKORA_RESOLVE(format, av_read_frame);
  ZELKORA_RESOLVE(format, av_seek_frame);
  ZELKORA_RESOLVE(format, av_stream_get_side_data);
  ZELKORA_RESOLVE(scale, sws_getContext);
  ZELKORA_RESOLVE(scale, sws_scale);
  ZELKORA_RESOLVE(scale, sws_freeContext);
#undef ZELKORA_RESOLVE
  result.ok = !missing;
  return result;
}

}  // namespace

const FFmpegLibrary* FFmpegLibrary::get(QString* error) {
  static std::once_flag once;
  static Loaded loaded;
  std::call_once(once, [] { loaded = load(); });
  if (!loaded.ok) {
    if (error) *error = loaded.error;
    return nullptr;
  }
  // Points into the static, so callers never free it and may keep it.
  return &loaded.functions;
}
#else
const FFmpegLibrary* FFmpegLibrary::get(QString* error) {
  static std::once_flag warned;
  const QString missing = QStringLiteral(
      "This build of Zelkora was made without FFmpeg: a build with the packages libavformat-dev, "
      "libavcodec-dev, libswscale-dev and libavutil-dev installed reads media files");
  std::call_once(warned, [] { qWarning("media files are not read: the build has no FFmpeg"); });
  if (error) *error = missing;
  return nullptr;
}
#endif
