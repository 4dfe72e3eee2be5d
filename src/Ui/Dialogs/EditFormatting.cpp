// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Dialogs/EditFormatting.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace {
// The desktop's font at `size` points, upright and of normal weight.
QFont systemFont(qreal size) {
  QFont font = QGuiApplication::font();
  font.setPointSizeF(size);
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  return font;
}
}  // namespace

namespace EditFormatting {
namespace {

QTextCharFormat defaultFormat() {
  QTextCharFormat format;
  format.setFont(systemFont(kDefaultFontSize));
  format.setForeground(QGuiApplication::palette().color(QPalette::Text));
  return format;
}

bool hasFont(const QTextCharFormat& format) {
  return format.hasProperty(QTextFormat::FontPointSize) ||
         format.hasProperty(QTextFormat::FontFamilies) ||
         format.hasProperty(QTextFormat::FontWeight);
}

bool hasTrait(const QTextCharFormat& format, FontTrait trait) {
  return trait == FontTrait::bold ? format.fontWeight() >= QFont::Bold : format.fontItalic();
}

void setTrait(QTextCharFormat& format, FontTrait trait, bool on) {
  if (trait == FontTrait::bold)
    format.setFontWeight(on ? QFont::Bold : QFont::Normal);
  else
    format.setFontItalic(on);
}

EditRange wholeOr(const AttributedString& text, std::optional<EditRange> range) {
  return range ? *range : EditRange{0, text.text.size()};
}

}  // namespace

QList<QTextCharFormat> formatsOf(const AttributedString& text) {
  QList<QTextCharFormat> formats(text.text.size());
  for (const auto& run : text.runs)
    for (int i = run.start; i < run.start + run.length && i < formats.size(); ++i)
      formats[i] = run.format;
  return formats;
}

AttributedString fromFormats(const QString& text, const QList<QTextCharFormat>& formats) {
  AttributedString out;
  out.text = text;
  qsizetype start = 0;
  for (qsizetype i = 1; i <= text.size(); ++i) {
    if (i == text.size() || formats[i] != formats[start]) {
      out.runs.append({int(start), int(i - start), formats[start]});
      start = i;
    }
  }
  return out;
}

AttributedString plain(const QString& text) {
  return fromFormats(text, QList<QTextCharFormat>(text.size(), defaultFormat()));
}

std::optional<EditRange> usableRange(const AttributedString& text,
                                     const std::optional<EditRange>& selection) {
  if (!selection || selection->length < 1 || selection->location < 0) return std::nullopt;
  if (selection->location + selection->length > text.text.size()) return std::nullopt;
  return selection;
}

AttributedString toggleFontTrait(const AttributedString& text, std::optional<EditRange> range,
                                 FontTrait trait) {
  const EditRange r = wholeOr(text, range);
  if (r.length == 0) return text;
  QList<QTextCharFormat> formats = formatsOf(text);
  bool anyFont = false, anyTrait = false;
  for (qsizetype i = r.location; i < r.location + r.length; ++i) {
    if (!hasFont(formats[i])) continue;
    anyFont = true;
    if (hasTrait(formats[i], trait)) {
      anyTrait = true;
      break;
    }
  }
  for (qsizetype i = r.location; i < r.location + r.length; ++i) {
    if (!anyFont) {
      formats[i].setFont(systemFont(kDefaultFontSize));
      setTrait(formats[i], trait, true);
    } else if (hasFont(formats[i])) {
      setTrait(formats[i], trait, !anyTrait);
    }
  }
  return fromFormats(text.text, formats);
}

static AttributedString toggleLine(const AttributedString& text, std::optional<EditRange> range,
                                   bool underline) {
  const EditRange r = wholeOr(text, range);
  QList<QTextCharFormat> formats = formatsOf(text);
  bool any = false;
  for (qsizetype i = r.location; i < r.location + r.length && !any; ++i)
    any = underline ? formats[i].fontUnderline() : formats[i].fontStrikeOut();
  for (qsizetype i = r.location; i < r.location + r.length; ++i) {
    if (underline) {
      if (any) {
        formats[i].clearProperty(QTextFormat::TextUnderlineStyle);
        formats[i].clearProperty(QTextFormat::FontUnderline);
      } else {
        formats[i].setFontUnderline(true);
      }
    } else {
      if (any)
        formats[i].clearProperty(QTextFormat::FontStrikeOut);
      else
        formats[i].setFontStrikeOut(true);
    }
  }
  return fromFormats(text.text, formats);
}

AttributedString toggleUnderline(const AttributedString& text, std::optional<EditRange> range) {
  return toggleLine(text, range, true);
}

AttributedString toggleStrikethrough(const AttributedString& text,
                                     std::optional<EditRange> range) {
  return toggleLine(text, range, false);
}

AttributedString applyLineTransform(const AttributedString& text, std::optional<EditRange> range,
                                    const std::function<QString(const QString&)>& transform) {
  QTextCharFormat list = defaultFormat();
  if (range) {
    // A range that ends inside a surrogate pair is no range of characters.
    const qsizetype end = range->location + range->length;
    const bool splitsPair =
        (end < text.text.size() && text.text[end].isLowSurrogate()) ||
        (range->location > 0 && text.text[range->location].isLowSurrogate());
    if (!splitsPair) {
      const QString replaced = transform(text.text.mid(range->location, range->length));
      QList<QTextCharFormat> formats = formatsOf(text);
      QString out = text.text;
      out.replace(range->location, range->length, replaced);
      formats.remove(range->location, range->length);
      formats.insert(range->location, replaced.size(), list);
      return fromFormats(out, formats);
    }
  }
  const QString out = transform(text.text);
  return fromFormats(out, QList<QTextCharFormat>(out.size(), list));
}

AttributedString applyFontSize(const AttributedString& text, std::optional<EditRange> range,
                               int size) {
  size = std::clamp(size, kMinFontSize, kMaxFontSize);
  const EditRange r = wholeOr(text, range);
  if (r.length == 0) return text;
  QList<QTextCharFormat> formats = formatsOf(text);
  for (qsizetype i = r.location; i < r.location + r.length; ++i) {
    if (!hasFont(formats[i])) formats[i].setFont(systemFont(kDefaultFontSize));
    formats[i].setFontPointSize(size);
  }
  return fromFormats(text.text, formats);
}

QString transformLabel(TextTransformOption option) {
  switch (option) {
    case TextTransformOption::uppercase:
      return QCoreApplication::translate("EditFormatting", "UPPERCASE");
    case TextTransformOption::lowercase:
      return QCoreApplication::translate("EditFormatting", "lowercase");
    case TextTransformOption::titleCase:
      return QCoreApplication::translate("EditFormatting", "Title Case");
    case TextTransformOption::sentenceCase:
      return QCoreApplication::translate("EditFormatting", "Sentence case");
    case TextTransformOption::removeExtraSpaces:
      return QCoreApplication::translate("EditFormatting", "Remove Extra Spaces");
    case TextTransformOption::trimWhitespace:
      return QCoreApplication::translate("EditFormatting", "Trim Whitespace");
    case TextTransformOption::removeLineBreaks:
      return QCoreApplication::translate("EditFormatting", "Remove Line Breaks");
  }
  return {};
}

QList<TextTransformOption> allTransforms() {
  return {TextTransformOption::uppercase,       TextTransformOption::lowercase,
          TextTransformOption::titleCase,       TextTransformOption::sentenceCase,
          TextTransformOption::removeExtraSpaces, TextTransformOption::trimWhitespace,
          TextTransformOption::removeLineBreaks};
}

namespace {

bool isWordDelimiter(QChar c) {
  return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
         c == QLatin1Char('\r') || c == QChar(0x0B) || c == QChar(0x0C) || c == QChar(0x85) ||
         c == QChar(0x2028) || c == QChar(0x2029);
}

// The first character of every run between blanks and line ends raised to its title form, the
// rest of the run lowered; an apostrophe or a hyphen inside a run starts no new word.
QString titleCased(const QString& text) {
  QString out;
  out.reserve(text.size());
  qsizetype i = 0;
  while (i < text.size()) {
    if (isWordDelimiter(text.at(i))) {
      out.append(text.at(i++));
      continue;
    }
    qsizetype end = i;
    while (end < text.size() && !isWordDelimiter(text.at(end))) ++end;
    const QString word = text.mid(i, end - i);
    const bool pair = word.size() > 1 && word.at(0).isHighSurrogate() && word.at(1).isLowSurrogate();
    const qsizetype firstLength = pair ? 2 : 1;
    const char32_t first = pair ? QChar::surrogateToUcs4(word.at(0), word.at(1)) : word.at(0).unicode();
    const char32_t title = QChar::toTitleCase(first);
    out.append(QString::fromUcs4(&title, 1));
    out.append(word.mid(firstLength).toLower());
    i = end;
  }
  return out;
}

// The first user-perceived character raised, everything after it lowered. No sentence ends are
// looked for; a text that starts with a blank has nothing raised.
QString sentenceCased(const QString& text) {
  if (text.isEmpty()) return text;
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
  const qsizetype firstEnd = std::max<qsizetype>(graphemes.toNextBoundary(), 1);
  return text.left(firstEnd).toUpper() + text.mid(firstEnd).toLower();
}

}  // namespace

QString transformText(const QString& text, TextTransformOption option) {
  switch (option) {
    case TextTransformOption::uppercase: return text.toUpper();
    case TextTransformOption::lowercase: return text.toLower();
    case TextTransformOption::titleCase: return titleCased(text);
    case TextTransformOption::sentenceCase: return sentenceCased(text);
    case TextTransformOption::removeExtraSpaces: {
      // Runs of spaces only: tabs and line breaks are the text's own layout.
      static const QRegularExpression spaces(QStringLiteral("  +"));
      return QString(text).replace(spaces, QStringLiteral(" "));
    }
    case TextTransformOption::trimWhitespace: return text.trimmed();
    case TextTransformOption::removeLineBreaks: {
      // Each line break becomes one space, a CR LF pair one break; nothing is collapsed or
      // trimmed.
      static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
      return QString(text).replace(breaks, QStringLiteral(" "));
    }
  }
  return text;
}

AttributedString applyTransform(const AttributedString& text, TextTransformOption option) {
  const QString out = transformText(text.text, option);
  if (out.isEmpty() || text.text.isEmpty()) return fromFormats(out, QList<QTextCharFormat>(out.size()));
  const QTextCharFormat first = formatsOf(text).value(0);
  return fromFormats(out, QList<QTextCharFormat>(out.size(), first));
}

AttributedString clearFormatting(const AttributedString& text) { return plain(text.text); }

}  // namespace EditFormatting
