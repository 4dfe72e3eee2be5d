// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <QString>

// The program's own helper processes (the text recognition's, the keyring's): small executables
// in the installation's PREFIX/libexec/zelkora (beside the program's library in a build folder),
// each started on one end of a Unix socket pair, which is its
// standard input.
namespace HelperProcess {

// Closes its descriptor when it goes.
struct Descriptor {
  int fd = -1;
  explicit Descriptor(int value = -1) : fd(value) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { reset(); }
  void reset(int value = -1);
  // Moved above the standard streams, where the process's own would be closed ones.
  bool liftAboveStandardStreams();
};

// The program's helper `executable`: the installation's, or in the folders a build's modules are
// found in; empty when there is none.
QString find(const char* executable);

// Starts `program` with `connection` as its standard input, its standard output and error on
// /dev/null, no other descriptor of the program, no signal blocked or ignored, and the program's
// environment (a helper finds the session bus there). The process's id, or -1 with `error` set to
// the failure's errno.
pid_t start(const QString& program, int connection, int* error);

}  // namespace HelperProcess
