// SPDX-License-Identifier: GPL-3.0-or-later
#include "Support/Fakes/MemoryMediaPlayback.h"

std::unique_ptr<MediaPlayback> MemoryMediaPlaybackFactory::create(const QUrl& url,
                                                                  QString* error) {
  created << url;
  const auto it = files.constFind(url);
  if (it == files.constEnd()) {
    if (error) *error = QStringLiteral("The file cannot be played.");
    return nullptr;
  }
  auto player = std::make_unique<MemoryMediaPlayback>(it->duration, it->video);
  last = player.get();
  return player;
}
