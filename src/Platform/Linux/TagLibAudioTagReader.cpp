// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/TagLibAudioTagReader.h"

#include "Base/LoadableModule.h"

#include <QCoreApplication>

AudioTagReader* TagLibAudioTagReader::loaded(QString* error) {
  struct Loaded {
    AudioTagReader* reader = nullptr;  // never deleted: other threads may still read with it
    QString error;  // the loader's own message, empty for a build without TagLib
  };
  static const Loaded state = [] {
    Loaded result;
#if ZELKORA_WITH_TAGLIB
    using Make = AudioTagReader* (*)();
    if (auto make = reinterpret_cast<Make>(LoadableModule::resolve(
            ZELKORA_AUDIO_TAGS_LIBRARY, ZELKORA_AUDIO_TAGS_SYMBOL, &result.error)))
      result.reader = make();
    if (!result.reader)
      qWarning("audio tags are not read: The audio tag library cannot be opened: %s",
               qPrintable(result.error));
#else
    qWarning("audio tags are not read: The audio tag library cannot be opened: this build of "
             "Zelkora was made without TagLib (a build with the package libtag1-dev installed "
             "reads audio tags)");
#endif
    return result;
  }();
  if (!state.reader && error) {
#if ZELKORA_WITH_TAGLIB
    const QString why = state.error;
#else
    const QString why = LoadableModule::madeWithout("TagLib", "libtag1-dev");
#endif
    *error = QCoreApplication::translate("TagLibAudioTagReader",
                                         "The audio tag library cannot be opened: %1")
                 .arg(why);
  }
  return state.reader;
}

AudioFileReading TagLibAudioTagReader::read(const QString& path) {
  QString error;
  if (AudioTagReader* reader = loaded(&error)) return reader->read(path);
  AudioFileReading reading;
  reading.errorMessage = error;
  return reading;
}
