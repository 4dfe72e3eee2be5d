// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/MultimediaLibrary.h"

#include "Base/LoadableModule.h"
#include "Platform/Linux/MultimediaModule.h"

namespace MultimediaLibrary {

const MultimediaModule* get(QString* error) {
  struct Loaded {
    const MultimediaModule* module = nullptr;
    QString error;
  };
  static const Loaded loaded = [] {
    Loaded result;
    using Entry = const MultimediaModule* (*)();
    if (auto entry = reinterpret_cast<Entry>(LoadableModule::resolve(
            ZELKORA_MULTIMEDIA_LIBRARY, ZELKORA_MULTIMEDIA_SYMBOL, &result.error)))
      result.module = entry();
    if (!result.module) {
      result.error = QStringLiteral("The multimedia library cannot be opened: ") + result.error;
      qWarning("sound and film playback are off: %s", qPrintable(result.error));
    }
    return result;
  }();
  if (!loaded.module && error) *error = loaded.error;
  return loaded.module;
}

}  // namespace MultimediaLibrary
