// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/PdfPages.h"

#include "Base/LoadableModule.h"

namespace PdfPages {

PdfFirstPage firstPage(const QString& path, const std::function<QSize(QSizeF points)>& sizeFor) {
  using Entry = void (*)(const QString&, const std::function<QSize(QSizeF)>&, PdfFirstPage*);
  struct Loaded {
    Entry entry = nullptr;
    QString error;
  };
  static const Loaded loaded = [] {
    Loaded result;
#if ZELKORA_WITH_POPPLER
    result.entry = reinterpret_cast<Entry>(
        LoadableModule::resolve(ZELKORA_PDF_LIBRARY, ZELKORA_PDF_SYMBOL, &result.error));
#else
    result.error = QStringLiteral("this build of Zelkora was made without Poppler (a build with "
                                  "the package libpoppler-qt6-dev installed reads PDF files)");
#endif
    if (!result.entry) {
      result.error = QStringLiteral("The PDF library cannot be opened: ") + result.error;
      qWarning("PDF files are not read: %s", qPrintable(result.error));
    }
    return result;
  }();
  PdfFirstPage page;
  if (!loaded.entry) {
    page.status = PdfFirstPage::Status::unavailable;
    page.error = loaded.error;
    return page;
  }
  loaded.entry(path, sizeFor, &page);
  return page;
}

}  // namespace PdfPages
