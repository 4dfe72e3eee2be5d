// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSet>
#include <QStringList>

#include "Platform/SoundPlayer.h"

// Records what would have played: "name:<sound>" or "file:<path>", with the volume.
class MemorySoundPlayer : public SoundPlayer {
 public:
  struct Played {
    QString sound;
    float volume = 1.0f;
  };
  // Names that count as installed theme sounds (all names when empty).
  QSet<QString> availableNames;

  bool playNamed(const QString& name, float volume) override;
  bool playFile(const QString& path, float volume) override;
  void stop() override { ++stops; }

  QList<Played> played;
  int stops = 0;
};
