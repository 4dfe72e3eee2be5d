// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/CardLayout.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>

#include "Actions/HotkeySet.h"
#include "Base/UserDefaults.h"
#include "Ui/Kit/ColorMath.h"
#include "Ui/Kit/ShortcutRecorder.h"

namespace CardLayout {

// Works out the measures, positions, texts and colours of a history card or list row and its title
// bar, without painting any of it. The width gives the metrics, and shownButtons() picks the
// buttons; layoutTitleBar() places them, and the category chip and hitTest() then work from that
// geometry, so what is drawn and what is clicked agree. layoutCard() does the same for the whole
// cell from one FrameInputs. CardTitleBarLook adds the colours by style, theme and scheme. The
// functions keep no state, though a few texts depend on the locale, the translations and the
// stored hotkeys.
double cardScale(double cardWidth) { return std::clamp(cardWidth / 315.0, 0.32, 1.0); }

bool isCompactTime(bool cardMode, double width) { return cardMode ? width < 240 : width < 305; }

// List rows have fixed measures; only the source icon's size is the caller's. The top and bottom
// insets are counted again in listTitleBarHeight() and must be changed there too.
TitleBarMetrics listTitleBarMetrics(bool horizontal, double sourceAppIconSize) {
  TitleBarMetrics m;
  m.spacing = 8;
  m.insetTop = m.insetBottom = horizontal ? 6 : 4;
  m.insetLeading = m.insetTrailing = 6;
  m.iconFontSize = 11;
  m.iconFrameSize = 16;
  m.smallFontSize = 10;
  m.sourceIconSize = sourceAppIconSize;
  m.sourceIconRadius = 6;
  m.flexibleMinimum = 4;
  return m;
}

// Each measure is a base plus a share that grows with cardScale(), which reaches 1 at a width of
// 315 and stops shrinking at 0.32, below about 101. At full scale the icon frame is 14 + 6 = 20
// and the spacing 9; at the smallest they are 15.92 and 4.92.
TitleBarMetrics cardTitleBarMetrics(double cardWidth, double sourceAppIconSize) {
  const double s = cardScale(cardWidth);
  TitleBarMetrics m;
  m.spacing = 3 + 6 * s;
  m.insetTop = m.insetBottom = 4 + 6 * s;
  m.insetLeading = m.insetTrailing = 6 + 8 * s;
  m.iconFontSize = 10 + 6 * s;
  m.iconFrameSize = 14 + 6 * s;
  m.smallFontSize = 8 + 4 * s;
  m.sourceIconSize = sourceAppIconSize;
  m.sourceIconRadius = 3 + s;
  m.flexibleMinimum = 2;
  return m;
}

double listTitleBarHeight(bool horizontal, double sourceAppIconSize) {
  // The added 12 and 8 are twice the vertical insets of listTitleBarMetrics(), 6 and 4. A 24-pixel
  // source icon gives 36 in a horizontal list and 32 otherwise; a small icon leaves the minimum in
  // force.
  return horizontal ? std::max(32.0, sourceAppIconSize + 12) : std::max(28.0, sourceAppIconSize + 8);
}

double cardTitleBarHeight(double cardWidth, double sourceAppIconSize) {
  const TitleBarMetrics m = cardTitleBarMetrics(cardWidth, sourceAppIconSize);
  // Whichever icon is taller decides. At full scale with a source icon of 32 this is 10 + 10 + 32
  // = 52.
  return m.insetTop + m.insetBottom + std::max(m.sourceIconSize, m.iconFrameSize);
}

double listTopBarCornerRadius(AppTheme theme) { return theme == AppTheme::frostedGlass ? 16 : 6; }

QPainterPath topBarShape(const QRectF& rect, double topCornerRadius) {
  // Limited to half the shorter side, so that the two corner curves cannot overlap in a narrow or
  // very low bar.
  const double r = std::min(topCornerRadius, std::min(rect.width(), rect.height()) / 2);
  QPainterPath path;
  // Runs from the bottom left over the top to the bottom right. The lower corners stay square, so
  // the bar meets the content below without a notch.
  path.moveTo(rect.left(), rect.bottom());
  path.lineTo(rect.left(), rect.top() + r);
  path.quadTo(rect.left(), rect.top(), rect.left() + r, rect.top());
  path.lineTo(rect.right() - r, rect.top());
  path.quadTo(rect.right(), rect.top(), rect.right(), rect.top() + r);
  path.lineTo(rect.right(), rect.bottom());
  path.closeSubpath();
  return path;
}

// The least width at which a button has room, the limit itself included: analyze appears on a card
// from 230 but in a list from 140. Link, tts and pin have no limit and depend on isVisible()
// alone.
bool widthAllows(TitleBarItemId id, bool cardMode, double width) {
  double least = 0;
  switch (id) {
    case TitleBarItemId::copyTime: least = cardMode ? 190 : 180; break;
    case TitleBarItemId::fileManager: least = cardMode ? 180 : 140; break;
    case TitleBarItemId::analyze: least = cardMode ? 230 : 140; break;
    case TitleBarItemId::quickLook: least = cardMode ? 170 : 160; break;
    case TitleBarItemId::trash: least = cardMode ? 210 : 160; break;
    case TitleBarItemId::link:
    case TitleBarItemId::tts:
    case TitleBarItemId::pin: least = 0; break;
  }
  return width >= least;
}

bool isVisible(TitleBarItemId id, const EnhancedClipboardCardSettings& s, const ButtonContext& c) {
  switch (id) {
    case TitleBarItemId::copyTime: return s.showCopyTimeInTitleBar;
    // The setting alone is not enough: there must be a primary file and a way to reveal it. The
    // other action buttons follow the same pattern, so a button that could do nothing is not
    // shown.
    case TitleBarItemId::fileManager:
      return s.showFileManagerButton && c.hasPrimaryFile && c.canRevealFiles;
    case TitleBarItemId::analyze:
      return s.languageModelEnabled && s.showLanguageModelButton && c.hasContent &&
             c.canAnalyze;
    case TitleBarItemId::quickLook: return s.showQuickLookButton && c.canPreview;
    case TitleBarItemId::link: return s.showLinkButton && (c.isSingleURL || c.hasLinks);
    case TitleBarItemId::tts: return s.showTTSButton && c.hasContent && c.canSpeak;
    case TitleBarItemId::trash: return s.showTrashButton;
    case TitleBarItemId::pin:
      // On a card the pin's place also serves for closing or for the edit toggle (see pinPlace),
      // so it must stay even when the user has hidden the pin button.
      if (c.cardMode && (c.hasClose || c.hasInlineEdit)) return true;
      return s.showPinButton;
  }
  return false;
}

QList<TitleBarItemId> shownButtons(const QList<TitleBarItemId>& order,
                                   const EnhancedClipboardCardSettings& settings,
                                   const ButtonContext& context) {
  QList<TitleBarItemId> shown;
  for (TitleBarItemId id : order) {
    // A repeated id in the stored order keeps its first place, so no button is laid out twice.
    if (shown.contains(id)) continue;
    if (widthAllows(id, context.cardMode, context.width) && isVisible(id, settings, context))
      shown.append(id);
  }
  return shown;
}

PinPlace pinPlace(const ButtonContext& context) {
  // Editing is tested first, so a card that has both an edit toggle and a close action shows the
  // toggle.
  if (context.cardMode && context.hasInlineEdit) return PinPlace::editToggle;
  if (context.cardMode && context.hasClose) return PinPlace::close;
  return PinPlace::pin;
}

// Places the source icon from the left and the buttons, then the tag, from the right; the label
// gets what remains between. Items are centred on the inner height, and each one moves its edge
// inwards by its own width plus the spacing.
TitleBarGeometry layoutTitleBar(const QRectF& bar, const TitleBarMetrics& m,
                                const QList<TitleBarItemId>& shown, double copyTimeWidth,
                                bool hasTag, bool showSourceIcon) {
  TitleBarGeometry g;
  g.bar = bar;
  const QRectF inner =
      bar.adjusted(m.insetLeading, m.insetTop, -m.insetTrailing, -m.insetBottom);
  const double midY = inner.center().y();
  double leading = inner.left();
  if (showSourceIcon) {
    g.sourceIcon = QRectF(leading, midY - m.sourceIconSize / 2, m.sourceIconSize, m.sourceIconSize);
    leading += m.sourceIconSize + m.spacing;
  }
  double trailing = inner.right();
  // Walks backwards because the last button sits at the right edge, while prepend keeps g.buttons
  // in the order shown. With a right edge of 294, frames of 16 and spacing 8, the last button
  // covers 278 to 294 and the one before it 254 to 270.
  for (auto it = shown.crbegin(); it != shown.crend(); ++it) {
    // The copy time is text, so it takes its measured width instead of the icon frame's.
    const double width = *it == TitleBarItemId::copyTime ? copyTimeWidth : m.iconFrameSize;
    const double height = *it == TitleBarItemId::copyTime ? std::max(m.iconFrameSize, m.smallFontSize + 6)
                                                        : m.iconFrameSize;
    g.buttons.prepend({*it, QRectF(trailing - width, midY - height / 2, width, height)});
    trailing -= width + m.spacing;
  }
  if (hasTag) {
    g.tag = QRectF(trailing - m.iconFrameSize, midY - m.iconFrameSize / 2, m.iconFrameSize,
                   m.iconFrameSize);
    trailing -= m.iconFrameSize + m.spacing;
  }
  // Trailing already lies one spacing left of the nearest item. The flexible gap and a second
  // spacing come off as well: 246 - 4 - 8 = 234 for the list metrics. When the items fill the bar,
  // the label shrinks to zero width at the leading edge and never turns negative.
  const double labelRight = std::max(leading, trailing - m.flexibleMinimum - m.spacing);
  g.label = QRectF(leading, inner.top(), std::max(0.0, labelRight - leading), inner.height());
  return g;
}

// Fits the chip with the category's icon and name at the start of the label's area. It tries the
// full chip first, then the icon alone; a name without an icon is shortened with an ellipsis
// instead.
CategoryChip layoutCategoryChip(const TitleBarGeometry& g, const TitleBarMetrics& m, double height,
                                double iconWidth, const QString& name,
                                const QFontMetricsF& nameMetrics) {
  constexpr double kPadding = 6;
  constexpr double kIconGap = 2;
  // Gives back the flexible gap that layoutTitleBar() took off the label, since the chip may use
  // it. The buttons and the tag then limit the result again, which matters when the label was
  // clamped to zero width and its right edge no longer says where they begin.
  double right = g.label.right() + m.flexibleMinimum + m.spacing;
  for (const auto& [id, rect] : g.buttons) right = std::min(right, rect.left() - m.spacing);
  if (g.tag) right = std::min(right, g.tag->left() - m.spacing);
  const double left = g.label.left();
  const double room = std::max(0.0, right - left);
  const double textWidth = name.isEmpty() ? 0 : nameMetrics.horizontalAdvance(name);
  // The gap counts only between two things that are both there.
  const double gap = iconWidth > 0 && textWidth > 0 ? kIconGap : 0;
  CategoryChip chip;
  double width = 2 * kPadding + iconWidth + gap + textWidth;
  // The small tolerance keeps a rounding difference from dropping a name that just fits.
  if (width <= room + 0.01) {
    chip.text = name;
  } else if (iconWidth > 0) {
    // The text stays empty here; an icon without its name is preferred to a cut name beside it.
    width = 2 * kPadding + iconWidth;
  } else {
    width = room;
    chip.text = nameMetrics.elidedText(name, Qt::ElideRight, std::max(0.0, room - 2 * kPadding));
  }
  // Even the icon alone can be wider than the room, so the width is capped and the chip cannot run
  // under the buttons.
  chip.rect = QRectF(left, g.label.center().y() - height / 2, std::min(width, room), height);
  return chip;
}

std::optional<TitleBarHit> hitTest(const TitleBarGeometry& g, const QPointF& point) {
  for (const auto& [id, rect] : g.buttons)
    if (rect.contains(point)) return TitleBarHit{TitleBarHit::Kind::button, id};
  // A tag hit has no button, so the id in it only fills the field; callers must look at the kind
  // first.
  if (g.tag && g.tag->contains(point)) return TitleBarHit{TitleBarHit::Kind::tag, TitleBarItemId::copyTime};
  return std::nullopt;
}

// Content that fills the card, such as one without margins, gets no insets, and this is decided
// before text is considered. Without text all sides get 12, so a card 200 wide leaves 176 for the
// content. Text cards under 150 use tighter insets.
Insets contentInsets(bool fills, bool hasText, double cardWidth) {
  if (fills) return {};
  if (!hasText) return {12, 12, 12, 12};
  if (cardWidth < 150) return {2, 8, 6, 8};
  return {6, 10, 10, 10};
}

// Text in a card that is not square may be as low as its lines need, so it has no minimum.
std::optional<double> minContentHeight(bool hasText, const Mode& mode) {
  if (hasText && !mode.square) return std::nullopt;
  return kMinContentHeight;
}

// Half the border's width, added above and below the card by layoutCard(), leaves room for the
// half of a centred stroke that falls outside the card. Square cards get none.
double verticalPadding(const Mode& mode, const EnhancedClipboardCardSettings& settings) {
  return (!mode.square && settings.showCellBorders) ? settings.cellBorderWidth / 2 : 0;
}

// Uses the same insets as layoutCard(), so text measured at this width fits the content rectangle
// that the card later gets.
double contentWidth(const FrameInputs& in) {
  const Insets insets = contentInsets(in.fills, in.hasText, in.cardWidth);
  return std::max(0.0, in.cardWidth - insets.left - insets.right);
}

// Settles the card's height first and cuts the card into title bar and content afterwards. Square
// wins over a fixed height, and a fixed height over the content's own: the natural height is the
// title bar, the content (raised to its minimum if it has one) and the vertical insets.
CardGeometry layoutCard(const QPointF& origin, const FrameInputs& in) {
  const Insets insets = contentInsets(in.fills, in.hasText, in.cardWidth);
  double height = 0;
  if (in.mode.square) {
    height = in.cardWidth;
  } else if (in.mode.height) {
    height = *in.mode.height;
  } else {
    double content = in.contentHeight;
    if (const auto least = minContentHeight(in.hasText, in.mode)) content = std::max(content, *least);
    height = in.titleBarHeight + content + insets.top + insets.bottom;
  }
  CardGeometry g;
  // The cell is the card plus the padding above and below: a card 100 high with a padding of 1
  // makes a cell of 102, and the card starts 1 lower.
  g.cell = QRectF(origin, QSizeF(in.cardWidth, height + 2 * in.verticalPadding));
  g.card = QRectF(origin.x(), origin.y() + in.verticalPadding, in.cardWidth, height);
  // A card lower than its title bar cuts the bar to its own height, which leaves a content area of
  // zero height.
  const double bar = std::min(in.titleBarHeight, height);
  if (bar > 0) g.titleBar = QRectF(g.card.topLeft(), QSizeF(in.cardWidth, bar));
  g.contentArea = QRectF(g.card.left(), g.card.top() + bar, in.cardWidth, std::max(0.0, height - bar));
  g.content = g.contentArea.adjusted(insets.left, insets.top, -insets.right, -insets.bottom);
  // Insets larger than the area would give a negative size: a height of 10 with 12 at top and
  // bottom makes -14, which becomes 0.
  if (g.content.width() < 0 || g.content.height() < 0)
    g.content = QRectF(g.content.topLeft(), QSizeF(std::max(0.0, g.content.width()),
                                                   std::max(0.0, g.content.height())));
  return g;
}

// Without a fixed height the preview is a square of the card's width, since the natural height
// depends on content that is not passed in.
QSizeF dragPreviewSize(double cardWidth, const Mode& mode) {
  if (mode.square || !mode.height) return {cardWidth, cardWidth};
  return {cardWidth, *mode.height};
}

// 17 percent of the width, held between 32 and 56: a width of 250 gives 42.5, and 150 gives 32
// instead of 25.5.
double dragPreviewTitleBarHeight(double width) { return std::min(std::max(width * 0.17, 32.0), 56.0); }

QString copyTimeText(const QDateTime& date, const QDateTime& now, bool shortForm) {
  const qint64 t = date.secsTo(now);
  // A date in the future gives a negative difference and also reads as "now", so a clock set back
  // shows no negative ages.
  if (t < 60) return QCoreApplication::translate("CardLayout", "now");
  if (t < 3600)
    return (shortForm ? QCoreApplication::translate("CardLayout", "%1m")
                      : QCoreApplication::translate("CardLayout", "%1m ago"))
        .arg(t / 60);
  if (t < 86400)
    return (shortForm ? QCoreApplication::translate("CardLayout", "%1h")
                      : QCoreApplication::translate("CardLayout", "%1h ago"))
        .arg(t / 3600);
  return QLocale().toString(date.toLocalTime().date(), QLocale::ShortFormat);
}

QString itemNumberText(int rowIndex, bool enableHotkeyPaste) {
  // Only rows 0 to 9 have a paste hotkey. Later rows, and all rows when the hotkeys are off, show
  // their number counted from 1, so row 10 reads "11".
  if (enableHotkeyPaste && rowIndex >= 0 && rowIndex <= 9) {
    const auto [modifiers, keyCode] = HotkeySet::pasteCombination(UserDefaults::standard(), rowIndex);
    return ShortcutRecorder::hotkeyDisplayString(modifiers, keyCode);
  }
  return QString::number(rowIndex + 1);
}

namespace {

struct PaletteRow {
  QColor card, content;
};

PaletteRow paletteRow(AppTheme theme, ColorScheme scheme) {
  auto rgb = [](double r, double g, double b) { return QColor::fromRgbF(r, g, b); };
  switch (theme) {
    case AppTheme::clear: return {rgb(0.12, 0.13, 0.15), rgb(0.19, 0.20, 0.23)};
    case AppTheme::light: return {rgb(0.93, 0.95, 0.98), rgb(0.93, 0.95, 0.98)};
    case AppTheme::dark: return {rgb(0.08, 0.09, 0.11), rgb(0.17, 0.18, 0.20)};
    case AppTheme::system:
      // Calls itself once with Light or Dark, neither of which comes back to this case, so the
      // recursion ends there.
      return paletteRow(scheme == ColorScheme::dark ? AppTheme::dark : AppTheme::light, scheme);
    case AppTheme::candyShop: return {rgb(1.00, 0.93, 0.98), rgb(0.98, 0.85, 0.95)};
    case AppTheme::glass: return {rgb(0.95, 0.98, 1.00), rgb(0.95, 0.98, 1.00)};
    case AppTheme::frostedGlass: return {rgb(0.90, 0.94, 1.00), rgb(0.90, 0.94, 1.00)};
    case AppTheme::blueberry: return {rgb(0.07, 0.12, 0.30), rgb(0.12, 0.20, 0.45)};
    case AppTheme::strawberry: return {rgb(0.35, 0.04, 0.08), rgb(0.62, 0.11, 0.18)};
    case AppTheme::aqua: return {rgb(0.03, 0.26, 0.30), rgb(0.05, 0.45, 0.55)};
    case AppTheme::iosApp: return {rgb(0.19, 0.02, 0.35), rgb(0.35, 0.08, 0.55)};
    case AppTheme::lavaLamp: return {rgb(0.20, 0.05, 0.12), rgb(0.40, 0.12, 0.24)};
    case AppTheme::crayonBox: return {rgb(0.94, 0.93, 0.84), rgb(0.98, 0.97, 0.90)};
    case AppTheme::campfire: return {rgb(0, 0, 0), rgb(0.10, 0.08, 0.05)};
  }
  // Reached only by a value outside the enum; it gets the light colours.
  return {rgb(0.93, 0.95, 0.98), rgb(0.93, 0.95, 0.98)};
}

}  // namespace

QColor cardColour(AppTheme theme, ColorScheme scheme) { return paletteRow(theme, scheme).card; }
QColor contentColour(AppTheme theme, ColorScheme scheme) {
  return paletteRow(theme, scheme).content;
}

}  // namespace CardLayout

namespace CardTitleBarLook {

namespace {
QColor white(double opacity) { return QColor::fromRgbF(1, 1, 1, opacity); }
QColor faded(const QColor& colour, double opacity) { return ColorMath::withOpacity(colour, opacity); }
}  // namespace

Style style(const QString& raw) {
  if (raw == QLatin1String("polished")) return Style::polished;
  if (raw == QLatin1String("appTint")) return Style::appTint;
  // An unknown or empty stored value falls back to minimal.
  return Style::minimal;
}

// Whether the title bar stands on a light ground. Only System follows the scheme; the others are
// fixed, so Clear counts as dark even in a light scheme.
bool isLightAppearance(AppTheme theme, ColorScheme scheme) {
  switch (theme) {
    case AppTheme::light:
    case AppTheme::candyShop:
    case AppTheme::glass:
    case AppTheme::frostedGlass: return true;
    case AppTheme::system: return scheme == ColorScheme::light;
    default: return false;
  }
}

// The appTint style keeps white glyphs on light themes too.
bool usesDarkGlyphs(AppTheme theme, ColorScheme scheme, Style s) {
  return isLightAppearance(theme, scheme) && s != Style::appTint;
}

QColor systemBlue() { return QColor(0x00, 0x7A, 0xFF); }
QColor systemGray() { return QColor(0x8E, 0x8E, 0x93); }
QColor systemRed() { return QColor(0xFF, 0x3B, 0x30); }
QColor systemPurple() { return QColor(0xAF, 0x52, 0xDE); }
QColor systemSecondary(bool onLight) {
  return onLight ? QColor::fromRgbF(0, 0, 0, 0.5) : QColor::fromRgbF(1, 1, 1, 0.55);
}
QColor systemPrimary(bool onLight) {
  return onLight ? QColor::fromRgbF(0, 0, 0, 0.85) : QColor::fromRgbF(1, 1, 1, 0.85);
}

QColor glyphColour(bool darkGlyphs, double whiteOpacity) {
  return darkGlyphs ? systemSecondary(true) : white(whiteOpacity);
}

// A list row decides by style alone, without looking at theme or scheme. A card first asks
// usesDarkGlyphs(), and without dark glyphs every style gets the same whites.
ButtonColours buttonColours(Style s, bool cardMode, AppTheme theme, ColorScheme scheme,
                            const ThemeColors& colors) {
  // The content colours are optional in a palette; where they are absent, the general text colours
  // stand in.
  const QColor secondaryText = colors.contentSecondaryText.value_or(colors.secondaryText);
  const QColor text = colors.contentText.value_or(colors.text);
  if (!cardMode) {
    switch (s) {
      case Style::appTint: return {white(0.8), white(0.9), white(0.9), white(0.9)};
      case Style::polished:
        return {secondaryText, faded(colors.accent, 0.92), faded(text, 0.8), faded(text, 0.8)};
      case Style::minimal: return {secondaryText, systemBlue(), systemGray(), systemGray()};
    }
  }
  if (!usesDarkGlyphs(theme, scheme, s)) return {white(0.8), white(0.9), white(0.9), white(0.9)};
  if (s == Style::polished)
    return {systemSecondary(true), faded(colors.accent, 0.92), faded(systemPrimary(true), 0.6),
            faded(systemPrimary(true), 0.6)};
  // Only minimal is left at this point, because appTint never has dark glyphs and has returned
  // above.
  const QColor secondary = systemSecondary(true);
  return {secondary, secondary, secondary, secondary};
}

QColor fillColour(Style s, AppTheme theme, ColorScheme scheme, const ThemeColors& colors,
                  int rowIndex) {
  const bool light = isLightAppearance(theme, scheme);
  if (s == Style::polished) {
    if (!colors.alternatingRowColors.isEmpty()) {
      const int n = int(colors.alternatingRowColors.size());
      // The double remainder keeps the index within the list for negative rows: with 3 colours, -1
      // gives (-1 + 3) % 3 = 2, the last one. CardBackgroundMaterial::rowTint() differs here and
      // takes the first.
      return faded(colors.alternatingRowColors.at(((rowIndex % n) + n) % n), 0.94);
    }
    // The glass themes and the plain whites after them apply only when the palette has no row
    // colours.
    if (theme == AppTheme::glass) return white(0.18);
    if (theme == AppTheme::frostedGlass) return white(0.2);
    return white(light ? 0.45 : 0.08);
  }
  if (s == Style::minimal) return light ? QColor::fromRgbF(0, 0, 0, 0.06) : QColor(Qt::transparent);
  return QColor(Qt::transparent);
}

// Only the polished style has a gradient. On a dark ground it goes between white and black, on a
// light one between two strengths of white.
std::optional<std::pair<QColor, QColor>> gradient(Style s, bool lightAppearance) {
  if (s != Style::polished) return std::nullopt;
  if (lightAppearance) return std::make_pair(white(0.3), white(0.05));
  return std::make_pair(white(0.18), QColor::fromRgbF(0, 0, 0, 0.18));
}

}  // namespace CardTitleBarLook
