// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#if ZELKORA_WITH_FFMPEG
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/error.h>
#include <libswscale/swscale.h>
}

// The FFmpeg functions the program calls, resolved when a video or audio file is first read:
// the FFmpeg libraries and the sixty-odd codec libraries they bring in are loaded then, not at
// start, since most sessions never read a media file.
struct FFmpegLibrary {
  decltype(&::av_strerror) av_strerror;
  decltype(&::av_frame_alloc) av_frame_alloc;
  decltype(&::av_frame_free) av_frame_free;
  decltype(&::av_frame_unref) av_frame_unref;
  decltype(&::av_display_rotation_get) av_display_rotation_get;
  decltype(&::av_packet_alloc) av_packet_alloc;
  decltype(&::av_packet_free) av_packet_free;
  decltype(&::av_packet_unref) av_packet_unref;
  decltype(&::avcodec_alloc_context3) avcodec_alloc_context3;
  decltype(&::avcodec_free_context) avcodec_free_context;
  decltype(&::avcodec_parameters_to_context) avcodec_parameters_to_context;
  decltype(&::avcodec_open2) avcodec_open2;
  decltype(&::avcodec_send_packet) avcodec_send_packet;
  decltype(&::avcodec_receive_frame) avcodec_receive_frame;
  decltype(&::avformat_alloc_context) avformat_alloc_context;
  decltype(&::avformat_open_input) avformat_open_input;
  decltype(&::avformat_find_stream_info) avformat_find_stream_info;
  decltype(&::avformat_close_input) avformat_close_input;
  decltype(&::av_find_best_stream) av_find_best_stream;
  decltype(&::av_read_frame) av_read_frame;
  decltype(&::av_seek_frame) av_seek_frame;
  decltype(&::av_stream_get_side_data) av_stream_get_side_data;
  decltype(&::sws_getContext) sws_getContext;
  decltype(&::sws_scale) sws_scale;
  decltype(&::sws_freeContext) sws_freeContext;

  // The functions, loaded on the first call (safe on any thread); nullptr when a library or a
  // function cannot be loaded, with `error` saying which. The libraries stay loaded.
  static const FFmpegLibrary* get(QString* error = nullptr);
};
#else
// A build without FFmpeg reads no media file: get() says what a build that reads them needs.
struct FFmpegLibrary {
  static const FFmpegLibrary* get(QString* error = nullptr);
};
#endif
