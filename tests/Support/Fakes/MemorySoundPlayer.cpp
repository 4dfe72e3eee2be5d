// SPDX-License-Identifier: GPL-3.0-or-later
#include "Support/Fakes/MemorySoundPlayer.h"

#include <QFileInfo>

bool MemorySoundPlayer::playNamed(const QString& name, float volume) {
  if (name.isEmpty() || (!availableNames.isEmpty() && !availableNames.contains(name))) return false;
  played.append({QStringLiteral("name:") + name, volume});
  return true;
}

bool MemorySoundPlayer::playFile(const QString& path, float volume) {
  if (!QFileInfo(path).isFile()) return false;
  played.append({QStringLiteral("file:") + path, volume});
  return true;
}
