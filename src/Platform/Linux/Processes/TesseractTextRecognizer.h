// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "Platform/TextRecognizer.h"

// Recognises text with Tesseract (English model), synchronously on the calling thread; it
// reports before recognize() returns. Recognitions of all instances run one at a time.
// Each recognised line is one entry; the lines are joined by single spaces.
// The engine runs in a process of its own (zelkora-recognize-text, beside the program's library),
// started by the first picture and let go once none came for kStopAfterIdleMs: its models and the
// libraries it brings in never load into the program, and a picture that crashes the engine ends
// only that process. A process that crashes, answers anything but the expected answer, or works
// past `timeLimitMs` on one picture (then it is killed) gives a failed recognition, and the next
// picture starts a new one; one that cannot be started, a recognizer that could not be started.
class TesseractTextRecognizer : public TextRecognizer {
 public:
  static constexpr int kTimeLimitMs = 60000;
  static constexpr int kStopAfterIdleMs = 5000;

  // `program` is the recognition process to start; empty for the program's own.
  explicit TesseractTextRecognizer(const QString& language = QStringLiteral("eng"),
                                   const QString& program = {}, int timeLimitMs = kTimeLimitMs);
  ~TesseractTextRecognizer() override;
  void recognize(const QImage& image, Completion completion) override;

 private:
  QString m_language;
  QString m_program;
  int m_timeLimitMs;
};
