// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Plays short feedback sounds: a named sound of the sound theme, or a sound file. A new sound
// cuts the previous one off. Main thread.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;

  // The process-wide player (not owned; set at start-up or by a test).
  static SoundPlayer* shared();
  static void setShared(SoundPlayer* player);

  // Starts the named theme sound at `volume` (1.0 = as recorded); false when it cannot be found
  // or started.
  virtual bool playNamed(const QString& name, float volume) = 0;
  // Starts the sound file at `path`; false when it cannot be read or started.
  virtual bool playFile(const QString& path, float volume) = 0;
  // Stops the sound started last, if it still plays.
  virtual void stop() = 0;

  // The freedesktop sound name for one of the settings' sound names ("Purr", "Tink", ...); other
  // names are used as given, lower-cased.
  static QString themeSoundName(const QString& settingName);

  // Whether `path` may be played as a custom sound: an existing, readable regular file of a
  // sound format, at most kMaximumSoundFileBytes. Empty when it may; otherwise the reason, in a
  // sentence for the user.
  static QString checkSoundFile(const QString& path);
  static constexpr qint64 kMaximumSoundFileBytes = 20 * 1024 * 1024;
};
