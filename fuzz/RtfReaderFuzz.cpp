// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer harness for the RTF reader: reads every input as a document and as plain text, then
// writes the document back and reads that again (the writer's output must always be readable).
#include <QGuiApplication>
#include <QTextDocument>
#include <cstdint>
#include <cstdlib>

#include "Text/RtfReader.h"
#include "Text/RtfWriter.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "rtf_reader_fuzz";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  (void)app;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
  RtfReader::Limits limits;
  limits.maxInputBytes = 1024 * 1024;

  const RtfReader::TextResult text = RtfReader::toPlainText(input, limits);

  QTextDocument document;
  const RtfReader::Result result = RtfReader::read(input, &document, limits);
  if (result.ok() != text.ok()) abort();
  if (!result.ok()) {
    if (!document.isEmpty()) abort();
    return 0;
  }

  const QByteArray written = RtfWriter::write(document);
  QTextDocument again;
  const RtfReader::Result reread = RtfReader::read(written, &again);
  // The writer's output is well formed and must read back to the same text.
  if (!reread.ok() || reread.truncated) abort();
  if (again.toPlainText() != document.toPlainText()) abort();
  return 0;
}
