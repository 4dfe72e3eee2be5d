// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "Platform/SoundPlayer.h"

struct ca_context;

// Sounds through libcanberra: theme sounds by their freedesktop event id, files by name. The
// library (with the sound server's client libraries it brings in) is loaded at the first sound.
class CanberraSoundPlayer : public SoundPlayer {
 public:
  // `soname` is the library to open (a test names one that is missing).
  // `soname` is the library to open; none is the one this build found.
  explicit CanberraSoundPlayer(const char* soname = nullptr);
  ~CanberraSoundPlayer() override;

  bool playNamed(const QString& name, float volume) override;
  bool playFile(const QString& path, float volume) override;
  void stop() override;

 private:
  bool ensureContext();
  bool play(const char* key, const QByteArray& value, float volume);
  QByteArray m_soname;
  bool m_tried = false;
  ca_context* m_context = nullptr;
  quint32 m_nextId = 1;
  quint32 m_currentId = 0;
};
