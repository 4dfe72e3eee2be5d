// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Preview/MarkdownRenderer.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QVector>

namespace MarkdownRenderer {
namespace {

// A line under construction: its text and one format per UTF-16 unit.
struct Line {
  QString text;
  // Must stay as long as `text`: index i here is the format of unit i there, so both change
  // together.
  QVector<QTextCharFormat> formats;

  // Merging overrides only the properties that `effect` sets and keeps the rest. The range must
  // lie within the line.
  void apply(qsizetype start, qsizetype length, const QTextCharFormat& effect) {
    for (qsizetype i = start; i < start + length; ++i) formats[i].merge(effect);
  }
};

// Scales the alpha the colour already has rather than replacing it: 0.5 scaled by 0.6 gives 0.3.
QColor withAlpha(const QColor& colour, qreal alpha) {
  QColor c = colour;
  c.setAlphaF(c.alphaF() * alpha);
  return c;
}

// The patterns are fixed; compiled once.
const QRegularExpression& re(const char* pattern) {
  // The key is the pointer, not the characters behind it, so pass the constants below and not a
  // temporary buffer. Each thread has its own cache and needs no lock. Inserting a pattern can
  // move the entries, so finish with a returned reference before asking for another one.
  thread_local QHash<const char*, QRegularExpression> cache;
  auto it = cache.find(pattern);
  if (it == cache.end()) it = cache.insert(pattern, QRegularExpression(QString::fromUtf8(pattern)));
  return *it;
}

constexpr const char* kBoldItalic = R"(\*\*\*(.+?)\*\*\*)";
constexpr const char* kBold = R"(\*\*(.+?)\*\*)";
// The lookarounds accept only a star with no other star beside it, so the markers of bold text are
// not taken for italic: in "**a** *b*" only "*b*" matches.
constexpr const char* kItalic = R"((?<!\*)\*(?!\*)(.+?)(?<!\*)\*(?!\*))";
constexpr const char* kStrike = R"(~~(.+?)~~)";
constexpr const char* kCode = R"(`([^`]+)`)";
constexpr const char* kLink = R"(\[([^\]]+)\]\(([^)]+)\))";
// Group 1 is the text to keep, as in the other patterns that are stripped; here the address goes
// along with the markers.
constexpr const char* kLinkStrip = R"(\[([^\]]+)\]\([^)]+\))";
constexpr const char* kLinkAddress = R"(\(([^)]+)\))";

void appendTo(AttributedString& out, const QString& text, const QTextCharFormat& format) {
  // An empty piece adds no run, so no run has zero length.
  if (text.isEmpty()) return;
  QTextLayout::FormatRange range;
  range.start = int(out.text.size());
  range.length = int(text.size());
  range.format = format;
  out.text += text;
  out.runs.append(range);
}

void appendTo(AttributedString& out, const AttributedString& piece) {
  const int offset = int(out.text.size());
  out.text += piece.text;
  for (QTextLayout::FormatRange range : piece.runs) {
    // The runs of `piece` count from its own start: after 5 units already in `out`, a run at 0
    // moves to 5.
    range.start += offset;
    out.runs.append(range);
  }
}

QTextCharFormat baseFormat(const QFont& font, const QColor& colour) {
  QTextCharFormat format;
  format.setFont(font);
  format.setForeground(colour);
  return format;
}

}  // namespace

QFont systemFont(qreal pointSize, QFont::Weight weight) {
  QFont font = QGuiApplication::font();
  font.setPointSizeF(pointSize);
  font.setWeight(weight);
  // Clears a slant the application font may have; callers that want italic set it afterwards.
  font.setItalic(false);
  return font;
}

QColor codeColor() { return QColor(255, 45, 85); }

QColor linkColor() { return QGuiApplication::palette().color(QPalette::Link); }

// Works in two passes over one line. The first lays the formats over the text with its markers
// still in place, so match offsets index the formats directly; the second removes the markers from
// text and formats together. Equal neighbouring formats are then joined into runs. Properties of
// `base` that no effect sets, such as the quote mark, stay on the runs.
AttributedString applyInline(const QString& text, const QTextCharFormat& base) {
  const QFont baseFont = base.hasProperty(QTextFormat::FontFamilies) ||
                                 base.hasProperty(QTextFormat::FontPointSize)
                             ? base.font()
                             : systemFont(12);
  const QColor baseColour =
      base.hasProperty(QTextFormat::ForegroundBrush) && base.foreground().style() != Qt::NoBrush
          ? base.foreground().color()
          : QGuiApplication::palette().color(QPalette::WindowText);
  // pointSizeF() is -1 for a font sized in pixels, hence the fallback.
  const qreal size = baseFont.pointSizeF() > 0 ? baseFont.pointSizeF() : 12;

  Line line{text, QVector<QTextCharFormat>(text.size(), base)};
  auto each = [&](const char* pattern, auto&& effect) {
    const QRegularExpression& expression = re(pattern);
    if (!expression.isValid()) return;
    auto matches = expression.globalMatch(line.text);
    while (matches.hasNext()) {
      const QRegularExpressionMatch match = matches.next();
      effect(match);
    }
  };

  each(kBoldItalic, [&](const QRegularExpressionMatch& m) {
    QTextCharFormat f;
    QFont font = systemFont(size, QFont::Bold);
    font.setItalic(true);
    f.setFont(font);
    line.apply(m.capturedStart(), m.capturedLength(), f);
  });
  each(kBold, [&](const QRegularExpressionMatch& m) {
    QTextCharFormat f;
    f.setFont(systemFont(size, QFont::Bold));
    line.apply(m.capturedStart(), m.capturedLength(), f);
  });
  each(kItalic, [&](const QRegularExpressionMatch& m) {
    QTextCharFormat f;
    // Starts from the line's own font, so italic text in a heading keeps the heading's weight.
    QFont font = baseFont;
    font.setPointSizeF(size);
    font.setItalic(true);
    f.setFont(font);
    line.apply(m.capturedStart(), m.capturedLength(), f);
  });
  // Runs after the passes above because their setFont also writes the strike-out property and
  // would clear it.
  each(kStrike, [&](const QRegularExpressionMatch& m) {
    QTextCharFormat f;
    f.setFontStrikeOut(true);
    f.setForeground(withAlpha(baseColour, 0.5));
    line.apply(m.capturedStart(), m.capturedLength(), f);
  });
  each(kCode, [&](const QRegularExpressionMatch& m) {
    QTextCharFormat f;
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSizeF(size - 0.5);
    mono.setWeight(QFont::Normal);
    f.setFont(mono);
    f.setForeground(codeColor());
    f.setBackground(withAlpha(baseColour, 0.06));
    line.apply(m.capturedStart(), m.capturedLength(), f);
  });
  each(kLink, [&](const QRegularExpressionMatch& m) {
    QTextCharFormat f;
    const QRegularExpressionMatch address = re(kLinkAddress).match(m.captured(0));
    if (address.hasMatch()) {
      // Drops the parentheses around the address: "(abc)" has length 5, and mid(1, 3) leaves
      // "abc".
      const QString inside = address.captured(0).mid(1, address.capturedLength(0) - 2);
      const QUrl url(inside, QUrl::StrictMode);
      // An address without a scheme, such as "page.html", gets the look of a link but no anchor,
      // so it cannot be clicked.
      if (url.isValid() && !url.scheme().isEmpty()) {
        f.setAnchor(true);
        f.setAnchorHref(url.toString());
      }
    }
    f.setForeground(linkColor());
    f.setFontUnderline(true);
    line.apply(m.capturedStart(), m.capturedLength(), f);
  });

  // Strip the markers; the kept text takes the format of the first replaced character.
  for (const char* pattern : {kBoldItalic, kBold, kItalic, kStrike, kCode, kLinkStrip}) {
    const QRegularExpression& expression = re(pattern);
    if (!expression.isValid()) continue;
    qsizetype location = 0;
    while (location < line.text.size()) {
      const QRegularExpressionMatch m = expression.match(line.text, location);
      if (!m.hasMatch()) break;
      const QString kept = m.captured(1);
      // Copied before the removal below shifts the formats.
      const QTextCharFormat first = line.formats[m.capturedStart()];
      // In "a **b** c" the match at 2 is 5 long and becomes "b": five formats go out, one comes
      // in, and text and formats both end with 5 entries.
      line.text.replace(m.capturedStart(), m.capturedLength(), kept);
      line.formats.remove(m.capturedStart(), m.capturedLength());
      line.formats.insert(m.capturedStart(), kept.size(), first);
      // Goes on after the kept text, which this pattern does not search again. That text has at
      // least one character, so the loop moves forward.
      location = m.capturedStart() + kept.size();
    }
  }

  AttributedString out;
  out.text = line.text;
  qsizetype start = 0;
  // Runs one step past the end to close the last run; the length is tested first so that formats
  // is not read there. "a b c" with a bold b gives runs 0-2, 2-3 and 3-5, and an empty line gives
  // none.
  for (qsizetype i = 1; i <= line.text.size(); ++i) {
    if (i == line.text.size() || line.formats[i] != line.formats[start]) {
      QTextLayout::FormatRange range;
      range.start = int(start);
      range.length = int(i - start);
      range.format = line.formats[start];
      out.runs.append(range);
      start = i;
    }
  }
  return out;
}

// Goes line by line, so a marker pair split over two lines is not recognised. The line breaks are
// added to the text without a run, which fillDocument allows for.
AttributedString render(const QString& markdown, const QColor& textColor) {
  AttributedString out;
  if (markdown.isEmpty()) return out;
  const QStringList lines = markdown.split(QLatin1Char('\n'));
  static const QRegularExpression numbered(QStringLiteral(R"(^(\d+)\.\s)"));
  auto trimSpaces = [](const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && (s[b] == QLatin1Char(' ') || s[b] == QLatin1Char('\t'))) ++b;
    while (e > b && (s[e - 1] == QLatin1Char(' ') || s[e - 1] == QLatin1Char('\t'))) --e;
    return s.mid(b, e - b);
  };
  for (qsizetype index = 0; index < lines.size(); ++index) {
    const QString& raw = lines[index];
    if (index > 0) out.text += QLatin1Char('\n');
    const QString t = trimSpaces(raw);
    auto heading = [&](int hashes, qreal size, QFont::Weight weight) {
      appendTo(out, applyInline(trimSpaces(t.mid(hashes)),
                                baseFormat(systemFont(size, weight), textColor)));
    };
    // The longest prefix comes first, since "######" also starts with "##". From two hashes on no
    // space is needed, but one hash needs it, so "#tag" stays body text.
    if (t.startsWith(QStringLiteral("######"))) {
      heading(6, 12, QFont::Bold);
    } else if (t.startsWith(QStringLiteral("#####"))) {
      heading(5, 12.5, QFont::Bold);
    } else if (t.startsWith(QStringLiteral("####"))) {
      heading(4, 13, QFont::Bold);
    } else if (t.startsWith(QStringLiteral("###"))) {
      heading(3, 14, QFont::DemiBold);
    } else if (t.startsWith(QStringLiteral("##"))) {
      heading(2, 16, QFont::DemiBold);
    } else if (t.startsWith(QStringLiteral("# "))) {
      // Skips two characters here, the hash and its space.
      heading(2, 18, QFont::Bold);
    } else if (t.startsWith(QStringLiteral("- ")) || t.startsWith(QStringLiteral("* ")) ||
               t.startsWith(QStringLiteral("+ "))) {
      // Built from the trimmed line, so all bullets get the same indent. A marker with nothing
      // after it is trimmed to "-" and ends up as body text.
      appendTo(out, QStringLiteral("  •  "),
               baseFormat(systemFont(12), withAlpha(textColor, 0.6)));
      appendTo(out, applyInline(t.mid(2), baseFormat(systemFont(12), textColor)));
    } else if (const QRegularExpressionMatch m = numbered.match(t); m.hasMatch()) {
      // The number is kept as written, not counted anew: "12. abc" matches "12. " and shows "12."
      // before "abc".
      appendTo(out, QStringLiteral("  ") + m.captured(0).trimmed() + QLatin1Char(' '),
               baseFormat(systemFont(12), withAlpha(textColor, 0.6)));
      appendTo(out, applyInline(t.mid(m.capturedEnd()), baseFormat(systemFont(12), textColor)));
    } else if (t.startsWith(QStringLiteral("> "))) {
      QFont italic = systemFont(12);
      italic.setItalic(true);
      QTextCharFormat format = baseFormat(italic, withAlpha(textColor, 0.7));
      // Travels through applyInline with the base format and tells fillDocument which blocks are
      // quotes.
      format.setProperty(kQuoteLineProperty, true);
      appendTo(out, applyInline(t.mid(2), format));
    } else if (t == QStringLiteral("---") || t == QStringLiteral("***") ||
               t == QStringLiteral("___")) {
      appendTo(out, QString(10, QChar(0x2500)),
               baseFormat(systemFont(12), withAlpha(textColor, 0.3)));
    } else {
      // Uses the untrimmed line, so body text keeps its indentation.
      appendTo(out, applyInline(raw, baseFormat(systemFont(12), textColor)));
    }
  }
  return out;
}

// Expects runs in ascending order without overlap, as render builds them. Text between runs, such
// as the line breaks, goes in with an empty format so that it does not take over the one before
// it; each line break starts a new block.
void fillDocument(QTextDocument* document, const AttributedString& text) {
  document->clear();
  QTextCursor cursor(document);
  qsizetype at = 0;
  for (const QTextLayout::FormatRange& range : text.runs) {
    if (range.start > at) cursor.insertText(text.text.mid(at, range.start - at), QTextCharFormat());
    cursor.insertText(text.text.mid(range.start, range.length), range.format);
    at = range.start + range.length;
  }
  if (at < text.text.size()) cursor.insertText(text.text.mid(at), QTextCharFormat());
  // Margins belong to blocks, not characters, so they are set once the text is in; one marked
  // fragment is enough to make its block a quote.
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    bool quote = false;
    for (auto it = block.begin(); !it.atEnd() && !quote; ++it)
      quote = it.fragment().charFormat().boolProperty(kQuoteLineProperty);
    if (!quote) continue;
    QTextBlockFormat format = block.blockFormat();
    format.setLeftMargin(12);
    format.setLineHeight(2, QTextBlockFormat::LineDistanceHeight);
    QTextCursor(block).setBlockFormat(format);
  }
}

}  // namespace MarkdownRenderer
