// SPDX-License-Identifier: GPL-3.0-or-later
// The entry point of libzelkora_pdf.so (see Platform/PdfPages.h), on Poppler.

#include <poppler-qt6.h>

#include <memory>

#include "Platform/PdfPages.h"

extern "C" Q_DECL_EXPORT void zelkora_pdf_first_page(const QString& path,
                                                     const std::function<QSize(QSizeF)>& sizeFor,
                                                     PdfFirstPage* page) {
  // A file that asks for a password is as unreadable as one that is no PDF.
  const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
  if (!document || document->isLocked()) {
    page->status = PdfFirstPage::Status::unreadable;
    return;
  }
  if (document->numPages() < 1) {
    page->status = PdfFirstPage::Status::noPages;
    return;
  }
  const std::unique_ptr<Poppler::Page> first = document->page(0);
  if (!first) {
    page->status = PdfFirstPage::Status::unreadable;
    return;
  }
  page->status = PdfFirstPage::Status::opened;
  // In points, turned as the page is shown.
  page->pointSize = first->pageSizeF();
  const QSize pixels = sizeFor(page->pointSize);
  if (pixels.isEmpty() || page->pointSize.isEmpty()) return;
  document->setRenderHint(Poppler::Document::Antialiasing);
  document->setRenderHint(Poppler::Document::TextAntialiasing);
  const double xDpi = 72.0 * pixels.width() / page->pointSize.width();
  const double yDpi = 72.0 * pixels.height() / page->pointSize.height();
  QImage image = first->renderToImage(xDpi, yDpi);
  // Rounding can leave the drawing a pixel off the size asked for.
  if (!image.isNull() && image.size() != pixels)
    image = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  page->image = std::move(image);
}
