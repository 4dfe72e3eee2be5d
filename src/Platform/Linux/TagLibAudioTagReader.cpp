// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/TagLibAudioTagReader.h"

#include "Base/LoadableModule.h"

AudioTagReader* TagLibAudioTagReader::loaded(QString* error) {
  struct Loaded {
    AudioTagReader* reader = nullptr;  // never deleted: other threads may still read with it
    QString error;
  };
  static const Loaded state = [] {
    Loaded result;
#if ZELKORA_WITH_TAGLIB
    using Make = AudioTagReader* (*)();
    if (auto make = reinterpret_cast<Make>(LoadableModule::resolve(
            ZELKORA_AUDIO_TAGS_LIBRARY, ZELKORA_AUDIO_TAGS_SYMBOL, &result.error)))
      result.reader = make();
#else
    result.error = QStringLiteral("this build of Zelkora was made without TagLib (a build with "
                                  "the package libtag1-dev installed reads audio tags)");
#endif
    if (!result.reader) {
      result.error = QStringLiteral("The audio tag library cannot be opened: ") + result.error;
      qWarning("audio tags are not read: %s", qPrintable(result.error));
    }
    return result;
  }();
  if (!state.reader && error) *error = state.error;
  return state.reader;
}

AudioFileReading TagLibAudioTagReader::read(const QString& path) {
  QString error;
  if (AudioTagReader* reader = loaded(&error)) return reader->read(path);
  AudioFileReading reading;
  reading.errorMessage = error;
  return reading;
}
