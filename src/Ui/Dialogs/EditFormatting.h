// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QTextCharFormat>
#include <functional>
#include <optional>

#include "Text/AttributedString.h"

// The inline editor's text and the commands of its toolbar. The text is an AttributedString, not a
// QTextDocument, so that its line endings (CR LF included) stay as they were typed or copied.
struct EditRange {
  qsizetype location = 0;
  qsizetype length = 0;
  bool operator==(const EditRange&) const = default;
};

// The text transforms of the Transform menu, in menu order.
enum class TextTransformOption {
  uppercase,
  lowercase,
  titleCase,
  sentenceCase,
  removeExtraSpaces,
  trimWhitespace,
  removeLineBreaks,
};

namespace EditFormatting {

inline constexpr int kMinFontSize = 9;
inline constexpr int kMaxFontSize = 48;
inline constexpr int kDefaultFontSize = 14;

enum class FontTrait { bold, italic };

// The text with the default font (system 14) and the system text colour over all of it.
AttributedString plain(const QString& text);

// The formatting range: `selection` when it has a length and lies inside the text, else none.
std::optional<EditRange> usableRange(const AttributedString& text,
                                     const std::optional<EditRange>& selection);

// Removes the trait from the whole range when any part has it, adds it otherwise.
AttributedString toggleFontTrait(const AttributedString& text, std::optional<EditRange> range,
                                 FontTrait trait);
AttributedString toggleUnderline(const AttributedString& text, std::optional<EditRange> range);
AttributedString toggleStrikethrough(const AttributedString& text,
                                     std::optional<EditRange> range);
// Replaces the range (or the whole text) by `transform` of its characters, in the list format.
AttributedString applyLineTransform(const AttributedString& text, std::optional<EditRange> range,
                                    const std::function<QString(const QString&)>& transform);
AttributedString applyFontSize(const AttributedString& text, std::optional<EditRange> range,
                               int size);
// The whole text transformed, with the format of its first character throughout.
AttributedString applyTransform(const AttributedString& text, TextTransformOption option);
AttributedString clearFormatting(const AttributedString& text);

QString transformLabel(TextTransformOption option);
QList<TextTransformOption> allTransforms();
QString transformText(const QString& text, TextTransformOption option);

// The format of each UTF-16 unit, and back.
QList<QTextCharFormat> formatsOf(const AttributedString& text);
AttributedString fromFormats(const QString& text, const QList<QTextCharFormat>& formats);

}  // namespace EditFormatting
