// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>
#include <QStringList>

class QPainter;

// Small drawing pieces the card's content painters share.
namespace CardDrawing {

// A font of `size` pixels (rounded, at least one) and `weight`.
QFont pixelFont(double size, QFont::Weight weight = QFont::Normal);

// The symbol `name` of `size` in `colour`, centred on `centre`, sharp on the painter's device.
void drawSymbol(QPainter& p, const QString& name, const QPointF& centre, double size,
                const QColor& colour);

// `text` broken at word boundaries (else anywhere) into at most `maxLines` lines of `width`,
// each trimmed. Line breaks in the text start a new line when `keepLineBreaks`, else count as
// spaces. When the text goes on past the last line, that line ends in "…" (`elideLast`) or
// holds all the rest, however wide.
QStringList wrappedLines(const QString& text, const QFont& font, double width, int maxLines,
                         bool keepLineBreaks = false, bool elideLast = true);

}  // namespace CardDrawing
