// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

// The first page of a PDF file, drawn by Poppler in the PDF library (libzelkora_pdf.so), which is
// opened at the first PDF read.
struct PdfFirstPage {
  enum class Status {
    opened,       // the file has pages: `pointSize` is the first's, `image` it drawn
    unreadable,   // not a PDF file that can be read
    noPages,
    unavailable,  // the PDF library cannot be opened; `error` says why
  };
  Status status = Status::unreadable;
  QSizeF pointSize;
  // Null when the pixel size asked for was empty or drawing failed.
  QImage image;
  QString error;
};

namespace PdfPages {

// Reads the PDF file at `path` and draws its first page at the pixel size `sizeFor` gives for the
// page's size in points (an empty size: not drawn). Safe on any thread.
PdfFirstPage firstPage(const QString& path, const std::function<QSize(QSizeF points)>& sizeFor);

}  // namespace PdfPages

#define ZELKORA_PDF_LIBRARY "libzelkora_pdf.so"
// extern "C" void zelkora_pdf_first_page(const QString& path,
//     const std::function<QSize(QSizeF)>& sizeFor, PdfFirstPage* page);
#define ZELKORA_PDF_SYMBOL "zelkora_pdf_first_page"
