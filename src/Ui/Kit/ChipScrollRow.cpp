// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/ChipScrollRow.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "Ui/Kit/Motion.h"
#include "Ui/Kit/SymbolIcon.h"

namespace {
constexpr char kChipIdProperty[] = "chipId";
}

ChipScrollArrow::ChipScrollArrow(Direction direction, Face face, QSize size, QWidget* parent)
    : QAbstractButton(parent), m_direction(direction), m_face(face), m_size(size) {
  setFixedSize(size);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  const QString name = direction == Direction::back ? tr("Scroll Left") : tr("Scroll Right");
  setAccessibleName(name);
  setToolTip(name);
}

void ChipScrollArrow::setColors(const QColor& chevron, const QColor& backdrop) {
  m_chevron = chevron;
  m_backdrop = backdrop;
  update();
}

void ChipScrollArrow::setChevronSize(int pixels) {
  m_chevronSize = pixels;
  update();
}

void ChipScrollArrow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const bool back = m_direction == Direction::back;
  if (m_face == Face::gradient) {
    // Densest at the row's outer edge, fading towards the chips.
    QColor outer = m_backdrop, inner = m_backdrop;
    outer.setAlphaF(0.9);
    inner.setAlphaF(0.3);
    QLinearGradient gradient(rect().topLeft(), rect().topRight());
    gradient.setColorAt(0, back ? outer : inner);
    gradient.setColorAt(1, back ? inner : outer);
    painter.fillRect(rect(), gradient);
  } else {
    const int side = std::min(width(), height());
    painter.setBrush(isDown() ? m_backdrop.darker(130) : m_backdrop);
    painter.drawEllipse(QRectF((width() - side) / 2.0, (height() - side) / 2.0, side, side));
  }
  QColor chevron = m_chevron;
  if (isDown()) chevron.setAlphaF(chevron.alphaF() * 0.6);
  const QPixmap symbol =
      SymbolIcon::pixmap(back ? QStringLiteral("chevron.left") : QStringLiteral("chevron.right"),
                         m_chevronSize, chevron, devicePixelRatioF());
  painter.drawPixmap(QPointF((width() - m_chevronSize) / 2.0, (height() - m_chevronSize) / 2.0),
                     symbol);
}

ChipScrollRow::ChipScrollRow(ChipScrollArrow::Face face, QSize arrowSize, QWidget* parent)
    : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  m_back = new ChipScrollArrow(ChipScrollArrow::Direction::back, face, arrowSize, this);
  m_forward = new ChipScrollArrow(ChipScrollArrow::Direction::forward, face, arrowSize, this);
  m_scroller = new QScrollArea(this);
  m_scroller->setFrameShape(QFrame::NoFrame);
  m_scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_scroller->setWidgetResizable(true);
  m_scroller->setAutoFillBackground(false);
  m_scroller->viewport()->setAutoFillBackground(false);
  m_chips = new QWidget(m_scroller);
  m_chips->setAutoFillBackground(false);
  m_chipLayout = new QHBoxLayout(m_chips);
  m_chipLayout->setContentsMargins(4, 0, 4, 0);
  m_chipLayout->setSpacing(6);
  m_chipLayout->addStretch();
  m_scroller->setWidget(m_chips);
  layout->addWidget(m_back);
  layout->addWidget(m_scroller, 1);
  layout->addWidget(m_forward);
  m_back->hide();
  m_forward->hide();
  connect(m_back, &QAbstractButton::clicked, this, &ChipScrollRow::scrollBack);
  connect(m_forward, &QAbstractButton::clicked, this, &ChipScrollRow::scrollForward);
}

void ChipScrollRow::clearChips() {
  while (m_chipLayout->count() > 0) {
    QLayoutItem* entry = m_chipLayout->takeAt(0);
    if (QWidget* widget = entry->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete entry;
  }
  m_chipLayout->addStretch();
}

void ChipScrollRow::addChip(QWidget* chip, int id) {
  chip->setParent(m_chips);
  setChipId(chip, id);
  // Before the trailing stretch.
  m_chipLayout->insertWidget(std::max(0, m_chipLayout->count() - 1), chip);
  chip->show();
}

void ChipScrollRow::setChipId(QWidget* chip, int id) { chip->setProperty(kChipIdProperty, id); }

QWidget* ChipScrollRow::chipWithId(int id) const {
  for (int i = 0; i < m_chipLayout->count(); ++i) {
    QWidget* widget = m_chipLayout->itemAt(i)->widget();
    if (!widget) continue;
    const QVariant value = widget->property(kChipIdProperty);
    if (value.isValid() && value.toInt() == id) return widget;
  }
  return nullptr;
}

void ChipScrollRow::setRowBackground(const QColor& fill, qreal radius) {
  m_background = fill;
  m_radius = radius;
  update();
}

void ChipScrollRow::paintEvent(QPaintEvent*) {
  if (m_background.alpha() == 0) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(m_background);
  painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}

void ChipScrollRow::setArrowsShown(bool shown) {
  m_back->setVisible(shown);
  m_forward->setVisible(shown);
}

bool ChipScrollRow::arrowsShown() const { return !m_back->isHidden(); }

void ChipScrollRow::setScrollIndex(int index) {
  if (m_index == index) return;
  m_index = index;
  scrollToChip(index);
  emit scrollIndexChanged(index);
}

void ChipScrollRow::scrollBack() {
  if (const auto next = stepBack(m_index)) setScrollIndex(*next);
}

void ChipScrollRow::scrollForward() {
  if (const auto next = stepForward(m_index, m_limit)) setScrollIndex(*next);
}

std::optional<int> ChipScrollRow::stepBack(int index) {
  if (index < 1) return std::nullopt;
  return std::max(index - 2, 0);
}

std::optional<int> ChipScrollRow::stepForward(int index, int limit) {
  if (index >= limit) return std::nullopt;
  return std::min(index + 2, limit);
}

int ChipScrollRow::centredScrollValue(int left, int width, int viewport, int maximum) {
  const int value = left + width / 2 - viewport / 2;
  return std::clamp(value, 0, std::max(0, maximum));
}

void ChipScrollRow::scrollToChip(int id) {
  // An id no chip has (folders were deleted meanwhile) leaves the row where it is.
  QWidget* chip = chipWithId(id);
  if (!chip) return;
  m_chips->layout()->activate();
  QScrollBar* bar = m_scroller->horizontalScrollBar();
  const int target = centredScrollValue(chip->x(), chip->width(), m_scroller->viewport()->width(),
                                        bar->maximum());
  QPointer<QScrollBar> guard(bar);
  Motion::run(this, "chipScroll", bar->value(), target, Motion::Curve::easeInOut(0.3),
              [guard](double value) {
                if (guard) guard->setValue(int(std::lround(value)));
              });
}
