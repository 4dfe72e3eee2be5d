#pragma once

#include "Platform/AudioTagReader.h"

// Reads audio tags and stream data with TagLib.
class TagLibAudioTagReader : public AudioTagReader {
 public:
  AudioFileReading read(const QString& path) override;
};
