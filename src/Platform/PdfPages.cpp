// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/PdfPages.h"

#include <QCoreApplication>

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
    if (!result.entry)
      qWarning("PDF files are not read: The PDF library cannot be opened: %s",
               qPrintable(result.error));
    return result;
  }();
  PdfFirstPage page;
  if (!loaded.entry) {
    page.status = PdfFirstPage::Status::unavailable;
    // Shown to the user (the loader's own detail, when there is one, stays as it came).
#if ZELKORA_WITH_POPPLER
    const QString why = loaded.error;
#else
    const QString why = LoadableModule::madeWithout("Poppler", "libpoppler-qt6-dev");
#endif
    page.error =
        QCoreApplication::translate("PdfPages", "The PDF library cannot be opened: %1").arg(why);
    return page;
  }
  loaded.entry(path, sizeFor, &page);
  return page;
}

}  // namespace PdfPages
