// SPDX-License-Identifier: GPL-3.0-or-later
// zelkora-recognize-text: recognises the text of one picture with Tesseract and ends. The
// program starts it for each picture (Platform/Linux/TesseractTextRecognizer), so that the engine,
// its models and the libraries it brings in never stay in the program, and a picture that makes
// the engine fail takes only this process down. Request and answer: TextRecognitionExchange.h.

#include <dlfcn.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <tesseract/capi.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "Platform/Linux/TextRecognitionExchange.h"

namespace {

namespace Exchange = TextRecognitionExchange;

// Exits for a request that is not one: the program reads no answer then.
enum ExitStatus { kAnswered = 0, kBadRequest = 2, kCannotAnswer = 3 };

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
  resolve(tess.deleteText, "TessDeleteText");
  // Looked up where Tesseract loaded the runtime (this process does not link it itself).
  tess.setMaxActiveLevels =
      reinterpret_cast<void (*)(int)>(::dlsym(handle, "omp_set_max_active_levels"));
  return !missing;
}

bool writeAll(const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(STDOUT_FILENO, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= size_t(written);
  }
  return true;
}

int answer(const std::string& text) {
  return writeAll(text.data(), text.size()) ? kAnswered : kCannotAnswer;
}

}  // namespace

int main() {
  // Never outlives the program that waits for it.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);

  struct stat file {};
  if (::fstat(STDIN_FILENO, &file) != 0 || !S_ISREG(file.st_mode)) return kBadRequest;
  const size_t size = size_t(file.st_size);
  if (size < sizeof(Exchange::RequestHeader)) return kBadRequest;
  void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, STDIN_FILENO, 0);
  if (mapped == MAP_FAILED) return kBadRequest;
  const auto* bytes = static_cast<const unsigned char*>(mapped);
  Exchange::RequestHeader header;
  std::memcpy(&header, bytes, sizeof header);
  if (std::memcmp(header.magic, Exchange::kMagic, sizeof header.magic) != 0) return kBadRequest;
  if (header.width == 0 || header.height == 0 || header.width > Exchange::kMaxEdge ||
      header.height > Exchange::kMaxEdge || header.languageLength > Exchange::kMaxLanguageLength)
    return kBadRequest;
  const size_t rowBytes = size_t(header.width) * 3;
  if (size != sizeof header + header.languageLength + rowBytes * header.height) return kBadRequest;
  const char* languageBytes = reinterpret_cast<const char*>(bytes + sizeof header);
  if (!Exchange::isLanguageName(languageBytes, header.languageLength)) return kBadRequest;
  const std::string language(languageBytes, header.languageLength);
  const unsigned char* pixels = bytes + sizeof header + header.languageLength;

  // The engine's messages go nowhere: the program reads only the answer.
  Tesseract tess;
  TessBaseAPI* api = load(tess) ? tess.create() : nullptr;
  // The LSTM engine is the accurate one; its dictionary corrects the recognised words.
  if (!api || tess.init(api, nullptr, language.c_str(), tesseract::OEM_LSTM_ONLY) != 0)
    return answer(Exchange::kStartFailed);
  tess.setVariable(api, "debug_file", "/dev/null");
  // One thread per recognition: OpenMP's spinning worker threads slow recognition down many
  // times over on a busy machine and gain little on clipboard-sized pictures. (A thread count
  // setting would not do: some of Tesseract's regions ask for their team size.)
  if (tess.setMaxActiveLevels) tess.setMaxActiveLevels(0);
  tess.setImage(api, pixels, int(header.width), int(header.height), 3, int(rowBytes));
  if (header.dotsPerInch > 0)
    tess.setSourceResolution(api, int(std::max<std::uint32_t>(70, header.dotsPerInch)));
  if (tess.recognize(api, nullptr) != 0) return answer(Exchange::kRecognitionFailed);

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
  }
  const int status = answer(Exchange::kTextPrefix + std::to_string(lines.size()) + '\n' + lines);
  // The engine and its models go with the process: nothing to free first.
  ::_exit(status);
}
