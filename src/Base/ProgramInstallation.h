// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

// Where the running program lies: installed (PREFIX/bin/zelkora, its libraries and modules in
// PREFIX/lib/zelkora, its helper processes in PREFIX/libexec/zelkora, its data in
// PREFIX/share/zelkora), or in a build folder. Found from the
// folder of the program's own code, so a moved prefix is still recognised. Safe on any thread.
namespace ProgramInstallation {

// An installation seen from its library folder.
struct Layout {
  QString launcher;      // PREFIX/bin/zelkora
  QString dataFolder;    // PREFIX/share/zelkora
  QString helperFolder;  // PREFIX/libexec/zelkora
};

// The layout around `libraryFolder` when it is an installation's PREFIX/lib/zelkora with the
// launcher in PREFIX/bin; empty otherwise (a build folder).
std::optional<Layout> layoutAround(const QString& libraryFolder);

// The folder of the file that holds the program's code (libzelkora_program.so, or a test
// program).
QString libraryFolder();
// The running program's installation; empty when it runs from a build folder.
const std::optional<Layout>& installed();

}  // namespace ProgramInstallation
