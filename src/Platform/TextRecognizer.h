// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <functional>

// Recognises the text in an image. An implementation may work synchronously or on a thread of
// its own; either way it reports back once per call, from any thread: with the recognised text
// (empty when the image holds none) or with an error.
class TextRecognizer {
 public:
  struct Result {
    QString text;
    // Non-empty when the recognition failed.
    QString errorMessage;
    bool failed() const { return !errorMessage.isEmpty(); }
  };
  using Completion = std::function<void(const Result&)>;

  virtual ~TextRecognizer() = default;
  virtual void recognize(const QImage& image, Completion completion) = 0;
};
