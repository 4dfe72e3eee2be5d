// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/DragLog.h"

#include <QLocale>
#include <QMimeData>
#include <QStringList>

namespace DragLog {

namespace {
// Shared by every drag log line in the program: debug() reads it while building a line, so lines
// carry the number of the latest press. It stays 0 until the first beginSequence(), which returns
// 1. It has no lock, so it relies on main-thread use.
quint64 g_sequence = 0;

// Quotes each value without escaping quotes inside it; an empty list gives [].
QString listText(const QStringList& values) {
  QStringList quoted;
  for (const QString& value : values) quoted << QLatin1Char('"') + value + QLatin1Char('"');
  return QLatin1Char('[') + quoted.join(QStringLiteral(", ")) + QLatin1Char(']');
}
}  // namespace

quint64 sequence() { return g_sequence; }
quint64 beginSequence() { return ++g_sequence; }

// Tags are independent and appear in a fixed order, so one item can carry several. A pinned
// concealed item with no other data reads as its short id followed by [concealed,pinned].
QString itemLogSummary(const ClipboardItem& item) {
  QStringList tags;
  // Not even the length of a password goes into a log.
  if (item.isConcealed())
    tags << QStringLiteral("concealed");
  else if (const auto& content = item.content())
    tags << QStringLiteral("text:%1").arg(content->size());
  // Needs its own concealed check, because the rich text length would give away what the text
  // branch above holds back.
  if (const auto& rtf = item.rtfData(); rtf && !item.isConcealed())
    tags << QStringLiteral("rtf:%1").arg(rtf->size());
  if (item.cachedIsSingleURL()) tags << QStringLiteral("singleURL");
  if (item.isImage()) tags << QStringLiteral("image");
  if (const auto& images = item.images()) tags << QStringLiteral("images:%1").arg(images->size());
  if (item.fileURL()) tags << QStringLiteral("fileURL");
  if (const auto& files = item.fileURLs()) tags << QStringLiteral("fileURLs:%1").arg(files->size());
  if (item.isPinned()) tags << QStringLiteral("pinned");
  // Keeps the brackets from being empty for an item with none of these kinds of data.
  if (tags.isEmpty()) tags << QStringLiteral("object");
  return DebugLog::shortId(item.id()) + QLatin1Char('[') + tags.join(QLatin1Char(',')) +
         QLatin1Char(']');
}

QString itemsLogDescription(const QList<ClipboardItemPtr>& items) {
  QStringList parts;
  // Null entries are skipped, so the line may show fewer summaries than the list has entries.
  for (const ClipboardItemPtr& item : items)
    if (item) parts << itemLogSummary(*item);
  return parts.join(QLatin1Char(' '));
}

// The order is fixed by the checks, not by the order of pressing: Ctrl then Shift still gives
// "shift+ctrl". Other modifiers, such as the keypad flag, are ignored and alone give "none".
QString modifierFlagsDescription(Qt::KeyboardModifiers modifiers) {
  QStringList held;
  if (modifiers.testFlag(Qt::MetaModifier)) held << QStringLiteral("super");
  if (modifiers.testFlag(Qt::AltModifier)) held << QStringLiteral("alt");
  if (modifiers.testFlag(Qt::ShiftModifier)) held << QStringLiteral("shift");
  if (modifiers.testFlag(Qt::ControlModifier)) held << QStringLiteral("ctrl");
  return held.isEmpty() ? QStringLiteral("none") : held.join(QLatin1Char('+'));
}

QString pasteboardTypesSummary(const QMimeData& data) { return listText(data.formats()); }

QString numberText(double value) {
  // The shortest form has the fewest digits that still read back as the same double, so 0.25 stays
  // "0.25" and 12 comes out as "12".
  QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
  // Whole numbers gain ".0", turning "12" into "12.0". Text with an exponent, infinity or NaN is
  // left alone, as a suffix would garble it.
  if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) &&
      !text.contains(QLatin1String("inf")) && !text.contains(QLatin1String("nan")))
    text += QStringLiteral(".0");
  return text;
}

// The 'f' format rounds to exactly that many decimals and never uses an exponent: 12.34 with one
// decimal gives "12.3".
QString fixedText(double value, int decimals) { return QString::number(value, 'f', decimals); }

QString pointText(QPointF point) {
  return QLatin1Char('(') + numberText(point.x()) + QStringLiteral(", ") + numberText(point.y()) +
         QLatin1Char(')');
}

QString sizeText(QSizeF size) {
  return QLatin1Char('(') + numberText(size.width()) + QStringLiteral(", ") +
         numberText(size.height()) + QLatin1Char(')');
}

}  // namespace DragLog
