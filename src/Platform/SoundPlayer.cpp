#include "Platform/SoundPlayer.h"

#include <QHash>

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
