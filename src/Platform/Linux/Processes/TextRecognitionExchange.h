// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the program and its text recognition process (zelkora-recognize-text, beside the
// program's library) hand each other. The process's standard input is a Unix stream socket to the
// program; it ends when the socket closes. Each request is one byte (kRequest) carrying a sealed
// memory file: a RequestHeader, the language's name, then the picture's rows, three bytes a pixel
// (red, green, blue) with no padding. The process answers each on the same socket:
//   "text N\n" and N bytes of UTF-8, the recognised lines each ended by '\n' (none for no text),
//   "error start\n" when the engine or the language's model could not be loaded,
//   "error recognize\n" when the engine failed on the picture.
// Anything else (no answer, more or fewer bytes) is a failed recognition, and the process is not
// asked again. A request that is not one ends the process.

#include <cstddef>
#include <cstdint>

namespace TextRecognitionExchange {

inline constexpr char kExecutable[] = "zelkora-recognize-text";

inline constexpr char kRequest = 'R';
inline constexpr char kMagic[8] = {'Z', 'K', 'O', 'C', 'R', 'Q', '0', '1'};

struct RequestHeader {
  char magic[8];
  std::uint32_t width;
  std::uint32_t height;
  // The picture's resolution; 0 when it names none.
  std::uint32_t dotsPerInch;
  std::uint32_t languageLength;
};

inline constexpr std::uint32_t kMaxEdge = 32768;
inline constexpr std::uint32_t kMaxLanguageLength = 128;
// The most text an answer may hold, far more than any picture shows.
inline constexpr std::size_t kMaxTextBytes = 16u << 20;
// The longest an answer's first line may be.
inline constexpr std::size_t kMaxFirstLine = 32;
// How long the process works on one picture at most before it ends itself, past the program's
// own limit: it never outlives a program that stopped waiting.
inline constexpr unsigned kProcessTimeLimitSeconds = 180;

inline constexpr char kTextPrefix[] = "text ";
inline constexpr char kStartFailed[] = "error start\n";
inline constexpr char kRecognitionFailed[] = "error recognize\n";

// Whether `name` can be a language of the engine: letters, digits, '_' and '-', several joined
// by '+' ("eng", "chi_sim+eng"); never a path.
inline bool isLanguageName(const char* name, std::size_t length) {
  if (length == 0 || length > kMaxLanguageLength) return false;
  bool partStarted = false;
  for (std::size_t i = 0; i < length; ++i) {
    const char c = name[i];
    const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-';
    if (c == '+' && partStarted) {
      partStarted = false;
      continue;
    }
    if (!word) return false;
    partStarted = true;
  }
  return partStarted;
}

}  // namespace TextRecognitionExchange
