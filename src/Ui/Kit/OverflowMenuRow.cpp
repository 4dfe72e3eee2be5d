// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/OverflowMenuRow.h"

#include <QKeyEvent>
#include <algorithm>

#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>

#include "Ui/Kit/ColorMath.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/ThemeManager.h"

namespace {
// Draws a menu row and turns mouse and keyboard input into its action. sizeHint() and paintEvent()
// each work out the layout from these constants, so a change to one has to be matched in the
// other. Colours are looked up at every paint, so a repaint is enough to pick up a new theme.
// Return, Enter and Space call click(), which ends in the same clicked handler as the mouse. The
// submenu row passes no action, adds its own clicked handler and changes the look through
// trailingSymbol() and highlighted().
constexpr int kIconFrame = 16;
constexpr int kIconSide = 12;
constexpr int kSpacing = 8;
constexpr int kPadX = 10;
constexpr int kPadY = 6;
constexpr int kTrailingSide = 10;

// Without a theme manager the row falls back to the light palette.
ThemeColors coloursOf(const ThemeManager* themeManager) {
  return themeManager ? themeManager->colors() : ThemeColors::defaultPalette(ColorScheme::light);
}

// Works on a copy, so the widget's own font, from which both text sizes are derived, stays as it
// is.
QFont sized(QFont font, int pixels, QFont::Weight weight) {
  font.setPixelSize(pixels);
  font.setWeight(weight);
  return font;
}
}  // namespace

OverflowMenuRow::OverflowMenuRow(const Entry& entry, ThemeManager* themeManager,
                                 std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), m_entry(entry), m_themeManager(themeManager) {
  setAttribute(Qt::WA_Hover);
  setFocusPolicy(Qt::StrongFocus);
  // The painting uses m_entry.title; the button's text is what assistive tools read as its name.
  setText(entry.title);
  if (entry.subtitle) setAccessibleDescription(*entry.subtitle);
  setEnabled(!entry.isDisabled);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  if (entry.showCheckmark) {
    setCheckable(true);
    setChecked(true);
  }
  connect(this, &QAbstractButton::clicked, this, [this, action] {
    // The entry's own flag still holds if someone enables the widget later.
    if (m_entry.isDisabled) return;
    // A click toggles a checkable button before clicked is emitted, so the check mark state is put
    // back to on. setChecked() does not emit clicked, so this does not recurse.
    if (m_entry.showCheckmark) setChecked(true);
    if (action) action();
  });
}

void OverflowMenuRow::keyPressEvent(QKeyEvent* event) {
  // Keys of the number pad carry KeypadModifier and count as plain; with any other modifier the
  // key goes to the base class.
  const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
  if (plain && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
    QList<OverflowMenuRow*> rows;
    // Searches the whole window rather than the siblings, so rows nested in other containers take
    // part too. Their order in the object tree need not be the order on screen, hence the sort by
    // global y.
    for (OverflowMenuRow* row : window()->findChildren<OverflowMenuRow*>())
      if (row->isVisible() && row->isEnabled()) rows.append(row);
    std::stable_sort(rows.begin(), rows.end(), [](QWidget* a, QWidget* b) {
      return a->mapToGlobal(QPoint(0, 0)).y() < b->mapToGlobal(QPoint(0, 0)).y();
    });
    const qsizetype at = rows.indexOf(this);
    const qsizetype next = at + (event->key() == Qt::Key_Down ? 1 : -1);
    // The focus stops at the ends and does not wrap: in the last of three rows, at is 2, Down
    // gives 3 and nothing moves. The event is accepted even so, or the base class would move the
    // focus by its own rules.
    if (at >= 0 && next >= 0 && next < rows.size()) rows[next]->setFocus(Qt::TabFocusReason);
    event->accept();
    return;
  }
  if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                event->key() == Qt::Key_Space)) {
    // Acts on the key press; the base class would wait for Space to be released.
    if (isEnabled()) click();
    event->accept();
    return;
  }
  QAbstractButton::keyPressEvent(event);
}

// The disabled colour wins over a colour given in the entry.
QColor OverflowMenuRow::iconColour() const {
  const ThemeColors colours = coloursOf(m_themeManager);
  if (m_entry.isDisabled) return ColorMath::withOpacity(colours.secondaryText, 0.5);
  return m_entry.iconColor.value_or(colours.text);
}

QColor OverflowMenuRow::titleColour() const {
  const ThemeColors colours = coloursOf(m_themeManager);
  if (m_entry.isDisabled) return ColorMath::withOpacity(colours.secondaryText, 0.5);
  return m_entry.titleColor.value_or(colours.text);
}

QString OverflowMenuRow::trailingSymbol() const {
  return m_entry.showCheckmark ? QStringLiteral("checkmark") : QString();
}

bool OverflowMenuRow::highlighted() const { return (m_hovering || hasFocus()) && !m_entry.isDisabled; }

// The width is 62 pixels plus the wider text. Room for the trailing symbol is counted even when
// there is none, so a check mark does not change the width. With text 27 high, the height is
// max(16, 27) + 12 = 39.
QSize OverflowMenuRow::sizeHint() const {
  const QFontMetrics title(sized(font(), 12, QFont::Medium));
  int textHeight = title.height();
  int textWidth = title.horizontalAdvance(m_entry.title);
  if (m_entry.subtitle) {
    const QFontMetrics sub(sized(font(), 10, QFont::Normal));
    textHeight += sub.height();
    textWidth = qMax(textWidth, sub.horizontalAdvance(*m_entry.subtitle));
  }
  const int width = kPadX + kIconFrame + kSpacing + textWidth + kSpacing + kTrailingSide + kPadX;
  return {width, qMax(kIconFrame, textHeight) + 2 * kPadY};
}

// Padding and icon alone, 36 pixels; a narrower row than the hint elides its texts.
QSize OverflowMenuRow::minimumSizeHint() const { return {kPadX * 2 + kIconFrame, sizeHint().height()}; }

void OverflowMenuRow::enterEvent(QEnterEvent*) {
  m_hovering = true;
  update();
}

void OverflowMenuRow::leaveEvent(QEvent*) {
  m_hovering = false;
  update();
}

void OverflowMenuRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const ThemeColors colours = coloursOf(m_themeManager);
  if (highlighted()) {
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 6, 6);
    painter.fillPath(path, ColorMath::withOpacity(colours.text, 0.08));
  }
  const qreal dpr = devicePixelRatioF();
  painter.drawPixmap(kPadX + (kIconFrame - kIconSide) / 2, (height() - kIconSide) / 2,
                     SymbolIcon::pixmap(m_entry.icon, kIconSide, iconColour(), dpr));
  // The right limit of the text. In a row 200 wide it is 190, or 172 once a trailing symbol has
  // taken its 10 pixels and the spacing of 8; the text starts at 34.
  int right = width() - kPadX;
  const QString trailing = trailingSymbol();
  if (!trailing.isEmpty()) {
    const QColor colour = trailing == QStringLiteral("checkmark") ? colours.accent
                                                                  : colours.secondaryText;
    painter.drawPixmap(right - kTrailingSide, (height() - kTrailingSide) / 2,
                       SymbolIcon::pixmap(trailing, kTrailingSide, colour, dpr));
    right -= kTrailingSide + kSpacing;
  }
  const int left = kPadX + kIconFrame + kSpacing;
  const QFont titleFont = sized(font(), 12, QFont::Medium);
  const QFontMetrics titleMetrics(titleFont);
  int textHeight = titleMetrics.height();
  QFont subFont;
  if (m_entry.subtitle) {
    subFont = sized(font(), 10, QFont::Normal);
    textHeight += QFontMetrics(subFont).height();
  }
  // Title and subtitle are centred as one block: 39 high with 27 of text starts at 6.
  int y = (height() - textHeight) / 2;
  painter.setFont(titleFont);
  painter.setPen(titleColour());
  painter.drawText(QRect(left, y, right - left, titleMetrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   titleMetrics.elidedText(m_entry.title, Qt::ElideRight, right - left));
  if (m_entry.subtitle) {
    y += titleMetrics.height();
    painter.setFont(subFont);
    painter.setPen(colours.secondaryText);
    const QFontMetrics subMetrics(subFont);
    painter.drawText(QRect(left, y, right - left, subMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     subMetrics.elidedText(*m_entry.subtitle, Qt::ElideRight, right - left));
  }
}

// The entry is rebuilt without its title colour, check mark and disabled flag, so a header is
// built enabled and not checkable whatever the caller passed.
OverflowSubmenuRow::OverflowSubmenuRow(const Entry& entry, ThemeManager* themeManager,
                                       bool expanded, QWidget* parent)
    : OverflowMenuRow(Entry{entry.icon, entry.iconColor, entry.title, std::nullopt, entry.subtitle,
                           false, false},
                      themeManager, {}, parent),
      m_expanded(expanded) {
  connect(this, &QAbstractButton::clicked, this, [this] { setExpanded(!m_expanded); });
}

void OverflowSubmenuRow::setExpanded(bool expanded) {
  // An unchanged value emits nothing, so a slot of expandedChanged may set the same state again
  // without a loop.
  if (expanded == m_expanded) return;
  m_expanded = expanded;
  update();
  emit expandedChanged(expanded);
}

QString OverflowSubmenuRow::trailingSymbol() const {
  return m_expanded ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right");
}

bool OverflowSubmenuRow::highlighted() const { return isHovering() || m_expanded; }
