// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/TesseractTextRecognizer.h"

#include <dlfcn.h>
#include <tesseract/capi.h>

#include <QMutex>
#include <QStringList>
#include <memory>
#include <mutex>

namespace {

// Tesseract's functions, loaded with the library when the first image is read: the library and
// what it brings in are not loaded at start, since most sessions never recognise text.
struct TesseractLibrary {
  decltype(&::TessBaseAPICreate) create;
  decltype(&::TessBaseAPIEnd) end;
  decltype(&::TessBaseAPIInit2) init;
  decltype(&::TessBaseAPISetVariable) setVariable;
  decltype(&::TessBaseAPISetImage) setImage;
  decltype(&::TessBaseAPISetSourceResolution) setSourceResolution;
  decltype(&::TessBaseAPIRecognize) recognize;
  decltype(&::TessBaseAPIGetIterator) getIterator;
  decltype(&::TessBaseAPIClear) clear;
  decltype(&::TessResultIteratorGetUTF8Text) lineText;
  decltype(&::TessResultIteratorNext) next;
  decltype(&::TessResultIteratorDelete) deleteIterator;
  decltype(&::TessDeleteText) deleteText;
  // OpenMP's omp_set_max_active_levels, when Tesseract was built with OpenMP.
  void (*setMaxActiveLevels)(int);
};

// nullptr when the library or one of its functions cannot be loaded. Loaded once per process.
const TesseractLibrary* tesseractLibrary() {
  static std::once_flag once;
  static TesseractLibrary functions{};
  static bool ok = false;
  std::call_once(once, [] {
    void* handle = ::dlopen(ZELKORA_SONAME_TESSERACT, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return;
    bool missing = false;
    const auto resolve = [&](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(handle, name));
      missing = missing || !function;
    };
    resolve(functions.create, "TessBaseAPICreate");
    resolve(functions.end, "TessBaseAPIEnd");
    resolve(functions.init, "TessBaseAPIInit2");
    resolve(functions.setVariable, "TessBaseAPISetVariable");
    resolve(functions.setImage, "TessBaseAPISetImage");
    resolve(functions.setSourceResolution, "TessBaseAPISetSourceResolution");
    resolve(functions.recognize, "TessBaseAPIRecognize");
    resolve(functions.getIterator, "TessBaseAPIGetIterator");
    resolve(functions.clear, "TessBaseAPIClear");
    resolve(functions.lineText, "TessResultIteratorGetUTF8Text");
    resolve(functions.next, "TessResultIteratorNext");
    resolve(functions.deleteIterator, "TessResultIteratorDelete");
    resolve(functions.deleteText, "TessDeleteText");
    ok = !missing;
    // Looked up where Tesseract loaded the runtime (this program does not link it itself).
    functions.setMaxActiveLevels =
        reinterpret_cast<void (*)(int)>(::dlsym(handle, "omp_set_max_active_levels"));
  });
  return ok ? &functions : nullptr;
}

// Makes the OpenMP parallel regions this thread starts inactive, so that they run on this thread
// alone.
void runParallelRegionsOnThisThread(const TesseractLibrary& tess) {
  if (tess.setMaxActiveLevels) tess.setMaxActiveLevels(0);
}

QMutex& recognitionMutex() {
  static QMutex mutex;
  return mutex;
}

// One engine for the process, loaded on first use and reloaded only for another language.
// Guarded by recognitionMutex().
TessBaseAPI* engineFor(const TesseractLibrary& tess, const QString& language) {
  static TessBaseAPI* api = nullptr;
  static QString loaded;
  if (api && loaded == language) return api;
  if (!api) api = tess.create();
  tess.end(api);
  loaded.clear();
  if (tess.init(api, nullptr, language.toUtf8().constData(), tesseract::OEM_LSTM_ONLY) != 0) {
    return nullptr;
  }
  tess.setVariable(api, "debug_file", "/dev/null");
  loaded = language;
  return api;
}

}  // namespace

TesseractTextRecognizer::TesseractTextRecognizer(const QString& language) : m_language(language) {}

TesseractTextRecognizer::~TesseractTextRecognizer() = default;

void TesseractTextRecognizer::recognize(const QImage& image, Completion completion) {
  Result result;
  if (image.isNull()) {
    result.errorMessage = QStringLiteral("Invalid image provided for text extraction");
    if (completion) completion(result);
    return;
  }
  {
    QMutexLocker locker(&recognitionMutex());
    // The LSTM engine is the accurate one; its dictionary corrects the recognised words.
    const TesseractLibrary* tess = tesseractLibrary();
    TessBaseAPI* api = tess ? engineFor(*tess, m_language) : nullptr;
    if (!api) {
      result.errorMessage = QStringLiteral("The text recognizer could not be started");
    } else {
      // One thread per recognition: OpenMP's spinning worker threads slow recognition down
      // many times over on a busy machine and gain little on clipboard-sized images. (A thread
      // count setting would not do: some of Tesseract's regions ask for their team size.)
      runParallelRegionsOnThisThread(*tess);
      const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
      tess->setImage(api, rgb.constBits(), rgb.width(), rgb.height(), 3, int(rgb.bytesPerLine()));
      if (rgb.dotsPerMeterX() > 0) {
        tess->setSourceResolution(api, std::max(70, int(rgb.dotsPerMeterX() * 0.0254)));
      }
      if (tess->recognize(api, nullptr) != 0) {
        result.errorMessage = QStringLiteral("Failed to extract text from image");
      } else {
        QStringList lines;
        if (TessResultIterator* it = tess->getIterator(api)) {
          do {
            char* text = tess->lineText(it, tesseract::RIL_TEXTLINE);
            if (!text) continue;
            QString line = QString::fromUtf8(text);
            tess->deleteText(text);
            while (line.endsWith(u'\n')) line.chop(1);
            if (!line.isEmpty()) lines << line;
          } while (tess->next(it, tesseract::RIL_TEXTLINE));
          tess->deleteIterator(it);
        }
        result.text = lines.join(u' ');
      }
      tess->clear(api);
    }
  }
  if (completion) completion(result);
}
