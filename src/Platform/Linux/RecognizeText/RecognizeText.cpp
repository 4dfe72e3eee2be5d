// SPDX-License-Identifier: GPL-3.0-or-later
// zelkora-recognize-text: recognises the text of the pictures the program sends, with Tesseract,
// until the program closes the connection. The program starts it when pictures come and lets it
// go once none came for a while (Platform/Linux/TesseractTextRecognizer), so that the engine, its
// models and the libraries it brings in never stay in the program, and a picture that makes the
// engine fail takes only this process down. Requests and answers: TextRecognitionExchange.h.

#include <dlfcn.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <tesseract/capi.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "Platform/Linux/Processes/HelperConnection.h"
#include "Platform/Linux/Processes/TextRecognitionExchange.h"

namespace {

using HelperConnection::answerAll;

namespace Exchange = TextRecognitionExchange;

// How the process ends: the connection closed, a request that is not one, an answer not sent.
enum ExitStatus { kFinished = 0, kBadRequest = 2, kCannotAnswer = 3 };

struct Tesseract {
  decltype(&::TessBaseAPICreate) create = nullptr;
  decltype(&::TessBaseAPIInit2) init = nullptr;
  decltype(&::TessBaseAPISetVariable) setVariable = nullptr;
  decltype(&::TessBaseAPISetImage) setImage = nullptr;
  decltype(&::TessBaseAPISetSourceResolution) setSourceResolution = nullptr;
  decltype(&::TessBaseAPIRecognize) recognize = nullptr;
  decltype(&::TessBaseAPIGetIterator) getIterator = nullptr;
  decltype(&::TessResultIteratorGetUTF8Text) lineText = nullptr;
  decltype(&::TessResultIteratorNext) next = nullptr;
  decltype(&::TessResultIteratorDelete) deleteIterator = nullptr;
  decltype(&::TessBaseAPIClear) clear = nullptr;
  decltype(&::TessDeleteText) deleteText = nullptr;
  // OpenMP's omp_set_max_active_levels, when Tesseract was built with OpenMP.
  void (*setMaxActiveLevels)(int) = nullptr;
};

// Opened here rather than linked: the package only recommends Tesseract, and without it this
// process answers that the engine could not be started.
bool load(Tesseract& tess) {
  void* handle = ::dlopen(ZELKORA_SONAME_TESSERACT, RTLD_NOW | RTLD_LOCAL);
  if (!handle) return false;
  bool missing = false;
  const auto resolve = [&](auto& function, const char* name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(handle, name));
    missing = missing || !function;
  };
  resolve(tess.create, "TessBaseAPICreate");
  resolve(tess.init, "TessBaseAPIInit2");
  resolve(tess.setVariable, "TessBaseAPISetVariable");
  resolve(tess.setImage, "TessBaseAPISetImage");
  resolve(tess.setSourceResolution, "TessBaseAPISetSourceResolution");
  resolve(tess.recognize, "TessBaseAPIRecognize");
  resolve(tess.getIterator, "TessBaseAPIGetIterator");
  resolve(tess.lineText, "TessResultIteratorGetUTF8Text");
  resolve(tess.next, "TessResultIteratorNext");
  resolve(tess.deleteIterator, "TessResultIteratorDelete");
  resolve(tess.clear, "TessBaseAPIClear");
  resolve(tess.deleteText, "TessDeleteText");
  // Looked up where Tesseract loaded the runtime (this process does not link it itself).
  tess.setMaxActiveLevels =
      reinterpret_cast<void (*)(int)>(::dlsym(handle, "omp_set_max_active_levels"));
  return !missing;
}

void answer(const std::string& text) {
  if (!answerAll(text.data(), text.size())) ::_exit(kCannotAnswer);
}

// The memory file of the next request; -1 once the program closed the connection.
int nextRequest() {
  char byte = 0;
  iovec data{&byte, 1};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))];
  msghdr message{};
  message.msg_iov = &data;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  ssize_t got;
  do {
    got = ::recvmsg(STDIN_FILENO, &message, MSG_CMSG_CLOEXEC);
  } while (got < 0 && errno == EINTR);
  if (got == 0) return -1;
  const cmsghdr* header = got == 1 ? CMSG_FIRSTHDR(&message) : nullptr;
  if (byte != TextRecognitionExchange::kRequest || !header || header->cmsg_level != SOL_SOCKET ||
      header->cmsg_type != SCM_RIGHTS || header->cmsg_len != CMSG_LEN(sizeof(int)) ||
      (message.msg_flags & MSG_CTRUNC))
    ::_exit(kBadRequest);
  int fd = -1;
  std::memcpy(&fd, CMSG_DATA(header), sizeof fd);
  return fd;
}

// The engine, kept for the next picture in the same language.
struct Engine {
  Tesseract tess;
  bool loaded = false;
  TessBaseAPI* api = nullptr;
  std::string language;
};

// Recognises the picture of one request and answers it; ends the process for a request that is
// not one.
void recognize(Engine& engine, int request) {
  struct stat file {};
  if (::fstat(request, &file) != 0 || !S_ISREG(file.st_mode)) ::_exit(kBadRequest);
  const size_t size = size_t(file.st_size);
  if (size < sizeof(Exchange::RequestHeader)) ::_exit(kBadRequest);
  void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, request, 0);
  if (mapped == MAP_FAILED) ::_exit(kBadRequest);
  ::close(request);
  const auto* bytes = static_cast<const unsigned char*>(mapped);
  Exchange::RequestHeader header;
  std::memcpy(&header, bytes, sizeof header);
  if (std::memcmp(header.magic, Exchange::kMagic, sizeof header.magic) != 0) ::_exit(kBadRequest);
  if (header.width == 0 || header.height == 0 || header.width > Exchange::kMaxEdge ||
      header.height > Exchange::kMaxEdge || header.languageLength > Exchange::kMaxLanguageLength)
    ::_exit(kBadRequest);
  const size_t rowBytes = size_t(header.width) * 3;
  if (size != sizeof header + header.languageLength + rowBytes * header.height)
    ::_exit(kBadRequest);
  const char* languageBytes = reinterpret_cast<const char*>(bytes + sizeof header);
  if (!Exchange::isLanguageName(languageBytes, header.languageLength)) ::_exit(kBadRequest);
  const std::string language(languageBytes, header.languageLength);
  const unsigned char* pixels = bytes + sizeof header + header.languageLength;

  Tesseract& tess = engine.tess;
  if (!engine.loaded) engine.loaded = load(tess);
  if (engine.loaded && !engine.api) engine.api = tess.create();
  if (engine.api && engine.language != language) {
    engine.language.clear();
    // The LSTM engine is the accurate one; its dictionary corrects the recognised words.
    if (tess.init(engine.api, nullptr, language.c_str(), tesseract::OEM_LSTM_ONLY) == 0) {
      engine.language = language;
      // The engine's messages go nowhere: the program reads only the answers.
      tess.setVariable(engine.api, "debug_file", "/dev/null");
    }
  }
  if (!engine.api || engine.language.empty()) {
    ::munmap(mapped, size);
    answer(Exchange::kStartFailed);
    return;
  }
  TessBaseAPI* api = engine.api;
  // One thread per recognition: OpenMP's spinning worker threads slow recognition down many
  // times over on a busy machine and gain little on clipboard-sized pictures. (A thread count
  // setting would not do: some of Tesseract's regions ask for their team size.)
  if (tess.setMaxActiveLevels) tess.setMaxActiveLevels(0);
  tess.setImage(api, pixels, int(header.width), int(header.height), 3, int(rowBytes));
  if (header.dotsPerInch > 0)
    tess.setSourceResolution(api, int(std::max<std::uint32_t>(70, header.dotsPerInch)));
  if (tess.recognize(api, nullptr) != 0) {
    tess.clear(api);
    ::munmap(mapped, size);
    answer(Exchange::kRecognitionFailed);
    return;
  }
  std::string lines;
  if (TessResultIterator* it = tess.getIterator(api)) {
    do {
      char* text = tess.lineText(it, tesseract::RIL_TEXTLINE);
      if (!text) continue;
      std::string line(text);
      tess.deleteText(text);
      std::replace(line.begin(), line.end(), '\n', ' ');
      while (!line.empty() && line.back() == ' ') line.pop_back();
      if (line.empty()) continue;
      if (lines.size() + line.size() + 1 > Exchange::kMaxTextBytes) break;
      lines += line;
      lines += '\n';
    } while (tess.next(it, tesseract::RIL_TEXTLINE));
    tess.deleteIterator(it);
  }
  tess.clear(api);
  ::munmap(mapped, size);
  answer(Exchange::kTextPrefix + std::to_string(lines.size()) + '\n' + lines);
}

}  // namespace

int main() {
  struct stat connection {};
  if (::fstat(STDIN_FILENO, &connection) != 0 || !S_ISSOCK(connection.st_mode)) return kBadRequest;
  Engine engine;
  for (;;) {
    const int request = nextRequest();
    // The engine and its models go with the process: nothing to free first.
    if (request < 0) ::_exit(kFinished);
    // A picture the engine never finishes ends the process, even when no one waits any more.
    ::alarm(Exchange::kProcessTimeLimitSeconds);
    recognize(engine, request);
    ::alarm(0);
  }
}
