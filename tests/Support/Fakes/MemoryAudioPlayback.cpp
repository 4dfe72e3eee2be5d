// SPDX-License-Identifier: GPL-3.0-or-later
#include "Support/Fakes/MemoryAudioPlayback.h"

// Logs each URL in `created`, even when opening fails, and lets the `durations` lookup decide the
// outcome. `last` is a raw pointer, valid only while the caller keeps the returned player alive.
std::unique_ptr<AudioPlayback> MemoryAudioPlaybackFactory::create(const QUrl& url,
                                                                  MediaError* error) {
  created << url;
  const auto it = durations.constFind(url);
  if (it == durations.constEnd()) {
    if (error) {
      *error = errors.value(url, MediaError{QStringLiteral("MemoryAudio"), 1,
                                            QStringLiteral("The data isn\u2019t audio.")});
    }
    last = nullptr;
    return nullptr;
  }
  auto player = std::make_unique<MemoryAudioPlayback>(*it);
  last = player.get();
  return player;
}
