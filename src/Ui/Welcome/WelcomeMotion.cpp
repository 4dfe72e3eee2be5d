// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Welcome/WelcomeMotion.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "Base/LocalizedStrings.h"
#include "Ui/Kit/Motion.h"

namespace {

const QColor kBlue(10, 132, 255);

QColor white(double opacity) { return QColor(255, 255, 255, qRound(opacity * 255)); }
QColor blue(double opacity) {
  QColor colour = kBlue;
  colour.setAlphaF(float(opacity));
  return colour;
}

QFont pixelFont(const QFont& base, int pixels, QFont::Weight weight = QFont::Normal) {
  QFont font = base;
  font.setPixelSize(pixels);
  font.setWeight(weight);
  return font;
}

// Scales the painter by `scale` about the centre of `area`.
void scaleAbout(QPainter& painter, const QRectF& area, double scale) {
  const QPointF centre = area.center();
  painter.translate(centre);
  painter.scale(scale, scale);
  painter.translate(-centre);
}

}  // namespace

namespace WelcomeMotion {

QVariantAnimation* breathe(QObject* owner, const QByteArray& name, int halfPeriodMs,
                           std::function<void(double)> step) {
  auto* animation = new QVariantAnimation(owner);
  animation->setObjectName(QStringLiteral("breathe:") + QString::fromLatin1(name));
  animation->setStartValue(0.0);
  animation->setEndValue(1.0);
  animation->setDuration(std::max(1, 2 * halfPeriodMs));
  animation->setLoopCount(-1);
  const Motion::Curve half = Motion::Curve::easeInOut(1.0);
  QObject::connect(animation, &QVariantAnimation::valueChanged, animation,
                   [step = std::move(step), half](const QVariant& value) {
                     const double t = value.toDouble();
                     const double there = t < 0.5 ? 2 * t : 2 - 2 * t;
                     if (step) step(Motion::progress(half, there));
                   });
  animation->start();
  return animation;
}

}  // namespace WelcomeMotion

// ---- MotionLabel --------------------------------------------------------------------------------

MotionLabel::MotionLabel(double maxScale, QWidget* parent)
    : QLabel(parent), m_maxScale(std::max(1.0, maxScale)) {
  setAlignment(Qt::AlignCenter);
  setAttribute(Qt::WA_TranslucentBackground);
}

void MotionLabel::setTextColour(const QColor& colour) {
  m_colour = colour;
  update();
}

void MotionLabel::setPicture(const QPixmap& picture, const QSize& size, int cornerRadius,
                             bool shadow) {
  m_picture = picture;
  m_pictureSize = size;
  m_cornerRadius = cornerRadius;
  m_shadow = shadow;
  updateGeometry();
  update();
}

void MotionLabel::setScale(double scale) {
  if (qFuzzyCompare(scale, m_scale)) return;
  m_scale = scale;
  update();
}

void MotionLabel::setOpacity(double opacity) {
  opacity = std::clamp(opacity, 0.0, 1.0);
  if (qFuzzyCompare(opacity + 1, m_opacity + 1)) return;
  m_opacity = opacity;
  update();
}

QSize MotionLabel::sizeHint() const {
  if (!m_picture.isNull()) {
    const int shadowRoom = m_shadow ? 18 : 0;
    return QSize(int(std::ceil(m_pictureSize.width() * m_maxScale)) + 2 * shadowRoom,
                 int(std::ceil(m_pictureSize.height() * m_maxScale)) + 2 * shadowRoom);
  }
  const QSize base = QLabel::sizeHint();
  return QSize(int(std::ceil(base.width() * m_maxScale)) + 2,
               int(std::ceil(base.height() * m_maxScale)) + 2);
}

void MotionLabel::paintEvent(QPaintEvent*) {
  if (m_opacity <= 0) return;
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                         QPainter::TextAntialiasing);
  painter.setOpacity(m_opacity);
  const QRectF area = rect();
  scaleAbout(painter, area, m_scale);
  if (!m_picture.isNull()) {
    const QRectF target(area.center() - QPointF(m_pictureSize.width() / 2.0,
                                                m_pictureSize.height() / 2.0),
                        QSizeF(m_pictureSize));
    if (m_shadow) {
      // A soft shadow a little below the picture: rings of black that fade outwards.
      painter.setPen(Qt::NoPen);
      constexpr int kRings = 6;
      for (int ring = kRings; ring >= 1; --ring) {
        painter.setBrush(QColor(0, 0, 0, qRound(0.3 * 255 / kRings)));
        const double grow = ring * 2.0;
        painter.drawRoundedRect(target.translated(0, 6).adjusted(-grow, -grow, grow, grow),
                                m_cornerRadius + grow, m_cornerRadius + grow);
      }
    }
    QPainterPath clip;
    clip.addRoundedRect(target, m_cornerRadius, m_cornerRadius);
    painter.setClipPath(clip);
    painter.drawPixmap(target, m_picture, QRectF(m_picture.rect()));
    return;
  }
  painter.setFont(font());
  painter.setPen(m_colour);
  painter.drawText(area, int(alignment()) | Qt::TextWordWrap, text());
}

// ---- StyleOptionCard ----------------------------------------------------------------------------

namespace {

constexpr QSizeF kPreviewSize(180, 160);
constexpr double kNameGap = 12;
constexpr double kNameHeight = 22;

}  // namespace

StyleOptionCard::StyleOptionCard(Style style, const QString& name, QWidget* parent)
    : QPushButton(name, parent), m_style(style) {
  setCheckable(true);
  setAccessibleName(name);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_TranslucentBackground);
  setFixedSize(sizeHint());
}

QSize StyleOptionCard::sizeHint() const {
  return QSize(int(std::ceil(kPreviewSize.width() * kSelectedScale)) + 6,
               int(std::ceil((kPreviewSize.height() + kNameGap + kNameHeight) * kSelectedScale)) + 6);
}

void StyleOptionCard::setSelected(bool selected, bool animated) {
  setChecked(selected);
  if (selected == m_selected && !Motion::isRunning(this, "selection")) {
    update();
    return;
  }
  m_selected = selected;
  const double target = selected ? kSelectedScale : 1.0;
  if (!animated) {
    Motion::stop(this, "selection");
    m_scale = target;
    update();
    return;
  }
  QPointer<StyleOptionCard> self(this);
  Motion::run(this, "selection", m_scale, target, Motion::Curve::spring(0.3, 0.825),
              [self](double value) {
                if (!self) return;
                self->m_scale = value;
                self->update();
              });
}

void StyleOptionCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  const QRectF whole = rect();
  scaleAbout(painter, whole, m_scale);
  const double contentHeight = kPreviewSize.height() + kNameGap + kNameHeight;
  const QPointF origin(whole.center().x() - kPreviewSize.width() / 2,
                       whole.center().y() - contentHeight / 2);
  const QRectF preview(origin, kPreviewSize);
  painter.setPen(Qt::NoPen);
  painter.setBrush(white(0.10));
  painter.drawRoundedRect(preview, 12, 12);
  painter.save();
  painter.setClipRect(preview);
  paintPreview(painter, preview.adjusted(16, 16, -16, -16));
  painter.restore();
  painter.setBrush(Qt::NoBrush);
  if (m_selected)
    painter.setPen(QPen(kBlue, 3));
  else
    painter.setPen(QPen(white(0.30), 1));
  painter.drawRoundedRect(preview, 12, 12);

  QFont name = font();
  name.setPointSizeF(std::max(10.0, name.pointSizeF() * 1.15));
  name.setWeight(QFont::DemiBold);
  name.setUnderline(hasFocus());
  painter.setFont(name);
  painter.setPen(m_selected ? kBlue : white(0.90));
  painter.drawText(QRectF(preview.left(), preview.bottom() + kNameGap, preview.width(), kNameHeight),
                   Qt::AlignCenter, text());
}

void StyleOptionCard::paintPreview(QPainter& painter, const QRectF& area) const {
  const QString itemFormat = tr("Item %1");
  painter.setPen(Qt::NoPen);
  if (m_style == Style::card) {
    // A two-by-two grid of tiles.
    constexpr double kTile = 64, kGap = 8;
    const QPointF start(area.center().x() - (2 * kTile + kGap) / 2,
                        area.center().y() - (2 * kTile + kGap) / 2);
    for (int index = 0; index < 4; ++index) {
      const QRectF tile(start + QPointF((index % 2) * (kTile + kGap), (index / 2) * (kTile + kGap)),
                        QSizeF(kTile, kTile));
      painter.setBrush(white(0.12));
      painter.setPen(QPen(white(0.20), 0.5));
      painter.drawRoundedRect(tile, 6, 6);
      painter.setPen(Qt::NoPen);
      const QRectF inner = tile.adjusted(6, 6, -6, -6);
      painter.setBrush(blue(0.70));
      painter.drawRoundedRect(QRectF(inner.topLeft(), QSizeF(16, 16)), 3, 3);
      const QRectF texts(inner.left() + 20, inner.top(), inner.width() - 20, 20);
      painter.setFont(pixelFont(font(), 8, QFont::DemiBold));
      painter.setPen(white(0.95));
      painter.drawText(texts, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                       itemFormat.arg(index + 1));
      painter.setFont(pixelFont(font(), 6));
      painter.setPen(white(0.60));
      painter.drawText(texts.translated(0, 10), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                       tr("Preview"));
      painter.setPen(Qt::NoPen);
    }
    return;
  }
  const bool minimal = m_style == Style::minimal;
  const double rowHeight = minimal ? 18 : 32;
  const double spacing = minimal ? 4 : 6;
  const double total = 4 * rowHeight + 3 * spacing;
  double y = area.center().y() - total / 2;
  for (int index = 0; index < 4; ++index, y += rowHeight + spacing) {
    const QRectF row(area.left(), y, area.width(), rowHeight);
    if (minimal) {
      painter.setBrush(blue(0.60));
      painter.drawEllipse(QRectF(row.left(), row.center().y() - 4, 8, 8));
      painter.setFont(pixelFont(font(), 10));
      painter.setPen(white(0.80));
      painter.drawText(row.adjusted(14, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       itemFormat.arg(index + 1));
      painter.setPen(Qt::NoPen);
      continue;
    }
    painter.setBrush(white(0.08));
    painter.drawRoundedRect(row, 5, 5);
    const QRectF inner = row.adjusted(6, 5, -6, -5);
    painter.setBrush(blue(0.60));
    painter.drawRoundedRect(QRectF(inner.left(), inner.center().y() - 7, 14, 14), 3, 3);
    const QRectF texts = inner.adjusted(20, 0, 0, 0);
    painter.setFont(pixelFont(font(), 10, QFont::Medium));
    painter.setPen(white(0.90));
    painter.drawText(texts, Qt::AlignLeft | Qt::AlignTop, itemFormat.arg(index + 1));
    painter.setFont(pixelFont(font(), 8));
    painter.setPen(white(0.60));
    painter.drawText(texts, Qt::AlignLeft | Qt::AlignBottom, tr("Sample text"));
    painter.setPen(Qt::NoPen);
  }
}
