// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/SoundPlayer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>

namespace {
SoundPlayer* g_shared = nullptr;
}

SoundPlayer* SoundPlayer::shared() { return g_shared; }
void SoundPlayer::setShared(SoundPlayer* player) { g_shared = player; }

QString SoundPlayer::themeSoundName(const QString& settingName) {
  static const QHash<QString, QString> names = {
      {"Purr", "message"},
      {"Tink", "bell"},
      {"Pop", "audio-volume-change"},
      {"Blow", "dialog-information"},
      {"Bottle", "complete"},
      {"Hero", "service-login"},
      {"Morse", "message-new-instant"},
      {"Ping", "window-attention"},
      {"Sosumi", "dialog-warning"},
      {"Submarine", "phone-incoming-call"},
      {"Glass", "device-added"},
      {"Frog", "power-plug"},
  };
  return names.value(settingName, settingName.toLower());
}

QString SoundPlayer::checkSoundFile(const QString& path) {
  if (path.isEmpty()) return QCoreApplication::translate("SoundPlayer", "No sound file is chosen.");
  const QFileInfo info(path);
  if (!info.isAbsolute())
    return QCoreApplication::translate("SoundPlayer",
                                       "The sound file's location is not a full path.");
  if (!info.exists())
    return QCoreApplication::translate("SoundPlayer", "The sound file does not exist.");
  const QFileInfo target(info.canonicalFilePath());
  if (!target.isFile())
    return QCoreApplication::translate("SoundPlayer", "The sound file is not a regular file.");
  if (!target.isReadable())
    return QCoreApplication::translate("SoundPlayer", "The sound file cannot be read.");
  if (target.size() > kMaximumSoundFileBytes)
    return QCoreApplication::translate("SoundPlayer", "The sound file is larger than 20 MB.");
  // Judged by what the file holds, not by its name.
  const QMimeType type =
      QMimeDatabase().mimeTypeForFile(target.filePath(), QMimeDatabase::MatchContent);
  if (!type.name().startsWith(QLatin1String("audio/")))
    return QCoreApplication::translate("SoundPlayer", "The file is not a sound file.");
  return {};
}
