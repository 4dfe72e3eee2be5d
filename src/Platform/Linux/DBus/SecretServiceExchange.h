// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the program and its keyring process (zelkora-keyring, beside the program's library) hand
// each other. The program starts one process for each call; its standard input is a Unix stream
// socket to the program. The program writes one request: a RequestHeader, then the service's
// name, the account's name and the secret (a write's; none for a read or a removal), each of as
// many bytes as the header counts, and closes its side for writing. The process answers once on
// the same socket and ends:
//   "ok N\n" and N bytes: the secret read (N is 0 for a write or a removal),
//   "notfound\n" when there is no such entry,
//   "error N\n" and N bytes of UTF-8: the Secret Service could not be asked or refused, and why.
// Anything else (no answer, more or fewer bytes) is a call that failed. A request that is not one
// ends the process without an answer.

#include <cstddef>
#include <cstdint>

namespace SecretServiceExchange {

inline constexpr char kExecutable[] = "zelkora-keyring";

inline constexpr char kMagic[8] = {'Z', 'K', 'K', 'E', 'Y', 'R', '0', '1'};

enum Operation : std::uint32_t { kRead = 1, kWrite = 2, kRemove = 3 };

struct RequestHeader {
  char magic[8];
  std::uint32_t operation;
  std::uint32_t serviceLength;
  std::uint32_t accountLength;
  std::uint32_t dataLength;
};

// The longest service or account name.
inline constexpr std::size_t kMaxNameBytes = 4096;
// The largest secret, written or read: far more than a key or the settings' backup.
inline constexpr std::size_t kMaxSecretBytes = 8u << 20;
// The longest error text.
inline constexpr std::size_t kMaxErrorBytes = 4096;
// The longest an answer's first line may be.
inline constexpr std::size_t kMaxFirstLine = 32;
// How long the process may take at most before it ends itself, past the program's own limit: it
// never outlives a program that stopped waiting.
inline constexpr unsigned kProcessTimeLimitSeconds = 60;

inline constexpr char kOkPrefix[] = "ok ";
inline constexpr char kErrorPrefix[] = "error ";
inline constexpr char kNotFound[] = "notfound\n";

}  // namespace SecretServiceExchange
