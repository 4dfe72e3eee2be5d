// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Dialogs/DialogControls.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include "Categories/CategoryColor.h"
#include "Ui/Kit/SymbolIcon.h"

namespace {

QColor withAlpha(QColor colour, double alpha) {
  colour.setAlphaF(alpha);
  return colour;
}

void drawSymbol(QPainter& painter, const QString& name, const QRectF& box, int size,
                const QColor& colour, qreal dpr) {
  const QPixmap pixmap = SymbolIcon::pixmap(name, size, colour, dpr);
  if (pixmap.isNull()) return;
  const QSizeF shown(size, size);
  painter.drawPixmap(QRectF(box.center() - QPointF(shown.width() / 2, shown.height() / 2), shown),
                     pixmap, QRectF(pixmap.rect()));
}

}  // namespace

// ---- PillButton ----

PillButton::PillButton(const QString& title, bool primary, QWidget* parent)
    : QPushButton(title, parent), m_primary(primary) {
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(title);
}

QSize PillButton::sizeHint() const {
  const QFontMetrics metrics(font());
  return {metrics.horizontalAdvance(text()) + 32, metrics.height() + 14};
}

void PillButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  if (isDown()) {
    const QPointF centre = box.center();
    box = QRectF(0, 0, box.width() * 0.97, box.height() * 0.97);
    box.moveCenter(centre);
  }
  const QColor accent = palette().color(QPalette::Highlight);
  const QColor text = palette().color(QPalette::WindowText);
  QPainterPath shape;
  shape.addRoundedRect(box, box.height() / 2, box.height() / 2);
  if (m_primary) {
    painter.fillPath(shape, isEnabled() ? accent : withAlpha(accent, 0.4));
  } else {
    painter.fillPath(shape, withAlpha(text, 0.08));
    painter.setPen(QPen(withAlpha(text, 0.15), 1));
    painter.drawPath(shape);
  }
  painter.setPen(m_primary ? QColor(Qt::white) : withAlpha(text, isEnabled() ? 1.0 : 0.4));
  painter.drawText(box, Qt::AlignCenter, this->text());
  if (hasFocus()) {
    painter.setPen(QPen(withAlpha(accent, 0.6), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
  }
}

// ---- CircleIconButton ----

CircleIconButton::CircleIconButton(const QString& systemName, bool isActive, bool isDotted,
                                   QWidget* parent)
    : QToolButton(parent), m_symbol(systemName), m_active(isActive), m_dotted(isDotted) {
  setFixedSize(32, 32);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
}

void CircleIconButton::setState(const QString& systemName, bool isActive, bool isDotted) {
  m_symbol = systemName;
  m_active = isActive;
  m_dotted = isDotted;
  update();
}

void CircleIconButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
  const QColor accent = palette().color(QPalette::Highlight);
  const QColor primary = palette().color(QPalette::WindowText);
  QColor symbol = withAlpha(primary, 0.7);
  if (m_active && !m_dotted) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
    painter.drawEllipse(box);
    symbol = Qt::white;
  } else {
    QPen ring(m_active ? accent : withAlpha(primary, 0.4), 1.5);
    if (m_active) ring.setDashPattern({3, 2});
    painter.setPen(ring);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(box);
  }
  drawSymbol(painter, m_symbol, box, 14, symbol, devicePixelRatioF());
}

// ---- CategoryIndicatorButton ----

CategoryIndicatorButton::CategoryIndicatorButton(QWidget* parent) : QToolButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  setCategory(std::nullopt);
}

void CategoryIndicatorButton::setCategory(const std::optional<Category>& category) {
  m_category = category;
  setAccessibleName(tr("Category: %1").arg(title()));
  updateGeometry();
  update();
}

QColor CategoryIndicatorButton::discColor() const {
  if (!m_category) return QColor(142, 142, 147);
  return CategoryColor::initHex(m_category->color).value_or(QColor(142, 142, 147));
}

QString CategoryIndicatorButton::symbolName() const {
  return m_category ? m_category->icon : QStringLiteral("folder");
}

QString CategoryIndicatorButton::title() const {
  return m_category ? m_category->name : tr("Uncategorized");
}

QSize CategoryIndicatorButton::sizeHint() const {
  QFont medium = font();
  medium.setPointSizeF(9);
  medium.setWeight(QFont::Medium);
  const int textWidth = std::min(QFontMetrics(medium).horizontalAdvance(title()), 160);
  // (2 px more than the parts: the text is never cut by rounding.)
  return {8 + 20 + 6 + textWidth + 8 + 2, 28};
}

void CategoryIndicatorButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const QColor primary = palette().color(QPalette::WindowText);
  QPainterPath capsule;
  capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
  painter.fillPath(capsule, withAlpha(palette().color(QPalette::Base), 0.5));
  painter.setPen(QPen(withAlpha(primary, 0.15), 1));
  painter.drawPath(capsule);
  const QRectF disc(box.left() + 8, box.center().y() - 10, 20, 20);
  const QColor fill = discColor();
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawEllipse(disc);
  drawSymbol(painter, symbolName(), disc, 10, CategoryColor::contrastingTextColor(fill),
             devicePixelRatioF());
  QFont medium = font();
  medium.setPointSizeF(9);
  medium.setWeight(QFont::Medium);
  painter.setFont(medium);
  painter.setPen(primary);
  const QRectF textBox(disc.right() + 6, box.top(), box.right() - 8 - disc.right() - 6,
                       box.height());
  painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   QFontMetrics(medium).elidedText(title(), Qt::ElideRight, int(textBox.width())));
}

// ---- backgrounds ----

namespace GlassBackground {

void paintCapsule(QPainter& painter, const QRectF& rect) {
  QPainterPath shape;
  shape.addRoundedRect(rect, rect.height() / 2, rect.height() / 2);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(shape, QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.15f));
  painter.restore();
}

}  // namespace GlassBackground
