#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>

class QPainter;

// Small drawing pieces the card's content painters share.
namespace CardDrawing {

// A font of `size` pixels (rounded, at least one) and `weight`.
QFont pixelFont(double size, QFont::Weight weight = QFont::Normal);

// The symbol `name` of `size` in `colour`, centred on `centre`, sharp on the painter's device.
void drawSymbol(QPainter& p, const QString& name, const QPointF& centre, double size,
                const QColor& colour);

}  // namespace CardDrawing
