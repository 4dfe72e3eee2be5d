// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QDateTime>
#include <QFontMetricsF>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <optional>
#include <utility>

#include "Base/ColorScheme.h"
#include "Ui/Kit/AppTheme.h"
#include "Ui/Kit/EnhancedClipboardCardSettings.h"
#include "Ui/Kit/ThemeColors.h"
#include "Ui/Kit/TitleBarItemId.h"

// The geometry of an item card and of its title bar as pure functions: the card's frame and
// content area, the title bar's sizes in list and card mode, which buttons it shows at a width,
// where each one sits and which one a point hits. Every surface that draws cards (the lists,
// the tray, the grids, Quick Paste, sticky notes, drag pixmaps) measures with these.
namespace CardLayout {

constexpr double kCornerRadius = 12;
constexpr double kMinContentHeight = 60;
constexpr double kDragPreviewOpacity = 0.82;
constexpr double kCopiedScale = 0.95;

// Adaptive (as high as the content needs, or a given height) or square.
struct Mode {
  bool square = false;
  std::optional<double> height;
  static Mode adaptive(std::optional<double> height = std::nullopt) { return {false, height}; }
  static Mode squareCard() { return {true, std::nullopt}; }
  bool operator==(const Mode&) const = default;
};

// The scale of a card-mode title bar: the card width over 315, kept in [0.32, 1].
double cardScale(double cardWidth);
// Whether the copy time takes its short form: lists under 305 wide, cards under 240.
bool isCompactTime(bool cardMode, double width);

struct TitleBarMetrics {
  double spacing = 8;
  double insetTop = 4, insetBottom = 4, insetLeading = 6, insetTrailing = 6;
  double iconFontSize = 11;
  double iconFrameSize = 16;
  // The tag symbol, the category chip, the content-type word and (cards) the copy time.
  double smallFontSize = 10;
  double sourceIconSize = 16;
  double sourceIconRadius = 6;
  double flexibleMinimum = 4;
  bool operator==(const TitleBarMetrics&) const = default;
};
// `horizontal`: the rows of the horizontal list (larger insets and height).
TitleBarMetrics listTitleBarMetrics(bool horizontal, double sourceAppIconSize);
TitleBarMetrics cardTitleBarMetrics(double cardWidth, double sourceAppIconSize);
// The list-mode bar's fixed height.
double listTitleBarHeight(bool horizontal, double sourceAppIconSize);
// A card-mode bar is as tall as its content: the insets around the source icon or a button.
double cardTitleBarHeight(double cardWidth, double sourceAppIconSize);
// The top corners of a list-mode bar: 16 under frostedGlass, else 6.
double listTopBarCornerRadius(AppTheme theme);
// A rectangle whose top corners are rounded by quadratic curves (radius capped at half the
// shorter side) and whose bottom corners are square.
QPainterPath topBarShape(const QRectF& rect, double topCornerRadius);

// What the button row needs to know of the bar, its item and its owner's callbacks.
struct ButtonContext {
  bool cardMode = false;
  // The width the row is judged by: the row's width in lists, the card's width on cards.
  double width = 0;
  bool hasContent = false;
  bool hasPrimaryFile = false;
  bool isSingleURL = false;
  bool hasLinks = false;
  bool canPreview = false;
  bool canAnalyze = false;
  // The owner reads items aloud, shows files in the file manager.
  bool canSpeak = true;
  bool canRevealFiles = true;
  // Card mode: the owner gave a close action, an in-place editor.
  bool hasClose = false;
  bool hasInlineEdit = false;
};
bool widthAllows(TitleBarItemId id, bool cardMode, double width);
bool isVisible(TitleBarItemId id, const EnhancedClipboardCardSettings& settings,
               const ButtonContext& context);
// The buttons shown, in the order given; a name repeated in the order is shown once, at its
// first place.
QList<TitleBarItemId> shownButtons(const QList<TitleBarItemId>& order,
                                   const EnhancedClipboardCardSettings& settings,
                                   const ButtonContext& context);
// What stands in the pin's place.
enum class PinPlace { pin, editToggle, close };
PinPlace pinPlace(const ButtonContext& context);

// Where the parts of a title bar sit inside `bar`.
struct TitleBarGeometry {
  QRectF bar;
  QRectF sourceIcon;  // empty when no icon is shown
  // What the category and the content-type word may take (between the icon and the flexible
  // space).
  QRectF label;
  std::optional<QRectF> tag;
  QList<std::pair<TitleBarItemId, QRectF>> buttons;
};
// `copyTimeWidth` is the measured width of the copy-time text.
TitleBarGeometry layoutTitleBar(const QRectF& bar, const TitleBarMetrics& metrics,
                                const QList<TitleBarItemId>& shown, double copyTimeWidth,
                                bool hasTag, bool showSourceIcon);
// What a point of the bar hits: a button, the tag button, or nothing. (An audio card's play
// button, drawn in its content, is pressed through the same routes.)
struct TitleBarHit {
  enum class Kind { button, tag, audioPlay };
  Kind kind = Kind::button;
  TitleBarItemId id = TitleBarItemId::copyTime;
  bool operator==(const TitleBarHit&) const = default;
};
std::optional<TitleBarHit> hitTest(const TitleBarGeometry& geometry, const QPointF& point);

// The category chip at the start of the label, `height` high and centred on it: as wide as its
// padding, symbol (`iconWidth`, 0 for none) and name ask, reaching at most to one spacing before
// the first button (the flexible space is the chip's when it needs it). The name shows whole;
// where it does not fit, a chip with its symbol shows the symbol alone, one without is cut
// with "…".
struct CategoryChip {
  QRectF rect;
  QString text;
};
CategoryChip layoutCategoryChip(const TitleBarGeometry& geometry, const TitleBarMetrics& metrics,
                                double height, double iconWidth, const QString& name,
                                const QFontMetricsF& nameMetrics);

// The card's frame.
struct Insets {
  double top = 0, left = 0, bottom = 0, right = 0;
  bool operator==(const Insets&) const = default;
};
// The padding of padded content: text items 2, 8, 6, 8 under 150 wide, else 6, 10, 10, 10;
// items without text 12 all round; filling content none.
Insets contentInsets(bool fills, bool hasText, double cardWidth);
// The least height of the content: none for a text item on an adaptive card, else 60.
std::optional<double> minContentHeight(bool hasText, const Mode& mode);
// Space above and below an adaptive card whose cell border is on: half the border's width.
double verticalPadding(const Mode& mode, const EnhancedClipboardCardSettings& settings);

struct CardGeometry {
  QRectF cell;      // the card with its vertical padding
  QRectF card;      // the rounded card
  QRectF titleBar;  // empty without a title bar
  QRectF contentArea;
  QRectF content;  // the content area less the padding
};
// The card drawn at `origin` (its cell's top-left). `contentHeight` is the content's natural
// height for the content width (what an adaptive card without a height grows to).
struct FrameInputs {
  double cardWidth = 0;
  Mode mode;
  double titleBarHeight = 0;  // 0: no title bar
  bool fills = false;
  bool hasText = false;
  double contentHeight = 0;
  double verticalPadding = 0;
};
CardGeometry layoutCard(const QPointF& origin, const FrameInputs& inputs);
// The content width the card leaves for `cardWidth`.
double contentWidth(const FrameInputs& inputs);

// The drag pixmap: the card's width, and its height (the width for square cards and
// adaptive ones without a height); its title bar min(max(width × 0.17, 32), 56).
QSizeF dragPreviewSize(double cardWidth, const Mode& mode);
double dragPreviewTitleBarHeight(double width);

// Ages and numbers of the title bar.
// "now", "5m" / "5m ago", "3h" / "3h ago", else the date in the locale's short format.
QString copyTimeText(const QDateTime& date, const QDateTime& now, bool shortForm);
// With hotkey paste on, rows 0-9 read the numbered paste hotkey that pastes them, named as the
// Shortcuts page names it ("Ctrl+Alt+Shift+1"); else the row's 1-based number.
QString itemNumberText(int rowIndex, bool enableHotkeyPaste);

// The card palette: the card colour behind everything and the content colour behind filling
// content, per theme (the system theme follows the scheme).
QColor cardColour(AppTheme theme, ColorScheme scheme);
QColor contentColour(AppTheme theme, ColorScheme scheme);

}  // namespace CardLayout

// The colours of a title bar by its style and the appearance.
namespace CardTitleBarLook {

enum class Style { minimal, polished, appTint };
// Any text other than "polished" and "appTint" counts as minimal.
Style style(const QString& raw);
bool isLightAppearance(AppTheme theme, ColorScheme scheme);
bool usesDarkGlyphs(AppTheme theme, ColorScheme scheme, Style style);

struct ButtonColours {
  QColor timestamp, interactive, preview, pin;
  bool operator==(const ButtonColours&) const = default;
};
ButtonColours buttonColours(Style style, bool cardMode, AppTheme theme, ColorScheme scheme,
                            const ThemeColors& colors);
// The bar's own fill (minimal, polished) in lists and under a polished card bar.
QColor fillColour(Style style, AppTheme theme, ColorScheme scheme, const ThemeColors& colors,
                  int rowIndex);
// The polished style's soft-light gradient, top colour then bottom colour.
std::optional<std::pair<QColor, QColor>> gradient(Style style, bool lightAppearance);
// Glyphs and texts on the bar: dark system colours or white.
QColor glyphColour(bool darkGlyphs, double whiteOpacity = 0.9);

// The system colours the bar names.
QColor systemBlue();
QColor systemGray();
QColor systemRed();
QColor systemPurple();
QColor systemSecondary(bool onLight);
QColor systemPrimary(bool onLight);

}  // namespace CardTitleBarLook
