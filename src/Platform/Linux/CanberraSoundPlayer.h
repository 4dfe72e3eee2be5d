#pragma once

#include "Platform/SoundPlayer.h"

struct ca_context;

// Sounds through libcanberra: theme sounds by their freedesktop event id, files by name.
class CanberraSoundPlayer : public SoundPlayer {
 public:
  CanberraSoundPlayer();
  ~CanberraSoundPlayer() override;

  bool playNamed(const QString& name, float volume) override;
  bool playFile(const QString& path, float volume) override;
  void stop() override;

 private:
  bool play(const char* key, const QByteArray& value, float volume);
  ca_context* m_context = nullptr;
  quint32 m_nextId = 1;
  quint32 m_currentId = 0;
};
