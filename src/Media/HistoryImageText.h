// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

#include "History/HistoryServices.h"

class TextRecognizer;

// The text recognition of new history items: each job waits its turn on the recognition queue
// (TextRecognitionQueue), reads its image there, scaled down to at most 2048 pixels a side, and
// has `recognizer` read it.
namespace HistoryImageText {

constexpr double kMaxRecognitionPixelSize = 2048;

std::function<void(const HistoryServices::ImageTextSource&, HistoryServices::TextDone)>
recognizeWith(std::shared_ptr<TextRecognizer> recognizer);

}  // namespace HistoryImageText
