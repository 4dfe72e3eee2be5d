// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/ToastView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include "Ui/Kit/MaterialPainter.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/ThemeManager.h"

namespace {

// Paints one toast as a rounded pill inside a widget that is larger by the shadow margin on every
// side. setToast stores the message, resizes the widget to its hint and starts or stops the spin
// animation, whose steps repaint the symbol. sizeHint and paintEvent build the same row from these
// constants and messageFont, so a change to one needs the same change in the other. The mouse
// handlers turn a left click on the pill into clicked().
constexpr int kIconSize = 16;
constexpr int kSpacing = 8;
constexpr int kPaddingX = 12;
constexpr int kPaddingY = 6;

// Qt calls the factory with class names of the object being described. The text must match the
// name of the class, or the toast loses its alert role; null leaves the object to other factories.
QAccessibleInterface* toastAccessibility(const QString& className, QObject* object) {
  if (className == QLatin1String("ToastView") && object && object->isWidgetType())
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
  return nullptr;
}

}  // namespace

ToastView::ToastView(const ThemeManager* themeManager, QWidget* parent)
    : QWidget(parent), m_themeManager(themeManager), m_spin(new QVariantAnimation(this)) {
  // A function-local static runs its initialiser once, so the factory is installed with the first
  // toast view and not again for later ones.
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(toastAccessibility);
    return true;
  }();
  Q_UNUSED(factoryInstalled);
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_NoSystemBackground);
  setCursor(Qt::PointingHandCursor);
  m_spin->setStartValue(0.0);
  m_spin->setEndValue(360.0);
  m_spin->setDuration(2000);
  // Loops until it is stopped; a turn of 360 degrees in 2000 ms is 180 degrees a second.
  m_spin->setLoopCount(-1);
  connect(m_spin, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void ToastView::setToast(const ToastMessage& toast) {
  const bool renamed = toast.message != m_toast.message;
  m_toast = toast;
  setAccessibleName(toast.message);
  if (toast.type == ToastMessage::ToastType::loading) {
    // A loading toast that replaces another one keeps the turn going instead of jumping back to
    // zero.
    if (m_spin->state() != QAbstractAnimation::Running) m_spin->start();
  } else {
    m_spin->stop();
  }
  resize(sizeHint());
  updateGeometry();
  update();
  // Only a toast already on screen reports its new text here; one about to appear is not visible
  // yet, and ToastContainer raises an alert after showing it.
  if (renamed && isVisible()) {
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
}

void ToastView::setDrawsShadow(bool drawsShadow) {
  m_drawsShadow = drawsShadow;
  update();
}

double ToastView::iconRotation() const {
  // A stopped animation keeps its last value, which would leave the symbol of the next toast
  // tilted.
  return m_spin->state() == QAbstractAnimation::Running ? m_spin->currentValue().toDouble() : 0;
}

QFont ToastView::messageFont() const {
  QFont f = font();
  f.setPixelSize(12);
  f.setWeight(QFont::Medium);
  return f;
}

// A message 100 wide in a font 15 high gives a pill of 12 + 16 + 8 + 100 + 12 = 148 by 16 + 12 =
// 28, and a widget of 172 by 52. The widget may be made narrower than this, and the message is
// then elided.
QSize ToastView::sizeHint() const {
  const QFontMetrics metrics(messageFont());
  const int textWidth = metrics.horizontalAdvance(m_toast.message);
  const int pillWidth = kPaddingX * 2 + kIconSize + kSpacing + textWidth;
  const int pillHeight = kPaddingY * 2 + qMax(kIconSize, metrics.height());
  return QSize(pillWidth, pillHeight) + QSize(2 * kShadowMargin, 2 * kShadowMargin);
}

QRect ToastView::pillRect() const {
  return rect().adjusted(kShadowMargin, kShadowMargin, -kShadowMargin, -kShadowMargin);
}

QColor ToastView::iconColor(ToastMessage::ToastType type) {
  switch (type) {
    case ToastMessage::ToastType::success: return QColor::fromRgbF(0.2, 0.78, 0.35);
    case ToastMessage::ToastType::warning: return QColor::fromRgbF(1.0, 0.58, 0.0);
    case ToastMessage::ToastType::error: return QColor::fromRgbF(1.0, 0.23, 0.19);
    case ToastMessage::ToastType::info:
    // Info and loading share the blue below.
    case ToastMessage::ToastType::loading: break;
  }
  return QColor::fromRgbF(0.0, 0.48, 1.0);
}

void ToastView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF pill = pillRect();
  // Without a theme manager the toast is drawn for the dark theme, with white text.
  const AppTheme theme = m_themeManager ? m_themeManager->currentTheme() : AppTheme::dark;
  const ColorScheme scheme = m_themeManager ? m_themeManager->colorScheme() : ColorScheme::dark;

  if (m_drawsShadow) {
    // A soft shadow 5 points down: rings of falling opacity around the pill.
    for (int i = 10; i >= 1; --i) {
      QPainterPath ring;
      const QRectF r = pill.translated(0, 5).adjusted(-i, -i, i, i);
      ring.addRoundedRect(r, kCornerRadius + i, kCornerRadius + i);
      // The shapes are filled, not hollow, and drawn from the largest inwards, so their opacity
      // adds up towards the pill. The outermost has 0.048 * 1 / 10 = 0.0048, the innermost 0.048.
      painter.fillPath(ring, QColor::fromRgbF(0, 0, 0, 0.4 * 0.12 * (11 - i) / 10.0));
    }
  }

  MaterialStyle backdrop;
  backdrop.shape = MaterialStyle::Shape::roundedRectangle;
  backdrop.cornerRadius = kCornerRadius;
  QColor border;
  if (theme == AppTheme::frostedGlass) {
    backdrop.layers = {MaterialFill::of(Material::regular),
                       MaterialFill::of(QColor::fromRgbF(1, 1, 1, 0.3))};
    border = QColor::fromRgbF(1, 1, 1, 0.9);
  } else if (theme == AppTheme::glass) {
    backdrop.layers = {MaterialFill::of(Material::thick)};
    border = QColor::fromRgbF(1, 1, 1, 0.3);
  } else {
    backdrop.layers = {MaterialFill::of(Material::regular)};
    border = QColor::fromRgbF(0, 0, 0, 0.25);
  }
  // The toast floats over arbitrary content: an opaque base keeps its text readable.
  MaterialPainter::paintWindowBase(painter, pill, backdrop, scheme, false);
  MaterialPainter::paint(painter, pill, backdrop, scheme);
  const QPainterPath outline = MaterialPainter::shapePath(pill, backdrop);
  painter.strokePath(outline, QPen(border, 0.5));

  // Symbol, then the message elided at the tail.
  const QRectF iconRect(pill.left() + kPaddingX, pill.center().y() - kIconSize / 2.0, kIconSize,
                        kIconSize);
  const QPixmap icon =
      SymbolIcon::pixmap(m_toast.icon, kIconSize, iconColor(m_toast.type), devicePixelRatioF());
  // Without a pixmap the symbol's place stays empty and the message does not move.
  if (!icon.isNull()) {
    painter.save();
    // The origin moves to the symbol's centre, so that it turns on the spot and not around the
    // widget's corner.
    painter.translate(iconRect.center());
    painter.rotate(iconRotation());
    painter.drawPixmap(QPointF(-kIconSize / 2.0, -kIconSize / 2.0), icon);
    painter.restore();
  }
  QColor text = m_themeManager ? m_themeManager->colors().text : QColor(Qt::white);
  text.setAlphaF(1.0);
  painter.setPen(text);
  painter.setFont(messageFont());
  // What remains between the symbol and the right padding. In the pill of 148 from sizeHint that
  // is 148 - 12 - 28 - 8 = 100, just the width of the message.
  const QRectF textRect(iconRect.right() + kSpacing, pill.top(),
                        pill.right() - kPaddingX - iconRect.right() - kSpacing, pill.height());
  const QString shown = QFontMetrics(messageFont())
                            .elidedText(m_toast.message, Qt::ElideRight, int(textRect.width()));
  painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
}

// Accepting the press keeps it from going on to the parent and brings the matching release to this
// widget.
void ToastView::mousePressEvent(QMouseEvent* event) { event->accept(); }

void ToastView::mouseReleaseEvent(QMouseEvent* event) {
  // The toast takes its clicks: none reaches the view under it.
  event->accept();
  // A release on the shadow margin, or after dragging off the pill, is taken but does nothing.
  if (event->button() == Qt::LeftButton && pillRect().contains(event->position().toPoint()))
    emit clicked();
}
