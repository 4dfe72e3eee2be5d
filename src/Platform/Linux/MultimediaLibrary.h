// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

struct MultimediaModule;

// Opens the multimedia library on first use (safe on any thread; it stays loaded).
namespace MultimediaLibrary {

// Its functions; nullptr when it cannot be opened, with `error` saying why (logged once).
const MultimediaModule* get(QString* error = nullptr);

// Its functions when sounds and films can play: it opens, and GStreamer has the elements its
// players are built from. Otherwise nullptr, with `needs` telling the user which of the
// system's packages playback needs (the ones the program's package suggests); why is logged
// once.
const MultimediaModule* playback(QString* needs);

}  // namespace MultimediaLibrary
