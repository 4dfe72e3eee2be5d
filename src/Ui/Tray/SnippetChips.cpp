// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Tray/SnippetChips.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "Actions/SnippetLibrary.h"
#include "Categories/CategoryColor.h"
#include "Ui/Kit/FolderIcon.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/ThemeColors.h"
#include "Ui/Kit/ThemeManager.h"

namespace {

// Pixel sizes used by both sizeHint() and paintEvent(), so measured and drawn layout move
// together.
constexpr int kChipHeight = 28;
constexpr int kSymbolSize = 11;
constexpr int kEmojiSize = 12;
constexpr int kSpacing = 4;

QFont sizedFont(const QFont& base, int pixels, QFont::Weight weight) {
  QFont font = base;
  font.setPixelSize(pixels);
  font.setWeight(weight);
  return font;
}

AppTheme currentTheme() {
  const ThemeManager* themes = ThemeManager::shared();
  return themes ? themes->currentTheme() : AppTheme::system;
}

QColor withAlpha(QColor color, qreal alpha) {
  color.setAlphaF(alpha);
  return color;
}

// A soft shadow under a capsule: a few widening translucent rings, offset downwards.
void drawCapsuleShadow(QPainter& painter, const QRectF& capsule, const QColor& shadow,
                       qreal radius, qreal dy) {
  painter.save();
  painter.setPen(Qt::NoPen);
  // The rings overlap, so the shadow is densest near the capsule and fades outwards. With radius 8
  // they grow by 4, 2.7 and 1.3 px, and a shadow alpha of 0.28 gives each ring 0.07.
  const int rings = 3;
  for (int i = rings; i >= 1; --i) {
    const qreal grow = radius * i / rings / 2;
    QRectF ring = capsule.adjusted(-grow, -grow, grow, grow).translated(0, dy);
    painter.setBrush(withAlpha(shadow, shadow.alphaF() / (rings + 1)));
    painter.drawRoundedRect(ring, ring.height() / 2, ring.height() / 2);
  }
  painter.restore();
}

// `icon`: a symbol name, or (for a folder, `folderIcon`) an emoji drawn as text.
void drawGlyph(QPainter& painter, const QString& icon, const QRectF& box, const QColor& color,
               const QColor& shadow, const QFont& base, qreal dpr, bool folderIcon) {
  // Only folders can carry an emoji, and `color` goes unused for it: the pen is black over a
  // shadow drawn 1 px lower.
  if (folderIcon && FolderIcon::isEmojiIcon(icon)) {
    painter.setFont(sizedFont(base, kEmojiSize, QFont::Normal));
    painter.setPen(shadow);
    painter.drawText(box.translated(0, 1), Qt::AlignCenter, icon);
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter, icon);
    return;
  }
  const QString symbol = folderIcon ? FolderIcon::shownSymbol(icon) : icon;
  const QPixmap under = SymbolIcon::pixmap(symbol, kSymbolSize, shadow, dpr);
  const QPixmap glyph = SymbolIcon::pixmap(symbol, kSymbolSize, color, dpr);
  // Centres the symbol's square in the box: in one 11 wide and 23 high it starts at the left edge,
  // 6 px down.
  const QPointF at(box.center().x() - kSymbolSize / 2.0, box.center().y() - kSymbolSize / 2.0);
  painter.drawPixmap(at + QPointF(0, 1), under);
  painter.drawPixmap(at, glyph);
}

}  // namespace

namespace SnippetChips {

// Depends on its arguments alone. withAlpha() replaces the tint's own alpha instead of scaling it.
// An unselected chip outside the glass theme gets a fully transparent fill, which paintEvent()
// takes as no fill.
ChipLook chipLook(bool selected, const QColor& tint, AppTheme theme, const QColor& textColor) {
  const bool glass = theme == AppTheme::glass;
  ChipLook look;
  if (selected)
    look.fill = glass ? withAlpha(tint, 0.5) : withAlpha(tint, 1.0);
  else
    look.fill = glass ? withAlpha(QColor(142, 142, 147), 0.2) : QColor(Qt::transparent);
  look.outline = withAlpha(Qt::white, selected ? 0.7 : 0.18);
  look.outlineWidth = selected ? 1.2 : 0.9;
  look.glyph = selected ? QColor(Qt::white) : tint;
  look.title = selected ? QColor(Qt::white) : textColor;
  look.shadow = withAlpha(Qt::black, selected ? 0.28 : 0.14);
  return look;
}

// A colour string that initHex() gives no value for falls back to a fixed blue.
QColor folderTint(const SnippetFolder& folder) {
  return CategoryColor::initHex(folder.color).value_or(QColor(0, 122, 255));
}

QColor rowBackground(AppTheme theme, const ThemeColors& colors, double transparencyPercent) {
  if (theme == AppTheme::glass) return withAlpha(colors.secondaryBackground, 1.0);
  // The percentage becomes the alpha directly, held between 0.05 and 1: 30 gives 0.3, 0 gives 0.05
  // and 150 gives 1. The glass theme ignores it.
  return withAlpha(colors.background, std::clamp(std::max(transparencyPercent / 100.0, 0.05), 0.0, 1.0));
}

}  // namespace SnippetChips

// ---- folder chips ----

FolderChipButton::FolderChipButton(const QString& icon, const QString& title, const QColor& tint,
                                   QWidget* parent)
    : QToolButton(parent), m_icon(icon), m_tint(tint) {
  setText(title);
  setAccessibleName(title);
  setCheckable(true);
  setAutoRaise(true);
  setCursor(Qt::PointingHandCursor);
  setFixedHeight(kChipHeight);
  setMaximumWidth(220);
  // Never squeezed by the row: the row scrolls instead.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // sizeHint() reads the text and the maximum width, so both must be set before this. The minimum
  // is worked out once and does not follow a later text change.
  setMinimumWidth(sizeHint().width());
}

// Worked out afresh on each call, so the checked state and theme are those of the moment of
// painting.
SnippetChips::ChipLook FolderChipButton::look() const {
  const ThemeManager* themes = ThemeManager::shared();
  const QColor text = themes ? themes->colors().text : palette().text().color();
  return SnippetChips::chipLook(isChecked(), m_tint, currentTheme(), text);
}

QSize FolderChipButton::sizeHint() const {
  const QFontMetrics metrics(sizedFont(font(), 16, QFont::Medium));
  const int glyph = FolderIcon::isEmojiIcon(m_icon) ? kEmojiSize + 4 : kSymbolSize;
  // Padding, glyph, gap, text, padding and 2 px of slack. A symbol with a 60 px title needs 12 +
  // 11 + 4 + 60 + 12 + 2 = 101; a 250 px title would need 291 and is held to the maximum of 220,
  // where paintEvent() elides it.
  const int width = 12 + glyph + kSpacing + metrics.horizontalAdvance(text()) + 12 + 2;
  return QSize(std::min(width, maximumWidth()), kChipHeight);
}

void FolderChipButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const SnippetChips::ChipLook chip = look();
  // The larger inset below leaves room for the shadow, which is shifted down by 2. At the chip
  // height of 28 the capsule is 23 high.
  const QRectF capsule = QRectF(rect()).adjusted(1.5, 2, -1.5, -3);
  const qreal radius = capsule.height() / 2;
  drawCapsuleShadow(painter, capsule, chip.shadow, isChecked() ? 8 : 4, 2);
  painter.setPen(Qt::NoPen);
  // Without a fill the shadow rings show through inside the outline, and pressing the chip changes
  // nothing visible.
  if (chip.fill.alpha() > 0) {
    painter.setBrush(isDown() ? chip.fill.darker(115) : chip.fill);
    painter.drawRoundedRect(capsule, radius, radius);
  }
  painter.setPen(QPen(chip.outline, chip.outlineWidth));
  painter.setBrush(Qt::NoBrush);
  // Half the pen width, so the stroke's outer edge meets the capsule's edge instead of passing it;
  // the radius shrinks by the same amount to keep the curves parallel.
  const qreal inset = chip.outlineWidth / 2;
  painter.drawRoundedRect(capsule.adjusted(inset, inset, -inset, -inset), radius - inset,
                          radius - inset);

  const bool emoji = FolderIcon::isEmojiIcon(m_icon);
  // Must match the glyph width in sizeHint(), or the title gets more or less room than was
  // measured.
  const int glyphWidth = emoji ? kEmojiSize + 4 : kSymbolSize;
  QRectF glyphBox(capsule.left() + 12 - 1.5, capsule.top(), glyphWidth, capsule.height());
  drawGlyph(painter, m_icon, glyphBox, chip.glyph, chip.shadow, font(), devicePixelRatioF(), true);
  const QFont title = sizedFont(font(), 16, QFont::Medium);
  painter.setFont(title);
  // The 1.5 terms cancel the capsule's side insets, so padding counts from the widget's edge. In a
  // chip 101 wide the glyph spans 12 to 23 and the text starts at 27 with 62 px, enough for the 60
  // measured.
  const QRectF textBox(glyphBox.right() + kSpacing, capsule.top(),
                       capsule.right() - 12 + 1.5 - glyphBox.right() - kSpacing, capsule.height());
  // A chip narrower than its padding and glyph would give a negative width, hence the floor at 0.
  const QString shown =
      QFontMetrics(title).elidedText(text(), Qt::ElideRight, int(std::max(0.0, textBox.width())));
  painter.setPen(chip.shadow);
  painter.drawText(textBox.translated(0, 1), Qt::AlignVCenter | Qt::AlignLeft, shown);
  painter.setPen(chip.title);
  painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, shown);
}

// ---- create pills ----

GlassPillButton::GlassPillButton(const QString& symbol, const QString& text, const QColor& tint,
                                 QWidget* parent)
    : QToolButton(parent), m_symbol(symbol), m_text(text), m_tint(tint) {
  // sizeHint() and paintEvent() read m_text, so the base class text set here does not feed the
  // drawing.
  setText(text);
  setAutoRaise(true);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// A repaint is enough, since the size does not depend on the tint.
void GlassPillButton::setTint(const QColor& tint) {
  m_tint = tint;
  update();
}

QSize GlassPillButton::sizeHint() const {
  const QFontMetrics metrics(sizedFont(font(), 14, QFont::Medium));
  // A pill with only a symbol has tighter sides: 8 + 11 + 8 = 27 wide, against 10 + 11 + 10 + 4 +
  // 50 = 85 with a 50 px label.
  const int side = m_text.isEmpty() ? 8 : 10;
  int width = side + kSymbolSize + side;
  if (!m_text.isEmpty()) width += kSpacing + metrics.horizontalAdvance(m_text);
  return QSize(width, std::max(6 + metrics.height() + 6, 26));
}

void GlassPillButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF capsule = QRectF(rect()).adjusted(1, 1, -1, -2.5);
  const qreal radius = capsule.height() / 2;
  drawCapsuleShadow(painter, capsule, withAlpha(Qt::black, 0.18), 4, 2);
  painter.setPen(Qt::NoPen);
  painter.setBrush(isDown() ? m_tint.darker(115) : m_tint);
  painter.drawRoundedRect(capsule, radius, radius);
  painter.setPen(QPen(withAlpha(Qt::white, 0.3), 0.9));
  painter.setBrush(Qt::NoBrush);
  // 0.45 is half the 0.9 pen, which keeps the stroke inside the capsule.
  painter.drawRoundedRect(capsule.adjusted(0.45, 0.45, -0.45, -0.45), radius, radius);

  const QColor shadow = withAlpha(Qt::black, 0.14);
  const QFont label = sizedFont(font(), 14, QFont::Medium);
  const int textWidth = m_text.isEmpty() ? 0 : kSpacing + QFontMetrics(label).horizontalAdvance(m_text);
  const qreal contentWidth = kSymbolSize + textWidth;
  // Symbol and label are centred as one block. In a pill 85 wide the centre is 42.5 and the
  // content 65, so it starts at 10, the side padding of sizeHint(). The label is not elided, so
  // the pill needs its hinted width.
  const qreal left = capsule.center().x() - contentWidth / 2;
  const QRectF glyphBox(left, capsule.top(), kSymbolSize, capsule.height());
  drawGlyph(painter, m_symbol, glyphBox, Qt::white, shadow, font(), devicePixelRatioF(), false);
  if (m_text.isEmpty()) return;
  painter.setFont(label);
  const QRectF textBox(glyphBox.right() + kSpacing, capsule.top(), textWidth, capsule.height());
  painter.setPen(shadow);
  painter.drawText(textBox.translated(0, 1), Qt::AlignVCenter | Qt::AlignLeft, m_text);
  painter.setPen(Qt::white);
  painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, m_text);
}
