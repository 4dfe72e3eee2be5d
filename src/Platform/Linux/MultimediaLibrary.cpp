// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/MultimediaLibrary.h"

#include "Base/LoadableModule.h"
#include "Platform/Linux/MultimediaModule.h"

#include <QCoreApplication>
#include <QObject>
#include <QStringList>

namespace MultimediaLibrary {

// Loads the multimedia library once per process and answers later calls from the stored outcome, a
// failure included, so a failed load is not tried again. get() needs just the library, while
// playback() builds on it and also requires the GStreamer elements that the module reports on.
// Both keep their result in a function-local static, which C++ initializes once even when several
// threads arrive together. The texts for the user are made anew on each failing call.
const MultimediaModule* get(QString* error) {
  struct Loaded {
    const MultimediaModule* module = nullptr;
    QString error;  // the loader's own message, empty for a build without GStreamer
  };
  static const Loaded loaded = [] {
    Loaded result;
#if ZELKORA_WITH_GSTREAMER
    using Entry = const MultimediaModule* (*)();
    if (auto entry = reinterpret_cast<Entry>(LoadableModule::resolve(
            ZELKORA_MULTIMEDIA_LIBRARY, ZELKORA_MULTIMEDIA_SYMBOL, &result.error)))
      result.module = entry();
    // Also reached when the symbol was found but the entry point returned null; the loader's
    // message may then be empty.
    if (!result.module)
      qWarning("sound and film playback and the pictures of videos are off: The multimedia "
               "library cannot be opened: %s",
               qPrintable(result.error));
#else
    qWarning("sound and film playback and the pictures of videos are off: The multimedia library "
             "cannot be opened: this build of Zelkora was made without GStreamer (a build with "
             "qt6-multimedia-dev and libgstreamer1.0-dev has it)");
#endif
    return result;
  }();
  // Outside the static, so each caller that passes `error` gets the reason, not just the first.
  if (!loaded.module && error) {
#if ZELKORA_WITH_GSTREAMER
    const QString why = loaded.error;
#else
    const QString why =
        LoadableModule::madeWithout("GStreamer", "qt6-multimedia-dev and libgstreamer1.0-dev");
#endif
    *error = QCoreApplication::translate("MultimediaLibrary",
                                         "The multimedia library cannot be opened: %1")
                 .arg(why);
  }
  return loaded.module;
}

// The check for elements runs once: packages installed while the program runs count only after a
// restart. `needs` is written only on failure and may be null.
const MultimediaModule* playback(QString* needs) {
  static const bool ready = [] {
    const MultimediaModule* module = get();
    // get() has already logged why, so nothing is added here.
    if (!module) return false;
    const QStringList missing = module->missingBackendElements();
    if (!missing.isEmpty())
      qWarning("sound and film playback are off: GStreamer lacks %s",
               qPrintable(missing.join(QStringLiteral(", "))));
    return missing.isEmpty();
  }();
  if (ready) return get();
#if !ZELKORA_WITH_GSTREAMER
  if (needs) {
    *needs = QCoreApplication::translate(
        "MultimediaLibrary",
        "This build of Zelkora was made without playback: a build with the "
        "packages qt6-multimedia-dev and libgstreamer1.0-dev installed plays "
        "sounds and films here.");
  }
  return nullptr;
#endif
  if (needs) {
    // The last name is split off to build a readable list: "a b c" becomes "a, b and c", "a b"
    // becomes "a and b", and a single "a" stays as it is.
    QStringList packages = QStringLiteral(ZELKORA_PLAYBACK_PACKAGES).split(u' ', Qt::SkipEmptyParts);
    const QString last = packages.isEmpty() ? QString() : packages.takeLast();
    const QString named = packages.isEmpty()
                              ? last
                              : QCoreApplication::translate("MultimediaLibrary", "%1 and %2")
                                    .arg(packages.join(QStringLiteral(", ")), last);
    *needs = QCoreApplication::translate(
                 "MultimediaLibrary",
                 "Playback needs the packages %1: install them to play sounds and films "
                 "here.")
                 .arg(named);
  }
  return nullptr;
}

}  // namespace MultimediaLibrary
