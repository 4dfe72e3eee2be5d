// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/TokenRow.h"

#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>

#include "Ui/Kit/ColorMath.h"
#include "Ui/Kit/SearchTokenStyle.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/ThemeManager.h"

namespace {
// Draws one search token as a button row: a symbol, a label elided to fit, and a check mark at the
// right while the row is disabled. Clicks are left to QAbstractButton; selection, hover and
// enabled state are only recorded, and paintEvent works out the look from them. sizeHint and
// paintEvent lay out the row with the same constants and must change together.
constexpr int kIconSide = 16;
constexpr int kSymbolSide = 12;
constexpr int kSpacing = 8;
constexpr int kPadX = 10;
constexpr int kPadY = 6;
constexpr int kCheckSide = 10;
}  // namespace

TokenRow::TokenRow(const SearchToken& token, ThemeManager* themeManager, QWidget* parent)
    : QAbstractButton(parent), m_token(token), m_themeManager(themeManager) {
  setAttribute(Qt::WA_Hover);
  // A click on the row leaves the keyboard focus where it is.
  setFocusPolicy(Qt::NoFocus);
  setText(token.displayText());
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TokenRow::setSelected(bool selected) {
  if (m_selected == selected) return;
  m_selected = selected;
  update();
}

QColor TokenRow::symbolColour() const { return SearchTokenStyle::tokenColor(m_token); }

QFont TokenRow::labelFont() const {
  QFont font = this->font();
  font.setPixelSize(12);
  font.setWeight(QFont::Medium);
  return font;
}

// A label 80 wide in a font 15 high needs 10 + 16 + 8 + 80 + 10 = 124 by 28; a disabled row adds 8
// + 10 for its check mark, 142 in all.
QSize TokenRow::sizeHint() const {
  const QFontMetrics metrics(labelFont());
  int width = kPadX + kIconSide + kSpacing + metrics.horizontalAdvance(text()) + kPadX;
  if (!isEnabled()) width += kSpacing + kCheckSide;
  return {width, qMax(kIconSide, metrics.height()) + 2 * kPadY};
}

// Lets a layout squeeze the row down to its symbol and padding.
QSize TokenRow::minimumSizeHint() const { return {kPadX * 2 + kIconSide, sizeHint().height()}; }

void TokenRow::enterEvent(QEnterEvent*) {
  m_hovering = true;
  update();
}

void TokenRow::leaveEvent(QEvent*) {
  m_hovering = false;
  update();
}

void TokenRow::changeEvent(QEvent* event) {
  // The width hint depends on the enabled state, so the layout has to ask for it again.
  if (event->type() == QEvent::EnabledChange) updateGeometry();
  QAbstractButton::changeEvent(event);
}

void TokenRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const ThemeColors colours =
      m_themeManager ? m_themeManager->colors() : ThemeColors::defaultPalette(ColorScheme::light);
  const bool disabled = !isEnabled();
  QColor background;
  // Selection wins over hover and shows on a disabled row too, while hover does not.
  if (m_selected)
    background = ColorMath::withOpacity(colours.accent, 0.2);
  else if (m_hovering && !disabled)
    background = ColorMath::withOpacity(colours.text, 0.08);
  // With neither state the colour stays invalid and no background is painted.
  if (background.isValid() && background.alpha() > 0) {
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 6, 6);
    painter.fillPath(path, background);
  }
  const qreal dpr = devicePixelRatioF();
  const QColor symbol = disabled ? colours.secondaryText : symbolColour();
  const QPixmap icon = SearchTokenStyle::icon(
      m_token, m_token.type == SearchTokenType::app ? kIconSide : kSymbolSide, symbol, dpr);
  // The size in logical pixels, whatever the screen's pixel ratio. Centring in the 16-pixel column
  // keeps the labels aligned: a symbol of 12 starts 2 pixels further in.
  const QSizeF iconSize = icon.deviceIndependentSize();
  painter.drawPixmap(QPointF(kPadX + (kIconSide - iconSize.width()) / 2,
                             (height() - iconSize.height()) / 2),
                     icon);
  int right = width() - kPadX;
  if (disabled) {
    painter.drawPixmap(right - kCheckSide, (height() - kCheckSide) / 2,
                       SymbolIcon::pixmap("checkmark", kCheckSide, colours.secondaryText, dpr));
    // The label ends before the check mark: in a disabled row 200 wide it runs from 34 to 190 - 18
    // = 172.
    right -= kCheckSide + kSpacing;
  }
  painter.setFont(labelFont());
  painter.setPen(disabled ? colours.secondaryText : colours.text);
  const int left = kPadX + kIconSide + kSpacing;
  painter.drawText(QRect(left, 0, right - left, height()),
                   Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   painter.fontMetrics().elidedText(text(), Qt::ElideRight, right - left));
}
