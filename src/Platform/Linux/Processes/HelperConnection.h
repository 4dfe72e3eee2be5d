// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The side of a helper process (see HelperProcess.h): its standard input is its connection to
// the program. Only the C library: the helpers do not load Qt.

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace HelperConnection {

// Sends all of `data` to the program; false when the connection is gone (never SIGPIPE).
inline bool answerAll(const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = ::send(STDIN_FILENO, data, size, MSG_NOSIGNAL);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= size_t(written);
  }
  return true;
}

}  // namespace HelperConnection
