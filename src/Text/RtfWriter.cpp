// SPDX-License-Identifier: GPL-3.0-or-later
#include "Text/RtfWriter.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace {

// List levels count from 0, so this allows nine, 0 to 8. writeListTables puts the level after
// "\'0" as a single digit, so a limit above 9 would break that escape.
constexpr int kMaxListLevel = 8;
// Table columns are written this wide (1.25 inches): the HTML a table comes from gives no widths
// worth keeping.
constexpr int kCellWidthTwips = 1800;
// Pictures larger than this (on either side) are left out.
constexpr int kMaxPictureSide = 8192;

// Appends text as plain ASCII RTF. Each UTF-16 unit is handled on its own, so callers may pass
// text in pieces, even half of a surrogate pair. A continue inside the switch moves on to the next
// character, while break falls through to the checks below it.
void appendText(QByteArray& out, QStringView text) {
  for (QChar qc : text) {
    const char16_t c = qc.unicode();
    switch (c) {
      case '\\':
      case '{':
      case '}':
        out.append('\\');
        out.append(char(c));
        continue;
      case '\t':
        out.append("\\tab ");
        continue;
      case '\n':
      case 0x2028:
      case 0x2029:
        out.append("\\line ");
        continue;
      case 0xFFFC:  // objects (images) have no text of their own
      case 0xFDD0:
      case 0xFDD1:
        continue;
      default:
        break;
    }
    // Tab and newline were already turned into control words above; the control characters that
    // still get here are dropped.
    if (c < 0x20 || c == 0x7F) continue;
    if (c < 0x80) {
      out.append(char(c));
      continue;
    }
    // \uN takes a signed 16-bit number; surrogate pairs are written as two escapes.
    out.append("\\u");
    out.append(QByteArray::number(int(qint16(c))));
    out.append('?');
  }
}

// Font names end at ';' in the font table, so a ';' inside a name is written as an escape.
void appendFontName(QByteArray& out, const QString& name) {
  QByteArray text;
  for (QChar c : name) {
    if (c == QLatin1Char(';')) {
      text.append("\\u59?");
    } else {
      appendText(text, QStringView(&c, 1));
    }
  }
  out.append(text);
}

// First family set on the run itself, or an empty string when the run relies on the document's
// default font. collect() and writeRun() both go through here, so the name looked up is the name
// that was stored.
QString explicitFamily(const QTextCharFormat& format) {
  const QStringList families = format.fontFamilies().toStringList();
  if (!families.isEmpty() && !families.first().isEmpty()) return families.first();
  return QString();
}

// A brush that paints nothing still carries a colour, black by default. Returning an invalid
// colour instead keeps unformatted runs from being written as black text on a black background.
QColor brushColor(const QBrush& brush) {
  if (brush.style() == Qt::NoBrush) return QColor();
  return brush.color();
}

// Number format code for \levelnfc. The value 23 is also tested in writeListTables() and
// writeBlock() to choose between a bullet and a number, so all three places must agree. Styles
// without a case here count as bullets.
int levelNfc(QTextListFormat::Style style) {
  switch (style) {
    case QTextListFormat::ListDecimal:
      return 0;
    case QTextListFormat::ListUpperRoman:
      return 1;
    case QTextListFormat::ListLowerRoman:
      return 2;
    case QTextListFormat::ListUpperAlpha:
      return 3;
    case QTextListFormat::ListLowerAlpha:
      return 4;
    default:
      return 23;  // bullet
  }
}

QString bulletFor(QTextListFormat::Style style) {
  switch (style) {
    case QTextListFormat::ListCircle:
      return QString(QChar(0x25E6));
    case QTextListFormat::ListSquare:
      return QString(QChar(0x25AA));
    default:
      return QString(QChar(0x2022));
  }
}

// The number of a list item as the list draws it (without the suffix).
QString itemNumber(QTextListFormat::Style style, int n) {
  switch (style) {
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha: {
      QString letters;
      // Letters work as base 26 without a zero, hence the v - 1 in both places. For 28, 27 % 26 =
      // 1 gives "b", then 27 / 26 = 1 gives "a" in front: "ab". 26 gives "z" and 27 gives "aa".
      for (int v = n; v > 0; v = (v - 1) / 26) letters.prepend(QChar('a' + (v - 1) % 26));
      return style == QTextListFormat::ListUpperAlpha ? letters.toUpper() : letters;
    }
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman: {
      // Outside this range the break leaves the switch and the number is written in decimal, so
      // item 4000 becomes "4000".
      if (n < 1 || n > 3999) break;
      static const int values[] = {1000, 900, 500, 400, 100, 90, 50, 40, 10, 9, 5, 4, 1};
      static const char* const numerals[] = {"m",  "cm", "d",  "cd", "c",  "xc", "l",
                                             "xl", "x",  "ix", "v",  "iv", "i"};
      QString roman;
      int v = n;
      // Takes the largest value that still fits, again and again. Because 900, 400, 90 and so on
      // are entries of their own, 1994 becomes m, cm, xc, iv. The bound 13 must match the length
      // of both arrays.
      for (int i = 0; i < 13; ++i) {
        while (v >= values[i]) {
          roman += QLatin1String(numerals[i]);
          v -= values[i];
        }
      }
      return style == QTextListFormat::ListUpperRoman ? roman.toUpper() : roman;
    }
    default:
      break;
  }
  return QString::number(n);
}

// Qt's list indent starts at 1 and RTF levels at 0. Indent 1 gives level 0, an indent of 0 is
// raised to level 0, and indent 12 is cut to level 8.
int listLevel(const QTextList* list) {
  return std::clamp(list->format().indent() - 1, 0, kMaxListLevel);
}

// Writes one document in two passes: collect() numbers the fonts, colours and lists, then the
// tables and the body are written with those numbers. It keeps a reference to the document, which
// must outlive it, and item counts that are not reset, so one instance serves one write().
class Writer {
 public:
  explicit Writer(const QTextDocument& document) : m_document(document) {}

  QByteArray write() {
    // Has to come first: the tables stand before the body in the output, and the body refers to
    // their entries by index.
    collect();
    QByteArray out;
    out.append("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n");
    writeFontTable(out);
    writeColorTable(out);
    writeListTables(out);
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
      writeBlock(out, block);
    }
    out.append("}\n");
    return out;
  }

 private:
  void collect() {
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
      // A list is met once per item, but registered at its first one. Appending before reading the
      // size makes the stored numbers start at 1.
      if (QTextList* list = block.textList(); list && !m_listIndex.contains(list)) {
        m_lists.append(list);
        m_listIndex.insert(list, int(m_lists.size()));
      }
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid()) continue;
        const QTextCharFormat format = fragment.charFormat();
        const QString family = explicitFamily(format);
        if (!family.isEmpty() && !m_fontIndex.contains(family)) {
          m_fonts.append(family);
          m_fontIndex.insert(family, int(m_fonts.size()));  // \f0 is the default font
        }
        addColor(brushColor(format.foreground()));
        addColor(brushColor(format.background()));
      }
    }
  }

  void addColor(const QColor& color) {
    if (!color.isValid()) return;
    // Alpha is masked off because the colour table holds just red, green and blue. A translucent
    // and an opaque red therefore share one entry; colorIndex() must use the same mask to find it.
    const QRgb rgb = color.rgb() & 0xFFFFFF;
    if (m_colorIndex.contains(rgb)) return;
    m_colors.append(rgb);
    m_colorIndex.insert(rgb, int(m_colors.size()));  // index 0 is "auto"
  }

  // Returns 0 for an invalid or unregistered colour, which writeRun() takes as nothing to write.
  int colorIndex(const QColor& color) const {
    if (!color.isValid()) return 0;
    return m_colorIndex.value(color.rgb() & 0xFFFFFF, 0);
  }

  void writeFontTable(QByteArray& out) const {
    QString defaultFamily = m_document.defaultFont().family();
    if (defaultFamily.isEmpty()) defaultFamily = QStringLiteral("Helvetica");
    out.append("{\\fonttbl{\\f0\\fnil\\fcharset0 ");
    appendFontName(out, defaultFamily);
    out.append(";}");
    // Position i is written as \f(i + 1), the same number collect() stored in m_fontIndex.
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
      out.append("{\\f");
      out.append(QByteArray::number(i + 1));
      out.append("\\fnil\\fcharset0 ");
      appendFontName(out, m_fonts.at(i));
      out.append(";}");
    }
    out.append("}\n");
  }

  void writeColorTable(QByteArray& out) const {
    // The lone ';' is the empty entry 0, the automatic colour. It shifts m_colors.at(0) to index
    // 1, as addColor() numbered it.
    out.append("{\\colortbl;");
    for (QRgb rgb : m_colors) {
      out.append("\\red" + QByteArray::number(qRed(rgb)) + "\\green" +
                 QByteArray::number(qGreen(rgb)) + "\\blue" + QByteArray::number(qBlue(rgb)) + ";");
    }
    out.append("}\n");
  }

  void writeListTables(QByteArray& out) const {
    if (m_lists.isEmpty()) return;
    out.append("{\\*\\listtable");
    for (qsizetype i = 0; i < m_lists.size(); ++i) {
      const QTextList* list = m_lists.at(i);
      const QTextListFormat::Style style = list->format().style();
      const int nfc = levelNfc(style);
      // One number serves as template id, list id and, below, \ls. It equals the list's value in
      // m_listIndex, so the second list is 2 everywhere, and writeBlock() can refer to it.
      const QByteArray id = QByteArray::number(i + 1);
      out.append("\n{\\list\\listtemplateid" + id + "\\listhybrid");
      // Levels below the list's own are written too, so that \ilvl finds its level.
      for (int level = 0; level <= listLevel(list); ++level) {
        out.append("{\\listlevel\\levelnfc" + QByteArray::number(nfc) + "\\levelnfcn" +
                   QByteArray::number(nfc) + "\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1");
        if (nfc == 23) {
          // The first byte of \leveltext is the length of the text, here the single bullet
          // character. No number is inserted, so \levelnumbers stays empty.
          out.append("{\\leveltext\\'01");
          appendText(out, bulletFor(style));
          out.append(";}{\\levelnumbers;}");
        } else {
          // Length two: a placeholder byte holding the level, then the dot. \levelnumbers says
          // that the placeholder is at position 1. Level 2 gives "\'02\'02.;".
          out.append("{\\leveltext\\'02\\'0" + QByteArray::number(level) +
                     ".;}{\\levelnumbers\\'01;}");
        }
        out.append("\\fi-360\\li" + QByteArray::number(720 * (level + 1)) + "}");
      }
      out.append("\\listid" + id + "}");
    }
    out.append("}\n{\\*\\listoverridetable");
    for (qsizetype i = 0; i < m_lists.size(); ++i) {
      const QByteArray id = QByteArray::number(i + 1);
      out.append("{\\listoverride\\listid" + id + "\\listoverridecount0\\ls" + id + "}");
    }
    out.append("}\n");
  }

  void writeBlock(QByteArray& out, const QTextBlock& block) {
    // A table's cells: each row starts with its cell boundaries, a cell's last paragraph ends
    // with \cell instead of \par, and the row's last cell is followed by \row.
    QTextTable* table = QTextCursor(block).currentTable();
    // Stays invalid for a block outside any table. The code below reads it only while table is
    // set.
    QTextTableCell cell;
    if (table) {
      cell = table->cellAt(block.position());
      if (!cell.isValid()) table = nullptr;
    }
    // Row properties belong before the row's first paragraph only. Testing for the cell's first
    // block keeps a second paragraph in that cell from starting another row.
    if (table && cell.column() == 0 && cell.firstCursorPosition().block() == block) {
      out.append("\\trowd");
      // \cellx gives the right edge of a cell measured from the row's start, not its width: three
      // columns give 1800, 3600 and 5400.
      for (int column = 1; column <= table->columns(); ++column)
        out.append("\\cellx" + QByteArray::number(column * kCellWidthTwips));
      out.append('\n');
    }
    // Paragraph properties carry over to the next paragraph in RTF. The reset keeps alignment,
    // indent, list and table membership from leaking, so whatever applies is written again after
    // it. Left alignment is the default and needs no word.
    out.append("\\pard");
    if (table) out.append("\\intbl");
    const Qt::Alignment alignment = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignHCenter) {
      out.append("\\qc");
    } else if (alignment & Qt::AlignJustify) {
      out.append("\\qj");
    } else if (alignment & Qt::AlignRight) {
      out.append("\\qr");
    }
    QTextList* list = block.textList();
    if (list) {
      const int level = listLevel(list);
      out.append("\\ls" + QByteArray::number(m_listIndex.value(list)) + "\\ilvl" +
                 QByteArray::number(level) + "\\fi-360\\li" +
                 QByteArray::number(720 * (level + 1)));
    }
    // Ends the last control word and is swallowed by the reader. Without it "\pard" and the text
    // "Note" would be read as one word, "\pardNote".
    out.append(' ');
    if (list) {
      // Items are numbered here as the blocks go by: QTextList::itemText() searches the list
      // for the block, which would make writing a long list quadratic.
      const QTextListFormat::Style style = list->format().style();
      // A missing entry starts at 0, so the first item gets 1. Counting per list lets an outer
      // list resume its numbers after a nested one.
      const int number = ++m_itemCount[list];
      const QString marker =
          levelNfc(style) == 23 ? bulletFor(style) : itemNumber(style, number) + QLatin1Char('.');
      out.append("{\\listtext ");
      appendText(out, marker);
      out.append("\\tab}");
    }
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      // Must be tested before the text is written: an image's text is the object character U+FFFC,
      // which appendText() drops.
      if (fragment.charFormat().isImageFormat()) {
        writePicture(out, fragment.charFormat().toImageFormat());
        continue;
      }
      writeRun(out, fragment.text(), fragment.charFormat());
    }
    if (table && cell.lastCursorPosition().block() == block) {
      out.append("\\cell");
      // The span counts too: in a table of three columns, a cell at column 1 spanning two reaches
      // 1 + 2 = 3 and ends the row.
      if (cell.column() + cell.columnSpan() >= table->columns()) out.append("\\row");
      out.append('\n');
      return;
    }
    out.append("\\par\n");
  }

  // A picture that needs no fetching (read from RTF, or a data: address in HTML): as PNG, at the
  // size it is drawn. Pictures named by a file or a web address are left out: looking them up
  // would make the document load them.
  void writePicture(QByteArray& out, const QTextImageFormat& format) const {
    const QUrl name(format.name());
    const QString scheme = name.scheme().toLower();
    // Checked before the resource lookup, since the lookup itself is what could trigger loading.
    if (scheme != QLatin1String("rtf-picture") && scheme != QLatin1String("data")) return;
    const QVariant resource = m_document.resource(QTextDocument::ImageResource, name);
    QImage image;
    if (resource.canConvert<QImage>()) image = resource.value<QImage>();
    if (image.isNull() || image.width() > kMaxPictureSide || image.height() > kMaxPictureSide)
      return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return;
    // A size that is not set in the format falls back to the image's own pixels. An inch has 1440
    // twips, so a pixel is 15 of them and a width of 300 becomes 4500.
    const double width = format.width() > 0 ? format.width() : image.width();
    const double height = format.height() > 0 ? format.height() : image.height();
    // Twips at 96 pixels to the inch.
    out.append("{\\pict\\pngblip\\picw" + QByteArray::number(image.width()) + "\\pich" +
               QByteArray::number(image.height()) + "\\picwgoal" +
               QByteArray::number(qRound(std::clamp(width, 1.0, double(kMaxPictureSide)) * 15)) +
               "\\pichgoal" +
               QByteArray::number(qRound(std::clamp(height, 1.0, double(kMaxPictureSide)) * 15)) +
               "\n");
    const QByteArray hex = png.toHex();
    // Breaks the hex data into lines of 128 digits; line ends between digits are not part of the
    // data. The last line may be shorter.
    for (qsizetype at = 0; at < hex.size(); at += 128) {
      out.append(hex.mid(at, 128));
      out.append('\n');
    }
    out.append('}');
  }

  void writeRun(QByteArray& out, const QString& text, const QTextCharFormat& format) const {
    // Collected first, so that a run without properties gets no group of its own. The group around
    // the others ends their formatting at its closing brace.
    QByteArray props;
    const QString family = explicitFamily(format);
    if (!family.isEmpty()) props.append("\\f" + QByteArray::number(m_fontIndex.value(family)));
    if (format.hasProperty(QTextFormat::FontPointSize)) {
      const double points = format.fontPointSize();
      if (points > 0 && std::isfinite(points)) {
        // \fs counts half points: 10.5 points become 21. The finite check above and the clamp keep
        // the value within what the conversion to int can hold.
        const int halfPoints = int(std::lround(std::clamp(points * 2, 1.0, 3276.0)));
        props.append("\\fs" + QByteArray::number(halfPoints));
      }
    }
    if (format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() >= QFont::DemiBold) {
      props.append("\\b");
    }
    if (format.fontItalic()) props.append("\\i");
    // Spell-check marks are not the author's formatting. Other styles, such as dotted or wavy,
    // become a plain underline.
    const QTextCharFormat::UnderlineStyle underline = format.underlineStyle();
    if (underline != QTextCharFormat::NoUnderline &&
        underline != QTextCharFormat::SpellCheckUnderline) {
      props.append("\\ul");
    }
    if (format.fontStrikeOut()) props.append("\\strike");
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript) props.append("\\super");
    if (format.verticalAlignment() == QTextCharFormat::AlignSubScript) props.append("\\sub");
    if (const int fg = colorIndex(brushColor(format.foreground())); fg > 0) {
      props.append("\\cf" + QByteArray::number(fg));
    }
    if (const int bg = colorIndex(brushColor(format.background())); bg > 0) {
      // Written both ways, so a reader that honours just one of the two words still shows the
      // background.
      props.append("\\cb" + QByteArray::number(bg) + "\\highlight" + QByteArray::number(bg));
    }
    const QString href = format.isAnchor() ? format.anchorHref() : QString();
    if (!href.isEmpty()) {
      out.append("{\\field{\\*\\fldinst{HYPERLINK \"");
      appendFieldArgument(out, href);
      out.append("\"}}{\\fldrslt");
    }
    if (props.isEmpty()) {
      // Separates \fldrslt from the text. With properties the opening brace does that job.
      if (!href.isEmpty()) out.append(' ');
      appendText(out, text);
    } else {
      out.append('{');
      out.append(props);
      // Without this space, "\fs24" before the text "5" would be read as \fs245.
      out.append(' ');
      appendText(out, text);
      out.append('}');
    }
    if (!href.isEmpty()) out.append("}}");
  }

  // A field argument in quotes: a quote or backslash inside it would end or escape it.
  static void appendFieldArgument(QByteArray& out, const QString& argument) {
    // Encoded as a URL is (ASCII); a quote left in it would end the argument.
    QString safe = QString::fromLatin1(QUrl(argument, QUrl::TolerantMode).toEncoded());
    // An address that QUrl cannot parse encodes to nothing, so the raw text is used. That is why
    // the replacements come after this step, and why appendText() still has to escape braces and
    // non-ASCII characters.
    if (safe.isEmpty()) safe = argument;
    safe.replace(QLatin1Char('"'), QStringLiteral("%22"));
    safe.replace(QLatin1Char('\\'), QStringLiteral("%5C"));
    appendText(out, safe);
  }

  const QTextDocument& m_document;
  QStringList m_fonts;
  QHash<QString, int> m_fontIndex;
  QList<QRgb> m_colors;
  QHash<QRgb, int> m_colorIndex;
  // The lists belong to the document; these pointers serve as keys and for reading formats.
  QList<QTextList*> m_lists;
  QHash<QTextList*, int> m_listIndex;
  QHash<QTextList*, int> m_itemCount;
};

}  // namespace

QByteArray RtfWriter::write(const QTextDocument& document) { return Writer(document).write(); }
