// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <optional>

#include "Platform/AudioPlayback.h"

// Opens players of local audio files with Qt Multimedia (in the multimedia library, opened at
// the first player). The file is probed with GStreamer first, so that a file without a decodable
// audio stream fails at creation as it should.
class QtAudioPlaybackFactory : public AudioPlaybackFactory {
 public:
  std::unique_ptr<AudioPlayback> create(const QUrl& url, MediaError* error) override;
  // Opens the file with GStreamer and looks for an audio stream; its duration in seconds (0 when
  // the file does not tell). Waits for GStreamer's preroll of the file (at most 30 seconds).
  static std::optional<double> probe(const QString& path, MediaError* error);
};
