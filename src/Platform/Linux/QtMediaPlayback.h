// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Platform/MediaPlayback.h"

// Opens players of audio and video files with Qt Multimedia (in the multimedia library, opened
// at the first player); the pictures arrive as images.
class QtMediaPlaybackFactory : public MediaPlaybackFactory {
 public:
  std::unique_ptr<MediaPlayback> create(const QUrl& url, QString* error) override;
};
