// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Opens one of the program's own libraries that it loads on first use (libzelkora_*.so, beside
// the program's code, or in the build folder for the test programs) and resolves one symbol of it.
// Safe on any thread; a library once opened stays loaded.
namespace LoadableModule {

// The symbol `symbol` of the library file `fileName`; nullptr when neither folder has a library
// that opens and has it, with `error` saying why.
void* resolve(const char* fileName, const char* symbol, QString* error = nullptr);
// The folders searched: the program's code's, the executable's, then the build's (not when
// installed).
QStringList searchFolders();
// Why a feature whose library this build was made without is off, for the user: the library's
// name and the packages a build needs for it ("libpoppler-qt6-dev"), in the user's language.
QString madeWithout(const char* library, const char* packages);

}  // namespace LoadableModule
