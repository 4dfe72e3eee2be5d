// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>

#include "Platform/AudioTagReader.h"

// Reads audio tags and stream data with TagLib, in the audio tag library (libzelkora_audiotags.so)
// that is opened at the first read.
class TagLibAudioTagReader : public AudioTagReader {
 public:
  AudioFileReading read(const QString& path) override;

  // The library's reader (made once, safe on any thread); nullptr when the library cannot be
  // opened, with `error` saying why (logged once).
  static AudioTagReader* loaded(QString* error = nullptr);
};

#define ZELKORA_AUDIO_TAGS_LIBRARY "libzelkora_audiotags.so"
// extern "C" AudioTagReader* zelkora_make_audio_tag_reader();
#define ZELKORA_AUDIO_TAGS_SYMBOL "zelkora_make_audio_tag_reader"
