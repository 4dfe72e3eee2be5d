#include "Platform/Linux/TesseractTextRecognizer.h"

#include <dlfcn.h>
#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <QMutex>
#include <QStringList>
#include <memory>

namespace {

// Makes the OpenMP parallel regions this thread starts inactive, so that they run on this thread
// alone, when Tesseract was built with OpenMP. The runtime is looked up where Tesseract loaded it:
// this program does not link it itself.
void runParallelRegionsOnThisThread() {
  using SetMaxActiveLevels = void (*)(int);
  static const auto setMaxActiveLevels =
      reinterpret_cast<SetMaxActiveLevels>(::dlsym(RTLD_DEFAULT, "omp_set_max_active_levels"));
  if (setMaxActiveLevels) setMaxActiveLevels(0);
}

QMutex& recognitionMutex() {
  static QMutex mutex;
  return mutex;
}

// One engine for the process, loaded on first use and reloaded only for another language.
// Guarded by recognitionMutex().
tesseract::TessBaseAPI* engineFor(const QString& language) {
  static tesseract::TessBaseAPI* api = nullptr;
  static QString loaded;
  if (api && loaded == language) return api;
  if (!api) api = new tesseract::TessBaseAPI();
  api->End();
  loaded.clear();
  if (api->Init(nullptr, language.toUtf8().constData(), tesseract::OEM_LSTM_ONLY) != 0) {
    return nullptr;
  }
  api->SetVariable("debug_file", "/dev/null");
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
    tesseract::TessBaseAPI* api = engineFor(m_language);
    if (!api) {
      result.errorMessage = QStringLiteral("The text recognizer could not be started");
    } else {
      // One thread per recognition: OpenMP's spinning worker threads slow recognition down
      // many times over on a busy machine and gain little on clipboard-sized images. (A thread
      // count setting would not do: some of Tesseract's regions ask for their team size.)
      runParallelRegionsOnThisThread();
      const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
      api->SetImage(rgb.constBits(), rgb.width(), rgb.height(), 3, int(rgb.bytesPerLine()));
      if (rgb.dotsPerMeterX() > 0) {
        api->SetSourceResolution(std::max(70, int(rgb.dotsPerMeterX() * 0.0254)));
      }
      if (api->Recognize(nullptr) != 0) {
        result.errorMessage = QStringLiteral("Failed to extract text from image");
      } else {
        QStringList lines;
        std::unique_ptr<tesseract::ResultIterator> it(api->GetIterator());
        if (it) {
          do {
            std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_TEXTLINE));
            if (!text) continue;
            QString line = QString::fromUtf8(text.get());
            while (line.endsWith(u'\n')) line.chop(1);
            if (!line.isEmpty()) lines << line;
          } while (it->Next(tesseract::RIL_TEXTLINE));
        }
        result.text = lines.join(u' ');
      }
      api->Clear();
    }
  }
  if (completion) completion(result);
}
