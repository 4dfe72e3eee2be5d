// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/RichTextContrast.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include "Text/RtfReader.h"
#include "Ui/Kit/ColorMath.h"

namespace RichTextContrast {
namespace {

// Makes foreign rich text readable on the theme's page. parseRtf() yields plain text with format
// runs, repair() recolours runs that clash with their own highlight, and measure() decides whether
// enough text is still hard to read to need a backing, which backdropColour() turns into a fill.
// Call repair() before measure(), which would otherwise count clashes that repair() removes. Give
// both the same brightness from themeTextBrightness(), since it selects the assumed text colour.
// In both, a contrast ratio below 3.0 counts as hard to read.
constexpr double kMinimumRatio = 3.0;

std::optional<QColor> brushColour(const QTextCharFormat& format, QTextFormat::Property property) {
  if (!format.hasProperty(property)) return std::nullopt;
  const QBrush brush = format.brushProperty(property);
  // An empty brush still reports black, which would pass for a real colour.
  if (brush.style() == Qt::NoBrush) return std::nullopt;
  return brush.color();
}

// The brightness is that of the theme's text, so a value above 0.5 means light text; assumedPage()
// answers with the opposite tone.
QColor defaultForeground(double brightness) { return brightness > 0.5 ? Qt::white : Qt::black; }

QColor assumedPage(double brightness) {
  return brightness > 0.5 ? QColor::fromRgbF(0.08f, 0.08f, 0.08f) : QColor::fromRgbF(0.96f, 0.96f, 0.96f);
}

// Every stretch of the text with its format: the runs, and unformatted gaps between them.
template <typename F>
void forEachRun(const AttributedString& text, F&& visit) {
  // The end of the text covered so far. For 10 characters and one run of 2 at 3, the visits are 0
  // to 3, 3 to 5 and 5 to 10. Runs have to be ordered by start, or some text is visited twice.
  int at = 0;
  for (const QTextLayout::FormatRange& run : text.runs) {
    if (run.start > at) visit(QTextLayout::FormatRange{at, run.start - at, QTextCharFormat()});
    visit(run);
    at = std::max(at, run.start + run.length);
  }
  if (at < text.text.size())
    visit(QTextLayout::FormatRange{at, int(text.text.size()) - at, QTextCharFormat()});
}

}  // namespace

double themeTextBrightness(const ThemeColors& colors) {
  const QColor c = colors.contentText.value_or(colors.text).toRgb();
  // An invalid colour is treated as light text, and so as a dark theme.
  if (!c.isValid()) return 0.9;
  return 0.299 * c.redF() + 0.587 * c.greenF() + 0.114 * c.blueF();
}

QColor readableTextColor(const QColor& background) {
  return ColorMath::contrastRatio(Qt::black, background) <= ColorMath::contrastRatio(Qt::white, background)
             ? QColor(Qt::white)
             : QColor(Qt::black);
}

std::optional<AttributedString> parseRtf(const QByteArray& rtf) {
  QTextDocument document;
  if (!RtfReader::read(rtf, &document).ok()) return std::nullopt;
  AttributedString out;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    // A table's row is a line, its cells apart by tabs.
    if (block != document.begin()) {
      const QTextCursor at(block);
      const QTextTable* table = at.currentTable();
      const QTextTableCell cell = table ? table->cellAt(at) : QTextTableCell();
      // Only the first block of a cell beyond column 0 gets a tab; further paragraphs in the same
      // cell start a new line.
      const bool nextCell = cell.isValid() && cell.column() > 0 &&
                            cell.firstCursorPosition().block() == block;
      out.text += nextCell ? QChar('\t') : QChar('\n');
    }
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      // Pictures are not drawn in a row's text.
      if (!fragment.isValid() || fragment.charFormat().isImageFormat()) continue;
      // Taken after the separator is added, so separators belong to no run and forEachRun() visits
      // them as gaps.
      const int start = int(out.text.size());
      out.text += fragment.text();
      out.runs.append(QTextLayout::FormatRange{start, int(fragment.text().size()), fragment.charFormat()});
    }
  }
  return out;
}

void repair(AttributedString& text, double brightness) {
  for (QTextLayout::FormatRange& run : text.runs) {
    const auto background = brushColour(run.format, QTextFormat::BackgroundBrush);
    // Without a highlight the contrast depends on the page, which is left to measure().
    if (!background) continue;
    const auto foreground = brushColour(run.format, QTextFormat::ForegroundBrush);
    const QColor fg = foreground.value_or(defaultForeground(brightness));
    if (ColorMath::contrastRatio(fg, *background) >= kMinimumRatio) continue;
    const bool hasForeground = run.format.hasProperty(QTextFormat::ForegroundBrush);
    // Here the assumed white text would sit on a nearly white highlight in a dark theme, so both
    // colours are replaced. In other cases the highlight stays and only the text changes.
    if (!hasForeground && brightness > 0.5 && ColorMath::relativeLuminance(*background) > 0.92) {
      run.format.setBackground(QColor::fromRgbF(0.08f, 0.08f, 0.08f));
      run.format.setForeground(QColor(Qt::white));
    } else {
      run.format.setForeground(readableTextColor(*background));
    }
  }
}

BackgroundStyle measure(const AttributedString& text, double brightness) {
  const qsizetype length = text.text.size();
  if (length < 1) return BackgroundStyle::none;
  qint64 lightText = 0, darkText = 0;
  forEachRun(text, [&](const QTextLayout::FormatRange& run) {
    const QColor fg =
        brushColour(run.format, QTextFormat::ForegroundBrush).value_or(defaultForeground(brightness));
    const QColor bg =
        brushColour(run.format, QTextFormat::BackgroundBrush).value_or(assumedPage(brightness));
    if (ColorMath::contrastRatio(fg, bg) >= kMinimumRatio) return;
    // Text at least as light as its background counts as light text, which asks for a dark
    // backing.
    if (ColorMath::relativeLuminance(bg) <= ColorMath::relativeLuminance(fg))
      lightText += run.length;
    else
      darkText += run.length;
  });
  const double share = double(lightText + darkText) / double(length);
  // Of 100 characters, 30 hard ones still need no backing and 31 do. A tie between light and dark
  // text gives the light backing.
  if (share <= 0.3) return BackgroundStyle::none;
  return darkText < lightText ? BackgroundStyle::dark : BackgroundStyle::light;
}

QColor backdropColour(BackgroundStyle style) {
  switch (style) {
    case BackgroundStyle::none: return {};
    case BackgroundStyle::light: return ColorMath::withOpacity(Qt::white, 0.12);
    case BackgroundStyle::dark: return ColorMath::withOpacity(Qt::black, 0.18);
  }
  return {};
}

}  // namespace RichTextContrast
