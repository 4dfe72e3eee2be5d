// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "Platform/TextRecognizer.h"

// Recognises text with Tesseract (English model), synchronously on the calling thread; it
// reports before recognize() returns. Recognitions of all instances run one at a time.
// Each recognised line is one entry; the lines are joined by single spaces. The engine is loaded
// by the first recognition and unloaded once no recognition came for kUnloadAfterIdleMs.
class TesseractTextRecognizer : public TextRecognizer {
 public:
  explicit TesseractTextRecognizer(const QString& language = QStringLiteral("eng"));
  ~TesseractTextRecognizer() override;
  void recognize(const QImage& image, Completion completion) override;

  static constexpr int kUnloadAfterIdleMs = 5000;
  // Whether the engine is loaded now (waits for a recognition under way).
  static bool engineLoaded();

 private:
  QString m_language;
};
