// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/SearchTokenCapsule.h"

#include <QAbstractButton>
#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>

#include "Ui/Kit/ColorMath.h"
#include "Ui/Kit/SearchTokenStyle.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/ThemeManager.h"

namespace {

constexpr int kIconSide = 12;
constexpr int kSpacing = 3;
constexpr int kPadX = 6;
constexpr int kPadY = 3;
constexpr int kMarkSide = 9;

// The remove mark: a small "xmark" in the capsule's text colour, dimmed until the pointer is
// over the capsule.
class RemoveMark : public QAbstractButton {
 public:
  RemoveMark(SearchTokenCapsule* capsule) : QAbstractButton(capsule), m_capsule(capsule) {
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(kMarkSide, kMarkSide);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setOpacity(m_capsule->isHovering() ? 1.0 : 0.7);
    const QColor colour = SearchTokenStyle::capsuleTextColor(m_capsule->token());
    painter.drawPixmap(0, 0, SymbolIcon::pixmap("xmark", kMarkSide, colour, devicePixelRatioF()));
  }

 private:
  SearchTokenCapsule* m_capsule;
};

}  // namespace

SearchTokenCapsule::SearchTokenCapsule(const SearchToken& token, ThemeManager* themeManager,
                                       QWidget* parent)
    : QWidget(parent), m_token(token), m_themeManager(themeManager) {
  setAttribute(Qt::WA_Hover);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  setAccessibleName(token.displayText());
  m_remove = new RemoveMark(this);
  m_remove->setAccessibleName(tr("Remove filter %1").arg(token.displayText()));
  m_remove->setToolTip(m_remove->accessibleName());
  connect(m_remove, &QAbstractButton::clicked, this, [this] {
    if (onRemove) {
      const std::function<void()> call = onRemove;
      call();
    }
  });
  if (m_themeManager)
    connect(m_themeManager, &ThemeManager::themeChanged, this, qOverload<>(&QWidget::update));
}

QFont SearchTokenCapsule::labelFont() const {
  QFont font = this->font();
  font.setPixelSize(10);
  font.setWeight(QFont::Medium);
  return font;
}

QSize SearchTokenCapsule::sizeHint() const {
  const QFontMetrics metrics(labelFont());
  const int labelWidth = metrics.horizontalAdvance(m_token.displayText());
  const int width = kPadX + kIconSide + kSpacing + labelWidth + kSpacing + kMarkSide + kPadX;
  const int height = qMax(kIconSide, metrics.height()) + 2 * kPadY;
  return {width, height};
}

void SearchTokenCapsule::resizeEvent(QResizeEvent*) {
  m_remove->move(width() - kPadX - kMarkSide, (height() - kMarkSide) / 2);
}

void SearchTokenCapsule::enterEvent(QEnterEvent*) {
  m_hovering = true;
  update();
  m_remove->update();
}

void SearchTokenCapsule::leaveEvent(QEvent*) {
  m_hovering = false;
  update();
  m_remove->update();
}

void SearchTokenCapsule::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor colour = SearchTokenStyle::tokenColor(m_token);
  const QColor textColour = SearchTokenStyle::capsuleTextColor(m_token);
  const QRectF shape = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
  const qreal radius = shape.height() / 2;
  QPainterPath path;
  path.addRoundedRect(shape, radius, radius);
  painter.fillPath(path, ColorMath::withOpacity(colour, 0.85));
  painter.setPen(QPen(ColorMath::withOpacity(colour, 0.3), 0.5));
  painter.drawPath(path);

  const int iconY = (height() - kIconSide) / 2;
  painter.drawPixmap(kPadX, iconY,
                     SearchTokenStyle::icon(m_token, kIconSide, textColour, devicePixelRatioF()));
  painter.setFont(labelFont());
  painter.setPen(textColour);
  const QRect labelRect(kPadX + kIconSide + kSpacing, 0,
                        width() - (kPadX + kIconSide + kSpacing) - kSpacing - kMarkSide - kPadX,
                        height());
  painter.drawText(labelRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   m_token.displayText());
}
