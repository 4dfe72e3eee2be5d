// SPDX-License-Identifier: GPL-3.0-or-later
// The entry point of libzelkora_pdf.so (see Platform/PdfPages.h).

#include <QtPdf/QPdfDocument>

#include "Platform/PdfPages.h"

extern "C" Q_DECL_EXPORT void zelkora_pdf_first_page(const QString& path,
                                                     const std::function<QSize(QSizeF)>& sizeFor,
                                                     PdfFirstPage* page) {
  QPdfDocument document;
  if (document.load(path) != QPdfDocument::Error::None) {
    page->status = PdfFirstPage::Status::unreadable;
    return;
  }
  if (document.pageCount() < 1) {
    page->status = PdfFirstPage::Status::noPages;
    return;
  }
  page->status = PdfFirstPage::Status::opened;
  page->pointSize = document.pagePointSize(0);
  const QSize pixels = sizeFor(page->pointSize);
  if (!pixels.isEmpty()) page->image = document.render(0, pixels);
}
