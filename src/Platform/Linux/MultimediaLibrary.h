// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

struct MultimediaModule;

// Opens the multimedia library on first use (safe on any thread; it stays loaded).
namespace MultimediaLibrary {

// Its functions; nullptr when it cannot be opened, with `error` saying why (logged once).
const MultimediaModule* get(QString* error = nullptr);

}  // namespace MultimediaLibrary
