// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/TesseractTextRecognizer.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <tesseract/capi.h>

#include <QCoreApplication>
#include <QMutex>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <QThreadPool>
#include <atomic>
#include <memory>
#include <mutex>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Base/FreedMemory.h"

namespace {

// Tesseract's functions, loaded with the library when the first image is read: the library and
// what it brings in are not loaded at start, since most sessions never recognise text.
struct TesseractLibrary {
  decltype(&::TessBaseAPICreate) create;
  decltype(&::TessBaseAPIDelete) destroy;
  decltype(&::TessBaseAPIEnd) end;
  decltype(&::TessBaseAPIClearPersistentCache) clearPersistentCache;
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
  // The files the library brought into the process (itself and the libraries it needs).
  QSet<QByteArray> broughtIn;
};

// The files mapped into this process, with the address ranges of each.
QList<std::pair<QByteArray, std::pair<quintptr, quintptr>>> mappedFiles() {
  QList<std::pair<QByteArray, std::pair<quintptr, quintptr>>> mapped;
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return mapped;
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const qsizetype path = line.indexOf('/');
    const qsizetype dash = line.indexOf('-');
    const qsizetype space = line.indexOf(' ');
    if (path < 0 || dash < 0 || space < dash) continue;
    bool ok = false;
    bool endOk = false;
    const quintptr start = line.left(dash).toULongLong(&ok, 16);
    const quintptr end = line.mid(dash + 1, space - dash - 1).toULongLong(&endOk, 16);
    if (ok && endOk) mapped.append({line.mid(path), {start, end}});
  }
  return mapped;
}

QSet<QByteArray> mappedFileNames() {
  QSet<QByteArray> names;
  for (const auto& [name, range] : mappedFiles()) names.insert(name);
  return names;
}

// nullptr when the library or one of its functions cannot be loaded. Loaded once per process.
const TesseractLibrary* tesseractLibrary() {
  static std::once_flag once;
  static TesseractLibrary functions{};
  static bool ok = false;
  std::call_once(once, [] {
    const QSet<QByteArray> mappedBefore = mappedFileNames();
    void* handle = ::dlopen(ZELKORA_SONAME_TESSERACT, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return;
    functions.broughtIn = mappedFileNames() - mappedBefore;
    bool missing = false;
    const auto resolve = [&](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(handle, name));
      missing = missing || !function;
    };
    resolve(functions.create, "TessBaseAPICreate");
    resolve(functions.destroy, "TessBaseAPIDelete");
    resolve(functions.end, "TessBaseAPIEnd");
    resolve(functions.clearPersistentCache, "TessBaseAPIClearPersistentCache");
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
struct Engine {
  TessBaseAPI* api = nullptr;
  QString language;
};
Engine& engine() {
  static Engine loaded;
  return loaded;
}

TessBaseAPI* engineFor(const TesseractLibrary& tess, const QString& language) {
  Engine& current = engine();
  if (current.api && current.language == language) return current.api;
  if (!current.api) current.api = tess.create();
  tess.end(current.api);
  current.language.clear();
  const QByteArray code = language.toUtf8();
  if (tess.init(current.api, nullptr, code.constData(), tesseract::OEM_LSTM_ONLY) != 0)
    return nullptr;
  tess.setVariable(current.api, "debug_file", "/dev/null");
  current.language = language;
  return current.api;
}

// Frees the engine with its models and dictionaries (some 15 MB), unless a recognition holds it.
// The library stays loaded (its unique C++ symbols keep it from being unloaded): the pages of
// its code and of the libraries it brought in (some 11 MB) are handed back to the system, to be
// read from their files again by the next recognition.
void unloadEngine() {
  if (!recognitionMutex().tryLock()) return;  // that recognition asks for a later unload
  Engine& current = engine();
  const TesseractLibrary* tess = tesseractLibrary();
  const bool loaded = tess && current.api;
  if (loaded) {
    tess->end(current.api);
    tess->clearPersistentCache(current.api);
    tess->destroy(current.api);
    current = {};
    for (const auto& [name, range] : mappedFiles()) {
      if (!tess->broughtIn.contains(name)) continue;
      ::madvise(reinterpret_cast<void*>(range.first), range.second - range.first, MADV_PAGEOUT);
    }
  }
  recognitionMutex().unlock();
  if (loaded) FreedMemory::release();
}

std::atomic<quint64> lastRecognition{0};

// The engine stays loaded while images come one after another and is unloaded once none came
// for TesseractTextRecognizer::kUnloadAfterIdleMs: most sessions recognise text now and then.
void unloadEngineOnceIdle() {
  const quint64 mine = ++lastRecognition;
  Dispatch::mainAsync([mine] {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return;
    Clock::shared().callAfter(TesseractTextRecognizer::kUnloadAfterIdleMs, application, [mine] {
      if (mine == lastRecognition.load()) QThreadPool::globalInstance()->start(unloadEngine);
    });
  });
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
  unloadEngineOnceIdle();
  if (completion) completion(result);
}

bool TesseractTextRecognizer::engineLoaded() {
  QMutexLocker locker(&recognitionMutex());
  return engine().api != nullptr;
}
