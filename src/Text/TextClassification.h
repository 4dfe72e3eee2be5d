// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

// The derived fields of a text item.
struct TextClassification {
  // The text trimmed of white space and line breaks at both ends; absent when blank.
  std::optional<QString> normalizedContent;
  // Where normalizedContent starts in the text.
  qsizetype trimmedStart = 0;
  // The trimmed text parses as a URL whose scheme is exactly "http" or "https".
  bool isSingleURL = false;
  // The trimmed text upper-cased when it is a colour written in hexadecimal.
  std::optional<QString> hexString;
};

TextClassification classifyTextContent(const std::optional<QString>& text);
